/*
 * Cuts the table rows into textures held by name and answers lookups from those maps. The
 * constructor cuts first and then fills the window system's slot, through which current() finds
 * the object until the destructor leaves it. Lookups hand out shared pointers, so a control that
 * took a skin before a rebuild keeps the old one alive and has to ask again for the new one.
 */
#include "ui/common/CommonSkins.h"

#include "base/Debugger.h"
#include "kit/Scale3Textures.h"
#include "kit/Scale9Textures.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/common/CommonSkinTables.h"
#include "ui/font/GameFontManager.h"
#include "ui/texture/UITextureCache.h"

#include <exception>

namespace kv::ui {

using H = kit::Scale3Textures;
using SkinTables = CommonSkinTables;

CommonSkins* CommonSkins::current()
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->commonSkins() : nullptr;
}

namespace {

std::shared_ptr<scene::Texture> tableFrame(std::string_view name)
{
    return UITextureCache::getSubUITextureByRes(SkinTables::UI_RES, name, false, 1);
}

// Builds one skin; a missing or too small frame is logged and gives null.
template <class F>
auto slice(std::string_view skin, F&& make) -> decltype(make())
{
    // The frame lookup runs inside make() too, so one bad row costs one skin instead of ending the
    // whole rebuild.
    try {
        return make();
    } catch (const std::exception& error) {
        base::Debugger::log("common skin " + std::string(skin) + ": " + error.what());
        return nullptr;
    }
}

} // namespace

CommonSkins::CommonSkins()
{
    rebuild();
    // Comes after the cutting: if rebuild() threw, the destructor would not run, and nothing has
    // been put in the slot yet that it would have to take out.
    KvUIManager::system().fill(*this);
}

// The body runs before the members are destroyed, so the skins still exist while the slot is given
// up.
CommonSkins::~CommonSkins() { WindowSystem::leave(*this); }

void CommonSkins::rebuild()
{
    // Starts from a default value so that fields not set below do not carry over from an earlier
    // build.
    m_buttonTextFormat = platform::TextFormat{};
    m_buttonTextFormat.font = std::string(GameFontManager::UI_FONT_NAME);
    m_buttonTextFormat.size = 32 * SkinTables::scale;
    m_buttonTextFormat.color = 0xF5E1AB;
    m_buttonTextFormat.bold = true;

    m_glowFilter = platform::TextFilter{};
    m_glowFilter.kind = platform::TextFilter::Kind::Glow;
    m_glowFilter.color = 0x482400;
    m_glowFilter.alpha = 1;
    m_glowFilter.blurX = 3;
    m_glowFilter.blurY = 3;
    m_glowFilter.strength = 20;
    m_glowFilter.quality = 1;
    m_glowFilter.inner = false;
    m_glowFilter.knockout = false;

    // Emptied before the atlas check, so without an atlas the lookups give null rather than skins
    // of the former one. The label style and glow above are set in either case.
    m_buttonSkins.clear();
    m_scale9.clear();
    m_scale3.clear();
    // Without the atlas every skin would fail alike: said once, not once a skin.
    if (!UITextureCache::getUITextureAtlas(SkinTables::UI_RES)) {
        base::Debugger::log("common skins: none made, their atlas " + std::string(SkinTables::UI_RES) + " is missing");
        return;
    }
    // A null from slice() is not stored, so a name found in this map always has a skin.
    for (const SkinTables::ButtonSkinRow& row : SkinTables::BUTTON_SKIN_TABLE)
        if (auto textures = slice(row.frame, [&] {
                return std::make_shared<kit::Scale3Textures>(tableFrame(row.frame), row.firstRegion, row.secondRegion,
                                                             H::DIRECTION_HORIZONTAL);
            }))
            m_buttonSkins[std::string(row.frame)] = textures;

    std::map<std::string, std::shared_ptr<kit::Scale9Textures>, std::less<>> scale9;
    for (const SkinTables::Scale9Row& row : SkinTables::SCALE9_TABLE)
        if (auto textures = slice(row.skin, [&] {
                scene::Rectangle grid;
                grid.setTo(row.x, row.y, row.width, row.height);
                return std::make_shared<kit::Scale9Textures>(tableFrame(row.skin), grid);
            }))
            scale9[std::string(row.skin)] = textures;
    m_scale9 = std::move(scale9);

    std::map<std::string, Scale3Entry, std::less<>> scale3;
    for (const SkinTables::Scale3Row& row : SkinTables::SCALE3_TABLE) {
        Scale3Entry entry;
        // The two cuts fail independently, and a missing frame is therefore logged twice, once for
        // each.
        entry.horizontal = slice(row.skin, [&] {
            return std::make_shared<kit::Scale3Textures>(tableFrame(row.skin), row.horizontalFirst,
                                                         row.horizontalSecond, H::DIRECTION_HORIZONTAL);
        });
        // The row picks the slicing here: "line" is cut horizontally again, so its vertical entry
        // is also a horizontal slice.
        entry.vertical = slice(row.skin, [&] {
            return std::make_shared<kit::Scale3Textures>(tableFrame(row.skin), row.verticalFirst, row.verticalSecond,
                                                         row.verticalSlicing);
        });
        // One good cut is enough to keep the entry. hasScale3() can thus be true for a name while
        // scale3() gives null for one of its directions.
        if (entry.horizontal || entry.vertical)
            scale3[std::string(row.skin)] = std::move(entry);
    }
    m_scale3 = std::move(scale3);
}

std::shared_ptr<kit::Scale9Textures> CommonSkins::scale9(std::string_view skinName) const
{
    // The map's std::less<> compares a string_view directly, so no temporary string is made.
    auto it = m_scale9.find(skinName);
    return it == m_scale9.end() ? nullptr : it->second;
}

std::shared_ptr<kit::Scale3Textures> CommonSkins::scale3(std::string_view skinName, std::string_view dir) const
{
    auto it = m_scale3.find(skinName);
    if (it == m_scale3.end())
        return nullptr;
    // The key chooses which of the two cuts is returned, not how that cut is sliced; any other key
    // falls through to null.
    if (dir == H::DIRECTION_HORIZONTAL)
        return it->second.horizontal;
    if (dir == H::DIRECTION_VERTICAL)
        return it->second.vertical;
    return nullptr;
}

std::shared_ptr<kit::Scale3Textures> CommonSkins::buttonSkin(std::string_view frame) const
{
    auto it = m_buttonSkins.find(frame);
    return it == m_buttonSkins.end() ? nullptr : it->second;
}

} // namespace kv::ui
