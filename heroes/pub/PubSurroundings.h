#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/NetCommand.h"

namespace kv::ui {
class IconItem;
}

namespace kv::heroes {

// What the card pub asks of the run: the bag's icons, the request path, the boxes and the delay it shows,
// the beer shop and the top bar. app/ implements it over the bag window, the game connection and the window
// system.
class PubSurroundings {
public:
    virtual ~PubSurroundings() = default;
    // The icon of each bag cell by bag index (null for an empty cell); fewer than 96 when the bag has fewer.
    virtual std::vector<std::shared_ptr<ui::IconItem>> bagIcons() = 0;
    virtual void send(const net::NetCommandPtr& command) = 0;
    virtual void toast(const std::string& text) = 0;
    // A modal yes/no box; `swapped` puts Yes and No in each other's places.
    virtual void confirm(const std::string& text, bool swapped, std::function<void(bool yes)> answer) = 0;
    // Calls `done` once, that many seconds later on the UI clock.
    virtual void after(double seconds, std::function<void()> done) = 0;
    virtual void openBeerShop() = 0;
    virtual void addCommonTopSprite(std::string_view uiName) = 0;
};

} // namespace kv::heroes
