#pragma once

#include <memory>

#include "shell/services/IDataCollecter.h"
#include "shell/services/IUserConfig.h"
#include "shell/services/PlatformService.h"

namespace kv::shell {

// The run's analytics: every report goes to the collector, or nowhere when there is none. It decides once, at
// the collector's hand-over, whether this is the first start after installation. The run makes one and drops
// it at its end; while it lives it fills the analytics slot of the run's PlatformService, which
// DataCollecterManager's class-wide calls reach through current(). Made while no PlatformService is current,
// it is reached by nobody.
class AnalyticsService {
public:
    // The user record the first-install flag is read from and saved to (not owned; null: not decided).
    explicit AnalyticsService(IUserConfig* userConfig = nullptr);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The instance of the running run, null between runs.
    static AnalyticsService* current()
    {
        PlatformService* platform = PlatformService::current();
        return platform ? platform->analytics() : nullptr;
    }

    void setUserConfig(IUserConfig* config) { m_userConfig = config; }
    void setCollecter(std::shared_ptr<IDataCollecter> collecter);
    const std::shared_ptr<IDataCollecter>& collecter() const { return m_collecter; }
    // True for the whole run when the user record had no "isFirst" flag at hand-over.
    bool isFirstInstall() const { return m_isFirstInstall; }
    void setFirstInstall(bool first) { m_isFirstInstall = first; }

private:
    IUserConfig* m_userConfig;
    std::shared_ptr<IDataCollecter> m_collecter;
    bool m_isFirstInstall = false;
};

} // namespace kv::shell
