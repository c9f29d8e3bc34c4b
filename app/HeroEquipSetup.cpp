/*
 * Supplies the hero's equipment windows with assemble rules, bag slots and a way to send, and
 * registers the evolve panel and the item-source window at game entry. One EquipRun is shared by
 * the evolve panel, the detail screen and the roster, while the item-source window reads the
 * detail screen's selected slot through SelectedSlot. The two static methods handle the trip to an
 * item source and back, with the item-source window holding the state of that trip: the flag, the
 * rule id and the hero id.
 */
#include "app/HeroEquipSetup.h"

#include <memory>

#include "game/GameContext.h"
#include "game/hero/MercenaryInfo.h"
#include "heroes/MercenaryNewBar.h"
#include "heroes/MercenaryNewUI.h"
#include "heroes/detail/HeroEquipSurroundings.h"
#include "heroes/detail/MercenaryNewEvolveUI.h"
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "items/BagUI.h"
#include "items/assemble/AssembleManager.h"
#include "items/sources/GoodsDetailBar.h"
#include "items/sources/GoodsDetailUI.h"
#include "items/sources/SourcesSurroundings.h"
#include "net/GameClient.h"
#include "ui/KvUIManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

namespace {

using base::JSONUtil;

// Answers the windows' questions from the assemble rules, which may be null. Each rule query then
// falls back to a plain "nothing": a null rule, an empty list, a count of 0 or false, so callers
// need no check of their own for missing rules.
class EquipRun : public heroes::HeroEquipSurroundings {
public:
    explicit EquipRun(items::AssembleManager* rules)
        : m_rules(rules)
    {
    }
    const base::JsonValue* assembleRule(std::int32_t index) const override
    {
        return m_rules ? m_rules->getConfig(index) : nullptr;
    }
    std::vector<std::string> materialItems(std::int32_t index) const override
    {
        const auto* codes = m_rules ? m_rules->getMaterialItems(index) : nullptr;
        // The list is returned as a copy, so the caller's list does not depend on the manager's
        // storage. An index without materials gives an empty list.
        return codes ? *codes : std::vector<std::string>{};
    }
    std::int32_t materialItemNum(std::int32_t index, std::string_view itemCode) const override
    {
        return m_rules ? m_rules->getMaterialItemNum(index, itemCode) : 0;
    }
    bool isMaxLevelBase(std::int32_t index) const override { return m_rules && m_rules->getIsMaxlevelBass(index); }
    bool assembleRuleCanbe(std::int32_t index, std::string_view itemCode, std::int32_t heroLevel) const override
    {
        // The rule check takes a list of codes, so the single piece is wrapped: "a" becomes the
        // list {"a"}. The list is local and passed by address, valid for the length of this call.
        const items::AssembleManager::Codes has{std::string(itemCode)};
        return m_rules && m_rules->assembleRuleCanbe(index, true, &has, heroLevel);
    }
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> bagSlots() const override
    {
        // Before the bag window is registered there are no slots to offer, and the caller gets an
        // empty list.
        auto bag =
            std::dynamic_pointer_cast<items::BagUI>(ui::KvUIManager::getRegedUIInstance(items::BagUI::REG_UI_NAME));
        return bag ? bag->bagIconAnchorList() : std::vector<std::shared_ptr<ui::IconItemAnchorage>>{};
    }
    void send(const net::NetCommandPtr& request) override
    {
        if (net::GameClient* client = game::GameContext::gameClient())
            client->sendNetComamnd(request);
    }
    void showSources(const std::shared_ptr<ui::IconItem>& icon) override
    {
        // The window is shown first and filled afterwards; if it cannot be shown or is of another
        // type, the icon is ignored.
        auto shown = ui::KvUIManager::centerShowUI(items::GoodsDetailUI::REG_UI_NAME, true);
        if (auto* window = dynamic_cast<items::GoodsDetailUI*>(shown.get()))
            window->showUI(icon);
    }

private:
    items::AssembleManager* m_rules;
};

// The detail screen's selected slot, read when a source row is used.
class SelectedSlot : public items::SourcesSurroundings {
public:
    std::optional<Selected> selectedEquipment() const override
    {
        auto detail = std::dynamic_pointer_cast<heroes::MercenaryNewInfoUI>(
            ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewInfoUI::REG_UI_NAME));
        // Each step may come up empty: no detail screen, no selected slot, or a slot whose icon is
        // not an equipment icon. All of these end in nullopt.
        ui::IconItemAnchorage* slot = detail ? detail->currentEquipAch() : nullptr;
        auto* icon = slot ? dynamic_cast<ui::EquipIconItem*>(slot->uiIcon().get()) : nullptr;
        if (!icon)
            return std::nullopt;
        // The rule id comes from the piece's configuration and the hero id from the screen, so the
        // pair names both what to upgrade and for whom.
        return Selected{JSONUtil::getInt(icon->itemConfig(), {"properties", "upgradeAssRuleId"}), detail->mId()};
    }
};

} // namespace

HeroEquipSetup::HeroEquipSetup(items::AssembleManager* rules)
    : m_rules(rules)
{
    // Windows are not made here, since the detail screen and the roster they connect to are
    // registered by game entry steps. The step captures this setup, which must still exist when it
    // runs.
    game::GameContext::addInitStep("HeroEquipSetup.windows", [this] { registerWindows(); });
}

HeroEquipSetup::~HeroEquipSetup()
{
    for (const std::string_view name : {heroes::MercenaryNewEvolveUI::REG_UI_NAME, items::GoodsDetailUI::REG_UI_NAME})
        if (auto window = ui::KvUIManager::getRegedUIInstance(name); window && ui::KvUIManager::isRegUI(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
}

std::vector<std::string> HeroEquipSetup::preloadList()
{
    return {ui::LayoutLibrary::resourceId(heroes::MercenaryNewEvolveUI::LAYOUT),
            ui::LayoutLibrary::resourceId(items::GoodsDetailUI::LAYOUT),
            ui::LayoutLibrary::resourceId(items::GoodsDetailBar::LAYOUT)};
}

bool HeroEquipSetup::isItemSourceJump()
{
    // A window that is not registered counts as no jump in progress.
    const auto* sources = dynamic_cast<items::GoodsDetailUI*>(
        ui::KvUIManager::getRegedUIInstance(items::GoodsDetailUI::REG_UI_NAME).get());
    return sources && sources->isSelect();
}

void HeroEquipSetup::endItemSourceJump(bool backToHero)
{
    auto sources = std::dynamic_pointer_cast<items::GoodsDetailUI>(
        ui::KvUIManager::getRegedUIInstance(items::GoodsDetailUI::REG_UI_NAME));
    if (!sources)
        return;
    // The flag is cleared before any of the checks below, so the jump is over even when the way
    // back to the hero cannot be completed.
    sources->setIsSelect(false);
    if (!backToHero)
        return;
    const auto roster = std::dynamic_pointer_cast<heroes::MercenaryNewUI>(
        ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewUI::REG_UI_NAME));
    const auto bar = roster ? roster->currrntMerBar() : nullptr;
    // The return needs a roster row with a hero record of at least one star: starNum 0 stops here,
    // 1 goes on.
    if (!bar || bar->mercenaryIsCall() || !bar->merInfo() || bar->merInfo()->starNum < 1)
        return;
    ui::KvUIManager::showUI(ui::WindowName::commonTopSprite);
    auto detail = std::dynamic_pointer_cast<heroes::MercenaryNewInfoUI>(
        ui::KvUIManager::centerShowUI(heroes::MercenaryNewInfoUI::REG_UI_NAME, true));
    if (!detail)
        return;
    // The old contents go first, then the hero's record is set and the screen refreshed, and the
    // evolve panel opens last on the refreshed screen. The rule and hero ids come from the
    // item-source window, which still holds them after its flag is cleared.
    detail->clearUI();
    detail->setMerInfo(bar->merInfo());
    detail->refeshInfo(bar->mercenaryId(), bar->mercenaryConfig());
    detail->showEvolvePanel(sources->currentIconRuleId(), sources->currentMerId());
}

void HeroEquipSetup::registerWindows()
{
    auto equip = std::make_shared<EquipRun>(m_rules);
    // An already registered window is kept. If this step runs again, the evolve panel stays with
    // its first EquipRun while the detail screen and roster take the new one; both read the same
    // rules pointer.
    if (!ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewEvolveUI::REG_UI_NAME))
        ui::KvUIManager::regUI(heroes::MercenaryNewEvolveUI::REG_UI_NAME,
                               ui::KvUIBase::create<heroes::MercenaryNewEvolveUI>(equip));
    if (!ui::KvUIManager::getRegedUIInstance(items::GoodsDetailUI::REG_UI_NAME))
        ui::KvUIManager::regUI(items::GoodsDetailUI::REG_UI_NAME,
                               ui::KvUIBase::create<items::GoodsDetailUI>(std::make_shared<SelectedSlot>()));
    // The detail screen and the roster must be registered before this step, because one that is
    // missing now is skipped and not visited later.
    if (auto detail = std::dynamic_pointer_cast<heroes::MercenaryNewInfoUI>(
            ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewInfoUI::REG_UI_NAME)))
        detail->setEquipSurroundings(equip);
    if (auto roster = std::dynamic_pointer_cast<heroes::MercenaryNewUI>(
            ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewUI::REG_UI_NAME)))
        roster->setEquipSurroundings(equip);
}

} // namespace kv::app
