#include "game/login/ReConnectUI.h"

#include "base/Environment.h"
#include "game/login/LoginSkin.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::game {

namespace {

constexpr std::uint32_t kCaptionColor = 0xFFE08A;

} // namespace

ReConnectUI::ReConnectUI(std::string captionKey)
    : KvUIBase(LAYOUT)
    , m_captionKey(std::move(captionKey))
    , m_time(base::Environment::getTimer())
{
    member("reImage", m_reImage);
    member("conText", m_conText);
}

ReConnectUI::~ReConnectUI() = default;

ReConnectUI::DisplayObjectPtr ReConnectUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base != ui::LayoutBase::Image)
        return nullptr;
    const std::string frame = ui::KvUIImageBase::of(child).imageName.value_or("");
    if (auto picture = ui::CommonAtlas::getCommonImage(frame)) {
        picture->setWidth(child.width);
        picture->setHeight(child.height);
        return picture;
    }
    // The caption is a line of the language pack, so it reads in the player's language.
    if (frame == "connect") {
        m_caption = std::make_shared<ui::KvTextField>(static_cast<std::int32_t>(child.width) + 80,
                                                      static_cast<std::int32_t>(child.height), "",
                                                      ui::GameFontManager::NORMAL_FONT_NAME, 24, kCaptionColor);
        m_caption->setHAlign("center");
        return m_caption;
    }
    // Nothing in the picture's place until the common atlas is there: a bare square reads as a fault.
    if (child.name == "reImage") {
        m_reImageWidth = child.width;
        m_reImageHeight = child.height;
        return std::make_shared<scene::Sprite>();
    }
    // The panel behind the indicator; the caption image has no stand-in.
    if (frame == "connectBG")
        return LoginSkin::image({}, {}, child.width, child.height, 0x000000, 0.6);
    return std::make_shared<scene::Sprite>();
}

void ReConnectUI::onConstructed()
{
    setTouchable(false);
    m_imageFrame = "re1";
    // Shown centred: the layout's middle sits on the window's origin.
    setPivotX(width() / 2);
    setPivotY(height() / 2);
}

void ReConnectUI::onShowUI()
{
    KvUIBase::onShowUI();
    if (!m_animating) {
        m_animating = true;
        addEventListener(scene::Event::ENTER_FRAME, this, &ReConnectUI::onEnterFrame);
    }
    m_time.onShow();
    showFrame(m_imageFrame);
    if (m_caption)
        m_caption->setText(ui::DiversityManager::getString("LoginScene", m_captionKey));
    if (m_conText)
        m_conText->setText("");
}

void ReConnectUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    if (m_animating) {
        m_animating = false;
        removeEventListener(scene::Event::ENTER_FRAME, this, &ReConnectUI::onEnterFrame);
    }
}

void ReConnectUI::onEnterFrame()
{
    if (!m_time.step(base::Environment::getTimer()))
        return;
    showFrame(m_time.frame());
    if (m_conText)
        m_conText->setText(m_time.text());
}

void ReConnectUI::showFrame(const std::string& frame)
{
    m_imageFrame = frame;
    if (auto* picture = dynamic_cast<scene::Image*>(m_reImage.get())) {
        if (auto texture = ui::CommonAtlas::getCommonTexture(frame))
            picture->setTexture(texture);
        return;
    }
    // The window is made before the common atlas loads: the picture takes the empty place once it can.
    scene::DisplayObjectContainer* holder = m_reImage ? m_reImage->parent() : nullptr;
    auto picture = holder ? ui::CommonAtlas::getCommonImage(frame) : nullptr;
    if (!picture)
        return;
    picture->setX(m_reImage->x());
    picture->setY(m_reImage->y());
    picture->setWidth(m_reImageWidth);
    picture->setHeight(m_reImageHeight);
    picture->setName(m_reImage->name());
    holder->addChildAt(picture, holder->getChildIndex(m_reImage.get()));
    holder->removeChild(m_reImage.get());
    m_reImage = std::move(picture);
}

} // namespace kv::game
