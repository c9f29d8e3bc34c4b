#pragma once

#include <memory>
#include <vector>

#include "platform/overlay/NativeDisplayObject.h"

namespace kv::platform {

// A container of the native display layer: children drawn in order, the first at the bottom.
class NativeSprite : public NativeDisplayObject {
public:
    ~NativeSprite() override;

    // Adding a child that has a parent moves it. Returns the child.
    std::shared_ptr<NativeDisplayObject> addChild(std::shared_ptr<NativeDisplayObject> child);
    // An index past the end appends.
    std::shared_ptr<NativeDisplayObject> addChildAt(std::shared_ptr<NativeDisplayObject> child, std::size_t index);
    // False when the object is not a child.
    bool removeChild(const NativeDisplayObject* child);
    void removeChildren();
    bool contains(const NativeDisplayObject* child) const { return getChildIndex(child) >= 0; }
    // -1 when the object is not a child.
    int getChildIndex(const NativeDisplayObject* child) const;
    std::size_t numChildren() const { return m_children.size(); }
    const std::shared_ptr<NativeDisplayObject>& getChildAt(std::size_t index) const { return m_children.at(index); }

    // The union of the children's boxes from the container's origin.
    double naturalWidth() const override;
    double naturalHeight() const override;
    void enterFrame() override;
    NativeDisplayObject* hitTest(double px, double py) override;

protected:
    bool coversWhenDrawn(const NativeTransform& at, double width, double height) const override;
    void draw(PixelBuffer& frame, const NativeTransform& at) const override;

private:
    void addedToStage() override;

    std::vector<std::shared_ptr<NativeDisplayObject>> m_children;
};

} // namespace kv::platform
