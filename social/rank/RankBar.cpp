#include "social/rank/RankBar.h"

#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/ui/HeadManager.h"
#include "kit/Scale9Image.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "social/rank/RankManager.h"
#include "social/rank/RankUI.h"
#include "ui/KvUIBase.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::social {

using namespace net::messages;

RankBar::RankBar()
{
    m_members.add("imageBG", m_imageBG);
    m_members.add("rankImage", m_rankImage);
    m_members.add("pointHead", m_pointHead);
    m_members.add("txtRank", m_txtRank);
    m_members.add("txtName", m_txtName);
    m_members.add("txtLevel", m_txtLevel);
    m_members.add("txtScore", m_txtScore);
    m_members.add("merAnchor", m_merAnchor);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [this](const ui::LayoutChild& child) { return getOtherComponent(child); }, {});
    for (auto* field : {m_txtRank.get(), m_txtName.get(), m_txtLevel.get(), m_txtScore.get()})
        if (field)
            field->setTouchable(false);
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
    if (m_rankImage)
        m_rankImage->setTouchable(false);
    if (m_merAnchor)
        m_merAnchor->setTouchable(false);
    if (m_imageBG)
        m_imageBG->setTouchable(true);
}

std::shared_ptr<scene::DisplayObject> RankBar::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind != ui::ChildKind::Placeholder)
        return nullptr;
    if (child.base == ui::LayoutBase::Image && child.kind != "UICommonImageTP")
        return ui::WindowKit::childImage(RankUI::UI_RES, child);
    if (child.base == ui::LayoutBase::ImageButton)
        return std::static_pointer_cast<scene::DisplayObject>(ui::WindowKit::childImageButton(RankUI::UI_RES, child));
    if (child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = ui::IconItemAnchorage::fromLayout(child);
        slot->setScaleX(0.8);
        slot->setScaleY(0.8);
        return slot;
    }
    return nullptr;
}

scene::TextField* RankBar::text(std::string_view name) const
{
    for (const auto* field : {&m_txtRank, &m_txtName, &m_txtLevel, &m_txtScore})
        if (*field && (*field)->name() == name)
            return field->get();
    return nullptr;
}

void RankBar::refreshShow(const std::shared_ptr<RankingInfo>& info, std::int32_t tpye, std::int32_t rankNum)
{
    if (!info)
        return;
    m_remotInfo = info;
    if (m_txtName)
        m_txtName->setText(info->name);
    if (m_txtLevel)
        m_txtLevel->setText(std::to_string(info->level));
    const std::string label = tpye == RankingListType::ARENA || tpye == RankingListType::ROLE_LEVEL
                                  ? ui::DiversityManager::getString("rankUI", "txtScore")
                                  : RankingListType::getRankRightButName(tpye);
    if (m_txtScore)
        m_txtScore->setText(label + ":" + std::to_string(info->intValue));
    if (m_txtRank)
        m_txtRank->setText(std::to_string(rankNum));
    const bool medal = rankNum >= 1 && rankNum <= 3;
    if (m_rankImage) {
        if (medal)
            if (auto frame = ui::WindowKit::frame(RankUI::UI_RES, std::to_string(rankNum) + "img")) {
                m_rankImage->setTexture(std::move(frame));
                m_rankImage->readjustSize();
            }
        m_rankImage->setVisible(medal);
    }
    if (m_txtRank)
        m_txtRank->setVisible(!medal);
    if (m_merAnchor) {
        m_merAnchor->clearIcon(true);
        const bool hero = tpye == RankingListType::MERCENARY_SCORE;
        if (hero)
            if (auto icon = game::GameItemManager::getGameItemIcon(info->strValue))
                m_merAnchor->addIcon(icon);
        m_merAnchor->setVisible(hero);
    }
    refreshPlayerModelShow(info->headIndex);
    refreshBG();
}

void RankBar::refreshPlayerModelShow(std::int32_t index)
{
    // The one portrait image of the row takes the new face; disposing it would leave the row without one.
    if (!m_playerHead)
        return;
    std::shared_ptr<scene::Texture> head = index == -1 ? nullptr : game::HeadManager::showHeadTexture(index, 1);
    m_playerHead->setTexture(head ? head : ui::UITextureCache::emptyTexture());
    m_playerHead->readjustSize();
}

std::string_view RankBar::skin() const
{
    const auto& self = game::LocalPlayerManager::localPlayerInfo();
    if (m_remotInfo && self && m_remotInfo->objectId == self->playerId)
        return "9s_8";
    return isSelected() || isTouchDown() ? "9s_2" : "9s_3";
}

void RankBar::refreshBG()
{
    if (!m_imageBG)
        return;
    if (auto textures = ui::CommonComponentManager::getScale9Textures(skin()))
        m_imageBG->setTextures(textures);
}

void RankBar::setIsSelected(bool value)
{
    const bool changed = value != isSelected();
    KvListBarBase::setIsSelected(value);
    if (changed)
        refreshBG();
}

void RankBar::setIsTouchDown(bool value)
{
    const bool changed = value != isTouchDown();
    KvListBarBase::setIsTouchDown(value);
    if (changed)
        refreshBG();
}

void RankBar::destroy()
{
    if (m_merAnchor)
        m_merAnchor->destory();
    m_remotInfo.reset();
    KvListBarBase::destroy();
}

} // namespace kv::social
