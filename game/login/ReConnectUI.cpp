#include "game/login/ReConnectUI.h"

#include "base/Environment.h"
#include "game/login/LoginSkin.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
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

// The stand-in look without the common atlas.
constexpr std::uint32_t kFrameColor1 = 0x707070;
constexpr std::uint32_t kFrameColor2 = 0xE0E0E0;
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
    if (child.name == "reImage")
        return std::make_shared<scene::Quad>(std::max(child.width, 1.0), std::max(child.height, 1.0),
                                             frame == "re2" ? kFrameColor2 : kFrameColor1, true);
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
    } else if (auto* quad = dynamic_cast<scene::Quad*>(m_reImage.get())) {
        quad->setColor(frame == "re2" ? kFrameColor2 : kFrameColor1);
    }
}

} // namespace kv::game
