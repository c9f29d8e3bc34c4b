#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/NetCommand.h"
#include "ui/layout/PreloadList.h"

namespace kv::battle {
class ContinualSkill;
}
namespace kv::scene {
class DisplayObject;
}
namespace kv::ui {
class KvUIBase;
}

namespace kv::app {

// What the feature setups do alike: the preload list, the windows they make themselves, the game server and
// the formation screen their battles start from.

using ui::PreloadList;

// A request to the game server; without a connection it goes nowhere.
void sendToGame(net::NetCommandPtr request);

// Hands a battle request to the formation screen and shows it; `prepare` runs between the two. Without the
// screen nothing starts: null, and `missing` is logged unless it is empty.
battle::ContinualSkill* showFormation(net::NetCommandPtr request, std::string_view missing,
                                      const std::function<void(battle::ContinualSkill&)>& prepare = {});

// Registers a window the feature makes itself, unless one of that name is registered already.
void registerOnce(std::string_view name, const std::function<std::shared_ptr<ui::KvUIBase>()>& make);
template <class Window, class... Args>
void registerOnce(Args&&... args)
{
    registerOnce(Window::REG_UI_NAME, [&] {
        return std::shared_ptr<ui::KvUIBase>(Window::template create<Window>(std::forward<Args>(args)...));
    });
}

// A registered window as its class; null when none is registered under the name or it is of another class.
ui::KvUIBase* registeredWindow(std::string_view name);
template <class Window>
Window* registeredWindow(std::string_view name)
{
    return dynamic_cast<Window*>(registeredWindow(name));
}

// Puts the registered top bar over the window of that name, when there is a top bar.
void addToTopBar(std::string_view windowName);

// A monster as the screens show one: facing left, moving on the UI juggler; null for a code with no model.
std::shared_ptr<scene::DisplayObject> makeUiMonster(const std::string& code);

} // namespace kv::app
