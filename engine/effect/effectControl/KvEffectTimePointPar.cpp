/*
 * Reads, copies, loads and compares a time point's values by field name. Each operation resolves a
 * name through ref to a pointer to the matching member, so the three name arrays decide which
 * fields take part. The copying and loading walk all three groups, while a comparison walks just
 * the group of one track kind. The transition belongs to no group and is handled apart.
 */
#include "engine/effect/effectControl/KvEffectTimePointPar.h"

#include <cmath>
#include <limits>

#include "base/Numbers.h"

namespace kv::engine {

namespace {

// At most one pointer is set, and which one tells the field's type. The order of the members
// matters, because ref fills them by position: {nullptr, &p.skewX} means a double.
struct FieldRef {
    std::int32_t* i = nullptr;
    double* d = nullptr;
    bool* b = nullptr;
};

// A new field needs a line here as well as its name in an array. With the array entry alone,
// copies would skip it and comparisons would report a difference each time.
FieldRef ref(KvEffectTimePointPar& p, std::string_view name)
{
    if (name == "x")
        return {&p.x};
    if (name == "y")
        return {&p.y};
    if (name == "pivotX")
        return {&p.pivotX};
    if (name == "pivotY")
        return {&p.pivotY};
    if (name == "skewX")
        return {nullptr, &p.skewX};
    if (name == "skewY")
        return {nullptr, &p.skewY};
    if (name == "scaleX")
        return {nullptr, &p.scaleX};
    if (name == "scaleY")
        return {nullptr, &p.scaleY};
    if (name == "rotation")
        return {nullptr, &p.rotation};
    if (name == "alpha")
        return {nullptr, &p.alpha};
    if (name == "frame")
        return {&p.frame};
    if (name == "uvX")
        return {&p.uvX};
    if (name == "uvY")
        return {&p.uvY};
    if (name == "uvWidth")
        return {&p.uvWidth};
    if (name == "uvHeight")
        return {&p.uvHeight};
    if (name == "repeat")
        return {nullptr, nullptr, &p.repeat};
    // An unknown name gives three null pointers: field turns that into NaN, and the copying and
    // loading write nothing.
    return {};
}

template <class Names, class F>
void eachName(const Names& names, F f)
{
    for (std::string_view n : names)
        f(n);
}

template <class F>
void everyGroup(F f)
{
    eachName(KvEffectTimePointPar::transComparArray, f);
    eachName(KvEffectTimePointPar::frameComparArray, f);
    eachName(KvEffectTimePointPar::uvComparArray, f);
}

} // namespace

double KvEffectTimePointPar::field(std::string_view name) const
{
    // ref takes a mutable object; the cast only satisfies that, and nothing is written through the
    // result.
    FieldRef r = ref(const_cast<KvEffectTimePointPar&>(*this), name);
    if (r.i)
        return *r.i;
    if (r.d)
        return *r.d;
    if (r.b)
        return *r.b ? 1 : 0;
    return std::numeric_limits<double>::quiet_NaN();
}

void KvEffectTimePointPar::copyFrom(const KvEffectTimePointPar* other)
{
    if (!other)
        return;
    everyGroup([&](std::string_view name) {
        FieldRef to = ref(*this, name);
        FieldRef from = ref(const_cast<KvEffectTimePointPar&>(*other), name);
        // Both sides were resolved from the same name, so testing the destination's type is enough
        // for the source too.
        if (to.i)
            *to.i = *from.i;
        else if (to.d)
            *to.d = *from.d;
        else if (to.b)
            *to.b = *from.b;
    });
}

void KvEffectTimePointPar::copyFromConfigObj(const base::JsonValue* entry)
{
    if (!entry || !entry->IsObject())
        return;
    // Stored as text without a lookup, so an unknown curve name is not noticed here.
    if (const base::JsonValue* t = base::JSONUtil::getValue(entry, {"transition"}))
        transition = base::JSONUtil::toText(*t);
    everyGroup([&](std::string_view name) {
        const base::JsonValue* v = base::JSONUtil::getValue(entry, {name});
        if (!v)
            return;
        FieldRef to = ref(*this, name);
        if (to.i)
            *to.i = base::toInt32(base::JSONUtil::toNumber(*v));
        else if (to.d)
            *to.d = base::JSONUtil::toNumber(*v);
        else if (to.b)
            *to.b = base::JSONUtil::toBoolean(*v);
    });
}

// Returns true for a difference. Two missing sets count as equal and one missing set as different.
// Numbers are compared exactly, with no tolerance, so 0.5 and 0.5001 differ.
bool KvEffectTimePointPar::comparTimePointPar(const KvEffectTimePointPar* a, const KvEffectTimePointPar* b,
                                              const std::string_view* names, std::size_t count)
{
    if (!a && !b)
        return false;
    if (!a || !b)
        return true;
    for (std::size_t i = 0; i < count; ++i) {
        // NaN differs from everything, itself included.
        if (!(a->field(names[i]) == b->field(names[i])))
            return true;
    }
    return false;
}

// Points that differ only in their transition count as equal here, since that name is in no group.
bool KvEffectTimePointPar::isTransParDifferent(const KvEffectTimePointPar* a, const KvEffectTimePointPar* b)
{
    return comparTimePointPar(a, b, transComparArray.data(), transComparArray.size());
}

bool KvEffectTimePointPar::isFrameParDifferent(const KvEffectTimePointPar* a, const KvEffectTimePointPar* b)
{
    return comparTimePointPar(a, b, frameComparArray.data(), frameComparArray.size());
}

// Includes the repeat flag, compared as 0 or 1, so equal rectangles with different flags are
// different.
bool KvEffectTimePointPar::isUVParDifferent(const KvEffectTimePointPar* a, const KvEffectTimePointPar* b)
{
    return comparTimePointPar(a, b, uvComparArray.data(), uvComparArray.size());
}

} // namespace kv::engine
