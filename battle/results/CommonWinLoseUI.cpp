/*
 * Fills and runs the common result pop-up from a battle record. Control enters at
 * showBattleWinLose, which has showBattleInfo copy the record's values, place the award icons,
 * pick the remark and the button mask, and then has the UI manager show the window. onShowUI
 * depends on that fill: it reads the stored outcome and the icon list to choose the banner, pop
 * the icons in and hide the statistics until their chain brings them back. The button handlers
 * work from the stored values and from the optional CommonWinLoseModes, because OK, Next floor and
 * Re-challenge dispose of the battle. One registered window serves battle after battle, so a fill
 * first cancels and clears what the last one left.
 */
#include "battle/results/CommonWinLoseUI.h"

#include <algorithm>
#include <cmath>

#include "base/Debugger.h"
#include "battle/BattleServices.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleRecord.h"
#include "battle/screens/BattleScreenRes.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "net/messages/hero/battle.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::battle {

namespace {

// The modes of the run's battle layer; without one, no mode is installed.
using Mode = CommonWinLoseModes::Mode;

// The run's modes when they have `mode`, else null.
CommonWinLoseModes* modeOf(Mode mode)
{
    // Null has two causes here, no run or a run without the feature, and callers treat both alike.
    // The per-mode calls go through this check because CommonWinLoseModes promises them only for a
    // mode it has.
    CommonWinLoseModes* modes = inBattleSlot(&BattleServices::winLoseModes);
    return modes && modes->hasMode(mode) ? modes : nullptr;
}

std::string text(std::string_view section, std::string_view key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString(section, key, args);
}

// One row per button. The row's index is also its index in m_buttonList and in the handler tables
// of onConstructed and destory, and onClickAddFriend addresses row 3 directly, so a new or moved
// row has to be matched in those places. The name serves both the member binding and the button
// itself, section and key pick the label text, and flag is the single bit that layoutButtons tests
// against m_mask.
struct ButtonSpec {
    const char* name;
    const char* skin;
    const char* section;
    const char* key;
    std::int32_t flag;
};

// The list order decides the places on screen (layoutButtons).
constexpr ButtonSpec kButtons[] = {
    {"btnOK", "greenButtonRim", "ItemAddNewUI", "btnOK", CommonWinLoseUI::CONFIRM_CONTROL_FLAG},
    {"btnRePlay", "redButtonRim", "BattleWinLoseUI", "replayButton", CommonWinLoseUI::REPLAY_CONTROL_FLAG},
    {"btnNextFloor", "redButtonRim", "BattleWinLoseUI", "btnNextFloor", CommonWinLoseUI::NEXT_CONTROL_FLAG},
    {"btnAddFriend", "redButtonRim", "PvpWinLoseUI", "addFriendButton", CommonWinLoseUI::ADDFRIEND_CONTROL_FLAG},
    {"btnReChallenge", "greenButtonRim", "actMapUI", "buttonRepassLevelMap", CommonWinLoseUI::RECHALLENGE_CONTROL_FLAG},
    {"btnFragment", "greenButtonRim", "CommonWinLoseUI", "fragmentAgin", CommonWinLoseUI::FRAGMENT_BUTTON_FLAG},
};

} // namespace

CommonWinLoseUI::CommonWinLoseUI()
    : WinLoseScreen(LAYOUT)
{
    // These bind layout child names to fields. A field can still be null if its child is not
    // there, which is why the code below tests these parts before using them.
    member("txtRemark_hide", m_txtRemark);
    member("pointStar0", m_pointStar0);
    member("pointStar1", m_pointStar1);
    member("pointSpecialStar", m_pointSpecialStar);
    member("pointButton0", m_pointButton0);
    member("pointButton1", m_pointButton1);
    member("imageStarBg", m_imageStarBg);
    member("HerostarBg_hide", m_herostarBg);
    member("remarkBg_hide", m_remarkBg);
    member("bg_imaHide", m_bgImaHide);
    member("bg_txtHide", m_bgTxtHide);
    for (std::size_t i = 0; i < m_buttonList.size(); ++i)
        member(kButtons[i].name, m_buttonList[i]);
}

CommonWinLoseUI::~CommonWinLoseUI() = default;

CommonWinLoseModes* CommonWinLoseUI::modes() { return inBattleSlot(&BattleServices::winLoseModes); }

std::vector<std::string> CommonWinLoseUI::uiTextureResList() const { return {std::string(BattleScreenRes::WIN_LOSE)}; }

// The second button takes the far anchor at once, so further ones fill the gap between the first
// two. With y0 = 0 and y1 = 300, two buttons stand at 0 and 300; three give a step of 150 and the
// rows 0, 300, 150; four give a step of 100 and the rows 0, 300, 100, 200. Below three the step is
// unused and set to 0, which also avoids dividing by zero for a single button.
std::vector<double> CommonWinLoseUI::buttonRows(std::size_t shown, double y0, double y1)
{
    std::vector<double> rows;
    const double step = shown < 3 ? 0 : (y1 - y0) / static_cast<double>(shown - 1);
    for (std::size_t i = 0; i < shown; ++i)
        rows.push_back(i == 0 ? y0 : i == 1 ? y1 : y0 + step * static_cast<double>(i - 1));
    return rows;
}

// The order of the tests matters: a shared component wins over the rest, and an image child
// becomes an image even if its name contains "point". Other children with "point" in the name
// become empty sprites, which serve as anchors and as holders for stars and icons. What remains
// goes to the icon base class.
ui::KvUIBase::DisplayObjectPtr CommonWinLoseUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.base == ui::LayoutBase::Image) {
        return ui::WindowKit::childImage(BattleScreenRes::WIN_LOSE, child);
    }
    if (child.name.find("point") == std::string::npos)
        return IconItemUIBase::getOtherComponent(child);
    return std::make_shared<scene::Sprite>();
}

// Sets the fixed texts and creates the six buttons in code, hidden and without a y. Which of them
// appear, and at what height, is settled anew by layoutButtons for each record.
void CommonWinLoseUI::onConstructed()
{
    const std::pair<std::shared_ptr<ui::KvTextField>, const char*> labels[] = {{m_bgTxtHits, "txtHits"},
                                                                               {m_bgTxtDamage, "txtDamage"}};
    for (const auto& [label, key] : labels) {
        if (label) {
            label->setFontName(ui::GameFontManager::UI_FONT_NAME);
            label->setText(text("BattleWinLoseUI", key));
            label->setVisible(false);
        }
    }
    if (m_bgTxtHide) {
        m_bgTxtHide->setFontName(ui::GameFontManager::UI_FONT_NAME);
        m_bgTxtHide->setText(text("CommonWinLoseUI", "txtHide"));
    }
    for (const auto& icon : {m_bgGlod, m_bgExp})
        if (icon)
            icon->setVisible(false);
    prepareParts();
    // Our layout is drawn around its centre, not from the stage's corner: the buttons stand on the anchors'
    // column beside the results.
    const double column = m_pointButton0 ? m_pointButton0->x() : 0;
    for (std::size_t i = 0; i < m_buttonList.size(); ++i) {
        const ButtonSpec& spec = kButtons[i];
        auto button = std::make_shared<ui::KvButton>();
        button->setName(spec.name);
        button->add(spec.skin);
        button->setLabel(text(spec.section, spec.key));
        // userData must hold exactly an std::int32_t: layoutButtons reads it with any_cast to that
        // type, and another integer type would give null there and keep the button hidden.
        button->userData = spec.flag;
        button->setWidth(BUTTON_WIDTH);
        button->setHeight(BUTTON_HEIGHT);
        // The pivot is the middle of the button, 224 >> 1 = 112 across and 103 >> 1 = 51 down, so
        // the x set here and the y set by layoutButtons place its centre on the anchors rather
        // than its corner.
        button->setPivotX(static_cast<std::int32_t>(BUTTON_WIDTH) >> 1);
        button->setPivotY(static_cast<std::int32_t>(BUTTON_HEIGHT) >> 1);
        button->setX(column);
        button->setVisible(false);
        addChild(button);
        m_buttonList[i] = button;
    }
    using Handler = void (CommonWinLoseUI::*)();
    // Same order as kButtons: OK, Replay, Next floor, Add friend, Re-challenge, Fragment again.
    const Handler handlers[] = {&CommonWinLoseUI::onClickClose,       &CommonWinLoseUI::onClickRePlay,
                                &CommonWinLoseUI::onClickNextFloor,   &CommonWinLoseUI::onClickAddFriend,
                                &CommonWinLoseUI::onClickReChallenge, &CommonWinLoseUI::onClicFragment};
    for (std::size_t i = 0; i < m_buttonList.size(); ++i)
        m_buttonList[i]->addEventListener(scene::Event::TRIGGERED, this, handlers[i]);
}

// Takes back the listeners added in onConstructed before the base class tears the window down. The
// table has to pair the same handler with the same index as there, or a removal would not match
// its registration. Buttons may be null here, as onConstructed is what creates them.
void CommonWinLoseUI::destory()
{
    using Handler = void (CommonWinLoseUI::*)();
    const Handler handlers[] = {&CommonWinLoseUI::onClickClose,       &CommonWinLoseUI::onClickRePlay,
                                &CommonWinLoseUI::onClickNextFloor,   &CommonWinLoseUI::onClickAddFriend,
                                &CommonWinLoseUI::onClickReChallenge, &CommonWinLoseUI::onClicFragment};
    for (std::size_t i = 0; i < m_buttonList.size(); ++i)
        if (m_buttonList[i])
            m_buttonList[i]->removeEventListener(scene::Event::TRIGGERED, this, handlers[i]);
    WinLoseScreen::destory();
}

void CommonWinLoseUI::showBattleWinLose(const net::messages::PlayBattleNotify& record, std::int32_t maxDamage,
                                        std::int32_t maxHits)
{
    auto window = std::dynamic_pointer_cast<CommonWinLoseUI>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME));
    if (!window) {
        // Nothing could show the result: the battle must still end.
        base::Debugger::log("common result screen: not registered, the battle ends without it");
        BattleManager::clearAndDisposeBattle();
        return;
    }
    // The fill has to come before showUI, since onShowUI reads m_lastWin and the award icons that
    // it sets.
    window->showBattleInfo(&record, maxDamage, maxHits);
    ui::KvUIManager::showUI(REG_UI_NAME, true, true);
}

void CommonWinLoseUI::showBattleInfo(const net::messages::PlayBattleNotify* cmd, std::int32_t maxDamage,
                                     std::int32_t maxHits)
{
    if (!cmd)
        return;
    // A new display: whatever the last one still had scheduled belongs to it.
    cancelLater();
    stopEffTweens();
    m_returnEff = false;
    m_gold = cmd->gold;
    m_exp = cmd->exp;
    m_maxDamage = maxDamage;
    m_maxHits = maxHits;
    m_lastWin = cmd->battleWin;
    // The record is the battle manager's current one: its right team is the opponent.
    m_rightName = cmd->rightTeam ? cmd->rightTeam->teamName : std::string();
    // Started after cancelLater, which would otherwise drop the new chain along with the old one.
    // A lost battle starts no statistics.
    if (m_lastWin)
        runStatistics(0, true);
    clearContent();
    if (m_imageStarBg)
        m_imageStarBg->setVisible(false);
    if (m_herostarBg)
        m_herostarBg->setVisible(false);
    if (m_txtRemark)
        m_txtRemark->setVAlign("center");
    // Activities show their award items even after a loss; the other types show them after a win.
    // clearContent has emptied the row just before, so icons of an earlier battle do not mix in.
    if (m_pointItems && (cmd->battleWin || cmd->battleType == BattleTypeEnum::ACTIVITY))
        showWard(&cmd->awardItemMap, *m_pointItems);
    // OK and Replay belong to every result, and applyTypeRule can only add bits to them. A won
    // PVE_ACT battle with floors ends at 1 | 2 | 4 = 7, so OK, Replay and Next floor are shown.
    m_mask = CONFIRM_CONTROL_FLAG | REPLAY_CONTROL_FLAG;
    applyTypeRule(*cmd);
    layoutButtons();
    // Both flags are reset last because applyTypeRule reads them: the stored-war flag selects
    // where ranks and robbery results come from, and m_isRePlay holds back the Fragment button.
    // Resetting them earlier would make a stored war or a replay look like a live battle, and
    // leaving them set would carry them into the next result.
    BattleManager::setIsPlayerWar(false);
    m_isRePlay = false;
}

// The window is reused, and showHeroInfo adds stars as children without looking for old ones, so
// without this step they would pile up from battle to battle.
void CommonWinLoseUI::clearContent()
{
    if (m_txtRemark)
        m_txtRemark->setText("");
    for (scene::Sprite* holder : {m_pointStar0.get(), m_pointStar1.get(), m_pointSpecialStar.get()})
        if (holder)
            holder->removeChildren(0, -1, true);
    clearRow(m_pointItems.get());
    for (const auto& button : m_buttonList)
        if (button)
            button->setVisible(false);
    m_iconAnchorList.clear();
}

// Writes the remark and adds type-specific bits to m_mask, which the caller must have set to its
// base value and which layoutButtons reads afterwards. If the feature behind a type is absent, its
// remark stays empty and its buttons stay out.
void CommonWinLoseUI::applyTypeRule(const net::messages::PlayBattleNotify& cmd)
{
    auto remark = [this](const std::string& line) {
        if (m_txtRemark)
            m_txtRemark->setText(line);
    };
    const auto type = static_cast<std::int32_t>(cmd.battleType);
    switch (type) {
    case BattleTypeEnum::PVE_ACT:
        showHeroInfo(cmd.battleWin);
        if (modeOf(Mode::floors))
            m_mask |= cmd.battleWin ? NEXT_CONTROL_FLAG : RECHALLENGE_CONTROL_FLAG;
        break;
    case BattleTypeEnum::NORMAL: {
        const std::string& name = m_rightName;
        CommonWinLoseModes* friends = modeOf(Mode::friends);
        // Add friend needs an opponent with a name who is not a friend already; an empty name
        // would leave nothing to send.
        if (!name.empty() && friends && !friends->haveFriendByName(name))
            m_mask |= ADDFRIEND_CONTROL_FLAG;
        break;
    }
    case BattleTypeEnum::ARENA: {
        CommonWinLoseModes* arena = modeOf(Mode::arena);
        if (!arena)
            break;
        if (!BattleManager::isPlayerWar()) {
            const auto [from, to] = arena->arenaRanks();
            remark(text("CommonWinLoseUI", "ArenaRank", {std::to_string(from), std::to_string(to)}));
        } else {
            const auto ranks = arena->arenaWarRanks(BattleManager::curtWarID());
            // A stored war may have no matching message, or ranks below 1. Ranks such as 12 and 9
            // are written out, while 0 and 9 leave the remark empty, and onShowUI then hides the
            // remark band after a win.
            if (ranks && ranks->first >= 1 && ranks->second >= 1)
                remark(text("CommonWinLoseUI", "ArenaRank",
                            {std::to_string(ranks->first), std::to_string(ranks->second)}));
        }
        break;
    }
    case BattleTypeEnum::ACTIVITY: {
        // A record without a wave step counts no wave.
        std::int32_t wave = 0;
        // Searched from the end, so the last wave step in the record gives the count.
        for (auto it = cmd.battleInfo.rbegin(); it != cmd.battleInfo.rend(); ++it) {
            if (*it && (*it)->battlePointType == BattlePointType::WAVE_COUNT) {
                wave = static_cast<std::int32_t>((*it)->waveCount);
                break;
            }
        }
        // The wave in which the team lost is not counted as beaten: a loss in wave 5 shows 4, a
        // win there shows 5. The lower bound keeps a loss without any wave step at 0 instead of
        // -1.
        const std::int32_t waves = cmd.battleWin ? wave : std::max(0, wave - 1);
        if (CommonWinLoseModes* activity = modeOf(Mode::activity))
            remark(text("CommonWinLoseUI", "activity",
                        {std::to_string(activity->activityMaxTimes()), std::to_string(waves)}));
        break;
    }
    case BattleTypeEnum::FRAGMENT_ROB: {
        CommonWinLoseModes* fragments = modeOf(Mode::fragments);
        if (!fragments)
            break;
        // Success is found in two ways. A stored war asks the feature by war id; a live battle
        // looks for the sought item among the awards and leaves the case at once when it is there.
        // Whatever reaches the test below with got still false is a failed attempt.
        bool got = false;
        if (BattleManager::isPlayerWar()) {
            got = fragments->robSucceeded(BattleManager::curtWarID());
            if (got)
                remark(text("CommonWinLoseUI", "getfragment"));
        } else if (cmd.awardItemMap.contains(fragments->robItemCode())) {
            remark(text("CommonWinLoseUI", "getfragment"));
            break;
        }
        if (!got) {
            remark(text("CommonWinLoseUI", "lessGetFragment"));
            // Another try is offered only straight after a live battle, not for a stored war and
            // not when the result comes up again after Replay.
            if (!BattleManager::isPlayerWar() && !m_isRePlay)
                m_mask |= FRAGMENT_BUTTON_FLAG;
        }
        break;
    }
    case BattleTypeEnum::ROB_FRIEND_SP:
        if (CommonWinLoseModes* friends = modeOf(Mode::friends))
            remark(cmd.battleWin ? text("FriendNewUI", "robWin", {std::to_string(friends->robFriendSp())})
                                 : text("FriendNewUI", "robLose"));
        break;
    default:
        break;
    }
}

void CommonWinLoseUI::showHeroInfo(bool win)
{
    CommonWinLoseModes* floors = modeOf(Mode::floors);
    if (!floors)
        return;
    const std::int32_t floor = floors->currentChallengeFloor();
    const CommonWinLoseModes::Floor info = floors->floorInfo(floor);
    if (win) {
        // There are two ordinary star holders, and pointStar returns the second for any index but
        // 0, so the count is capped: 3 stars would otherwise put two images into one holder. The
        // special star has its own holder and its own flag.
        const std::int32_t n = std::min(info.stars, 2);
        for (std::int32_t i = 0; i < n; ++i) {
            scene::Sprite* holder = pointStar(i);
            auto star = ui::CommonAtlas::getCommonImage("bigYellowStar");
            if (holder && star)
                holder->addChild(star);
        }
        if (info.specialStar && m_pointSpecialStar)
            if (auto star = ui::CommonAtlas::getCommonImage("bigYellowStar"))
                m_pointSpecialStar->addChild(star);
    }
    if (m_herostarBg)
        m_herostarBg->setVisible(true);
    if (m_txtRemark) {
        const std::string indent(7, ' ');
        m_txtRemark->setText(indent + text("HeroChallengeUI", "star2Remark", {info.hpPercent}) + "\n" + indent +
                             info.clearRemark);
        // This remark has two lines and starts at the top; showBattleInfo sets the alignment back
        // to centre on the next fill.
        m_txtRemark->setVAlign("top");
    }
}

// Shows the buttons whose bit is in m_mask and hands out the rows in list order, counting only the
// shown ones. With mask 1 | 2 | 8, Re-challenge is third and gets the row midway between the
// anchors, although it is fifth in the list.
void CommonWinLoseUI::layoutButtons()
{
    std::vector<ui::KvButton*> shown;
    for (const auto& button : m_buttonList) {
        if (!button)
            continue;
        button->setVisible(false);
        const auto* flag = std::any_cast<std::int32_t>(&button->userData);
        if (flag && (*flag & m_mask) >= 1) {
            button->setVisible(true);
            shown.push_back(button.get());
        }
    }
    const std::vector<double> rows =
        buttonRows(shown.size(), m_pointButton0 ? m_pointButton0->y() : 0, m_pointButton1 ? m_pointButton1->y() : 0);
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setY(rows[i]);
}

void CommonWinLoseUI::onShowUI()
{
    WinLoseScreen::onShowUI();
    if (m_lastWin) {
        // herostarBg is left out because the fill has already decided it: hidden by default, shown
        // by showHeroInfo for challenge floors.
        for (const auto& item : m_hideArr)
            if (item != m_herostarBg && !item->visible())
                item->setVisible(true);
        // An empty remark band reads as a missing line.
        if (m_remarkBg && (!m_txtRemark || m_txtRemark->text().empty()))
            m_remarkBg->setVisible(false);
        if (m_imageWin)
            m_imageWin->setVisible(true);
        if (m_imageLose)
            m_imageLose->setVisible(false);
        playWinEffect();
        playBanner(true, 1.0);
        if (m_bgImaHide)
            m_bgImaHide->setVisible(false);
        if (m_bgTxtHide)
            m_bgTxtHide->setVisible(false);
    } else {
        if (m_imageWin)
            m_imageWin->setVisible(false);
        for (const auto& shown : {m_imageLose, m_bgImaHide})
            if (shown)
                shown->setVisible(true);
        if (m_bgTxtHide)
            m_bgTxtHide->setVisible(true);
        playBanner(false, 1.0);
        for (const auto& item : m_hideArr)
            item->setVisible(false);
    }
    // What follows goes with the statistics chain, which the fill starts only for a win. After a
    // loss nothing would bring hidden figures back.
    if (!m_lastWin)
        return;
    // The award items pop in one after another, a tenth of a second each.
    std::vector<scene::DisplayObject*> holders;
    for (const auto& slot : m_iconAnchorList)
        if (slot && slot->parent())
            holders.push_back(slot->parent());
    for (auto* holder : holders)
        holder->setVisible(false);
    for (std::size_t i = 0; i < holders.size(); ++i) {
        later(0.1 * static_cast<double>(i), [i](WinLoseScreen& self) {
            auto& screen = static_cast<CommonWinLoseUI&>(self);
            // The holder is looked up again when the delay runs out instead of being kept as a raw
            // pointer, so a slot that is gone by then is passed over.
            if (i >= screen.m_iconAnchorList.size() || !screen.m_iconAnchorList[i] ||
                !screen.m_iconAnchorList[i]->parent())
                return;
            scene::DisplayObject* holder = screen.m_iconAnchorList[i]->parent();
            holder->setVisible(true);
            holder->setScaleX(0.1);
            holder->setScaleY(0.1);
            auto pop = std::make_shared<scene::Tween>(
                std::static_pointer_cast<scene::DisplayObject>(holder->shared_from_this()), 0.1, "easeOutBack");
            pop->scaleTo(1);
            if (scene::Juggler* j = engine::JugglerManager::uiJuggler())
                j->add(pop);
            // Kept in the list so that stopEffTweens can end the tween when the window closes or
            // is filled again.
            screen.m_effTweens.push_back(std::move(pop));
        });
    }
    // The statistics show again one group at a time as the chain started by the fill reaches them.
    for (const auto& hidden : {m_txtGold, m_txtExp, m_bgTxtHits, m_txtMaxHits, m_bgTxtDamage, m_txtMaxDamage})
        if (hidden)
            hidden->setVisible(false);
    for (const auto& icon : {m_bgExp, m_bgGlod})
        if (icon)
            icon->setVisible(false);
}

// Delayed steps and tweens act on this window's parts, so they are stopped with it; a pending
// award pop-in would otherwise still run on the closed window.
void CommonWinLoseUI::onCloseUI()
{
    WinLoseScreen::onCloseUI();
    cancelLater();
    stopEffTweens();
    disposeWinEffect();
}

// showAfterClose is passed on to the UI manager. OK is the one button that sends true; Replay,
// Next floor and Re-challenge send false because a battle or another window comes next.
void CommonWinLoseUI::closeSelf(bool showAfterClose)
{
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, showAfterClose);
}

void CommonWinLoseUI::onClickClose()
{
    engine::GameSoundManager::playEffectSound(OPEN_SOUND_RES);
    BattleManager::clearAndDisposeBattle();
    closeSelf(true);
}

void CommonWinLoseUI::onClickRePlay()
{
    // Remembered until the replay's own result is filled in, where it keeps the Fragment button
    // away; that fill then clears it.
    m_isRePlay = true;
    BattleManager::replayBattle();
    closeSelf(false);
    engine::GameSoundManager::playEffectSound(CLOSE_SOUND_RES);
}

void CommonWinLoseUI::onClickReChallenge()
{
    CommonWinLoseModes* floors = modeOf(Mode::floors);
    // The attempts are checked before anything is disposed of, so a refusal leaves the battle and
    // this window as they were and the player can pick another button.
    if (floors && floors->totalLeftChallengeTimes() < 1) {
        ui::MessageManager::showLiteMessage(text("HeroChallengeUI", "hasNoTimes"));
        return;
    }
    BattleManager::clearAndDisposeBattle();
    if (floors)
        floors->sendChallenge(floors->currentChallengeFloor());
    closeSelf(false);
    engine::GameSoundManager::playEffectSound(CLOSE_SOUND_RES);
}

void CommonWinLoseUI::onClickNextFloor()
{
    CommonWinLoseModes* floors = modeOf(Mode::floors);
    BattleManager::clearAndDisposeBattle();
    const std::int32_t floor = floors ? floors->currentChallengeFloor() : 0;
    // On floor 9 of 10 this asks for floor 10. On floor 10, or without the floors feature, it
    // falls through to the challenge window with a notice that there is no next floor.
    if (floors && floor < floors->maxChallengeFloor()) {
        closeSelf(false);
        floors->sendChallenge(floor + 1);
        engine::GameSoundManager::playEffectSound(CLOSE_SOUND_RES);
        return;
    }
    closeSelf(false);
    ui::KvUIManager::showUI(ui::WindowName::HeroChallengeUI, true, false);
    ui::MessageManager::showLiteMessage(text("HeroChallengeUI", "txtHasNotNext"));
}

void CommonWinLoseUI::onClickAddFriend()
{
    CommonWinLoseModes* friends = modeOf(Mode::friends);
    const std::string name = m_rightName;
    const std::int32_t count = friends ? friends->friendsConst() : 0;
    const std::int32_t most = friends ? friends->maxFriendsNum() : 0;
    // Without the friends feature both numbers are 0, and 0 < 0 is false, so friends is not
    // dereferenced when null. With 50 of 50 friends the request is withheld and the message ends
    // in "50/50".
    if (count < most) {
        friends->sendAddFriend(name);
        // Index 3 is Add friend in kButtons. Hiding it after the request prevents a second one
        // from the same result; the other buttons keep their places, as the column is not laid out
        // again.
        if (m_buttonList[3])
            m_buttonList[3]->setVisible(false);
        return;
    }
    ui::MessageManager::showLiteMessage(text("FriendNewUI", "maxFriends") + "\n" + std::to_string(count) + "/" +
                                        std::to_string(most));
}

void CommonWinLoseUI::onClickIcon(const IconPtr& icon, std::int32_t /*tapCount*/)
{
    ui::GameTipsUI::showItemTips(icon);
}

// Sends another robbery request without closing the window or disposing of the battle. The
// attempts are checked before the throttle, so a player with none left gets the message on every
// press, while a press inside the waiting time is ignored silently.
void CommonWinLoseUI::onClicFragment()
{
    CommonWinLoseModes* fragments = modeOf(Mode::fragments);
    if (!fragments || fragments->robLeftTimes() < 1) {
        ui::MessageManager::showLiteMessage(text("WeaponEquipUI", "lackRobCount"));
        return;
    }
    if (m_robTimeInv && !m_robTimeInv->checkTimeout(false))
        return;
    const std::string playerId = fragments->robPlayerId();
    const std::string itemCode = fragments->robItemCode();
    if (playerId.empty() || itemCode.empty())
        return;
    fragments->sendRobFragment(playerId, itemCode);
    // The 5000 ms wait starts only once a request has gone out; a press that stopped at a missing
    // player or item does not use it up.
    m_robTimeInv.emplace(FRAGMENT_THROTTLE_MS);
}

} // namespace kv::battle
