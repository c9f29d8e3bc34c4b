/*
 * Keeps an object's placement, turns it into a matrix and uses that matrix to relate the object to
 * the rest of its tree. Setters store a value and mark the cached matrix outdated; the next read
 * of the matrix rebuilds it. Bounds, hit tests and point conversions build on the matrices between
 * two objects, found by walking the parent links. Those links also decide which stage an object
 * belongs to, so listeners for the stage's frame event are registered and withdrawn as the object
 * enters and leaves it.
 */
#include "scene/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "base/Errors.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/filters/FragmentFilter.h"
#include "scene/utils/HAlign.h"
#include "scene/utils/MatrixUtil.h"
#include "scene/utils/VAlign.h"

namespace kv::scene {

DisplayObject::~DisplayObject() = default;

// The filter is disposed but stays set, and the parent link is untouched, so a disposed object
// still sits in its container until it is removed.
void DisplayObject::dispose()
{
    if (m_filter)
        m_filter->dispose();
    removeEventListeners();
}

void DisplayObject::removeFromParent(bool dispose)
{
    // The container does the work, since it owns the child list and sends the removal events.
    // Without a parent only the requested disposal is left to do.
    if (m_parent)
        m_parent->removeChild(this, dispose);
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
    const DisplayObject* parent = m_parent;
    // One step up is the object's own cached matrix. Two nulls match as well: a topmost object
    // asked for the space it lives in.
    if (targetSpace == parent || (!targetSpace && !parent)) {
        resultMatrix = transformationMatrix();
        return;
    }
    // concat applies the new matrix after the ones gathered so far, so the walk goes from the
    // inside out. An object at x 10 in a parent at x 5 ends with tx 15. The loop stops before
    // targetSpace, so the base's own matrix is left out when the base is the target and included
    // when the target is null.
    if (!targetSpace || targetSpace == base()) {
        for (const DisplayObject* current = this; current != targetSpace; current = current->m_parent)
            resultMatrix.concat(current->transformationMatrix());
        return;
    }
    // For a direct child the way down is the inverse of the child's way up. Containers take this
    // shortcut for the children they hit-test.
    if (targetSpace->m_parent == this) {
        targetSpace->getTransformationMatrix(this, resultMatrix);
        resultMatrix.invert();
        return;
    }

    // Trees are shallow: walking this object's ancestors again for each of the target's needs no list.
    auto isAncestorOfThis = [this](const DisplayObject* object) {
        for (const DisplayObject* current = this; current; current = current->m_parent) {
            if (current == object)
                return true;
        }
        return false;
    };
    const DisplayObject* commonParent = nullptr;
    // Climbing from the target, the first object that is also above this one, or is this one, is
    // the nearest common ancestor. Starting at targetSpace itself covers a target that lies
    // further up this object's own chain.
    for (const DisplayObject* current = targetSpace; current && !commonParent; current = current->m_parent) {
        if (isAncestorOfThis(current))
            commonParent = current;
    }
    if (!commonParent)
        throw base::ArgumentError("Object not connected to target");

    for (const DisplayObject* current = this; current != commonParent; current = current->m_parent)
        resultMatrix.concat(current->transformationMatrix());
    // The target is itself an ancestor, so there is no way down to add.
    if (commonParent == targetSpace)
        return;

    // The target's way up to the common ancestor, inverted, is the way down to it. Appending it to
    // the first half gives this object, up, then down to the target.
    Matrix targetMatrix;
    for (const DisplayObject* current = targetSpace; current != commonParent; current = current->m_parent)
        targetMatrix.concat(current->transformationMatrix());
    targetMatrix.invert();
    resultMatrix.concat(targetMatrix);
}

void DisplayObject::getBounds(const DisplayObject*, Rectangle&) const { throw base::AbstractMethodError(); }

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    Rectangle result;
    getBounds(targetSpace, result);
    return result;
}

// Measured in the parent's space, so scale and rotation count. Without a parent the null target
// still includes the object's own matrix.
Rectangle DisplayObject::bounds() const { return getBounds(m_parent); }

DisplayObject* DisplayObject::hitTest(const Point& localPoint, bool forTouch)
{
    // Visibility and touchability matter only to touches; a plain hit test also finds hidden
    // objects.
    if (forTouch && (!m_visible || !m_touchable))
        return nullptr;
    Rectangle bounds;
    // The point is already in this object's space, so the bounds are taken there too and placement
    // plays no part.
    getBounds(this, bounds);
    return bounds.containsPoint(localPoint) ? this : nullptr;
}

Point DisplayObject::localToGlobal(const Point& localPoint) const
{
    Matrix matrix;
    // Global means the space of the topmost ancestor, whose own matrix is not applied. For an
    // object without a parent that is its own space, and the point comes back unchanged.
    getTransformationMatrix(base(), matrix);
    return matrix.transformPoint(localPoint);
}

Point DisplayObject::globalToLocal(const Point& globalPoint) const
{
    Matrix matrix;
    getTransformationMatrix(base(), matrix);
    matrix.invert();
    return matrix.transformPoint(globalPoint);
}

void DisplayObject::render(RenderSupport&, double) { throw base::AbstractMethodError(); }

void DisplayObject::alignPivot(std::string_view hAlign, std::string_view vAlign)
{
    // Taken in the object's own space, where pivots are expressed, so the current placement does
    // not affect the result. Bounds from 0 to 100 centre the pivot at 50.
    const Rectangle rect = getBounds(this);
    m_orientationChanged = true;
    if (hAlign == HAlign::LEFT)
        m_pivotX = rect.x;
    else if (hAlign == HAlign::CENTER)
        m_pivotX = rect.x + rect.width / 2.0;
    else if (hAlign == HAlign::RIGHT)
        m_pivotX = rect.x + rect.width;
    else
        throw base::ArgumentError("Invalid horizontal alignment: " + std::string(hAlign));

    if (vAlign == VAlign::TOP)
        m_pivotY = rect.y;
    else if (vAlign == VAlign::CENTER)
        m_pivotY = rect.y + rect.height / 2.0;
    else if (vAlign == VAlign::BOTTOM)
        m_pivotY = rect.y + rect.height;
    else
        throw base::ArgumentError("Invalid vertical alignment: " + std::string(vAlign));
}

void DisplayObject::setParent(DisplayObjectContainer* value)
{
    // Climbing from the new parent finds this object if it is the parent itself or lies above it.
    // Such a link would close a ring, and the walks up the parent chain would not end. A null
    // parent skips the loop.
    for (const DisplayObject* ancestor = value; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == this)
            throw base::ArgumentError("An object cannot be added as a child to itself or one of its children "
                                      "(or children's children, etc.)");
    }
    m_parent = value;
}

double DisplayObject::normalizeAngle(double angle)
{
    // Angles in range are the common case and come out unchanged; fmod is costly on the per-frame path.
    if (angle >= -std::numbers::pi && angle <= std::numbers::pi)
        return angle;
    // fmod keeps the sign and leaves less than a full turn, so a single correction by TWO_PI is
    // enough: 4.0 becomes about -2.28, and -4.0 about 2.28.
    angle = std::fmod(angle, TWO_PI);
    if (angle < -std::numbers::pi)
        angle += TWO_PI;
    if (angle > std::numbers::pi)
        angle -= TWO_PI;
    return angle;
}

void DisplayObject::updateSkewedMatrix() const
{
    m_orientationChanged = false;
    Matrix& m = m_transformationMatrix;
    // The order matters: scale and skew act in the object's own axes, then the result is turned,
    // and only then moved, so that x and y are not scaled or turned themselves.
    m.identity();
    m.scale(m_scaleX, m_scaleY);
    MatrixUtil::skew(m, m_skewX, m_skewY);
    m.rotate(m_rotation);
    m.translate(m_x, m_y);
    // Chooses the translation that puts the pivot point at (x, y). With a = 2, pivotX = 10 and x =
    // 100, tx becomes 80, and the local point 10 lands on 2 * 10 + 80 = 100.
    if (m_pivotX != 0 || m_pivotY != 0) {
        m.tx = m_x - m.a * m_pivotX - m.c * m_pivotY;
        m.ty = m_y - m.b * m_pivotX - m.d * m_pivotY;
    }
}

void DisplayObject::setTransformationMatrix(const Matrix& matrix)
{
    constexpr double kPiQuarter = std::numbers::pi / 4.0;
    // The cache receives the given matrix itself, so it must not be rebuilt from the decomposed
    // values, which may differ by rounding.
    m_orientationChanged = false;
    // The rotation below is written directly, so the kept sine and cosine belong to the old angle.
    // The next rebuild, after a later setX for example, has to work them out again.
    m_rotationChanged = true;
    m_transformationMatrix = matrix;
    m_pivotX = 0;
    m_pivotY = 0;
    m_x = matrix.tx;
    m_y = matrix.ty;
    // A zero divisor gives an infinite quotient and so a quarter turn; zero over zero gives NaN,
    // replaced by 0 below. The matrix of a quarter turn (a 0, b 1, c -1, d 0) yields π/2 for both
    // angles.
    m_skewX = std::atan(-matrix.c / matrix.d);
    m_skewY = std::atan(matrix.b / matrix.a);
    if (std::isnan(m_skewX))
        m_skewX = 0;
    if (std::isnan(m_skewY))
        m_skewY = 0;
    // Divides by whichever of cosine and sine is not near zero. At a skew of π/2 the cosine is
    // almost 0, so the scale comes from the sine and the other matrix element.
    m_scaleY =
        (m_skewX > -kPiQuarter && m_skewX < kPiQuarter) ? matrix.d / std::cos(m_skewX) : -matrix.c / std::sin(m_skewX);
    m_scaleX =
        (m_skewY > -kPiQuarter && m_skewY < kPiQuarter) ? matrix.a / std::cos(m_skewY) : matrix.b / std::sin(m_skewY);
    updateHasVisibleArea();
    // Equal skews on both axes are a plain rotation. Folding them into m_rotation lets later
    // rebuilds take the unskewed path. The tolerance is isEquivalent's default, 0.0001.
    if (isEquivalent(m_skewX, m_skewY)) {
        m_rotation = m_skewX;
        m_skewX = 0;
        m_skewY = 0;
    } else {
        m_rotation = 0;
    }
    // Only now are the skews final; computed earlier, a pure rotation would count as skewed.
    m_skewed = m_skewX != 0 || m_skewY != 0;
}

double DisplayObject::width() const
{
    Rectangle bounds;
    getBounds(m_parent, bounds);
    return bounds.width;
}

void DisplayObject::setWidth(double value)
{
    // The scale that gives the wanted width follows from the width at scale 1: an unrotated object
    // 50 wide asked for 100 gets scale 2. An object that measures 0 has no such scale and stays at
    // 1.
    setScaleX(1.0);
    const double actual = width();
    if (actual != 0.0)
        setScaleX(value / actual);
}

double DisplayObject::height() const
{
    Rectangle bounds;
    getBounds(m_parent, bounds);
    return bounds.height;
}

void DisplayObject::setHeight(double value)
{
    setScaleY(1.0);
    const double actual = height();
    if (actual != 0.0)
        setScaleY(value / actual);
}

// Setting the value already held leaves the cached matrix valid, so repeated assignments cost no
// rebuild.
#define KV_PLACEMENT_SETTER(Name, field)                                                                               \
    void DisplayObject::set##Name(double value)                                                                        \
    {                                                                                                                  \
        if (field != value) {                                                                                          \
            field = value;                                                                                             \
            m_orientationChanged = true;                                                                               \
        }                                                                                                              \
    }
KV_PLACEMENT_SETTER(X, m_x)
KV_PLACEMENT_SETTER(Y, m_y)
KV_PLACEMENT_SETTER(PivotX, m_pivotX)
KV_PLACEMENT_SETTER(PivotY, m_pivotY)
#undef KV_PLACEMENT_SETTER

void DisplayObject::setScaleX(double value)
{
    if (m_scaleX != value) {
        m_scaleX = value;
        m_orientationChanged = true;
        // Scale is part of the visibility flag as well as of the matrix: at 0 the container skips
        // the object when drawing.
        updateHasVisibleArea();
    }
}

void DisplayObject::setScaleY(double value)
{
    if (m_scaleY != value) {
        m_scaleY = value;
        m_orientationChanged = true;
        updateHasVisibleArea();
    }
}

// The fields hold normalized angles, so the value is normalized before it is compared. m_skewed
// looks at both fields, because clearing one skew may leave the other.
#define KV_ANGLE_SETTER(Name, field)                                                                                   \
    void DisplayObject::set##Name(double value)                                                                        \
    {                                                                                                                  \
        value = normalizeAngle(value);                                                                                 \
        if (field != value) {                                                                                          \
            field = value;                                                                                             \
            m_orientationChanged = true;                                                                               \
            m_skewed = m_skewX != 0 || m_skewY != 0;                                                                   \
        }                                                                                                              \
    }
KV_ANGLE_SETTER(SkewX, m_skewX)
KV_ANGLE_SETTER(SkewY, m_skewY)
#undef KV_ANGLE_SETTER

void DisplayObject::setRotation(double value)
{
    value = normalizeAngle(value);
    if (m_rotation != value) {
        m_rotation = value;
        m_orientationChanged = true;
        // A separate flag from m_orientationChanged: it stands for the sine and cosine alone,
        // which moves and scale changes leave valid.
        m_rotationChanged = true;
    }
}

void DisplayObject::setAlpha(double value)
{
    // Alpha is no part of the matrix, so only the visibility flag is refreshed.
    m_alpha = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
    updateHasVisibleArea();
}

void DisplayObject::setFilter(std::shared_ptr<FragmentFilter> value)
{
    // Only a change between none and some filter touches the listeners: toggling a filter costs nothing more.
    if (value && !m_filter)
        EventDispatcher::addEventListener(Event::REMOVED_FROM_STAGE, this, &DisplayObject::releaseFilterTextures);
    else if (!value && m_filter)
        EventDispatcher::removeEventListener(Event::REMOVED_FROM_STAGE, this, &DisplayObject::releaseFilterTextures);
    m_filter = std::move(value);
    // An image with a filter must be drawn by the filter, so its container may no longer pour it
    // straight into a batch.
    updateDrawsAsPlainImage();
}

void DisplayObject::releaseFilterTextures()
{
    // Containers send the removal event before they cut the parent link, so the walk up still
    // finds a flattened ancestor.
    if (m_filter && !underFlattenedSprite())
        m_filter->releaseTextures();
}

bool DisplayObject::underFlattenedSprite() const
{
    for (const DisplayObject* above = m_parent; above; above = above->m_parent)
        if (const auto* sprite = dynamic_cast<const Sprite*>(above); sprite && sprite->isFlattened())
            return true;
    return false;
}

DisplayObject* DisplayObject::base()
{
    DisplayObject* current = this;
    while (current->m_parent)
        current = current->m_parent;
    return current;
}

DisplayObject* DisplayObject::root()
{
    // Stops one level below the stage. The stage itself has no parent and gets null, as does an
    // object in a tree without a stage.
    for (DisplayObject* current = this; current->m_parent; current = current->m_parent) {
        if (dynamic_cast<Stage*>(current->m_parent))
            return current;
    }
    return nullptr;
}

// Worked out from the parent chain on each call rather than stored, so it is right at once after a
// change of parent anywhere above.
Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(base()); }

void DisplayObject::addEventListener(std::string_view type, Listener listener)
{
    // Asked before the listener is added, so only the first frame listener installs the two hooks
    // that follow the object on and off the stage.
    if (type == Event::ENTER_FRAME && !hasEventListener(Event::ENTER_FRAME)) {
        EventDispatcher::addEventListener(Event::ADDED_TO_STAGE, this, &DisplayObject::addEnterFrameListenerToStage);
        EventDispatcher::addEventListener(Event::REMOVED_FROM_STAGE, this,
                                          &DisplayObject::removeEnterFrameListenerFromStage);
        // An object already on the stage will get no "added" event for it, so it registers at
        // once.
        if (stage())
            addEnterFrameListenerToStage();
    }
    EventDispatcher::addEventListener(type, std::move(listener));
}

void DisplayObject::removeEventListener(std::string_view type, const ListenerKey& key)
{
    EventDispatcher::removeEventListener(type, key);
    // Asked after the removal: the hooks and the stage registration go only with the last frame
    // listener.
    if (type == Event::ENTER_FRAME && !hasEventListener(Event::ENTER_FRAME)) {
        EventDispatcher::removeEventListener(Event::ADDED_TO_STAGE, this, &DisplayObject::addEnterFrameListenerToStage);
        EventDispatcher::removeEventListener(Event::REMOVED_FROM_STAGE, this,
                                             &DisplayObject::removeEnterFrameListenerFromStage);
        removeEnterFrameListenerFromStage();
    }
}

void DisplayObject::removeEventListeners(std::string_view type)
{
    // This has to run before the listeners are dropped, while it can still be seen that a frame
    // listener exists. An empty type stands for all types.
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
    // An earlier listener of the same broadcast may already have taken this object off the stage;
    // its own listeners then do not hear the event.
    if (event.type() == Event::REMOVED_FROM_STAGE && !stage())
        return;
    EventDispatcher::dispatchEvent(event);
}

EventDispatcher* DisplayObject::bubbleParent() const { return m_parent; }

void DisplayObject::addEnterFrameListenerToStage()
{
    if (Stage* s = stage())
        s->addEnterFrameListener(this);
}

void DisplayObject::removeEnterFrameListenerFromStage()
{
    // Works as a handler of the removal event because the object is still linked to the stage at
    // that moment.
    if (Stage* s = stage())
        s->removeEnterFrameListener(this);
}

} // namespace kv::scene
