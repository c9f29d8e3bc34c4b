/*
 * Turns layout children into the common widgets and gives kit controls their skins.
 * getCommonCompenent() builds an object from a LayoutChild by its base kind, while
 * registerInitializers() hands the theme the functions that dress buttons, tabs, scroll bars and
 * progress bars by class and name. Both draw on CommonSkins::current() and CommonAtlas; while no
 * skins are current, the forwarders answer null or an empty format, and the skin helpers pass the
 * null on. A null from getCommonCompenent() leaves the child to the caller, which can try another
 * source as commonOrAtlasChild() does.
 */
#include "ui/common/CommonComponentManager.h"

#include "base/Debugger.h"
#include "kit/Button.h"
#include "kit/DisplayListWatcher.h"
#include "kit/KitMobileTheme.h"
#include "kit/ListCollection.h"
#include "kit/ProgressBar.h"
#include "kit/Scale3Image.h"
#include "kit/Scale3Textures.h"
#include "kit/Scale9Image.h"
#include "kit/Scale9Textures.h"
#include "kit/ScrollBar.h"
#include "kit/TabBar.h"
#include "kit/TextFieldTextRenderer.h"
#include "scene/display/Image.h"
#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/KvUIBase.h"
#include "ui/UiEnvironment.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvProgressBar.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/AtlasChild.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

#include <cmath>
#include <cstdlib>
#include <exception>

namespace kv::ui {

using H = kit::Scale3Textures;

namespace {

// What the forwarders answer between runs.
const platform::TextFormat kNoFormat{};
const platform::TextFilter kNoFilter{};

} // namespace

// An empty `downName` selects the naming rule for pressed frames: "ok" is paired with "ok_down".
std::shared_ptr<KvImageButton> CommonComponentManager::getCommonImageButton(std::string_view normalName,
                                                                            std::string_view downName)
{
    const std::string pressed = downName.empty() ? std::string(normalName) + "_down" : std::string(downName);
    return std::make_shared<KvImageButton>(CommonAtlas::getCommonTexture(normalName),
                                           CommonAtlas::getCommonTexture(pressed));
}

// Null while no CommonSkins is current, so users test the result before they build an image from
// it.
std::shared_ptr<kit::Scale9Textures> CommonComponentManager::getScale9Textures(std::string_view skinName)
{
    const CommonSkins* skins = CommonSkins::current();
    return skins ? skins->scale9(skinName) : nullptr;
}

std::shared_ptr<kit::Scale3Textures> CommonComponentManager::getScale3Textures(std::string_view skinName,
                                                                               std::string_view dir)
{
    const CommonSkins* skins = CommonSkins::current();
    return skins ? skins->scale3(skinName, dir) : nullptr;
}

// The result is a reference, which is why the fallback is a constant of the namespace: a temporary
// would be gone before the caller could read it.
const platform::TextFormat& CommonComponentManager::buttonTextFormat()
{
    const CommonSkins* skins = CommonSkins::current();
    return skins ? skins->buttonTextFormat() : kNoFormat;
}

const platform::TextFilter& CommonComponentManager::glowFilter()
{
    const CommonSkins* skins = CommonSkins::current();
    return skins ? skins->glowFilter() : kNoFilter;
}

// Does nothing while no skins are current, so it may be called between runs.
void CommonComponentManager::initializer()
{
    if (CommonSkins* skins = CommonSkins::current())
        skins->rebuild();
}

namespace {

// A layout parameter can be absent or present but blank; both count as not given.
bool empty(const std::optional<std::string>& value) { return !value || value->empty(); }

// `object` must not be null, so callers test their textures first. The layout's size replaces
// whatever size the object took from its texture.
std::shared_ptr<scene::DisplayObject> sized(std::shared_ptr<scene::DisplayObject> object, const LayoutChild& child)
{
    object->setWidth(child.width);
    object->setHeight(child.height);
    return object;
}

// A label that reads as a whole number of 1 or more is shown as it is; any other is a language-pack key.
std::string tabLabel(const std::string& text)
{
    // strtod must use up the entire text for it to count as a number: "12" is shown as it stands,
    // while "3rd" and an empty label go to the language pack. "0" and "-2" are numbers but stay
    // below 1, so they are keys too, and isfinite() keeps out "inf" and "nan".
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    const bool numeric = !text.empty() && end && *end == '\0' && std::isfinite(number);
    if (numeric && std::trunc(number) >= 1)
        return text;
    return DiversityManager::getString("tabBar", text);
}

} // namespace

// Null is an ordinary answer: the child is not a common one, lacks a needed parameter or could not
// be built.
std::shared_ptr<scene::DisplayObject> CommonComponentManager::getCommonCompenent(const LayoutChild& csUI)
{
    if (csUI.childKind != ChildKind::Placeholder)
        return nullptr;
    switch (csUI.base) {
    case LayoutBase::CommonButton: {
        // A missing type name is looked up as an empty one. The pressed texture is optional: type
        // "x" looks for "x_down" and shows "x" in both states when that is not found.
        const std::string typeName = KvUICommonButtonBase::of(csUI).typeName.value_or("");
        auto normal = UITextureCache::getSubUITextureByRes(UI_RES, typeName, false, 1);
        auto pressed = UITextureCache::getSubUITextureByRes(UI_RES, typeName + "_down", false, 1);
        return std::make_shared<KvImageButton>(normal, pressed ? pressed : normal);
    }
    case LayoutBase::Image: {
        // Only the common image kind; the plain image kind is left to the window.
        if (csUI.kind != "UICommonImageTP")
            return nullptr;
        auto texture = CommonAtlas::getCommonTexture(KvUIImageBase::of(csUI).imageName.value_or(""));
        if (!texture)
            return nullptr;
        auto image = std::make_shared<scene::Image>(texture);
        // The matrix goes in before sized(), so that the layout's width and height have the last
        // word over the scale the matrix carries.
        scene::Matrix matrix;
        matrix.setTo(csUI.transform[0], csUI.transform[1], csUI.transform[2], csUI.transform[3], csUI.x, csUI.y);
        image->setTransformationMatrix(matrix);
        return sized(image, csUI);
    }
    case LayoutBase::ProgressBar: {
        const auto progressType = KvUIProgressBarBase::of(csUI).progressType;
        if (empty(progressType))
            return nullptr;
        // A bar the common atlas cannot build is left to the window's own hook.
        try {
            return std::make_shared<KvProgressBar>(*progressType, csUI);
        } catch (const std::exception& error) {
            // The null result does not say which child failed, so its name goes into the log
            // together with the reason.
            base::Debugger::log("layout child " + csUI.name + ": " + error.what());
            return nullptr;
        }
    }
    case LayoutBase::Scale9Image: {
        const auto skin = KvUIScale9ImageBase::of(csUI).imageSkin;
        // A nine-part image without a skin name falls back to "9s_0", whereas the three-part image
        // below gives null in that case.
        auto textures = getScale9Textures(empty(skin) ? "9s_0" : *skin);
        return textures ? sized(std::make_shared<kit::Scale9Image>(textures, 1), csUI) : nullptr;
    }
    case LayoutBase::Scale3Image: {
        const auto params = KvUIScale3ImageBase::of(csUI);
        const CommonSkins* skins = CommonSkins::current();
        // hasScale3() is asked first because the image below is built from the textures without
        // another null check. A missing direction, by contrast, is no obstacle and means
        // horizontal.
        if (empty(params.imageSkin) || !skins || !skins->hasScale3(*params.imageSkin))
            return nullptr;
        auto textures =
            getScale3Textures(*params.imageSkin, empty(params.direction) ? H::DIRECTION_HORIZONTAL : *params.direction);
        return sized(std::make_shared<kit::Scale3Image>(textures, 1), csUI);
    }
    case LayoutBase::TabBar: {
        const auto params = KvUITabBarBase::of(csUI);
        // All of these are needed: the labels decide which tabs exist, and the factory below
        // dereferences skin and direction without checking them again.
        if (!params.dataProvider || params.dataProvider->empty() || empty(params.imageSkin) || empty(params.direction))
            return nullptr;
        auto bar = std::make_shared<kit::TabBar>();
        // Tabs are made again whenever the bar's data changes, long after the layout step: a skin missing
        // from the atlas leaves a tab without it (logged) rather than throwing out of a later frame.
        bar->setTabFactory([params]() -> std::shared_ptr<kit::Button> {
            const auto skin = [&params](const std::string& frame) -> std::shared_ptr<scene::DisplayObject> {
                if (auto textures = getScale3Textures(frame, *params.direction))
                    return std::make_shared<kit::Scale3Image>(textures, 1);
                base::Debugger::log("tab bar: no skin \"" + frame + "\" in the common atlas");
                return nullptr;
            };
            auto tab = std::make_shared<KvButton>();
            tab->setDefaultSkin(skin(*params.imageSkin));
            // Selected and pressed use the same "_down" frame but get an image each, because a
            // display object can sit under only one parent.
            tab->setDefaultSelectedSkin(skin(*params.imageSkin + "_down"));
            tab->setDownSkin(skin(*params.imageSkin + "_down"));
            tab->setLabelOffsetX(params.spacex);
            // NaN and 0 both mean that no size was given and leave the tab's font size alone. NaN
            // needs its own test, since NaN != 0 is true.
            if (!std::isnan(params.fontSize) && params.fontSize != 0)
                tab->setFontSize(params.fontSize);
            return tab;
        });
        std::vector<kit::ListCollection::Item> items;
        for (const std::string& text : *params.dataProvider)
            items.push_back({{"label", tabLabel(text)}});
        // Set after the factory, so that the factory is in place whenever the bar makes tabs for
        // these items.
        bar->setDataProvider(std::make_shared<kit::ListCollection>(std::move(items)));
        bar->setDirection(*params.direction);
        return sized(bar, csUI);
    }
    case LayoutBase::ScrollBar: {
        auto bar = std::make_shared<kit::ScrollBar>();
        bar->setDirection(KvUIScrollBarBase::of(csUI).direction.value_or(""));
        bar->setStep(1);
        // Minimum and maximum are both 1, so the bar starts with an empty range; it has nothing to
        // scroll until a larger maximum is set.
        bar->setMinimum(1);
        bar->setPage(0.1);
        bar->setMaximum(1);
        bar->setHeight(csUI.height);
        bar->setWidth(csUI.width);
        return bar;
    }
    case LayoutBase::FlaProgressBar: {
        auto bar = std::make_shared<kit::ProgressBar>();
        // The skin is not applied here but added as a name. When it equals one of the progress bar
        // names in registerInitializers(), the theme calls the matching function, which sets the
        // skins.
        if (auto skin = KvFlaProgressBarBase::of(csUI).imageSkin)
            bar->nameList().add(*skin);
        // With a range of 0 to 100 the bar's value reads as a percentage.
        bar->setMinimum(0);
        bar->setMaximum(100);
        return sized(bar, csUI);
    }
    default:
        return nullptr;
    }
}

// An entry applies to a class together with a name, so a control gets its look only if its name
// list holds the name used here.
void CommonComponentManager::registerInitializers(kit::DisplayListWatcher& theme)
{
    theme.setInitializerForClass<KvButton>(&buttonInitializer, RED_BUTTON);
    theme.setInitializerForClass<KvButton>(&buttonInitializerRim, RED_BUTTON_RIM);
    theme.setInitializerForClass<KvButton>(&greenButtonInitializer, GREEN_BUTTON);
    theme.setInitializerForClass<KvButton>(&greenButtonInitializerRim, GREEN_BUTTON_RIM);
    theme.setInitializerForClass<KvButton>(&scrollBarQuadButtonInitializer, SCROLL_BAR_QUAD_BUTTON_RIM);
    // Tabs are registered under both classes because the tab factory above makes KvButton tabs,
    // while other tab bars may hold plain kit::Button ones. The lambda passes the KvButton on as
    // its base class.
    theme.setInitializerForClass<KvButton>([](KvButton& button) { tabInitializer(button); }, "kit-tab-bar-tab");
    theme.setInitializerForClass<kit::Button>(&tabInitializer, "kit-tab-bar-tab");
    theme.setInitializerForClass<kit::Button>(&thumbFactory, "kit-scroll-bar-thumb");
    theme.setInitializerForClass<kit::Button>(&minimumTrackFactory, "kit-scroll-bar-minimum-track");
    theme.setInitializerForClass<kit::Button>(&decrementButtonFactory, "kit-scroll-bar-decrement-button");
    theme.setInitializerForClass<kit::Button>(&incrementButtonFactory, "kit-scroll-bar-increment-button");
    theme.setInitializerForClass<kit::ProgressBar>(&progressBarBlueInitializer, PROGRESSBAR_BLUE);
    theme.setInitializerForClass<kit::ProgressBar>(&progressBarGreenInitializer, PROGRESSBAR_GREEN);
    theme.setInitializerForClass<kit::ProgressBar>(&progressBarBigBlueInitializer, PROGRESSBAR_BIGBLUE);
}

// Gives the button glowing labels in the common text format. The factory runs later, whenever a
// label is made, and reads the glow filter at that moment; the text format is read now, so a later
// change of skins does not reach it by itself.
void CommonComponentManager::skinLabels(kit::Button& button, bool withSelected)
{
    button.setLabelFactory([] {
        auto label = std::make_shared<kit::TextFieldTextRenderer>();
        label->setNativeFilters({glowFilter()});
        return label;
    });
    // The selected state is optional: without `withSelected` the last entry is null and the loop
    // skips it. Tabs ask for it, since they stay selected.
    for (kit::LabelProperties* properties : {&button.defaultLabelProperties(), &button.disabledLabelProperties(),
                                             &button.selectedDisabledLabelProperties(),
                                             withSelected ? &button.defaultSelectedLabelProperties() : nullptr}) {
        if (!properties)
            continue;
        properties->textFormat = buttonTextFormat();
        properties->embedFonts = true;
    }
}

// Either skin may be null, which leaves that state without an image. The sizes are passed
// unscaled, because setButtonMetrics() receives `scale` as an argument of its own.
void CommonComponentManager::skinButton(kit::Button& button, std::shared_ptr<scene::DisplayObject> normal,
                                        std::shared_ptr<scene::DisplayObject> pressed, double minWidth,
                                        double minHeight, double minTouch)
{
    button.setDefaultSkin(std::move(normal));
    button.setDownSkin(std::move(pressed));
    skinLabels(button, false);
    kit::KitMobileTheme::setButtonMetrics(button, scale, minWidth, minHeight, minTouch);
}

namespace {

// Passes missing textures on as a null skin, so the initializers need no check of their own while
// no skins are current.
std::shared_ptr<scene::DisplayObject> scale3Skin(const std::shared_ptr<kit::Scale3Textures>& textures,
                                                 double textureScale)
{
    return textures ? std::make_shared<kit::Scale3Image>(textures, textureScale) : nullptr;
}

std::shared_ptr<scene::DisplayObject> scale9Skin(const std::shared_ptr<kit::Scale9Textures>& textures)
{
    return textures ? std::make_shared<kit::Scale9Image>(textures, 1) : nullptr;
}

std::shared_ptr<kit::Scale3Textures> buttonSkin(std::string_view frame)
{
    const CommonSkins* skins = CommonSkins::current();
    return skins ? skins->buttonSkin(frame) : nullptr;
}

} // namespace

// Minimum size 60 by 79 with a touch size of 60. The green counterpart uses the same numbers, so
// change the two together to keep them alike.
void CommonComponentManager::buttonInitializer(KvButton& button)
{
    skinButton(button, scale3Skin(buttonSkin("redButton"), scale), scale3Skin(buttonSkin("redButton_down"), scale), 60,
               79, 60);
}

// The rim buttons are larger, at least 120 by 103, with a touch size of 103.
void CommonComponentManager::buttonInitializerRim(KvButton& button)
{
    skinButton(button, scale3Skin(buttonSkin("redButtonRim"), scale),
               scale3Skin(buttonSkin("redButtonRim_down"), scale), 120, 103, 103);
}

void CommonComponentManager::greenButtonInitializer(KvButton& button)
{
    skinButton(button, scale3Skin(buttonSkin("greenButton"), scale), scale3Skin(buttonSkin("greenButton_down"), scale),
               60, 79, 60);
}

void CommonComponentManager::greenButtonInitializerRim(KvButton& button)
{
    skinButton(button, scale3Skin(buttonSkin("greenButtonRim"), scale),
               scale3Skin(buttonSkin("greenButtonRim_down"), scale), 120, 103, 103);
}

// Uses nine-part textures, which stretch in both directions, with the same minimum sizes as the
// rim buttons.
void CommonComponentManager::scrollBarQuadButtonInitializer(KvButton& button)
{
    skinButton(button, scale9Skin(getScale9Textures("scrollBarQuad")),
               scale9Skin(getScale9Textures("scrollBarQuad_down")), 120, 103, 103);
}

// Sets labels and sizes but no skins, because the tab factory in getCommonCompenent() has already
// given the tab its images and setting them here would replace those.
void CommonComponentManager::tabInitializer(kit::Button& button)
{
    skinLabels(button, true);
    // The setters take final values, so each one is multiplied by `scale` here: a scale of 0.5
    // would turn the minimum of 88 into 44.
    button.setPadding(8 * scale);
    button.setGap(12 * scale);
    button.setMinWidth(88 * scale);
    button.setMinHeight(88 * scale);
    button.setMinTouchWidth(88 * scale);
    button.setMinTouchHeight(88 * scale);
}

void CommonComponentManager::thumbFactory(kit::Button& button)
{
    button.setDefaultSkin(scale9Skin(getScale9Textures("scrollBarQuad")));
    button.setDownSkin(scale9Skin(getScale9Textures("scrollBarQuad_down")));
}

// Only the default skin is set, so the track has no pressed image of its own.
void CommonComponentManager::minimumTrackFactory(kit::Button& button)
{
    button.setDefaultSkin(scale9Skin(getScale9Textures("scrollBarSlot")));
}

// The arrow buttons take whole images straight from CommonAtlas, not stretchable textures from
// CommonSkins.
void CommonComponentManager::decrementButtonFactory(kit::Button& button)
{
    button.setDefaultSkin(CommonAtlas::getCommonImage("scrollBarUp"));
    button.setDownSkin(CommonAtlas::getCommonImage("scrollBarUp_down"));
}

void CommonComponentManager::incrementButtonFactory(kit::Button& button)
{
    button.setDefaultSkin(CommonAtlas::getCommonImage("scrollBarDown"));
    button.setDownSkin(CommonAtlas::getCommonImage("scrollBarDown_down"));
}

// Dresses a bar for both its enabled and its disabled state, which look the same. An empty
// `background` leaves the bar's background skins untouched.
void CommonComponentManager::skinBar(kit::ProgressBar& bar, std::string_view background, std::string_view fill,
                                     double fillHeight)
{
    // Makes a new image on each call: the normal and the disabled slot need one each, because a
    // display object can have only one parent.
    auto image = [](std::string_view skin, double width, double height) -> std::shared_ptr<scene::DisplayObject> {
        auto textures = getScale3Textures(skin, H::DIRECTION_HORIZONTAL);
        if (!textures)
            return nullptr;
        auto made = std::make_shared<kit::Scale3Image>(textures, 1);
        made->setWidth(width);
        made->setHeight(height);
        return made;
    };
    if (!background.empty()) {
        bar.setBackgroundSkin(image(background, 240, 24));
        bar.setBackgroundDisabledSkin(image(background, 240, 24));
    }
    // The fill starts at width 0, so nothing of it shows until the bar widens it to match its
    // value.
    bar.setFillSkin(image(fill, 0, fillHeight));
    bar.setFillDisabledSkin(image(fill, 0, fillHeight));
}

void CommonComponentManager::progressBarBlueInitializer(kit::ProgressBar& bar)
{
    skinBar(bar, "progressBG", "blue", 24);
}

void CommonComponentManager::progressBarGreenInitializer(kit::ProgressBar& bar)
{
    skinBar(bar, "progressBG", "green", 24);
}

// The one bar without a background of its own, and with a taller fill: 37 instead of 24.
void CommonComponentManager::progressBarBigBlueInitializer(kit::ProgressBar& bar) { skinBar(bar, "", "bigBlue", 37); }

// The check comes first because some kinds, such as the scroll bar, are built without asking for
// skins and would otherwise be made between runs as well.
std::shared_ptr<scene::DisplayObject> UiEnvironment::otherComponent(const LayoutChild& child) const
{
    return CommonSkins::current() ? CommonComponentManager::getCommonCompenent(child) : nullptr;
}

// Gives an empty name while no skins are current, so between runs there is no click sound to play.
std::string UiEnvironment::buttonDownSound() const
{
    return CommonSkins::current() ? std::string(CommonComponentManager::COMMON_CLICK_SOUND_RES) : std::string();
}

// The common widgets take precedence: the window's own atlas is asked only for a child they leave
// as null.
std::shared_ptr<scene::DisplayObject> commonOrAtlasChild(const LayoutChild& child, std::string_view atlas)
{
    if (auto common = CommonComponentManager::getCommonCompenent(child))
        return common;
    return atlasChild(child, atlas);
}

} // namespace kv::ui
