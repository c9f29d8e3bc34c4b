#pragma once

#include <memory>
#include <string>

namespace kv::scene {

class DisplayObject;
class QuadBatch;
class RenderSupport;

// What the display tree asks of a fragment filter attached to an object: draw the object through the filter,
// compile it into a quad batch for a flattened sprite, and dispose. The filter passes themselves belong to the
// concrete filters.
class FragmentFilter {
public:
    virtual ~FragmentFilter() = default;

    virtual void dispose() {}
    virtual void render(DisplayObject& object, RenderSupport& support, double parentAlpha) = 0;
    virtual std::shared_ptr<QuadBatch> compile(DisplayObject& object) = 0;
    // "replace", "below" or "above": where the filter output goes relative to the object.
    const std::string& mode() const { return mMode; }
    void setMode(std::string value) { mMode = std::move(value); }

protected:
    FragmentFilter() = default;

private:
    std::string mMode = "replace";
};

} // namespace kv::scene
