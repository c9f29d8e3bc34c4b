#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::scene {
class Texture;
}

namespace kv::engine {

class KvTextureLoader;
class KvTextureManager;

// What the run's textures share: one loader per resource name with the count of handles holding it, the
// transparent placeholder, the shared texture manager, and the loaders restoring their texture after a GPU
// context loss. The run's engine (KvEng) owns it and ends it before the scene graph, while the GPU context
// lives; KvTexture and KvTextureManager forward their class-wide calls to it.
class TextureStore {
public:
    TextureStore();
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The loader of `res` (made on first need), counted as held once more.
    std::shared_ptr<KvTextureLoader> holdLoader(const std::string& res);
    // One holder fewer; the last one disposes the loader (only when it is this store's loader of its name).
    void releaseLoader(const std::shared_ptr<KvTextureLoader>& loader);
    KvTextureLoader* sharedLoader(std::string_view res) const;
    std::int32_t loaderUseCount(const KvTextureLoader* loader) const;
    // Disposes every loader and forgets the placeholder.
    void clearLoaders();
    // The loaders holding a texture: name, native size and handles, for accounts of where memory goes.
    struct Held {
        std::string res;
        double width = 0;
        double height = 0;
        std::int32_t handles = 0;
        // The GPU texture (0 while it has none).
        std::uint32_t gpuTexture = 0;
        // The window system's texture of that atlas, lent (it counts it as well).
        bool lent = false;
    };
    std::vector<Held> heldTextures() const;

    // Made on first need on the current render host; null when none can be made (logged).
    std::shared_ptr<scene::Texture> emptyTexture();

    // The shared manager (buffer size 10), made on first need.
    KvTextureManager& sharedManager();
    // Drops the shared manager and the restore count.
    void endSharedManager();

    void recordUploadingTexture(KvTextureLoader* loader, bool isUploading);
    std::int32_t reuploadTextureCount() const { return static_cast<std::int32_t>(m_reuploading.size()); }

    // Raised only while a manager constructs a handle.
    bool& newKvTextureSwitch() { return m_newKvTextureSwitch; }

    // Everything above, the shared manager first (its handles release their loaders here).
    void end();

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    std::unordered_map<std::string, std::shared_ptr<KvTextureLoader>, StringHash, std::equal_to<>> m_loaders;
    std::unordered_map<const KvTextureLoader*, std::int32_t> m_loaderUses;
    std::shared_ptr<scene::Texture> m_emptyTexture;
    std::unique_ptr<KvTextureManager> m_sharedManager;
    std::vector<KvTextureLoader*> m_reuploading;
    bool m_newKvTextureSwitch = false;
};

} // namespace kv::engine
