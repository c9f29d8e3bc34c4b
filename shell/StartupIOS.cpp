/*
 * Drives the start of the game as a chain of callbacks. startup reads two configuration files and
 * shows a logo; the logo's end starts the request for the resource host, and the answer or a
 * fallback fills m_resourceServerUrl. Zip packages without a zipReg/ marker are then unpacked, and
 * enterGame wires up and starts the main module. Retries, the step into unpacking and the
 * unpacking batches share the one m_timer, which works because the chain waits for one of them at
 * a time. The status line and the logo stay until the main module dispatches COMPLETE.
 */
#include "shell/StartupIOS.h"

#include <algorithm>
#include <filesystem>

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "base/LooseJson.h"
#include "base/Numbers.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"
#include "platform/overlay/NativeClip.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/overlay/NativeText.h"
#include "platform/stage/NativeApplication.h"
#include "scene_events/Event.h"
#include "shell/LoginGameCompleteEvent.h"
#include "shell/ShellEvent.h"
#include "shell/ShellMessageBox.h"
#include "shell/services/IDataCollecter.h"
#include "shell/services/IPlatformAdapter.h"

namespace kv::shell {
namespace loose = base::loose;

// The later initialisers read the member m_services, since the parameter has already been moved
// from.
StartupIOS::StartupIOS(ShellServices services)
    : m_services(std::move(services))
    , m_resources(m_services.appDir, m_services.storage)
    , m_timer(m_services.loop)
{
}

// The timer, the request and the event listeners all call back through a raw this, so each is cut
// off before the members go.
StartupIOS::~StartupIOS()
{
    m_timer.stop();
    if (m_request)
        m_request->close();
    for (auto& disconnect : m_disconnects)
        disconnect();
    if (m_mainSwf)
        m_mainSwf->removeEventListenersOf(this);
    // The logo is held as a display object; the cast gives null, and nothing to remove, when there
    // is no logo or it dispatches no events.
    if (auto* logo = dynamic_cast<scene::EventDispatcher*>(m_logoMc.get()))
        logo->removeEventListenersOf(this);
}

// Keeps the unreserved characters of a URL and percent-encodes each other byte, so a value cannot
// end its own parameter: "a b&" becomes "a%20b%26". The loop variable is unsigned because a
// negative char would index kHex out of range for bytes from 0x80 up.
std::string StartupIOS::encodeQueryValue(const std::string& value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : value) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string StartupIOS::trim(const std::string& text)
{
    const char* space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    // Text of nothing but white space gives an empty string; substr would throw for npos. For "
    // ab\n" first is 2, the last kept position is 3 and the length is 3 - 2 + 1 = 2.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Null, after a log line, when the file cannot be read, does not parse or has a root that is no
// object. Callers look up members straight away, which RapidJSON permits on objects only.
std::shared_ptr<rapidjson::Document> StartupIOS::readJsonFile(const char* name)
{
    auto bytes = LocalResources::readBinaryFile(m_services.appDir, name);
    if (!bytes) {
        base::Debugger::log(std::string("shell: ") + name + " cannot be read");
        return nullptr;
    }
    auto doc = std::make_shared<rapidjson::Document>();
    const std::string error =
        base::JSONUtil::parse(*doc, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!error.empty() || !doc->IsObject()) {
        base::Debugger::log(std::string("shell: ") + name + " is not a JSON object");
        return nullptr;
    }
    return doc;
}

// startup returns right after this call, so the chain never begins. The box hangs on the stage's
// root, and its callback holds a copy of the exit function, so it needs nothing from the shell
// when clicked.
void StartupIOS::failStartup(const std::string& why)
{
    m_failed = true;
    base::Debugger::log("shell: cannot start: " + why);
    auto box = ShellMessageBox::getNewMessageBox("游戏文件损坏，请重新安装游戏",
                                                 [exit = m_services.exitApplication](const std::vector<std::any>&) {
                                                     if (exit)
                                                         exit();
                                                 });
    m_services.stage.root().addChild(box);
}

void StartupIOS::startup()
{
    auto& stage = m_services.stage;
    // The shell draws little and waits on downloads: 30 frames per second on black are enough.
    m_infoText = std::make_shared<platform::NativeText>();
    stage.setFrameRate(30);
    if (m_services.setStageColor)
        m_services.setStageColor(0x000000);
    // The resource host learns which build asks (version, platform, system) from the query of its URL.
    m_configObject = readJsonFile("config.inf");
    if (!m_configObject) {
        failStartup("config.inf");
        return;
    }
    const std::string version = loose::textAt(*m_configObject, "version");
    const std::string platformId = loose::textAt(*m_configObject, "platform");
    const std::string osText = loose::textAt(*m_configObject, "osType");
    const std::string resourceUrl =
        m_services.resourceUrl.empty() ? loose::textAt(*m_configObject, "resourceUrl") : m_services.resourceUrl;
    // The version is appended directly, so the configured URL must end where its value belongs.
    // With URL U, version 1.0, platform "a b" and osType 2 the result is
    // U1.0&platform=a%20b&osType=2.
    m_resourceUrl = resourceUrl + encodeQueryValue(version) + "&platform=" + encodeQueryValue(platformId) +
                    "&osType=" + encodeQueryValue(osText);
    // The complete URL replaces the configured one in the document, or is added when the key is
    // absent. Passing the allocator makes RapidJSON copy the text, so the document does not point
    // into m_resourceUrl.
    auto& allocator = m_configObject->GetAllocator();
    if (auto* url = m_configObject->FindMember("resourceUrl") != m_configObject->MemberEnd()
                        ? &(*m_configObject)["resourceUrl"]
                        : nullptr)
        url->SetString(m_resourceUrl.c_str(), static_cast<rapidjson::SizeType>(m_resourceUrl.size()), allocator);
    else
        m_configObject->AddMember("resourceUrl", rapidjson::Value(m_resourceUrl.c_str(), allocator), allocator);
    // The store and analytics services hear of the start before anything can fail.
    if (m_adapter && !version.empty())
        m_adapter->doPlatformFunc("setVersion", version);
    if (m_collecter)
        m_collecter->OnStart(platformId);
    // The status texts come from diversity.inf; a missing one leaves the status line empty, so it is logged.
    m_idcConfig = readJsonFile("diversity.inf");
    if (!m_idcConfig) {
        failStartup("diversity.inf");
        return;
    }
    for (const char* key : {"loading", "checkUnZip", "unziping", "unzipdetail", "entering"}) {
        if (!loose::member(*m_idcConfig, key))
            base::Debugger::log(std::string("shell: diversity.inf has no \"") + key + "\"");
    }
    const double fullWidth = stage.stageWidth();
    const double fullHeight = stage.stageHeight();
    // The logo is drawn for the design size and stretched to the screen, so it fills any aspect ratio.
    m_logoMc = getLogoMC();
    double logoY = 0;
    double logoHeight = 0;
    if (m_logoMc) {
        // The scale is set before the size is read for centring. The shift halves the free space
        // to a whole number, rounding down: 101 gives 50 and -101 gives -51.
        m_logoMc->setScaleX(fullWidth / kDesignWidth);
        m_logoMc->setScaleY(fullHeight / kDesignHeight);
        m_logoMc->setX(base::toInt32(fullWidth - m_logoMc->width()) >> 1);
        m_logoMc->setY(base::toInt32(fullHeight - m_logoMc->height()) >> 1);
        logoY = m_logoMc->y();
        logoHeight = m_logoMc->height();
        if (auto* dispatcher = dynamic_cast<scene::EventDispatcher*>(m_logoMc.get()))
            dispatcher->addEventListener(scene::Event::COMPLETE, this, &StartupIOS::onLogoCompleted);
        addChild(m_logoMc);
    }
    // The status line sits over the logo's lower edge and stays hidden until the logo has played.
    m_infoText->setSelectable(false);
    m_infoText->setHeight(160);
    m_infoText->setWidth(800);
    m_infoText->setMultiline(true);
    m_infoText->setX(base::toInt32(fullWidth - 800) >> 1);
    // For a logo at y 0 that is 768 high, the status line starts at y 668.
    m_infoText->setY(logoY + logoHeight - 100);
    platform::TextFormat format;
    format.font = "WenQuanYi Micro Hei";
    format.size = 24;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::Center;
    m_infoText->setDefaultTextFormat(format);
    m_infoText->setTextColor(0xFFFFFF);
    m_infoText->setVisible(false);
    addChild(m_infoText);
    // Running in the background, no idle sleep and ambient audio need no asking on a desktop.
    m_resources.setOsType(base::toInt32(std::strtod(osText.c_str(), nullptr)));
    // Without a logo nothing would ever say it is done.
    if (!m_logoMc)
        m_services.loop.post([self = std::weak_ptr(shared_from_this())] {
            // Posting lets startup return before the chain goes on. The weak pointer makes the
            // task do nothing if the shell is gone by then, and the cast is needed because
            // shared_from_this yields a base type.
            if (auto shell = std::dynamic_pointer_cast<StartupIOS>(self.lock()))
                shell->onLogoCompleted();
        });
}

std::string StartupIOS::statusText() const { return m_infoText ? m_infoText->text() : std::string(); }

// m_infoText is null before startup and again once the main module has started; texts set at those
// times are dropped.
void StartupIOS::setStatusText(const std::string& text)
{
    if (m_infoText)
        m_infoText->setText(text);
}

std::string StartupIOS::idcText(const char* key) const
{
    return m_idcConfig ? loose::textAt(*m_idcConfig, key) : std::string();
}

void StartupIOS::onLogoCompleted()
{
    if (m_infoText)
        m_infoText->setVisible(true);
    loadResourceFile();
}

// m_attempt counts the delays of kRetryDelaysMs already used, so a new round of requests starts
// from zero.
void StartupIOS::loadResourceFile()
{
    setStatusText(idcText("loading"));
    m_attempt = 0;
    sendResourceRequest();
}

void StartupIOS::sendResourceRequest()
{
    // A refused URL would be refused on each retry too. Marking all delays as used sends
    // resourceFileLoadError straight to the fallback host.
    if (!platform::HttpClient::isAllowedUrl(m_resourceUrl)) {
        m_attempt = std::size(kRetryDelaysMs);
        resourceFileLoadError("the resource URL is not http or https");
        return;
    }
    m_request = m_services.http.createRequest(m_resourceUrl);
    m_request->onComplete = [this](std::int32_t, std::vector<std::uint8_t>& body) {
        m_request.reset();
        resourceFileLoadComplate(std::string(body.begin(), body.end()));
    };
    m_request->onError = [this](const platform::HttpError& error) {
        m_request.reset();
        resourceFileLoadError(error.text);
    };
    m_request->send();
}

// Waits and asks again while a delay is left, so n delays allow n + 1 requests. After that a host
// is derived from the request URL and the chain goes on, so a dead resource host delays the start
// but does not end it.
void StartupIOS::resourceFileLoadError(const std::string& error)
{
    base::Debugger::log("shell: the resource host request failed: " + error);
    if (m_attempt < std::size(kRetryDelaysMs)) {
        m_timer.startOnce(kRetryDelaysMs[m_attempt++], [this] { sendResourceRequest(); });
        return;
    }
    // The host itself, as it would have answered: no query (the version and the rest would end up inside every
    // resource path) and no trailing slash (resource paths start with one).
    std::string fallback = m_resourceUrl.substr(0, m_resourceUrl.find_first_of("?#"));
    if (const auto at = fallback.find("res/resourceUrl"); at != std::string::npos)
        fallback.erase(at, std::string_view("res/resourceUrl").size());
    // HOST/res/resourceUrl?x=1 has become HOST/ by now and ends as HOST. The second test keeps the
    // slashes of a bare scheme.
    while (fallback.ends_with('/') && !fallback.ends_with("://"))
        fallback.pop_back();
    m_resourceServerUrl = fallback;
    checkUnZipFile();
}

// Accepts the body as the host only when, once trimmed, it is a single http or https URL; a final
// line break is therefore harmless, while one in the middle is not accepted.
void StartupIOS::resourceFileLoadComplate(const std::string& body)
{
    const std::string host = trim(body);
    // Where char is signed, bytes from 0x80 up would compare as less than 0x20; the cast keeps
    // them from counting as control characters.
    const bool printable = std::none_of(
        host.begin(), host.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7F; });
    if (!printable || !platform::HttpClient::isAllowedUrl(host)) {
        base::Debugger::log("shell: the resource host is no http(s) URL; using the fallback host");
        // The host did answer, so the same question is not repeated: with the delays marked as
        // used, the call below goes to the fallback.
        m_attempt = std::size(kRetryDelaysMs);
        resourceFileLoadError("bad resource host");
        return;
    }
    m_resourceServerUrl = host;
    checkUnZipFile();
}

// Collects the names in the application's zip folder. No folder leaves the list unset, which
// unzipNextFile treats like an empty one. symlink_status does not follow links, so a link in the
// folder's place counts as no folder. An error while listing ends the loop and keeps the names
// found so far.
void StartupIOS::checkUnZipFile()
{
    setStatusText(idcText("checkUnZip"));
    m_zipFileList.reset();
    std::error_code error;
    const std::filesystem::path dir = m_services.appDir.root() / "zip";
    const auto status = std::filesystem::symlink_status(dir, error);
    if (!error && std::filesystem::is_directory(status)) {
        std::vector<std::string> names;
        for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
            names.push_back(it->path().filename().string());
        // One order on every machine.
        std::sort(names.begin(), names.end());
        m_zipFileList = std::move(names);
    }
    // Goes through the loop instead of calling directly, so control returns to it before the first
    // package is read.
    m_timer.startOnce(1, [this] { unzipNextFile(); });
}

// Finds the next package to unpack, or enters the game when none is left. Each name is taken off
// the list before it is looked at, so a package that fails is not met again in this run and the
// calls back from startUnzipFile come to an end.
void StartupIOS::unzipNextFile()
{
    while (m_zipFileList && !m_zipFileList->empty()) {
        const std::string name = m_zipFileList->front();
        m_zipFileList->erase(m_zipFileList->begin());
        if (m_resources.checkLocalResource("zipReg/" + name))
            continue;
        std::error_code error;
        const auto status = std::filesystem::symlink_status(m_services.appDir.root() / "zip" / name, error);
        // The text after the last dot must be exactly "zip": "a.b.zip" qualifies, "a.ZIP" and a
        // plain "zip" do not.
        const auto dot = name.rfind('.');
        if (!error && std::filesystem::is_regular_file(status) && dot != std::string::npos &&
            name.substr(dot + 1) == "zip") {
            startUnzipFile(name);
            return;
        }
    }
    enterGame();
}

// Resets the state of the previous package and opens the next. A package that cannot be read or
// opened is skipped without a marker, so the next launch tries it again.
void StartupIOS::startUnzipFile(const std::string& file)
{
    m_currentZipFile = file;
    m_currentZipIndex = 0;
    m_packageFailed = false;
    m_refusedEntries = 0;
    m_fzip.reset();
    // The package's files are written through one batch, so that unzipFileCompleted can sync them
    // together before it writes the marker.
    m_unpackBatch = std::make_unique<platform::FileRoot::Batch>(m_services.storage);
    auto bytes = LocalResources::readBinaryFile(m_services.appDir, "zip/" + file);
    if (!bytes) {
        base::Debugger::log("shell: package " + file + " cannot be read; skipped");
        unzipNextFile();
        return;
    }
    std::string error;
    m_fzip = ResourcePackage::open(std::move(*bytes), error);
    if (!m_fzip) {
        base::Debugger::log("shell: package " + file + " is no readable archive (" + error + "); skipped");
        unzipNextFile();
        return;
    }
    if (!m_fzip->linkEntry().empty()) {
        // The package's own content: refusing it again at every launch would change nothing. It is marked
        // done, nothing of it is unpacked, and the game goes on with the resources already installed.
        base::Debugger::log("shell: package " + file + " is refused: its entry " + m_fzip->linkEntry() +
                            " is a symbolic link; it is not tried again");
        m_fzip.reset();
        m_unpackBatch.reset();
        m_resources.saveLocalResource({}, "zipReg/" + file);
        unzipNextFile();
        return;
    }
    // unzipFileContent reads an entry before it compares the index with the count, so a package
    // without entries must not get there. It completes at once and gets its marker.
    if (m_fzip->numEntries() == 0) {
        base::Debugger::log("shell: package " + file + " is empty");
        unzipFileCompleted();
        return;
    }
    unzipNextFileContent();
}

// Handles up to kEntriesPerStep entries and then yields to the loop through a timer of 0 ms, so a
// large package does not hold up everything else. When unzipFileContent returns false, the next
// package or the game may already have been started from inside it, so this call must neither
// continue nor set the timer.
void StartupIOS::unzipNextFileContent()
{
    for (int i = 0; i < kEntriesPerStep; ++i) {
        if (!unzipFileContent())
            return;
    }
    m_timer.startOnce(0, [this] { unzipNextFileContent(); });
}

// Handles one entry and returns whether the same package has more.
bool StartupIOS::unzipFileContent()
{
    if (!m_fzip)
        return false;
    ResourcePackage::Entry entry = m_fzip->read(m_currentZipIndex);
    switch (entry.status) {
    case ResourcePackage::Entry::Status::Ok:
        // A failed write does not stop the package: the remaining entries are still unpacked, but
        // the marker is withheld.
        if (!m_resources.saveLocalResource(entry.bytes, "res/" + entry.name, *m_unpackBatch))
            m_packageFailed = true;
        break;
    case ResourcePackage::Entry::Status::Folder:
        break;
    // Refusals are counted and do not set m_packageFailed, so a package with refused entries still
    // gets its marker.
    default:
        base::Debugger::log("shell: package " + m_currentZipFile + ", entry " + std::to_string(m_currentZipIndex) +
                            " refused: " + entry.error);
        ++m_refusedEntries;
        break;
    }
    // The number shown is the index just handled, taken before the increment: a package of three
    // entries shows 0/3, 1/3 and 2/3.
    setStatusText(idcText("unziping") + std::to_string(m_currentZipIndex) + "/" + std::to_string(m_fzip->numEntries()) +
                  "\r\n（" + idcText("unzipdetail") + "）");
    ++m_currentZipIndex;
    // unzipFileCompleted frees m_fzip and may already open the next package, so nothing after it
    // may use the state of the current one.
    if (m_currentZipIndex >= m_fzip->numEntries()) {
        unzipFileCompleted();
        return false;
    }
    return true;
}

// Closes a package in a fixed order: sync the files, write the marker, go on. A failed write or
// sync leaves the marker out, and its absence is what makes unzipNextFile pick the package up at
// the next launch.
void StartupIOS::unzipFileCompleted()
{
    m_fzip.reset();
    // The marker says every entry is there: they must outlast a crash before it is written.
    if (!m_packageFailed && m_unpackBatch) {
        try {
            m_unpackBatch->sync();
        } catch (const std::exception& error) {
            base::Debugger::log("shell: package " + m_currentZipFile + ": " + error.what());
            m_packageFailed = true;
        }
    }
    m_unpackBatch.reset();
    if (m_packageFailed) {
        base::Debugger::log("shell: package " + m_currentZipFile +
                            " was not fully unpacked; it is tried again "
                            "at the next launch");
    } else if (!m_currentZipFile.empty() && m_services.appDir.exists("zip/" + m_currentZipFile)) {
        if (m_refusedEntries > 0)
            base::Debugger::log("shell: package " + m_currentZipFile + " unpacked without its " +
                                std::to_string(m_refusedEntries) + " refused entries; it is not tried again");
        // The marker is a file without content; unzipNextFile checks only that it is there.
        m_resources.saveLocalResource({}, "zipReg/" + m_currentZipFile);
    }
    unzipNextFile();
}

// Forwards application and key signals to the main module, so m_mainSwf must be set before this
// runs. The handlers hold it weakly and do nothing once it is gone. Each connection leaves an undo
// function in m_disconnects for the destructor; these keep raw pointers, so the application and
// the key signal must outlive the shell.
void StartupIOS::connectApplication()
{
    std::weak_ptr<IMainSwf> weak = m_mainSwf;
    if (auto* app = m_services.application) {
        const auto a = app->onActivate.connect([weak] {
            if (auto main = weak.lock())
                main->onActive();
        });
        const auto d = app->onDeactivate.connect([weak] {
            if (auto main = weak.lock())
                main->onDeactive();
        });
        const auto s = app->onSuspend.connect([weak] {
            if (auto main = weak.lock())
                main->onSuspend();
        });
        m_disconnects.push_back([app, a, d, s] {
            app->onActivate.disconnect(a);
            app->onDeactivate.disconnect(d);
            app->onSuspend.disconnect(s);
        });
    }
    if (auto* keys = m_services.keys) {
        const auto k = keys->connect([weak](platform::NativeKey& key) {
            // Only presses are passed on; releases are ignored.
            if (auto main = weak.lock(); main && key.down)
                main->onKeyDown(key);
        });
        m_disconnects.push_back([keys, k] { keys->disconnect(k); });
    }
}

// Hands the main module its file functions, host, configuration and services, and starts it last,
// so that all of them are in place when it begins. m_configObject is not null here, because
// startup stops before the chain when it cannot be read.
void StartupIOS::enterGame()
{
    setStatusText(idcText("entering"));
    m_mainSwf = getMainSwf();
    if (!m_mainSwf) {
        base::Debugger::log("shell: no main module");
        return;
    }
    std::weak_ptr<NativeDisplayObject> self = shared_from_this();
    const LocalResources* resources = &m_resources;
    // The functions outlive nothing: the shell owns the main module.
    m_mainSwf->setLoadAndSaveFunction([resources](const std::string& url) { return resources->loadLocalResource(url); },
                                      [resources](std::span<const std::uint8_t> bytes, const std::string& url) {
                                          resources->saveLocalResource(bytes, url);
                                      },
                                      m_resourceServerUrl);
    m_mainSwf->setCheckLocalResourceFunction(
        [resources](const std::string& url) { return resources->checkLocalResource(url); });
    m_mainSwf->setIsFileExistsFunction([resources](const std::string& path) { return resources->isFileExists(path); });
    auto& allocator = m_configObject->GetAllocator();
    // RapidJSON moves a value on assignment and in AddMember, leaving host null, so it can be used
    // in just one of the two branches.
    rapidjson::Value host(m_resourceServerUrl.c_str(), allocator);
    if (m_configObject->HasMember("resServerHost"))
        (*m_configObject)["resServerHost"] = host;
    else
        m_configObject->AddMember("resServerHost", host, allocator);
    m_mainSwf->setConfigObject(m_configObject);
    m_mainSwf->setPlatformAdapter(m_adapter);
    m_mainSwf->setDataCollecter(m_collecter);
    m_mainSwf->setPush(m_push);
    m_mainSwf->setExitFunction(m_services.exitApplication);
    connectApplication();
    // Registered before startMainGame, so events dispatched during that call reach the shell too.
    m_mainSwf->addEventListener(scene::Event::COMPLETE, this, &StartupIOS::onMainGameStartEvent);
    m_mainSwf->addEventListener(ShellEvent::SHELL_MESSAGE, this, &StartupIOS::onMainGameShellMessage);
    m_mainSwf->addEventListener(LoginGameCompleteEvent::LOGIN_GAME_COMPLETE, this, &StartupIOS::onLoginGame);
    // Index 0 puts the game beneath the logo and the status line, which cover it until
    // onMainGameStartEvent removes them.
    if (auto display = m_mainSwf->getDisplayObject())
        addChildAt(display, 0);
    onMainGameParsed();
    m_mainSwf->startMainGame();
}

// Takes down the start-up screen once the main module is running. The login listener is left in
// place and goes with the destructor.
void StartupIOS::onMainGameStartEvent(scene::Event& event)
{
    try {
        if (auto* target = event.currentTarget()) {
            target->removeEventListener(scene::Event::COMPLETE, this, &StartupIOS::onMainGameStartEvent);
            target->removeEventListener(ShellEvent::SHELL_MESSAGE, this, &StartupIOS::onMainGameShellMessage);
        }
        if (m_infoText)
            removeChild(m_infoText.get());
        m_infoText.reset();
        if (auto* logo = dynamic_cast<scene::EventDispatcher*>(m_logoMc.get()))
            logo->removeEventListener(scene::Event::COMPLETE, this, &StartupIOS::onLogoCompleted);
    } catch (const std::exception& error) {
        base::Debugger::log("shell: " + std::string(error.what()));
    }
    // Outside the try block, so an exception above still lets the logo go and onMainGameStarted
    // run.
    if (m_logoMc)
        removeChild(m_logoMc.get());
    m_logoMc.reset();
    onMainGameStarted();
}

// An event whose text was never set clears the status line.
void StartupIOS::onMainGameShellMessage(scene::Event& event)
{
    if (auto* shellEvent = dynamic_cast<ShellEvent*>(&event))
        setStatusText(shellEvent->shellMessage.value_or(""));
}

void StartupIOS::onLoginGame(scene::Event&) { base::Debugger::log("GameLogin..."); }

} // namespace kv::shell
