/*
 * Fills and shows the notice window, and routes newly fetched text to the registered instance. The
 * text is kept apart from the field that displays it, so it can arrive before the window is
 * opened. During construction the layout's background parts are gathered into one sprite, the
 * labels are set, and then that sprite is flattened and placed behind the rest.
 */
#include "ui/notice/NoticeUI.h"

#include "base/Debugger.h"
#include "kit/ScrollText.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::ui {

namespace {

std::shared_ptr<NoticeUI> registered()
{
    // The result is null both when nothing is registered under the name and when the instance is
    // of another type.
    return std::dynamic_pointer_cast<NoticeUI>(KvUIManager::getRegedUIInstance(NoticeUI::REG_UI_NAME));
}

} // namespace

std::string NoticeUI::noticContent()
{
    const auto window = registered();
    return window ? window->m_noticContent : std::string();
}

void NoticeUI::setNoticContent(std::string text)
{
    const auto window = registered();
    if (!window) {
        if (!text.empty())
            base::Debugger::log("notice: no notice window registered; the notice text is dropped");
        return;
    }
    // The text is stored even when the layout has no content field; otherwise the field is updated
    // at once.
    window->m_noticContent = std::move(text);
    if (window->m_noticeContent)
        window->m_noticeContent->setText(window->m_noticContent);
}

NoticeUI::NoticeUI()
    : KvUIBase(LAYOUT)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    // A layout may lack some of these parts, so each is checked for null before use.
    member("closebutton", m_closebutton);
    member("BG_txtName", m_txtName);
    member("bg_noticeContent", m_noticeContent);
}

void NoticeUI::onParseUIComponent(const LayoutChild& child, const DisplayObjectPtr& object)
{
    // Upper case only: the content field bg_noticeContent stays where it is.
    if (object && child.name.find("BG_") != std::string::npos)
        m_flateenSprite->addChild(object);
    KvUIBase::onParseUIComponent(child, object);
}

void NoticeUI::onConstructed()
{
    // init() must come before the flattening, since it writes the title that lies in that layer.
    init();
    // The title is set before the layer is drawn flat and never changes after.
    BoxSupport::flattenBackground(*m_flateenSprite);
    addChildAt(m_flateenSprite, 0);
}

void NoticeUI::init()
{
    if (m_closebutton)
        m_closebutton->setLabel(DiversityManager::getString("notice", "butOK"));
    if (m_txtName)
        m_txtName->setText(DiversityManager::getString("notice", "title"));
    if (m_noticeContent) {
        // Dark ink on the parchment of the common skins.
        m_noticeContent->setColor(CONTENT_COLOR);
        m_noticeContent->setFontSize(CONTENT_SIZE);
        // With no default font name set, the field keeps the font it already has.
        if (!KvUIBase::defaultFontName().empty())
            m_noticeContent->setFontName(KvUIBase::defaultFontName());
    }
    addListener();
}

void NoticeUI::addListener()
{
    if (m_closebutton)
        m_closebutton->addEventListener(scene::Event::TRIGGERED, this, &NoticeUI::close);
}

void NoticeUI::onShowUI()
{
    KvUIBase::onShowUI();
    // Each showing copies the stored text into the field again, whatever the field held before.
    if (m_noticeContent)
        m_noticeContent->setText(m_noticContent);
}

void NoticeUI::close()
{
    // shared_from_this() requires the window to be owned by a shared pointer.
    KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, true);
    BoxSupport::playCloseSound();
}

} // namespace kv::ui
