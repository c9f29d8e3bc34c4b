/*
 * Shows one subject at a time, a piece of equipment, a hero or a skill, and lets the player feed
 * it materials or promote it. The show methods clear the window, load the subject into shared
 * fields, draw the bar and then fill and select the material slots. Selecting updates m_tally,
 * which drives the cost and the previews; the buttons check those fields and send requests.
 * Answers return through onUpgradeNotify and onUpgradeRankNotify, which show the subject again.
 * m_currentType decides which branch runs, and the show methods need onConstructed to have run,
 * since it creates the bar and the slots.
 */
#include "items/assemble/UpgradeUI.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "engine/skill/SkillConfig.h"
#include "engine/skill/SkillRecord.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/BagUI.h"
#include "items/assemble/MaterialFeed.h"
#include "net/GameClient.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene/textures/Texture.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::items {

using base::JSONUtil;
using namespace net::messages;

namespace {

std::string str(std::string_view section, std::string_view key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString(section, key, args);
}

void play(std::string_view sound) { engine::GameSoundManager::playEffectSound(sound); }

const base::JsonValue* skillConfig(std::string_view code)
{
    const auto record = engine::SkillConfig::getSkillConfig(code);
    return record ? &record->object() : nullptr;
}

// Rounds halves upward, also below zero: 12.5 becomes 13 and -2.5 becomes -2.
std::int64_t nearest(double x) { return static_cast<std::int64_t>(std::floor(x + 0.5)); }

// A skill has no separate maximum level, so the number of rows in levelInfo serves as one. A
// missing entry or one that is not a list gives 0.
std::int32_t levelRows(const base::JsonValue* config)
{
    const base::JsonValue* rows = JSONUtil::getObject(config, {"levelInfo"});
    return rows && rows->IsArray() ? static_cast<std::int32_t>(rows->Size()) : 0;
}

} // namespace

UpgradeUI::UpgradeUI(net::GameClient* client, Sources sources)
    : ui::IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_sources(std::move(sources))
{
    // Only a missing source is replaced. The bag is looked up on each call, so one opened after
    // this window is still found and a closed one gives null instead of a stale list.
    if (!m_sources.bagSlots)
        m_sources.bagSlots = []() -> const SlotList* {
            const BagUI* bag = BagUI::find();
            return bag ? &bag->bagIconAnchorList() : nullptr;
        };
    m_starBar = std::make_shared<ui::StarBarUI>(STAR_NUM, 5, false, 1, true);
    member("bagIcon", m_bagIcon);
    member("pointStar", m_pointStar);
    member("pointExpBar", m_pointExpBar);
    member("buttonBack", m_buttonBack);
    member("buttonUpgrade", m_buttonUpgrade);
    member("buttonAssemble", m_buttonAssemble);
}

// A leg that is still running sits on the UI juggler and has to be taken off. m_bar is null if
// onConstructed never ran.
UpgradeUI::~UpgradeUI()
{
    if (m_bar)
        m_bar->stop();
}

std::shared_ptr<UpgradeUI> UpgradeUI::self() { return std::static_pointer_cast<UpgradeUI>(shared_from_this()); }

ui::KvUIBase::DisplayObjectPtr UpgradeUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    // The star row and the experience bar are placed at these points; without them both sit at the origin.
    if (child.childKind == ui::ChildKind::LocationPoint) {
        // An empty sprite is enough, as only its position is read; it is made untouchable so that
        // it takes no taps.
        auto point = std::make_shared<scene::Sprite>();
        point->setTouchable(false);
        return point;
    }
    return IconItemUIBase::getOtherComponent(child);
}

void UpgradeUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Collects the icon slots that come from the layout. The material slots are made in code and
    // never pass through here, so onConstructed adds them to the same list itself.
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object))
        m_iconAnchorList.push_back(slot);
    IconItemUIBase::onParseUIComponent(child, object);
}

// Builds what the layout does not supply, and the order of adding sets the drawing order. The
// shared background goes in at 0 and the window picture at 1, behind the layout's parts, while the
// star row, bar and material slots are added on top.
void UpgradeUI::onConstructed()
{
    setName(std::string(REG_UI_NAME));
    if (m_buttonUpgrade)
        m_buttonUpgrade->setLabel(str("SoulUI", "upgradeSoulButton"));
    if (auto texture = ui::CommonAtlas::getCommonTexture("background")) {
        auto back = std::make_shared<scene::Image>(texture);
        back->setScaleX(2);
        back->setScaleY(2);
        addChildAt(back, 0);
    }
    if (auto back = ui::WindowKit::image(UI_RES, "background"))
        addChildAt(back, std::min<std::int32_t>(1, numChildren()));
    if (m_pointStar) {
        m_starBar->setX(m_pointStar->x());
        m_starBar->setY(m_pointStar->y());
    }
    addChild(m_starBar);
    m_barTexture = ui::WindowKit::frame(UI_RES, "bar2");
    m_bar1Texture = ui::WindowKit::frame(UI_RES, "bar3");
    m_bgBarImg = ui::WindowKit::image(UI_RES, "bar1");
    // A missing frame falls back to the empty texture, so both fill images exist from here on.
    m_bar1Img = std::make_shared<scene::Image>(m_bar1Texture ? m_bar1Texture : ui::UITextureCache::emptyTexture());
    m_barImg = std::make_shared<scene::Image>(m_barTexture ? m_barTexture : ui::UITextureCache::emptyTexture());
    const double bx = m_pointExpBar ? m_pointExpBar->x() : 0;
    const double by = m_pointExpBar ? m_pointExpBar->y() : 0;
    if (m_bgBarImg) {
        m_bgBarImg->setX(bx);
        m_bgBarImg->setY(by);
        m_bgBarImg->setTouchable(false);
        addChild(m_bgBarImg);
    }
    // The preview fill is added first and so lies under the current fill. Both start at the same
    // point, so the player sees only the part of the preview that reaches beyond the present
    // experience.
    for (const auto& fill : {m_bar1Img, m_barImg}) {
        fill->setX(bx + 2.5);
        fill->setY(by + 2.2);
        fill->setTouchable(false);
        addChild(fill);
    }
    for (const char* name : {"txtCurrContent", "txtNextContent", "txtCurrAttr", "txtCurrAttrTo"})
        if (auto* field = find<scene::TextField>(name)) {
            field->setAutoScale(true);
            field->setVAlign("top");
        }
    // The slots form a grid three wide, filled row by row. Slot 4 falls in column 1 of row 1, at x
    // 60 + 131 = 191 and y 88 + 135 = 223.
    for (std::size_t i = 0; i < MAX_BAG_SIZE; ++i) {
        auto slot = ui::IconItemAnchorage::create(100, 100);
        slot->setX(60 + static_cast<double>(i % 3) * 131);
        slot->setY(88 + static_cast<double>(i / 3) * 135);
        slot->setAutoShowIconBg(true);
        slot->setAutoShowIconLabel(true);
        slot->setIconLabelPosition("bottom");
        m_bagList[i] = slot;
        m_iconAnchorList.push_back(slot);
        addChild(slot);
    }
    // The window owns the bar and the bar owns these callbacks, so they hold the window weakly; a
    // strong pointer would keep it from ever being destroyed.
    std::weak_ptr<UpgradeUI> weak = self();
    m_bar = std::make_shared<ExpBarLegs>(
        LEG_SECONDS,
        [weak](std::int32_t p) {
            if (auto ui = weak.lock()) {
                ui->m_barFill = p;
                MaterialFeed::drawFill(ui->m_barImg.get(), ui->m_barTexture, p);
            }
        },
        [weak] {
            if (auto ui = weak.lock(); ui && ui->m_barImg)
                ui::KvUIManager::showUIEffect(BAR_DONE_CODE, static_cast<std::int32_t>(ui->m_barImg->x() + 100),
                                              static_cast<std::int32_t>(ui->m_barImg->y() + 10), ui.get(), 1);
        });
    addListener();
    // This comes last because it works on the slots and buttons prepared above, and it leaves the
    // window in its level-up state with the promote button hidden.
    clearContent();
}

// The handlers capture a plain this, so the stored subscriptions must not outlive the window. A
// button absent from the layout is skipped.
void UpgradeUI::addListener()
{
    if (m_buttonBack)
        m_backTap = m_buttonBack->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickBack(); });
    if (m_buttonUpgrade)
        m_upgradeTap = m_buttonUpgrade->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickUpgrade(); });
    if (m_buttonAssemble)
        m_assembleTap =
            m_buttonAssemble->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickAssemble(); });
}

// Assigning an empty subscription drops the one held before.
void UpgradeUI::removeListener()
{
    m_backTap = {};
    m_upgradeTap = {};
    m_assembleTap = {};
}

void UpgradeUI::destory()
{
    // The button handlers go first, so no tap can reach the window while the base class takes it
    // down.
    removeListener();
    IconItemUIBase::destory();
}

// Answers are listened to only between showing and closing. The skill and item answers share a
// handler that ignores the message's contents and goes by m_currentType instead. Without a client
// the window still displays its subject but hears no answers.
void UpgradeUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    if (!m_client)
        return;
    m_skillAnswer =
        m_client->on<PlayerLearnedSkillNotify>([this](const PlayerLearnedSkillNotify&) { onUpgradeNotify(); });
    m_itemAnswer = m_client->on<ItemUpgradeAnswer>([this](const ItemUpgradeAnswer&) { onUpgradeNotify(); });
    m_rankAnswer =
        m_client->on<ItemUpgradeRankAnswer>([this](const ItemUpgradeRankAnswer& a) { onUpgradeRankNotify(a); });
}

void UpgradeUI::onCloseUI()
{
    m_skillAnswer = {};
    m_itemAnswer = {};
    m_rankAnswer = {};
    IconItemUIBase::onCloseUI();
}

// --- showing a subject --------------------------------------------------------------------------------------------

void UpgradeUI::showEquipment(const ItemInfoPtr& itemInfo, std::string_view backUIName)
{
    const std::string code = itemInfo ? itemInfo->itemCode : std::string();
    if (code.empty())
        return;
    // The name is copied into a new string before the assignment, because the answer handlers pass
    // m_backUIName itself.
    m_backUIName = std::string(backUIName);
    const base::JsonValue* config = game::GameItemManager::getItemConfig(code);
    if (!config)
        return;
    m_itemCode = code;
    m_currentType = std::string(TYPE_EQUIP);
    // clearContent must come before the fields are loaded: it empties m_equipId, m_upgradeItems
    // and the tally, and would wipe the new values if it ran later.
    clearContent();
    if (JSONUtil::getInt(config, {"type"}) != EQUIPMENT)
        return;
    const base::JsonValue* props = JSONUtil::getObject(config, {"properties"});
    m_maxLevel = JSONUtil::getInt(props, {"maxLevel"});
    const auto level = static_cast<std::int32_t>(itemInfo->level);
    m_currentExp = itemInfo->exp;
    m_equipId = itemInfo->itemId;
    put("txtLevelFrom", "Lv" + std::to_string(level) + "/Lv" + std::to_string(m_maxLevel));
    put("txtLevelTo", "Lv" + std::to_string(level));
    m_currentLevel = level;
    put("txtName", JSONUtil::getStr(config, {"name"}));
    if (m_bagIcon)
        if (auto icon = game::GameItemManager::getGameItemIcon(code, itemInfo, false))
            m_bagIcon->addIcon(icon);
    put("txtCurrTitle", str("upgradeUI", "txtCurrItemTitle"));
    put("txtNextTitle", str("upgradeUI", "txtNextItemTitle"));
    put("txtCurrAttr", getEquipAttrStr(config, level, true));
    // The next column shows the item this one is promoted into, at level 1, and not the same item
    // one level higher.
    put("txtNextContent",
        getEquipAttrStr(game::GameItemManager::getItemConfig(JSONUtil::getStr(props, {"nextItem"})), 1, true));
    m_costGold = game::NumberSetting::getGoldFromExpLib(JSONUtil::getStr(props, {"goldLibId"}), level);
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    put("txtHaveGold", std::to_string(player ? player->gold : 0));
    m_starBar->refreshStarShow(JSONUtil::getInt(config, {"rank"}), false);
    m_expLibId = JSONUtil::getStr(props, {"expLibId"});
    m_upgradeNeedExp = game::NumberSetting::getExpFromExpLib(m_expLibId, level);
    // Needs m_currentExp and m_upgradeNeedExp in place. The bar jumps to the new fill on a plain
    // opening and animates if onUpgradeNotify has just armed it.
    refreshExpBar(MaterialFeed::percent(m_currentExp, m_upgradeNeedExp));
    showPromote(m_currentLevel == m_maxLevel);
    m_upgradeItems = MaterialFeed::codesOf(JSONUtil::getObject(props, {"upgradeItems"}));
    // This stays at the end because it also selects the slots, and selecting reads the cost, the
    // levels, the library id and the experience set above. m_equipId must be known as well, to
    // keep the item out of its own materials.
    refreshUpgradeMaterials(m_upgradeItems);
}

// Follows the same course as showEquipment but reads its limits from the hero's configuration and
// its level from the hero's record. An unknown hero leaves the window as it was, because
// clearContent runs only after the configuration has been found.
void UpgradeUI::showMercenary(std::string_view mercenaryId, std::string_view backUIName)
{
    m_backUIName = std::string(backUIName);
    const base::JsonValue* config = game::MercenaryManager::getMercenaryConfig(mercenaryId);
    if (!config)
        return;
    m_currentType = std::string(TYPE_MERCENARY);
    clearContent();
    m_maxLevel = JSONUtil::getInt(config, {"maxLevel"});
    std::int32_t level = 0;
    // Without the hero's record the libraries are read at level 0 and the level texts stay empty.
    if (auto record = game::MercenaryManager::getMercenaryInfo(mercenaryId)) {
        level = static_cast<std::int32_t>(record->level);
        m_currentExp = record->exp;
        put("txtLevelFrom", "Lv" + std::to_string(level) + "/Lv" + std::to_string(m_maxLevel));
        put("txtLevelTo", "Lv" + std::to_string(level));
        m_currentLevel = level;
    } else {
        m_currentExp = 0;
        m_currentLevel = 0;
    }
    put("txtName", JSONUtil::getStr(config, {"name"}));
    const std::vector<std::string> upgradeItems = MaterialFeed::codesOf(JSONUtil::getObject(config, {"upgradeItems"}));
    // The subject's picture is the icon of the first code in upgradeItems; with an empty list the
    // place stays blank.
    if (m_bagIcon && !upgradeItems.empty())
        if (auto icon = game::GameItemManager::getGameItemIcon(upgradeItems.front(), nullptr, false))
            m_bagIcon->addIcon(icon);
    // Set before the materials are filled, because selectMaterial looks this hero up before it
    // counts a card, and refreshLevelTo uses it for the preview text. clearContent does not empty
    // it.
    m_marcenaryId = std::string(mercenaryId);
    put("txtCurrTitle", str("upgradeUI", "txtCurrLevelTitle"));
    put("txtNextTitle", str("upgradeUI", "txtNextItemTitle"));
    put("txtCurrContent", heroAttrText(config, mercenaryId, level));
    const std::string nextId = JSONUtil::getStr(config, {"nextMercanaryId"});
    // Without a successor the field keeps the empty text that clearContent gave it.
    if (const base::JsonValue* next = nextId.empty() ? nullptr : game::MercenaryManager::getMercenaryConfig(nextId))
        put("txtNextContent", heroAttrText(next, JSONUtil::getStr(next, {"id"}), 1));
    m_costGold = game::NumberSetting::getGoldFromExpLib(JSONUtil::getStr(config, {"goldLib"}), level);
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    put("txtHaveGold", std::to_string(player ? player->gold : 0));
    m_starBar->refreshStarShow(JSONUtil::getInt(config, {"rank"}), false);
    m_expLibId = JSONUtil::getStr(config, {"expLib"});
    m_upgradeNeedExp = game::NumberSetting::getExpFromExpLib(m_expLibId, level);
    refreshExpBar(MaterialFeed::percent(m_currentExp, m_upgradeNeedExp));
    showPromote(m_currentLevel >= m_maxLevel);
    m_upgradeItems = upgradeItems;
    refreshUpgradeMaterials(m_upgradeItems);
}

// The view passed in must not point at m_skillCode, because clearContent empties that member
// before the code is stored again.
void UpgradeUI::showSkill(std::string_view skillCode, std::string_view backUIName)
{
    m_backUIName = std::string(backUIName);
    const base::JsonValue* config = skillConfig(skillCode);
    if (!config)
        return;
    m_currentType = std::string(TYPE_SKILL);
    clearContent();
    m_maxLevel = levelRows(config);
    // Level and experience come from the caller's sources, and each counts as 0 when its source is
    // not supplied.
    const std::int32_t level = m_sources.skillLevel ? m_sources.skillLevel(skillCode) : 0;
    m_skillCode = std::string(skillCode);
    put("txtLevelFrom", "Lv" + std::to_string(level) + "/Lv" + std::to_string(m_maxLevel));
    put("txtLevelTo", "Lv" + std::to_string(level));
    m_currentLevel = level;
    put("txtName", JSONUtil::getStr(config, {"skillName"}));
    if (m_bagIcon) {
        // The icon's level label would otherwise read level 1 whatever the skill's level.
        auto icon = std::make_shared<ui::IconSkill>(std::string(skillCode));
        icon->setSkillLevel(level);
        m_bagIcon->addIcon(icon);
    }
    put("txtCurrTitle", str("upgradeUI", "txtCurrLevelTitle"));
    put("txtNextTitle", str("upgradeUI", "txtNextLevelTitle"));
    const base::JsonValue* rows = JSONUtil::getObject(config, {"levelInfo"});
    // Rows are counted from 0, so level 3 has its text in row 2 and the next level's text in row
    // 3. At level 0 the current text is empty and the next one is row 0. An index outside the list
    // gives an empty string instead of reading past it.
    const auto detail = [rows](std::int32_t i) {
        return rows && rows->IsArray() && i >= 0 && static_cast<rapidjson::SizeType>(i) < rows->Size()
                   ? JSONUtil::getStr(&(*rows)[static_cast<rapidjson::SizeType>(i)], {"detail"})
                   : std::string();
    };
    put("txtCurrContent", level < 1 ? std::string() : detail(level - 1));
    if (level < m_maxLevel)
        put("txtNextContent", detail(level));
    m_costGold = game::NumberSetting::getGoldFromExpLib(JSONUtil::getStr(config, {"goldLibId"}), level);
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    put("txtHaveGold", std::to_string(player ? player->gold : 0));
    m_starBar->refreshStarShow(JSONUtil::getInt(config, {"rank"}), false);
    m_expLibId = JSONUtil::getStr(config, {"expLibId"});
    m_upgradeNeedExp = game::NumberSetting::getExpFromExpLib(m_expLibId, level);
    m_currentExp = m_sources.skillExp ? m_sources.skillExp(skillCode) : 0;
    refreshExpBar(MaterialFeed::percent(m_currentExp, m_upgradeNeedExp));
    m_upgradeItems = MaterialFeed::codesOf(JSONUtil::getObject(config, {"upgradeItems"}));
    refreshUpgradeMaterials(m_upgradeItems);
}

// Works in one direction only: false changes nothing, because clearContent has already put the
// level-up button back and hidden this one.
void UpgradeUI::showPromote(bool atMax)
{
    if (!atMax)
        return;
    if (m_buttonUpgrade)
        m_buttonUpgrade->setVisible(false);
    if (m_buttonAssemble)
        m_buttonAssemble->setVisible(true);
}

const scene::DisplayObject* UpgradeUI::starRow() const { return m_starBar.get(); }

const scene::DisplayObject* UpgradeUI::barBackground() const { return m_bgBarImg.get(); }

bool UpgradeUI::upgradeShown() const { return m_buttonUpgrade && m_buttonUpgrade->visible(); }
bool UpgradeUI::promoteShown() const { return m_buttonAssemble && m_buttonAssemble->visible(); }

// Gives the hero's full values, base plus growth at level. Health and damage are rounded after
// adding, but growth in defense is cut to a whole number first: a base of 20 with growth 3.9 reads
// 24 for health and 23 for defense.
std::string UpgradeUI::heroAttrText(const base::JsonValue* config, std::string_view id, std::int32_t level) const
{
    const auto add = [id, level](std::string_view a) {
        return game::MercenaryManager::getLevelUpAddValue(id, a, level);
    };
    const auto num = [config](const char* key) { return JSONUtil::getNumber(config, {key}); };
    return str("EquipmentAttribute", "170") + std::to_string(nearest(num("hp") + add("hp"))) + "\n" +
           str("EquipmentAttribute", "140") + std::to_string(nearest(num("minDamage") + add("minDamage"))) + "-" +
           std::to_string(nearest(num("maxDamage") + add("maxDamage"))) + "\n" + str("EquipmentAttribute", "150") +
           std::to_string(nearest(num("defense") + std::trunc(add("defense"))));
}

// Gives only the growth, with a plus sign, for the level the selected materials would reach.
// Defense is cut and not rounded, in line with heroAttrText, so growth of 3.9 reads +3.
std::string UpgradeUI::heroPreviewText(std::string_view id, std::int32_t level) const
{
    const auto add = [id, level](std::string_view a) {
        return game::MercenaryManager::getLevelUpAddValue(id, a, level);
    };
    return str("EquipmentAttribute", "170") + "+" + std::to_string(nearest(add("hp"))) + "\n" +
           str("EquipmentAttribute", "140") + "+" + std::to_string(nearest(add("minDamage"))) + "-" +
           std::to_string(nearest(add("maxDamage"))) + "\n" + str("EquipmentAttribute", "150") + "+" +
           std::to_string(static_cast<std::int64_t>(std::trunc(add("defense"))));
}

std::string UpgradeUI::getEquipAttrStr(const base::JsonValue* itemConfig, std::int32_t equipLevel, bool showExtAttr)
{
    return game::GameItemManager::getEquipAttrStr(itemConfig, equipLevel, showExtAttr);
}

// --- materials ----------------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<ui::IconItem>>
UpgradeUI::getHaveMaterialBagIcons(const std::vector<std::string>& items) const
{
    // The source may give null when no bag is open, and then there are no materials. Stacks are
    // not spread here, so a stack of 5 takes one slot and counts as one unit when selected.
    const SlotList* slots = m_sources.bagSlots ? m_sources.bagSlots() : nullptr;
    if (!slots)
        return {};
    // The subject itself is never its own material.
    return MaterialFeed::usableIcons(*slots, items, m_equipId, false, MAX_BAG_SIZE);
}

void UpgradeUI::refreshUpgradeMaterials(const std::vector<std::string>& materials)
{
    // The slots are emptied before the list is tested, so a subject without materials does not
    // keep the icons of the last one.
    clearMaterials();
    if (materials.empty())
        return;
    const auto icons = getHaveMaterialBagIcons(materials);
    for (std::size_t i = 0; i < icons.size() && i < MAX_BAG_SIZE; ++i)
        m_bagList[i]->addIcon(icons[i]->clone());
    setDefaultSelectAll();
}

// Each filled slot is flipped, not forced on, so all of them end up selected only when they start
// unselected, as they do right after clearMaterials.
void UpgradeUI::setDefaultSelectAll()
{
    for (const auto& slot : m_bagList)
        if (slot && slot->uiIcon())
            onClickIcon(slot->uiIcon(), 1);
}

void UpgradeUI::onClickIcon(const IconPtr& icon, std::int32_t /*tapCount*/)
{
    play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    auto item = std::dynamic_pointer_cast<ui::IconItem>(icon);
    if (!item || !item->parentIconAnchorage())
        return;
    // Matching the icon's parent against the material slots leaves out the subject's own icon,
    // which sits in m_bagIcon and must not be toggled as a material.
    for (const auto& slot : m_bagList)
        if (slot.get() == item->parentIconAnchorage()) {
            selectMaterial(*slot, *item);
            return;
        }
}

void UpgradeUI::selectMaterial(ui::IconItemAnchorage& slot, ui::IconItem& icon)
{
    slot.setIsSelected(!slot.isSelected());
    const bool selected = slot.isSelected();
    // Hero cards are handled before toggleItem, which singles out only equipment. They are counted
    // by id with their swallowed experience, and only while m_marcenaryId names a known hero.
    if (auto* card = dynamic_cast<ui::MercenaryItem*>(&icon)) {
        if (!game::MercenaryManager::getMercenaryConfig(m_marcenaryId))
            return;
        m_tally.toggleInstance(slot, selected, card->swallowExp(), card->itemId());
    } else if (!m_tally.toggleItem(slot, selected, icon)) {
        return;
    }
    // One unit costs m_costGold, so 3 selected slots at 250 read 750. Turning a slot off lowers
    // the sum in the same way.
    put("txtCostGold", std::to_string(std::int64_t{m_costGold} * m_tally.units));
    // A skill's experience is read again from its source at each selection, so the previews below
    // start from its present value.
    if (m_currentType == TYPE_SKILL && m_sources.skillExp)
        m_currentExp = m_sources.skillExp(m_skillCode);
    refreshExpAddBar();
    refreshLevelTo(m_currentExp + m_tally.totalExp);
}

// Empties the slots without going through the toggles, so m_tally keeps its numbers; clearContent
// is what resets those. The stored experience is written as std::int64_t because the tally reads
// back no other type.
void UpgradeUI::clearMaterials()
{
    for (const auto& slot : m_bagList)
        if (slot && slot->uiIcon()) {
            slot->setIsSelected(false);
            slot->setUserData(std::int64_t{0});
            slot->clearIcon(true);
        }
}

// --- previews and the bar -----------------------------------------------------------------------------------------

void UpgradeUI::refreshLevelTo(std::int64_t totalExp)
{
    // Without a library id there is nothing to climb by, so the level and attribute previews stay
    // as they are.
    if (totalExp < 0 || m_expLibId.empty())
        return;
    const std::int32_t levelTo = MaterialFeed::previewLevel(m_expLibId, m_currentLevel, m_maxLevel, totalExp);
    put("txtLevelTo", "Lv" + std::to_string(levelTo));
    const auto& shown = m_bagIcon ? m_bagIcon->uiIcon() : nullptr;
    if (m_currentType == TYPE_EQUIP) {
        if (auto icon = std::dynamic_pointer_cast<ui::IconItem>(shown))
            put("txtCurrAttrTo",
                getEquipAttrStr(game::GameItemManager::getItemConfig(icon->itemCode()), levelTo, false));
    } else if (m_currentType == TYPE_MERCENARY) {
        // showMercenary puts the first upgrade item's icon here, so the preview appears only when
        // that item is a hero card. For a skill just the level text changes.
        if (std::dynamic_pointer_cast<ui::MercenaryItem>(shown))
            put("txtCurrAttrTo", heroPreviewText(m_marcenaryId, levelTo));
    }
}

void UpgradeUI::refreshExpBar(std::int32_t percent)
{
    // The current fill may still be animating when the preview is drawn; the two use separate
    // images and do not wait for each other.
    m_bar->refreshExpBar(percent);
    refreshExpAddBar();
}

void UpgradeUI::refreshExpAddBar()
{
    // Present and selected experience are measured against the current level's need: 100 held plus
    // 200 selected out of 400 gives 75. Anything beyond the need stays at 100, and the level text
    // shows how much further it reaches.
    m_previewFill = MaterialFeed::percent(m_currentExp + m_tally.totalExp, m_upgradeNeedExp);
    MaterialFeed::drawFill(m_bar1Img.get(), m_bar1Texture, m_previewFill);
}

// --- buttons ------------------------------------------------------------------------------------------------------

void UpgradeUI::onClickUpgrade()
{
    play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // The total for the selected units is tested before anything else, so a player short of gold
    // gets no further, whatever the subject's type.
    if (!game::LocalPlayerManager::checkPlayerGold(m_costGold * m_tally.units, true))
        return;
    if (m_currentLevel >= m_maxLevel) {
        ui::MessageManager::showLiteMessage(str("MessageTitle", "upgreadeMax"));
        return;
    }
    const bool none = m_tally.codes.empty() && m_tally.ids.empty();
    if (m_currentType == TYPE_EQUIP) {
        if (none) {
            ui::MessageManager::showLiteMessage(str("MessageTitle", "upEquipStuff"));
            return;
        }
        auto request = m_tally.equipUpgradeRequest(m_equipId);
        if (m_client)
            m_client->sendNetComamnd(request);
    } else if (m_currentType == TYPE_SKILL) {
        // Skills are fed by code only, so selected instances do not count here, while the
        // equipment branch accepts either kind.
        if (m_tally.codes.empty()) {
            ui::MessageManager::showLiteMessage(str("MessageTitle", "upSkillStuff"));
            return;
        }
        net::KeyedMap<std::uint32_t> items;
        for (const auto& [code, count] : m_tally.codes)
            items.set(code, count);
        if (m_sources.learnSkill)
            m_sources.learnSkill(m_skillCode, items);
    } else if (m_currentType == TYPE_MERCENARY) {
        if (none) {
            ui::MessageManager::showLiteMessage(str("MessageTitle", "upmerceneryStuff"));
            return;
        }
        auto request = std::make_shared<MercenaryUpgradeReq>();
        request->mercenaryId = m_marcenaryId;
        if (m_client)
            m_client->sendNetComamnd(request);
    } else {
        return;
    }
    // This must follow the sending, because flipping the slots changes the tally from which the
    // equipment and skill branches take their materials. With all slots selected, it turns them
    // off and takes their units and experience back out.
    setDefaultSelectAll();
}

// Promotes equipment or a hero that has reached its maximum level; skills have no such step. The
// window itself changes nothing here and waits for the answer in onUpgradeRankNotify.
void UpgradeUI::onClickAssemble()
{
    play(ui::CommonEffect::GOOD_LEVEL_UP_SOUND_RES);
    const bool equip = m_currentType == TYPE_EQUIP;
    if ((!equip && m_currentType != TYPE_MERCENARY) || m_currentLevel < m_maxLevel)
        return;
    const base::JsonValue* config = equip ? game::GameItemManager::getItemConfig(m_itemCode)
                                          : game::MercenaryManager::getMercenaryConfig(m_marcenaryId);
    const std::string target =
        equip ? JSONUtil::getStr(config, {"properties", "nextItem"}) : JSONUtil::getStr(config, {"nextMercanaryId"});
    // An empty target means the subject has no higher form, and the player is told so instead of a
    // request being sent.
    if (target.empty()) {
        ui::MessageManager::showLiteMessage(str("MessageTitle", "upgreadeGood"));
        return;
    }
    if ((equip && m_equipId.empty()) || (!equip && m_marcenaryId.empty()))
        return;
    // Equipment keeps its promotion level under properties, a hero at the top of its
    // configuration.
    const std::int32_t gate = equip ? JSONUtil::getInt(config, {"properties", "promotionLevel"})
                                    : JSONUtil::getInt(config, {"promotionLevel"});
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    // A gate below 1 sets no limit. With a gate of 30, a player at level 29 gets the message and
    // one at level 30 passes; without player information a gate of 1 or more refuses.
    if (gate >= 1 && (!player || static_cast<std::int32_t>(player->level) < gate)) {
        ui::MessageManager::showLiteMessage(str("MessageTitle", "promotionLevel", {std::to_string(gate)}));
        return;
    }
    if (!m_client)
        return;
    if (equip) {
        auto request = std::make_shared<ItemUpgradeRankRequest>();
        request->itemId = m_equipId;
        m_client->sendNetComamnd(request);
    } else {
        auto request = std::make_shared<MercenaryUpgradeRankReq>();
        request->mercenaryId = m_marcenaryId;
        m_client->sendNetComamnd(request);
    }
}

// Closes the window and reopens the one it was entered from, if a name was given. clearContent
// leaves m_backUIName alone but drops the subject and its materials, so nothing of them shows at
// the next opening.
void UpgradeUI::onClickBack()
{
    ui::KvUIManager::closeUI(self(), false, true, false);
    play(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
    if (!m_backUIName.empty())
        ui::KvUIManager::showUI(m_backUIName);
    clearContent();
}

// --- answers ------------------------------------------------------------------------------------------------------

void UpgradeUI::effectAtSubject()
{
    if (m_bagIcon)
        ui::KvUIManager::showUIEffect(ITEM_LEVEL_UP_CODE, static_cast<std::int32_t>(m_bagIcon->x() + 50),
                                      static_cast<std::int32_t>(m_bagIcon->y() + 50), this, 1);
}

// The old level is needed for the effect and for arming the bar, and the show methods overwrite
// it, so each branch compares first and shows afterwards. From level 4 to 6 the bar is armed with
// 2 and the show method's refreshExpBar starts the animation. Gaining experience without a level
// arms it with 0, which glides to the new fill and plays no effect.
void UpgradeUI::onUpgradeNotify()
{
    refreshUpgradeMaterials(m_upgradeItems);
    play(ui::CommonEffect::GOOD_LEVEL_UP_SOUND_RES);
    if (m_currentType == TYPE_EQUIP) {
        auto icon = m_bagIcon ? std::dynamic_pointer_cast<ui::EquipIconItem>(m_bagIcon->uiIcon()) : nullptr;
        // The item model updated the record in place; the icon shows that record.
        ItemInfoPtr info = icon ? icon->itemInfo() : nullptr;
        if (!info)
            return;
        const auto newLevel = static_cast<std::int32_t>(info->level);
        if (m_currentLevel < newLevel)
            effectAtSubject();
        m_bar->setTweenExp(newLevel - m_currentLevel);
        showEquipment(info, m_backUIName);
        showPromote(m_currentLevel == m_maxLevel);
    } else if (m_currentType == TYPE_MERCENARY) {
        auto record = game::MercenaryManager::getMercenaryInfo(m_marcenaryId);
        // Without a record the old level stands in, so no rise is seen and the bar is armed with
        // 0.
        const std::int32_t newLevel = record ? static_cast<std::int32_t>(record->level) : m_currentLevel;
        if (record && m_currentLevel < newLevel)
            effectAtSubject();
        m_bar->setTweenExp(record ? newLevel - m_currentLevel : 0);
        const std::string id = m_marcenaryId;
        showMercenary(id, m_backUIName);
        showPromote(m_currentLevel == m_maxLevel);
    } else if (m_currentType == TYPE_SKILL) {
        const std::int32_t newLevel = m_sources.skillLevel ? m_sources.skillLevel(m_skillCode) : 0;
        if (m_currentLevel < newLevel)
            effectAtSubject();
        m_bar->setTweenExp(newLevel - m_currentLevel);
        // The copy is required: showSkill takes a view, and its clearContent would empty
        // m_skillCode underneath it.
        const std::string code = m_skillCode;
        showSkill(code, m_backUIName);
    }
}

void UpgradeUI::onUpgradeRankNotify(const ItemUpgradeRankAnswer& cmd)
{
    // A refused promotion names the subject as it was: announcing it as promoted would report a failure as a
    // success.
    if (!cmd.isDone)
        return;
    play(ui::CommonEffect::GOOD_ADVANCED_SOUND_RES);
    const auto nameOfItem = [](std::string_view code) {
        return JSONUtil::getStr(game::GameItemManager::getItemConfig(code), {"name"});
    };
    const auto nameOfHero = [](std::string_view id) {
        return JSONUtil::getStr(game::MercenaryManager::getMercenaryConfig(id), {"name"});
    };
    if (cmd.itemType == EQUIPMENT) {
        if (auto info = game::GameItemManager::getItemInfo(cmd.itemId)) {
            // The message comes before showEquipment because m_itemCode still holds the code from
            // before the promotion, while the record already has the new one. Shown the other way
            // round, both names would be the same.
            ui::MessageManager::showLiteMessage(
                str("upgradeUI", "promotionPrompt", {nameOfItem(m_itemCode), nameOfItem(info->itemCode)}));
            showEquipment(info, m_backUIName);
        }
    } else if (cmd.itemType == MERCENARY) {
        // Here too m_marcenaryId is still the former hero and the answer carries the new one, so
        // showMercenary has to wait until the message is built.
        ui::MessageManager::showLiteMessage(
            str("upgradeUI", "promotionPrompt", {nameOfHero(m_marcenaryId), nameOfHero(cmd.itemId)}));
        showMercenary(cmd.itemId, m_backUIName);
    }
}

// --- clearing -----------------------------------------------------------------------------------------------------

void UpgradeUI::clearContent()
{
    // Resets the texts, the tally, the material slots and the subject's icon. The type, level,
    // experience, m_itemCode, m_marcenaryId and back window name survive, so each show method must
    // set those it uses. The running bar is not stopped either, which lets an armed animation
    // carry on from the fill it had.
    for (const char* name : {"txtLevelFrom", "txtLevelTo", "txtName", "txtCurrTitle", "txtCurrContent", "txtNextTitle",
                             "txtNextContent", "txtCostGold", "txtHaveGold", "txtCurrAttr", "txtCurrAttrTo"})
        put(name, "");
    m_tally.totalExp = 0;
    m_skillCode.clear();
    m_equipId.clear();
    m_tally.units = 0;
    clearMaterials();
    if (m_bagIcon)
        m_bagIcon->clearIcon(true);
    m_tally.ids.clear();
    m_tally.codes.clear();
    m_upgradeItems.clear();
    if (m_buttonUpgrade)
        m_buttonUpgrade->setVisible(true);
    if (m_buttonAssemble)
        m_buttonAssemble->setVisible(false);
}

// A name with no matching text field is passed over, so the show methods can write fields that a
// layout leaves out.
void UpgradeUI::put(std::string_view child, const std::string& text)
{
    if (auto* field = find<scene::TextField>(child))
        field->setText(text);
}

// A missing child, or one that is not a text field, reads as an empty string, the same as a
// cleared field.
std::string UpgradeUI::text(std::string_view child) const
{
    if (auto* field = dynamic_cast<scene::TextField*>(findChild(child)))
        return field->text();
    return {};
}

} // namespace kv::items
