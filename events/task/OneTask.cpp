/*
 * Shows one task as a list row with its texts, progress and award icons, and with a GO button, a
 * claim mark or a done mark. setdata fills the row from the task's JSON and ends in taskType,
 * which derives the state from TaskManager (goal met) and TaskState (reward taken) and repaints
 * the background. A tap on a claimable row sends the claim and waits; the world's answer marks the
 * task done and plays tips for money, gold and experience. When the first tip ends, TaskState is
 * told. m_index steers that part: it counts the tips started and is -1 once the finish is
 * reported.
 */
#include "events/task/OneTask.h"

#include <algorithm>

#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "events/task/TaskAtlas.h"
#include "events/task/TaskManager.h"
#include "events/task/TaskState.h"
#include "game/GameContext.h"
#include "game/macro/ClientActionMacro.h"
#include "kit/Scale9Image.h"
#include "net/GameClient.h"
#include "net/messages/mail/task.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIBase.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::events {

using namespace net::messages;

namespace {

// Entry i of both tables belongs to slot i, the index m_amounts, m_icons and m_awardFrames share.
// A name does not fix what its slot shows, because changeT fills the slots in the order of the
// awards present.
constexpr std::array<std::string_view, 4> kAmountNames{"integralTXt", "goldTxt", "expTxt", "clearTxt"};
constexpr std::array<std::string_view, 4> kIconNames{"Bg_3", "Bg_4", "Bg_exp", "Bg_clear"};
// The anchors for the award tips, used in this order; setEffectTips starts no tip beyond the last.
constexpr std::array<std::string_view, 3> kPointNames{"point0", "point1", "point2"};
constexpr double kPicX = 28.5;
constexpr double kPicY = 23.5;
// The first two award icons line up with the row's second line.
constexpr double kFirstIconsY = 86;

std::string text(std::string_view key) { return ui::DiversityManager::getString("task", key); }

} // namespace

// build runs only once a shared owner exists, as shared_from_this does not work inside a
// constructor. A row made without build has no layout.
std::shared_ptr<OneTask> OneTask::create(TaskState& state)
{
    auto row = std::make_shared<OneTask>(state);
    row->build();
    return row;
}

OneTask::OneTask(TaskState& state)
    : m_state(state)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    // The names have to be registered before build, which hands this table to the layout parser.
    m_members.add("goBtn", m_goBtn);
    m_members.add("payBtn", m_payBtn);
    m_members.add("titleTxt", m_titleTxt);
    m_members.add("describeTxt", m_describeTxt);
    m_members.add("taskNumTxt", m_taskNumTxt);
    m_members.add("rewardTxt", m_rewardTxt);
    for (std::size_t i = 0; i < kAmountNames.size(); ++i) {
        m_members.add(kAmountNames[i], m_amounts[i]);
        m_members.add(kIconNames[i], m_icons[i]);
    }
    m_members.add("Bg_1", m_bg1);
    m_members.add("getReward", m_getReward);
    m_members.add("accomplishPic", m_accomplishPic);
    for (std::size_t i = 0; i < kPointNames.size(); ++i)
        m_members.add(kPointNames[i], m_points[i]);
}

OneTask::~OneTask() = default;

void OneTask::build()
{
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(
        layout.get(), *this, &m_members,
        [](const ui::LayoutChild& child) -> ui::KvUIBase::DisplayObjectPtr {
            if (child.childKind == ui::ChildKind::LocationPoint)
                return std::make_shared<scene::Sprite>();
            if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image)
                return ui::WindowKit::childImage(TASK_UI_RES, child);
            return nullptr;
        },
        [this](const ui::LayoutChild& child, const ui::KvUIBase::DisplayObjectPtr& object) {
            // Children with Bg_ in their name, the award icons among them, move into one sprite
            // that is flattened as a unit. A later change to them needs another flatten, which
            // refreshBG does.
            if (object && child.name.find("Bg_") != std::string::npos)
                m_flateenSprite->addChild(object);
        });
    // Index 0 puts the backgrounds beneath the texts and buttons.
    addChildAt(m_flateenSprite, 0);
    m_flateenSprite->flatten();
    m_index = 0;
    if (m_rewardTxt)
        m_rewardTxt->setText(text("reward"));
    if (m_goBtn) {
        m_goBtn->setLabel(text("goBtn"));
        m_goBtn->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { goBtnClickFun(); });
    }
    if (m_payBtn) {
        m_payBtn->setLabel(text("payBtn"));
        m_payBtn->setVisible(false);
    }
}

ui::KvTextField* OneTask::amountText(std::size_t slot) const
{
    return slot < m_amounts.size() ? m_amounts[slot].get() : nullptr;
}

scene::Image* OneTask::awardIcon(std::size_t slot) const
{
    return slot < m_icons.size() ? m_icons[slot].get() : nullptr;
}

void OneTask::setdata(const base::JsonValue* row)
{
    // A row that changes task stops waiting for the old one.
    if (m_claimPending && (!row || base::JSONUtil::getInt(row, {"taskId"}, 0) != m_taskId))
        endClaim();
    // Only the pointer is kept, so the JSON has to outlive the row's use of it: taskType and
    // goBtnClickFun read it again later. A null row gives task 0, which counts neither as achieved
    // nor as finished.
    m_data = row;
    setData(row ? std::any(base::JSONUtil::getInt(row, {"taskId"}, 0)) : std::any());
    m_taskId = row ? base::JSONUtil::getInt(row, {"taskId"}, 0) : 0;
    // Named by task, so a player script finds a task's row and its GO among the rows of both lists.
    setName("task" + std::to_string(m_taskId));
    if (m_goBtn)
        m_goBtn->setName("taskGo" + std::to_string(m_taskId));
    if (m_titleTxt)
        m_titleTxt->setText(base::JSONUtil::getStr(row, {"taskName"}));
    if (m_describeTxt)
        m_describeTxt->setText(base::JSONUtil::getStr(row, {"detail"}));
    m_money = base::JSONUtil::getInt(row, {"onFinished", "addMoney"}, 0);
    m_gold = base::JSONUtil::getInt(row, {"onFinished", "addGold"}, 0);
    m_exp = base::JSONUtil::getInt(row, {"onFinished", "addRoleExp"}, 0);
    // Clear coins have no field of their own; they are the count of item sd000 among the received
    // items.
    const base::JsonValue* items = base::JSONUtil::getObject(row, {"onFinished", "receiveItems"});
    m_clearCoin = items ? base::JSONUtil::getInt(items, {"sd000"}, 0) : 0;
    // The slots are emptied first because changeT takes the first free one. A task with 100 money
    // and 50 experience gets coinIcon in slot 0 and exp in slot 1, with no gap for the absent
    // gold.
    clearGoldShow();
    if (m_money > 0)
        changeT("coinIcon", m_money);
    if (m_gold > 0)
        changeT("glod1", m_gold);
    if (m_exp > 0)
        changeT("exp", m_exp);
    if (m_clearCoin > 0)
        changeT("clearCoin", m_clearCoin);

    // The value has the form file#frame, split at the first #. Without a # no picture is looked
    // up.
    const std::string icon = base::JSONUtil::getStr(row, {"iconRes"});
    if (const auto hash = icon.find('#'); hash != std::string::npos) {
        auto texture = ui::WindowKit::frame(icon.substr(0, hash), icon.substr(hash + 1));
        if (texture) {
            if (m_pic)
                m_pic->removeFromParent();
            m_pic = std::make_shared<scene::Image>(texture);
            m_pic->setX(kPicX);
            m_pic->setY(kPicY);
            addChild(m_pic);
        }
    }
    // Comes last: it reads the task set above, and the flatten it leads to brings the icons
    // changed by changeT into view.
    taskType();
}

void OneTask::clearGoldShow()
{
    for (std::size_t i = 0; i < m_amounts.size(); ++i) {
        if (m_amounts[i])
            m_amounts[i]->setText("");
        if (m_icons[i])
            m_icons[i]->setVisible(false);
        // An empty frame name marks the slot as free for changeT.
        m_awardFrames[i].clear();
    }
}

void OneTask::changeT(std::string_view frame, std::int32_t amount)
{
    for (std::size_t i = 0; i < m_amounts.size(); ++i) {
        if (!m_awardFrames[i].empty())
            continue;
        // The slot counts as taken even when its icon or texture is missing, so the next award
        // does not overwrite this amount.
        m_awardFrames[i] = std::string(frame);
        if (m_icons[i]) {
            if (auto texture = ui::CommonAtlas::getCommonTexture(frame)) {
                m_icons[i]->setTexture(texture);
                m_icons[i]->readjustSize();
            }
            if (i < 2)
                m_icons[i]->setY(kFirstIconsY);
            m_icons[i]->setVisible(true);
        }
        if (m_amounts[i])
            m_amounts[i]->setText("X " + std::to_string(amount));
        return;
    }
}

bool OneTask::achieved() const { return m_data && TaskManager::holds(m_data); }

// Id 0 means a row without a task, so it is ruled out before TaskState is asked.
bool OneTask::finished() const { return m_taskId != 0 && m_state.isDone(m_taskId); }

void OneTask::taskType()
{
    std::string progress;
    // Progress past the goal is cut to it: 7 of 5 reads "5/5". A task without progress gets an
    // empty text.
    if (const auto p = TaskManager::progressOf(m_data))
        progress = std::to_string(std::min(p->value, p->target)) + "/" + std::to_string(p->target);
    if (m_taskNumTxt)
        m_taskNumTxt->setText(progress);
    const bool isAchieved = achieved();
    const bool isFinished = finished();
    // The two flags choose what shows: progress and GO while the goal is open, the claim mark once
    // it is met, the done mark when the reward is taken too. The pay button stays hidden
    // throughout.
    ui::WindowKit::setVisible({m_taskNumTxt.get(), m_goBtn.get()}, !isAchieved);
    ui::WindowKit::setVisible({m_getReward.get()}, isAchieved && !isFinished);
    ui::WindowKit::setVisible({m_accomplishPic.get()}, isAchieved && isFinished);
    ui::WindowKit::setVisible({m_payBtn.get()}, false);
    refreshBG();
}

void OneTask::refreshBG()
{
    // Reads the claim mark instead of working out the state again, so taskType has to set its
    // visibility first. A claimable row keeps its skin even while selected or pressed.
    const bool claimable = m_getReward && m_getReward->visible();
    m_skin = claimable ? "9s_8" : (isSelected() || isTouchDown()) ? "9s_2" : "9s_3";
    if (m_bg1)
        if (auto textures = ui::CommonComponentManager::getScale9Textures(m_skin))
            m_bg1->setTextures(textures);
    // Without this the flattened sprite would go on showing the old skin and icons.
    m_flateenSprite->flatten();
}

void OneTask::onTouch(scene::TouchEvent& e)
{
    // A touch on GO is the button's alone: it neither selects the row nor claims.
    if (m_goBtn && m_goBtn->visible()) {
        if (scene::Touch* touch = e.getTouch(this);
            touch && touch->target() && (touch->target() == m_goBtn.get() || m_goBtn->contains(touch->target())))
            return;
    }
    scene::Touch* touch = e.getTouch(this);
    // True only while the base handles the end of a touch. This lets setIsSelected tell a tap from
    // a selection made by code, which must not claim.
    m_inTouchEnd = touch && touch->phase() == scene::TouchPhase::ENDED;
    KvListBarBase::onTouch(e);
    m_inTouchEnd = false;
}

void OneTask::setIsSelected(bool value)
{
    // Compared before the base call, which overwrites the old value.
    const bool changed = value != isSelected();
    KvListBarBase::setIsSelected(value);
    // The base selects on every tap, so the claim goes out on a tap and never on a scroll.
    if (value && m_inTouchEnd && achieved() && !finished())
        claim();
    // The claim above does not depend on this test: a tap on a row already selected changes no
    // selection, yet it can claim, for instance after a timeout.
    if (changed)
        refreshBG();
}

void OneTask::setIsTouchDown(bool value)
{
    const bool changed = value != isTouchDown();
    KvListBarBase::setIsTouchDown(value);
    if (changed)
        refreshBG();
}

void OneTask::claim()
{
    // A pending claim blocks further ones, so repeated taps send a single request.
    if (m_claimPending || !achieved() || finished())
        return;
    net::GameClient* client = game::GameContext::gameClient();
    // Leaves before the pending flag is set, so a later tap can try again.
    if (!client)
        return;
    m_claimPending = true;
    // The listener has to be in place before the request goes out, or the answer could be missed.
    m_finishListener = client->on<PlayerFinishTaskNotify>(this, &OneTask::onFinishTaskNotify, 0);
    // Without an event loop there is no timeout; the wait then ends with the answer or with a
    // change of task.
    if (platform::EventLoop* loop = game::GameContext::loop()) {
        m_claimTimer = std::make_unique<platform::Timer>(*loop);
        // The world sends nothing when it refuses: the row offers the claim again after a while.
        m_claimTimer->startOnce(CLAIM_TIMEOUT_MS, [this] { endClaim(); });
    }
    auto cmd = std::make_shared<PlayerFinishTaskRequest>();
    cmd->taskId = static_cast<std::uint32_t>(m_taskId);
    client->sendNetComamnd(cmd);
}

// Ends the wait for an answer, a timeout or a new task alike. Flag, listener and timer go
// together, so the next claim starts afresh.
void OneTask::endClaim()
{
    m_claimPending = false;
    m_finishListener.reset();
    m_claimTimer.reset();
}

void OneTask::goBtnClickFun()
{
    // Runs the task's macro lines in their order; without such a list GO does nothing.
    const base::JsonValue* macros = base::JSONUtil::getObject(m_data, {"clientMacro"});
    if (!macros || !macros->IsArray())
        return;
    for (const auto& line : macros->GetArray())
        game::ClientActionMacro::doClientActionMacro(base::JSONUtil::toText(line), game::MacroSource::Task);
}

void OneTask::onFinishTaskNotify(const PlayerFinishTaskNotify& c)
{
    // The id has to match and a claim has to be waiting, or the tips would play for a finish this
    // row did not ask for.
    if (static_cast<std::int32_t>(c.taskId) != m_taskId || !m_claimPending)
        return;
    // Recorded early, so that finished is already true when taskType below switches the row to the
    // done mark.
    m_state.addDone(m_taskId);
    // Undoes the -1 left by an earlier finish, with which setEffectTips would start no tip and
    // onClearTips would report nothing.
    m_index = 0;
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_FINISH_TASK);
    endClaim();
    if (m_money >= 1)
        setEffectTips("coinIcon", "X " + std::to_string(m_money));
    if (m_gold > 0)
        setEffectTips("glod1", "X " + std::to_string(m_gold));
    if (m_exp > 0)
        setEffectTips("exp", "X " + std::to_string(m_exp));
    // Still 0 means that no tip started, for example when the task gives only clear coins. No
    // tween will then call onClearTips, so a delayed call does, or a direct one without a juggler.
    if (m_index == 0) {
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
            std::weak_ptr<OneTask> self = std::static_pointer_cast<OneTask>(shared_from_this());
            m_noTipCall = juggler->delayCall(
                [self](const scene::AnimationArgs&) {
                    if (auto row = self.lock())
                        row->onClearTips();
                },
                NO_TIP_DELAY_S);
        } else {
            onClearTips();
        }
    }
    taskType();
}

void OneTask::setEffectTips(std::string_view imgSource, const std::string& str)
{
    // A tip without an anchor is skipped and m_index stays where it is.
    if (m_index < 0 || static_cast<std::size_t>(m_index) >= m_points.size() || !m_points[m_index])
        return;
    scene::Sprite& anchor = *m_points[m_index];
    anchor.removeChildren();
    // A missing frame draws blank; the tip and its timing stay.
    auto texture = ui::CommonAtlas::getCommonTexture(imgSource);
    auto image =
        texture ? std::make_shared<scene::Image>(texture) : ui::WindowKit::image(ui::CommonAtlas::UI_RES, imgSource);
    anchor.addChild(image);
    auto label =
        std::make_shared<ui::KvTextField>(120, 30, str, ui::GameFontManager::NORMAL_FONT_NAME, 24, 0x552211, false);
    label->setHAlign("left");
    // The width is read before the scaling below, so the label is placed by the icon's natural
    // size: a 40 wide icon puts it at 30. Read after setScaleX, it would be 90.
    label->setX(image->width() - 10);
    label->setY(10);
    anchor.addChild(label);
    // Cancels the anchor's own offset, so the icon starts at height 0 of the anchor's parent,
    // enlarged; the tween then brings it to the anchor and shrinks it to 0.7.
    image->setY(-anchor.y());
    image->setScaleX(2.5);
    image->setScaleY(2.5);
    anchor.setAlpha(1);
    auto& tween = m_tweens[m_index];
    if (!tween)
        tween = std::make_shared<scene::Tween>(nullptr, 0, scene::Transitions::LINEAR);
    // Each anchor reuses its tween, which may still be running from an earlier finish, so it
    // leaves the juggler before it is reset.
    ui::WindowKit::stopOnUiJuggler(tween);
    tween->reset(image, TIP_TIME_S, scene::Transitions::EASE_OUT_BACK);
    tween->moveTo(0, 0);
    tween->scaleTo(0.7);
    // The row holds the tween and the tween holds this callback: a strong pointer would close a
    // cycle and keep the row from being freed.
    std::weak_ptr<OneTask> self = std::static_pointer_cast<OneTask>(shared_from_this());
    tween->setOnComplete([self](const scene::AnimationArgs&) {
        if (auto row = self.lock())
            row->onClearTips();
    });
    ui::WindowKit::startOnUiJuggler(tween);
    // Moves on to the next anchor: money and experience take points 0 and 1 and leave m_index at
    // 2.
    ++m_index;
}

// Reached when the first tip ends or when the delay for a finish without tips is over. It empties
// all anchors and stops the other tweens, so they do not come back here.
void OneTask::onClearTips()
{
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (m_points[i] && m_points[i]->numChildren() > 0)
            m_points[i]->removeChildren();
        if (m_tweens[i])
            ui::WindowKit::stopOnUiJuggler(m_tweens[i]);
    }
    // A delayed call still waiting is taken back, so that it cannot cut short the tips of a later
    // finish.
    if (m_noTipCall) {
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_noTipCall);
        m_noTipCall.reset();
    }
    // Once per finish: the first tip to end clears them all.
    if (m_index < 0)
        return;
    // Set before the report, so that a call coming back in from TaskState finds this finish
    // already handled.
    m_index = -1;
    m_state.onFinishTaskNotify(m_taskId);
}

} // namespace kv::events
