#include "game/player/CountDowns.h"

#include "base/TimeUtil.h"
#include "game/RunContext.h"
#include "net/GameClient.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/records/countDown.h"
#include "scene/display/DisplayObject.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"

namespace kv::game {

CountDowns::CountDowns() { RunContext::join(&RunContext::setCountDowns, this); }

CountDowns::~CountDowns() { RunContext::leave(&RunContext::countDowns, &RunContext::setCountDowns, this); }

CountDowns* CountDowns::current() { return RunContext::slot(&RunContext::countDowns); }

CountDowns::Entry* CountDowns::find(std::string_view code)
{
    const auto it = m_entries.find(code);
    return it == m_entries.end() ? nullptr : &it->second;
}

const CountDowns::Entry* CountDowns::find(std::string_view code) const
{
    const auto it = m_entries.find(code);
    return it == m_entries.end() ? nullptr : &it->second;
}

void CountDowns::listen(net::GameClient& client, scene::DisplayObject* uiSprite)
{
    m_checkListener = client.on<net::messages::PlayerCountDownCheckNotify>(this, &CountDowns::onContDownCheck, 0);
    // Held: the layer outlives the run's countdowns or not, and either way the refresh ends with them.
    m_frames = uiSprite ? uiSprite->subscribe(scene::Event::ENTER_FRAME, [this] { runCD(); }) : scene::Subscription();
}

void CountDowns::setItemCD(std::string_view itemCDFlag, std::int32_t time, bool checkCD)
{
    if (itemCDFlag.empty())
        return;
    Entry& entry = m_entries[std::string(itemCDFlag)];
    entry.limiter.emplace(time);
    entry.checkCD = checkCD;
}

std::int64_t CountDowns::getItemCDLeftTime(std::string_view itemCDFlag) const
{
    const Entry* entry = itemCDFlag.empty() ? nullptr : find(itemCDFlag);
    if (!entry || !entry->limiter)
        return 0;
    return entry->limiter->timelimit() - entry->limiter->totalTimeInMS();
}

bool CountDowns::checkItemCD(std::string_view itemCDFlag)
{
    Entry* entry = itemCDFlag.empty() ? nullptr : find(itemCDFlag);
    if (!entry || !entry->limiter)
        return false;
    // Without re-arming: a cooldown that has run out must not start again because someone asked.
    return !entry->limiter->checkTimeout(true);
}

bool CountDowns::getCheckCDObject(std::string_view itemCDFlag) const
{
    const Entry* entry = itemCDFlag.empty() ? nullptr : find(itemCDFlag);
    return entry && entry->checkCD.value_or(false);
}

const base::TimeLimiter* CountDowns::gettimerObj(std::string_view itemCDFlag) const
{
    const Entry* entry = itemCDFlag.empty() ? nullptr : find(itemCDFlag);
    return entry && entry->limiter ? &*entry->limiter : nullptr;
}

void CountDowns::initCDField(std::string_view itemCDFlag, const std::shared_ptr<scene::TextField>& txtField,
                             bool showHHMMSS, bool txtIsVisib, FinishFunc finishFun, std::string str)
{
    if (itemCDFlag.empty() || !txtField)
        return;
    Entry& entry = m_entries[std::string(itemCDFlag)];
    entry.txt = txtField;
    entry.bound = true;
    if (showHHMMSS)
        entry.showStyle = true;
    if (txtIsVisib)
        entry.textIsVisible = true;
    if (finishFun)
        entry.finishFunc = std::move(finishFun);
    entry.str = std::move(str);
}

void CountDowns::pauseCountDown(std::string_view itemCDFlag)
{
    if (!itemCDFlag.empty())
        m_pauseArray.emplace(itemCDFlag);
}

void CountDowns::beginCountDown(std::string_view itemCDFlag)
{
    const auto it = m_pauseArray.find(itemCDFlag);
    if (it != m_pauseArray.end())
        m_pauseArray.erase(it);
}

void CountDowns::removeCountDown(std::string_view itemCDFlag)
{
    if (itemCDFlag.empty())
        return;
    if (const auto it = m_entries.find(itemCDFlag); it != m_entries.end())
        m_entries.erase(it);
    beginCountDown(itemCDFlag);
}

void CountDowns::onContDownCheck(const net::messages::PlayerCountDownCheckNotify& notify)
{
    for (const auto& item : notify.cdItems) {
        if (item)
            setItemCD(item->code, item->cdTimeLeftInMS, item->checkCD);
    }
}

void CountDowns::runCD()
{
    if (!m_checkTime)
        m_checkTime.emplace(1000);
    if (!m_checkTime->checkTimeout())
        return;
    // Finish functions may set or remove countdowns: the walk goes on from the next entry, found again by code
    // after a finish function ran, so a second's pass copies nothing (countdowns set meanwhile after the
    // current code are met in this pass).
    auto it = m_entries.begin();
    while (it != m_entries.end()) {
        Entry* entry = &it->second;
        if (m_pauseArray.contains(it->first) || !entry->limiter || !entry->bound) {
            ++it;
            continue;
        }
        const std::shared_ptr<scene::TextField> txt = entry->txt.lock();
        if (!txt) {
            // The window is gone: nothing to show, and its finish function belongs to it.
            entry->bound = false;
            entry->finishFunc = {};
            ++it;
            continue;
        }
        std::int64_t left = entry->limiter->timelimit() - entry->limiter->totalTimeInMS();
        // Over at zero already: kept until a negative reading, a countdown met at exactly zero would finish twice.
        if (left <= 0) {
            entry->limiter.reset();
            left = 0;
        }
        if (!txt->stage()) {
            ++it; // a closed window's field is not written
            continue;
        }
        const double ms = static_cast<double>(left);
        const std::string time = entry->showStyle ? base::TimeUtil::getTimeStringHHMMSS(ms, "hhmmss", false)
                                                  : base::TimeUtil::getTimeStringWeek(ms);
        txt->setText(time + entry->str);
        if (!entry->textIsVisible || left > 0) {
            ++it;
            continue;
        }
        txt->setText("");
        const FinishFunc finish = entry->finishFunc;
        if (!finish) {
            ++it;
            continue;
        }
        const std::string code = it->first;
        finish();
        it = m_entries.upper_bound(code);
    }
}

void CountDowns::clear()
{
    m_entries.clear();
    m_pauseArray.clear();
    m_checkTime.reset();
}

} // namespace kv::game
