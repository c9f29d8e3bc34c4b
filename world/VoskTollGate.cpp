/*
 * Builds one gate row from its layout and answers taps on it. The constructor fills texts and icon
 * from the campaign configuration by row type, 0 or 1, and the setters then change tint, skin,
 * marks and effects. A tap arrives in setIsSelected, which refuses it, opens the elite window, or
 * leads to sendSelectLevelMapReq, directly or through a confirmation box answered in
 * confirmSelectLevelMap. Requests leave through the owner, not from here. Open state has to be set
 * before setIsHaveTime(true), which reads it, and destroy drops the effects before the base class
 * is torn down.
 */
#include "world/VoskTollGate.h"

#include <any>

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/Scale9Image.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "world/ChestMapUI.h"
#include "world/EliteStagePopUp.h"
#include "world/MapBarParts.h"
#include "world/MapText.h"
#include "world/WorldMapAtlas.h"

namespace kv::world {

using base::JSONUtil;

// The body reads m_levelMapCode, not the parameter, because the parameter has been moved from. A
// type other than 0 or 1 fills nothing, so m_areaCode stays empty and setIsSelected ignores such a
// row.
VoskTollGate::VoskTollGate(game::CampaignModel& model, TollGateOwner& owner, std::string levelMapCode,
                           std::int32_t type)
    : m_model(model)
    , m_owner(owner)
    , m_type(type)
    , m_levelMapCode(std::move(levelMapCode))
{
    // The table ties layout names to fields and has to be filled before parseUISprite receives it.
    // A part can still be null after parsing, hence the null checks on them throughout.
    m_members.add("txt", m_txt);
    m_members.add("txtTime", m_txtTime);
    m_members.add("scale9Image", m_scale9Image);
    m_members.add("imgMark", m_imgMark);
    m_members.add("imgNew", m_imgNew);
    m_members.add("iconBag", m_iconBag);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [this](const ui::LayoutChild& child) { return getOtherComponent(child); }, {});
    // These parts lie on the row and give up touch, so a tap on them counts for the row itself.
    for (scene::DisplayObject* item :
         {static_cast<scene::DisplayObject*>(m_txtTime.get()), m_imgNew.get(), m_imgMark.get()})
        if (item)
            item->setTouchable(false);
    for (scene::DisplayObject* item : {m_imgNew.get(), m_imgMark.get()})
        if (item)
            item->setVisible(false);
    std::shared_ptr<ui::IconItem> icon;
    if (m_type == 1) {
        m_areaCode = JSONUtil::getStr(m_model.getAreaConfigByLevelEliteMap(m_levelMapCode), {"areaCode"});
        const rapidjson::Value* elite =
            JSONUtil::getObject(m_model.getLevelEliteMapConfig(m_levelMapCode), {"eliteAct"});
        if (m_txt)
            m_txt->setText(JSONUtil::getStr(m_model.getAreaConfigByLevelEliteMap(m_levelMapCode), {"areaName"}) + "\n" +
                           JSONUtil::getStr(elite, {"eliteActName"}));
        setSkin("9s_8");
        const std::string layOut = JSONUtil::getStr(elite, {"layOutCode"});
        // An elite record without a layOutCode leaves the icon slot empty.
        if (!layOut.empty())
            icon = game::GameItemManager::getGameItemIcon(layOut);
    } else if (m_type == 0) {
        const rapidjson::Value* area = m_model.getAreaConfigByLevelMap(m_levelMapCode);
        const rapidjson::Value* map = m_model.getLevelMapConfig(m_levelMapCode);
        m_areaCode = JSONUtil::getStr(area, {"areaCode"});
        if (m_txt)
            m_txt->setText(JSONUtil::getStr(area, {"areaName"}) + "\n" + JSONUtil::getStr(map, {"levelMapName"}));
        // Only the first key of the award object becomes the icon: {"a": 1, "b": 2} shows "a". The
        // member count is checked first because MemberBegin of an empty object must not be
        // dereferenced.
        if (const rapidjson::Value* award = JSONUtil::getObject(map, {"onceItemAward"});
            award && award->IsObject() && award->MemberCount() > 0)
            icon = game::GameItemManager::getGameItemIcon(award->MemberBegin()->name.GetString());
        // A type 0 row has no cooldown. With the field gone, setCDFlag stores its flag and returns
        // without starting a countdown.
        if (m_txtTime) {
            m_txtTime->removeFromParent(true);
            m_txtTime.reset();
        }
    }
    if (m_iconBag) {
        m_iconBag->setScaleX(ICON_SCALE);
        m_iconBag->setScaleY(ICON_SCALE);
        if (icon)
            m_iconBag->addIcon(icon);
    }
    if (m_txt)
        m_txt->setTouchable(false);
}

VoskTollGate::~VoskTollGate() = default;

// Pictures are tried first through mapBarPicture. After that only an icon anchorage placeholder
// gets an object, set up from the layout's own switches; any other child yields null.
std::shared_ptr<scene::DisplayObject> VoskTollGate::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto picture = mapBarPicture(child))
        return picture;
    if (child.childKind != ui::ChildKind::Placeholder)
        return nullptr;
    if (child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = std::make_shared<ui::IconItemAnchorage>(ICON_SIZE, ICON_SIZE);
        slot->setAutoShowIconBg(child.boolean("autoShowIconBg"));
        if (auto position = child.str("iconLabelPosition"))
            slot->setIconLabelPosition(*position);
        slot->setAutoShowIconLabel(child.boolean("autoShowIconLabel"));
        slot->setLockDrag(child.boolean("lockDrag"));
        slot->setDisableRankBG(child.boolean("hideRankBg"));
        return slot;
    }
    return nullptr;
}

void VoskTollGate::setSkin(std::string_view skin)
{
    // The name is kept even when there is no image or no texture set for it, so skin() tells what
    // was asked for, not what is drawn.
    m_skin = skin;
    if (!m_scale9Image)
        return;
    if (auto textures = ui::CommonComponentManager::getScale9Textures(skin))
        m_scale9Image->setTextures(textures);
}

// A pressed row takes the pressed skin whatever its type; otherwise the type decides.
void VoskTollGate::refreshBG() { setSkin(isTouchDown() ? "9s_2" : (m_type == 1 ? "9s_8" : "9s_3")); }

void VoskTollGate::setIsTouchDown(bool value)
{
    // Compared before the base class takes the new value; afterwards both sides would agree and
    // the skin would not be refreshed.
    const bool changed = value != isTouchDown();
    KvListBarBase::setIsTouchDown(value);
    if (changed)
        refreshBG();
}

void VoskTollGate::onTouchDownEnd()
{
    KvListBarBase::onTouchDownEnd();
    refreshBG();
}

void VoskTollGate::setIsCurrActMap(bool value)
{
    m_isCurrActMap = value;
    if (!value)
        return;
    if (m_imgMark)
        m_imgMark->setVisible(true);
    setSkin("9s_8");
}

void VoskTollGate::setIsOpen(bool value)
{
    // Opening does not change the tint here; white comes back through setIsHaveTime(false).
    m_isOpen = value;
    if (!value && m_scale9Image)
        m_scale9Image->setColor(GREY);
}

void VoskTollGate::setIsHaveTime(bool value)
{
    if (value) {
        // Only an open elite row counts as having time. A type 0 row given true turns grey too,
        // but isHaveTime() stays false.
        m_isHaveTime = m_type == 1 ? m_isOpen : false;
        if (m_scale9Image)
            m_scale9Image->setColor(GREY);
        return;
    }
    m_isHaveTime = false;
    if (m_scale9Image)
        m_scale9Image->setColor(0xFFFFFF);
}

void VoskTollGate::setIsNewAct(bool value)
{
    m_isNewAct = value;
    if (value) {
        if (m_imgNew)
            m_imgNew->setVisible(true);
        playEff();
        return;
    }
    // Both effects are released here, and playEff creates them anew on the next true.
    disposeBarEffect(m_downEff);
    disposeBarEffect(m_upEff);
}

// Each effect is made only while its pointer is empty, so repeated calls do not stack a second one
// over the first.
void VoskTollGate::playEff()
{
    // The lower mark lies just over the background, under the names and the icon.
    if (!m_downEff && m_scale9Image) {
        m_downEff =
            ui::KvUIManager::showUIEffect(ACT_CURRENTSTEP_EFFCODE01, static_cast<std::int32_t>(m_scale9Image->x()),
                                          static_cast<std::int32_t>(m_scale9Image->y()), nullptr, -1, {}, this);
        if (m_downEff)
            setChildIndex(m_downEff.get(), getChildIndex(m_scale9Image.get()) + 1);
    }
    if (!m_upEff)
        m_upEff = ui::KvUIManager::showUIEffect(ACT_CURRENTSTEP_EFFCODE02, 0, 0, nullptr, -1, {}, this);
}

void VoskTollGate::setCDFlag(const std::string& flag)
{
    m_cDFlag = flag;
    if (!m_txtTime)
        return;
    // The countdown may end after the row is gone, so its callback holds the row weakly and does
    // nothing once the lock fails.
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    game::CountDownManager::initCDField(flag, m_txtTime, true, true, [self] {
        if (auto alive = std::static_pointer_cast<VoskTollGate>(self.lock()))
            alive->setIsHaveTime(false);
    });
}

void VoskTollGate::playFigerEffect()
{
    // An earlier finger is released first, so a row carries at most one.
    figerEffectDispose();
    m_fingerEff = showBarFinger(*this, VOSKWORD_EFFCODE, 250, 50, 0.9);
}

void VoskTollGate::figerEffectDispose() { disposeBarEffect(m_fingerEff); }

void VoskTollGate::setIsSelected(bool value)
{
    // No area was found for this code, so there is nothing to select.
    if (m_areaCode.empty())
        return;
    // A closed type 0 row only shows the hint and keeps its selection state, since this returns
    // before the base class is called. Type 1 rows pass this test even when closed.
    if (!m_isOpen && m_type == 0) {
        ui::MessageManager::showLiteMessage(mapText("WorldMapUI", "needClearBefore"));
        return;
    }
    KvListBarBase::setIsSelected(value);
    if (!value)
        return;
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    if (m_type == 1) {
        if (auto window = std::dynamic_pointer_cast<EliteStagePopUp>(
                ui::KvUIManager::showUI(ui::WindowName::eliteUI, true, true)))
            window->setElitCode(m_levelMapCode);
        return;
    }
    if (m_type != 0)
        return;
    // The player is already on this level map at act index 0, so the choice goes out without the
    // discard question. This comes before the level test, which is therefore not applied here.
    if (m_areaCode == m_model.playerAtAreaCode() && m_levelMapCode == m_model.playerAtLevelMapCode() &&
        m_model.getActMapIndex(m_model.playerAtActMapCode()) == 0) {
        sendSelectLevelMapReq(m_model.getAreaIndex(m_areaCode), m_model.getLevelMapAtAreaIndex(m_levelMapCode));
        return;
    }
    const std::int32_t need = JSONUtil::getInt(m_model.getLevelMapConfig(m_levelMapCode), {"playerLevel"});
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    // Missing player data counts as a level too low. With need 30, level 29 is refused and level
    // 30 goes on to the question.
    if (!player || static_cast<std::int64_t>(player->level) < need) {
        ui::MessageManager::showMessageBox(mapText("Condition", "playerLevelGE", {std::to_string(need)}), "", {}, {},
                                           true, false);
        return;
    }
    // The code travels with the box as its parameter and comes back in answer.pars, where
    // confirmSelectLevelMap reads it.
    ui::MessageManager::showConfirmMessage(
        mapText("actMapUI", "confirmDiscardActMap"), "",
        [this](ui::ConfirmBoxReturnInfo& answer) { confirmSelectLevelMap(answer); }, m_levelMapCode, true);
}

void VoskTollGate::confirmSelectLevelMap(const ui::ConfirmBoxReturnInfo& answer)
{
    if (!answer.confirm)
        return;
    // The pointer form of any_cast gives null instead of throwing when the parameter holds another
    // type; the lookup then runs with an empty code.
    const auto* code = std::any_cast<std::string>(&answer.pars);
    sendSelectLevelMapReq(m_model.getAreaIndex(m_areaCode), m_model.getLevelMapAtAreaIndex(code ? *code : ""));
}

void VoskTollGate::sendSelectLevelMapReq(std::int32_t areaIndex, std::int32_t levelMapIndex)
{
    auto request = std::make_shared<net::messages::ActLevelMapSelectRequest>();
    // Clamped before the cast, because -1 as an unsigned 32-bit value would be 4294967295. A
    // negative index goes out as 0.
    request->areaIndex = static_cast<std::uint32_t>(std::max(0, areaIndex));
    request->levelMapIndex = static_cast<std::uint32_t>(std::max(0, levelMapIndex));
    m_owner.selectLevelMap(request);
}

void VoskTollGate::confirmClearCdTime(const ui::ConfirmBoxReturnInfo& answer)
{
    // The price is checked only after a confirmation, so cancelling never reaches checkMoney.
    if (!answer.confirm || !m_owner.checkMoney(m_model.eliteActBuyClearCdMoney()))
        return;
    const auto* code = std::any_cast<std::string>(&answer.pars);
    auto request = std::make_shared<net::messages::EliteActClearCdTimeRequest>();
    request->eliteAreaIndex = static_cast<std::uint32_t>(std::max(0, m_model.getAreaIndex(m_areaCode)));
    request->eliteActIndex =
        static_cast<std::uint32_t>(std::max(0, m_model.getLevelEliteMapAtAreaIndex(code ? *code : "")));
    m_owner.send(request);
}

void VoskTollGate::onClickFetchAward()
{
    ui::KvUIManager::showUI(ui::WindowName::chestMapUI, true, true);
    // The window is shown first and then fetched by name; if it is not a ChestMapUI, no chest is
    // filled in.
    if (auto chest =
            std::dynamic_pointer_cast<ChestMapUI>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::chestMapUI)))
        chest->showChest(m_levelMapCode);
}

void VoskTollGate::destroy()
{
    // Finger and marks are dropped while the row is still whole, before the base class takes it
    // apart.
    figerEffectDispose();
    setIsNewAct(false);
    KvListBarBase::destroy();
}

} // namespace kv::world
