/*
 * Resolves resource ids and descriptors to shared records, and the records to content. The
 * constructor fills an ordered array and a map by id from the configuration; later additions go
 * into both. Content is served from the record itself or, once dropped, read again from local
 * storage and decoded for that one call. Bags hold a plain pointer back to the manager, so they
 * are disposed before it goes away. Destroying a bag ends with a collection over the array, which
 * unloads records whose count has reached zero.
 */
#include "base/res/ResourceManager.h"

#include <algorithm>
#include <exception>

#include "base/CurrentRun.h"
#include "base/Debugger.h"
#include "base/EncodedConfig.h"
#include "base/Errors.h"
#include "base/JSONUtil.h"
#include "base/ValueJson.h"
#include "base/res/Charset.h"
#include "base/res/ObjectCodec.h"
#include "base/res/ResourceType.h"
#include "base/res/Urd.h"
#include "platform/Utf8.h"
#include "platform/files/FileRoot.h"

namespace kv::base {

namespace {

// Keeps a missing or null member (nullopt) apart from an empty string. Optional fields such as
// charset need that difference; the required ones turn nullopt into "". A value that is neither
// null nor a string goes through JSONUtil::getStr().
std::optional<std::string> memberText(const JsonValue& obj, const char* key)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull())
        return std::nullopt;
    if (it->value.IsString())
        return std::string(it->value.GetString(), it->value.GetStringLength());
    return JSONUtil::getStr(&obj, {key}, "");
}

// Three states: nullopt for a missing key, otherwise the flag's value. decodeCopy() relies on
// this, as a missing isEncoded follows the release flag while an explicit false overrides it.
std::optional<bool> memberFlag(const JsonValue& obj, const char* key)
{
    if (!obj.HasMember(key))
        return std::nullopt;
    return JSONUtil::getBoolean(&obj, {key}, false);
}

ResourceRecordPtr recordFromJson(const JsonValue& obj)
{
    auto record = std::make_shared<ResourceRecord>();
    record->id = memberText(obj, "id").value_or("");
    record->url = memberText(obj, "url").value_or("");
    record->type = memberText(obj, "type").value_or("");
    record->remark = memberText(obj, "remark").value_or("");
    record->charset = memberText(obj, "charset");
    record->fileType = memberText(obj, "fileType");
    record->isEncoded = memberFlag(obj, "isEncoded");
    record->noNeedEncode = memberFlag(obj, "noNeedEncode");
    record->isFastJson = memberFlag(obj, "isFastJson");
    record->isAutoAtf = memberFlag(obj, "isAutoAtf");
    record->isDynamic = memberFlag(obj, "isDynamic").value_or(false);
    return record;
}

// Reads the record's type, so it must be asked before an IMAGE record is turned into BIN:
// afterwards a record that qualified only through isAutoAtf no longer does.
bool takesFlavour(const ResourceRecord& record)
{
    return (record.isAutoAtf.value_or(false) && record.type == ResourceType::IMAGE) ||
           ResourceType::isAtfRes(record.id);
}

} // namespace

ResourceManager& ResourceManager::initializeInstance(std::string_view resourceJSON,
                                                     std::shared_ptr<ResourceLoaderContext> context)
{
    auto manager = std::make_shared<ResourceManager>(resourceJSON, std::move(context));
    CurrentRun::own(RunLayer::Resources, manager);
    return *manager;
}

ResourceManager* ResourceManager::instance() { return CurrentRun::get<ResourceManager>(RunLayer::Resources); }

void ResourceManager::clearInstance() { CurrentRun::drop(RunLayer::Resources); }

ResourceManager::ResourceManager(std::string_view resourceJSON, std::shared_ptr<ResourceLoaderContext> context)
{
    if (!context)
        throw Error("==== Can't new ResourceManager(), null context!");
    m_context = std::move(context);
    if (std::string error = JSONUtil::parse(m_resourceConfig, resourceJSON); !error.empty())
        throw Error("resource configuration is not JSON: " + error);
    if (!m_resourceConfig.IsObject())
        throw Error("resource configuration is not a JSON object");
    auto resources = m_resourceConfig.FindMember("resources");
    if (resources == m_resourceConfig.MemberEnd() || !resources->value.IsArray())
        throw Error("resource configuration has no resources array");

    m_isReleaseVersion = JSONUtil::getBoolean(&m_resourceConfig, {"isReleaseVersion"}, false);

    auto& allocator = m_resourceConfig.GetAllocator();
    const JsonValue* base = JSONUtil::getValue(&m_resourceConfig, {"baseURL"});
    std::string baseURL = base && !base->IsNull() ? JSONUtil::getStr(&m_resourceConfig, {"baseURL"}, "") : "";
    // The base always ends in "/", so getLocalLocation() can join by plain concatenation: "res"
    // becomes "res/", and a missing or empty value becomes "/". The result is also written back
    // into the document, so readers of resourceConfig() see the same base.
    if (baseURL.empty())
        baseURL = "/";
    else if (!baseURL.ends_with('/'))
        baseURL += '/';
    m_baseURL = baseURL;
    JsonValue baseValue(baseURL.data(), static_cast<rapidjson::SizeType>(baseURL.size()), allocator);
    if (m_resourceConfig.HasMember("baseURL"))
        m_resourceConfig["baseURL"] = baseValue;
    else
        m_resourceConfig.AddMember("baseURL", baseValue, allocator);

    Debugger::log("-------resource list begin--------");
    std::size_t index = 0;
    for (const JsonValue& entry : m_resourceConfig["resources"].GetArray()) {
        if (!entry.IsObject()) {
            Debugger::log("resource list entry " + std::to_string(index) + " is not an object, skipped");
            ++index;
            continue;
        }
        ResourceRecordPtr record = recordFromJson(entry);
        m_resourceArray.push_back(record);
        // With a repeated id the later entry wins every lookup, while the array keeps both
        // records. addResource() refuses such a duplicate instead.
        m_resourceMap[record->id] = record;
        Debugger::log(record->id + "(" + record->remark + "):" + record->url);
        ++index;
    }
    Debugger::log("-------resource list end--------");

    // Runs after the whole table is read, because a flavour record may be listed after the generic
    // one. The generic record keeps its id, so callers ask for the same name on every system and
    // only the file behind it changes. Without a record named id plus suffix, the generic file
    // stays in use.
    const std::string_view suffix = AtfFileSuffixEnum::forOS(m_context->os());
    if (!suffix.empty()) {
        for (auto it = m_resourceArray.rbegin(); it != m_resourceArray.rend(); ++it) {
            ResourceRecord& record = **it;
            if (!takesFlavour(record))
                continue;
            auto flavour = find(record.id + std::string(suffix));
            if (!flavour)
                continue;
            record.url = flavour->url;
            // The flavour file is not decoded as a picture: as BIN its content stays raw bytes.
            if (record.type == ResourceType::IMAGE)
                record.type = std::string(ResourceType::BIN);
        }
    }
}

ResourceManager::~ResourceManager()
{
    // Bags outliving the manager (held elsewhere) must not reach back into it.
    for (auto& [name, bag] : m_bags)
        bag->_dispose();
}

ResourceRecordPtr ResourceManager::find(std::string_view resId) const
{
    auto it = m_resourceMap.find(resId);
    return it == m_resourceMap.end() ? nullptr : it->second;
}

void ResourceManager::addResource(ResourceRecordPtr record)
{
    if (!record || record->id.empty())
        throw Error("资源名不能为空!");
    if (m_resourceMap.contains(record->id))
        throw Error("已经存在相同的资源: " + record->id);
    // The array takes its copy first, because the next line moves the pointer away. The map key on
    // that line is still read in time, since the pointer is emptied only by the assignment itself.
    m_resourceArray.push_back(record);
    m_resourceMap[record->id] = std::move(record);
}

ResourceRecordPtr ResourceManager::addResourceByUrl(std::string_view url, std::optional<std::string_view> type,
                                                    std::optional<std::string_view> charset, bool isEncoded)
{
    if (url.empty())
        return nullptr;
    const std::string id = std::string(Urd::URL_TYPE_PREFIX) + std::string(url);
    // The id is made from the url alone, so a second call with the same url returns the first
    // record and ignores its type, charset and isEncoded arguments.
    if (auto existing = find(id))
        return existing;
    auto record = std::make_shared<ResourceRecord>();
    record->id = id;
    record->type = type && !type->empty() ? std::string(*type) : std::string(ResourceType::getTypeAuto(url));
    record->url = std::string(url);
    if (charset)
        record->charset = std::string(*charset);
    record->isEncoded = isEncoded;
    record->isDynamic = true;
    addResource(record);
    return record;
}

// Finds the record a descriptor names or registers one for it. A url gets its own record, a file
// in a directory inherits from the directory's entry, and an asset in a library leads to the
// record of the library file. Null means the descriptor is empty or names nothing that can be
// added.
ResourceRecordPtr ResourceManager::addResourceByUrd(std::optional<std::string_view> resUrd)
{
    if (!resUrd || resUrd->empty())
        return nullptr;
    const Urd& urd = Urd::getUrdReadonly(resUrd);
    if (urd.resIdToImport()) {
        if (auto existing = find(*urd.resIdToImport()))
            return existing;
    }
    switch (urd.type) {
    case UrdType::URL:
        return addResourceByUrl(urd.url.value_or(""));
    case UrdType::RES_IN_LIB: {
        const Urd& lib = Urd::getUrdReadonly(urd.lib);
        // Only a library given by directory or url can be added here, through one recursive call
        // on its own descriptor. A library given by plain id would have been found in the table
        // already.
        if (lib.type == UrdType::RES_IN_DIR || lib.type == UrdType::URL)
            return addResourceByUrd(urd.lib);
        return nullptr;
    }
    case UrdType::RES_IN_DIR:
        break;
    default:
        return nullptr; // a plain id must already be in the table
    }

    // The first part of the directory is the id of a table entry, the rest a path below that
    // entry's url. With dir "ui/icons", name "a.png" and an entry "ui" whose url is "assets/ui",
    // entryId is "ui", rest is "/icons" and the new url is "assets/ui/icons/a.png". Without a
    // slash, rest is empty.
    const std::string& d = *urd.dir;
    const auto slash = d.find('/');
    const std::string entryId = slash == std::string::npos ? d : d.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : d.substr(slash);
    auto entry = find(entryId);
    if (!entry)
        return nullptr;
    auto record = std::make_shared<ResourceRecord>();
    record->id = *urd.resIdToImport();
    record->url = entry->url + rest + "/" + urd.name.value_or("");
    // The type is guessed from the url before applyFlavour() appends its suffix, so the guess sees
    // the generic file name.
    record->type = entry->fileType && !entry->fileType->empty() ? *entry->fileType
                                                                : std::string(ResourceType::getTypeAuto(record->url));
    record->charset = entry->charset;
    record->isEncoded = entry->isEncoded;
    record->noNeedEncode = entry->noNeedEncode;
    record->isFastJson = entry->isFastJson;
    record->isAutoAtf = entry->isAutoAtf;
    record->isDynamic = true;
    applyFlavour(*record);
    addResource(record);
    return record;
}

void ResourceManager::applyFlavour(ResourceRecord& record) const
{
    // The flavour file is assumed to sit beside the generic one; no record of it is looked up.
    if (!takesFlavour(record))
        return;
    const std::string_view suffix = AtfFileSuffixEnum::forOS(m_context->os());
    if (suffix.empty())
        return;
    if (record.type == ResourceType::IMAGE)
        record.type = std::string(ResourceType::BIN);
    record.url += suffix;
}

void ResourceManager::removeResource(std::string_view resId)
{
    auto it = m_resourceMap.find(resId);
    if (it == m_resourceMap.end())
        return;
    // This copy keeps the record alive past the erase and gives the array search something to
    // compare. Holders elsewhere keep a usable record: its content and loader are not touched.
    ResourceRecordPtr record = it->second;
    m_resourceMap.erase(it);
    auto pos = std::find(m_resourceArray.begin(), m_resourceArray.end(), record);
    if (pos != m_resourceArray.end())
        m_resourceArray.erase(pos);
}

bool ResourceManager::isResourceLoaded(std::string_view resId) const
{
    auto record = find(resId);
    // Dropped content still counts as loaded, because it can be read again. A failed reading
    // clears contentDropped, and the record then counts as not loaded.
    return record && (record->hasContent() || record->contentDropped);
}

std::string ResourceManager::getLocalLocation(const ResourceRecord& resObj) const
{
    // A url starting with "/" is already complete and skips the base. Otherwise base "/res/" and
    // url "img/a.png" give "/res/img/a.png".
    if (resObj.url.starts_with('/'))
        return resObj.url;
    return m_baseURL + resObj.url;
}

std::optional<std::string> ResourceManager::getResourceUrl(std::string_view resUrd, bool withHttpServer)
{
    // Not a pure lookup: a url or directory descriptor that is not in the table yet is registered
    // by this call.
    auto record = addResourceByUrd(resUrd);
    if (!record)
        return std::nullopt;
    std::string path = getLocalLocation(*record);
    return withHttpServer ? m_context->httpServerURL + path : path;
}

bool ResourceManager::checkLocaled(std::string_view res) const
{
    auto record = find(res);
    if (!record || !checkLocaledFunction)
        return false;
    return checkLocaledFunction(getLocalLocation(*record));
}

std::shared_ptr<ResourceBag> ResourceManager::createBag(std::string_view bagName)
{
    if (bagName.empty())
        throw Error("资源包名不能为空!");
    if (m_bags.contains(bagName))
        throw Error("已经存在相同的资源包名: " + std::string(bagName));
    // The bag gets a plain pointer to this manager. _dispose() cuts that link, in destroyBag() or
    // in the destructor, so a bag held elsewhere may outlive both.
    auto bag = std::make_shared<ResourceBag>(std::string(bagName), this);
    m_bags.emplace(std::string(bagName), bag);
    return bag;
}

std::shared_ptr<ResourceBag> ResourceManager::getBag(std::string_view bagName, bool createIfNone)
{
    if (auto it = m_bags.find(bagName); it != m_bags.end())
        return it->second;
    return createIfNone ? createBag(bagName) : nullptr;
}

void ResourceManager::destroyBag(std::string_view bagName)
{
    auto it = m_bags.find(bagName);
    if (it == m_bags.end())
        return;
    std::shared_ptr<ResourceBag> bag = it->second; // keeps the bag alive while it releases itself
    bag->_dispose();
    // Erased by name rather than through the iterator, so nothing depends on the iterator
    // surviving _dispose(). The collection comes last, once the bag has given up its records.
    m_bags.erase(std::string(bagName));
    garbageCollection();
}

void ResourceManager::garbageCollection()
{
    for (const ResourceRecordPtr& record : m_resourceArray) {
        // A record without a count is skipped, so content that was never counted is left alone.
        // disposeRes() clears the count, which keeps later collections from unloading the same
        // record again.
        if (record->referCount && *record->referCount <= 0)
            disposeRes(*record);
    }
}

void ResourceManager::disposeRes(ResourceRecord& record)
{
    // The cached picture goes too; otherwise the bitmap cache would keep serving it after the
    // record was unloaded.
    m_bitmapCache.dropRecord(record.id);
    record.content = std::monostate{};
    // Clearing this makes isResourceLoaded() answer false. dropContent() does the opposite: it
    // sets the flag and leaves the reference count in place, because bags still hold the record.
    record.contentDropped = false;
    if (record.loader)
        record.loader->unload();
    record.loader.reset();
    record.referCount.reset();
    record.bytesLength.reset();
}

const ResourceContent* ResourceManager::getResourceContent(std::string_view resId) const
{
    auto record = find(resId);
    // The pointer leads into the record itself, so it is good only while the record lives. Null
    // means an unknown id; a record that is unloaded or dropped gives a pointer to empty content.
    return record ? &record->content : nullptr;
}

bool ResourceManager::dropContent(std::string_view resId)
{
    auto record = find(resId);
    // Pictures and binary files (the atlases); texts, sounds and JSON read as bytes stay.
    const bool art = record && (record->image() || (record->bytes() && record->kind() == ResourceType::BIN));
    if (!art || m_context->environment != EnvironmentEnum::APP)
        return false;
    // Downloads are stored before their bag reports them, but a device may keep nothing (or fail to write):
    // the copy is read once to be sure it is there, whole.
    const std::shared_ptr<Bytes> copy = m_context->loadLocalResource(getLocalLocation(*record));
    // The copy must have the recorded length: with bytesLength 2048, a file of 2000 bytes keeps
    // the content in memory. Without a recorded length, being readable is enough.
    if (!copy || (record->bytesLength && copy->size() != *record->bytesLength))
        return false;
    m_bitmapCache.dropRecord(record->id);
    record->content = std::monostate{};
    record->loader.reset();
    record->contentDropped = true;
    return true;
}

ResourceContent ResourceManager::contentOf(std::string_view resId) const
{
    auto record = find(resId);
    if (!record)
        return {};
    // An empty record that was never dropped returns its empty content here, without touching
    // local storage.
    if (record->hasContent() || !record->contentDropped)
        return record->content;
    return readDropped(*record);
}

// Reads and decodes the copy without storing the result, so each call costs a file read. The
// method is const, yet a failure changes the record it is given.
ResourceContent ResourceManager::readDropped(ResourceRecord& record) const
{
    const auto fail = [&record](const std::string& why) -> ResourceContent {
        Debugger::log("resource " + record.id + " could not be read again: " + why);
        // Not loaded any more: its next bag fetches it as it did the first time.
        record.contentDropped = false;
        return {};
    };
    std::shared_ptr<Bytes> bytes = m_context->loadLocalResource(getLocalLocation(record));
    if (!bytes)
        return fail("no local copy");
    std::string error;
    ResourceContent content = decodeCopy(record, std::move(bytes), error);
    // Empty content is decodeCopy()'s sign of failure; the error text then holds the reason.
    return std::holds_alternative<std::monostate>(content) ? fail(error) : content;
}

ResourceContent ResourceManager::decodeCopy(const ResourceRecord& record, std::shared_ptr<Bytes> bytes,
                                            std::string& error) const
{
    // The record's own flag decides; the release flag is only the default for records that say
    // nothing. In a release version a plain file therefore needs an explicit isEncoded of false.
    if (record.isEncoded.value_or(m_isReleaseVersion)) {
        std::optional<Bytes> plain;
        // Unpacking can fail in two ways, by an empty result or by an exception. Both end as an
        // error text and empty content, so the getters above need no handler.
        try {
            plain = EncodedConfig::unpack(*bytes, {}, &error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!plain)
            return {};
        *bytes = std::move(*plain);
    }
    const std::string_view kind = record.kind();
    if (kind == ResourceType::IMAGE) {
        std::shared_ptr<platform::Image> image = platform::decodeImage(*bytes, error);
        if (!image)
            return {};
        return image;
    }
    // Fast JSON text skips the conversion and stays bytes, the form getAndParseJSON() parses from
    // and getText() converts on request.
    if (kind == ResourceType::TEXT && !record.fastJson()) {
        std::optional<std::string> text = Charset::decode(bytes.get(), record.charsetOrDefault());
        if (!text) {
            error = "the bytes are not " + record.charsetOrDefault() + " text";
            return {};
        }
        return std::move(*text);
    }
    return bytes;
}

ResourceContent ResourceManager::contentAtHand(std::string_view resId) const
{
    auto record = find(resId);
    if (!record)
        return {};
    // Content already held or dropped goes through contentOf(). What follows concerns records that
    // have not been loaded, and reads their copy without marking them as loaded.
    if (record->hasContent() || record->contentDropped)
        return contentOf(resId);
    const std::string path = getLocalLocation(*record);
    if (m_context->environment != EnvironmentEnum::APP || record->url.empty() || failedForSession(record->id) ||
        !platform::FileRoot::isSafe(path))
        return {};
    const std::string_view kind = record->kind();
    // Only the three kinds decodeCopy() is meant to turn into content here pass; for others the
    // caller gets nothing and leaves the work to a bag.
    if (kind != ResourceType::IMAGE && kind != ResourceType::BIN && kind != ResourceType::TEXT)
        return {};
    std::shared_ptr<Bytes> bytes = m_context->loadLocalResource(path);
    if (!bytes)
        return {};
    std::string error;
    return decodeCopy(*record, std::move(bytes), error);
}

std::shared_ptr<Bytes> ResourceManager::getBytes(std::string_view resId) const
{
    auto record = find(resId);
    if (!record)
        return nullptr;
    // A dropped record may have been a picture. It then decodes to an image, not bytes, and the
    // result is null.
    if (record->contentDropped && !record->hasContent()) {
        ResourceContent content = readDropped(*record);
        auto* bytes = std::get_if<std::shared_ptr<Bytes>>(&content);
        return bytes ? *bytes : nullptr;
    }
    return record->bytes();
}

std::optional<std::string> ResourceManager::getText(std::string_view resId) const
{
    auto record = find(resId);
    if (!record)
        return std::nullopt;
    // Fast JSON records hold bytes, so their text is converted anew on each call. Dropped content
    // needs no case here, because dropContent() refuses records of kind TEXT.
    if (record->fastJson() && record->kind() == ResourceType::TEXT) {
        auto bytes = record->bytes();
        if (!bytes)
            return std::nullopt;
        return bytes2str(bytes.get(), record->charsetOrDefault());
    }
    if (const std::string* text = record->text())
        return *text;
    return std::nullopt;
}

std::shared_ptr<rapidjson::Document> ResourceManager::getAndParseJSON(std::string_view resId) const
{
    auto record = find(resId);
    if (!record)
        return nullptr;
    auto bytes = getBytes(resId);
    if (!bytes)
        return nullptr;
    if (m_isReleaseVersion) {
        // A release file that does not decode to an object, or decodes to a null one, falls
        // through to the JSON text path below. One that decodes but nests too deep ends here with
        // null.
        if (auto object = bytes2object(bytes.get()); object && !object->isNullish()) {
            auto document = std::make_shared<rapidjson::Document>();
            if (ValueJson::toJson(*object, *document))
                return document;
            Debugger::log("getAndParseJSON(" + std::string(resId) + ") refused: the object nests deeper than " +
                          std::to_string(JSONUtil::kMaxDepth) + " levels");
            return nullptr;
        }
    }
    const std::string charset = record->charsetOrDefault();
    const std::string_view raw(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // One parser in its comment-skipping mode serves both tries: "//" to the end of the line and "/* */".
    std::string error;
    std::shared_ptr<rapidjson::Document> document;
    // Well-formed UTF-8, the usual case, is parsed straight from the bytes (the parser checks the encoding as
    // it reads); anything else is converted first.
    const bool utf8 = Charset::isUtf8Name(charset);
    // The bytes' spare capacity is theirs to read: the inflater leaves room there, so a table is read in place.
    if (utf8)
        document = JSONUtil::parseOwned(raw, JSONUtil::Comments | JSONUtil::Utf8Only, &error,
                                        bytes->capacity() - bytes->size());
    // A second parse is worth it only if conversion can change the input: for another charset, or
    // when the UTF-8 try failed on malformed bytes. Valid UTF-8 with a syntax error is not parsed
    // twice, as the same text would fail again.
    if (!utf8 || (!document && !platform::Utf8::isValid(raw))) {
        const auto converted = bytes2str(bytes.get(), charset);
        if (!converted) {
            Debugger::log("getAndParseJSON(" + std::string(resId) + ") error: the bytes are not " + charset + " text");
            return nullptr;
        }
        document = JSONUtil::parseOwned(*converted, JSONUtil::Comments, &error);
    }
    // Only excessive nesting is logged. Other syntax errors give a silent null, so callers can
    // probe content that may not be JSON.
    if (!document && error.starts_with("JSON nested deeper"))
        Debugger::log("getAndParseJSON(" + std::string(resId) + ") refused: " + error);
    return document;
}

std::shared_ptr<platform::Image> ResourceManager::getBitmapData(std::string_view res)
{
    if (bitmapCacheEnabled) {
        // The cache is keyed by the descriptor as the caller wrote it, and is asked before the
        // descriptor is parsed.
        if (auto cached = m_bitmapCache.find(res))
            return cached;
    }
    const Urd& urd = Urd::getUrdReadonly(res);
    std::shared_ptr<platform::Image> image;
    if (!urd.lib || urd.lib->empty()) {
        if (urd.resIdToImport()) {
            if (auto record = find(*urd.resIdToImport())) {
                image = record->image();
                if (!image && record->contentDropped) {
                    // Read again for this caller only: keeping it would undo the drop.
                    ResourceContent content = readDropped(*record);
                    auto* again = std::get_if<std::shared_ptr<platform::Image>>(&content);
                    // Returning here passes over the cache below, which would otherwise hold on to
                    // the picture that was dropped to free memory.
                    return again ? *again : nullptr;
                }
            }
        }
    }
    // A missing picture is not cached, so a call made before the resource has loaded does not hide
    // it from later calls.
    if (bitmapCacheEnabled && image)
        m_bitmapCache.put(res, image);
    return image;
}

void ResourceManager::clearBitmapCache(bool disposeIt) { m_bitmapCache.clear(disposeIt); }

// This and the next two forward to EncodedConfig, whose unpack() also serves decodeCopy(), so the
// encoded format is handled in one place.
bool ResourceManager::isAsciiChar(std::int32_t c) { return EncodedConfig::isAsciiChar(c); }

bool ResourceManager::isEncodedConfigData(const Bytes& bytes) { return EncodedConfig::isEncodedConfigData(bytes); }

std::optional<std::string> ResourceManager::parseResourceText(Bytes& bytes)
{
    return EncodedConfig::parseResourceText(bytes);
}

} // namespace kv::base
