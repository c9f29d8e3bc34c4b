#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "base/Value.h"
#include "base/res/BitmapCache.h"
#include "base/res/Charset.h"
#include "base/res/ObjectCodec.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceRecord.h"

namespace kv::base {

// The registry of every resource the game can use, built from the resource configuration (a JSON object with
// isReleaseVersion, baseURL and the resources table). It accepts further records at run time, groups records
// into named bags, counts how many bags hold each record and drops the content of records no bag holds, and
// hands content out through typed getters that never throw.
//
// Errors to callers (exact texts): "==== Can't new ResourceManager(), null context!", "资源包名不能为空!",
// "已经存在相同的资源包名: " + name, "资源名不能为空!", "已经存在相同的资源: " + id.
class ResourceManager {
public:
    // Read by the bag loader for libraries; kept for the configuration's sake (libraries are never loaded).
    static constexpr bool singleApplicationDomain = false;
    // Whether a resource's local copy exists, for checkLocaled(); unset: none does.
    std::function<bool(const std::string& localPath)> checkLocaledFunction;

    // The decoder and encoder of serialised objects: AMF3 (base/amf3/) unless replaced.
    using ObjectDecoder = ObjectCodec::Decoder;
    using ObjectEncoder = ObjectCodec::Encoder;
    static void setObjectCodec(ObjectDecoder decoder, ObjectEncoder encoder)
    {
        ObjectCodec::set(std::move(decoder), std::move(encoder));
    }
    static void useDefaultObjectCodec() { ObjectCodec::useDefault(); }

    // Builds the manager and makes it the instance (an earlier one is dropped). Throws Error for a null
    // context or a configuration without a resources array; the instance is then unchanged.
    static ResourceManager& initializeInstance(std::string_view resourceJSON,
                                               std::shared_ptr<ResourceLoaderContext> context);
    // The current run's slot owns the instance.
    static ResourceManager* instance();
    static void clearInstance();

    ResourceManager(std::string_view resourceJSON, std::shared_ptr<ResourceLoaderContext> context);
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    const rapidjson::Document& resourceConfig() const { return m_resourceConfig; }
    // The normalised baseURL: never empty, always ending in "/".
    const std::string& baseURL() const { return m_baseURL; }
    ResourceLoaderContext* context() const { return m_context.get(); }
    const std::shared_ptr<ResourceLoaderContext>& contextShared() const { return m_context; }
    bool isReleaseVersion() const { return m_isReleaseVersion; }
    const std::vector<ResourceRecordPtr>& resourceArray() const { return m_resourceArray; }
    const TextMap<ResourceRecordPtr>& resourceMap() const { return m_resourceMap; }

    void addResource(ResourceRecordPtr record);
    ResourceRecordPtr addResourceByUrd(std::optional<std::string_view> resUrd);
    ResourceRecordPtr addResourceByUrl(std::string_view url, std::optional<std::string_view> type = std::nullopt,
                                       std::optional<std::string_view> charset = std::nullopt, bool isEncoded = false);
    bool existsResource(std::string_view resId) const { return find(resId) != nullptr; }
    ResourceRecordPtr getResource(std::string_view resId) const { return find(resId); }
    void removeResource(std::string_view resId);
    bool isResourceLoaded(std::string_view resId) const;
    std::optional<std::string> getResourceUrl(std::string_view resUrd, bool withHttpServer = true);

    std::shared_ptr<ResourceBag> createBag(std::string_view bagName);
    std::shared_ptr<ResourceBag> getBag(std::string_view bagName, bool createIfNone = false);
    void destroyBag(std::string_view bagName);
    const std::map<std::string, std::shared_ptr<ResourceBag>, std::less<>>& bagMap() const { return m_bags; }

    const ResourceContent* getResourceContent(std::string_view resId) const;
    // Drops the content of a picture or binary record once its user has built what it needs of it (a GPU
    // texture), where a whole local copy can give it again: the bags holding the record then keep no bytes of
    // it. The record still counts as loaded. False, content kept, for other records or without such a copy.
    bool dropContent(std::string_view resId);
    // What the record holds or, once dropped, what its local copy gives (not kept). Empty without content or
    // when the copy cannot be read; such a record is then loaded again by its next bag.
    ResourceContent contentOf(std::string_view resId) const;
    // What the record holds or, when it holds nothing, what its local copy gives (not kept): content a bag would
    // load without waiting for the network or the loop. Empty without either (no record, no copy, another
    // environment than APP, a copy that does not decode); nothing is logged then, as a bag load follows.
    ResourceContent contentAtHand(std::string_view resId) const;
    std::shared_ptr<Bytes> getBytes(std::string_view resId) const;
    std::optional<std::string> getText(std::string_view resId) const;
    // The content parsed as JSON (in a release version first as a serialised object); comments are allowed
    // on a second try. Null when the content is not bytes or nothing parses.
    std::shared_ptr<rapidjson::Document> getAndParseJSON(std::string_view resId) const;
    // The picture of an image resource (cached per descriptor while bitmapCacheEnabled). Library assets are
    // never loaded, so a library-form descriptor gives null.
    std::shared_ptr<platform::Image> getBitmapData(std::string_view res);
    void clearBitmapCache(bool disposeIt = true);
    std::size_t bitmapCacheSize() const { return m_bitmapCache.size(); }

    // Records whose content failed even after a fresh download: bags skip them for the rest of the session
    // instead of deleting and fetching them again on every load.
    void markFailedForSession(std::string_view resId) { m_failedForSession.emplace(resId); }
    bool failedForSession(std::string_view resId) const { return m_failedForSession.contains(resId); }

    std::string getLocalLocation(const ResourceRecord& resObj) const;
    bool checkLocaled(std::string_view res) const;

    bool bitmapCacheEnabled = true;

    // Text conversion by character-set name (base/res/Charset) and the serialised-object codec
    // (base/res/ObjectCodec), under the names the game calls them by.
    static std::shared_ptr<Bytes> str2bytes(std::optional<std::string_view> str, std::string_view charsetName = "utf-8")
    {
        return Charset::encode(str, charsetName);
    }
    static std::optional<std::string> bytes2str(const Bytes* bytes, std::string_view charsetName = "utf-8",
                                                std::size_t* replaced = nullptr)
    {
        return Charset::decode(bytes, charsetName, replaced);
    }
    static std::optional<Value> bytes2object(const Bytes* buf) { return ObjectCodec::decode(buf); }
    static std::shared_ptr<Bytes> object2bytes(const Value& obj) { return ObjectCodec::encode(obj); }

    static bool isAsciiChar(std::int32_t c);
    static bool isEncodedConfigData(const Bytes& bytes);
    // The text of a configuration file, unpacked when it is encoded; null for an empty buffer or a failure.
    static std::optional<std::string> parseResourceText(Bytes& bytes);

private:
    friend class ResourceBag;
    ResourceRecordPtr find(std::string_view resId) const;
    void garbageCollection();
    void disposeRes(ResourceRecord& record);
    ResourceContent readDropped(ResourceRecord& record) const;
    // The content a bag makes of the record's local copy, or the reason it cannot.
    ResourceContent decodeCopy(const ResourceRecord& record, std::shared_ptr<Bytes> bytes, std::string& error) const;
    void applyFlavour(ResourceRecord& record) const;

    rapidjson::Document m_resourceConfig;
    std::vector<ResourceRecordPtr> m_resourceArray;
    TextMap<ResourceRecordPtr> m_resourceMap;
    bool m_isReleaseVersion = false;
    std::shared_ptr<ResourceLoaderContext> m_context;
    BitmapCache m_bitmapCache;
    std::map<std::string, std::shared_ptr<ResourceBag>, std::less<>> m_bags;
    std::string m_baseURL = "/";
    std::set<std::string, std::less<>> m_failedForSession;
};

} // namespace kv::base
