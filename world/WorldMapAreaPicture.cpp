/*
 * Builds the pictures of the world map: a strip that scrolls inside a fixed window, and an area
 * piece made of a centred texture, an optional effect and a bobbing motion. A strip scrolls by its
 * pivot, with its clip moved along. A piece turns its area code into a known one first, and both
 * picture and effect are looked up by that result. The juggler drives the bobbing, so disposePiece
 * must be called to detach the piece from it before the piece is dropped.
 */
#include "world/WorldMapAreaPicture.h"

#include "engine/core/KvDisplay.h"
#include "engine/map/KvMapDisplay.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/textures/TextureSmoothing.h"
#include "ui/KvUIManager.h"
#include "ui/kit/WindowKit.h"
#include "world/WorldMapAtlas.h"

namespace kv::world {

// Lays two copies of the frame end to end. For a frame 1200 wide, the first sits at 0 and the
// second at 1200, the layer's width so far. A pivot of 1200 then looks the same as 0, provided the
// visible window is no wider than one copy.
VoskWorldMapLayer::VoskWorldMapLayer(std::string_view frameName)
{
    for (int copy = 0; copy < 2; ++copy) {
        auto image = ui::WindowKit::image(WORLD_MAP_UI_RES, frameName);
        if (!image)
            return;
        image->setSmoothing(scene::TextureSmoothing::NONE);
        image->setX(copy == 0 ? 0 : width());
        addChild(image);
        m_bgImage = image;
    }
}

void VoskWorldMapLayer::setPivotX(double value)
{
    Sprite::setPivotX(value);
    if (scene::Rectangle* clip = clipRect()) {
        // The clip is in the layer's own coordinates, so it has to follow the pivot to stay still
        // on screen. With a window 1000 wide, pivot 300 shows 300 to 1300 in the same place. Any
        // earlier offset between clip and pivot is lost.
        scene::Rectangle moved = *clip;
        moved.x = value;
        setClipRect(&moved);
    }
}

void VoskWorldMapLayer::setPivotY(double value)
{
    Sprite::setPivotY(value);
    if (scene::Rectangle* clip = clipRect()) {
        scene::Rectangle moved = *clip;
        moved.y = value;
        setClipRect(&moved);
    }
}

const std::map<std::string, std::string, std::less<>>& VoskWorldAreaMapPiece::worldResObj()
{
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> made;
        for (int n = 1; n <= 8; ++n) {
            // The single fixed zero gives the right form only up to 9; n = 10 would make "wm010".
            // For n = 3 the entry is "wm03" with "ui/worldMap/wm03.atf".
            const std::string code = "wm0" + std::to_string(n);
            made[code] = "ui/worldMap/" + code + ".atf";
        }
        return made;
    }();
    return table;
}

const std::map<std::string, std::string, std::less<>>& VoskWorldAreaMapPiece::worldEffectObj()
{
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> made;
        // Effect numbers start at 0 while area codes start at 1, so wm01 maps to WORDMAP_EFFCODE_0
        // and wm08 to WORDMAP_EFFCODE_7. The spelling is part of the lookup key.
        for (int n = 1; n <= 8; ++n)
            made["wm0" + std::to_string(n)] = "WORDMAP_EFFCODE_" + std::to_string(n - 1);
        return made;
    }();
    return table;
}

VoskWorldAreaMapPiece::VoskWorldAreaMapPiece(std::string_view areaCode, engine::KvTextureManager* tManager,
                                             scene::Juggler* juggler)
    : m_juggler(juggler)
{
    // Only the table's codes name a texture: any other code (from the content) draws the first area.
    const auto& res = worldResObj();
    auto found = res.find(areaCode);
    if (found == res.end())
        found = res.find(FALLBACK);
    // The result is dereferenced without a further check, so FALLBACK must stay a key of the
    // table.
    m_areaCode = found->first;
    m_mapDisplay = std::make_shared<engine::KvMapDisplay>(found->second + "#" + m_areaCode, tManager);
    // Centring puts the piece's origin in the middle of the picture, so scaling works around that
    // point and the effect placed at 0, 0 lands there too.
    m_mapDisplay->setPivotHAligh(engine::KvDisplay::PIVOT_ALIGH_CENTER);
    m_mapDisplay->setPivotVAligh(engine::KvDisplay::PIVOT_ALIGH_CENTER);
    m_mapDisplay->setTouchable(false);
    addChild(m_mapDisplay);
    const auto effect = worldEffectObj().find(m_areaCode);
    if (effect != worldEffectObj().end()) {
        m_effect = ui::KvUIManager::showUIEffect(effect->second, 0, 0, nullptr, -1, {}, this);
        if (m_effect)
            m_effect->setTouchable(false);
    }
}

VoskWorldAreaMapPiece::~VoskWorldAreaMapPiece() = default;

// Starts or stops the bobbing. The tween is made once and its target height is fixed from y at
// that moment, so place the piece before the first start. Stopping only takes the tween off the
// juggler; nothing here puts y back. The piece must already be owned by a shared_ptr.
void VoskWorldAreaMapPiece::shak(bool on)
{
    if (on && !m_tween) {
        auto self = std::static_pointer_cast<VoskWorldAreaMapPiece>(shared_from_this());
        m_tween = std::make_shared<scene::Tween>(self, SHAKE_TIME, scene::Transitions::EASE_IN_OUT);
        m_tween->moveTo(x(), y() - SHAKE_RISE);
        m_tween->setReverse(true);
        m_tween->setRepeatCount(0);
    }
    if (!m_tween || !m_juggler)
        return;
    if (on)
        m_juggler->add(m_tween);
    else
        m_juggler->remove(m_tween);
}

// The tween goes first so that the juggler no longer moves a piece being taken apart, and so that
// piece and tween cannot keep each other alive. A second call finds the pointers null and skips
// those steps.
void VoskWorldAreaMapPiece::disposePiece()
{
    if (m_tween && m_juggler)
        m_juggler->remove(m_tween);
    m_tween.reset();
    if (m_effect) {
        m_effect->removeFromParent(true);
        m_effect.reset();
    }
    if (m_mapDisplay) {
        m_mapDisplay->removeFromParent(true);
        m_mapDisplay.reset();
    }
    removeChildren(0, -1, true);
    // Leaving the parent comes last because the parent may hold the final reference; no member may
    // be touched after it.
    removeFromParent(true);
}

} // namespace kv::world
