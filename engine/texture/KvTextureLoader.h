#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Value.h"
#include "scene_events/EventDispatcher.h"

namespace kv::base {
class ResourceBag;
}

namespace kv::platform {
class BitmapData;
class EventLoop;
class Timer;
struct Image;
} // namespace kv::platform

namespace kv::scene {
class ConcreteTexture;
class Event;
class Texture;
class TextureAtlas;
} // namespace kv::scene

namespace kv::engine {

// Turns one texture resource name into a GPU texture and, when the resource has one, its atlas description
// (the resource name + ".xml"). One loader per name for the whole program, shared by every KvTexture of it.
// It loads both files through a resource bag ("_KvTexture_" + name) that lives only while a load runs, builds
// the texture from compressed bytes or from a picture (by the loaded data, whatever the name), and is the
// texture's restore action: after a GPU context loss it reads the file again and refills the same texture,
// counted in KvTextureManager::reuploadTextureCount() until the refill ends.
//
//   idle -> loadTexture -> loading -> "complete" -> loaded -> (context loss) -> restoring -> loaded
//
// A failed load (missing or unusable data, a factory or GPU error) completes without a texture. The name is
// remembered for the run: it is logged once, and asking for it again (a role changing action, a fresh loader
// after the last handle let go) completes at once without touching the files until FAILED_RETRY_MS have passed
// on the loader's clock; each failed retry doubles the wait, up to FAILED_RETRY_MAX_MS, and a success forgets
// the name. A restore always leaves the count: on success, failure, missing data, or when the asynchronous
// upload has not reported within RESTORE_UPLOAD_TIMEOUT_MS.
//
// A UI atlas the window system also shows (KvEng::windowSystem()->lendAtlas) is not made twice: the loader takes
// the window system's texture and frames, before loading when they are at hand, else once its bag has loaded the
// file, and holds one of the window system's uses of it until it is disposed.
class KvTextureLoader : public scene::EventDispatcher, public std::enable_shared_from_this<KvTextureLoader> {
public:
    static constexpr std::string_view BAG_PREFIX = "_KvTexture_";
    static constexpr std::string_view XML_SUFFIX = ".xml";
    static constexpr std::string_view DATA_ERROR = "材质数据错误！";
    static constexpr std::int64_t RESTORE_UPLOAD_TIMEOUT_MS = 10000;
    static constexpr std::int64_t FAILED_RETRY_MS = 30000;
    static constexpr std::int64_t FAILED_RETRY_MAX_MS = 600000;

    // base::Error "Res Null!!!" for an empty name.
    explicit KvTextureLoader(std::string res);
    ~KvTextureLoader() override;

    const std::string& textureRes() const { return m_res; }
    const std::shared_ptr<scene::Texture>& texture() const { return m_texture; }
    // Informational: the load decides by the type of the loaded data.
    bool isATFTexture() const;
    const std::shared_ptr<platform::BitmapData>& textureBitmapData() const { return m_textureBitmapData; }
    // The atlas description's text, or none.
    const std::optional<std::string>& frameXML() const { return m_frameXML; }
    // The frames of a texture lent by the window system (its atlas, shared), or null.
    const std::shared_ptr<scene::TextureAtlas>& lentAtlas() const { return m_lentAtlas; }
    bool lent() const { return m_lentUse != nullptr; }
    bool isLoading() const { return m_isLoading; }
    bool textureLoaded() const { return m_textureLoaded; }
    bool lostContextLoad() const { return m_lostContextLoad; }

    // Starts a load unless one is running. With atHand, a texture whose file (and atlas description) the
    // resource manager has at hand, loaded or in local storage, is made before this returns and "complete" sent
    // from here: a screen shown again draws its pictures on its first frame. Otherwise the load runs as ever.
    void loadTexture(bool atHand = false);
    // Releases the texture, the bag and any restore count. Called when the last handle lets go.
    void dispose();

    // Whether a load of `res` failed and is not yet due to be tried again.
    static bool isFailedRecently(std::string_view res);
    // Tests and the run's end: forgets every failed name.
    static void clearFailures();

private:
    void onTextureRestore();
    // Takes the window system's copy of this atlas when it has one at hand; true then.
    bool borrowFromWindowSystem();
    // Tells the listeners the load ended; the caller keeps the loader alive across it.
    void dispatchComplete();
    void onLoaded(scene::Event& event);
    // The load of loadTexture(true); false (nothing changed) when the files are not at hand or do not make a texture.
    bool loadAtHand();
    void onTextureReupload();
    void createBitmapData(const std::shared_ptr<platform::Image>& image);
    void createATFData(const std::shared_ptr<base::Bytes>& buffer);
    // Leaves the restore count, with a log line naming how the restore ended.
    void endRestore(std::string_view outcome);
    void releaseBag();
    // Remembers a failed load (in the run's engine); true the first time (the caller logs then).
    bool rememberFailure();
    void forgetFailure();

    bool m_isLoading = false;
    bool m_textureLoaded = false;
    bool m_lostContextLoad = false;
    std::string m_res;
    std::shared_ptr<base::ResourceBag> m_resBag;
    std::shared_ptr<platform::BitmapData> m_textureBitmapData;
    std::optional<std::string> m_frameXML;
    std::shared_ptr<scene::Texture> m_texture;
    // A lent texture is the window system's: restored and freed there, never disposed here.
    std::shared_ptr<scene::TextureAtlas> m_lentAtlas;
    std::shared_ptr<void> m_lentUse;
    // Bounds the wait for an asynchronous refill during a restore.
    std::unique_ptr<platform::Timer> m_uploadTimer;
    // Replaced on dispose, so a late upload callback does not reach a disposed loader.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace kv::engine
