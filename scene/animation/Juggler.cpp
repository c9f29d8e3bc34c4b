/*
 * Advances a changing list of objects through time, and builds pooled tweens and delayed calls
 * from loosely typed settings. The list lives in three structures that must agree: the owning
 * slots, a map from object to slot, and a pointer from each filled slot to its map entry. Removal
 * empties a slot without shifting the others, and advanceTime closes the gaps as it walks, so slot
 * numbers change there alone. Control also comes back through events: add subscribes onRemove to
 * removeFromJuggler, and pooled objects carry a further listener that hands them to their pool.
 */
#include "scene/animation/Juggler.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "platform/Log.h"
#include "scene_events/SceneUtils.h"

namespace kv::scene {
namespace {

// The pool handlers need no juggler: they are class-wide, so a listener left on an object never points at a
// juggler that is gone.
struct PoolHandlers {
    void onPooledTweenComplete(Event& event) const
    {
        // An object that no shared_ptr owns gives an empty lock and is left alone. The
        // dynamic_cast has already proved the type, so the cast down can be static.
        if (auto* tween = dynamic_cast<Tween*>(event.target())) {
            if (auto owned = tween->weak_from_this().lock())
                Tween::toPool(std::static_pointer_cast<Tween>(owned));
        }
    }
    void onPooledDelayedCallComplete(Event& event) const
    {
        if (auto* delayedCall = dynamic_cast<DelayedCall*>(event.target())) {
            if (auto owned = delayedCall->weak_from_this().lock())
                DelayedCall::toPool(std::static_pointer_cast<DelayedCall>(owned));
        }
    }
};
const PoolHandlers sPoolHandlers{};

Listener pooledTweenListener()
{
    Listener listener;
    listener.key = ListenerKey::of(&sPoolHandlers, &PoolHandlers::onPooledTweenComplete);
    listener.call = [](Event& event) { sPoolHandlers.onPooledTweenComplete(event); };
    return listener;
}

// The key names the shared handler object and its method, so repeated calls build equal keys and
// adding the listener twice to one delayed call keeps a single copy.
Listener pooledDelayedCallListener()
{
    Listener listener;
    listener.key = ListenerKey::of(&sPoolHandlers, &PoolHandlers::onPooledDelayedCallComplete);
    listener.call = [](Event& event) { sPoolHandlers.onPooledDelayedCallComplete(event); };
    return listener;
}

[[noreturn]] void invalidProperty(std::string_view name)
{
    throw base::ArgumentError("Invalid property: " + std::string(name));
}

// Being noreturn, it lets callbackOf and argsOf end without a return statement after it.
[[noreturn]] void invalidValue(std::string_view name)
{
    throw base::ArgumentError("Invalid value for property: " + std::string(name));
}

// A text as a number in the loose manner of the game's data: surrounding blanks ignored, empty is 0,
// anything that is not wholly a number is NaN.
double numberOfText(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return 0.0;
    // from_chars rejects a leading plus, so it is dropped here: "+5" gives 5, while a lone "+"
    // leaves nothing to parse and gives NaN.
    if (text.front() == '+')
        text.remove_prefix(1);
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests are needed: "12px" parses as 12 without an error but stops before the end, and
    // "1e999" is read to its end but is out of range. Both give NaN.
    return error == std::errc() && end == text.data() + text.size() ? number : std::nan("");
}

double numberOf(const TweenValue& value)
{
    return std::visit(
        [](const auto& v) -> double {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>)
                return 0.0;
            else if constexpr (std::is_same_v<V, double>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? 1.0 : 0.0;
            else if constexpr (std::is_same_v<V, std::string>)
                return numberOfText(v);
            else
                return std::nan("");
        },
        value.data());
}

bool booleanOf(const TweenValue& value)
{
    struct Visitor {
        bool operator()(std::nullptr_t) const { return false; }
        // NaN needs its own test, because NaN != 0.0 holds.
        bool operator()(double d) const { return d != 0.0 && !std::isnan(d); }
        bool operator()(bool b) const { return b; }
        // Text counts by its length and not its content, so "0" and "false" are both true.
        bool operator()(const std::string& s) const { return !s.empty(); }
        bool operator()(const AnimationCallback& c) const { return static_cast<bool>(c); }
        bool operator()(const TransitionFunc& f) const { return static_cast<bool>(f); }
        bool operator()(const std::shared_ptr<Tween>& t) const { return t != nullptr; }
        bool operator()(const AnimationArgs&) const { return true; }
    };
    return std::visit(Visitor{}, value.data());
}

// Null gives an empty callback, so a property can clear one. Other kinds of value throw; nothing
// is converted here as it is for numbers and booleans.
AnimationCallback callbackOf(const TweenProperty& property)
{
    if (property.value.isNull())
        return {};
    if (const auto* callback = std::get_if<AnimationCallback>(&property.value.data()))
        return *callback;
    invalidValue(property.name);
}

AnimationArgs argsOf(const TweenProperty& property)
{
    if (property.value.isNull())
        return {};
    if (const auto* args = std::get_if<AnimationArgs>(&property.value.data()))
        return *args;
    invalidValue(property.name);
}

// Read-only properties and operations of a tween: a map may not write them, and they never reach the target.
constexpr std::array<std::string_view, 12> kTweenReadOnly = {
    "target",  "totalTime", "currentTime", "progress", "isComplete",  "reset",
    "animate", "scaleTo",   "moveTo",      "fadeTo",   "advanceTime", "getEndValue",
};

// Names are tried in a fixed order: the tween's own settings, the read-only names, then the
// target's properties. A target property called "delay" or "progress" therefore cannot be animated
// through here, because an earlier branch takes the name.
void applyProperty(Tween& tween, const TweenProperty& property)
{
    const std::string_view name = property.name;
    const TweenValue& value = property.value;
    if (name == "delay") {
        tween.setDelay(numberOf(value));
    } else if (name == "repeatCount") {
        tween.setRepeatCount(base::toInt32(numberOf(value)));
    } else if (name == "repeatDelay") {
        const double delay = numberOf(value);
        // A text such as "abc" arrives as NaN and is replaced by 0, so it cannot get into the
        // tween's timing.
        tween.setRepeatDelay(std::isnan(delay) ? 0.0 : delay);
    } else if (name == "reverse") {
        tween.setReverse(booleanOf(value));
    } else if (name == "roundToInt") {
        tween.setRoundToInt(booleanOf(value));
    } else if (name == "transition") {
        if (const auto* text = std::get_if<std::string>(&value.data()))
            tween.setTransition(*text);
        else if (const double* number = value.number())
            tween.setTransition(toText(*number)); // fails as an unknown name, as a text would
        else
            invalidValue(name);
    } else if (name == "transitionFunc") {
        if (value.isNull())
            tween.setTransitionFunc({});
        else if (const auto* func = std::get_if<TransitionFunc>(&value.data()))
            tween.setTransitionFunc(*func);
        else
            invalidValue(name);
    } else if (name == "onStart") {
        tween.setOnStart(callbackOf(property));
    } else if (name == "onUpdate") {
        tween.setOnUpdate(callbackOf(property));
    } else if (name == "onRepeat") {
        tween.setOnRepeat(callbackOf(property));
    } else if (name == "onComplete") {
        tween.setOnComplete(callbackOf(property));
    } else if (name == "onStartArgs") {
        tween.setOnStartArgs(argsOf(property));
    } else if (name == "onUpdateArgs") {
        tween.setOnUpdateArgs(argsOf(property));
    } else if (name == "onRepeatArgs") {
        tween.setOnRepeatArgs(argsOf(property));
    } else if (name == "onCompleteArgs") {
        tween.setOnCompleteArgs(argsOf(property));
    } else if (name == "nextTween") {
        if (value.isNull())
            tween.setNextTween(nullptr);
        else if (const auto* next = std::get_if<std::shared_ptr<Tween>>(&value.data()))
            tween.setNextTween(*next);
        else
            invalidValue(name);
    } else if (std::find(kTweenReadOnly.begin(), kTweenReadOnly.end(), name) != kTweenReadOnly.end()) {
        invalidProperty(name);
    } else if (TweenProperties::has(tween.target(), name)) {
        const double* number = value.number();
        tween.animate(name, number ? *number : 0.0);
    } else {
        invalidProperty(name);
    }
}

} // namespace

// m_indexMemory is declared before m_index, so it is built first and destroyed last; the map's
// nodes live in it.
Juggler::Juggler()
    : m_index(&m_indexMemory)
{
}

Juggler::~Juggler()
{
    // Stop listening, so nothing calls back into a juggler that is gone.
    for (const IndexEntry* entry : m_slotEntries) {
        if (entry && entry->dispatcher)
            entry->dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, removeListenerKey());
    }
}

// The listener's lambda cannot be compared, so the listener is found again by this key. The key
// includes the juggler itself, so two jugglers can listen to one object and each takes off just
// its own listener.
ListenerKey Juggler::removeListenerKey() const { return ListenerKey::of(this, &Juggler::onRemove); }

Listener Juggler::removeListener()
{
    Listener listener;
    listener.key = removeListenerKey();
    listener.call = [this](Event& event) { onRemove(event); };
    return listener;
}

void Juggler::add(std::shared_ptr<IAnimatable> object)
{
    if (!object || m_index.contains(object.get()))
        return;
    // Taken before `object` is moved into the list. The results of both casts are stored in the
    // entry, so later walks over the slots need no dynamic_cast.
    IAnimatable* raw = object.get();
    auto* dispatcher = dynamic_cast<EventDispatcher*>(raw);
    // The size before push_back is the slot the object is about to get. During a pass that slot
    // lies at or beyond the count advanceTime took at its start, so the running pass does not
    // reach it.
    auto [where, inserted] = m_index.emplace(raw, IndexEntry{m_objects.size(), dispatcher, dynamic_cast<Tween*>(raw)});
    m_objects.push_back(std::move(object));
    m_slotEntries.push_back(&where->second);
    // An advance parks what it removes until it ends: room for as many as there are slots, made as they grow
    // rather than at the first removal in a frame.
    if (m_released.capacity() < m_objects.capacity())
        m_released.reserve(m_objects.capacity());
    if (dispatcher)
        dispatcher->addEventListener(Event::REMOVE_FROM_JUGGLER, removeListener());
}

bool Juggler::contains(const IAnimatable* object) const { return object && m_index.contains(object); }

// The index entry goes first, while the slot still holds the pointer that is its key. Erasing
// frees the entry, so callers must have read what they need from it. Outside a pass the reset may
// destroy the object, and raw pointers to it are dead from then on.
void Juggler::emptySlot(std::size_t index)
{
    m_index.erase(m_objects[index].get());
    m_slotEntries[index] = nullptr;
    if (m_advanceDepth > 0)
        m_released.push_back(std::move(m_objects[index]));
    else
        m_objects[index].reset();
}

void Juggler::moveSlot(std::size_t from, std::size_t to)
{
    // Without this return, a move onto itself would end by setting the slot's own entry to null.
    // An empty `from` may be moved as well: its null entry goes along and the gap stays a gap.
    if (from == to)
        return;
    m_objects[to] = std::move(m_objects[from]);
    IndexEntry* entry = m_slotEntries[from];
    m_slotEntries[to] = entry;
    m_slotEntries[from] = nullptr;
    if (entry)
        entry->slot = to;
}

void Juggler::remove(IAnimatable* object)
{
    if (!object)
        return;
    auto found = m_index.find(object);
    if (found == m_index.end()) {
        if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object))
            dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, removeListenerKey());
        return;
    }
    if (found->second.dispatcher)
        found->second.dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, removeListenerKey());
    // The slot is passed by value, so it survives the erase in emptySlot. No event is dispatched
    // here, so the listener that returns a pooled object to its pool does not run.
    emptySlot(found->second.slot);
}

void Juggler::removeTweensOf(const void* identity)
{
    if (!identity)
        return;
    for (std::size_t i = m_slotEntries.size(); i-- > 0;) {
        const IndexEntry* entry = m_slotEntries[i];
        // The address alone is not enough: once a target is destroyed, a new object may get the
        // same address, so an expired target does not match.
        if (entry && entry->tween && entry->tween->target().identity() == identity &&
            !entry->tween->target().expired()) {
            entry->tween->removeEventListener(Event::REMOVE_FROM_JUGGLER, removeListenerKey());
            emptySlot(i);
        }
    }
}

bool Juggler::containsTweensOf(const void* identity) const
{
    if (!identity)
        return false;
    for (std::size_t i = m_slotEntries.size(); i-- > 0;) {
        const IndexEntry* entry = m_slotEntries[i];
        if (entry && entry->tween && entry->tween->target().identity() == identity && !entry->tween->target().expired())
            return true;
    }
    return false;
}

void Juggler::purge()
{
    for (std::size_t i = m_slotEntries.size(); i-- > 0;) {
        if (const IndexEntry* entry = m_slotEntries[i]) {
            if (entry->dispatcher)
                entry->dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, removeListenerKey());
            emptySlot(i);
        }
    }
}

void Juggler::reserve(std::size_t more)
{
    // The lists count empty slots too, while the index holds just the live objects. With 10 slots,
    // 4 of them empty, reserve(5) asks for room for 15 slots and 11 index entries.
    const std::size_t wanted = m_objects.size() + more;
    m_objects.reserve(wanted);
    m_slotEntries.reserve(wanted);
    m_released.reserve(wanted);
    m_index.reserve(m_index.size() + more);
}

std::shared_ptr<DelayedCall> Juggler::delayCall(AnimationCallback call, double delay, AnimationArgs args)
{
    if (!call)
        return nullptr;
    std::shared_ptr<DelayedCall> delayedCall = DelayedCall::fromPool(std::move(call), delay, std::move(args));
    // Subscribed before add subscribes onRemove, so it runs first, and toPool drops the listeners
    // while the event is still being dispatched. onRemove is called even so, because
    // PooledAnimatable goes on calling slots that were removed in the current pass.
    delayedCall->addEventListener(Event::REMOVE_FROM_JUGGLER, pooledDelayedCallListener());
    add(delayedCall);
    return delayedCall;
}

std::shared_ptr<DelayedCall> Juggler::repeatCall(AnimationCallback call, double interval, std::int32_t repeatCount,
                                                 AnimationArgs args)
{
    if (!call)
        return nullptr;
    std::shared_ptr<DelayedCall> delayedCall = DelayedCall::fromPool(std::move(call), interval, std::move(args));
    delayedCall->setRepeatCount(repeatCount);
    delayedCall->addEventListener(Event::REMOVE_FROM_JUGGLER, pooledDelayedCallListener());
    add(delayedCall);
    return delayedCall;
}

std::shared_ptr<Tween> Juggler::tween(TweenTarget target, double time, std::initializer_list<TweenProperty> properties)
{
    return tween(std::move(target), time, std::span<const TweenProperty>(properties.begin(), properties.size()));
}

std::shared_ptr<Tween> Juggler::tween(TweenTarget target, double time, std::span<const TweenProperty> properties)
{
    std::shared_ptr<Tween> tween = Tween::fromPool(std::move(target), time, Transitions::LINEAR);
    // Settings are applied before the tween is subscribed or added, so a name or value that throws
    // leaves the juggler's list as it was.
    for (const TweenProperty& property : properties)
        applyProperty(*tween, property);
    tween->addEventListener(Event::REMOVE_FROM_JUGGLER, pooledTweenListener());
    add(tween);
    return tween;
}

void Juggler::onRemove(Event& event)
{
    auto* object = dynamic_cast<IAnimatable*>(event.target());
    if (!object)
        return;
    // The list may hold the last reference, and remove would then destroy the object outside a
    // pass. This copy keeps it valid for isComplete and nextTween below.
    std::shared_ptr<IAnimatable> keep;
    if (auto found = m_index.find(object); found != m_index.end())
        keep = m_objects[found->second.slot];
    remove(object);
    // A tween that leaves before it is complete does not start its successor. add ignores null, so
    // a tween without a successor needs no test.
    if (auto* tween = dynamic_cast<Tween*>(object); tween && tween->isComplete())
        add(tween->nextTween());
}

void Juggler::advanceTime(double time)
{
    if (m_advanceDepth > 0) {
        // A pass walks slot indices it computed itself; a nested pass would compact the list under it.
        platform::logWarning("[SceneGraph] a juggler was advanced from inside its own advance; ignored");
        return;
    }
    const std::size_t count = m_objects.size();
    // Time counts even when the list is empty, so elapsedTime does not depend on what the list
    // holds.
    m_elapsedTime += time;
    if (count == 0)
        return;
    // The pass is closed however it ends: an exception from an object skips the rest of the pass, but the
    // slots it did not reach and those added during it are still moved down behind the compacted ones, so
    // the list and its index stay consistent and the next pass starts clean.
    struct Pass {
        Juggler& juggler;
        std::size_t next = 0; // the first slot not walked yet
        std::size_t write = 0; // where the next object goes
        ~Pass() { juggler.endPass(next, write); }
    } pass{*this};
    ++m_advanceDepth;
    // With slots [A, empty, C], A stays at 0, the gap is skipped and C moves from 2 to 1. If A
    // adds D meanwhile, D lands at 3 and endPass moves it to 2.
    while (pass.next < count) {
        const std::size_t i = pass.next++;
        if (!m_objects[i])
            continue;
        // The move comes before the advance, so the index entry is already right if the object
        // removes itself; the slot it then empties stays a gap until the next pass.
        moveSlot(i, pass.write);
        // A raw pointer is used because an add inside advanceTime can reallocate the list. The
        // object stays alive in its slot or, once removed, in m_released.
        IAnimatable* object = m_objects[pass.write].get();
        ++pass.write;
        object->advanceTime(time);
    }
}

void Juggler::endPass(std::size_t next, std::size_t write)
{
    // With slots [empty, B, C] and B throwing, next is 2 and write is 1: B sits at 0, C moves to 1
    // and the list shrinks to 2. When both are equal the walk met no gap, and objects added
    // meanwhile are already in place.
    if (write != next) {
        const std::size_t length = m_objects.size();
        for (std::size_t i = next; i < length; ++i, ++write)
            moveSlot(i, write);
        m_objects.resize(write);
        m_slotEntries.resize(write);
    }
    // Parked objects may be destroyed here, so this waits until the slots and the index agree
    // again.
    if (--m_advanceDepth == 0)
        m_released.clear();
}

} // namespace kv::scene
