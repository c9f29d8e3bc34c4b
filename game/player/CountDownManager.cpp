#include "game/player/CountDownManager.h"

#include <vector>

#include "base/TimeUtil.h"
#include "net/GameClient.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/records/countDown.h"
#include "scene/display/DisplayObject.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"

namespace kv::game {

std::map<std::string, CountDownManager::Entry, std::less<>> CountDownManager::s_entries;
std::set<std::string, std::less<>> CountDownManager::s_pauseArray;
std::optional<base::TimeLimiter> CountDownManager::s_checkTime;

namespace {

// One listener however often init runs.
net::CommandSubscription s_checkListener;

} // namespace

CountDownManager::Entry* CountDownManager::find(std::string_view code)
{
    const auto it = s_entries.find(code);
    return it == s_entries.end() ? nullptr : &it->second;
}

void CountDownManager::init(net::GameClient& client, scene::DisplayObject* uiSprite)
{
    s_checkListener = client.on<net::messages::PlayerCountDownCheckNotify>(&CountDownManager::onContDownCheck, 0);
    if (uiSprite)
        uiSprite->addEventListener(scene::Event::ENTER_FRAME, [] { runCD(); });
}

void CountDownManager::setItemCD(std::string_view itemCDFlag, std::int32_t time, bool checkCD)
{
    if (itemCDFlag.empty())
        return;
    Entry& entry = s_entries[std::string(itemCDFlag)];
    entry.limiter.emplace(time);
    entry.checkCD = checkCD;
}

std::int64_t CountDownManager::getItemCDLeftTime(std::string_view itemCDFlag)
{
    const Entry* entry = itemCDFlag.empty() ? nullptr : find(itemCDFlag);
    if (!entry || !entry->limiter)
        return 0;
    return entry->limiter->timelimit() - entry->limiter->totalTimeInMS();
}

bool CountDownManager::checkItemCD(std::string_view itemCDFlag)
{
    Entry* entry = itemCDFlag.empty() ? nullptr : find(itemCDFlag);
    if (!entry || !entry->limiter)
        return false;
    // Without re-arming: a cooldown that has run out must not start again because someone asked.
    return !entry->limiter->checkTimeout(true);
}

bool CountDownManager::getCheckCDObject(std::string_view itemCDFlag)
{
    const Entry* entry = itemCDFlag.empty() ? nullptr : find(itemCDFlag);
    return entry && entry->checkCD.value_or(false);
}

const base::TimeLimiter* CountDownManager::gettimerObj(std::string_view itemCDFlag)
{
    const Entry* entry = itemCDFlag.empty() ? nullptr : find(itemCDFlag);
    return entry && entry->limiter ? &*entry->limiter : nullptr;
}

void CountDownManager::initCDField(std::string_view itemCDFlag, const std::shared_ptr<scene::TextField>& txtField,
                                   bool showHHMMSS, bool txtIsVisib, FinishFunc finishFun, std::string str)
{
    if (itemCDFlag.empty() || !txtField)
        return;
    Entry& entry = s_entries[std::string(itemCDFlag)];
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

void CountDownManager::pauseCountDown(std::string_view itemCDFlag)
{
    if (!itemCDFlag.empty())
        s_pauseArray.emplace(itemCDFlag);
}

void CountDownManager::beginCountDown(std::string_view itemCDFlag)
{
    const auto it = s_pauseArray.find(itemCDFlag);
    if (it != s_pauseArray.end())
        s_pauseArray.erase(it);
}

void CountDownManager::removeCountDown(std::string_view itemCDFlag)
{
    if (itemCDFlag.empty())
        return;
    if (const auto it = s_entries.find(itemCDFlag); it != s_entries.end())
        s_entries.erase(it);
    beginCountDown(itemCDFlag);
}

void CountDownManager::onContDownCheck(const net::messages::PlayerCountDownCheckNotify& notify)
{
    for (const auto& item : notify.cdItems) {
        if (item)
            setItemCD(item->code, item->cdTimeLeftInMS, item->checkCD);
    }
}

void CountDownManager::runCD()
{
    if (!s_checkTime)
        s_checkTime.emplace(1000);
    if (!s_checkTime->checkTimeout())
        return;
    // Finish functions may set or remove countdowns: the walk goes on from the next entry, found again by code
    // after a finish function ran, so a second's pass copies nothing (countdowns set meanwhile after the
    // current code are met in this pass).
    auto it = s_entries.begin();
    while (it != s_entries.end()) {
        Entry* entry = &it->second;
        if (s_pauseArray.contains(it->first) || !entry->limiter || !entry->bound) {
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
        it = s_entries.upper_bound(code);
    }
}

void CountDownManager::clearAll()
{
    s_entries.clear();
    s_pauseArray.clear();
    s_checkTime.reset();
}

} // namespace kv::game
