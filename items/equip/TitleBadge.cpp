/*
 * Turns a title row into its badge picture, choosing by the row's flag; a row whose flag lookup
 * finds nothing counts as enabled.
 */
#include "items/equip/TitleBadge.h"

#include "scene/display/Image.h"
#include "ui/icon/IconSkill.h"
#include "ui/kit/WindowKit.h"

namespace kv::items {

using base::JSONUtil;

bool titleDisabled(const base::JsonValue* row)
{
    const base::JsonValue* flag = JSONUtil::getObject(row, {"isDisabled"});
    return flag && JSONUtil::toBoolean(*flag);
}

std::shared_ptr<scene::DisplayObject> titleBadge(const base::JsonValue& row, std::string_view closedAtlas)
{
    std::shared_ptr<scene::DisplayObject> badge;
    if (titleDisabled(&row)) {
        badge = ui::WindowKit::image(closedAtlas, "icon_close");
    } else {
        auto icon = std::make_shared<ui::SuccessIcon>();
        icon->setLvCount(JSONUtil::getInt(&row, {"coverLevel"}, 0));
        icon->setTexture(JSONUtil::getStr(&row, {"successRes"}));
        badge = icon;
    }
    // Both branches share this pivot: 50 is half of a 100-unit side, so a picture of another size
    // would be pivoted off its centre.
    badge->setPivotX(50);
    badge->setPivotY(50);
    return badge;
}

} // namespace kv::items
