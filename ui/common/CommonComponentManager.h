#pragma once

#include "platform/text/TextFilter.h"
#include "platform/text/TextFormat.h"
#include "ui/common/CommonSkinTables.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace kv::scene {
class DisplayObject;
class Image;
class Texture;
} // namespace kv::scene

namespace kv::kit {
class Button;
class DisplayListWatcher;
class ProgressBar;
class Scale3Textures;
class Scale9Textures;
} // namespace kv::kit

namespace kv::ui {

class KvButton;
struct LayoutChild;
class KvImageButton;

// The skins of the common atlas that every window shares (its frames by name are CommonAtlas's): the scale-9
// and scale-3 skin tables, the button label style and the initialisers the kit's theme applies by style name.
// It holds nothing: the skins are the run's (CommonSkins), and between runs there are none.
class CommonComponentManager : public CommonSkinTables {
public:
    static constexpr std::string_view RED_BUTTON = "redButton";
    static constexpr std::string_view RED_BUTTON_RIM = "redButtonRim";
    static constexpr std::string_view GREEN_BUTTON = "greenButton";
    static constexpr std::string_view GREEN_BUTTON_RIM = "greenButtonRim";
    static constexpr std::string_view SCROLL_BAR_QUAD_BUTTON_RIM = "scrollBarQuadButton";
    static constexpr std::string_view PROGRESSBAR_BLUE = "ProgressBar_blue";
    static constexpr std::string_view PROGRESSBAR_GREEN = "progressbar_green";
    static constexpr std::string_view PROGRESSBAR_BIGBLUE = "progressBar_bigBlue";
    static constexpr std::string_view COMMON_CLICK_SOUND_RES = "effectSound/ui/clickButton.mp3";

    // An empty `downName` means `normalName` + "_down".
    static std::shared_ptr<KvImageButton> getCommonImageButton(std::string_view normalName,
                                                               std::string_view downName = {});
    static std::shared_ptr<kit::Scale9Textures> getScale9Textures(std::string_view skinName);
    // Null for a skin or a direction key the table lacks.
    static std::shared_ptr<kit::Scale3Textures> getScale3Textures(std::string_view skinName, std::string_view dir);

    // The current run's label style (CommonSkins); a default style between runs.
    static const platform::TextFormat& buttonTextFormat();
    static const platform::TextFilter& glowFilter();

    // The common conversion of a layout placeholder: common buttons and images, styled progress bars, scale-9
    // and scale-3 images, tab bars, scroll bars and kit progress bars; null for any other child or parameters
    // that lead nowhere.
    static std::shared_ptr<scene::DisplayObject> getCommonCompenent(const LayoutChild& csUI);

    // The current run's skins cut again from the common atlas as it is now; nothing between runs.
    static void initializer();
    // Registers the initialisers of the common skins with the theme, by control kind and style name.
    static void registerInitializers(kit::DisplayListWatcher& theme);

    static void buttonInitializer(KvButton& button);
    static void buttonInitializerRim(KvButton& button);
    static void greenButtonInitializer(KvButton& button);
    static void greenButtonInitializerRim(KvButton& button);
    static void scrollBarQuadButtonInitializer(KvButton& button);
    static void tabInitializer(kit::Button& button);
    static void thumbFactory(kit::Button& button);
    static void minimumTrackFactory(kit::Button& button);
    static void decrementButtonFactory(kit::Button& button);
    static void incrementButtonFactory(kit::Button& button);
    static void progressBarBlueInitializer(kit::ProgressBar& bar);
    static void progressBarGreenInitializer(kit::ProgressBar& bar);
    static void progressBarBigBlueInitializer(kit::ProgressBar& bar);

private:
    static void skinButton(kit::Button& button, std::shared_ptr<scene::DisplayObject> normal,
                           std::shared_ptr<scene::DisplayObject> pressed, double minWidth, double minHeight,
                           double minTouch);
    static void skinLabels(kit::Button& button, bool withSelected);
    static void skinBar(kit::ProgressBar& bar, std::string_view background, std::string_view fill, double fillHeight);
};

// A layout child as the shared common components (buttons, common images, bars) make it, else as ui::atlasChild
// makes it from the window's own atlas.
std::shared_ptr<scene::DisplayObject> commonOrAtlasChild(const LayoutChild& child, std::string_view atlas);

} // namespace kv::ui
