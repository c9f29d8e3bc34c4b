#include "game/player/CountDownManager.h"

#include "game/player/CountDowns.h"

namespace kv::game {

// Between runs there are no countdowns: nothing runs, nothing is kept.

void CountDownManager::init(net::GameClient& client, scene::DisplayObject* uiSprite)
{
    if (CountDowns* c = CountDowns::current())
        c->listen(client, uiSprite);
}

void CountDownManager::setItemCD(std::string_view itemCDFlag, std::int32_t time, bool checkCD)
{
    if (CountDowns* c = CountDowns::current())
        c->setItemCD(itemCDFlag, time, checkCD);
}

std::int64_t CountDownManager::getItemCDLeftTime(std::string_view itemCDFlag)
{
    const CountDowns* c = CountDowns::current();
    return c ? c->getItemCDLeftTime(itemCDFlag) : 0;
}

bool CountDownManager::checkItemCD(std::string_view itemCDFlag)
{
    CountDowns* c = CountDowns::current();
    return c && c->checkItemCD(itemCDFlag);
}

bool CountDownManager::getCheckCDObject(std::string_view itemCDFlag)
{
    const CountDowns* c = CountDowns::current();
    return c && c->getCheckCDObject(itemCDFlag);
}

const base::TimeLimiter* CountDownManager::gettimerObj(std::string_view itemCDFlag)
{
    const CountDowns* c = CountDowns::current();
    return c ? c->gettimerObj(itemCDFlag) : nullptr;
}

void CountDownManager::initCDField(std::string_view itemCDFlag, const std::shared_ptr<scene::TextField>& txtField,
                                   bool showHHMMSS, bool txtIsVisib, FinishFunc finishFun, std::string str)
{
    if (CountDowns* c = CountDowns::current())
        c->initCDField(itemCDFlag, txtField, showHHMMSS, txtIsVisib, std::move(finishFun), std::move(str));
}

void CountDownManager::pauseCountDown(std::string_view itemCDFlag)
{
    if (CountDowns* c = CountDowns::current())
        c->pauseCountDown(itemCDFlag);
}

void CountDownManager::beginCountDown(std::string_view itemCDFlag)
{
    if (CountDowns* c = CountDowns::current())
        c->beginCountDown(itemCDFlag);
}

void CountDownManager::removeCountDown(std::string_view itemCDFlag)
{
    if (CountDowns* c = CountDowns::current())
        c->removeCountDown(itemCDFlag);
}

void CountDownManager::onContDownCheck(const net::messages::PlayerCountDownCheckNotify& notify)
{
    if (CountDowns* c = CountDowns::current())
        c->onContDownCheck(notify);
}

void CountDownManager::runCD()
{
    if (CountDowns* c = CountDowns::current())
        c->runCD();
}

bool CountDownManager::isPaused(std::string_view itemCDFlag)
{
    const CountDowns* c = CountDowns::current();
    return c && c->isPaused(itemCDFlag);
}

void CountDownManager::clearAll()
{
    if (CountDowns* c = CountDowns::current())
        c->clear();
}

} // namespace kv::game
