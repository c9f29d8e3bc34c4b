#include "base/res/ResourceBagLoader.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "base/Debugger.h"
#include "base/EncodedConfig.h"
#include "base/Errors.h"
#include "base/JSONUtil.h"
#include "base/TextScan.h"
#include "base/res/Charset.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceManager.h"
#include "base/res/ResourceType.h"
#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"
#include "platform/image/Image.h"

namespace kv::base {

struct ResourceBagLoader::Job {
    ResourceRecordPtr record;
    std::string localPath;
    std::string kind;
    bool fromLocal = false;
    bool retried = false;
    // The bytes as downloaded (still encoded), stored locally once they unpacked and parsed.
    std::shared_ptr<Bytes> raw;
};

namespace {

bool isCommonAtlas(const std::string& id) { return id == "ui/Common/common.atf" || id == "ui/Common/common.atf.xml"; }

// The path of a download address: every byte but RFC 3986's unreserved ones and "/" is percent-escaped, so
// "?", "#" and "%" in a name stay part of the name and reach the host as the file the record names.
std::string escapeForUrl(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

// A record path is refused when it, or the same path with %XX escapes decoded, would leave the storage root:
// some hosts decode a name once more, so "%2e%2e/" is as much an escape as "../".
bool isSafePath(std::string_view path)
{
    if (!platform::FileRoot::isSafe(path))
        return false;
    if (path.find('%') == std::string_view::npos)
        return true;
    std::string decoded;
    decoded.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const int high = path[i] == '%' && i + 2 < path.size() ? hexDigitValue(path[i + 1]) : -1;
        const int low = high >= 0 ? hexDigitValue(path[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return platform::FileRoot::isSafe(decoded);
}

// A text framed like a JSON document: "{" or "[" first and "}" or "]" last, white space and a byte-order
// mark aside. Other texts (plain lines, files in other character sets) are not checked.
bool looksLikeJson(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return false;
    return (text[first] == '{' || text[first] == '[') && (text[last] == '}' || text[last] == ']');
}

} // namespace

ResourceBagLoader::ResourceBagLoader(ResourceBag* theBag)
    : m_bag(theBag)
{
    if (m_bag && m_bag->manager()) {
        m_manager = m_bag->manager();
        m_context = m_manager->contextShared();
    }
}

ResourceBagLoader::~ResourceBagLoader() { closeTransfers(); }

void ResourceBagLoader::later(std::int64_t delayMs, std::function<void()> step)
{
    platform::EventLoop* loop = m_context ? m_context->loop() : nullptr;
    if (!loop)
        return;
    loop->setTimeout(delayMs, [run = std::weak_ptr(m_run), self = weak_from_this(), step = std::move(step)] {
        auto loader = self.lock();
        if (!loader || run.expired())
            return; // the run was reset or the loader unloaded
        step();
    });
}

void ResourceBagLoader::load(std::int32_t maxConnNum)
{
    if (!m_bag || !m_context)
        return;
    if (m_context->environment != EnvironmentEnum::BROWSER && m_context->environment != EnvironmentEnum::APP)
        throw Error("Resource loader environment error!");
    if (!m_context->loop())
        throw Error("Resource loader has no event loop");
    if (m_loadingState != LoadingState::WAITING)
        return;
    m_maxConn = std::max(maxConnNum, 1);
    m_loadingState = LoadingState::LOADING;
    m_loadingCount = 0;
    m_nextLoadingIndex = 0;
    loadNext();
}

void ResourceBagLoader::setMaxConn(std::int32_t value)
{
    if (value <= 0)
        return;
    m_maxConn = value;
    if (m_loadingState == LoadingState::LOADING)
        loadNext();
}

void ResourceBagLoader::onResourceImported(const ResourceRecordPtr&)
{
    if (m_loadingState == LoadingState::WAITING)
        return;
    if (m_loadingState == LoadingState::COMPLETE)
        m_loadingState = LoadingState::LOADING;
    loadNext();
}

std::int32_t ResourceBagLoader::getItemsTotal() const
{
    return m_bag ? static_cast<std::int32_t>(m_bag->resourceArray().size()) : 0;
}

void ResourceBagLoader::loadNext()
{
    // Iterative form of "start one, then loadNext again": fills the free slots in the bag's order.
    const std::shared_ptr<int> run = m_run;
    auto self = shared_from_this();
    while (m_bag && run == m_run && m_loadingState == LoadingState::LOADING) {
        if (m_loadingCount >= m_maxConn)
            return;
        const auto& records = m_bag->resourceArray();
        if (static_cast<std::size_t>(m_nextLoadingIndex) >= records.size()) {
            later(50, [this] { checkCompleteAndDispatch(); });
            return;
        }
        ResourceRecordPtr record = records[static_cast<std::size_t>(m_nextLoadingIndex)];
        ++m_nextLoadingIndex;
        // A dropped record is built where it is used and read again from its copy when needed.
        if (record->hasContent() || record->contentDropped) {
            m_itemsLoaded.push_back(record);
            dispatchItemLoadEvent(record);
            continue;
        }
        ++m_loadingCount;
        auto job = std::make_shared<Job>();
        job->record = record;
        startRecord(job);
    }
}

std::string ResourceBagLoader::getLocalLocation(const ResourceRecord& record) const
{
    return m_manager ? m_manager->getLocalLocation(record) : record.url;
}

std::string ResourceBagLoader::getRemoteLocation(const ResourceRecord& record) const
{
    return m_context->httpServerURL + escapeForUrl(getLocalLocation(record));
}

void ResourceBagLoader::startRecord(const std::shared_ptr<Job>& job)
{
    ResourceRecord& record = *job->record;
    job->kind = std::string(record.kind());
    job->localPath = getLocalLocation(record);

    // Refusals finish from the loop, like any other record, so a long run of them cannot nest calls.
    if (record.url.empty() || !isSafePath(job->localPath)) {
        later(0, [this, job] {
            Debugger::log("resource path refused: " + job->record->id + "(" + job->record->url + ")");
            finishFailed(job);
        });
        return;
    }
    if (m_manager && m_manager->failedForSession(record.id)) {
        later(0, [this, job] { finishFailed(job); }); // reported when it failed
        return;
    }
    const std::string& kind = job->kind;
    if (kind == ResourceType::DIR) {
        later(0, [this, job] {
            Debugger::log("ResourceBagLoader can not load dir directly: " + job->record->id);
            finishFailed(job);
        });
        return;
    }
    if (kind == ResourceType::LIB || kind == ResourceType::MOVIECLIP || kind == ResourceType::PROG ||
        kind == ResourceType::VIDEO) {
        // Libraries and compiled animations would run downloaded code; video is not played by the client.
        later(0, [this, job] {
            finishFailed(job);
            Debugger::log("Unsupported resource type: " + job->kind);
        });
        return;
    }
    if (kind != ResourceType::TEXT && kind != ResourceType::BIN && kind != ResourceType::IMAGE &&
        kind != ResourceType::SOUND) {
        later(0, [this, job] {
            finishFailed(job);
            Debugger::log("Unkown resource type: " + job->kind);
        });
        return;
    }

    if (m_context->environment == EnvironmentEnum::APP) {
        if (auto bytes = m_context->loadLocalResource(job->localPath)) {
            Debugger::log2(record.id + " loaded(" + std::to_string(bytes->size()) + ") from local!");
            job->fromLocal = true;
            later(20, [this, job, bytes] { parseResource(job, bytes); });
            return;
        }
    }
    startDownload(job);
}

void ResourceBagLoader::startDownload(const std::shared_ptr<Job>& job)
{
    const ResourceRecord& record = *job->record;
    if (isCommonAtlas(record.id))
        Debugger::log(record.url);
    platform::HttpClient* http = m_context->httpClient();
    if (!http) {
        later(0, [this, job] {
            Debugger::log("resource loading error: " + job->record->id + "(" + job->record->url + ")\n" +
                          "no HTTP client");
            finishFailed(job);
        });
        return;
    }
    auto request = http->createRequest(getRemoteLocation(record));
    platform::HttpRequest* key = request.get();
    request->onProgress = [this, key](std::uint64_t, std::uint64_t) { onItemLoading(key); };
    request->onComplete = [this, key](std::int32_t, std::vector<std::uint8_t>& body) { onItemLoaded(key, body); };
    request->onError = [this, key](const platform::HttpError& error) { onItemLoadingError(key, error.text); };
    m_urlLoaderInUse.push_back({request, job});
    try {
        request->send();
    } catch (const std::exception& error) {
        // A security error on the same request, delivered like the platform's own notifications.
        later(0, [this, key, text = "security error: " + std::string(error.what())] { onItemLoadingError(key, text); });
    }
}

void ResourceBagLoader::onItemLoading(platform::HttpRequest*)
{
    const platform::TimeMs now = m_context->loop()->now();
    if (m_lastProgressEventTime != -1 && now - m_lastProgressEventTime < m_minProgressEventInterval)
        return;
    auto self = shared_from_this();
    const std::shared_ptr<int> run = m_run;
    dispatchCounters(LoadingEvent::PROGRESS);
    if (run == m_run && m_context)
        m_lastProgressEventTime = m_context->loop()->now();
}

std::optional<ResourceBagLoader::Download> ResourceBagLoader::takeDownload(const platform::HttpRequest* request)
{
    auto it = std::find_if(m_urlLoaderInUse.begin(), m_urlLoaderInUse.end(),
                           [request](const Download& d) { return d.request.get() == request; });
    if (it == m_urlLoaderInUse.end())
        return std::nullopt;
    Download download = std::move(*it);
    m_urlLoaderInUse.erase(it);
    return download;
}

std::optional<ResourceBagLoader::Decode> ResourceBagLoader::takeDecode(const platform::ImageDecoder* decoder)
{
    auto it = std::find_if(m_loaderInUse.begin(), m_loaderInUse.end(),
                           [decoder](const Decode& d) { return d.decoder.get() == decoder; });
    if (it == m_loaderInUse.end())
        return std::nullopt;
    Decode decode = std::move(*it);
    m_loaderInUse.erase(it);
    return decode;
}

void ResourceBagLoader::onItemLoaded(platform::HttpRequest* request, std::vector<std::uint8_t>& body)
{
    auto self = shared_from_this();
    std::optional<Download> taken = takeDownload(request);
    if (!taken)
        return;
    Download& download = *taken;
    download.request->close();
    const std::shared_ptr<Job>& job = download.job;
    auto bytes = std::make_shared<Bytes>(std::move(body));
    Debugger::log2(job->record->id + " loaded(" + std::to_string(bytes->size()) + ") from server!");
    if (isCommonAtlas(job->record->id))
        Debugger::log(job->record->url);
    job->fromLocal = false;
    parseResource(job, std::move(bytes));
}

void ResourceBagLoader::onItemLoadingError(platform::HttpRequest* request, const std::string& errorText)
{
    auto self = shared_from_this();
    std::optional<Download> taken = takeDownload(request);
    if (!taken)
        return;
    Download& download = *taken;
    download.request->close(); // a failed request is closed and freed, never left open
    const ResourceRecord& record = *download.job->record;
    Debugger::log("resource loading error: " + record.id + "(" + record.url + ")\n" + errorText);
    finishFailed(download.job);
}

void ResourceBagLoader::parseResource(const std::shared_ptr<Job>& job, std::shared_ptr<Bytes> bytes)
{
    ResourceRecord& record = *job->record;
    record.bytesLength = static_cast<std::uint32_t>(bytes->size());
    const bool encoded = record.isEncoded.value_or(m_manager && m_manager->isReleaseVersion());
    if (m_context->environment == EnvironmentEnum::APP && !job->fromLocal)
        job->raw = encoded ? std::make_shared<Bytes>(*bytes) : bytes;

    if (encoded) {
        std::string error;
        std::optional<Bytes> plain;
        Inflater::Status status = Inflater::Status::Damaged;
        try {
            plain = EncodedConfig::unpack(*bytes, {}, &error, &status);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!plain && status == Inflater::Status::TooLarge) {
            // Not damage: fetching it again would give the same bytes. Reported once, kept, left alone.
            Debugger::log("==== resource refused, unpacked size over the limit: " + record.id + " (" + error + ")");
            giveUp(job);
            return;
        }
        if (!plain) {
            Debugger::log("==== decode resource error: " + error);
            doItemParsingError(job);
            return;
        }
        *bytes = std::move(*plain);
    }

    if (job->kind == ResourceType::IMAGE) {
        auto decoder = std::make_shared<platform::ImageDecoder>(*m_context->loop());
        platform::ImageDecoder* key = decoder.get();
        m_loaderInUse.push_back({decoder, job});
        decoder->start(bytes, [this, key](std::shared_ptr<platform::Image> image, const std::string& error) {
            if (image)
                onItemParsed(key, std::move(image));
            else
                onItemParsingError(key, error);
        });
        return;
    }
    if (job->kind == ResourceType::TEXT) {
        std::string_view raw(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        // Another character set is checked as the UTF-8 its readers will parse: a GBK trail byte can be "\".
        std::optional<std::string> converted;
        if (!Charset::isUtf8Name(record.charsetOrDefault())) {
            converted = Charset::decode(bytes.get(), record.charsetOrDefault());
            raw = converted ? std::string_view(*converted) : std::string_view();
        }
        if (looksLikeJson(raw)) {
            // Checked before it is kept or stored: a document every later parse would refuse (too deep,
            // broken) must not stay on disk to fail again at each start.
            if (std::string error = JSONUtil::check(raw, JSONUtil::Comments); !error.empty()) {
                Debugger::log("==== resource is not valid JSON: " + record.id + " (" + error + ")");
                doItemParsingError(job);
                return;
            }
        }
        if (record.fastJson()) {
            record.content = bytes;
        } else {
            const std::string charset = record.charsetOrDefault();
            std::size_t replaced = 0;
            auto text = Charset::decode(bytes.get(), charset, &replaced);
            if (!text) {
                Debugger::log("==== decode resource error: the bytes are not " + charset + " text");
                doItemParsingError(job);
                return;
            }
            if (replaced > 0)
                Debugger::log("resource " + record.id + ": " + std::to_string(replaced) +
                              " malformed UTF-8 byte(s) read as U+FFFD");
            if (!record.hasContent())
                record.content = std::move(*text);
        }
    } else if (!record.hasContent()) {
        // Bytes and sounds: a sound stays its compressed bytes; the audio output decodes it when it is played.
        record.content = bytes;
    }
    finishLoaded(job);
}

void ResourceBagLoader::onItemParsed(platform::ImageDecoder* decoder, std::shared_ptr<platform::Image> image)
{
    auto self = shared_from_this();
    std::optional<Decode> taken = takeDecode(decoder);
    if (!taken)
        return;
    Decode& decode = *taken;
    ResourceRecord& record = *decode.job->record;
    Debugger::log(record.id + " parsed!");
    m_itemsLoaded.push_back(decode.job->record);
    if (!record.hasContent()) {
        record.loader = decode.decoder;
        record.content = std::move(image);
    }
    decode.decoder->unload();
    --m_loadingCount;
    storeDownload(decode.job);
    const std::shared_ptr<int> run = m_run;
    dispatchItemLoadEvent(decode.job->record);
    if (run != m_run)
        return;
    loadNext();
    if (run == m_run)
        checkCompleteAndDispatch();
}

void ResourceBagLoader::onItemParsingError(platform::ImageDecoder* decoder, const std::string& errorText)
{
    auto self = shared_from_this();
    std::optional<Decode> taken = takeDecode(decoder);
    if (!taken)
        return;
    Decode& decode = *taken;
    Debugger::log("image decoding error: " + errorText);
    doItemParsingError(decode.job);
}

void ResourceBagLoader::doItemParsingError(const std::shared_ptr<Job>& job)
{
    const ResourceRecord& record = *job->record;
    if (job->fromLocal && !job->retried && m_context->environment == EnvironmentEnum::APP) {
        // A damaged local copy is never used again: delete it and fetch the file once from the host.
        Debugger::log("damaged local copy deleted, fetching again: " + record.id + "(" + job->localPath + ")");
        m_context->deleteLocalResource(job->localPath);
        job->retried = true;
        job->fromLocal = false;
        startDownload(job);
        return;
    }
    Debugger::log("resource parsing error: " + record.id + "(" + record.url + ")");
    giveUp(job);
}

void ResourceBagLoader::giveUp(const std::shared_ptr<Job>& job)
{
    if (m_manager)
        m_manager->markFailedForSession(job->record->id);
    finishFailed(job);
}

void ResourceBagLoader::storeDownload(const std::shared_ptr<Job>& job)
{
    if (!job->raw)
        return;
    m_context->saveLocalResource(*job->raw, job->localPath);
    job->raw.reset();
}

void ResourceBagLoader::finishLoaded(const std::shared_ptr<Job>& job)
{
    auto self = shared_from_this();
    m_itemsLoaded.push_back(job->record);
    --m_loadingCount;
    storeDownload(job);
    const std::shared_ptr<int> run = m_run;
    dispatchItemLoadEvent(job->record);
    if (run != m_run)
        return;
    loadNext();
    if (run == m_run)
        checkCompleteAndDispatch();
}

void ResourceBagLoader::finishFailed(const std::shared_ptr<Job>& job)
{
    auto self = shared_from_this();
    job->raw.reset();
    m_itemsError.push_back(job->record);
    --m_loadingCount;
    const std::shared_ptr<int> run = m_run;
    dispatchItemErrorEvent(job->record);
    if (run != m_run)
        return;
    loadNext();
    if (run == m_run)
        checkCompleteAndDispatch();
}

void ResourceBagLoader::dispatchItemLoadEvent(const ResourceRecordPtr& record)
{
    LoadingEvent event(LoadingEvent::ITEM_LOAD);
    event.itemCurrent = record;
    dispatchEvent(event);
}

void ResourceBagLoader::dispatchItemErrorEvent(const ResourceRecordPtr& record)
{
    LoadingEvent event(LoadingEvent::ITEM_ERROR);
    event.itemCurrent = record;
    dispatchEvent(event);
}

void ResourceBagLoader::checkCompleteAndDispatch()
{
    if (m_loadingState != LoadingState::LOADING || !m_bag)
        return;
    if (m_loadingCount < 1 && static_cast<std::size_t>(m_nextLoadingIndex) >= m_bag->resourceArray().size()) {
        m_loadingState = LoadingState::COMPLETE;
        auto self = shared_from_this();
        dispatchCounters(LoadingEvent::COMPLETE);
    }
}

void ResourceBagLoader::dispatchCounters(std::string_view type)
{
    LoadingEvent event(type);
    event.bytesLoaded = getBytesLoaded();
    event.bytesTotal = getBytesTotal();
    event.itemsLoaded = getItemsLoaded();
    event.itemsError = getItemsError();
    event.itemsTotal = getItemsTotal();
    event.loadingPercent = getLoadingPercent();
    dispatchEvent(event);
}

std::uint32_t ResourceBagLoader::calcBytesLoaded() const { return sumBytes(false); }

std::uint32_t ResourceBagLoader::calcBytesTotal() const { return sumBytes(true); }

std::uint32_t ResourceBagLoader::sumBytes(bool announcedTotals) const
{
    // Finished records count their length either way; running downloads count what arrived or what the
    // server announced; images being decoded count their whole length either way.
    std::uint64_t sum = 0;
    for (const auto& record : m_itemsLoaded)
        sum += record->bytesLength.value_or(0);
    for (const auto& download : m_urlLoaderInUse)
        sum += announcedTotals ? download.request->bytesTotal() : download.request->bytesLoaded();
    for (const auto& decode : m_loaderInUse)
        sum += decode.decoder->bytesTotal();
    return static_cast<std::uint32_t>(sum);
}

double ResourceBagLoader::getLoadingLoadedCount() const
{
    double count = 0;
    for (const auto& download : m_urlLoaderInUse) {
        const auto total = download.request->bytesTotal();
        if (total > 0)
            count += static_cast<double>(download.request->bytesLoaded()) / static_cast<double>(total);
    }
    return count + static_cast<double>(m_loaderInUse.size());
}

double ResourceBagLoader::getLoadingPercent() const
{
    const std::int32_t total = getItemsTotal();
    if (total == 0)
        return 0;
    return (getItemsLoaded() + getLoadingLoadedCount()) / total * 100;
}

void ResourceBagLoader::closeTransfers()
{
    auto downloads = std::move(m_urlLoaderInUse);
    m_urlLoaderInUse.clear();
    for (auto& download : downloads)
        download.request->close();
    auto decodes = std::move(m_loaderInUse);
    m_loaderInUse.clear();
    for (auto& decode : decodes)
        decode.decoder->unload();
}

void ResourceBagLoader::reset()
{
    closeTransfers();
    m_run = std::make_shared<int>(0);
    m_loadingState = LoadingState::WAITING;
    m_loadingCount = 0;
    m_nextLoadingIndex = 0;
    m_itemsLoaded.clear();
    m_itemsError.clear();
}

void ResourceBagLoader::unload()
{
    closeTransfers();
    m_run = std::make_shared<int>(0);
    m_bag = nullptr;
    m_context.reset();
    m_manager = nullptr;
    m_itemsLoaded.clear();
    m_itemsError.clear();
}

} // namespace kv::base
