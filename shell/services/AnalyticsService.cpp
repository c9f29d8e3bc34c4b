/*
 * Registers the run's analytics with the current PlatformService, stores the collector and settles
 * the first-install flag when the collector is handed over.
 */
#include "shell/services/AnalyticsService.h"

#include "base/Debugger.h"

namespace kv::shell {

AnalyticsService::AnalyticsService(IUserConfig* userConfig)
    : m_userConfig(userConfig)
{
    if (PlatformService* platform = PlatformService::current())
        platform->setAnalytics(this);
}

AnalyticsService::~AnalyticsService()
{
    PlatformService* platform = PlatformService::current();
    // The slot is cleared only while it still names this instance, so a successor that has already
    // registered stays reachable.
    if (platform && platform->analytics() == this)
        platform->setAnalytics(nullptr);
}

void AnalyticsService::setCollecter(std::shared_ptr<IDataCollecter> collecter)
{
    m_collecter = std::move(collecter);
    if (!m_userConfig) {
        base::Debugger::log("DataCollecterManager: no user record, first install not decided");
        m_isFirstInstall = false;
        return;
    }
    const base::JsonValue* config = m_userConfig->userConfig();
    // A missing record or flag counts as a first install; saving false below makes the next start
    // read false.
    m_isFirstInstall = config ? base::JSONUtil::getBoolean(*config, {"isFirst"}, true) : true;
    if (m_isFirstInstall) {
        m_userConfig->setBoolean("isFirst", false);
        m_userConfig->saveUserConfig();
    }
}

IDataCollecter* PlatformService::runCollecter()
{
    AnalyticsService* analytics = AnalyticsService::current();
    return analytics ? analytics->collecter().get() : nullptr;
}

} // namespace kv::shell
