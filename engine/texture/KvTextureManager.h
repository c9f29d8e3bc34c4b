#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::engine {

class KvTexture;
class KvTextureLoader;

// The engine's texture cache and the only maker of KvTexture handles. One handle per resource name; it counts
// the uses of each. A handle whose count falls to 0 waits in a destroy buffer (oldest first) from which a
// request for the same name revives it; it is destroyed when the buffer grows past its size or past its
// bound in bytes (what its textures' pixels take at four bytes each, the newest release included), or when
// the owner clears the manager. Handles of one name in different managers share one loader (KvTexture).
//
// Its class-wide calls forward to the run's TextureStore: the shared manager, and the count of the loaders
// restoring their texture after a GPU context loss (the window system shows its restore overlay until
// reuploadTextureCount() is 0 again).
class KvTextureManager {
public:
    // What the destroy buffer may hold of released textures by default: a few screens' worth, not a run's.
    static constexpr std::size_t BUFFER_BYTES = 8u << 20;

    explicit KvTextureManager(std::int32_t bufferSize = 10, std::size_t bufferBytes = BUFFER_BYTES);
    // Destroys every handle it made, so none outlives its owner.
    ~KvTextureManager();
    KvTextureManager(const KvTextureManager&) = delete;
    KvTextureManager& operator=(const KvTextureManager&) = delete;

    // The shared manager, buffer size 10.
    static KvTextureManager& instance();

    std::int32_t bufferSize() const { return m_destoryBufferSize; }
    std::size_t bufferBytes() const { return m_destoryBufferBytes; }
    // What the buffered handles' textures take now.
    std::size_t bufferedBytes() const;
    // Takes effect at the next release; each release evicts at most one handle, so a lowered size drains slowly.
    void setBufferSize(std::int32_t value) { m_destoryBufferSize = value; }
    // New handles load a file at hand before createKvTexture returns (KvTextureLoader::loadTexture); off by default.
    bool loadsAtHand() const { return m_loadsAtHand; }
    void setLoadsAtHand(bool value) { m_loadsAtHand = value; }

    // The handle of `res` (live, revived from the buffer or new); null for an empty name. With isUseTexture
    // every call counts one use. loadNow applies to a new handle only.
    std::shared_ptr<KvTexture> createKvTexture(std::string_view res, bool isUseTexture = false, bool loadNow = true);
    // Destroys every buffered handle.
    void clearBufferedKvTexture();
    // A live handle of that name exists (buffered ones do not count).
    bool hasKvTexture(std::string_view id) const;
    // Counts one use, or releases one; at 0 or less the handle goes into the destroy buffer.
    void useTexture(std::string_view id, bool isUse);
    // Moves the live handle into the destroy buffer at once, whatever its count.
    void destoryTexture(std::string_view id);
    // Destroys every live and buffered handle.
    void destoryAllTexture();

    // Use count of a live handle (0 when there is none); buffered names in order, oldest first.
    std::int32_t useCount(std::string_view id) const;
    std::deque<std::string> bufferedIds() const;
    std::size_t liveCount() const { return m_textureMap.size(); }
    // Expires with the manager: a holder of one of its names asks it again only while it lives.
    std::weak_ptr<const int> aliveToken() const { return m_alive; }

    // Enters (true) or leaves (false) the restore count; each loader counts once.
    static void recordUploadingTexture(KvTextureLoader* tLoader, bool isUploading);
    static std::int32_t reuploadTextureCount();
    // Raised only while a manager constructs a handle.
    static bool newKvTextureSwitch();

    // Drops the shared manager and the restore count.
    static void clearAll();

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    template <class T>
    using NameMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

    void addKvTextureDestoryBuffer(NameMap<std::shared_ptr<KvTexture>>::node_type entry);
    void destroyBuffered(NameMap<std::shared_ptr<KvTexture>>::iterator it);
    void forgetBufferedId(const std::string& key);
    static std::size_t textureBytes(const KvTexture& texture);

    std::int32_t m_destoryBufferSize;
    std::size_t m_destoryBufferBytes;
    bool m_loadsAtHand = false;
    // Handles move between the live map and the buffer as whole entries (no allocation), so the buffer's order
    // can point at the entries' keys, which stay where they are.
    NameMap<std::shared_ptr<KvTexture>> m_textureMap;
    NameMap<std::int32_t> m_textureUseMap;
    NameMap<std::shared_ptr<KvTexture>> m_destoryBufferMap;
    std::vector<const std::string*> m_destoryBufferIdList;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace kv::engine
