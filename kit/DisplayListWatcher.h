#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace kv::scene {
class DisplayObject;
class DisplayObjectContainer;
class Event;
} // namespace kv::scene

namespace kv::kit {

class Control;

// Styles controls as they join a display tree. Initialisers are registered by the control's exact kind (a
// subclass is not served by its base's rows) and a style name. When a control is added anywhere under the
// root (alone or inside an added container), the initialiser of each of its style names runs, in the order of
// its name list; a control none of whose names has one gets the plain initialiser of its kind, if any. Each
// control is styled once, however often it is re-added.
class DisplayListWatcher {
public:
    using Initializer = std::function<void(Control&)>;

    explicit DisplayListWatcher(const std::shared_ptr<scene::DisplayObjectContainer>& root);
    virtual ~DisplayListWatcher();
    DisplayListWatcher(const DisplayListWatcher&) = delete;
    DisplayListWatcher& operator=(const DisplayListWatcher&) = delete;

    // An empty style name registers the kind's plain initialiser. Registering again replaces.
    void setInitializerForClass(std::type_index kind, Initializer initializer, std::string_view styleName = {});
    template <class T>
    void setInitializerForClass(std::function<void(T&)> initializer, std::string_view styleName = {})
    {
        setInitializerForClass(
            std::type_index(typeid(T)),
            [initializer = std::move(initializer)](Control& control) { initializer(static_cast<T&>(control)); },
            styleName);
    }
    void clearInitializerForClass(std::type_index kind, std::string_view styleName = {});
    const Initializer* initializerFor(std::type_index kind, std::string_view styleName = {}) const;

    // Styles the control now, as if it had just joined (once only).
    void applyStyles(Control& control);
    // Stops watching.
    void dispose();
    std::shared_ptr<scene::DisplayObjectContainer> root() const { return m_root.lock(); }

private:
    void onAdded(scene::Event& event);
    void processRecursively(scene::DisplayObject& object);

    std::weak_ptr<scene::DisplayObjectContainer> m_root;
    std::map<std::pair<std::type_index, std::string>, Initializer, std::less<>> m_initializers;
};

} // namespace kv::kit
