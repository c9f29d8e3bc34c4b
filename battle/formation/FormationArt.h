#pragma once

#include <memory>
#include <string_view>

#include "ui/KvUIBase.h"

namespace kv::scene {
class Image;
class Sprite;
class Texture;
} // namespace kv::scene

namespace kv::battle {

// The formation widgets' shared conversion of layout children: images and image buttons from the formation
// atlas, anchors as empty sprites, icon slots as plain holders; and the flattening of "bg_" backgrounds.
class FormationArt {
public:
    static constexpr std::string_view UI_RES = "ui/continualSkill/continualSkill.atf";

    FormationArt() = delete;

    // A frame of the formation atlas; null (logged once by the cache) when the atlas or frame is missing.
    static std::shared_ptr<scene::Texture> texture(std::string_view frame, double textureScale = 1);
    static std::shared_ptr<scene::Image> image(std::string_view frame);
    static void setFrame(scene::Image* image, std::string_view frame);
    // The widgets' conversion: common skins first, then the atlas's images (at the child's size) and image
    // buttons (at `buttonScale`), anchors and icon slots as empty sprites; null leaves the child to the base.
    static ui::KvUIBase::DisplayObjectPtr convert(const ui::LayoutChild& child, double buttonScale = 0.8);
    // Turns a child about its centre, keeping its place (the art of every side mark and link bar points up).
    static void turn(scene::DisplayObject* object, double radians);
    static bool isBackground(std::string_view name) { return name.find("bg_") != std::string_view::npos; }
};

} // namespace kv::battle
