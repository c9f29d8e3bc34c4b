#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::scene {
class DisplayObject;
}

namespace kv::ui {

// How the conversion builds the kit's scrolling text, text input and screen navigator: the kit's own
// controls by default; a test may install stand-ins. An unset factory leaves its children unconverted
// (logged).
struct KitControlFactories {
    struct Input {
        bool displayAsPassword = false;
        std::optional<std::string> text;
        std::int32_t maxChars = 0;
        std::optional<std::string> prompt;
        double width = 0;
        std::uint32_t inputTextColor = 0xFFFFFF;
        std::shared_ptr<scene::DisplayObject> background; // one quad for the normal, focused and disabled skins
    };
    std::function<std::shared_ptr<scene::DisplayObject>(double width, double height)> scrollText;
    std::function<std::shared_ptr<scene::DisplayObject>(const Input&)> textInput;
    // Adds one screen per name and returns the navigator with the screens in `screens`, in order.
    std::function<std::shared_ptr<scene::DisplayObject>(double width, double height,
                                                        const std::vector<std::string>& names,
                                                        std::vector<std::shared_ptr<scene::DisplayObject>>& screens)>
        screenNavigator;

    // The kit's ScrollText, TextInput and ScreenNavigator.
    static KitControlFactories kitDefaults();
};

} // namespace kv::ui
