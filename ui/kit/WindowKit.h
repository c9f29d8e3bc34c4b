#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "scene/animation/IAnimatable.h"

namespace kv::scene {
class DisplayObject;
class Image;
class Juggler;
class Texture;
} // namespace kv::scene

namespace kv::ui {

class KvImageButton;
struct LayoutChild;

// What feature windows build alike from their atlases and the UI juggler.
class WindowKit {
public:
    WindowKit() = delete;

    // A frame of a UI atlas; the empty texture when the atlas or the frame is missing (the cache logs that),
    // so a window is always whole.
    static std::shared_ptr<scene::Texture> frame(std::string_view atlas, std::string_view frame,
                                                 double textureScale = 1);
    static std::shared_ptr<scene::Image> image(std::string_view atlas, std::string_view frame, double textureScale = 1);
    // A layout image child: the frame its "imageName" names, sized like the child or left at the frame's size.
    enum class Size { Child, Frame };
    static std::shared_ptr<scene::Image> childImage(std::string_view atlas, const LayoutChild& child,
                                                    Size size = Size::Child, double textureScale = 1);
    // A layout image button child: the frame its "imageType" names and that name with "_down" when pressed (the
    // same frame when the atlas has no pressed one); drawn blank when the frame is missing, still a button.
    static std::shared_ptr<KvImageButton> childImageButton(std::string_view atlas, const LayoutChild& child,
                                                           double textureScale = 1);

    // A panel whose layout is drawn on the design stage, put with its bottom-left corner at the bottom-left of
    // what is visible of the UI layer; `leftControls` (null ones skipped) keep 15 in from the visible left edge.
    static void placeAtVisibleBottomLeft(scene::DisplayObject& panel,
                                         std::initializer_list<scene::DisplayObject*> leftControls = {});
    // Shows or hides each of `objects` (null ones skipped).
    static void setVisible(std::initializer_list<scene::DisplayObject*> objects, bool visible);
    // Centres each of `marks` (null ones skipped) horizontally on `anchor` (nothing without it).
    static void centreOver(const scene::DisplayObject* anchor, std::initializer_list<scene::DisplayObject*> marks);

    // Adds to and takes off the UI juggler; nothing without one (or for null).
    static void startOnUiJuggler(const std::shared_ptr<scene::IAnimatable>& animatable);
    static void stopOnUiJuggler(const std::shared_ptr<scene::IAnimatable>& animatable);
};

// Keeps an object advancing on the UI juggler while the hold lives: the juggler holds only a weak ticker, so
// an object that goes is skipped, and the hold's end (or stop) takes the ticker off the juggler. Without a
// UI juggler nothing advances.
class UiJugglerHold {
public:
    UiJugglerHold() = default;
    ~UiJugglerHold() { stop(); }
    UiJugglerHold(const UiJugglerHold&) = delete;
    UiJugglerHold& operator=(const UiJugglerHold&) = delete;

    void start(std::weak_ptr<scene::IAnimatable> target);
    void stop();
    bool running() const { return m_ticker != nullptr; }

private:
    std::shared_ptr<scene::IAnimatable> m_ticker;
    scene::Juggler* m_juggler = nullptr;
};

} // namespace kv::ui
