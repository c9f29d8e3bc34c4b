// The hero growth rules and the two window shortcuts of item icons.
#include <cmath>

#include "engine/sound/GameSoundManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using base::JSONUtil;

namespace {

// Both star lists go through here: the hero's row is found by id, then the list under
// "starSetting" is read at index starNum. A value that is not finite comes back as 0, so callers
// can compare and divide without testing for it.
double starValue(std::string_view mId, const char* list, std::int32_t starNum)
{
    // A negative star count stops here, before it could be used as an array index.
    if (starNum < 0)
        return 0;
    const double value = JSONUtil::getNumber(MercenaryManager::getMercenaryConfig(mId),
                                             {"starSetting", list, static_cast<std::int64_t>(starNum)});
    return std::isfinite(value) ? value : 0;
}

// A missing or non-numeric factor reads as not a number, which gives no bonus.
double factor(const base::JsonValue* row, const char* key)
{
    const base::JsonValue* value = JSONUtil::getValue(row, {key});
    return value && value->IsNumber() ? value->GetDouble() : std::nan("");
}

} // namespace

double MercenaryManager::getMercenaryMaxGrowth(std::string_view mId, std::int32_t starNum)
{
    return starValue(mId, "starGrowthList", starNum);
}

double MercenaryManager::getMercenaryUpStarGold(std::string_view mId, std::int32_t starNum)
{
    return starValue(mId, "starGoldCostList", starNum);
}

bool MercenaryManager::MercenaryIsMaxStrar(std::string_view mid)
{
    // The id only serves to find the type. The stars are then held against the "maxStar" of the
    // version named in the type's record, which may differ from the version passed in.
    const InfoPtr info = allMercenaryInfoMapByType(getMercenaryType(mid));
    // A hero the server never listed has no star to gain.
    if (!info)
        return true;
    const std::int32_t maxStar = JSONUtil::getInt(getMercenaryConfig(info->mercenaryId), {"starSetting", "maxStar"});
    return static_cast<std::int32_t>(info->starNum) >= maxStar;
}

// Returns the row's "maxGrowth" figure itself, not a yes or no.
double MercenaryManager::MercenaryIsMaxGrowValue(std::string_view mid)
{
    const double value = JSONUtil::getNumber(getMercenaryConfig(mid), {"maxGrowth"});
    return std::isfinite(value) ? value : 0;
}

bool MercenaryManager::isMercenaryCanCall(std::int32_t mType)
{
    const InfoPtr info = allMercenaryInfoMapByType(mType);
    // Zero stars means listed but not yet summoned. Growth that is still not a number fails the
    // comparison, so a record without server values cannot be called.
    return info && info->starNum == 0 &&
           info->growth >= getMercenaryMaxGrowth(info->mercenaryId, static_cast<std::int32_t>(info->starNum));
}

bool MercenaryManager::isMercenaryCanCalled()
{
    for (const auto& [type, info] : allMercenaryInfoMap()) {
        if (isMercenaryCanCall(type))
            return true;
    }
    return false;
}

std::int32_t MercenaryManager::getMercenaryFitChance(double grow)
{
    if (std::isnan(grow))
        return 0;
    // This equals 12000 / (grow + 100): growth 20 gives 100, growth 140 gives 50 and growth 1100
    // gives 10.
    double v = (1 - (grow - 20) / (grow + 100)) * 100;
    // Infinite growth passes the first test but turns into infinity over infinity here, so it also
    // ends as 0.
    if (std::isnan(v))
        return 0;
    // The clamp comes before the cast because growth of exactly -100 divides by zero and yields
    // infinity, which has no integer value.
    v = std::max(10.0, std::min(100.0, v));
    return static_cast<std::int32_t>(v);
}

std::int32_t MercenaryManager::mercenaryGrowAddValue(double xValue, std::uint32_t level, double grow)
{
    // The growth factor divides by the growth: none, a negative one or one that is not finite gives nothing.
    if (!(grow > 0) || !std::isfinite(grow) || !std::isfinite(xValue))
        return 0;
    const double l = level;
    // At level 50 with xValue 100 the level part is (0.2 + 0.15) * 100 = 35. Growth 1 multiplies
    // it by 0.5, giving 17.5 and so 17; growth 10 multiplies it by 0.9 + 0.9 + 0.5 = 2.3, giving
    // 80.5 and so 80.
    const double bonus = (0.004 * l + 0.00006 * l * l) * xValue * ((grow - 1) / grow + (grow - 1) / 10 + 0.5);
    return std::isfinite(bonus) ? static_cast<std::int32_t>(std::trunc(bonus)) : 0;
}

std::optional<MercenaryManager::GrowAddValue>
MercenaryManager::getMercenaryGrowAddValue(std::string_view mid, std::uint32_t level, double grow)
{
    const Row* row = getMercenaryConfig(mid);
    // An unknown hero gives no value at all, while a known hero lacking one factor gets 0 for that
    // attribute alone.
    if (!row)
        return std::nullopt;
    GrowAddValue value;
    value.hp = mercenaryGrowAddValue(factor(row, "hpScoreX"), level, grow);
    value.minDamage = mercenaryGrowAddValue(factor(row, "minDamageScoreX"), level, grow);
    value.maxDamage = mercenaryGrowAddValue(factor(row, "maxDamageScoreX"), level, grow);
    value.defense = mercenaryGrowAddValue(factor(row, "defenseScoreX"), level, grow);
    return value;
}

double MercenaryManager::getLevelUpAddValue(std::string_view mId, std::string_view attr, std::int32_t level)
{
    const Row* row = getMercenaryConfig(mId);
    if (!row)
        return 0;
    // The attribute name picks the column, so "hp" reads "hpAdd". The product is not rounded: 5
    // levels at 2.5 give 12.5.
    const std::string key = std::string(attr) + "Add";
    const double n = factor(row, key.c_str());
    return std::isfinite(n) ? level * n : 0;
}

void MercenaryManager::showUpgradeByType(std::int32_t type)
{
    // This lookup covers summoned heroes only, so one that is listed with zero stars gets the
    // message too.
    if (!getMercenaryInfoByType(type)) {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Common", "notHaveMercenary"));
        return;
    }
    auto window = ui::KvUIManager::showUI(ui::WindowName::upgradeUI);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    if (auto* upgrade = dynamic_cast<ui::IUpgradeUI*>(window.get()))
        upgrade->showMercenary(getMercenaryInfoByType(type)->mercenaryId, "");
}

void MercenaryManager::showMercenaryFitByItem(std::string_view itemCode, std::int32_t /*bagIndex*/)
{
    const base::JsonValue* itemConfig = GameItemManager::getItemConfig(itemCode);
    if (!itemConfig)
        return;
    const Row* row = getMercenaryConfig(JSONUtil::getStr(itemConfig, {"properties", "mercenaryId"}));
    if (!row)
        return;
    // The by-type record is enough here: the hero must have been listed by the server, summoned or
    // not.
    if (allMercenaryInfoMapByType(JSONUtil::getInt(row, {"type"})))
        ui::KvUIManager::centerShowUI(ui::WindowName::mercenaryNewUI, true);
}

} // namespace kv::game
