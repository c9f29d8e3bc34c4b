/*
 * Drives the client's start-up from the shell's hand-over to the login scene, one asynchronous
 * step after another, with m_step naming the present one. The order is server list, data2,
 * resource configuration, remote configuration, engine, config bag, table checks, dispatch and a
 * login delay. Downloads report to the player through onFailure, which shows either a countdown or
 * a final error that retry() can take up. Steps follow each other through posts to the event loop,
 * so a finished request is not replaced inside its own callback. Hooks and configuration from the
 * shell must be set before the step that reads them.
 */
#include "app/KvGameSwc.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/StartUrls.h"
#include "base/Debugger.h"
#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/LooseJson.h"
#include "base/WordFilter.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "game/GameContext.h"
#include "platform/http/HttpClient.h"
#include "platform/overlay/NativeSprite.h"
#include "platform/overlay/NativeText.h"
#include "scene_events/Event.h"
#include "shell/ShellEvent.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/DataEventType.h"
#include "shell/services/DazManager.h"
#include "shell/services/PlatformManager.h"
#include "shell/services/PushManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::app {

namespace loose = base::loose;

namespace {

// The reply as a JSON object (an encoded document is unpacked first); "" or why it is not one.
std::string parseObject(std::vector<std::uint8_t>& body, rapidjson::Document& doc)
{
    // parseResourceText works on base::Bytes, so the reply is copied and the caller's body stays
    // as it was received.
    base::Bytes bytes(body.begin(), body.end());
    const std::optional<std::string> text = base::ResourceManager::parseResourceText(bytes);
    if (!text)
        return "the reply is not text";
    if (std::string error = base::JSONUtil::parse(doc, *text); !error.empty())
        return "the reply is refused: " + error;
    if (!doc.IsObject())
        return std::string("the reply is not a JSON object");
    return std::string();
}

// Shows at most one decimal, cut and not rounded: 2000 gives "2", 1500 gives "1.5" and 2750 gives
// "2.7".
std::string secondsText(std::int64_t ms)
{
    return ms % 1000 == 0 ? std::to_string(ms / 1000)
                          : std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100);
}

} // namespace

KvGameSwc::KvGameSwc(KvGameServices services)
    : m_services(std::move(services))
    , m_display(std::make_shared<platform::NativeSprite>())
    , m_remote(m_services.loop, *m_services.http)
    , m_timer(m_services.loop)
    , m_countdown(m_services.loop)
{
    // The built-in configuration, used when no shell hands one over.
    m_config = std::make_shared<rapidjson::Document>();
    // configUrl reads its paths from this document until setConfigObject replaces it whole. The
    // two are not merged, so a shell's object has to bring every key it needs.
    m_config->Parse(R"({"resourceUrl":"/res/resourceUrl","mainSwfUrl":"res/data1","data2url":"/res/data2",)"
                    R"("serverList":"/res/data3","remoteUrl":"/res/remoteUrl","osType":0,"platform":"demo",)"
                    R"("preDecompression":false,"isOpenRecharge":true,"version":"1.1.2"})");
    m_serverList.SetNull();
}

// The timer's callbacks and the loader's listener hold a plain `this`, so they are cut off here.
// Steps made by whileHere hold a weak reference and need no cancelling.
KvGameSwc::~KvGameSwc()
{
    *m_alive = false;
    m_timer.stop();
    if (m_bag)
        if (auto* loader = m_bag->loader())
            loader->removeEventListeners();
}

std::shared_ptr<platform::NativeDisplayObject> KvGameSwc::getDisplayObject() { return m_display; }

// Sets the game host as well, as setConfigObject does; whichever is called last decides. The two
// functions are used only in onData2Loaded, and only if both are set.
void KvGameSwc::setLoadAndSaveFunction(shell::LoadFunction loadFunction, shell::SaveFunction saveFunction,
                                       const std::string& resourceServerUrl)
{
    m_loadFunction = std::move(loadFunction);
    m_saveFunction = std::move(saveFunction);
    m_gameHost = resourceServerUrl;
    game::GameContext::setGameHost(resourceServerUrl);
}

void KvGameSwc::setIsFileExistsFunction(shell::CheckFunction f) { m_isFileExists = std::move(f); }

// The function is handed on, not stored, so it is lost if no lifecycle service exists at this
// moment.
void KvGameSwc::setCopyFileFunction(shell::CopyFunction f)
{
    if (shell::AppLifecycle* lifecycle = shell::DazManager::lifecycle())
        lifecycle->setCopyFileFunction(std::move(f));
}

void KvGameSwc::setPlatformAdapter(std::shared_ptr<shell::IPlatformAdapter> adapter)
{
    shell::PlatformManager::setPlatformAdapter(std::move(adapter));
}

void KvGameSwc::setDataCollecter(std::shared_ptr<shell::IDataCollecter> collecter)
{
    shell::DataCollecterManager::setCollecter(std::move(collecter));
}

void KvGameSwc::setPush(std::shared_ptr<shell::IPush> push) { shell::PushManager::setPush(std::move(push)); }

void KvGameSwc::onKeyDown(platform::NativeKey& e) { shell::DazManager::onKeyDown(e); }

// Anything but a JSON object is ignored and the previous configuration stays. Host, system type,
// platform and version are copied both to fields and to GameContext, because this class and the
// rest of the game each read their own copy.
void KvGameSwc::setConfigObject(std::shared_ptr<rapidjson::Document> obj)
{
    if (!obj || !obj->IsObject())
        return;
    m_config = std::move(obj);
    m_gameHost = loose::toText(loose::member(m_config.get(), "resServerHost"));
    // Goes through text so that 2 and "2" give the same number; text without leading digits gives
    // 0.
    m_osType = static_cast<std::int32_t>(
        std::strtol(loose::toText(loose::member(m_config.get(), "osType")).c_str(), nullptr, 10));
    m_platform = loose::toText(loose::member(m_config.get(), "platform"));
    m_gameVer = loose::toText(loose::member(m_config.get(), "version"));
    game::GameContext::setGameHost(m_gameHost);
    game::GameContext::setOsType(m_osType);
    game::GameContext::setPlatForm(m_platform);
    game::GameContext::setGameVer(m_gameVer);
}

// An empty or absent value stays empty, so that it doesn't turn into an address made of the host
// alone.
std::string KvGameSwc::configUrl(const char* key) const
{
    const std::string value = loose::toText(loose::member(m_config.get(), key));
    return value.empty() ? value : StartUrls::resolve(m_gameHost, value);
}

void KvGameSwc::milestone(const std::string& text)
{
    base::Debugger::log2(text + std::to_string(base::Environment::getTimer()));
}

void KvGameSwc::showStatus(const std::string& text)
{
    m_status = text;
    shell::ShellEvent event;
    event.shellMessage = text;
    dispatchEvent(event);
}

// delayMs tells the two outcomes apart: zero or more means another attempt follows after that
// time, negative means giving up. This function only reports; the attempt itself is scheduled by
// whoever called it.
void KvGameSwc::onFailure(const std::string& what, const std::string& error, std::int64_t delayMs)
{
    m_countdown.stop();
    if (delayMs >= 0) {
        // The due time is fixed once and each tick computes what is left, so late ticks don't add
        // up. With 3000 ms the text starts at 3 seconds and then shows roughly 2 and 1.
        const platform::TimeMs due = m_services.loop.now() + delayMs;
        auto show = [this, what, error, due] {
            const platform::TimeMs left = due - m_services.loop.now();
            if (left <= 0) {
                m_countdown.stop();
                return;
            }
            showStatus("加载 " + what + " 失败，" + secondsText(left) + " 秒后重试 (" + error + ")");
        };
        show();
        // A wait of up to one second gets a single message, since the first tick would come when
        // the wait is already over.
        if (delayMs > 1000)
            m_countdown.startRepeating(1000, show);
        return;
    }
    // A non-empty m_error marks the final state: retry() acts only then, and startGame leaves the
    // display on screen because of it.
    m_error = "无法加载 " + what + ": " + error;
    showStatus(m_error);
    base::Debugger::log("client: start-up stopped: " + m_error);
    // The text field is created at the first final failure and reused afterwards; retry() empties
    // it but leaves it in the display.
    if (!m_errorField) {
        m_errorField = std::make_shared<platform::NativeText>();
        m_errorField->setTextColor(0xFF4040);
        m_errorField->setWidth(900);
        m_errorField->setHeight(80);
        m_errorField->setMultiline(true);
        m_display->addChild(m_errorField);
    }
    m_errorField->setText(m_error);
}

// Builds a request whose failures all go to onFailure. The address comes as a function so that it
// can differ between calls, as the random tag of the data files does.
std::unique_ptr<StartRequest> KvGameSwc::makeRequest(std::string what, std::function<std::string()> url,
                                                     StartRequest::Accept accept)
{
    // Wraps the address function so that each address it produces is recorded in m_requestedUrls
    // before it is used.
    auto logged = [this, url = std::move(url)] {
        std::string next = url();
        m_requestedUrls.push_back(next);
        return next;
    };
    return std::make_unique<StartRequest>(
        m_services.loop, *m_services.http, std::move(what), std::move(logged), std::move(accept),
        [this](const std::string& w, const std::string& e, std::int64_t d) { onFailure(w, e, d); });
}

// Restarts the step that gave up and does nothing while an automatic retry is still counting down,
// because m_error is empty then.
void KvGameSwc::retry()
{
    if (m_error.empty())
        return;
    m_error.clear();
    if (m_errorField)
        m_errorField->setText("");
    // The remote configuration and the config bag have their own retry paths; the remaining
    // downloads share m_request, which may be null between them.
    if (m_step == Step::Remote)
        m_remote.retry();
    else if (m_step == Step::ConfigBag) {
        // Resetting the backoff lets the delays begin anew; otherwise the next failure would
        // continue from the exhausted sequence.
        m_bagBackoff.reset();
        m_bag->loader()->reset();
        m_bag->load(kBagConnections);
    } else if (m_request)
        m_request->retry();
}

// Only the first call has an effect, since requestServerList moves m_step away from Created at
// once.
void KvGameSwc::startMainGame()
{
    if (m_step != Step::Created)
        return;
    if (m_osType == 0 && m_services.addDebugViewer)
        m_services.addDebugViewer(kFrameRate, kDebugViewerMaxTimeMs);
    requestServerList();
    if (shell::DataCollecterManager::isFirstInstall())
        shell::DataCollecterManager::OnEvent(std::string(shell::DataEventType::START_GAME));
    milestone("开始游戏(startMainGame) ");
}

// Wraps a member step for posting to the loop. The weak reference expires together with this
// object, so a step that is still queued at destruction does nothing instead of using a dead
// `this`.
std::function<void()> KvGameSwc::whileHere(void (KvGameSwc::*step)())
{
    return [this, alive = std::weak_ptr<bool>(m_alive), step] {
        if (alive.lock())
            (this->*step)();
    };
}

// The base address is fixed when the step starts, but a new random tag is added each time the
// request asks for its address.
void KvGameSwc::requestServerList()
{
    m_step = Step::ServerList;
    const std::string base = configUrl("serverList");
    m_request = makeRequest(
        "data3", [base] { return StartUrls::withTag(base, StartUrls::randomTag(base::Environment::random())); },
        [this](std::vector<std::uint8_t>& body) {
            rapidjson::Document doc;
            if (std::string why = parseObject(body, doc); !why.empty())
                return why;
            milestone("data3加载完成 ");
            // A reply without "serverList" is still accepted and leaves the list null. A found
            // value is deep-copied with m_serverList's own allocator, because the parsed document
            // ends with this callback.
            m_serverList.SetNull();
            if (const auto found = doc.FindMember("serverList"); found != doc.MemberEnd())
                m_serverList.CopyFrom(found->value, m_serverList.GetAllocator());
            // The next step assigns m_request and so destroys this request; posting lets the
            // callback return first.
            m_services.loop.post(whileHere(&KvGameSwc::requestData2));
            return std::string();
        });
    m_request->start();
}

// Fetches the path of the resource configuration. Unlike the server list, a reply without a usable
// resUrl is refused, since the following steps depend on it.
void KvGameSwc::requestData2()
{
    m_step = Step::Data2;
    const std::string base = configUrl("data2url");
    m_request = makeRequest(
        "data2", [base] { return StartUrls::withTag(base, StartUrls::randomTag(base::Environment::random())); },
        [this](std::vector<std::uint8_t>& body) {
            rapidjson::Document doc;
            if (std::string why = parseObject(body, doc); !why.empty())
                return why;
            // The path is used both for the download address and as the name of the local copy, so
            // only what safeResUrl lets through is kept.
            const auto safe = StartUrls::safeResUrl(loose::toText(loose::member(&doc, "resUrl")));
            if (!safe)
                return std::string("resUrl is not a relative path");
            milestone("data2加载完成 ");
            m_resUrl = *safe;
            m_services.loop.post(whileHere(&KvGameSwc::onData2Loaded));
            return std::string();
        });
    m_request->start();
}

void KvGameSwc::onData2Loaded()
{
    // An existing default context is reused; one is created only if none is there. The platform
    // part below is set in both cases.
    if (!base::ResourceLoaderContext::defaultContext()) {
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setBrowserEnvironment(m_gameHost);
        context->setOS(m_osType);
        base::ResourceLoaderContext::setDefaultContext(context);
    }
    m_context = base::ResourceLoaderContext::defaultContext();
    // File access needs both directions: with only one of the functions set, the context gets
    // neither.
    if (m_loadFunction && m_saveFunction) {
        m_context->setAppEnvironment(
            m_gameHost,
            [load = m_loadFunction](const std::string& path) -> std::shared_ptr<base::Bytes> {
                auto bytes = load(path);
                return bytes ? std::make_shared<base::Bytes>(std::move(*bytes)) : nullptr;
            },
            [save = m_saveFunction](const base::Bytes& bytes, const std::string& path) { save(bytes, path); });
        m_context->isFileExistsFun = m_isFileExists;
    }
    m_context->setPlatform(m_services.loop, m_services.http);
    // A stored copy saves the download and is taken unparsed. If it turns out to be damaged,
    // startEng notices, deletes it and comes back through requestResConfig.
    if (auto local = m_context->loadLocalResource(m_resUrl); local && !local->empty()) {
        m_resData.assign(local->begin(), local->end());
        loadRemoteConfig();
        return;
    }
    requestResConfig();
}

void KvGameSwc::requestResConfig()
{
    m_step = Step::ResConfig;
    const std::string url = StartUrls::resolve(m_gameHost, m_resUrl);
    m_request = makeRequest(
        "resource configuration", [url] { return url; },
        [this](std::vector<std::uint8_t>& body) {
            base::Bytes bytes(body.begin(), body.end());
            const std::optional<std::string> text = base::ResourceManager::parseResourceText(bytes);
            rapidjson::Document doc;
            const std::string error = text ? base::JSONUtil::parse(doc, *text) : std::string("not text");
            if (!error.empty())
                return "the resource configuration is refused: " + error;
            // Checked before saving, so that a reply which is no resource configuration never
            // becomes the stored copy.
            if (!doc.IsObject() || !doc.HasMember("resources"))
                return std::string("the resource configuration does not parse");
            milestone("资源配置文件加载完成 ");
            // The body is kept and saved as received, still encoded if it came that way; startEng
            // unpacks it when needed.
            m_resData = std::move(body);
            m_context->saveLocalResource(m_resData, m_resUrl);
            m_services.loop.post(whileHere(&KvGameSwc::loadRemoteConfig));
            return std::string();
        });
    m_request->start();
}

void KvGameSwc::loadRemoteConfig()
{
    m_step = Step::Remote;
    // The download is over, so the request is released. This step can run twice, once with a
    // damaged stored copy and again after its replacement has been fetched.
    m_request.reset();
    milestone("开始加载remoteUrl ");
    m_remote.loadRemoteConfig(
        configUrl("remoteUrl"),
        [this] {
            milestone("remoteUrl加载完成 ");
            startEng();
        },
        [this](const std::string& w, const std::string& e, std::int64_t d) { onFailure(w, e, d); });
}

// Creates the resource manager from m_resData, then starts the engine, which calls back when it is
// up. An unreadable text becomes "" and is left to initializeInstance to judge.
void KvGameSwc::startEng()
{
    m_step = Step::Engine;
    base::Bytes bytes(m_resData.begin(), m_resData.end());
    const std::string text = base::ResourceManager::parseResourceText(bytes).value_or("");
    try {
        base::ResourceManager::initializeInstance(text, m_context);
    } catch (const std::exception& error) {
        // A stored copy that no longer parses: forget it and fetch the configuration again.
        base::Debugger::log("加载错误了  resource configuration: " + std::string(error.what()));
        m_context->deleteLocalResource(m_resUrl);
        requestResConfig();
        return;
    }
    // Without a startEngine service the callback is posted, so onStarted runs from the loop and
    // not inside this call.
    auto started = whileHere(&KvGameSwc::onStarted);
    if (m_services.startEngine)
        m_services.startEngine(m_gameHost, m_resUrl, m_osType, std::move(started));
    else
        m_services.loop.post(std::move(started));
}

// The step check lets only the first callback through, so the bag is not filled nor its listener
// added twice.
void KvGameSwc::onStarted()
{
    if (m_step != Step::Engine)
        return;
    m_step = Step::ConfigBag;
    milestone("开始importResourceByUrd ");
    auto* manager = base::ResourceManager::instance();
    m_bag = manager->getBag("config", true);
    for (const std::string_view res : ConfigDispatch::bagResources())
        m_bag->importResourceByUrd(res);
    for (const std::string& res : m_services.preload)
        m_bag->importResourceByUrd(res);
    milestone("开始加载所有资源 ");
    // Added before loading starts, so that a load which finishes quickly is not missed. Retries go
    // through the same loader and don't add it again.
    m_bag->loader()->addEventListener(base::LoadingEvent::COMPLETE, [this] { onBagComplete(); });
    m_bag->load(kBagConnections);
}

// COMPLETE also arrives when some items failed, so success is judged from itemsError(). Any
// required item in it leads to a reload; failed preloads alone do not.
void KvGameSwc::onBagComplete()
{
    if (m_step != Step::ConfigBag)
        return;
    auto* loader = m_bag->loader();
    // The preload lists are art for later use: one that fails is logged and start-up goes on without it (the
    // windows then draw without those skins); a failed table or text stops start-up as before.
    std::string names;
    std::string skipped;
    for (const auto& record : loader->itemsError()) {
        // Sorts by membership in the preload list. If a preload "a" and the tables "b" and "c"
        // fail, skipped is "a" and names is "b, c", and only the latter holds start-up back.
        const bool preload =
            std::find(m_services.preload.begin(), m_services.preload.end(), record->id) != m_services.preload.end();
        std::string& list = preload ? skipped : names;
        list += (list.empty() ? "" : ", ") + record->id;
    }
    if (!skipped.empty())
        base::Debugger::log("client: preloaded resources missing, going on without them: " + skipped);
    if (!names.empty()) {
        const std::int64_t delay = m_bagBackoff.nextDelay();
        base::Debugger::log("加载错误了  config: " + names);
        onFailure("config (" + names + ")", "download failed", delay);
        // The timer restarts the load when the announced delay is over. A negative delay schedules
        // nothing, and start-up then waits for retry().
        if (delay >= 0)
            m_timer.startOnce(delay, [this] {
                m_bag->loader()->reset();
                m_bag->load(kBagConnections);
            });
        return;
    }
    // The preloaded art is on disk now: the windows that show it read it from there, so the bag, held for the
    // run, keeps none of its bytes.
    for (const std::string& res : m_services.preload)
        base::ResourceManager::instance()->dropContent(res);
    // From the loop, so the whole dispatch runs outside the loader's own handler.
    m_services.loop.post(whileHere(&KvGameSwc::checkTables));
}

// A table can be downloaded and still not parse, so each one is parsed before any is dispatched.
// Good documents are kept in m_parsed, from which initConfig serves them without parsing again.
void KvGameSwc::checkTables()
{
    auto* manager = base::ResourceManager::instance();
    std::vector<std::string> broken;
    for (const auto& row : ConfigDispatch::rows()) {
        auto doc = manager->getAndParseJSON(row.table);
        if (!ConfigDispatch::usable(doc.get())) {
            broken.emplace_back(row.table);
            continue;
        }
        m_parsed[std::string(row.table)] = std::move(doc);
    }
    if (broken.empty()) {
        initConfig();
        return;
    }
    refetchTables(broken);
}

// Downloads each broken table separately and counts them in m_tablesPending. Start-up goes on when
// every one has either been replaced or been given up.
void KvGameSwc::refetchTables(const std::vector<std::string>& broken)
{
    auto* manager = base::ResourceManager::instance();
    // The full count is set before the first request starts, so the tables can't seem settled
    // while others are still to be started.
    m_tablesPending = static_cast<int>(broken.size());
    for (const std::string& table : broken) {
        auto record = manager->getResource(table);
        // Without a record there is no path to fetch from, so the table is given up at once and
        // leaves the count here instead of through onTableSettled.
        if (!record) {
            m_tablesGivenUp.push_back(table);
            --m_tablesPending;
            continue;
        }
        const std::string localPath = manager->getLocalLocation(*record);
        const std::string url = StartUrls::resolve(m_gameHost, localPath);
        auto request = std::make_unique<StartRequest>(
            m_services.loop, *m_services.http, table, [url] { return url; },
            [this, table, localPath, record](std::vector<std::uint8_t>& body) {
                auto bytes = std::make_shared<base::Bytes>(body.begin(), body.end());
                // getAndParseJSON reads by table name, so the new bytes are put into the record
                // first and then tested through the same path the game uses.
                record->content = bytes;
                auto doc = base::ResourceManager::instance()->getAndParseJSON(table);
                if (!ConfigDispatch::usable(doc.get())) {
                    // The rejected bytes are taken out again, so that the record doesn't hold
                    // content known to be bad during the next attempt.
                    record->content = std::monostate{};
                    return std::string("the table does not parse");
                }
                // The stored copy was the broken one: the good one replaces it.
                m_context->saveLocalResource(*bytes, localPath);
                m_parsed[table] = std::move(doc);
                // Posted, because the last onTableSettled clears m_tableRequests and would
                // otherwise destroy this request while its callback is running.
                m_services.loop.post(whileHere(&KvGameSwc::onTableSettled));
                return std::string();
            },
            [this, table](const std::string& what, const std::string& error, std::int64_t delayMs) {
                // Doesn't go through onFailure: a single table that waits or gives up must not put
                // up the final error while the others are still loading.
                if (delayMs >= 0) {
                    showStatus("配置表 " + what + " 损坏，" + secondsText(delayMs) + " 秒后重试 (" + error + ")");
                    return;
                }
                m_tablesGivenUp.push_back(table);
                m_services.loop.post(whileHere(&KvGameSwc::onTableSettled));
            });
        request->start();
        m_tableRequests.push_back(std::move(request));
    }
    // If every broken table lacked a record, no request will report back, so the step is finished
    // by hand.
    if (m_tablesPending == 0)
        onTableSettled();
}

// Counts one table off and continues only at zero. The direct call from refetchTables arrives with
// the count already at zero, hence the test before decrementing.
void KvGameSwc::onTableSettled()
{
    if (m_tablesPending > 0)
        --m_tablesPending;
    if (m_tablesPending > 0 || m_step != Step::ConfigBag)
        return;
    m_tableRequests.clear();
    if (!m_tablesGivenUp.empty()) {
        std::string names;
        for (const std::string& name : m_tablesGivenUp)
            names += (names.empty() ? "" : ", ") + name;
        // The error is shown, but start-up continues with the tables that did parse. As m_error is
        // now set, the message also stays over the login scene.
        onFailure("配置表 " + names, "the tables do not parse", -1);
    }
    initConfig();
}

// Runs once, guarded by the step. Language pack, word filter and tables are set up before the
// window setup runs; a broken one is noted in m_brokenTables and doesn't stop the others.
void KvGameSwc::initConfig()
{
    if (m_step != Step::ConfigBag)
        return;
    m_step = Step::LoginDelay;
    auto* manager = base::ResourceManager::instance();
    milestone("开始解析语言包 资源路径:" + m_gameHost + " ");
    auto language = std::make_shared<rapidjson::Document>();
    const std::optional<std::string> pack = manager->getText("idc");
    if (!pack || !base::JSONUtil::parse(*language, *pack).empty() || !language->IsObject()) {
        base::Debugger::log("配置idc为空！");
        m_brokenTables.emplace_back("idc");
    } else {
        // Every window's texts come from here.
        ui::DiversityManager::init(std::move(language));
        milestone("解析语言包完成 ");
    }
    if (const std::optional<std::string> words = manager->getText("idw")) {
        base::WordFilter::init(splitWords(*words));
    } else {
        base::Debugger::log("配置idw为空！");
        m_brokenTables.emplace_back("idw");
    }
    if (m_services.dispatch) {
        // The dispatcher asks for documents by table name; a table that never parsed is missing
        // from m_parsed and is answered with null.
        const auto broken = m_services.dispatch->dispatch([this](std::string_view table) {
            const auto found = m_parsed.find(table);
            return found == m_parsed.end() ? nullptr : found->second;
        });
        m_brokenTables.insert(m_brokenTables.end(), broken.begin(), broken.end());
    }
    milestone("配置文件解析完成 ");
    if (!m_brokenTables.empty()) {
        std::string names;
        for (const std::string& name : m_brokenTables)
            names += (names.empty() ? "" : ", ") + name;
        showStatus("配置表损坏: " + names);
    }
    if (m_services.windowSetup)
        m_services.windowSetup->run();
    milestone("开始加载公告 ");
    // Notices are optional. Without an address m_notices stays null, which startGame checks before
    // using it.
    if (const std::string noticeUrl = m_remote.noticeUrl(); !noticeUrl.empty()) {
        m_notices = std::make_unique<NoticeManager>(m_services.loop, *m_services.http, m_services.screens);
        m_notices->loadNotice(StartUrls::resolve(m_gameHost, noticeUrl));
    }
    // The bag's retry uses this same timer, but that belongs to an earlier step, so the two don't
    // compete for it.
    m_timer.startOnce(kLoginDelayMs, [this] { startGame(); });
}

// Splits at CR LF only; a lone line feed stays inside its word. Empty pieces are kept: "a\r\nb"
// gives two entries, "a\r\n" gives "a" and "", and an empty text gives one empty entry.
std::vector<std::string> KvGameSwc::splitWords(std::string_view text)
{
    std::vector<std::string> list;
    while (true) {
        const auto at = text.find("\r\n");
        // On the last round `at` is npos, and substr then takes all that remains.
        list.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 2);
    }
    return list;
}

void KvGameSwc::onActive()
{
    // The lifecycle service restores the player's volumes and brings a lost game connection back.
    shell::DazManager::onDazActivate();
    shell::DataCollecterManager::OnStart(game::GameContext::platForm());
}

// Does the same as onSuspend and in addition asks the platform adapter for its pause display.
void KvGameSwc::onDeactive()
{
    shell::DazManager::onDazSuspend();
    shell::DataCollecterManager::onDeactivate();
    shell::PlatformManager::doPlatformFunc("ShowPause");
}

void KvGameSwc::onSuspend()
{
    shell::DazManager::onDazSuspend();
    shell::DataCollecterManager::onDeactivate();
}

// Ends start-up. Volumes are set before the login music starts, and notices are told of the login
// scene only after it has been shown.
void KvGameSwc::startGame()
{
    m_step = Step::Running;
    // Works without stored user settings too: volumesOf then receives null.
    const auto [music, effect] =
        game::GameContext::volumesOf(m_services.userConfig ? m_services.userConfig() : nullptr);
    if (m_services.music)
        m_services.music->setVolumes(music, effect);
    // A failure shown to the player stays on screen over the login scene.
    if (auto* parent = m_display->parent(); parent && m_error.empty())
        parent->removeChild(m_display.get());
    milestone("开始初始化登录场景 ");
    if (m_services.screens)
        m_services.screens->showLoginScene();
    milestone("登录场景显示完 ");
    if (m_notices)
        m_notices->loginShown();
    if (m_services.music)
        m_services.music->playMusic("login", false, false);
    // Sent after the login scene has been requested, so listeners to COMPLETE run with start-up
    // done, but before the platform is initialised.
    dispatchEventWith(scene::Event::COMPLETE);
    shell::PlatformManager::initPlatform();
}

} // namespace kv::app
