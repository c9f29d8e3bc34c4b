/*
 * Builds one row of the elite stage list from its layout and the campaign configuration, and
 * decides whether it is open or locked. The constructor ends by checking the opening condition and
 * passing the result to isOpen, which sets the lock, the veil and the "new" mark. Selecting an
 * open row opens the elite window for its code, while a locked one only shows a message. The
 * finger effect is separate and has to be disposed of before the row is destroyed.
 */
#include "world/EliteBar.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/ConditionManager.h"
#include "kit/Scale9Image.h"
#include "scene/display/Image.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "world/EliteStagePopUp.h"
#include "world/MapBarParts.h"
#include "world/MapText.h"
#include "world/WorldMapAtlas.h"

namespace kv::world {

using base::JSONUtil;

EliteBar::EliteBar(game::CampaignModel& model, std::string code)
    : m_model(model)
    , m_code(std::move(code))
{
    setName(m_code);
    // The names have to be registered before the layout is parsed, since parsing is what fills
    // these fields.
    m_members.add("txt_name", m_txtName);
    m_members.add("imgNew", m_imgNew);
    m_members.add("img_lock", m_imgLock);
    m_members.add("img_mask", m_imgMask);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [this](const ui::LayoutChild& child) { return getOtherComponent(child); }, {});
    if (m_imgMask) {
        m_imgMask->setVisible(false);
        // The veil must not catch touches meant for the row.
        m_imgMask->setTouchable(false);
        m_imgMask->setAlpha(0.7);
    }
    if (m_imgNew)
        m_imgNew->setVisible(false);
    if (m_txtName)
        m_txtName->setTouchable(false);
    // Without an area the code stays empty, and setIsSelected then ignores the row.
    if (const rapidjson::Value* area = m_model.getAreaConfigByLevelEliteMap(m_code))
        m_areaCode = JSONUtil::getStr(area, {"areaCode"});
    const rapidjson::Value* levelMap = m_model.getLevelEliteMapConfig(m_code);
    m_levelCode = JSONUtil::getStr(levelMap, {"levelMapCode"});
    if (m_txtName)
        m_txtName->setText(JSONUtil::getStr(levelMap, {"eliteAct", "eliteActName"}));
    // An unknown condition name gives no result: the row stays locked.
    const std::string wanted = JSONUtil::getStr(levelMap, {"eliteAct", "openCondition", "hasPassActMap"});
    rapidjson::Document value;
    // Passing the allocator makes the document copy the text, so the value does not depend on the
    // local string.
    value.SetString(wanted.c_str(), static_cast<rapidjson::SizeType>(wanted.size()), value.GetAllocator());
    if (const auto result = game::ConditionManager::checkCondition("hasPassActMap", value))
        isOpen(result->result);
    else
        isOpen(false);
}

EliteBar::~EliteBar() = default;

std::shared_ptr<scene::DisplayObject> EliteBar::getOtherComponent(const ui::LayoutChild& child)
{
    return mapBarPicture(child);
}

// Stores the state and redraws the row from it. It needs the pictures bound, so the constructor
// calls it last.
void EliteBar::isOpen(bool open)
{
    m_isOpen = open;
    // Sets the veil first: an open row loses it and a locked one gets it.
    isArrive(open);
    if (open) {
        if (m_imgLock)
            m_imgLock->setVisible(false);
        const auto& beaten = m_model.fetchedEliteActsArr();
        // The mark stays on an open row until its code appears in the model's list.
        if (m_imgNew)
            m_imgNew->setVisible(std::find(beaten.begin(), beaten.end(), m_code) == beaten.end());
        return;
    }
    if (m_imgLock)
        m_imgLock->setVisible(true);
    if (m_imgMask) {
        m_imgMask->setVisible(true);
        m_imgMask->setColor(VEIL_COLOUR);
    }
}

// Records the flag even when the layout has no veil; the tint is set only when the veil is shown.
void EliteBar::isArrive(bool reached)
{
    m_isArrive = reached;
    if (!m_imgMask)
        return;
    m_imgMask->setVisible(!reached);
    if (!reached)
        m_imgMask->setColor(VEIL_COLOUR);
}

void EliteBar::setIsSelected(bool value)
{
    // Deselecting is ignored here, so the base class is never told false through this method.
    if (m_areaCode.empty() || !value)
        return;
    if (!m_isOpen) {
        // The message names the level map this row belongs to, looked up by the code read in the
        // constructor.
        const rapidjson::Value* levelMap = m_model.getLevelMapConfig(m_levelCode);
        ui::MessageManager::showLiteMessage(
            mapText("WorldMapUI", "needPassAct", {JSONUtil::getStr(levelMap, {"levelMapName"})}));
        return;
    }
    KvListBarBase::setIsSelected(true);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // The cast gives null if no window of this type comes back, and the code is then not passed
    // on.
    if (auto window =
            std::dynamic_pointer_cast<EliteStagePopUp>(ui::KvUIManager::showUI(ui::WindowName::eliteUI, true, true)))
        window->setElitCode(m_code);
}

void EliteBar::playFigerEffect()
{
    // Removes an earlier finger first, so that repeated calls do not leave two on the row.
    figerEffectDispose();
    m_fingerEff = showBarFinger(*this, VOSKWORD_EFFCODE, 170, 50, 0.8);
}

void EliteBar::figerEffectDispose() { disposeBarEffect(m_fingerEff); }

void EliteBar::destroy()
{
    // The effect goes while the row is still whole; the base class tears down the rest afterwards.
    figerEffectDispose();
    KvListBarBase::destroy();
}

} // namespace kv::world
