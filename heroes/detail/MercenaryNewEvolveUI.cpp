/*
 * Shows one evolve step of a hero's equipment piece and sends the request that carries it out. A
 * fill, either for a rule or for a piece at its maximum, first wipes the panel, then writes names,
 * attributes, stars and materials, and last flattens the static layer again. The material pass
 * also notes whether the bag holds enough, and the evolve button relies on that note. A press runs
 * through its checks, plays the effect and sends the request after a delay, with the rule and hero
 * fixed at the press.
 */
#include "heroes/detail/MercenaryNewEvolveUI.h"

#include <algorithm>

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "base/StringUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "heroes/detail/HeroEquipSurroundings.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/records/items.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "scene/utils/MatrixUtil.h"
#include "shell/services/ConsumeEnum.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::heroes {

using base::JSONUtil;
using game::MercenaryManager;

namespace {

constexpr double kTargetScale = 0.8;
constexpr double kMaterialScale = 0.6;
constexpr std::int32_t kStarStep = 27;
constexpr double kMarkerAlpha = 0.8;
constexpr double kMarkerTime = 0.6;
constexpr double kMarkerScale = 1.8;
constexpr double kMarkerFade = 0.4;

std::string str(std::string_view section, std::string_view key)
{
    return ui::DiversityManager::getString(section, key);
}

std::string str(std::string_view section, std::string_view key, const std::string& arg)
{
    const std::string args[] = {arg};
    return ui::DiversityManager::getString(section, key, args);
}

// A number of a table as the panel writes it.
std::string numberText(double value)
{
    // Whole numbers that fit 32 bits are written without a decimal point, so 12.0 reads 12.
    // Fractions and larger values fail the comparison and take the path below.
    const std::int32_t whole = base::toInt32(value);
    if (static_cast<double>(whole) == value)
        return std::to_string(whole);
    std::string out = std::to_string(value);
    // std::to_string writes six decimals, so 0.25 arrives as 0.250000 and leaves as 0.25. The loop
    // stops at the point, so zeros of the whole part stay: 3000000000.000000 loses its decimals,
    // then its point.
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

// A texture with a frame may be trimmed, and its frame then gives the untrimmed size, which is the
// one the layout counts with.
double fullWidth(const scene::Texture& texture)
{
    const scene::Rectangle* frame = texture.frame();
    return frame ? frame->width : texture.width();
}

double fullHeight(const scene::Texture& texture)
{
    const scene::Rectangle* frame = texture.frame();
    return frame ? frame->height : texture.height();
}

} // namespace

MercenaryNewEvolveUI::MercenaryNewEvolveUI(std::shared_ptr<HeroEquipSurroundings> surroundings)
    : IconItemUIBase(LAYOUT)
    , m_surroundings(std::move(surroundings))
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("bg_txtName", m_bgTxtName);
    member("txt_NeedLv", m_txtNeedLv);
    member("txt_NeedLv_1", m_txtNeedLv1);
    member("txtGold", m_txtGold);
    member("bg_gold", m_bgGold);
    member("btnEvole", m_btnEvole);
    member("MainTargetItem", m_mainTargetItem);
    member("pointStars", m_pointStars);
    // Material names count from 0 (MaterialItem0), while the attribute names below count from 1
    // (txt_attr1 for index 0).
    for (std::size_t i = 0; i < MATERIALS; ++i) {
        member("MaterialItem" + std::to_string(i), m_materialArr[i]);
        member("needMateria" + std::to_string(i), m_needMateriaTexts[i]);
        member("haveMateria" + std::to_string(i), m_haveMateriaTexts[i]);
    }
    for (std::size_t i = 0; i < LINES; ++i) {
        const std::string n = std::to_string(i + 1);
        member("txt_attr" + n, m_attrArray[i]);
        member("txt_attrNum" + n, m_attrNumArray[i]);
        member("txt_attrUpNum" + n, m_attrUpNumArray[i]);
        member("bg_icon1Piont" + n, m_iconArray[i]);
        member("bg_upicoin" + n, m_upArrows[i]);
    }
}

MercenaryNewEvolveUI::~MercenaryNewEvolveUI()
{
    // The star tween repeats without end and a forge may still be waiting, so both are taken off
    // the shared juggler, which lives on after the panel.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        if (m_pendingSend)
            juggler->remove(m_pendingSend);
        if (m_currStarTween)
            juggler->remove(m_currStarTween);
    }
}

ui::KvUIBase::DisplayObjectPtr MercenaryNewEvolveUI::getOtherComponent(const ui::LayoutChild& child)
{
    // Location points become empty sprites, so that children can be added to them later.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Frame);
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = IconItemUIBase::getOtherComponent(child);
        // The target slot is drawn larger than the material slots. This scale is part of the
        // slot's width() and height(), which getElementPoint has to divide out again.
        const double scale = child.name == "MainTargetItem" ? kTargetScale : kMaterialScale;
        slot->setScaleX(scale);
        slot->setScaleY(scale);
        return slot;
    }
    return ui::CommonComponentManager::getCommonCompenent(child);
}

void MercenaryNewEvolveUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    // getElementPoint accepts a slot as a target only if it was gathered here.
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object))
        m_iconAnchorList.push_back(slot);
    // Parts with bg_ or txt anywhere in their name move into the flattened layer, such as bg_gold
    // and txt_attr1. needMateria0 and btnEvole do not match and stay outside. Any change to a part
    // inside shows only after the layer is flattened again, so each fill ends with flatten().
    if (child.name.find("bg_") != std::string::npos || child.name.find("txt") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void MercenaryNewEvolveUI::onConstructed()
{
    if (m_btnEvole) {
        m_btnEvole->setLabel(str("MercenaryUI", "btnEvole"));
        m_taps.push_back(m_btnEvole->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickFit(); }));
    }
    if (auto texture = ui::CommonAtlas::getCommonTexture("star")) {
        m_currStarPoint = std::make_shared<scene::Image>(texture);
        // The pivot is the middle of the star, so the pulse grows around its centre instead of its
        // corner. The shift drops a half pixel: a width of 27 gives 13.
        m_currStarPoint->setPivotX(base::toInt32(fullWidth(*texture)) >> 1);
        m_currStarPoint->setPivotY(base::toInt32(fullHeight(*texture)) >> 1);
        m_currStarPoint->setAlpha(kMarkerAlpha);
        m_currStarPoint->setTouchable(false);
        m_currStarTween = std::make_shared<scene::Tween>(m_currStarPoint, kMarkerTime, scene::Transitions::LINEAR);
        m_currStarTween->setReverse(true);
        // Count 0 together with reverse makes the marker swing back and forth with no end, between
        // alpha 0.8 and 0.4, until the tween is taken off the juggler.
        m_currStarTween->setRepeatCount(0);
        m_currStarTween->scaleTo(kMarkerScale);
        m_currStarTween->fadeTo(kMarkerFade);
    }
    for (std::size_t i = 0; i < MATERIALS; ++i)
        if (m_materialArr[i])
            m_taps.push_back(m_materialArr[i]->subscribe(
                scene::TouchEvent::TOUCH, [this, i](scene::Event& event) { onMaterialTouch(event, i); }));
    m_flateenSprite->setTouchable(false);
    m_flateenSprite->flatten();
    // Index 0 puts the flattened layer behind the panel's other children, so slots and button are
    // drawn over it.
    addChildAt(m_flateenSprite, 0);
    clearnUI();
    // clearnUI has just changed texts and visibility inside the layer, so it is flattened a second
    // time.
    m_flateenSprite->flatten();
}

std::int32_t MercenaryNewEvolveUI::currnMerType() const
{
    const base::JsonValue* row = MercenaryManager::getMercenaryConfig(m_mid);
    return row ? JSONUtil::getInt(row, {"type"}, -1) : -1;
}

void MercenaryNewEvolveUI::showSupplies(bool shown)
{
    // The casts give the braced list one pointer type. The gold text and its background lie in the
    // flattened layer, so callers flatten afterwards.
    for (scene::DisplayObject* part : {static_cast<scene::DisplayObject*>(m_txtGold.get()), m_bgGold.get(),
                                       static_cast<scene::DisplayObject*>(m_btnEvole.get())})
        if (part)
            part->setVisible(shown);
}

void MercenaryNewEvolveUI::setNameLine(const base::JsonValue* config)
{
    if (!m_bgTxtName)
        return;
    if (!config) {
        m_bgTxtName->setText("");
        return;
    }
    // The table's name is text, not markup.
    m_bgTxtName->setText("<font color='" + ui::GameItemRank::getColorRankString(JSONUtil::getInt(config, {"rank"})) +
                         "'>" + base::StringUtil::htmlRender(JSONUtil::getStr(config, {"name"})) + "</font>");
}

// Writes up to LINES attributes: name, value, gain and icon. Entries of the two rows are paired by
// position, not by attribute code: 120 in `base` and 150 at the same place in `evolved` read +120
// and +30. With `evolved` null the gain texts are left alone. The method does not wipe old
// content, so clearnUI must have run before it.
void MercenaryNewEvolveUI::setAttrLines(const base::JsonValue* base, const base::JsonValue* evolved)
{
    const base::JsonValue* list = JSONUtil::getObject(base, {"properties", "baseAttr"});
    if (!list || !list->IsArray())
        return;
    const base::JsonValue* next = JSONUtil::getObject(evolved, {"properties", "baseAttr"});
    for (rapidjson::SizeType i = 0; i < list->Size() && i < LINES; ++i) {
        const base::JsonValue& entry = (*list)[i];
        const std::int32_t attr = JSONUtil::getInt(&entry, {"attr"});
        const double value = JSONUtil::getNumber(&entry, {"value"});
        if (m_attrArray[i])
            m_attrArray[i]->setText(game::GameItemManager::getEquipmentAttrName(attr));
        if (m_attrNumArray[i])
            m_attrNumArray[i]->setText("+" + numberText(value));
        if (evolved && m_attrUpNumArray[i]) {
            const bool paired = next && next->IsArray() && i < next->Size();
            const double gain = (paired ? JSONUtil::getNumber(&(*next)[i], {"value"}) : 0) - value;
            m_attrUpNumArray[i]->setText("+" + numberText(gain));
        }
        // The icon is added to what the holder already has; without the removal in clearnUI, icons
        // would pile up with each fill.
        if (m_iconArray[i])
            if (auto icon = ui::CommonAtlas::getCommonImage("Attribute_" + std::to_string(attr)))
                m_iconArray[i]->addChild(icon);
    }
}

void MercenaryNewEvolveUI::setShow(std::int32_t ruleIndex, const std::string& merId)
{
    m_mid = merId;
    // Must come before showSupplies(true), since it hides the gold and the button itself.
    clearnUI();
    if (game::NumberSetting::isMercenaryUp())
        showSupplies(true);
    if (m_txtNeedLv1)
        m_txtNeedLv1->setVisible(false);
    if (m_txtNeedLv)
        m_txtNeedLv->setVisible(true);
    // setMaxShow hides the arrows and clearnUI does not bring them back, so they are switched on
    // here.
    for (const auto& arrow : m_upArrows)
        if (arrow)
            arrow->setVisible(true);
    // Indexes below 1 mean no further step. The rule is kept as a plain pointer into the table of
    // the surroundings, so it must stay in place while the panel shows it. When it is null the
    // panel shows the maxAssemble text, and onClickFit returns at once.
    m_ruleConfig = ruleIndex >= 1 && m_surroundings ? m_surroundings->assembleRule(ruleIndex) : nullptr;
    if (!m_ruleConfig) {
        if (m_txtNeedLv)
            m_txtNeedLv->setText(str("AssembleUI", "maxAssemble"));
        m_flateenSprite->flatten();
        return;
    }
    const base::JsonValue* baseConfig =
        game::GameItemManager::getItemConfig(JSONUtil::getStr(m_ruleConfig, {"itemBase"}));
    const std::string upgrade = JSONUtil::getStr(m_ruleConfig, {"itemUpgrade"});
    const base::JsonValue* evolved = game::GameItemManager::getItemConfig(upgrade);
    setNameLine(baseConfig);
    if (m_txtGold)
        m_txtGold->setText(std::to_string(JSONUtil::getInt(m_ruleConfig, {"costGold"})));
    if (m_txtNeedLv)
        m_txtNeedLv->setText(str("AssembleUI", "needLevel") +
                             std::to_string(JSONUtil::getInt(m_ruleConfig, {"mercLevel"})));
    // If the upgraded item has no row, the base row stands in for it, and every gain reads +0.
    setAttrLines(baseConfig, evolved ? evolved : baseConfig);
    std::int32_t starNum = 0;
    std::int32_t maxStar = 0;
    if (auto icon = game::GameItemManager::getGameItemIcon(upgrade)) {
        // The stars are drawn by the panel's own bar below, so the icon's are removed.
        icon->clearStar();
        starNum = JSONUtil::getInt(icon->itemConfig(), {"starNum"});
        maxStar = JSONUtil::getInt(icon->itemConfig(), {"properties", "maxStarNum"});
        if (m_mainTargetItem)
            m_mainTargetItem->addIcon(icon);
    }
    setAssembleMaterialItems(ruleIndex);
    if (m_pointStars) {
        m_pointStars->setVisible(true);
        // A negative maximum is taken as 0, and at most 5 stars are passed on to be lit.
        m_starBar = std::make_shared<ui::StarBarUI>(std::max(0, maxStar), 1, false, 1.0, true);
        m_starBar->refreshStarShow(std::min(starNum, 5), false);
        m_pointStars->addChild(m_starBar);
        if (m_currStarPoint) {
            const auto& texture = m_currStarPoint->texture();
            const double w = texture ? fullWidth(*texture) : 0;
            const double hgt = texture ? fullHeight(*texture) : 0;
            // Each star moves the marker by 28, the step of 27 plus 1, and half its width is added
            // because its pivot is the centre. With the bar at 0, 2 stars and a width of 28, x is
            // 54 + 2 + 14 - 1 = 69.
            m_currStarPoint->setX(m_starBar->x() + starNum * kStarStep + starNum + w * 0.5 - 1);
            m_currStarPoint->setY(m_starBar->y() + hgt * 0.5);
            m_pointStars->addChild(m_currStarPoint);
            // clearnUI took the tween off the juggler at the start of this fill, so the marker
            // runs once and not twice.
            if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
                juggler->add(m_currStarTween);
        }
    }
    m_flateenSprite->flatten();
}

// Fills the material slots and compares the bag with the rule. It can only lower
// m_matchAssembleItems, so clearnUI must have set the flag to true beforehand.
void MercenaryNewEvolveUI::setAssembleMaterialItems(std::int32_t ruleIndex)
{
    if (!m_surroundings)
        return;
    const std::vector<std::string> materials = m_surroundings->materialItems(ruleIndex);
    const bool needMax = m_surroundings->isMaxLevelBase(ruleIndex);
    for (std::size_t i = 0; i < materials.size() && i < MATERIALS; ++i) {
        auto icon = game::GameItemManager::getGameItemIcon(materials[i]);
        if (!icon || !icon->itemConfig())
            continue;
        if (m_materialArr[i]) {
            // Keyed by item code for getElementPoint. If two slots hold the same code, the later
            // one is found.
            m_itemAnchorageMap[icon->itemCode()] = m_materialArr[i];
            m_materialArr[i]->addIcon(icon);
        }
        const std::int32_t needed = m_surroundings->materialItemNum(ruleIndex, icon->itemCode());
        if (m_needMateriaTexts[i]) {
            m_needMateriaTexts[i]->setText("/" + std::to_string(needed));
            m_needMateriaTexts[i]->setVisible(true);
        }
        // With 3 held of 5 needed the two fields read 3 and /5, the first in SHORT_COLOUR. Holding
        // exactly the needed number is enough.
        const std::int32_t held = getHaveItemsNum(icon->itemCode(), needMax);
        std::uint32_t colour = HELD_COLOUR;
        if (held < needed) {
            colour = SHORT_COLOUR;
            // The name of the first short material is kept for the message in onClickFit; later
            // ones do not replace it.
            if (m_matchAssembleItems) {
                m_matchAssembleItems = false;
                m_unmatchItem = icon->itemName();
            }
        }
        if (m_haveMateriaTexts[i]) {
            m_haveMateriaTexts[i]->setColor(colour);
            m_haveMateriaTexts[i]->setText(std::to_string(held));
            m_haveMateriaTexts[i]->setVisible(true);
        }
    }
}

// Counts an item over all bag slots. A piece of equipment counts as one, and with needMaxLevel it
// counts only at its maximum level. Other items add their stack size whatever needMaxLevel says,
// so stacks of 20 and 15 give 35.
std::int32_t MercenaryNewEvolveUI::getHaveItemsNum(std::string_view itemCode, bool needMaxLevel) const
{
    if (!m_surroundings)
        return 0;
    std::int64_t held = 0;
    for (const auto& slot : m_surroundings->bagSlots()) {
        // An empty slot gives a null icon, the cast of null stays null, and the slot is skipped.
        auto* icon = slot ? dynamic_cast<ui::IconItem*>(slot->uiIcon().get()) : nullptr;
        if (!icon || icon->itemCode() != itemCode)
            continue;
        if (auto* equip = dynamic_cast<ui::EquipIconItem*>(icon)) {
            if (!needMaxLevel ||
                equip->equipLevel() == JSONUtil::getInt(equip->itemConfig(), {"properties", "maxLevel"}))
                held += 1;
            continue;
        }
        held += std::max(0, icon->itemCount());
    }
    // The sum runs in 64 bits and is capped, so that many large stacks cannot wrap into a negative
    // count.
    return static_cast<std::int32_t>(std::min<std::int64_t>(held, INT32_MAX));
}

void MercenaryNewEvolveUI::setMaxShow(const std::shared_ptr<const net::messages::GameItemInfo>& info,
                                      const std::string& merId)
{
    m_mid = merId;
    // clearnUI leaves both level texts alone, so they may be set before it runs.
    if (m_txtNeedLv1) {
        m_txtNeedLv1->setText(str("AssembleUI", "maxUpgradePrompt"));
        m_txtNeedLv1->setVisible(true);
    }
    if (m_txtNeedLv)
        m_txtNeedLv->setVisible(false);
    clearnUI();
    // Without a rule a press on the button does nothing; clearnUI has hidden the button too, and
    // this fill does not show it again.
    m_ruleConfig = nullptr;
    if (!info) {
        m_flateenSprite->flatten();
        return;
    }
    const base::JsonValue* config = game::GameItemManager::getItemConfig(info->itemCode);
    setNameLine(config);
    // Passing null for the evolved row keeps the gain column blank, as there is no next step to
    // compare with.
    setAttrLines(config, nullptr);
    for (const auto& arrow : m_upArrows)
        if (arrow)
            arrow->setVisible(false);
    // `info` is shared and const, so the icon gets a copy of its own and the caller's record stays
    // as it is.
    auto record = std::make_shared<net::messages::GameItemInfo>(*info);
    if (auto icon = game::GameItemManager::getGameItemIcon(info->itemCode, record, true)) {
        icon->setStar(-1, JSONUtil::getInt(config, {"properties", "maxStarNum"}));
        if (m_mainTargetItem)
            m_mainTargetItem->addIcon(icon);
    }
    m_flateenSprite->flatten();
}

// Runs the checks in order: rule, press limiter, gold, the rule's condition, hero level,
// materials. The first one that fails ends the press, so at most one of the messages below
// appears. Once all pass, the effect plays and the request is scheduled.
void MercenaryNewEvolveUI::onClickFit()
{
    if (!m_ruleConfig)
        return;
    // A press the limiter refuses ends here, before the later checks can show a message.
    if (!m_keyTimeLimiter.checkTimeout())
        return;
    const std::int32_t gold = JSONUtil::getInt(m_ruleConfig, {"costGold"});
    if (!game::LocalPlayerManager::checkPlayerGold(gold, true))
        return;
    if (const base::JsonValue* condition = JSONUtil::getObject(m_ruleConfig, {"condition"})) {
        const game::ConditionResult result = game::ConditionManager::checkConditionMap(condition);
        if (!result.result) {
            ui::MessageManager::showLiteMessage(result.failDetail);
            return;
        }
    }
    const std::int32_t mercLevel = JSONUtil::getInt(m_ruleConfig, {"mercLevel"});
    const base::JsonValue* hero = MercenaryManager::getMercenaryConfig(m_mid);
    // The level is checked only if the rule asks for one and the hero has a row. A hero without a
    // record counts as level 0. For a rule asking 20, level 19 is refused and 20 passes.
    if (mercLevel > 0 && hero) {
        const auto record = MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(hero, {"type"}, -1));
        const std::int32_t level = record ? static_cast<std::int32_t>(record->level) : 0;
        if (level < mercLevel) {
            ui::MessageManager::showLiteMessage(str("MercenaryUI", "needMerLv", std::to_string(mercLevel)));
            return;
        }
    }
    // The flag dates from the last setShow, so the panel has to be filled again after the bag
    // changes for this check to follow.
    if (!m_matchAssembleItems) {
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
        ui::MessageManager::showLiteMessage(str("AssembleUI", "needItems", m_unmatchItem));
        return;
    }
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::GOOD_EVOLVE_UP_SOUND_RES);
    if (m_mainTargetItem)
        ui::KvUIManager::showUIEffect(EVOLVE_EFFECT,
                                      base::toInt32(m_mainTargetItem->x() + m_mainTargetItem->width() * 0.5),
                                      base::toInt32(m_mainTargetItem->y() + m_mainTargetItem->height() * 0.5), this, 1);
    // The rule and the owner of this press, whatever the panel shows when the send comes due.
    const std::int32_t ruleIndex = JSONUtil::getInt(m_ruleConfig, {"ruleIndex"});
    const std::string owner = m_mid;
    // The closure waits in the juggler. A weak pointer keeps it from holding the panel alive, and
    // if the panel is gone by then the call does nothing.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    const auto send = [weak, ruleIndex, owner] {
        if (auto self = std::static_pointer_cast<MercenaryNewEvolveUI>(weak.lock()))
            self->sendAssembleCmd(ruleIndex, owner);
    };
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        // A second press within the delay replaces the waiting one, so one request goes out for
        // the two. With no juggler to wait in, the request is sent at once.
        if (m_pendingSend)
            juggler->remove(m_pendingSend);
        m_pendingSend = juggler->delayCall(send, SEND_DELAY);
    } else {
        send();
    }
    game::LocalPlayerManager::recordPurchaseTemp(std::string(shell::ConsumeEnum::MERCENARY_EQUIP_UPGRADE));
}

void MercenaryNewEvolveUI::sendAssembleCmd(std::int32_t ruleIndex, const std::string& ownerId)
{
    // The delayed call has fired, so its handle is dropped first, and neither a later press nor
    // the destructor tries to remove it.
    m_pendingSend.reset();
    // The panel taken off the screen meanwhile: the player left this piece, nothing goes out.
    if (!parent()) {
        base::Debugger::log("MercenaryNewEvolveUI: the panel closed before its forge went out; nothing sent");
        return;
    }
    auto request = std::make_shared<net::messages::AssembleItemRequest>();
    request->assembleRuleIndex = ruleIndex;
    request->ownerId = ownerId;
    if (m_surroundings)
        m_surroundings->send(request);
}

void MercenaryNewEvolveUI::onMaterialTouch(scene::Event& event, std::size_t index)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
    const auto& slot = m_materialArr[index];
    // Reacts when the finger lifts, not when it goes down, and only to a touch on this slot.
    if (!touch || !slot || !touch->getTouch(slot.get(), scene::TouchPhase::ENDED))
        return;
    auto icon = std::dynamic_pointer_cast<ui::IconItem>(slot->uiIcon());
    if (!icon)
        return;
    const base::JsonValue* ways =
        JSONUtil::getObject(game::GameItemManager::getItemConfig(icon->itemCode()), {"getWay"});
    // The pop-up opens only for items whose row has a getWay list; a tap on others does nothing.
    if (!ways || !ways->IsArray())
        return;
    if (m_surroundings)
        m_surroundings->showSources(icon);
}

void MercenaryNewEvolveUI::clearMaterials()
{
    for (const auto& slot : m_materialArr) {
        if (!slot || !slot->uiIcon())
            continue;
        slot->setIsSelected(false);
        slot->setUserData(0);
        slot->clearIcon(true);
    }
    for (std::size_t i = 0; i < MATERIALS; ++i)
        for (const auto& field : {m_needMateriaTexts[i], m_haveMateriaTexts[i]})
            if (field) {
                field->setText("");
                field->setVisible(false);
            }
}

// Brings the panel to its blank state before each fill. It does not flatten, so the caller does
// that once its own changes are done. The rule, the hero id, the level texts and the arrows are
// not touched and remain the caller's to set.
void MercenaryNewEvolveUI::clearnUI()
{
    m_itemAnchorageMap.clear();
    if (m_txtGold)
        m_txtGold->setText("");
    m_matchAssembleItems = true;
    m_unmatchItem.clear();
    clearMaterials();
    // Children are detached without being disposed, because the marker star is made once and used
    // again by every fill. The star bar is built anew each time and is therefore disposed
    // separately.
    if (m_pointStars)
        m_pointStars->removeChildren(0, -1, false);
    if (m_starBar) {
        m_starBar->dispose();
        m_starBar.reset();
    }
    showSupplies(false);
    for (std::size_t i = 0; i < LINES; ++i) {
        for (const auto& field : {m_attrArray[i], m_attrNumArray[i], m_attrUpNumArray[i]})
            if (field)
                field->setText("");
        // Here the children are disposed as well, since setAttrLines fetches new icons for each
        // fill.
        if (m_iconArray[i])
            m_iconArray[i]->removeChildren(0, -1, true);
    }
    if (m_bgTxtName)
        m_bgTxtName->setText("");
    if (m_mainTargetItem)
        m_mainTargetItem->clearIcon(true);
    if (m_pointStars)
        m_pointStars->setVisible(false);
    if (m_currStarTween)
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_currStarTween);
}

// Finds the point a named element sits at, in panel coordinates. The base class is asked first,
// then the material slots by item code. A name that neither knows yields (0, -1000), above the
// panel, so the result is never empty.
std::optional<scene::Point> MercenaryNewEvolveUI::getElementPoint(std::string_view targetName,
                                                                  scene::Point* resultPoint)
{
    if (auto found = IconItemUIBase::getElementPoint(targetName, resultPoint))
        return found;
    scene::Point point{0, -1000};
    if (const auto it = m_itemAnchorageMap.find(std::string(targetName)); it != m_itemAnchorageMap.end()) {
        const auto listed = std::find(m_iconAnchorList.begin(), m_iconAnchorList.end(),
                                      std::static_pointer_cast<ui::UIIconAnchorage>(it->second));
        if (listed != m_iconAnchorList.end()) {
            const scene::Matrix matrix = it->second->getTransformationMatrix(this);
            // width() includes the slot's scale and the matrix applies it again, so it is divided
            // out first: a slot 60 wide at scale 0.6 has its centre at 60 * 0.5 / 0.6 = 50 in its
            // own coordinates.
            point = scene::MatrixUtil::transformCoords(matrix, it->second->width() * 0.5 / it->second->scaleX(),
                                                       it->second->height() * 0.5 / it->second->scaleY());
            point.x += POINT_SHIFT_X;
        } else {
            point = {POINT_SHIFT_X, -1000};
        }
    }
    if (resultPoint) {
        *resultPoint = point;
        return *resultPoint;
    }
    return point;
}

std::string MercenaryNewEvolveUI::text(std::string_view name) const
{
    // A name that is missing or is not a text field reads as empty text.
    if (auto* field = dynamic_cast<scene::TextField*>(findChild(name)))
        return field->text();
    return "";
}

std::uint32_t MercenaryNewEvolveUI::textColour(std::string_view name) const
{
    if (auto* field = dynamic_cast<ui::KvTextField*>(findChild(name)))
        return field->color();
    // 0 is also what a black field returns, so it does not prove that the field is missing.
    return 0;
}

bool MercenaryNewEvolveUI::childVisible(std::string_view name) const
{
    const scene::DisplayObject* child = findChild(name);
    return child && child->visible();
}

ui::IconItemAnchorage* MercenaryNewEvolveUI::slot(std::string_view name) const
{
    return dynamic_cast<ui::IconItemAnchorage*>(findChild(name));
}

void MercenaryNewEvolveUI::recoveryToInit()
{
    // The waiting request goes first, so that nothing is sent for the hero that is being left.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        if (m_pendingSend)
            juggler->remove(m_pendingSend);
    m_pendingSend.reset();
    // Taken off the screen without being disposed, so the same panel can be filled and shown
    // again.
    removeFromParent(false);
    clearnUI();
    m_ruleConfig = nullptr;
    m_mid.clear();
    m_flateenSprite->flatten();
}

} // namespace kv::heroes
