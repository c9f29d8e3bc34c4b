#include "world/arena/ArenaPlayerBar.h"

#include "engine/sound/GameSoundManager.h"
#include "game/player/ui/HeadManager.h"
#include "kit/Scale9Image.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "ui/KvUIBase.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "world/arena/ArenaUI.h"

namespace kv::world {

using namespace net::messages;

ArenaPlayerBar::ArenaPlayerBar(ArenaPlayerBarOwner& owner, std::shared_ptr<RemotePlayerInfo> info, bool own)
    : m_owner(owner)
    , m_own(own)
{
    m_members.add("imageBG", m_imageBG);
    m_members.add("rankImage", m_rankImage);
    m_members.add("pointHead", m_pointHead);
    m_members.add("txtRank", m_txtRank);
    m_members.add("txtName", m_txtName);
    m_members.add("txtLevel", m_txtLevel);
    m_members.add("txtScore", m_txtScore);
    m_members.add("btn_charge", m_btnCharge);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [this](const ui::LayoutChild& child) { return getOtherComponent(child); }, {});
    for (auto* text : {m_txtRank.get(), m_txtName.get(), m_txtLevel.get(), m_txtScore.get()})
        if (text)
            text->setTouchable(false);
    if (m_txtRank)
        m_txtRank->setFontName(ui::GameFontManager::resolveFontName(ui::GameFontManager::NUMBER_FONT4));
    if (m_pointHead) {
        const scene::Rectangle clip{0, 0, HEAD_SIZE, HEAD_SIZE};
        m_pointHead->setClipRect(&clip);
        m_playerHead = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
        m_playerHead->setScaleX(HEAD_SCALE);
        m_playerHead->setScaleY(HEAD_SCALE);
        m_playerHead->setTouchable(false);
        m_pointHead->addChild(m_playerHead);
        m_pointHead->setTouchable(false);
    }
    if (m_imageBG)
        m_imageBG->setTouchable(true);
    if (m_btnCharge) {
        m_btnCharge->setVisible(false);
        m_btnCharge->setTouchable(false);
    }
    refreshShow(std::move(info));
}

std::shared_ptr<scene::DisplayObject> ArenaPlayerBar::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(ArenaUI::UI_RES, child);
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return std::static_pointer_cast<scene::DisplayObject>(
            ui::WindowKit::childImageButton(ArenaUI::UI_RES, child, 0.8));
    return nullptr;
}

void ArenaPlayerBar::refreshShow(const std::shared_ptr<RemotePlayerInfo>& info)
{
    if (!info)
        return;
    m_remotInfo = info;
    if (m_txtName)
        m_txtName->setText(info->name);
    if (m_txtLevel)
        m_txtLevel->setText(std::to_string(info->level));
    if (m_txtScore)
        m_txtScore->setText(ui::DiversityManager::getString("ArenaUI", "txtScore") + std::to_string(info->totalScore));
    if (m_txtRank)
        m_txtRank->setText(std::to_string(info->arenaRank));
    const bool medal = info->arenaRank >= 1 && info->arenaRank <= 3;
    if (m_rankImage) {
        if (medal) {
            if (auto frame = ui::WindowKit::frame(ArenaUI::UI_RES, "img" + std::to_string(info->arenaRank))) {
                m_rankImage->setTexture(std::move(frame));
                m_rankImage->readjustSize();
            }
        }
        m_rankImage->setVisible(medal);
    }
    if (m_txtRank)
        m_txtRank->setVisible(!medal);
    if (m_playerHead && info->currHeadIndex != -1)
        if (auto head = game::HeadManager::showHeadTexture(info->currHeadIndex, static_cast<std::int32_t>(info->sex))) {
            m_playerHead->setTexture(std::move(head));
            m_playerHead->readjustSize();
        }
    refreshSkin();
}

std::string_view ArenaPlayerBar::skin() const
{
    if (m_own)
        return "9s_8";
    return isSelected() || isTouchDown() ? "9s_2" : "9s_3";
}

void ArenaPlayerBar::refreshSkin()
{
    if (!m_imageBG)
        return;
    if (auto textures = ui::CommonComponentManager::getScale9Textures(skin()))
        m_imageBG->setTextures(textures);
}

void ArenaPlayerBar::setIsTouchDown(bool value)
{
    if (value == isTouchDown())
        return;
    KvListBarBase::setIsTouchDown(value);
    if (value)
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    refreshSkin();
}

void ArenaPlayerBar::setIsSelected(bool value)
{
    // The list selects the selected row again on a second tap: that tap challenges.
    if (value && isSelected())
        m_owner.onChallenge(*this);
    if (!m_own && m_btnCharge)
        m_btnCharge->setVisible(value);
    KvListBarBase::setIsSelected(value);
    refreshSkin();
}

void ArenaPlayerBar::destroy()
{
    if (m_playerHead)
        m_playerHead->setTexture(ui::UITextureCache::emptyTexture());
    m_remotInfo.reset();
    KvListBarBase::destroy();
}

} // namespace kv::world
