/*
 * Fills the window for one assemble or evolve rule and carries a press through to its answer.
 * showEquipAssemble works out product, price and preview, and has countInto compare owned with
 * needed amounts for each row. The outcome stays in m_matchAssembleItems, which onClickAssemble
 * reads before it starts the effects and the timer that leads to sendAssembleCmd. onAssembleNotify
 * closes the circle by calling showEquipAssemble again, with the product's next rule after a
 * success or the same rule after a failure.
 */
#include "items/assemble/AssembleUI.h"

#include "base/JSONUtil.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/BagUI.h"
#include "items/assemble/AssembleManager.h"
#include "items/assemble/AssembleUIInternal.h"
#include "items/assemble/MaterialFeed.h"
#include "items/equip/EquipUI.h"
#include "net/GameClient.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/bag/items.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "platform/EventLoop.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/widgets/GameNumberTips.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::items {

namespace {

constexpr std::uint32_t kShort = 0xFF0000;
constexpr std::uint32_t kEnough = 0x33FF00;

} // namespace

using base::JSONUtil;
using namespace net::messages;

// The exits before clearContent leave the earlier content standing, while the exit for a missing
// base item comes after it and leaves the window empty. Callers get no result either way.
void AssembleUI::showEquipAssemble(std::int32_t ruleIndex, bool isEvolve, std::string_view backUIName,
                                   const ItemInfoPtr& /*upgradeItemInfo*/)
{
    const AssembleManager::Codes* targets = m_rules.getTargetItems(ruleIndex);
    // No target list means there is nothing further to make, as at the end of an evolve chain. The
    // last product is drawn again with the maximum notice, and the mode, rule index and back
    // window stay as they were.
    if (!targets) {
        if (m_mainTargetItem && !m_manTargetAssembleString.empty()) {
            m_mainTargetItem->clearIcon(true);
            if (auto icon = productIcon(m_manTargetAssembleString, m_manTargetAssembleGameInfo))
                m_mainTargetItem->addIcon(icon);
        }
        assemble_ui::setText(m_noticeTxt, assemble_ui::str("AssembleUI", "maxAssemble"));
        return;
    }
    // The failure path in onAssembleNotify passes m_backUIName itself as the view, so a separate
    // string is built before the member is assigned.
    m_backUIName = std::string(backUIName);
    // One target is the product itself, two or more leave the choice to getMainTargetItem, and an
    // empty list gives an empty code, which ends the call just below.
    const std::string product = targets->size() < 2 ? (targets->empty() ? std::string() : targets->front())
                                                    : m_rules.getMainTargetItem(ruleIndex);
    m_manTargetAssembleString = product;
    if (product.empty())
        return;
    const base::JsonValue* config = game::GameItemManager::getItemConfig(product);
    if (!config)
        return;
    m_itemCode = product;
    m_assembleMainItem = product;
    m_assembleIndex = ruleIndex;
    m_currentType = std::string(TYPE_ASSEMBLE);
    clearContent();
    ui::WindowKit::setVisible(
        {m_actLevelTextJT.get(), m_actLevelText.get(), m_levelNameTxt.get(), m_actLevelTextTo.get()}, false);
    // A new info with nothing but the code set, because the product on show is not yet an item
    // that somebody owns.
    m_manTargetAssembleGameInfo = std::make_shared<GameItemInfo>();
    m_manTargetAssembleGameInfo->itemCode = product;
    if (m_mainTargetItem)
        if (auto icon = productIcon(product, m_manTargetAssembleGameInfo))
            m_mainTargetItem->addIcon(icon);
    m_isEvolve = isEvolve;
    m_costCoin = m_rules.getCostCoin(ruleIndex);
    // Only one price is shown, and coins win: a coin price of 3 shows "3" with the lucky coin
    // frame, while a coin price of 0 and a gold price of 500 show "500" with the gold frame.
    if (m_costCoin >= 1) {
        assemble_ui::setText(m_costCoinTxt, std::to_string(m_costCoin));
        if (m_pointCostCoin)
            m_pointCostCoin->setTexture(assemble_ui::frame("luckyCoinBg1"));
    } else {
        m_costGold = m_rules.getCostGold(ruleIndex);
        assemble_ui::setText(m_costCoinTxt, std::to_string(m_costGold));
        if (m_pointCostCoin)
            m_pointCostCoin->setTexture(assemble_ui::frame("coinBg1"));
    }
    if (m_buttonUpgrade)
        m_buttonUpgrade->setVisible(false);
    if (m_buttonEvolve)
        m_buttonEvolve->setVisible(isEvolve);
    assemble_ui::setFrame(m_pointmaterialBg, isEvolve ? "materailBg" : "materailBg1");
    setPlayerInfo();
    if (m_pointBarBg && m_pointBar) {
        m_pointBarBg->setX(m_pointBar->x());
        m_pointBarBg->setY(m_pointBar->y());
    }
    if (JSONUtil::getInt(config, {"type"}) != EQUIPMENT) {
        assemble_ui::setText(m_txtCurrAttr, "");
        assemble_ui::setText(m_actLevelText, "");
        assemble_ui::setFrame(m_pointBar, "bar");
        assemble_ui::setFrame(m_pointBar1, "bar1");
        ui::WindowKit::setVisible({m_pointBarBg.get(), m_pointBar.get(), m_pointBar1.get()}, false);
    } else {
        const base::JsonValue* rule = m_rules.getConfig(ruleIndex);
        const std::string itemBase = JSONUtil::getStr(rule, {"itemBase"});
        EquipUI* screen = equipScreen();
        auto baseIcon =
            screen ? screen->getEquipedOrBagItemIcon(itemBase, m_rules.getIsMaxlevelBass(ruleIndex)) : nullptr;
        // Null both when there is no equip screen and when it finds no fitting base item. Without
        // one there is no level to show attributes for, so the half-filled window is emptied and
        // the rows are not counted.
        if (!baseIcon) {
            clearContent();
            return;
        }
        assemble_ui::setText(m_noticeTxt, assemble_ui::str("AssembleUI", "needLevel") +
                                              std::to_string(JSONUtil::getInt(rule, {"condition", "playerLevelGE"})));
        auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(baseIcon);
        // The attributes are those of the base item at its present level, not of the product; an
        // icon that is not equipment is treated as level 0.
        assemble_ui::setText(m_txtCurrAttr,
                             game::GameItemManager::getEquipAttrString(game::GameItemManager::getItemConfig(itemBase),
                                                                       equip ? equip->equipLevel() : 0, true, true));
        ui::WindowKit::setVisible({m_pointBar.get(), m_pointBar1.get(), m_pointBarBg.get()}, false);
    }
    if (const auto* materials = m_rules.getMaterialItems(ruleIndex))
        m_materialItems = *materials;
    // Materials are counted before bases, so when both rows are short the message names a
    // material.
    setAssembleMaterialItems();
    if (const auto* bases = m_rules.getBassItems(ruleIndex))
        m_bassItems = *bases;
    setAssembleBassItems();
    if (isEvolve) {
        // The preview starts the product at level 0 with no experience. The limits come from the
        // product's config, and the experience from the base items taken in the loop below.
        m_currentExp = 0;
        m_currentLevel = 0;
        m_maxLevel = JSONUtil::getInt(config, {"properties", "maxLevel"});
        m_expLibId = JSONUtil::getStr(config, {"properties", "expLibId"});
        if (EquipUI* screen = equipScreen())
            for (const std::string& code : m_bassItems) {
                const std::int32_t needed = m_rules.getBassItemNum(ruleIndex, code);
                std::int32_t taken = 0;
                for (const auto& icon : screen->getAllItemIcons(code, m_rules.getIsMaxlevelBass(ruleIndex))) {
                    if (taken >= needed)
                        break;
                    // Takes no more than the rule still needs: with 3 needed and stacks of 2 and
                    // 5, the first gives 2 and the second min(5, 1) = 1, after which the loop
                    // stops.
                    const std::int32_t units = std::min(icon->itemCount(), needed - taken);
                    taken += units;
                    // The sum is cut to a whole number after each stack, not once at the end: 10
                    // plus 2 units of 1.6 is 13.2 and is kept as 13.
                    m_tally.totalExp = std::trunc(static_cast<double>(m_tally.totalExp) +
                                                  static_cast<double>(units) * icon->swallowExp());
                }
            }
        refreshLevelTo(m_tally.totalExp);
    }
    // Comes after both price branches, so the size is taken with the newly chosen frame in place.
    if (m_pointCostCoin)
        m_pointCostCoin->readjustSize();
    const std::int32_t stars = JSONUtil::getInt(config, {"starNum"});
    const std::int32_t maxStars = JSONUtil::getInt(config, {"properties", "maxStarNum"});
    // A product with a star number of 0 gets neither the star bar nor the marker.
    if (stars != 0 && m_topFunctionPoint) {
        m_topFunctionPoint->setVisible(true);
        if (EquipUI* screen = equipScreen())
            m_topStars = screen->setStar(stars, maxStars, 1, true, false, 1);
        else {
            // Stands in for the equip screen's star bar when that screen is absent. A negative
            // maximum is raised to 0 and at most 5 stars are lit.
            m_topStars = std::make_shared<ui::StarBarUI>(std::max(0, maxStars), 1, false, 1);
            m_topStars->refreshStarShow(std::min(stars, 5), false);
        }
        m_topFunctionPoint->addChild(m_topStars);
        if (m_currStarPoint) {
            const double w = m_currStarPoint->texture() ? m_currStarPoint->texture()->width() : 0;
            const double h = m_currStarPoint->texture() ? m_currStarPoint->texture()->height() : 0;
            // Puts the marker at the last lit star, with 28 between stars. For 3 stars, a bar at x
            // 100 and a texture 20 wide this gives 100 + 56 + 10 - 1 = 165. From 5 stars on it
            // stays at the fifth place.
            m_currStarPoint->setX(m_topStars->x() + 28 * (std::min(stars, 5) - 1) + w / 2 - 1);
            m_currStarPoint->setY(m_topStars->y() + h / 2);
            m_topFunctionPoint->addChild(m_currStarPoint);
            ui::WindowKit::startOnUiJuggler(m_currStarTween);
        }
    }
}

void AssembleUI::setAssembleMaterialItems()
{
    // m_materialItems is already assigned here and is read on the next line, so clearMaterials may
    // empty the slots but must leave that list alone.
    clearMaterials();
    countInto(m_materialItems, MATERIAL_SLOTS, false);
}

void AssembleUI::setAssembleBassItems()
{
    // The same holds for m_bassItems: it is filled before this call and read after it.
    clearBassItems();
    countInto(m_bassItems, 2, true);
}

// Walks the codes and the slots in step, so the order of the list decides which slot an item lands
// in. Codes beyond the slot count are neither shown nor compared.
void AssembleUI::countInto(const std::vector<std::string>& codes, std::size_t slots, bool base)
{
    // One flag for the whole row: when the rule asks for maximum level, equipment below it does
    // not count as owned.
    const bool needMax =
        base ? m_rules.getIsMaxlevelBass(m_assembleIndex) : m_rules.getIsMaxlevelMaterial(m_assembleIndex);
    for (std::size_t i = 0; i < codes.size() && i < slots; ++i) {
        const std::string& code = codes[i];
        auto icon =
            std::dynamic_pointer_cast<ui::IconItem>(game::GameItemManager::getGameItemIcon(code, nullptr, false));
        ui::IconItemAnchorage* slot = base ? m_bassArr[i].get() : m_materialArr[i].get();
        const auto& need = base ? m_needBassTexts[i] : m_needMateriaTexts[i];
        const auto& have = base ? m_haveBassTexts[i] : m_haveMateriaTexts[i];
        if (slot && icon)
            slot->addIcon(icon);
        const std::int32_t needed =
            base ? m_rules.getBassItemNum(m_assembleIndex, code) : m_rules.getMaterialItemNum(m_assembleIndex, code);
        // The needed and owned amounts are separate fields so that only the owned one changes
        // colour: 3 of 5 appears as "3" beside "/5".
        assemble_ui::setText(need, "/" + std::to_string(needed));
        const std::int32_t owned = getHaveItemsNum(code, needMax);
        if (owned < needed) {
            // Only the first shortage is recorded. Later ones still turn their number red but do
            // not replace the name, which falls back to the item code when no icon could be made.
            if (m_matchAssembleItems) {
                m_matchAssembleItems = false;
                m_unmatchItem = icon ? icon->itemName() : code;
            }
            if (have)
                have->setColor(kShort);
        } else if (have) {
            have->setColor(kEnough);
        }
        assemble_ui::setText(have, std::to_string(owned));
        if (!base) {
            assemble_ui::showText(need, true);
            assemble_ui::showText(have, true);
        }
    }
}

// Goes over the live icons in the bag and on the equip screen; a window that does not exist adds
// nothing. Bag stacks of 20 and 5 plus one worn piece give 26.
std::int32_t AssembleUI::getHaveItemsNum(std::string_view itemCode, bool needMaxLevel) const
{
    const std::int32_t maxLevel =
        JSONUtil::getInt(game::GameItemManager::getItemConfig(itemCode), {"properties", "maxLevel"});
    const auto counts = [&](const std::shared_ptr<ui::UIIconItemBase>& base) -> std::int32_t {
        auto icon = std::dynamic_pointer_cast<ui::IconItem>(base);
        if (!icon || icon->itemCode() != itemCode)
            return 0;
        // A piece of equipment counts as 1 and its stack size is not read. With needMaxLevel it
        // counts only if its level equals the configured maximum exactly.
        if (auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(icon))
            return !needMaxLevel || equip->equipLevel() == maxLevel ? 1 : 0;
        return icon->itemCount();
    };
    std::int32_t sum = 0;
    if (const BagUI* bag = BagUI::find())
        for (const auto& slot : bag->bagIconAnchorList())
            if (slot)
                sum += counts(slot->uiIcon());
    if (EquipUI* screen = equipScreen())
        for (const auto& [kind, tag] : EquipUI::SLOTS)
            if (ui::IconItemAnchorage* slot = screen->getEquipIconAnchor(kind)) {
                auto icon = std::dynamic_pointer_cast<ui::IconItem>(slot->uiIcon());
                // Each worn slot adds at most 1, even if its icon reports a larger stack.
                if (icon && icon->itemCode() == itemCode)
                    sum += counts(icon) > 0 ? 1 : 0;
            }
    return sum;
}

// The checks run in the order gold, rule conditions, window state, materials, and the first that
// fails ends the press. Nothing is captured or started before all of them have passed.
void AssembleUI::onClickAssemble()
{
    assemble_ui::play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    if (!game::LocalPlayerManager::checkPlayerGold(m_rules.getCostGold(m_assembleIndex), true))
        return;
    const game::ConditionResult check = game::ConditionManager::checkConditionMap(
        JSONUtil::getObject(m_rules.getConfig(m_assembleIndex), {"condition"}));
    if (!check.result) {
        ui::MessageManager::showLiteMessage(check.failDetail);
        return;
    }
    if (m_currentType != TYPE_ASSEMBLE || m_isAssembling)
        return;
    // Uses the result of the last fill; the press itself does not count the items again.
    if (!m_matchAssembleItems) {
        assemble_ui::play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
        ui::MessageManager::showLiteMessage(assemble_ui::str("AssembleUI", "needItems", {m_unmatchItem}));
        return;
    }
    // An effect point that the layout did not provide gives coordinate 0 instead of failing.
    const auto at = [](const std::shared_ptr<scene::Sprite>& p, double dx = 0) {
        return p ? static_cast<std::int32_t>(p->x() + dx) : 0;
    };
    const auto atY = [](const std::shared_ptr<scene::Sprite>& p) { return p ? static_cast<std::int32_t>(p->y()) : 0; };
    // An effect still on screen is kept. Starting another over it would lose the pointer needed to
    // take the first one down.
    if (!m_centerEffect1)
        m_centerEffect1 =
            ui::KvUIManager::showUIEffect(ASSEMBLE_BOTTOM_CODE1, 0, 0, this, -1, {}, m_effectCenterPoint.get());
    if (!m_centerEffect2)
        m_centerEffect2 =
            ui::KvUIManager::showUIEffect(ASSEMBLE_BOTTOM_CODE2, 0, 0, this, -1, {}, m_effectCenterPoint.get());
    // The centre effects are children of the centre point and sit at 0, 0 in it. This one is added
    // without that parent, so it needs the point's own coordinates.
    if (!m_topEffect)
        m_topEffect = ui::KvUIManager::showUIEffect(ASSEMBLE_TOP_CODE, at(m_effectCenterPoint),
                                                    atY(m_effectCenterPoint), this, -1);
    if (!m_rightEffect)
        m_rightEffect = ui::KvUIManager::showUIEffect(ASSEMBLE_RIGHT_CODE, at(m_effectRightPoint),
                                                      atY(m_effectRightPoint), this, -1);
    // The rule and the owner are taken now: the request is for what was shown when the button was pressed.
    m_requestOwner = ownerId();
    m_requestRule = m_assembleIndex;
    if (platform::EventLoop* loop = game::GameContext::loop()) {
        m_assembleTimer = std::make_unique<platform::Timer>(*loop);
        // The timer may fire after the window is gone; the weak pointer then fails to lock and no
        // request is sent.
        std::weak_ptr<AssembleUI> weak = self();
        m_assembleTimer->startOnce(ASSEMBLE_EFFECT_MS, [weak] {
            if (auto ui = weak.lock())
                ui->sendAssembleCmd();
        });
    }
    assemble_ui::play(ui::CommonEffect::ASSEMBLE_SOUND_RES);
    // Set before the direct send below, so that an answer handled during that call can clear it
    // without being overwritten.
    m_isAssembling = true;
    armGuard();
    // With no event loop no timer was started, so the request goes out at once, without the effect
    // time.
    if (!game::GameContext::loop())
        sendAssembleCmd();
}

// Sends what the press captured, not what the window shows now, and then ends the waiting effects
// whether or not there was a client to send through.
void AssembleUI::sendAssembleCmd()
{
    auto request = std::make_shared<AssembleItemRequest>();
    request->assembleRuleIndex = m_requestRule;
    request->ownerId = m_requestOwner;
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    // The ids are compared here, at send time, against the current local player; without a player
    // the owner type is left untouched.
    if (player && request->ownerId == player->playerId)
        request->ownerType = OWNER_PLAYER;
    if (m_client)
        m_client->sendNetComamnd(request);
    // The loop goes over the addresses of the members, so reset empties the members themselves and
    // the next press can start new effects.
    for (auto* effect : {&m_centerEffect1, &m_centerEffect2, &m_topEffect, &m_rightEffect})
        if (*effect) {
            (*effect)->removeFromParent(true);
            effect->reset();
        }
}

void AssembleUI::onAssembleNotify(const AssembleItemAnswer& answer)
{
    const auto pos = [](const std::shared_ptr<scene::Sprite>& p, bool x) {
        return p ? static_cast<std::int32_t>(x ? p->x() : p->y()) : 0;
    };
    ui::KvUIManager::showUIEffect(ASSEMBLE_SUNCESS_CODE1, pos(m_effectSuccessPoint, true),
                                  pos(m_effectSuccessPoint, false), this, 1);
    ui::KvUIManager::showUIEffect(ASSEMBLE_SUNCESS_CODE2, pos(m_effectLeftPoint, true), pos(m_effectLeftPoint, false),
                                  this, 1);
    ui::KvUIManager::showUIEffect(ASSEMBLE_SUNCESS_CODE3, pos(m_effectCenterPoint, true),
                                  pos(m_effectCenterPoint, false), this, 1);
    if (answer.isSucceeded) {
        // Copied before clearContent, since both values are still needed after the window's state
        // has been cleared.
        const std::string product = m_assembleMainItem;
        const std::string back = m_backUIName;
        clearContent();
        // countInto never raises the flag again, so without this reset one earlier shortage would
        // block the next step of the chain.
        m_matchAssembleItems = true;
        m_unmatchItem.clear();
        ui::WindowKit::setVisible({m_buttonUpgrade.get(), m_buttonEvolve.get()}, false);
        if (!product.empty()) {
            // Without the product to go on from, the window stays ready instead of waiting for the guard.
            const base::JsonValue* config = game::GameItemManager::getItemConfig(product);
            EquipUI* screen = equipScreen();
            // Passes false, so the lookup does not ask for the maximum level that a rule can
            // demand of its base item.
            auto icon =
                config && screen ? screen->getEquipedOrBagItemIcon(JSONUtil::getStr(config, {"code"}), false) : nullptr;
            if (!icon) {
                m_isAssembling = false;
                return;
            }
            // The next step of the chain; its product is looked up again.
            m_assembleMainItem.clear();
            // Always continues in evolve form, even after a plain assemble. If the next rule has
            // no targets, showEquipAssemble shows the product with the maximum notice instead.
            showEquipAssemble(JSONUtil::getInt(config, {"properties", "upgradeAssRuleId"}), true, back,
                              game::GameItemManager::getItemInfo(icon->itemId()));
        }
    } else {
        // The same rule is drawn again so that the owned amounts are counted afresh after the
        // attempt.
        showEquipAssemble(m_assembleIndex, m_isEvolve, m_backUIName, nullptr);
    }
    // Cleared only after the redraw, so a press is accepted again once the new content stands.
    m_isAssembling = false;
}

} // namespace kv::items
