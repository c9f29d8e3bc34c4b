/*
 * Registers a small atlas in memory and holds the common skins over it for as long as the object
 * lives. The constructor joins the frame entries into one XML text, registers it beside a 512 by
 * 256 image, installs the texture cache and builds the skins last. Create it before a widget that
 * draws from these frames.
 */
#pragma once
// Test support for the small widgets: the common atlas with the frames of the bars, stars, badges and booth.

#include <optional>
#include <string>

#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/common/CommonSkins.h"
#include "ui/texture/UITextureCache.h"

namespace kv::test {

struct WidgetAtlas {
    WidgetAtlas()
    {
        // The widget tests compute positions and sizes from these rectangles, such as the 20 wide
        // stars and the badges 16 and 18 high, so a changed size changes expected values there.
        // The rectangles must stay inside the 512 by 256 image.
        const char* const frames[] = {
            R"(<SubTexture name="barBg" x="0" y="0" width="220" height="26"/>)",
            R"(<SubTexture name="barFill" x="0" y="28" width="210" height="22"/>)",
            R"(<SubTexture name="gridBarBg" x="0" y="52" width="196" height="24"/>)",
            R"(<SubTexture name="gridBarFill" x="0" y="80" width="190" height="20"/>)",
            R"(<SubTexture name="attrBarBg" x="0" y="104" width="100" height="10"/>)",
            R"(<SubTexture name="attrBar" x="0" y="116" width="90" height="6"/>)",
            R"(<SubTexture name="attrBarCorner" x="100" y="116" width="6" height="6"/>)",
            R"(<SubTexture name="star1" x="0" y="128" width="20" height="20"/>)",
            R"(<SubTexture name="star" x="24" y="128" width="20" height="20"/>)",
            R"(<SubTexture name="sex_boy" x="48" y="128" width="16" height="16"/>)",
            R"(<SubTexture name="sex_girl" x="68" y="128" width="16" height="18"/>)",
            R"(<SubTexture name="nameBg" x="88" y="128" width="90" height="20"/>)",
            R"(<SubTexture name="9s_0" x="240" y="0" width="104" height="240"/>)",
        };
        std::string xml = "<TextureAtlas>";
        for (const char* frame : frames)
            xml += frame;
        xml += "</TextureAtlas>";
        UiResources::addImage("ui/Common/common.atf", 512, 256);
        UiResources::add("ui/Common/common.atf.xml", xml);
        ui::UITextureCache::install();
        // Optional so that the skins can wait until the atlas and the cache are in place, which
        // member construction would come too early for.
        skins.emplace();
    }
    // Ends the skins while the scene, the engine run and the resources still stand; skins is also
    // the last member, so the declaration order agrees.
    ~WidgetAtlas() { skins.reset(); }

    RecordingScene scene;
    kv::test::EngineRun m_run;
    UiClean clean;
    UiResources resources;
    std::optional<ui::CommonSkins> skins;
};

} // namespace kv::test
