#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kv::platform {
class EventLoop;
class HttpClient;
} // namespace kv::platform

namespace kv::app {

class IStartScreens;
class StartRequest;

// The game notice: the free text the remote configuration's "noticeUrl" names, fetched once a start and kept.
// It goes into the login notice window when it arrives while the login screens are up, or as they come up
// when it arrived first.
class NoticeManager {
public:
    NoticeManager(platform::EventLoop& loop, platform::HttpClient& http, IStartScreens* screens);
    ~NoticeManager();
    NoticeManager(const NoticeManager&) = delete;
    NoticeManager& operator=(const NoticeManager&) = delete;

    // Starts the download; an empty address asks nothing.
    void loadNotice(const std::string& url);
    // The login screens are up: they take the text now if it came first.
    void loginShown();
    // The loaded text; none before it arrives.
    const std::optional<std::string>& noticContent() const { return m_noticeContent; }

private:
    platform::EventLoop& m_loop;
    platform::HttpClient& m_http;
    IStartScreens* m_screens;
    std::string m_noticeUrl;
    std::unique_ptr<StartRequest> m_noticeLoader;
    std::optional<std::string> m_noticeContent;
    bool m_loginShown = false;
};

} // namespace kv::app
