#include "ui/kit/AtlasChild.h"

#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/common/CommonComponentManager.h"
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

std::shared_ptr<scene::DisplayObject> commonOrAtlasChild(const LayoutChild& child, std::string_view atlas)
{
    if (auto common = CommonComponentManager::getCommonCompenent(child))
        return common;
    return atlasChild(child, atlas);
}

} // namespace kv::ui
