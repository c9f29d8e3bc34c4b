#include "app/NoticeManager.h"

#include <cstdint>
#include <vector>

#include "app/StartHooks.h"
#include "app/StartRequest.h"

namespace kv::app {

NoticeManager::NoticeManager(platform::EventLoop& loop, platform::HttpClient& http, IStartScreens* screens)
    : m_loop(loop)
    , m_http(http)
    , m_screens(screens)
{
}

NoticeManager::~NoticeManager() = default;

void NoticeManager::loadNotice(const std::string& url)
{
    if (url.empty())
        return;
    m_noticeUrl = url;
    // A failed download is asked again after the start chain's growing wait, not a millisecond later, and a host
    // that keeps answering with failures is given up after its few retries: asked again at once, a failing
    // notice host would take a request a millisecond for as long as the player stays on the login screens.
    m_noticeLoader = std::make_unique<StartRequest>(
        m_loop, m_http, "notice", [url] { return url; },
        [this](std::vector<std::uint8_t>& body) {
            m_noticeContent.emplace(body.begin(), body.end());
            if (m_loginShown && m_screens)
                m_screens->showNotice(*m_noticeContent);
            return std::string();
        },
        [](const std::string&, const std::string&, std::int64_t) {});
    m_noticeLoader->start();
}

void NoticeManager::loginShown()
{
    m_loginShown = true;
    if (m_noticeContent && m_screens)
        m_screens->showNotice(*m_noticeContent);
}

} // namespace kv::app
