#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/JSONUtil.h"

namespace kv::scene {
class DisplayObject;
}

namespace kv::heroes {

// What the comparison pop-up needs of the formation screens: a hero type's link configuration and a head row
// playing one direction's effect. The run implements it over the formation model.
class FullAttrSurroundings {
public:
    virtual ~FullAttrSurroundings() = default;
    virtual const base::JsonValue* linkConfigOfType(std::int32_t mercenaryType) = 0;
    virtual std::shared_ptr<scene::DisplayObject> makeHead(std::string_view merId, std::string_view direction) = 0;
};

} // namespace kv::heroes
