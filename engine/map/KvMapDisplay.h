#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "scene/display/Image.h"

namespace kv::scene {
class Event;
} // namespace kv::scene

namespace kv::engine {

class KvTexture;
class KvTextureManager;

// A still image of a map, shown from a frame reference ("res#frame"): the map's background and the frameUrd
// entries of its layers. It always shows at the natural size of its frame. It holds one counted use of its
// engine texture while bound.
//
// FIXME: this binds the engine texture itself; once the engine display base lands it derives from it and keeps
// only setDisplayByFrameUrd and the re-fitting texture setter.
class KvMapDisplay : public scene::Image {
public:
    // Shows the shared placeholder until the frame arrives; needs a render host for it.
    explicit KvMapDisplay(std::string_view frameUrd, KvTextureManager* tManager = nullptr);
    ~KvMapDisplay() override;

    // Null or empty keeps what is shown. Without a manager the shared one loads it.
    void setDisplayByFrameUrd(std::string_view frameUrd, KvTextureManager* tManager = nullptr);
    // Re-fits the quad to a texture other than the one shown.
    void setDisplayTexture(std::shared_ptr<scene::Texture> texture);
    const std::optional<std::string>& res() const { return m_res; }
    const std::optional<std::string>& frameName() const { return m_frameName; }
    const std::shared_ptr<KvTexture>& kvTexture() const { return m_kvTexture; }
    void dispose() override;

private:
    void bind(std::shared_ptr<KvTexture> texture);
    void unbind();
    void showCurrent();
    void onTextureChanged(scene::Event& event);

    std::optional<std::string> m_res;
    std::optional<std::string> m_frameName;
    std::shared_ptr<KvTexture> m_kvTexture;
};

} // namespace kv::engine
