/*
 * Builds the default look once and hands it out control by control. The constructor paints the
 * atlas, cuts the shared textures from it, registers the font and the initialisers, and prepares
 * the pop-ups. When a control joins the tree, the base class calls the matching initialiser, which
 * gives it new skin images over those textures and sizes multiplied by m_scale.
 */
#include "kit/KitMobileTheme.h"

#include "base/Debugger.h"
#include "base/Errors.h"
#include "kit/Button.h"
#include "kit/KitSkinAtlas.h"
#include "kit/ProgressBar.h"
#include "kit/Scale9Image.h"
#include "kit/Scale9Textures.h"
#include "kit/TextFieldTextRenderer.h"
#include "kit/ToggleButton.h"
#include "platform/image/BitmapData.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Quad.h"
#include "scene/text/BitmapFont.h"
#include "scene/text/MiniBitmapFont.h"
#include "scene/text/TextField.h"
#include "scene/textures/Texture.h"
#include "scene/textures/TextureSmoothing.h"

namespace kv::kit {

// A density of 2 gives a scale of 2 when scaling is on; zero, negative or NaN densities fall back
// to 1.
KitMobileTheme::KitMobileTheme(const std::shared_ptr<scene::DisplayObjectContainer>& root, bool scaleToDPI,
                               double screenDensity)
    : DisplayListWatcher(root)
    , m_scaleToDPI(scaleToDPI)
    , m_scale(scaleToDPI && screenDensity > 0 ? screenDensity : 1.0)
{
    // Has to come first, because the font sheet and every skin texture below are cut from this one
    // texture.
    m_atlas = scene::Texture::fromBitmapData(KitSkinAtlas::draw(), false);
    const scene::Rectangle& sheet = KitSkinAtlas::frames().find(KitSkinAtlas::FONT_SHEET)->second;
    scene::TextField::registerBitmapFont(
        std::make_shared<scene::BitmapFont>(scene::Texture::fromTexture(m_atlas, &sheet), scene::MiniBitmapFont::xml()),
        FONT_NAME);

    m_buttonUp = frameTextures(KitSkinAtlas::BUTTON_UP, KitSkinAtlas::SKIN_BORDER);
    m_buttonDown = frameTextures(KitSkinAtlas::BUTTON_DOWN, KitSkinAtlas::SKIN_BORDER);
    m_buttonHover = frameTextures(KitSkinAtlas::BUTTON_HOVER, KitSkinAtlas::SKIN_BORDER);
    m_buttonDisabled = frameTextures(KitSkinAtlas::BUTTON_DISABLED, KitSkinAtlas::SKIN_BORDER);
    m_buttonSelected = frameTextures(KitSkinAtlas::BUTTON_SELECTED, KitSkinAtlas::SKIN_BORDER);
    m_progressBackground = frameTextures(KitSkinAtlas::PROGRESS_BACKGROUND, KitSkinAtlas::PROGRESS_BORDER);
    m_progressFill = frameTextures(KitSkinAtlas::PROGRESS_FILL, KitSkinAtlas::PROGRESS_BORDER);

    m_labelFormat.font = FONT_NAME;
    m_labelFormat.size = 16 * m_scale;
    m_labelFormat.color = 0xFFFFFF;
    // Copied after font and size are set, so the two formats differ in colour alone.
    m_disabledLabelFormat = m_labelFormat;
    m_disabledLabelFormat.color = 0xC8C8C8;

    // ToggleButton needs rows of its own, for the plain look and for the tab, because lookup goes
    // by exact type and would not find those of Button. The functions capture this, so the theme
    // must be alive whenever they run.
    setInitializerForClass<Button>([this](Button& b) { initializeButton(b); });
    setInitializerForClass<ToggleButton>([this](ToggleButton& b) { initializeToggleButton(b); });
    setInitializerForClass<Button>([this](Button& b) { initializeTab(b); }, TAB_STYLE_NAME);
    setInitializerForClass<ToggleButton>([this](ToggleButton& b) { initializeTab(b); }, TAB_STYLE_NAME);
    setInitializerForClass<ProgressBar>([this](ProgressBar& bar) { initializeProgressBar(bar); });

    m_popUps.setRoot(root);
    m_popUps.setOverlayFactory([] {
        auto quad = std::make_shared<scene::Quad>(100, 100, 0x000000);
        quad->setAlpha(0.5);
        return quad;
    });
}

KitMobileTheme::~KitMobileTheme()
{
    // An exception that left a destructor would end the program, so the error is logged here
    // instead.
    try {
        scene::TextField::unregisterBitmapFont(FONT_NAME, true);
    } catch (const base::Error& error) {
        // The context went first; its registry went with it.
        base::Debugger::log("KitMobileTheme: font not unregistered: ", error.message());
    }
}

std::shared_ptr<Scale9Textures> KitMobileTheme::frameTextures(std::string_view frame, double border) const
{
    // The frame must be a key of KitSkinAtlas::frames(), as the result is used without a test.
    const scene::Rectangle& region = KitSkinAtlas::frames().find(frame)->second;
    scene::Rectangle grid;
    // The grid is the stretchable centre, measured from the frame's own corner and not the
    // atlas's. A 24x12 frame with a border of 4, for example, gives a 16x4 centre at (4, 4). The
    // border must stay under half the shorter side to leave any centre.
    grid.setTo(border, border, region.width - 2 * border, region.height - 2 * border);
    return std::make_shared<Scale9Textures>(scene::Texture::fromTexture(m_atlas, &region), grid);
}

std::shared_ptr<Scale9Image> KitMobileTheme::skin(const std::shared_ptr<Scale9Textures>& textures) const
{
    // A new image for each call lets every control size its skin without changing another's, while
    // the textures stay shared.
    auto image = std::make_shared<Scale9Image>(textures, m_scale);
    // The pixel font draws unsmoothed; skins drawn the same way join the labels' batch.
    image->setSmoothing(scene::TextureSmoothing::NONE);
    return image;
}

void KitMobileTheme::initializeButton(Button& button)
{
    button.setDefaultSkin(skin(m_buttonUp));
    button.setDownSkin(skin(m_buttonDown));
    button.setHoverSkin(skin(m_buttonHover));
    button.setDisabledSkin(skin(m_buttonDisabled));
    button.defaultLabelProperties().textFormat = m_labelFormat;
    button.disabledLabelProperties().textFormat = m_disabledLabelFormat;
    // These are design sizes: at scale 2 the button measures at least 132x88 and its touch minimum
    // is 176 each way.
    setButtonMetrics(button, m_scale, 66, 44, 88);
}

void KitMobileTheme::setButtonMetrics(Button& button, double scale, double minWidth, double minHeight, double minTouch)
{
    // Every argument is multiplied here, so callers pass unscaled numbers; already scaled ones
    // would be enlarged twice. The least size limits only measured sizes, since Control lets an
    // explicit size go below it.
    button.setPaddingTop(8 * scale);
    button.setPaddingBottom(8 * scale);
    button.setPaddingLeft(16 * scale);
    button.setPaddingRight(16 * scale);
    button.setGap(12 * scale);
    button.setMinWidth(minWidth * scale);
    button.setMinHeight(minHeight * scale);
    button.setMinTouchWidth(minTouch * scale);
    button.setMinTouchHeight(minTouch * scale);
}

void KitMobileTheme::initializeToggleButton(ToggleButton& button)
{
    initializeButton(button);
    button.setDefaultSelectedSkin(skin(m_buttonSelected));
}

void KitMobileTheme::initializeTab(Button& button)
{
    initializeButton(button);
    button.setDefaultSelectedSkin(skin(m_buttonSelected));
    // Must follow initializeButton(), which sets the smaller 66x44 minimum that these two lines
    // replace. At scale 1.5 a tab is at least 132 each way.
    button.setMinWidth(88 * m_scale);
    button.setMinHeight(88 * m_scale);
}

void KitMobileTheme::initializeProgressBar(ProgressBar& bar)
{
    auto background = skin(m_progressBackground);
    background->setWidth(200 * m_scale);
    background->setHeight(12 * m_scale);
    bar.setBackgroundSkin(background);
    auto fill = skin(m_progressFill);
    // Two scaled borders are the narrowest width that holds both ends undistorted, with a centre
    // of zero width between them.
    fill->setWidth(2 * KitSkinAtlas::PROGRESS_BORDER * m_scale);
    fill->setHeight(12 * m_scale);
    bar.setFillSkin(fill);
}

} // namespace kv::kit
