/*
 * Fills the three factory slots with functions that build the kit's own controls and hand them
 * back as plain display objects. The functions capture nothing, so each call depends on its
 * arguments alone and the struct can be copied freely.
 */
#include "ui/KitControlFactories.h"

#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"
#include "kit/ScrollText.h"
#include "kit/TextInput.h"

namespace kv::ui {

KitControlFactories KitControlFactories::kitDefaults()
{
    KitControlFactories factories;
    factories.scrollText = [](double width, double height) {
        auto text = std::make_shared<kit::ScrollText>();
        text->setIsHTML(true);
        text->setWidth(width);
        text->setHeight(height);
        return text;
    };
    factories.textInput = [](const Input& params) {
        auto input = std::make_shared<kit::TextInput>();
        input->setDisplayAsPassword(params.displayAsPassword);
        // An absent text or prompt is not set at all, which leaves the control's own default in
        // place.
        if (params.text)
            input->setText(*params.text);
        input->setMaxChars(params.maxChars);
        if (params.prompt)
            input->setPrompt(*params.prompt);
        input->setWidth(params.width);
        input->setBackgroundFocusedSkin(params.background);
        input->setBackgroundDisabledSkin(params.background);
        input->setBackgroundSkin(params.background);
        // This is a copy: the colour reaches the input only when the properties are set back, and
        // the other properties keep their values.
        kit::TextEditorProperties editor = input->textEditorProperties();
        editor.color = params.inputTextColor;
        input->setTextEditorProperties(editor);
        return input;
    };
    factories.screenNavigator = [](double width, double height, const std::vector<std::string>& names,
                                   std::vector<std::shared_ptr<scene::DisplayObject>>& screens) {
        auto navigator = std::make_shared<kit::ScreenNavigator>();
        navigator->setWidth(width);
        navigator->setHeight(height);
        navigator->setClipContent(true);
        // The same screen goes to the navigator and to the end of `screens`, so a caller passing
        // an empty list can pair names and screens by index.
        for (const auto& name : names) {
            auto screen = std::make_shared<kit::Screen>();
            screen->setName(name);
            navigator->addScreen(name, kit::ScreenNavigatorItem(screen));
            screens.push_back(screen);
        }
        return navigator;
    };
    return factories;
}

} // namespace kv::ui
