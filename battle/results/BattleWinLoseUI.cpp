/*
 * Drives the battle result window from the battle record to the button that closes it.
 * showBattleWinLose has setWin store the outcome, team and figures and then shows the window;
 * onShowUI works from those stored values, playing the banner and, after a win, building the hero
 * rows and starting the statistics. A touch released on the pop-up background writes the final
 * figures straight away. Closing takes the background listener off, cancels scheduled work and
 * empties the hero and award rows, so each showing builds them afresh.
 */
#include "battle/results/BattleWinLoseUI.h"

#include <string>

#include "battle/config/BattleTypeEnum.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/playback/BattleManager.h"
#include "battle/results/BattleMercenaryBar.h"
#include "battle/screens/BattleScreenRes.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/MercenaryManager.h"
#include "kit/ProgressBar.h"
#include "net/messages/hero/battle.h"
#include "net/messages/records/mercenary.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

} // namespace

BattleWinLoseUI::BattleWinLoseUI()
    : WinLoseScreen(LAYOUT)
{
    member("bg_ImgHide", m_bgImgHide);
    member("bg_txthide", m_bgTxtHide);
    member("pointMercenary_hide", m_pointMercenary);
    member("pointAwardItems_hide", m_pointAwardItems);
    member("replayButton", m_replayButton);
    member("commonOKButton", m_commonOKButton);
}

BattleWinLoseUI::~BattleWinLoseUI() { }

// The result screen the run registered: the window system answers, so nothing of it outlives the run.
BattleWinLoseUI* BattleWinLoseUI::inc()
{
    // Null when nothing is registered under the name or the instance is of another class. The raw
    // pointer gives no ownership, so it should not be kept.
    return dynamic_cast<BattleWinLoseUI*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
}

// Gives the x of the first row, half of n spacings left of the origin. Integer division splits off
// the odd one: n = 3 gives one spacing plus a half, n = 4 gives two, and n = 0 gives 0.
double BattleWinLoseUI::heroRowStartX(std::int32_t n)
{
    return -(n / 2) * HERO_ROW_SPACING - (n % 2 == 1 ? HERO_ROW_SPACING / 2 : 0);
}

std::vector<std::string> BattleWinLoseUI::uiTextureResList() const { return {std::string(BattleScreenRes::WIN_LOSE)}; }

// Image children are settled before location points are looked at. A point named "image..." gets
// an image with an empty texture, one named "point..." a plain sprite to hang children on;
// whatever matches no case is left as null.
ui::KvUIBase::DisplayObjectPtr BattleWinLoseUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.base == ui::LayoutBase::Image) {
        return ui::WindowKit::childImage(BattleScreenRes::WIN_LOSE, child);
    }
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name.starts_with("image"))
            return std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
        if (child.name.starts_with("point"))
            return std::make_shared<scene::Sprite>();
    }
    return nullptr;
}

// Sets the texts that stay the same for every battle and connects the buttons once. What depends
// on the outcome is left to setWin and onShowUI, since the same window instance serves one battle
// after another.
void BattleWinLoseUI::onConstructed()
{
    if (m_replayButton)
        m_replayButton->setLabel(ui::DiversityManager::getString("BattleWinLoseUI", "replayButton"));
    if (m_commonOKButton)
        m_commonOKButton->setLabel(ui::DiversityManager::getString("ItemAddNewUI", "btnOK"));
    for (const auto& [label, key] : {std::pair{m_bgTxtHits, "txtHits"}, std::pair{m_bgTxtDamage, "txtDamage"}}) {
        if (label) {
            label->setFontName(ui::GameFontManager::UI_FONT_NAME);
            label->setText(ui::DiversityManager::getString("BattleWinLoseUI", key));
        }
    }
    if (m_bgTxtHide) {
        m_bgTxtHide->setFontName(ui::GameFontManager::UI_FONT_NAME);
        m_bgTxtHide->setText(ui::DiversityManager::getString("CommonWinLoseUI", "txtHide"));
        m_bgTxtHide->setVisible(false);
    }
    if (m_bgImgHide)
        m_bgImgHide->setVisible(true);
    prepareParts();
    if (m_replayButton)
        m_replayButton->addEventListener(scene::Event::TRIGGERED, this, &BattleWinLoseUI::onClickReplay);
    if (m_commonOKButton)
        m_commonOKButton->addEventListener(scene::Event::TRIGGERED, this, &BattleWinLoseUI::onClickOK);
}

// Does nothing when the window is not registered. setWin has to run before showUI, because
// onShowUI chooses between the win and the defeat display from what setWin stored.
void BattleWinLoseUI::showBattleWinLose(const net::messages::PlayBattleNotify& record, std::int32_t maxDamage,
                                        std::int32_t maxHits)
{
    auto window = std::dynamic_pointer_cast<BattleWinLoseUI>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME));
    if (!window)
        return;
    static const std::vector<std::shared_ptr<net::messages::BattleMemberInfo>> none;
    // A record without a left team is treated as an empty team, which yields no hero rows.
    window->setWin(record.leftTeam ? record.leftTeam->teamMember : none, &record.awardItemMap, record.battleWin,
                   record.gold, record.exp, maxDamage, maxHits);
    ui::KvUIManager::showUI(REG_UI_NAME, true, true);
    window->setpopUpBGEvent();
}

// Stores the outcome and switches the parts that depend on it. The reward row is emptied for both
// outcomes and refilled only after a win.
void BattleWinLoseUI::setWin(const std::vector<std::shared_ptr<net::messages::BattleMemberInfo>>& teamMember,
                             const net::KeyedMap<std::uint32_t>* itemsObj, bool win, std::int32_t gold,
                             std::int32_t exp, std::int32_t maxDamage, std::int32_t maxHits)
{
    // A new display: whatever the last one still had scheduled belongs to it.
    cancelLater();
    stopEffTweens();
    m_returnEff = false;
    m_teamMember = teamMember;
    clearAward();
    m_iconAnchorList.clear();
    if (win) {
        for (const auto& item : m_hideArr)
            item->setVisible(true);
        if (m_pointItems)
            showWard(itemsObj, *m_pointItems);
        m_gold = gold;
        m_exp = exp;
        if (m_imageWin)
            m_imageWin->setVisible(true);
        if (m_imageLose)
            m_imageLose->setVisible(false);
        playWinEffect();
        engine::GameSoundManager::playEffectSound(BATTLE_WIN_SOUND_RES);
    } else {
        // A defeat keeps no gold or experience, whatever the record carries; the damage and hit
        // figures are stored either way.
        m_gold = 0;
        m_exp = 0;
        if (m_imageWin)
            m_imageWin->setVisible(false);
        if (m_imageLose)
            m_imageLose->setVisible(true);
        engine::GameSoundManager::playEffectSound(BATTLE_LOSE_SOUND_RES);
        for (const auto& item : m_hideArr)
            item->setVisible(false);
    }
    m_lastWin = win;
    m_maxDamage = maxDamage;
    m_maxHits = maxHits;
}

// Lays the icons out 110 apart, starting half the total width to the left: three items land at
// -165, -55 and 55. The position comes from the index in the list, so an item without an icon
// leaves its place empty. Call it after the window has shown, since onShowUI clears this row.
void BattleWinLoseUI::setAwardItems(const std::vector<std::string>& items)
{
    clearAwardItems();
    if (!m_pointAwardItems)
        return;
    const auto n = static_cast<double>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto icon = ui::getGameItemIcon(items[i], nullptr);
        if (!icon)
            continue;
        icon->setX(-0.5 * n * 110 + static_cast<double>(i) * 110);
        m_pointAwardItems->addChild(icon);
    }
}

void BattleWinLoseUI::clearAwardItems() { clearRow(m_pointAwardItems.get()); }

void BattleWinLoseUI::clearAward() { clearRow(m_pointItems.get()); }

void BattleWinLoseUI::setpopUpBGEvent()
{
    scene::DisplayObject* bg = popUpBG();
    // The flag keeps a repeated call from registering the handler twice. With no background there
    // is nothing to listen on, and the flag stays clear so that a later call can try again.
    if (!bg || m_maskListening)
        return;
    m_maskListening = true;
    bg->addEventListener(scene::TouchEvent::TOUCH, this, &BattleWinLoseUI::onMaskTouch);
}

void BattleWinLoseUI::onMaskTouch(scene::Event& e)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&e);
    // Only a touch that ended on the background counts, so pressing or moving does not trigger it.
    if (touch && touch->getTouch(popUpBG(), scene::TouchPhase::ENDED))
        onClickMask();
}

// Relies on setWin having run for this battle. The hero rows and statistics are started only after
// a win; a defeat shows the banner with the hint text and its image.
void BattleWinLoseUI::onShowUI()
{
    WinLoseScreen::onShowUI();
    clearAwardItems();
    playBanner(m_lastWin, 2.0);
    if (m_lastWin) {
        if (m_bgTxtHide)
            m_bgTxtHide->setVisible(false);
        if (m_bgImgHide)
            m_bgImgHide->setVisible(false);
        refreshMercenarysShow();
    } else {
        if (m_bgTxtHide)
            m_bgTxtHide->setVisible(true);
        if (m_bgImgHide)
            m_bgImgHide->setVisible(true);
    }
}

// Finds the hero to show in place of one that is not in the default matrix: the one the matrix
// holds for the same type. An empty result means no replacement, either because the hero is in the
// matrix itself, no candidate or formation exists, or the candidate stands at site 5 or 6.
std::string BattleWinLoseUI::changeIdToMatrix(const std::string& id)
{
    const std::int32_t matrix = ContinualSkillManager::defutMatrixIndex();
    if (ContinualSkillManager::checkMerIsOnMartix(matrix, id))
        return {};
    const std::int32_t type = game::MercenaryManager::getMercenaryType(id);
    const std::string candidate = ContinualSkillManager::isInMatrixByType(type, matrix);
    const Formation* formation = ContinualSkillManager::getOneMatrix(matrix);
    if (candidate.empty() || !formation)
        return {};
    if (candidate == ContinualSkillManager::getSiteMarId(5, formation) ||
        candidate == ContinualSkillManager::getSiteMarId(6, formation))
        return {};
    return candidate;
}

void BattleWinLoseUI::clearMercenaryBars()
{
    // destory comes before the rows are dropped, so that their tweens leave the juggler and no
    // fill goes on for a row that is no longer shown.
    for (const auto& bar : m_merbarArray)
        bar->destory();
    m_merbarArray.clear();
    if (m_pointMercenary)
        m_pointMercenary->removeChildren(0, -1, true);
}

// Works in two passes, because the start x depends on how many ids were collected. The first
// filters the team, the second resolves replacements and builds the rows.
void BattleWinLoseUI::refreshMercenarysShow()
{
    stopEffTweens();
    clearMercenaryBars();
    const bool campaign = BattleTypeEnum::isActMapBattle(BattleManager::currentBattleType());
    std::vector<std::string> ids;
    for (const auto& member : m_teamMember) {
        if (!member)
            continue;
        // Outside campaign battles each team member is collected. In a campaign battle a hero has
        // to be in the default matrix or have a replacement there.
        if (!campaign ||
            ContinualSkillManager::checkMerIsOnMartix(ContinualSkillManager::defutMatrixIndex(), member->roleId) ||
            !changeIdToMatrix(member->roleId).empty())
            ids.push_back(member->roleId);
    }
    // Every collected id counts for the centring; an id that shows no row leaves no gap.
    const double x0 = heroRowStartX(static_cast<std::int32_t>(ids.size()));
    std::int32_t column = 0;
    for (std::string id : ids) {
        if (id.empty())
            continue;
        // The swap happens before the info lookup, so level, portrait and experience all belong to
        // the hero who is displayed.
        if (std::string other = changeIdToMatrix(id); !other.empty())
            id = std::move(other);
        const auto info = game::MercenaryManager::getMercenaryInfo(id);
        if (!info)
            continue;
        auto bar = ui::KvUIBase::create<BattleMercenaryBar>(id, static_cast<std::int32_t>(info->level), m_exp);
        bar->setX(x0 + column * HERO_ROW_SPACING);
        bar->setY(m_pointMercenary ? m_pointMercenary->y() : 0);
        m_merbarArray.push_back(bar);
        if (m_pointMercenary)
            m_pointMercenary->addChild(bar);
        // Advances only when a row was really made. If the second of three ids has no info, the
        // third takes column 1, while the start x still counts three.
        ++column;
    }
    // Has to follow the loop, since setNumEff asks the finished rows whether one of them levelled
    // up.
    setNumEff();
}

// Blanks the labels, icons and figures before the statistics start, so nothing from an earlier
// display shows during the delay.
void BattleWinLoseUI::setNumEff()
{
    for (const auto& hidden : {m_bgTxtDamage, m_bgTxtHits})
        if (hidden)
            hidden->setVisible(false);
    for (const auto& icon : {m_bgGlod, m_bgExp})
        if (icon)
            icon->setVisible(false);
    for (const auto& text : {m_txtMaxDamage, m_txtMaxHits, m_txtGold, m_txtExp})
        if (text)
            text->setText("");
    bool levelUp = false;
    for (const auto& bar : m_merbarArray)
        levelUp = levelUp || bar->levelledUp();
    // One row that levelled up is enough to hold the statistics back by LEVEL_UP_DELAY; otherwise
    // they start with no delay.
    const double d = levelUp ? LEVEL_UP_DELAY : 0;
    runStatistics(d, false);
}

void BattleWinLoseUI::onClickMask()
{
    for (const auto& bar : m_merbarArray) {
        if (bar->expBar())
            bar->expBar()->setValue(bar->currentPercent());
    }
    // After a defeat the statistics stay untouched, as setWin has hidden the parts that belong to
    // a win.
    if (!m_lastWin)
        return;
    for (const auto& item : {m_bgTxtDamage, m_bgTxtHits})
        if (item)
            item->setVisible(true);
    for (const auto& icon : {m_bgGlod, m_bgExp})
        if (icon)
            icon->setVisible(true);
    // Takes the figures from the members setWin stored, so the result does not depend on how far
    // the statistics had got, and another tap writes the same texts again.
    if (m_txtMaxDamage)
        m_txtMaxDamage->setText(std::to_string(m_maxDamage));
    if (m_txtMaxHits)
        m_txtMaxHits->setText(std::to_string(m_maxHits));
    if (m_txtGold)
        m_txtGold->setText("+" + std::to_string(m_gold));
    if (m_txtExp)
        m_txtExp->setText("+" + std::to_string(m_exp));
    if (m_bgGlod) {
        m_bgGlod->setScaleX(0.7);
        m_bgGlod->setScaleY(0.7);
    }
    m_returnEff = true;
}

void BattleWinLoseUI::onCloseUI()
{
    WinLoseScreen::onCloseUI();
    if (scene::DisplayObject* bg = popUpBG(); bg && m_maskListening)
        bg->removeEventListener(scene::TouchEvent::TOUCH, this, &BattleWinLoseUI::onMaskTouch);
    // Cleared even when the background is already gone; left set, it would make setpopUpBGEvent
    // return early at the next showing and taps would go unheard.
    m_maskListening = false;
    cancelLater();
    stopEffTweens();
    disposeWinEffect();
    m_returnEff = false;
    // The rows are made again when it shows: closed, it keeps no portrait or item icon in use.
    clearMercenaryBars();
    clearAwardItems();
}

// Ends the battle for good: it is cleared and disposed of before the window is closed.
void BattleWinLoseUI::onClickOK()
{
    engine::GameSoundManager::playEffectSound(CLOSE_SOUND_RES);
    BattleManager::clearAndDisposeBattle();
    clearAward();
    // shared_from_this requires the window to be held by a shared pointer, as a registered
    // instance is.
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, true);
}

// Unlike the OK button, this keeps the battle: the window is closed first and the same battle is
// then played again, so clearAndDisposeBattle must not be called on this path.
void BattleWinLoseUI::onClickReplay()
{
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, false);
    engine::GameSoundManager::playEffectSound(CLOSE_SOUND_RES);
    BattleManager::replayBattle();
    clearAward();
}

} // namespace kv::battle
