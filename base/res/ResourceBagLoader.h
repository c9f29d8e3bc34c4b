#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/res/LoadingEvent.h"
#include "base/res/ResourceRecord.h"
#include "scene_events/EventDispatcher.h"

namespace kv::platform {
class HttpRequest;
class ImageDecoder;
} // namespace kv::platform

namespace kv::base {

class ResourceBag;
class ResourceLoaderContext;
class ResourceManager;

// Brings the records of one bag into memory: at most maxConn records in flight, strictly in the bag's order;
// local storage first (APP environment), then the resource host; encoded data unpacked; content made by kind
// ("txt" text or bytes, "bin" and "snd" bytes, "img" a decoded picture). Reports ITEM_LOAD / ITEM_ERROR per
// record, PROGRESS at most every 500 ms while downloads report progress, and COMPLETE once the bag is finished.
//
// Safety rules on top of the plain flow:
//  - A record whose local path would leave the storage root (or steer the download address) is refused.
//  - Kinds that would run downloaded code ("lib", "mc") and kinds the client does not load ("prog", "vdo",
//    "dir") fail without being fetched.
//  - A download is stored locally (atomically, by the context's save function) only after it unpacked and
//    parsed; a local copy that fails to unpack or parse is deleted and fetched once from the host. A record
//    that fails again after that fetch, or whose unpacked size is over the bomb limits, is reported once and
//    skipped by every bag for the rest of the session.
//
// Listeners run synchronously inside the loader's steps and may call back into it (import, reset, even release
// the bag); timers and transfers of a run cleared by reset or unload never reach it afterwards.
class ResourceBagLoader : public scene::EventDispatcher, public std::enable_shared_from_this<ResourceBagLoader> {
public:
    explicit ResourceBagLoader(ResourceBag* theBag);
    ~ResourceBagLoader() override;

    // Throws Error "Resource loader environment error!" for an environment neither BROWSER nor APP.
    void load(std::int32_t maxConnNum = 6);
    void reset();
    void unload();

    ResourceBag* bag() const { return m_bag; }
    std::int32_t loadingState() const { return m_loadingState; }
    std::int32_t maxConn() const { return m_maxConn; }
    void setMaxConn(std::int32_t value);
    const std::vector<ResourceRecordPtr>& itemsLoaded() const { return m_itemsLoaded; }
    const std::vector<ResourceRecordPtr>& itemsError() const { return m_itemsError; }

    void onResourceImported(const ResourceRecordPtr& resObj);

    std::uint32_t getBytesLoaded() const { return calcBytesLoaded(); }
    std::uint32_t getBytesTotal() const { return calcBytesTotal(); }
    std::int32_t getItemsLoaded() const { return static_cast<std::int32_t>(m_itemsLoaded.size()); }
    std::int32_t getItemsError() const { return static_cast<std::int32_t>(m_itemsError.size()); }
    std::int32_t getItemsTotal() const;
    std::int32_t getLoadingCount() const
    {
        return static_cast<std::int32_t>(m_urlLoaderInUse.size() + m_loaderInUse.size());
    }
    double getLoadingLoadedCount() const;
    double getLoadingPercent() const;

    std::int32_t minProgressEventInterval() const { return m_minProgressEventInterval; }

    // One record on its way: where its bytes came from and what still has to be stored.
    struct Job;

private:
    struct Download {
        std::shared_ptr<platform::HttpRequest> request;
        std::shared_ptr<Job> job;
    };
    struct Decode {
        std::shared_ptr<platform::ImageDecoder> decoder;
        std::shared_ptr<Job> job;
    };

    void loadNext();
    std::string getLocalLocation(const ResourceRecord& record) const;
    std::string getRemoteLocation(const ResourceRecord& record) const;
    void startRecord(const std::shared_ptr<Job>& job);
    void startDownload(const std::shared_ptr<Job>& job);
    void onItemLoading(platform::HttpRequest* request);
    void onItemLoaded(platform::HttpRequest* request, std::vector<std::uint8_t>& body);
    void onItemLoadingError(platform::HttpRequest* request, const std::string& errorText);
    void parseResource(const std::shared_ptr<Job>& job, std::shared_ptr<Bytes> bytes);
    void onItemParsed(platform::ImageDecoder* decoder, std::shared_ptr<platform::Image> image);
    void onItemParsingError(platform::ImageDecoder* decoder, const std::string& errorText);
    void doItemParsingError(const std::shared_ptr<Job>& job);
    void giveUp(const std::shared_ptr<Job>& job);
    void finishLoaded(const std::shared_ptr<Job>& job);
    void finishFailed(const std::shared_ptr<Job>& job);
    void storeDownload(const std::shared_ptr<Job>& job);
    void dispatchItemLoadEvent(const ResourceRecordPtr& record);
    void dispatchItemErrorEvent(const ResourceRecordPtr& record);
    void checkCompleteAndDispatch();
    void dispatchCounters(std::string_view type);
    void closeTransfers();
    void later(std::int64_t delayMs, std::function<void()> step);
    std::uint32_t calcBytesLoaded() const;
    std::uint32_t calcBytesTotal() const;
    // Removes and returns the transfer or decode of that request/decoder; none when it is no longer ours.
    std::optional<Download> takeDownload(const platform::HttpRequest* request);
    std::optional<Decode> takeDecode(const platform::ImageDecoder* decoder);
    std::uint32_t sumBytes(bool announcedTotals) const;

    ResourceBag* m_bag;
    std::shared_ptr<ResourceLoaderContext> m_context;
    ResourceManager* m_manager = nullptr;
    std::int32_t m_loadingState = LoadingState::WAITING;
    std::int32_t m_maxConn = 0;
    std::int32_t m_loadingCount = 0;
    std::int32_t m_nextLoadingIndex = 0;
    std::vector<Download> m_urlLoaderInUse;
    std::vector<Decode> m_loaderInUse;
    std::vector<ResourceRecordPtr> m_itemsLoaded;
    std::vector<ResourceRecordPtr> m_itemsError;
    std::int32_t m_minProgressEventInterval = 500;
    std::int64_t m_lastProgressEventTime = -1;
    // Replaced by reset and unload: timers of an earlier run hold a stale token and do nothing.
    std::shared_ptr<int> m_run = std::make_shared<int>(0);
};

} // namespace kv::base
