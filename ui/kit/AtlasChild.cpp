#include "ui/kit/AtlasChild.h"

#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"

namespace kv::ui {

std::shared_ptr<scene::DisplayObject> atlasChild(const LayoutChild& child, std::string_view atlas)
{
    // A location point is never a placeholder, so the two tests never both hold.
    if (child.childKind == ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.base == LayoutBase::Image)
        return WindowKit::childImage(atlas, child);
    return nullptr;
}

} // namespace kv::ui
