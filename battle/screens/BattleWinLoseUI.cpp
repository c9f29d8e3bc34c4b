/*
 * Runs the window that closes a battle, from handing over the result to leaving or replaying.
 * showBattleWinLose stores the result through setWin before it shows the window, because onShowUI
 * reads those fields to choose the banner and to queue the timed steps. After a win the steps run
 * through later on the UI juggler, revealing hits, then damage, then the growing gold and
 * experience. m_returnEff silences steps still waiting once a tap has shown the final values, and
 * stopSequence removes them when a new result arrives, the window closes or it is destroyed.
 */
#include "battle/screens/BattleWinLoseUI.h"

#include <string>

#include "battle/playback/BattleManager.h"
#include "battle/screens/BattleScreenRes.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "net/messages/hero/battle.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/events/Event.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

// The window constructed last. The destructor clears it only if it still points to the window
// being destroyed, so an older window can't wipe out a newer one.
BattleWinLoseUI* s_inc = nullptr;

// The count-up's timeline, in seconds of UI time from the start of the sequence.
constexpr double kHitsAt = 0.3;
constexpr double kDamageAt = 0.9;
// With 15 steps 0.1 apart, the arrivals run from 1.9 to 3.3 seconds. The first must come after
// kDamageAt, since showDamage sets the counter back to zero.
constexpr double kFirstArrivalAt = 1.9;
constexpr double kArrivalStep = 0.1;

} // namespace

BattleWinLoseUI::BattleWinLoseUI()
    : KvUIBase(LAYOUT)
{
    // The strings are names from the layout and must match it exactly. Later code tests each of
    // these fields for null before using it.
    member("imageWin", m_imageWin);
    member("imageLose", m_imageLose);
    member("bg_ImgHide", m_bgImgHide);
    member("bg_txthide", m_bgTxtHide);
    member("bg_txtHits_hide", m_bgTxtHits);
    member("bg_txtDamage_hide", m_bgTxtDamage);
    member("txtMaxHits_hide", m_txtMaxHits);
    member("txtMaxDamage_hide", m_txtMaxDamage);
    member("txtGold_hide", m_txtGold);
    member("txtExp_hide", m_txtExp);
    member("bg_glod_hide", m_bgGlod);
    member("bg_exp_hide", m_bgExp);
    member("replayButton", m_replayButton);
    member("commonOKButton", m_commonOKButton);
}

BattleWinLoseUI::~BattleWinLoseUI()
{
    stopSequence();
    if (s_inc == this)
        s_inc = nullptr;
}

BattleWinLoseUI* BattleWinLoseUI::inc() { return s_inc; }

std::vector<std::string> BattleWinLoseUI::uiTextureResList() const { return {std::string(BattleScreenRes::WIN_LOSE)}; }

// Tries the shared components first, then this window's own sheet. An image whose texture isn't
// found gets the empty texture instead of failing, and keeps the layout's size. Location points
// become an empty image or a plain sprite by the start of their name; for anything else the result
// is null.
ui::KvUIBase::DisplayObjectPtr BattleWinLoseUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.base == ui::LayoutBase::Image) {
        auto texture = ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::WIN_LOSE,
                                                                ui::KvUIImageBase::of(child).imageName.value_or(""));
        auto image = std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture());
        image->setWidth(child.width);
        image->setHeight(child.height);
        return image;
    }
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name.starts_with("image"))
            return std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
        if (child.name.starts_with("point"))
            return std::make_shared<scene::Sprite>();
    }
    return nullptr;
}

void BattleWinLoseUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& converted)
{
    // The test needs the underscore: txtGold_hide matches, while bg_txthide and bg_ImgHide do not.
    // Those two belong to the lose view, and onShowUI switches them itself.
    if (converted && child.name.find("_hide") != std::string::npos)
        m_hideArr.push_back(converted);
}

void BattleWinLoseUI::onConstructed()
{
    if (m_replayButton)
        m_replayButton->setLabel(ui::DiversityManager::getString("BattleWinLoseUI", "replayButton"));
    if (m_commonOKButton)
        m_commonOKButton->setLabel(ui::DiversityManager::getString("ItemAddNewUI", "btnOK"));
    if (m_bgTxtHits)
        m_bgTxtHits->setText(ui::DiversityManager::getString("BattleWinLoseUI", "txtHits"));
    if (m_bgTxtDamage)
        m_bgTxtDamage->setText(ui::DiversityManager::getString("BattleWinLoseUI", "txtDamage"));
    if (m_bgTxtHide) {
        m_bgTxtHide->setText(ui::DiversityManager::getString("CommonWinLoseUI", "txtHide"));
        m_bgTxtHide->setVisible(false);
    }
    for (const auto& [icon, scale] : {std::pair{m_bgGlod, 0.7}, std::pair{m_bgExp, 0.85}}) {
        if (!icon)
            continue;
        // Taken before the scale changes, as width() includes the current scale. The half is a
        // whole number: 81 gives 40.
        const double halfW = static_cast<std::int32_t>(icon->width() / icon->scaleX()) >> 1;
        const double halfH = static_cast<std::int32_t>(icon->height() / icon->scaleY()) >> 1;
        icon->setScaleX(scale);
        icon->setScaleY(scale);
        icon->setPivotX(halfW);
        icon->setPivotY(halfH);
        // Moving by the unscaled half keeps the icon centred where its full-size picture would be.
        // An icon 80 wide at x 10 gets pivot 40 and x 50, and at scale 0.7 covers 22 to 78.
        icon->setX(icon->x() + halfW);
        icon->setY(icon->y() + halfH);
    }
    if (m_imageWin) {
        const double w = m_imageWin->width();
        const double h = m_imageWin->height();
        // The pivot counts in the banner's own units and the position in its parent's, hence the
        // division by the scale here only. A banner 300 wide at scale 1.5 gets pivot 100 and moves
        // by 150, so it stays in place and grows from its middle in onShowUI.
        m_imageWin->setPivotX(w / 2 / m_imageWin->scaleX());
        m_imageWin->setPivotY(h / 2 / m_imageWin->scaleY());
        m_imageWin->setX(m_imageWin->x() + w / 2);
        m_imageWin->setY(m_imageWin->y() + h / 2);
    }
    if (m_replayButton)
        m_replayButton->addEventListener(scene::Event::TRIGGERED, this, &BattleWinLoseUI::onClickReplay);
    if (m_commonOKButton)
        m_commonOKButton->addEventListener(scene::Event::TRIGGERED, this, &BattleWinLoseUI::onClickOK);
    s_inc = this;
}

void BattleWinLoseUI::showBattleWinLose(const net::messages::PlayBattleNotify& record, std::int32_t maxDamage,
                                        std::int32_t maxHits)
{
    // Without a registered window of this type nothing is shown, and the result is dropped.
    auto window = std::dynamic_pointer_cast<BattleWinLoseUI>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME));
    if (!window)
        return;
    static const std::vector<std::shared_ptr<net::messages::BattleMemberInfo>> none;
    // The order matters: setWin fills what onShowUI reads, and the background is asked for its
    // touches only after showUI.
    window->setWin(record.leftTeam ? record.leftTeam->teamMember : none, &record.awardItemMap, record.battleWin,
                   record.gold, record.exp, maxDamage, maxHits);
    ui::KvUIManager::showUI(REG_UI_NAME, true, true);
    window->setpopUpBGEvent();
}

void BattleWinLoseUI::setWin(const std::vector<std::shared_ptr<net::messages::BattleMemberInfo>>& /*teamMember*/,
                             const net::KeyedMap<std::uint32_t>* /*itemsObj*/, bool win, std::int32_t gold,
                             std::int32_t exp, std::int32_t maxDamage, std::int32_t maxHits)
{
    // Steps left from an earlier result would write into the new one, so they go first. Clearing
    // m_returnEff then lets the new steps run.
    stopSequence();
    m_returnEff = false;
    for (const auto& item : m_hideArr)
        item->setVisible(win);
    if (m_imageWin)
        m_imageWin->setVisible(win);
    if (m_imageLose)
        m_imageLose->setVisible(!win);
    // A defeat stores no gains, whatever the record holds.
    m_gold = win ? gold : 0;
    m_exp = win ? exp : 0;
    engine::GameSoundManager::playEffectSound(win ? BATTLE_WIN_SOUND_RES : BATTLE_LOSE_SOUND_RES);
    m_lastWin = win;
    m_maxDamage = maxDamage;
    m_maxHits = maxHits;
}

void BattleWinLoseUI::setpopUpBGEvent()
{
    scene::DisplayObject* bg = popUpBG();
    // The flag keeps a second call from adding the listener twice, which onCloseUI would have to
    // undo; it is cleared there.
    if (!bg || m_maskListening)
        return;
    m_maskListening = true;
    bg->addEventListener(scene::TouchEvent::TOUCH, this, &BattleWinLoseUI::onMaskTouch);
}

void BattleWinLoseUI::onMaskTouch(scene::Event& e)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&e);
    // Only a touch that ends on the background counts, so pressing or dragging does not skip.
    if (touch && touch->getTouch(popUpBG(), scene::TouchPhase::ENDED))
        onClickMask();
}

// Queues one step of the sequence. The call holds the window weakly, so a waiting step doesn't
// keep it alive and does nothing once it is gone. m_calls keeps each call so that stopSequence can
// remove it. Without a UI juggler the step is dropped.
void BattleWinLoseUI::later(double seconds, void (BattleWinLoseUI::*step)())
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler)
        return;
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    m_calls.push_back(juggler->delayCall(
        [self, step] {
            auto alive = std::static_pointer_cast<BattleWinLoseUI>(self.lock());
            // A skip has shown everything: the rest of the sequence changes nothing.
            if (alive && !alive->m_returnEff)
                (alive.get()->*step)();
        },
        seconds));
}

// Starts the view that setWin chose. It only adds steps: setWin and onCloseUI empty the queue, so
// showing the window twice without either between would run the sequence double.
void BattleWinLoseUI::onShowUI()
{
    KvUIBase::onShowUI();
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    // The banner's tween is kept apart from the lists that stopSequence empties, so the previous
    // one is taken off here.
    if (m_tween && juggler)
        juggler->remove(m_tween);
    m_tween.reset();
    if (m_lastWin && m_imageWin) {
        // The banner springs from a fifth of its size to full size in 0.2 seconds, ahead of the
        // first step at 0.3.
        m_imageWin->setScaleX(0.2);
        m_imageWin->setScaleY(0.2);
        m_tween = std::make_shared<scene::Tween>(m_imageWin, 0.2);
        m_tween->scaleTo(1);
        if (m_bgTxtHide)
            m_bgTxtHide->setVisible(false);
        if (m_bgImgHide)
            m_bgImgHide->setVisible(false);
        // The statistics and the gains appear one after another.
        for (const auto& item : {m_bgTxtHits, m_bgTxtDamage}) {
            if (item)
                item->setVisible(false);
        }
        // These texts are emptied, not hidden, so the later steps need only set their words.
        // setWin has already made them visible.
        for (const auto& text : {m_txtMaxHits, m_txtMaxDamage, m_txtGold, m_txtExp}) {
            if (text)
                text->setText("");
        }
        for (const auto& icon : {m_bgGlod, m_bgExp}) {
            if (icon)
                icon->setVisible(false);
        }
        later(kHitsAt, &BattleWinLoseUI::showHits);
        later(kDamageAt, &BattleWinLoseUI::showDamage);
        // A gold and an experience ball leave together, each only for a gain; every arrival counts for both.
        const std::int32_t balls = (m_gold != 0 ? 1 : 0) + (m_exp != 0 ? 1 : 0);
        for (std::int32_t k = 0; k < COUNT_STEPS; ++k) {
            for (std::int32_t b = 0; b < balls; ++b)
                later(kFirstArrivalAt + kArrivalStep * k, &BattleWinLoseUI::countArrival);
        }
    } else if (m_imageLose) {
        m_imageLose->setAlpha(0.1);
        m_tween = std::make_shared<scene::Tween>(m_imageLose, 2.0);
        m_tween->fadeTo(1);
        if (m_bgTxtHide)
            m_bgTxtHide->setVisible(true);
        if (m_bgImgHide)
            m_bgImgHide->setVisible(true);
    }
    if (m_tween && juggler)
        juggler->add(m_tween);
}

void BattleWinLoseUI::showHits()
{
    if (m_bgTxtHits)
        m_bgTxtHits->setVisible(true);
    if (m_txtMaxHits)
        m_txtMaxHits->setText(std::to_string(m_maxHits));
}

void BattleWinLoseUI::showDamage()
{
    if (m_bgTxtDamage)
        m_bgTxtDamage->setVisible(true);
    if (m_txtMaxDamage)
        m_txtMaxDamage->setText(std::to_string(m_maxDamage));
    for (const auto& icon : {m_bgGlod, m_bgExp}) {
        if (icon)
            icon->setVisible(true);
    }
    // Starts the count afresh at each showing, as the counter keeps its value from the last one.
    m_countNum = 0;
    setCountTexts(0);
}

// Divides before multiplying, so the steps are whole and below the fifteenth can't pass the total
// or overflow. A total of 100 grows by 6, shows +84 at step 14 and jumps to +100 at 15. A total of
// 10 shows +0 until then. Steps above 15, which occur when both gains count, still show the total.
void BattleWinLoseUI::setCountTexts(std::int32_t k)
{
    auto text = [k](std::int32_t total) {
        return "+" + std::to_string(k >= COUNT_STEPS ? total : total / COUNT_STEPS * k);
    };
    if (m_txtGold)
        m_txtGold->setText(text(m_gold));
    if (m_txtExp)
        m_txtExp->setText(text(m_exp));
}

void BattleWinLoseUI::countArrival()
{
    // A gold and an experience ball arrive each time; both counts grow with either.
    ++m_countNum;
    setCountTexts(m_countNum);
}

void BattleWinLoseUI::onClickMask()
{
    // A defeat has no sequence to skip.
    if (!m_lastWin)
        return;
    for (const auto& item : {m_bgTxtDamage, m_bgTxtHits}) {
        if (item)
            item->setVisible(true);
    }
    for (const auto& icon : {m_bgGlod, m_bgExp}) {
        if (icon)
            icon->setVisible(true);
    }
    if (m_txtMaxDamage)
        m_txtMaxDamage->setText(std::to_string(m_maxDamage));
    if (m_txtMaxHits)
        m_txtMaxHits->setText(std::to_string(m_maxHits));
    setCountTexts(COUNT_STEPS);
    // From here the waiting steps do nothing when their time comes. Without this a tap before 0.9
    // seconds would be undone by showDamage, which puts the gains back to +0.
    m_returnEff = true;
}

// Can be called at any time, even with nothing queued. Without a juggler only the lists are
// emptied.
void BattleWinLoseUI::stopSequence()
{
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        for (const auto& call : m_calls)
            juggler->remove(call);
        for (const auto& tween : m_effTweens)
            juggler->remove(tween);
    }
    m_calls.clear();
    m_effTweens.clear();
}

void BattleWinLoseUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    if (scene::DisplayObject* bg = popUpBG(); bg && m_maskListening)
        bg->removeEventListener(scene::TouchEvent::TOUCH, this, &BattleWinLoseUI::onMaskTouch);
    // Cleared even when there is no background to leave, so that the next showing can listen
    // again.
    m_maskListening = false;
    stopSequence();
    m_returnEff = false;
}

// Unlike Replay, this disposes of the battle, and does so before closing the window.
void BattleWinLoseUI::onClickOK()
{
    engine::GameSoundManager::playEffectSound(CLOSE_SOUND_RES);
    BattleManager::clearAndDisposeBattle();
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, true);
}

// Closes the window before the battle starts over and leaves the battle undisposed, since
// replayBattle follows. The last argument to closeUI also differs from the one OK passes.
void BattleWinLoseUI::onClickReplay()
{
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, false);
    engine::GameSoundManager::playEffectSound(CLOSE_SOUND_RES);
    BattleManager::replayBattle();
}

} // namespace kv::battle
