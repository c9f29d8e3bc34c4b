#pragma once

#include <memory>
#include <string_view>

#include "kit/DisplayListWatcher.h"
#include "kit/PopUpManager.h"
#include "platform/text/TextFormat.h"

namespace kv::scene {
class DisplayObjectContainer;
class Texture;
} // namespace kv::scene

namespace kv::kit {

class Button;
class ProgressBar;
class Scale9Image;
class Scale9Textures;
class ToggleButton;

// The kit's plain default look: flat rounded skins drawn in code (KitSkinAtlas) and labels in the program's
// mini pixel font laid out of the same atlas, so a screen of default buttons draws in one call. It registers
// plain initialisers for Button, ToggleButton and ProgressBar, the tab style for both button kinds, and shows
// pop-ups on its root with a dimming overlay (popUps()).
//
// With scaling to screen density on, every size of the look (paddings, minimum sizes, font size, fixed skin
// borders) is multiplied by the density given; off, the look keeps its design sizes.
//
// Needs a current render host (the atlas becomes a texture); MissingContextError without one.
class KitMobileTheme : public DisplayListWatcher {
public:
    static constexpr std::string_view FONT_NAME = "kit-mini";
    static constexpr std::string_view TAB_STYLE_NAME = "kit-tab-bar-tab";

    explicit KitMobileTheme(const std::shared_ptr<scene::DisplayObjectContainer>& root, bool scaleToDPI = true,
                            double screenDensity = 1.0);
    ~KitMobileTheme() override;

    bool scaleToDPI() const { return m_scaleToDPI; }
    double scale() const { return m_scale; }
    const std::shared_ptr<scene::Texture>& atlas() const { return m_atlas; }
    const platform::TextFormat& labelFormat() const { return m_labelFormat; }
    PopUpManager& popUps() { return m_popUps; }

    void initializeButton(Button& button);
    // The themed button's spacing at the scale: padding 8 above and below and 16 at the sides, a gap of 12
    // between icon and label, and the given least size and touch size. The game's skins share it.
    static void setButtonMetrics(Button& button, double scale, double minWidth, double minHeight, double minTouch);
    void initializeToggleButton(ToggleButton& button);
    void initializeTab(Button& button);
    void initializeProgressBar(ProgressBar& bar);

private:
    std::shared_ptr<Scale9Textures> frameTextures(std::string_view frame, double border) const;
    std::shared_ptr<Scale9Image> skin(const std::shared_ptr<Scale9Textures>& textures) const;

    PopUpManager m_popUps;
    bool m_scaleToDPI;
    double m_scale;
    std::shared_ptr<scene::Texture> m_atlas;
    std::shared_ptr<Scale9Textures> m_buttonUp;
    std::shared_ptr<Scale9Textures> m_buttonDown;
    std::shared_ptr<Scale9Textures> m_buttonHover;
    std::shared_ptr<Scale9Textures> m_buttonDisabled;
    std::shared_ptr<Scale9Textures> m_buttonSelected;
    std::shared_ptr<Scale9Textures> m_progressBackground;
    std::shared_ptr<Scale9Textures> m_progressFill;
    platform::TextFormat m_labelFormat;
    platform::TextFormat m_disabledLabelFormat;
};

} // namespace kv::kit
