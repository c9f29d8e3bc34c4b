#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

namespace kv::scene {

class EventDispatcher;

// The record handed to listeners. Plain events are recycled through a pool (fromPool/toPool), so a listener
// must not keep an event beyond its call: dispatchEventWith hands the record back when the dispatch ends.
//
// Data is any value; small ones (numbers, pointers) live inside the std::any without an allocation.
class Event {
public:
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view FLATTEN = "flatten";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CONTEXT3D_CREATE = "context3DCreate";
    static constexpr std::string_view ROOT_CREATED = "rootCreated";
    static constexpr std::string_view REMOVE_FROM_JUGGLER = "removeFromJuggler";
    static constexpr std::string_view TEXTURES_RESTORED = "texturesRestored";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view CANCEL = "cancel";
    static constexpr std::string_view SCROLL = "scroll";
    static constexpr std::string_view OPEN = "open";
    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view SELECT = "select";

    explicit Event(std::string_view type, bool bubbles = false, std::any data = {});
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    // The rest of the current target's listeners still run; nobody further up the bubble chain does.
    void stopPropagation() { m_stopsPropagation = true; }
    // No further listener runs, on the current target or above it.
    void stopImmediatePropagation()
    {
        m_stopsPropagation = true;
        m_stopsImmediatePropagation = true;
    }

    // "[Event type="added" bubbles=false]"
    std::string toString() const;

    bool bubbles() const { return m_bubbles; }
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }
    const std::string& type() const { return m_type; }
    const std::any& data() const { return m_data; }
    // The data as T, or nullptr when it holds something else (or nothing).
    template <class T>
    const T* dataAs() const
    {
        return std::any_cast<T>(&m_data);
    }

    // Framework-internal.
    void setTarget(EventDispatcher* target) { m_target = target; }
    void setCurrentTarget(EventDispatcher* target) { m_currentTarget = target; }
    void setData(std::any data) { m_data = std::move(data); }
    bool stopsPropagation() const { return m_stopsPropagation; }
    bool stopsImmediatePropagation() const { return m_stopsImmediatePropagation; }
    Event& reset(std::string_view type, bool bubbles = false, std::any data = {});

    // The pool of plain events: last in, first out, unbounded, never shrinks.
    static std::unique_ptr<Event> fromPool(std::string_view type, bool bubbles = false, std::any data = {});
    static void toPool(std::unique_ptr<Event> event);
    static std::size_t poolSize();

protected:
    // The class name shown by toString.
    virtual std::string_view className() const { return "Event"; }

private:
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    std::string m_type;
    bool m_bubbles = false;
    bool m_stopsPropagation = false;
    bool m_stopsImmediatePropagation = false;
    std::any m_data;
};

} // namespace kv::scene
