#pragma once

#include <memory>

#include "scene/display/Sprite.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {

class Image;
class Texture;

// The two circles of simulated multitouch: the real one under the mouse and the mock one mirrored about the
// centre.
class TouchMarker : public Sprite {
public:
    TouchMarker();
    ~TouchMarker() override;

    void dispose() override;
    void moveMarker(double x, double y, bool withCenter = false);
    void moveCenter(double x, double y);

    double realX() const;
    double realY() const;
    double mockX() const;
    double mockY() const;

private:
    Image* realMarker() const;
    Image* mockMarker() const;
    static std::shared_ptr<Texture> createTexture();

    Point m_center;
    std::shared_ptr<Texture> m_texture;
};

} // namespace kv::scene
