/*
 * Chooses one badge by the sex code on construction and adds it as a child if the atlas supplies
 * it.
 */
#include "ui/widgets/SexBarUI.h"

#include "scene/display/Image.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::ui {

SexBarUI::SexBarUI(std::int32_t sex)
{
    std::shared_ptr<scene::Image> badge;
    if (sex == 1)
        badge = CommonAtlas::getCommonImage("sex_boy");
    else if (sex == 0)
        badge = CommonAtlas::getCommonImage("sex_girl");
    if (badge)
        addChild(badge);
}

} // namespace kv::ui
