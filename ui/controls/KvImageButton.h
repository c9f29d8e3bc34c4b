#pragma once

#include "scene/textures/Texture.h"
#include "ui/controls/KvButton.h"

namespace kv::ui {

// A button of two plain images (normal and pressed) centred at their natural size, with an optional badge.
class KvImageButton : public KvButton {
public:
    // ArgumentError "Texture cannot be null" for a missing texture.
    KvImageButton(std::shared_ptr<scene::Texture> defT, std::shared_ptr<scene::Texture> downT);

    void setPromptDisplay(DisplayObjectPtr prompt);
    void clearPromptDisplay();
    scene::DisplayObject* promptDisplay() const { return m_promptDisplay.get(); }
    const std::string& buttonState() const { return currentState(); }
    void dispose() override;

protected:
    void scaleSkin() override;

private:
    DisplayObjectPtr m_promptDisplay;
};

} // namespace kv::ui
