/*
 * Builds one row of the trial list and keeps it in step with the hero, the day's attempts and the
 * server record. create() lays the row out once; after that setMak() sets the veil, refreshShow()
 * takes in a record, and both end up in refreshTimes(), which derives the red dot from the veil
 * and the attempts left. Selecting the row hands its config and record to the detail window and
 * notes the rank reached, so that a later record can be seen as a level-up.
 */
#include "heroes/trials/MercenaryCopyBarUI.h"

#include <algorithm>

#include <cstdio>

#include "base/JSONUtil.h"
#include "game/hero/MercenaryCopyManager.h"
#include "game/hero/MercenaryManager.h"
#include "heroes/trials/MercenaryCopyDetailUI.h"
#include "kit/ProgressBar.h"
#include "net/messages/records/mercenaryCopy.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::heroes {

namespace {
constexpr std::string_view kTrialAtlas = "ui/mercenaryCopy/MercenaryCopy.atf";

// Rounds to one place and keeps a trailing zero: 33.333 gives "33.3" and 100 gives "100.0".
std::string oneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

game::MercenaryCopyManager* trials() { return game::MercenaryCopyManager::current(); }
} // namespace

std::shared_ptr<MercenaryCopyBarUI> MercenaryCopyBarUI::create(const rapidjson::Value* config)
{
    // Rows must come from here: build() makes the veil and the dot, which setMak() and
    // refreshTimes() use without a null check.
    auto bar = std::make_shared<MercenaryCopyBarUI>(config);
    bar->build();
    return bar;
}

MercenaryCopyBarUI::MercenaryCopyBarUI(const rapidjson::Value* config)
    : m_config(config)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    m_members.add("progressBar", m_progressBar);
    m_members.add("txtName", m_txtName);
    m_members.add("txtTimes", m_txtTimes);
    m_members.add("txtProgress", m_txtProgress);
    m_members.add("nameRankImg", m_nameRankImg);
}

std::int32_t MercenaryCopyBarUI::mercenaryType() const
{
    return m_config ? base::JSONUtil::getInt(m_config, {"copyCode"}) : -1;
}

void MercenaryCopyBarUI::build()
{
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(
        layout.get(), *this, &m_members,
        [](const ui::LayoutChild& child) { return ui::CommonComponentManager::getCommonCompenent(child); },
        [this](const ui::LayoutChild& child, const ui::KvUIBase::DisplayObjectPtr& object) {
            // The match is case-sensitive: txtProgress stays out of the sprite, while progressBar
            // goes in with the rest.
            if (object && child.name.find("Progress") == std::string::npos)
                m_flateenSprite->addChild(object);
        });
    if (m_txtName)
        m_txtName->setText(base::JSONUtil::getStr(m_config, {"copyName"}));
    const std::string frame = std::to_string(mercenaryType());
    auto texture = ui::UITextureCache::getSubUITextureByRes(kTrialAtlas, frame);
    m_mercenaryImg = std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture());
    m_mercenaryImg1 = std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture());
    // The veil is the hero's own picture tinted black at 80%, so it covers just the hero's shape.
    // It starts visible and stays so until setMak() finds the hero summoned.
    m_mercenaryImg1->setColor(0);
    m_mercenaryImg1->setAlpha(0.8);
    m_mercenaryImg1->setTouchable(false);
    // A common atlas without the dot draws a blank one: the row, its red-dot state and the list stay.
    m_redPointImg = ui::CommonAtlas::getCommonImage("redPoint");
    if (!m_redPointImg)
        m_redPointImg = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    // Puts the dot against the picture's right edge: a picture 200 wide and a dot 20 wide give x =
    // 180.
    m_redPointImg->setX(m_mercenaryImg->width() - m_redPointImg->width());
    m_redPointImg->setVisible(false);
    setProgressText(0);
    m_flateenSprite->addChildAt(m_mercenaryImg, 0);
    m_flateenSprite->addChildAt(m_mercenaryImg1, 1);
    addChildAt(m_flateenSprite, 0);
    addChild(m_redPointImg);
    // Added last, so the percentage is drawn over the row and the dot.
    if (m_txtProgress)
        addChild(m_txtProgress);
    setName("trial" + frame);
}

void MercenaryCopyBarUI::setProgressText(double percentage)
{
    if (m_txtProgress)
        m_txtProgress->setText(
            ui::DiversityManager::getString("mercenaryCopyUI", "totalFinishPer", std::vector{oneDecimal(percentage)}));
}

void MercenaryCopyBarUI::showRank(const std::string& frame)
{
    // The frame name is stored even if the atlas has no such texture; the badge then keeps its
    // former picture.
    m_nameRankFrame = frame;
    if (auto* image = dynamic_cast<scene::Image*>(m_nameRankImg.get()))
        if (auto texture = ui::CommonAtlas::getCommonTexture(frame))
            image->setTexture(texture);
}

double MercenaryCopyBarUI::progressValue() const { return m_progressBar ? m_progressBar->value() : 0; }

void MercenaryCopyBarUI::refreshShow(const Record& info)
{
    m_info = info;
    // Runs before the null test, so the attempts are brought up to date even without a record.
    // Progress and badge then stay as they were.
    refreshTimes();
    if (!info)
        return;
    const double percentage = game::MercenaryCopyManager::totalPercentage(m_config, info.get());
    setProgressText(percentage);
    if (m_progressBar)
        m_progressBar->setValue(percentage);
    showRank("nameRank" + std::to_string(info->maxDifficultyRank));
    const auto reached = static_cast<std::int32_t>(info->maxDifficultyRank);
    // -1 means no rank has been noted yet, so a first record is no level-up. With 2 noted on
    // opening the detail, a record at 3 sets levelUp and notes 3; another record at 3 changes
    // nothing.
    if (maxRank != -1 && maxRank != reached) {
        levelUp = true;
        maxRank = reached;
    }
}

void MercenaryCopyBarUI::refreshTimes()
{
    auto* manager = trials();
    if (!manager)
        return;
    const std::int32_t left = manager->leftChallengeTimes(mercenaryType());
    if (m_txtTimes)
        // Attempts the server counts past the allowance show as none left.
        m_txtTimes->setText(std::to_string(std::max(0, left)) + "/" + std::to_string(manager->totalChallengeTimes()));
    // Uses the count before clamping; zero and negative counts both hide the dot.
    m_haveRedImg = !m_mercenaryImg1->visible() && left > 0;
    m_redPointImg->setVisible(m_haveRedImg);
}

void MercenaryCopyBarUI::setMak()
{
    const bool summoned = game::MercenaryManager::haveMercenaryInfoByType(mercenaryType());
    // Must come before refreshTimes(), which reads the veil's visibility to decide on the dot.
    m_mercenaryImg1->setVisible(!summoned);
    m_useFul = summoned ? 1 : 0;
    refreshTimes();
}

void MercenaryCopyBarUI::setIsSelected(bool value)
{
    // For a hero not summoned the call has no effect at all, deselecting included.
    if (!game::MercenaryManager::haveMercenaryInfoByType(mercenaryType()))
        return;
    ui::KvListBarBase::setIsSelected(value);
    if (!value)
        return;
    auto detail = std::dynamic_pointer_cast<MercenaryCopyDetailUI>(
        ui::KvUIManager::showUI(ui::WindowName::MercenaryCopyDetailUI, true, true));
    if (detail)
        detail->refreshShow(m_config, m_info);
    // The rank the player has now seen becomes the mark that refreshShow() compares later records
    // with.
    if (m_info)
        maxRank = static_cast<std::int32_t>(m_info->maxDifficultyRank);
}

void MercenaryCopyBarUI::reLogin()
{
    m_info = nullptr;
    // Back to "nothing noted", so the first record after logging in again isn't taken for a
    // level-up.
    maxRank = -1;
    levelUp = false;
    if (m_progressBar)
        m_progressBar->setValue(0);
    setProgressText(0);
    showRank("nameRank0");
}

} // namespace kv::heroes
