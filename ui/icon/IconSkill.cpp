/*
 * Builds the icon of one skill from its configuration record and answers the tooltip's questions
 * about it; a second class draws a badge with a level number. The record is looked up once, at
 * construction, while the texts and the pip count are worked out from it on each request with the
 * level set at that time. The energy pips hang on one holder shared by the skill icons of a run,
 * so a new request refills what an earlier one returned. clearAll gives that holder up when the
 * run ends.
 */
#include "ui/icon/IconSkill.h"

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "engine/sound/GameSoundManager.h"
#include "platform/ValueText.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/icon/IconServices.h"
#include "ui/icon/IconShared.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/GameTipsUI.h"

#include <cctype>
#include <cmath>

namespace kv::ui {

using base::JSONUtil;

namespace {

// Tells a value from a missing or null one and no more: 0 and the empty text pass, so an area
// shape of 0 still gets its line.
bool present(const base::JsonValue* value) { return value && !value->IsNull(); }

// Stricter than present: false, 0 and the empty text also count as unset. An object or array
// counts as set even when empty.
bool isSet(const base::JsonValue* value)
{
    if (!present(value))
        return false;
    if (value->IsNumber())
        return value->GetDouble() != 0;
    if (value->IsBool())
        return value->GetBool();
    if (value->IsString())
        return value->GetStringLength() > 0;
    return true;
}

// The first "&digits[.…][digits]&" of the text as (position, length), or npos. A plain scan: the text is
// downloaded data, and a backtracking matcher's recursion grows with its length.
std::pair<std::size_t, std::size_t> findDamageToken(std::string_view text)
{
    // The cast keeps isdigit defined for bytes above 127, which a signed char holds as negative
    // values.
    auto digit = [&text](std::size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    for (std::size_t start = text.find('&'); start != std::string_view::npos; start = text.find('&', start + 1)) {
        std::size_t i = start + 1;
        if (!digit(i))
            continue;
        while (digit(i))
            ++i;
        while (i < text.size() && text[i] == '.')
            ++i;
        while (digit(i))
            ++i;
        // In "deals &1.5& damage" the first mark is at 6 and i stops at 10, which gives (6, 5),
        // both marks included. When the closing mark is missing, as in "&12 &3&", the search goes
        // on from the next mark and finds (4, 3).
        if (i < text.size() && text[i] == '&')
            return {start, i + 1 - start};
    }
    return {std::string_view::npos, 0};
}

} // namespace

IconSkill::IconSkill(std::string skillCode)
    : m_skillCode(std::move(skillCode))
{
    // The record is borrowed from the tables, not owned, so it must stay in place as long as the
    // icon is used.
    if (IconTables* tables = IconTables::current())
        m_skillConfig = tables->skillConfig(m_skillCode);
    if (m_skillConfig) {
        m_skillName = JSONUtil::getStr(m_skillConfig, {"skillName"});
        setAnchorLabel(m_skillName);
        m_icon = JSONUtil::getStr(m_skillConfig, {"iconRes"});
    }
    setSkillTexture();
}

std::shared_ptr<IconSkill> IconSkill::create(std::string skillCode)
{
    return std::make_shared<IconSkill>(std::move(skillCode));
}

std::int32_t IconSkill::itemRank() const { return JSONUtil::getInt(m_skillConfig, {"rank"}, 0); }

void IconSkill::setSkillTexture()
{
    if (!m_icon.empty())
        setIconTextureByFrameUrd(m_icon);
}

std::int32_t IconSkill::EnergySkillCount() const
{
    // skillLevel() is at least 1, so the index starts at 0: level 3 reads levelInfo[2].
    return JSONUtil::getInt(m_skillConfig, {"levelInfo", skillLevel() - 1, "addEnergy"}, 0);
}

std::string IconSkill::tipsTypeText() const { return DiversityManager::getString("Skill", "skill"); }

std::string IconSkill::tipsTitleText() const
{
    if (!m_skillConfig)
        return {};
    std::string text;
    if (const auto* hits = JSONUtil::getValue(m_skillConfig, {"hits"}); present(hits)) {
        const std::string args[] = {JSONUtil::toText(*hits)};
        text += DiversityManager::getString("GameSkill", "comboTime", args);
    }
    if (const auto* area = JSONUtil::getValue(m_skillConfig, {"areaShape"}); present(area))
        text += "\n" + DiversityManager::getString("GameSkill", "attackGoal") +
                DiversityManager::getString("GameSkill", "attackGoal_" + JSONUtil::toText(*area));
    if (const auto* effect = JSONUtil::getValue(m_skillConfig, {"skillEffect"}); present(effect))
        text += "\n" + DiversityManager::getString("GameSkill", "fitState") +
                DiversityManager::getString("GameSkill", "fitState_" + JSONUtil::toText(*effect));
    return text;
}

std::string IconSkill::tipsMainText() const { return DiversityManager::getString("GameItem", "remark"); }

std::string IconSkill::tipsContentText1() const
{
    const base::JsonValue* first = JSONUtil::getObject(m_skillConfig, {"levelInfo", 0});
    if (!first)
        return {};
    IconTables* tables = IconTables::current();
    const auto* buffId = JSONUtil::getValue(first, {"passiveBuffId"});
    // A passive buff with one id per level: the ids run on from the configured one, so id 500 at
    // level 3 reads the detail of buff 502.
    if (isSet(buffId) && isSet(JSONUtil::getValue(first, {"isPassiveBuffByLv"}))) {
        const double id = JSONUtil::toNumber(*buffId) + skillLevel() - 1;
        const base::JsonValue* buff = tables ? tables->buffConfig(base::toInt32(id)) : nullptr;
        return JSONUtil::getStr(buff, {"buffDetail"});
    }
    std::string detail = JSONUtil::getStr(first, {"detail"});
    const auto [at, length] = findDamageToken(detail);
    if (at == std::string::npos)
        return detail;
    std::string token = detail.substr(at, length);
    std::string number;
    for (char c : token)
        if (c != '&')
            number += c;
    const double x = JSONUtil::textToNumber(number);
    // The scan lets several dots through, as in "&1..5&", so the number may not parse. Such a
    // token, like one of 0, leaves the text as it stands, marks included.
    if (std::isnan(x) || x == 0)
        return detail;
    const std::int32_t base = tables ? tables->skillBaseDamageByLv(skillLevel()) : 0;
    // The token is a factor on the level's base damage, and the product loses its fraction: with a
    // base of 33, "&1.5&" becomes 49. Without tables the base is 0.
    detail.replace(at, length, std::to_string(base::toInt32(std::trunc(base * x))));
    return detail;
}

IconSkill::DisplayObjectPtr IconSkill::getTipsIcon() { return IconSkill::create(m_skillCode); }

const std::shared_ptr<scene::Sprite>& IconSkill::EnergySkill()
{
    return IconShared::of(KvUIManager::system()).energySkill();
}

void IconSkill::clearAll()
{
    // Asks for the current window system, which may be gone by now; the holder ends with it, so
    // nothing is left to dispose then.
    if (WindowSystem* windows = WindowSystem::current())
        IconShared::of(*windows).endEnergySkill();
}

IconSkill::DisplayObjectPtr IconSkill::getSkillTipsFunctionDisplay()
{
    const std::shared_ptr<scene::Sprite>& holder = EnergySkill();
    // The pips of the last request go for good: each request makes its own.
    holder->removeChildren(0, -1, true);
    // Shared: a tooltip that still shows it would not take it again.
    holder->removeFromParent(false);
    const std::int32_t count = EnergySkillCount();
    for (std::int32_t i = 0; i < count; ++i) {
        auto texture = UITextureCache::getSubUITextureByRes(GameTipsUI::UI_RES, "energy");
        if (!texture) {
            base::Debugger::log("IconSkill: the tips atlas has no \"energy\"");
            break;
        }
        auto pip = std::make_shared<scene::Image>(std::move(texture));
        // The pips stand in a row: the first three at 165, 200 and 235.
        pip->setX(ENERGY_X + ENERGY_STEP * i);
        holder->addChild(pip);
    }
    return holder;
}

void IconSkill::onTipsControl(std::int32_t flag)
{
    if (flag != GameTipsUI::UPGRADE_CONTROL_FLAG)
        return;
    KvUIManager::WindowPtr window = KvUIManager::showUI(IUpgradeUI::REG_UI_NAME);
    engine::GameSoundManager::playEffectSound(CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    if (auto* upgrade = dynamic_cast<IUpgradeUI*>(window.get()))
        upgrade->showSkill(m_skillCode, "");
    else
        base::Debugger::log("IconSkill: the window \"upgradeUI\" is missing or no upgrade window");
}

std::shared_ptr<UIIconItemBase> IconSkill::clone()
{
    auto copy = IconSkill::create(m_skillCode);
    copy->m_skillName = m_skillName;
    copy->m_icon = m_icon;
    return copy;
}

SuccessIcon::SuccessIcon()
{
    m_txtLvCount = std::make_shared<KvTextField>(30, 30, "", GameFontManager::UI_FONT_NAME, 25, 0xF5E1AB, false);
    m_txtLvCount->setX(33);
    m_txtLvCount->setY(68);
    addChild(m_txtLvCount);
}

// Keeps the number for LvCount() and shows it; refreshLvShow alone changes the text and leaves the
// kept number as it was.
void SuccessIcon::setLvCount(std::int32_t value)
{
    m_LVCode = value;
    refreshLvShow(value);
}

void SuccessIcon::refreshLvShow(std::int32_t LvNum) { m_txtLvCount->setText(std::to_string(LvNum)); }

} // namespace kv::ui
