#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/display/Image.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {
class Event;
class VertexData;
} // namespace kv::scene

namespace kv::engine {

class KvTexture;
class KvTextureManager;

// The engine's textured picture: an image bound to an engine texture, showing one frame of its atlas by index
// (clamped) or by name. While bound it holds one counted use of the texture, so the texture manager can let go
// of textures nothing shows; it follows the texture while it loads or rebuilds its frames. On top it offers a
// fixed show size, pivot alignment by name, and a pivot made of a model root point plus an offset.
//
// A display set to hold its texture on the stage only (setUseOnStageOnly) gives the use back when it leaves the
// stage, or once its texture has loaded while it is off it, and shows a transparent stand-in of the frame's size
// and pivot meanwhile, so layouts measure it the same. Back on the stage it asks the texture's manager again and
// shows the frame at once when the file is at hand.
//
// dispose may be called more than once; the texture's use is released exactly once.
class KvDisplay : public scene::Image {
public:
    static constexpr std::string_view PIVOT_V_ALIGH_TOP = "top";
    static constexpr std::string_view PIVOT_V_ALIGH_DOWN = "down";
    static constexpr std::string_view PIVOT_H_ALIGH_LIFT = "left";
    static constexpr std::string_view PIVOT_H_ALIGH_RIGHT = "right";
    static constexpr std::string_view PIVOT_ALIGH_CENTER = "center";

    // Shows t's texture (or the holder) and binds t; t may be null.
    explicit KvDisplay(std::shared_ptr<KvTexture> t = nullptr);
    ~KvDisplay() override;

    // The shared 2 × 2 transparent texture shown while a frame is wanted but none exists.
    static std::shared_ptr<scene::Texture> emptyTexture();

    virtual void setKvTexture(std::shared_ptr<KvTexture> t);
    // The frame index used, or -1 while the bound texture has no frames.
    virtual std::int32_t setFrame(std::int32_t frame);
    virtual void setFrameByName(std::string_view frameName);
    void setTexture(std::shared_ptr<scene::Texture> value) override;
    virtual void updateShowSize();
    virtual void setVertexPosition(std::int32_t vIndex, std::int32_t vx, std::int32_t vy);

    std::int32_t showWidth() const { return m_showWidth; }
    virtual void setShowWidth(std::int32_t value);
    std::int32_t showHeight() const { return m_showHeight; }
    virtual void setShowHeight(std::int32_t value);
    const std::string& pivotVAligh() const { return m_pivotVAligh; }
    virtual void setPivotVAligh(std::string_view value);
    const std::string& pivotHAligh() const { return m_pivotHAligh; }
    virtual void setPivotHAligh(std::string_view value);
    std::int32_t modelRootX() const { return m_modelRootX; }
    virtual void setModelRootX(std::int32_t value);
    std::int32_t modelRootY() const { return m_modelRootY; }
    virtual void setModelRootY(std::int32_t value);
    std::int32_t modelOffsetX() const { return m_modelOffsetX; }
    virtual void setModelOffsetX(std::int32_t value);
    std::int32_t modelOffsetY() const { return m_modelOffsetY; }
    virtual void setModelOffsetY(std::int32_t value);

    std::int32_t depth() const { return m_depth; }
    const std::string& currentFrameName() const { return m_currentFrameName; }
    std::int32_t currentFrame() const { return m_currentFrame; }
    // Stores the index only; what is shown does not change.
    void setCurrentFrame(std::int32_t value) { m_currentFrame = value; }
    const std::shared_ptr<KvTexture>& kvTexture() const { return m_kvTexture; }
    // The bound texture's frames, or null.
    const std::vector<std::shared_ptr<scene::Texture>>* frameTexture() const;
    // The bound texture's whole texture, or null.
    std::shared_ptr<scene::Texture> imageTexture() const;
    // What an unbound display shows.
    virtual std::shared_ptr<scene::Texture> holderTexture() const { return emptyTexture(); }
    const scene::VertexData& vertexData() const { return m_vertexData; }
    bool textureChanged() const { return m_textureChanged; }
    bool isDisposed() const { return m_disposed; }

    bool useOnStageOnly() const { return m_useOnStageOnly; }
    // Off: the use is held while bound, wherever the display is (the default). Not for displays that keep
    // textures (keepKvTexture).
    void setUseOnStageOnly(bool value);
    // The handle given back off the stage (it holds no use of it), or null.
    const std::shared_ptr<KvTexture>& awayKvTexture() const { return m_awayTexture; }

    void dispose() override;

protected:
    struct HolderTag { };
    // For subclasses: starts showing `holder` (or the empty texture), unbound.
    KvDisplay(HolderTag, std::shared_ptr<scene::Texture> holder);

    virtual void addListener() { }
    virtual void removeListener() { }
    virtual void addTextureListener();
    virtual void removeTextureListener();
    virtual void onTextureChanged(scene::Event& e);
    virtual void onFrameInfoChanged(scene::Event& e);

    // Keeps `t` bound (one use, listening) while it is not shown, so showing it again neither revives it at
    // its manager nor listens anew. At most `maxKept` are kept; the oldest goes first. Dispose releases all.
    void keepKvTexture(const std::shared_ptr<KvTexture>& t, std::size_t maxKept);
    // The kept handle of that resource name, or null; a handle its manager has destroyed is forgotten.
    std::shared_ptr<KvTexture> keptKvTexture(std::string_view id);
    std::size_t keptCount() const { return m_keptTextures.size(); }

    std::int32_t m_depth = 0;

private:
    // Releases the bound texture's use and its listeners; the binding is dropped.
    void unbind();
    void bindUse(KvTexture& t);
    void releaseUse(KvTexture& t);
    void listenTo(KvTexture& t);
    void stopListening(KvTexture& t);
    bool isKept(const KvTexture* t) const;
    void forgetKept(std::size_t index);
    // Shows what the bound texture has: its texture and the current frame once loaded, else starts its load.
    void showBound(bool atHand);
    // Off the stage with a loaded texture: the stand-in shows and the use goes back.
    void giveUseBack();
    // On the stage again: the manager's handle of the name given back, counted and shown.
    void takeUseAgain();

    std::int32_t m_currentFrame = -1;
    bool m_textureChanged = false;
    bool m_disposed = false;
    std::int32_t m_showWidth = 0;
    std::int32_t m_showHeight = 0;
    std::int32_t m_modelRootX = 0;
    std::int32_t m_modelRootY = 0;
    std::int32_t m_modelOffsetX = 0;
    std::int32_t m_modelOffsetY = 0;
    std::string m_currentFrameName;
    std::shared_ptr<KvTexture> m_kvTexture;
    std::vector<std::shared_ptr<KvTexture>> m_keptTextures;
    bool m_useOnStageOnly = false;
    std::shared_ptr<KvTexture> m_awayTexture;
    // The away handle's manager: a handle its buffer destroyed no longer names it.
    KvTextureManager* m_awayManager = nullptr;
    std::weak_ptr<const int> m_awayManagerAlive;
    scene::Subscription m_addedToStage;
    scene::Subscription m_removedFromStage;
    scene::Subscription m_loadedOffStage;
    std::string m_pivotVAligh;
    std::string m_pivotHAligh;
    scene::Point m_showSize;
};

} // namespace kv::engine
