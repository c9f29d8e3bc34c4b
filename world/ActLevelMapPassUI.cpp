/*
 * Congratulates the player on a finished level map and leads on to the next. onShowUI works out
 * the next level map and whether the player may enter it, setAtActMapCode fills the award slots
 * and starts the effect, and onClickNext acts on the stored result. The click closes the window
 * first and sends the request later through the juggler, so the window object has to outlive its
 * closing for the request to go out.
 */
#include "world/ActLevelMapPassUI.h"

#include <cmath>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::world {

using base::JSONUtil;
using ui::DiversityManager;

// The model is kept by reference and the juggler as a plain pointer, so both must outlive the
// window's use of them. The juggler and both callbacks may be empty; they are checked before use
// here.
ActLevelMapPassUI::ActLevelMapPassUI(game::CampaignModel& model, scene::Juggler* ui, Send send,
                                     std::function<void()> leaveLevelMap)
    : IconItemUIBase(LAYOUT)
    , m_model(model)
    , m_ui(ui)
    , m_send(std::move(send))
    , m_leaveLevelMap(std::move(leaveLevelMap))
{
    member("buttonNextLevelMap", m_buttonNextLevelMap);
    member("goodsPoint", m_goodsPoint);
    member("pointEff", m_pointEff);
}

ActLevelMapPassUI::~ActLevelMapPassUI()
{
    // Covers a window dropped without being closed; onCloseUI resets the pointer, so the effect is
    // not disposed of twice.
    if (m_passEffect)
        m_passEffect->dispose();
}

ui::KvUIBase::DisplayObjectPtr ActLevelMapPassUI::getOtherComponent(const ui::LayoutChild& child)
{
    // goodsPoint and pointEff need sprites that can take children: the slots go into one, the
    // effect into the other.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return IconItemUIBase::getOtherComponent(child);
}

void ActLevelMapPassUI::onConstructed()
{
    if (!m_buttonNextLevelMap)
        return;
    m_buttonNextLevelMap->setLabel(DiversityManager::getString("actMapUI", "buttonNextLevelMap"));
    m_buttonNextLevelMap->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickNext(); });
}

void ActLevelMapPassUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    // The position comes from the player's place in the model, not from the codes given to
    // setAtActMapCode.
    const std::int32_t a = m_model.getAreaIndex(m_model.playerAtAreaCode());
    const std::int32_t l = m_model.getLevelMapAtAreaIndex(m_model.playerAtLevelMapCode());
    // Indices count from 0: from area 2, level map 4, the next is (2, 5), or (3, 0) when 4 is the
    // area's last. The pointer leads into the model's configuration and is used again on the
    // click, so that data must stay loaded while the window is open.
    m_obj = m_model.isLastLevel(a, l) ? m_model.getLevelMapConfigByIndex(a + 1, 0)
                                      : m_model.getLevelMapConfigByIndex(a, l + 1);
    m_openLevel = m_obj ? JSONUtil::getInt(m_obj, {"playerLevel"}) : 0;
    // Cleared because the window can be shown again; if the next level map lists no stages the
    // code stays empty and the way on stays shut.
    m_nextFirstAct.clear();
    if (const rapidjson::Value* acts = m_obj ? JSONUtil::getObject(m_obj, {"actMapList"}) : nullptr;
        acts && acts->IsArray() && !acts->Empty())
        m_nextFirstAct = JSONUtil::getStr(&(*acts)[0], {"actMapCode"});
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    // Without a local player the level counts as 0.
    const auto level = player ? static_cast<std::int32_t>(player->level) : 0;
    // After the campaign's last level map there is nowhere to lead on to: the button only closes.
    m_canPassLevel = m_obj && !m_nextFirstAct.empty() && level >= m_openLevel;
    // A next level map opening at level 30 gives a player of level 29 the "sure" label, one of
    // level 30 the label for going on.
    if (m_buttonNextLevelMap)
        m_buttonNextLevelMap->setLabel(
            DiversityManager::getString("actMapUI", m_canPassLevel ? "buttonNextLevelMap" : "sure"));
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLEAR_CUSTOMS);
}

void ActLevelMapPassUI::onCloseUI()
{
    if (m_passEffect) {
        m_passEffect->removeFromParent();
        m_passEffect->dispose();
        // Dropping the disposed effect makes checkPassEffect fetch a new one at the next showing.
        m_passEffect.reset();
    }
    IconItemUIBase::onCloseUI();
}

void ActLevelMapPassUI::setAtActMapCode(const std::string& code, const std::string& bigCode)
{
    m_atActMapCode = code;
    m_atActBigMapCode = bigCode;
    // Removes the slots of an earlier call, which would otherwise stand among the new ones.
    clearSlots();
    const rapidjson::Value* award = JSONUtil::getObject(m_model.getLevelMapConfig(bigCode), {"onceItemAward"});
    if (award && award->IsObject() && m_goodsPoint) {
        const auto n = static_cast<std::int32_t>(award->MemberCount());
        // Width of the row, used to centre it on the point: three awards give 2 * 30 + 3 * 100 =
        // 360, so the slots start at -180, -50 and 80 and the last ends at 180.
        const auto w = static_cast<std::int32_t>((n - 1) * SLOT_GAP + n * SLOT_SIZE);
        std::int32_t i = 0;
        for (const auto& entry : award->GetObject()) {
            auto icon = game::GameItemManager::getGameItemIcon(entry.name.GetString());
            // An item without an icon or configuration is passed over before i advances, so it
            // leaves no gap between the slots.
            if (!icon || !icon->itemConfig())
                continue;
            // A value that is not a number counts as 0 instead of being read as one.
            icon->setItemCount(entry.value.IsNumber() ? JSONUtil::getInt(award, {entry.name.GetString()}) : 0);
            auto slot = ui::IconItemAnchorage::create(SLOT_SIZE, SLOT_SIZE);
            slot->setAutoShowAnchorageBg(true);
            slot->setLockDrag(true);
            slot->setDisableRankBG(false);
            slot->setX(-w * 0.5 + i * (SLOT_SIZE + SLOT_GAP));
            slot->addIcon(icon);
            m_goodsPoint->addChild(slot);
            m_iconAnchorList.push_back(slot);
            ++i;
        }
    }
    checkPassEffect();
}

void ActLevelMapPassUI::checkPassEffect()
{
    // Fetched once and kept until the window closes, so repeated calls replay the same effect.
    if (!m_passEffect)
        m_passEffect = engine::KvEffectManager::getEffectByCode(PASS_MAP_EFFECT_CODE, 3);
    if (!m_passEffect || !m_pointEff)
        return;
    m_passEffect->playEffect(1, 0, m_ui);
    m_pointEff->addChild(m_passEffect);
}

void ActLevelMapPassUI::clearSlots()
{
    // The slots go with their icons: a window shown again builds new ones.
    for (const SlotPtr& slot : m_iconAnchorList) {
        slot->clearIcon(true);
        slot->removeFromParent(true);
    }
    m_iconAnchorList.clear();
}

void ActLevelMapPassUI::onClickNext()
{
    // Three outcomes: the way is open and the level map is left, the next level map exists but is
    // still shut and a message tells why, or there is no next one and the window merely closes.
    if (m_canPassLevel) {
        if (m_leaveLevelMap)
            m_leaveLevelMap();
    } else if (m_obj) {
        const rapidjson::Value* area = m_model.getNextActMapAreaConfig(m_atActMapCode);
        // The order matters to the text: first the required level, then the area and level map
        // names joined as one argument.
        const std::string args[] = {std::to_string(m_openLevel),
                                    JSONUtil::getStr(area, {"areaName"}) + JSONUtil::getStr(m_obj, {"levelMapName"})};
        ui::MessageManager::showMessageBox(DiversityManager::getString("actMapUI", "levelNotEnough", args));
    }
    clearSlots();
    ui::KvUIManager::closeUI(REG_UI_NAME);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
    if (!m_canPassLevel)
        return;
    auto request = std::make_shared<net::messages::PassActMapRequest>();
    // Copied into the request now, since showing the window again during the delay would overwrite
    // the field.
    request->actMapCode = m_nextFirstAct;
    request->fastPass = false;
    if (!m_ui) {
        sendPassActMapRequest(request);
        return;
    }
    // A weak pointer, so the waiting call does not keep the window alive; if the window is gone by
    // then, nothing is sent.
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    m_ui->delayCall(
        [self, request] {
            if (auto alive = std::static_pointer_cast<ActLevelMapPassUI>(self.lock()))
                alive->sendPassActMapRequest(request);
        },
        SEND_DELAY);
}

void ActLevelMapPassUI::sendPassActMapRequest(const std::shared_ptr<net::messages::PassActMapRequest>& request)
{
    if (m_send)
        m_send(request);
}

void ActLevelMapPassUI::onClickIcon(const IconPtr& icon, std::int32_t /*tapCount*/)
{
    ui::GameTipsUI::showItemTips(icon);
}

} // namespace kv::world
