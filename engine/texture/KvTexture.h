#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scene/textures/Texture.h"
#include "scene_events/EventDispatcher.h"

namespace kv::scene {
class Event;
class TextureAtlas;
} // namespace kv::scene

namespace kv::engine {

class KvTextureLoader;
class KvTextureManager;

// The engine's handle of one texture resource (a compressed file or an image, with an optional atlas
// description beside it). Made only by KvTextureManager, which counts its uses and decides when it is
// destroyed. It shows a shared transparent placeholder until its resource has loaded, and cuts the atlas into
// frames once the description is there.
//
// Every handle of one resource name, across all managers, shares one KvTextureLoader (and so one GPU texture
// and one copy of the data), kept in the run's TextureStore; the last handle to let go disposes the loader. Plain
// events, no bubbling: TEXTURE_CHANGED, TEXTURE_FRAME_CHANGED, then "complete" when the loader's result is taken over.
// A handle made after its loader finished sends all three during construction.
class KvTexture : public scene::EventDispatcher {
public:
    static constexpr std::string_view TEXTURE_CHANGED = "Texture_Changed";
    static constexpr std::string_view TEXTURE_FRAME_CHANGED = "Texture_Frame_Changed";
    static constexpr std::string_view CONSTRUCT_ERROR =
        "不能直接构造KvTexture材质对象，需要通过KvTextureManager.createKvTexture方法创建！";

    // base::Error CONSTRUCT_ERROR outside KvTextureManager::createKvTexture.
    // atHand: see KvTextureLoader::loadTexture.
    explicit KvTexture(std::string res, bool loadNow = true, std::shared_ptr<scene::Texture> emptyTexture = nullptr,
                       bool atHand = false);
    ~KvTexture() override;

    const std::string& id() const { return m_id; }
    bool textureLoaded() const { return m_textureLoaded; }
    bool isLoadingTexture() const;
    // The placeholder until loaded (null only when no placeholder could be made: no GPU context).
    const std::shared_ptr<scene::Texture>& texture() const { return m_texture; }
    // Every frame of the atlas in name order, or null.
    const std::vector<std::shared_ptr<scene::Texture>>* frameTexture() const
    {
        return m_frameTexture ? &*m_frameTexture : nullptr;
    }
    KvTextureLoader* loader() const { return m_loader.get(); }
    KvTextureManager* ownerTextureManager() const { return m_ownerTextureManager; }

    // Asks the shared loader to load; after a failed load this retries and the handle hears the result.
    void loadTexture(bool atHand = false);
    // A new sub-texture of that atlas frame, or null.
    std::shared_ptr<scene::Texture> getFrameTextureByName(std::string_view tName) const;
    // Drops the atlas and frames, takes `t`, sends TEXTURE_CHANGED.
    void setTexture(std::shared_ptr<scene::Texture> t);
    // A new atlas of the current texture and its frames; sends TEXTURE_FRAME_CHANGED.
    void setFrameTexture(std::string_view xml);
    // One use counted at (or released from) the owning manager. useTexture without an owner is a programming
    // error (base::IllegalOperationError); disposeUse then does nothing.
    void useTexture();
    void disposeUse();

    // Replaces the GPU texture under `texture` with one filled from compressed data kept by the caller. The
    // old GPU texture is reused when its size and format match, else disposed. ArgumentError "Invalid ATF
    // data"; base::Error "Invalid ATF format"; nothing changes then.
    static void reuploadAtfTexture(const std::shared_ptr<scene::Texture>& texture, const scene::ByteArrayPtr& atfData);

    // Forwarders to the run's TextureStore (without one: null, 0, nothing to clear).
    // The shared placeholder (2 × 2 points, transparent), made on first need on the current render host.
    static std::shared_ptr<scene::Texture> emptyTexture();
    // The loader of a resource name, or null; how many handles hold it.
    static KvTextureLoader* sharedLoader(std::string_view res);
    static std::int32_t loaderUseCount(const KvTextureLoader* loader);
    // Forgets the placeholder (made on another host) and every shared loader.
    static void clearAll();

private:
    friend class KvTextureManager;
    void setOwnerTextureManager(KvTextureManager* manager) { m_ownerTextureManager = manager; }
    void destory();
    void createTexture();
    void onTextureLoaded(scene::Event& event);
    void listenToLoader();

    bool m_textureLoaded = false;
    std::string m_id;
    std::shared_ptr<scene::Texture> m_texture;
    std::shared_ptr<scene::TextureAtlas> m_frameTextureAtlas;
    std::optional<std::vector<std::shared_ptr<scene::Texture>>> m_frameTexture;
    std::shared_ptr<KvTextureLoader> m_loader;
    KvTextureManager* m_ownerTextureManager = nullptr;
    bool m_listening = false;
};

} // namespace kv::engine
