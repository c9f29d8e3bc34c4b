#include "scene/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "base/Errors.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Stage.h"
#include "scene/filters/FragmentFilter.h"
#include "scene/touch/TouchEvent.h"
#include "scene/utils/HAlign.h"
#include "scene/utils/MatrixUtil.h"
#include "scene/utils/VAlign.h"

namespace kv::scene {

std::vector<const DisplayObject*> DisplayObject::sAncestors;
Rectangle DisplayObject::sHelperRect;
Matrix DisplayObject::sHelperMatrix;

namespace {
constexpr std::string_view kTouch = "touch";
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::dispose()
{
    if (mFilter)
        mFilter->dispose();
    removeEventListeners();
}

void DisplayObject::removeFromParent(bool dispose)
{
    if (mParent)
        mParent->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const
{
    Matrix result;
    getTransformationMatrix(targetSpace, result);
    return result;
}

void DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace, Matrix& resultMatrix) const
{
    resultMatrix.identity();
    if (targetSpace == this)
        return;
    const DisplayObject* parent = mParent;
    if (targetSpace == parent || (!targetSpace && !parent)) {
        resultMatrix = transformationMatrix();
        return;
    }
    if (!targetSpace || targetSpace == base()) {
        for (const DisplayObject* current = this; current != targetSpace; current = current->mParent)
            resultMatrix.concat(current->transformationMatrix());
        return;
    }
    if (targetSpace->mParent == this) {
        targetSpace->getTransformationMatrix(this, resultMatrix);
        resultMatrix.invert();
        return;
    }

    const DisplayObject* commonParent = nullptr;
    for (const DisplayObject* current = this; current; current = current->mParent)
        sAncestors.push_back(current);
    for (const DisplayObject* current = targetSpace; current && !commonParent; current = current->mParent) {
        if (std::find(sAncestors.begin(), sAncestors.end(), current) != sAncestors.end())
            commonParent = current;
    }
    sAncestors.clear();
    if (!commonParent)
        throw base::ArgumentError("Object not connected to target");

    for (const DisplayObject* current = this; current != commonParent; current = current->mParent)
        resultMatrix.concat(current->transformationMatrix());
    if (commonParent == targetSpace)
        return;

    sHelperMatrix.identity();
    for (const DisplayObject* current = targetSpace; current != commonParent; current = current->mParent)
        sHelperMatrix.concat(current->transformationMatrix());
    sHelperMatrix.invert();
    resultMatrix.concat(sHelperMatrix);
}

void DisplayObject::getBounds(const DisplayObject*, Rectangle&) const { throw base::AbstractMethodError(); }

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    Rectangle result;
    getBounds(targetSpace, result);
    return result;
}

Rectangle DisplayObject::bounds() const { return getBounds(mParent); }

DisplayObject* DisplayObject::hitTest(const Point& localPoint, bool forTouch)
{
    if (forTouch && (!mVisible || !mTouchable))
        return nullptr;
    getBounds(this, sHelperRect);
    return sHelperRect.containsPoint(localPoint) ? this : nullptr;
}

Point DisplayObject::localToGlobal(const Point& localPoint) const
{
    getTransformationMatrix(base(), sHelperMatrix);
    return sHelperMatrix.transformPoint(localPoint);
}

Point DisplayObject::globalToLocal(const Point& globalPoint) const
{
    getTransformationMatrix(base(), sHelperMatrix);
    sHelperMatrix.invert();
    return sHelperMatrix.transformPoint(globalPoint);
}

void DisplayObject::render(RenderSupport&, double) { throw base::AbstractMethodError(); }

bool DisplayObject::hasVisibleArea() const { return mAlpha != 0 && mVisible && mScaleX != 0 && mScaleY != 0; }

void DisplayObject::alignPivot(std::string_view hAlign, std::string_view vAlign)
{
    const Rectangle rect = getBounds(this);
    mOrientationChanged = true;
    if (hAlign == HAlign::LEFT)
        mPivotX = rect.x;
    else if (hAlign == HAlign::CENTER)
        mPivotX = rect.x + rect.width / 2.0;
    else if (hAlign == HAlign::RIGHT)
        mPivotX = rect.x + rect.width;
    else
        throw base::ArgumentError("Invalid horizontal alignment: " + std::string(hAlign));

    if (vAlign == VAlign::TOP)
        mPivotY = rect.y;
    else if (vAlign == VAlign::CENTER)
        mPivotY = rect.y + rect.height / 2.0;
    else if (vAlign == VAlign::BOTTOM)
        mPivotY = rect.y + rect.height;
    else
        throw base::ArgumentError("Invalid vertical alignment: " + std::string(vAlign));
}

void DisplayObject::setParent(DisplayObjectContainer* value)
{
    for (const DisplayObject* ancestor = value; ancestor; ancestor = ancestor->mParent) {
        if (ancestor == this)
            throw base::ArgumentError("An object cannot be added as a child to itself or one of its children "
                                      "(or children's children, etc.)");
    }
    mParent = value;
}

double DisplayObject::normalizeAngle(double angle)
{
    // Angles in range are the common case and come out unchanged; fmod is costly on the per-frame path.
    if (angle >= -std::numbers::pi && angle <= std::numbers::pi)
        return angle;
    angle = std::fmod(angle, TWO_PI);
    if (angle < -std::numbers::pi)
        angle += TWO_PI;
    if (angle > std::numbers::pi)
        angle -= TWO_PI;
    return angle;
}

const Matrix& DisplayObject::transformationMatrix() const
{
    if (!mOrientationChanged)
        return mTransformationMatrix;
    mOrientationChanged = false;
    Matrix& m = mTransformationMatrix;
    if (mSkewX == 0 && mSkewY == 0) {
        if (mRotation == 0) {
            m.setTo(mScaleX, 0, 0, mScaleY, mX - mPivotX * mScaleX, mY - mPivotY * mScaleY);
        } else {
            const double cs = std::cos(mRotation);
            const double sn = std::sin(mRotation);
            const double a = mScaleX * cs;
            const double b = mScaleX * sn;
            const double c = mScaleY * -sn;
            const double d = mScaleY * cs;
            m.setTo(a, b, c, d, mX - mPivotX * a - mPivotY * c, mY - mPivotX * b - mPivotY * d);
        }
    } else {
        m.identity();
        m.scale(mScaleX, mScaleY);
        MatrixUtil::skew(m, mSkewX, mSkewY);
        m.rotate(mRotation);
        m.translate(mX, mY);
        if (mPivotX != 0 || mPivotY != 0) {
            m.tx = mX - m.a * mPivotX - m.c * mPivotY;
            m.ty = mY - m.b * mPivotX - m.d * mPivotY;
        }
    }
    return m;
}

void DisplayObject::setTransformationMatrix(const Matrix& matrix)
{
    constexpr double kPiQuarter = std::numbers::pi / 4.0;
    mOrientationChanged = false;
    mTransformationMatrix = matrix;
    mPivotX = 0;
    mPivotY = 0;
    mX = matrix.tx;
    mY = matrix.ty;
    mSkewX = std::atan(-matrix.c / matrix.d);
    mSkewY = std::atan(matrix.b / matrix.a);
    if (std::isnan(mSkewX))
        mSkewX = 0;
    if (std::isnan(mSkewY))
        mSkewY = 0;
    mScaleY = (mSkewX > -kPiQuarter && mSkewX < kPiQuarter) ? matrix.d / std::cos(mSkewX) : -matrix.c / std::sin(mSkewX);
    mScaleX = (mSkewY > -kPiQuarter && mSkewY < kPiQuarter) ? matrix.a / std::cos(mSkewY) : matrix.b / std::sin(mSkewY);
    if (isEquivalent(mSkewX, mSkewY)) {
        mRotation = mSkewX;
        mSkewX = 0;
        mSkewY = 0;
    } else {
        mRotation = 0;
    }
}

void DisplayObject::setUseHandCursor(bool value)
{
    if (value == mUseHandCursor)
        return;
    mUseHandCursor = value;
    if (value)
        addEventListener(kTouch, this, &DisplayObject::onTouch);
    else
        removeEventListener(kTouch, this, &DisplayObject::onTouch);
}

void DisplayObject::onTouch(Event& event)
{
    if (auto* touch = dynamic_cast<TouchEvent*>(&event))
        SceneGraph::setCurrentMouseCursor(touch->interactsWith(this) ? platform::MouseCursor::Hand
                                                                     : platform::MouseCursor::Auto);
}

double DisplayObject::width() const
{
    getBounds(mParent, sHelperRect);
    return sHelperRect.width;
}

void DisplayObject::setWidth(double value)
{
    setScaleX(1.0);
    const double actual = width();
    if (actual != 0.0)
        setScaleX(value / actual);
}

double DisplayObject::height() const
{
    getBounds(mParent, sHelperRect);
    return sHelperRect.height;
}

void DisplayObject::setHeight(double value)
{
    setScaleY(1.0);
    const double actual = height();
    if (actual != 0.0)
        setScaleY(value / actual);
}

#define KV_PLACEMENT_SETTER(Name, field)                                                                          \
    void DisplayObject::set##Name(double value)                                                                 \
    {                                                                                                           \
        if (field != value) {                                                                                   \
            field = value;                                                                                      \
            mOrientationChanged = true;                                                                         \
        }                                                                                                       \
    }
KV_PLACEMENT_SETTER(X, mX)
KV_PLACEMENT_SETTER(Y, mY)
KV_PLACEMENT_SETTER(PivotX, mPivotX)
KV_PLACEMENT_SETTER(PivotY, mPivotY)
KV_PLACEMENT_SETTER(ScaleX, mScaleX)
KV_PLACEMENT_SETTER(ScaleY, mScaleY)
#undef KV_PLACEMENT_SETTER

#define KV_ANGLE_SETTER(Name, field)                                                                              \
    void DisplayObject::set##Name(double value)                                                                 \
    {                                                                                                           \
        value = normalizeAngle(value);                                                                          \
        if (field != value) {                                                                                   \
            field = value;                                                                                      \
            mOrientationChanged = true;                                                                         \
        }                                                                                                       \
    }
KV_ANGLE_SETTER(SkewX, mSkewX)
KV_ANGLE_SETTER(SkewY, mSkewY)
KV_ANGLE_SETTER(Rotation, mRotation)
#undef KV_ANGLE_SETTER

void DisplayObject::setAlpha(double value) { mAlpha = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value); }

void DisplayObject::setFilter(std::shared_ptr<FragmentFilter> value) { mFilter = std::move(value); }

DisplayObject* DisplayObject::base()
{
    DisplayObject* current = this;
    while (current->mParent)
        current = current->mParent;
    return current;
}

DisplayObject* DisplayObject::root()
{
    for (DisplayObject* current = this; current->mParent; current = current->mParent) {
        if (dynamic_cast<Stage*>(current->mParent))
            return current;
    }
    return nullptr;
}

Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(base()); }

void DisplayObject::addEventListener(std::string_view type, Listener listener)
{
    if (type == Event::ENTER_FRAME && !hasEventListener(Event::ENTER_FRAME)) {
        EventDispatcher::addEventListener(Event::ADDED_TO_STAGE, this, &DisplayObject::addEnterFrameListenerToStage);
        EventDispatcher::addEventListener(Event::REMOVED_FROM_STAGE, this,
                                          &DisplayObject::removeEnterFrameListenerFromStage);
        if (stage())
            addEnterFrameListenerToStage();
    }
    EventDispatcher::addEventListener(type, std::move(listener));
}

void DisplayObject::removeEventListener(std::string_view type, const ListenerKey& key)
{
    EventDispatcher::removeEventListener(type, key);
    if (type == Event::ENTER_FRAME && !hasEventListener(Event::ENTER_FRAME)) {
        EventDispatcher::removeEventListener(Event::ADDED_TO_STAGE, this, &DisplayObject::addEnterFrameListenerToStage);
        EventDispatcher::removeEventListener(Event::REMOVED_FROM_STAGE, this,
                                             &DisplayObject::removeEnterFrameListenerFromStage);
        removeEnterFrameListenerFromStage();
    }
}

void DisplayObject::removeEventListeners(std::string_view type)
{
    if ((type.empty() || type == Event::ENTER_FRAME) && hasEventListener(Event::ENTER_FRAME)) {
        EventDispatcher::removeEventListener(Event::ADDED_TO_STAGE, this, &DisplayObject::addEnterFrameListenerToStage);
        EventDispatcher::removeEventListener(Event::REMOVED_FROM_STAGE, this,
                                             &DisplayObject::removeEnterFrameListenerFromStage);
        removeEnterFrameListenerFromStage();
    }
    EventDispatcher::removeEventListeners(type);
}

void DisplayObject::dispatchEvent(Event& event)
{
    if (event.type() == Event::REMOVED_FROM_STAGE && !stage())
        return;
    EventDispatcher::dispatchEvent(event);
}

EventDispatcher* DisplayObject::bubbleParent() const { return mParent; }

void DisplayObject::addEnterFrameListenerToStage()
{
    if (Stage* s = stage())
        s->addEnterFrameListener(this);
}

void DisplayObject::removeEnterFrameListenerFromStage()
{
    if (Stage* s = stage())
        s->removeEnterFrameListener(this);
}

} // namespace kv::scene
