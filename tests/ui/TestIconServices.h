#pragma once
// The icons' three parts for one test, each lent to the current window system while it lives: tables answered
// from JSON objects of rows by key (or a lookup the test sets, such as the game's item store), a player whose
// state the test sets and whose sends it records, and routes that log where a tips button led.

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "platform/ValueText.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/icon/IconServices.h"
#include "ui/text/DiversityManager.h"

namespace kv::test {

// Fills `slot` of the current window system (made if there is none) for the part's lifetime.
template <class Part>
class LentIconPart : public Part {
public:
    explicit LentIconPart(base::RunSlot<Part> ui::WindowSystem::*slot)
        : m_slot(slot)
    {
        (ui::KvUIManager::system().*m_slot).fill(this);
    }
    ~LentIconPart() override
    {
        if (ui::WindowSystem* windows = ui::WindowSystem::current())
            (windows->*m_slot).empty(this);
    }
    LentIconPart(const LentIconPart&) = delete;
    LentIconPart& operator=(const LentIconPart&) = delete;

private:
    base::RunSlot<Part> ui::WindowSystem::*m_slot;
};

class TestIconTables final : public LentIconPart<ui::IconTables> {
public:
    TestIconTables()
        : LentIconPart(&ui::WindowSystem::iconTables)
    {
    }
    // Each an object of rows by key (buffs by their id's text).
    std::shared_ptr<rapidjson::Document> items, skills, buffs, mercenaries, settings;
    // Where item rows come from instead, when set.
    std::function<const base::JsonValue*(std::string_view itemCode)> itemRows;
    double absorbRate = 1;
    std::function<std::int32_t(std::int32_t level)> baseDamage;
    std::function<std::int32_t(std::string_view lib, std::int32_t level)> libExp;
    std::function<double(std::string_view code, std::int32_t attr, std::int32_t level)> upgradeValue;
    std::function<std::string(std::int32_t attr, double value, bool showName)> attrShow;

    const base::JsonValue* itemConfig(std::string_view code) override
    {
        return itemRows ? itemRows(code) : row(items, code);
    }
    const base::JsonValue* skillConfig(std::string_view code) override { return row(skills, code); }
    const base::JsonValue* buffConfig(std::int32_t id) override { return row(buffs, std::to_string(id)); }
    const base::JsonValue* mercenaryConfig(std::string_view id) override { return row(mercenaries, id); }
    const base::JsonValue* numberSettingConfig() override { return settings.get(); }
    double equipAbsorbExpRate() override { return absorbRate; }
    std::int32_t skillBaseDamageByLv(std::int32_t level) override { return baseDamage ? baseDamage(level) : 0; }
    std::int32_t totalExpFromExpLib(std::string_view lib, std::int32_t level) override
    {
        return libExp ? libExp(lib, level) : 0;
    }
    double itemUpgradeAttrValue(std::string_view code, std::int32_t attr, std::int32_t level) override
    {
        return upgradeValue ? upgradeValue(code, attr, level) : 0;
    }
    // Unset: the name from the language pack (when asked), the sign and the value, as the client writes it.
    std::string equipmentAttrShow(std::int32_t attr, double value, bool showName) override
    {
        if (attrShow)
            return attrShow(attr, value, showName);
        return (showName ? ui::DiversityManager::getString("EquipmentAttribute", std::to_string(attr))
                         : std::string()) +
               (value >= 0 ? "+" : "-") + platform::toText(std::fabs(value));
    }

private:
    static const base::JsonValue* row(const std::shared_ptr<rapidjson::Document>& table, std::string_view key)
    {
        return base::JSONUtil::getObject(table.get(), {key});
    }
};

class TestIconPlayer final : public LentIconPart<ui::IconPlayer> {
public:
    TestIconPlayer()
        : LentIconPart(&ui::WindowSystem::iconPlayer)
    {
    }
    std::int32_t level = 0;
    // Answers every condition check; none set: every condition passes.
    std::function<ConditionAnswer(const base::JsonValue* condition)> conditions;
    std::map<std::string, ItemInfoPtr, std::less<>> infos;
    // Where item instances come from instead, when set.
    std::function<ItemInfoPtr(std::string_view itemId)> infoRows;
    std::function<scene::Subscription(const ItemInfoPtr& info, std::function<void()> changed)> changes;
    std::set<std::string, std::less<>> learned, weapons;
    std::map<std::string, std::int32_t, std::less<>> worn; // item id -> kind
    std::function<ui::IconItemAnchorage*(std::int32_t kind)> anchors;
    std::vector<net::NetCommandPtr> sent;

    std::int32_t localPlayerLevel() override { return level; }
    ConditionAnswer checkConditionMap(const base::JsonValue* condition) override
    {
        return conditions ? conditions(condition) : ConditionAnswer{};
    }
    ItemInfoPtr itemInfo(std::string_view id) override
    {
        if (infoRows)
            return infoRows(id);
        const auto found = infos.find(id);
        return found == infos.end() ? nullptr : found->second;
    }
    scene::Subscription onItemInfoChange(const ItemInfoPtr& info, std::function<void()> changed) override
    {
        return changes ? changes(info, std::move(changed)) : scene::Subscription();
    }
    bool hasLearnedSkill(std::string_view code) override { return learned.contains(code); }
    bool hasEquipedById(std::string_view id) override { return worn.contains(id); }
    std::string equipKindItemId(std::int32_t kind) override
    {
        for (const auto& [id, k] : worn)
            if (k == kind)
                return id;
        return {};
    }
    bool hasWeapon(std::string_view id) override { return weapons.contains(id); }
    ui::IconItemAnchorage* equipIconAnchor(std::int32_t kind) override { return anchors ? anchors(kind) : nullptr; }
    void sendNetComamnd(const net::NetCommandPtr& command) override { sent.push_back(command); }
};

class TestIconRoutes final : public LentIconPart<ui::IconRoutes> {
public:
    TestIconRoutes()
        : LentIconPart(&ui::WindowSystem::iconRoutes)
    {
    }
    static std::set<Route> every()
    {
        return {Route::upgradeItem,   Route::upgradeSkill, Route::upgradeEquipment, Route::unloadEquipment,
                Route::upgradeWeapon, Route::mercenaryFit, Route::upgradeMercenary};
    }
    std::set<Route> offered = every();
    // Where each button led: "upgradeItem CODE", "upgradeSkill CODE", "upgradeKind K", "unload K",
    // "upgradeWeapon ID", "fit CODE INDEX", "upgradeHero TYPE"; into `log` or a list the test shares.
    std::vector<std::string> log;
    std::vector<std::string>* into = &log;

    bool offers(Route route) override { return offered.contains(route); }
    void showUpgradeItem(std::string_view code) override { into->push_back("upgradeItem " + std::string(code)); }
    void showUpgradeSkill(std::string_view code) override { into->push_back("upgradeSkill " + std::string(code)); }
    void upgradeEquipment(std::int32_t kind) override { into->push_back("upgradeKind " + std::to_string(kind)); }
    void unloadEquipByKind(std::int32_t kind) override { into->push_back("unload " + std::to_string(kind)); }
    void upgradeWeapon(std::string_view id) override { into->push_back("upgradeWeapon " + std::string(id)); }
    void showMercenaryFitByItem(std::string_view code, std::int32_t index) override
    {
        into->push_back("fit " + std::string(code) + " " + std::to_string(index));
    }
    void showUpgradeByType(std::int32_t type) override { into->push_back("upgradeHero " + std::to_string(type)); }
};

} // namespace kv::test
