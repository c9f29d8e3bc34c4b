/*
 * Builds a card from a layout, fills it from a remote player's record and turns a tap into an
 * attack request. create() runs build() once, which parses the layout, puts the background button
 * behind the content and records the card's edges. Those edges later limit both the mirrored shift
 * and the portrait's place. refresh() and clearContent() then switch the card between filled and
 * empty, and m_playerId decides whether a tap does anything. The request leaves through the m_send
 * callback, so the card itself knows no network client.
 */
#include "battle/screens/MatchPlayerInfoUI.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "battle/config/BattleConfig.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/ui/HeadManager.h"
#include "net/messages/hero/battle.h"
#include "net/messages/records/player.h"
#include "net/messages/records/remotePlayer.h"
#include "platform/Log.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIBase.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

// The demo's atlas is drawn at the design size: its frames show at scale 1.
std::shared_ptr<scene::Texture> atlas(std::string_view frame)
{
    return ui::UITextureCache::getSubUITextureByRes(MatchPlayerInfoUI::UI_RES, frame, false, 1.0);
}

// A missing image or texture leaves the old picture in place. The size is readjusted because
// setTexture alone would stretch the new picture to the old bounds, and the edge arithmetic in
// this class reads width().
void show(scene::Image* image, const std::shared_ptr<scene::Texture>& texture)
{
    if (!image || !texture)
        return;
    image->setTexture(texture);
    image->readjustSize();
}

} // namespace

std::shared_ptr<MatchPlayerInfoUI> MatchPlayerInfoUI::create(std::int32_t bgScale, Send send)
{
    auto card = std::make_shared<MatchPlayerInfoUI>();
    card->m_send = std::move(send);
    card->build(bgScale);
    return card;
}

void MatchPlayerInfoUI::build(std::int32_t bgScale)
{
    m_flattenContentSprite = std::make_shared<scene::Sprite>();
    // Added before the layout is parsed; onParseComponent puts the converted children into this
    // sprite.
    addChild(m_flattenContentSprite);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::get(LAYOUT)) {
        ui::KvUIBase::parseUISprite(
            layout.get(), *m_flattenContentSprite, nullptr,
            [this](const ui::LayoutChild& child) { return getOtherComponent(child); },
            [this](const ui::LayoutChild& child, const std::shared_ptr<scene::DisplayObject>& converted) {
                onParseComponent(child, converted);
            });
    } else {
        // The build goes on without a layout: the button still appears, and the fields that stay
        // null are tested wherever they are used.
        platform::logWarning("PvP list: no layout " + std::string(LAYOUT) + "; the card is empty");
    }
    auto up = atlas("playerBg");
    auto down = atlas("playerBg_select");
    // The button's size is read from this texture below, so it must not be null. A missing
    // selected picture falls back to the normal one.
    if (!up)
        up = ui::UITextureCache::emptyTexture();
    m_bgButton = std::make_shared<ui::KvImageButton>(up, down ? down : up);
    m_bgButton->setName("bgButton");
    // With the pivot in the middle, a scale of -1 flips the picture within its own bounds. The
    // position makes up for the pivot: a 200 wide picture at x 10 gets pivot 100 and x 110, and
    // covers 10 to 210 either way.
    m_bgButton->setPivotX(up->width() / 2);
    m_bgButton->setPivotY(up->height() / 2);
    if (m_pointBg) {
        m_bgButton->setX(m_pointBg->x() + up->width() / 2);
        m_bgButton->setY(m_pointBg->y() + up->height() / 2);
    }
    m_bgButton->setScaleX(bgScale);
    // Index 0 places the button under the content sprite that was added earlier.
    addChildAt(m_bgButton, 0);
    m_cardLeft = m_pointBg ? m_pointBg->x() : 0;
    m_cardRight = m_cardLeft + up->width();
    if (m_pointLevel) {
        show(m_pointLevel.get(), ui::CommonAtlas::getCommonTexture("levelBg", false, 1.0));
        m_pointLevel->setScaleX(0.8);
        m_pointLevel->setScaleY(0.8);
    }
    show(m_pointRoleBg.get(), atlas("roleBg"));
    // These pieces lie above the button. Untouchable, they let a tap on a text or picture through
    // to it.
    for (scene::DisplayObject* still :
         {static_cast<scene::DisplayObject*>(m_pointHead.get()), static_cast<scene::DisplayObject*>(m_pointLevel.get()),
          static_cast<scene::DisplayObject*>(m_pointRoleBg.get()),
          static_cast<scene::DisplayObject*>(m_txtSevrel.get()), static_cast<scene::DisplayObject*>(m_txtName.get()),
          static_cast<scene::DisplayObject*>(m_txtLevel.get()), static_cast<scene::DisplayObject*>(m_txtPostion.get())})
        if (still)
            still->setTouchable(false);
    // Comes after the pictures are set and scaled and the edges are known, because the shift is
    // worked out from both.
    if (bgScale == -1)
        scaleOtherPostion();
    m_bgButton->addEventListener(scene::Event::TRIGGERED, this, &MatchPlayerInfoUI::onBgclick);
}

std::shared_ptr<scene::DisplayObject> MatchPlayerInfoUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    // A location point is only a place in the layout. An image with the empty texture holds it
    // until show() gives it a picture.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    return nullptr;
}

void MatchPlayerInfoUI::onParseComponent(const ui::LayoutChild& child,
                                         const std::shared_ptr<scene::DisplayObject>& converted)
{
    if (!converted)
        return;
    m_flattenContentSprite->addChild(converted);
    // A child of an unexpected type casts to null, so its field counts as absent although the
    // child is still displayed.
    auto text = std::dynamic_pointer_cast<ui::KvTextField>(converted);
    auto image = std::dynamic_pointer_cast<scene::Image>(converted);
    if (child.name == "txtSevrel")
        m_txtSevrel = text;
    else if (child.name == "txtName")
        m_txtName = text;
    else if (child.name == "txtLevel")
        m_txtLevel = text;
    else if (child.name == "txtPostion")
        m_txtPostion = text;
    else if (child.name == "pointBg")
        m_pointBg = image;
    else if (child.name == "pointHead")
        m_pointHead = image;
    else if (child.name == "pointLevel")
        m_pointLevel = image;
    else if (child.name == "pointRoleBg")
        m_pointRoleBg = image;
}

void MatchPlayerInfoUI::scaleOtherPostion()
{
    scene::DisplayObject* moving[] = {m_txtSevrel.get(), m_txtName.get(),    m_txtLevel.get(),   m_txtPostion.get(),
                                      m_pointHead.get(), m_pointLevel.get(), m_pointRoleBg.get()};
    // The group moves together, and no further than the card leaves room for: a layout drawn as wide as its
    // card would otherwise spill into the next one.
    double right = m_cardLeft;
    for (const scene::DisplayObject* moved : moving)
        if (moved)
            right = std::max(right, moved->x() + moved->width());
    // On a card from 0 to 300, content ending at 200 moves the full 70, content ending at 260
    // moves 40, and content ending at 320 stays where it is.
    const double shift = std::clamp(m_cardRight - right, 0.0, MIRROR_SHIFT);
    for (scene::DisplayObject* moved : moving)
        if (moved)
            moved->setX(moved->x() + shift);
}

// A null role leaves the card as it was; emptying it takes clearContent().
void MatchPlayerInfoUI::refresh(const net::messages::RemotePlayerInfo* role)
{
    if (!role)
        return;
    if (m_txtSevrel)
        m_txtSevrel->setText(ui::DiversityManager::getString("BatterMatchUI", "server", std::vector{role->vServerId}));
    if (m_txtName)
        m_txtName->setText(role->name);
    if (m_txtLevel)
        m_txtLevel->setText(std::to_string(role->level));
    if (m_txtPostion)
        m_txtPostion->setText(role->regionCode);
    // From here on a tap can attack: onBgclick takes the target from m_playerId.
    m_playerId = role->playerId;
    m_playerName = role->name;
    refreshImage(*role);
}

void MatchPlayerInfoUI::refreshImage(const net::messages::RemotePlayerInfo& role)
{
    // No portrait: the card keeps the picture it had.
    if (role.currHeadIndex == -1 || !m_pointHead)
        return;
    show(m_pointHead.get(), game::HeadManager::showHeadTexture(role.currHeadIndex, 1));
    // A portrait wider than its place keeps within the card.
    const double overhang = m_pointHead->x() + m_pointHead->width() - m_cardRight;
    // With the right edge at 300, a portrait at x 240 that is 90 wide overhangs by 30 and moves to
    // 210. One wider than the card stops at the left edge.
    if (overhang > 0)
        m_pointHead->setX(std::max(m_cardLeft, m_pointHead->x() - overhang));
}

void MatchPlayerInfoUI::clearContent()
{
    for (const auto& text : {m_txtSevrel, m_txtName, m_txtLevel, m_txtPostion})
        if (text)
            text->setText("");
    // The empty id also switches the tap off, so a cleared card cannot attack the player it showed
    // before.
    m_playerId.clear();
    m_playerName.clear();
    clearImage();
}

void MatchPlayerInfoUI::clearImage() { show(m_pointHead.get(), ui::UITextureCache::emptyTexture()); }

// The checks run from the card to the player to the battle rules, and the first that fails ends
// the tap without a request. Nothing is deducted here; stamina and battle count are only read.
void MatchPlayerInfoUI::onBgclick()
{
    if (m_playerId.empty())
        return;
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    if (!info)
        return;
    // A configuration without this entry gives a cost of 0. The comparison lets an exact amount
    // through: with a cost of 5, a player with 5 may attack and one with 4 gets the message.
    const std::int32_t cost = base::JSONUtil::getInt(BattleConfig::battleConfig(), {"battleCost", "spCost"}, 0);
    if (info->matchSp < cost) {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("MessageTitle", "figMaSpIsNull"));
        return;
    }
    // Tests the battle about to be fought, hence the count plus one.
    if (!BattleConfig::checkFixBattleTarget(info->battleCount + 1, true))
        return;
    auto request = std::make_shared<net::messages::BattleAttackPlayerRequest>();
    request->playerId = m_playerId;
    if (m_send)
        m_send(request);
}

} // namespace kv::battle
