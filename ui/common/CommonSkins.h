#pragma once

#include "platform/text/TextFilter.h"
#include "platform/text/TextFormat.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kv::kit {
class Scale3Textures;
class Scale9Textures;
} // namespace kv::kit

namespace kv::ui {

// The run's common skins: the scale-9, scale-3 and button skins cut from the common atlas and the button label
// style. The run makes them once the atlas is loaded and drops them with its textures; while they live they
// fill the window system's slot (current()), which CommonComponentManager forwards to. A skin whose frame is missing or
// too small is logged and left out.
class CommonSkins {
public:
    // Cuts the skins from the atlas as it is now. While they are there, the windows' conversion of the common
    // kinds and the buttons' press sound default to theirs (UiEnvironment).
    CommonSkins();
    ~CommonSkins();
    CommonSkins(const CommonSkins&) = delete;
    CommonSkins& operator=(const CommonSkins&) = delete;

    // The current window system's; null between runs.
    static CommonSkins* current();

    // Cuts the skins again, from the atlas as it is now.
    void rebuild();

    const platform::TextFormat& buttonTextFormat() const { return m_buttonTextFormat; }
    const platform::TextFilter& glowFilter() const { return m_glowFilter; }
    // Null for a name the tables lack (or whose frame was left out).
    std::shared_ptr<kit::Scale9Textures> scale9(std::string_view skinName) const;
    std::shared_ptr<kit::Scale3Textures> scale3(std::string_view skinName, std::string_view dir) const;
    bool hasScale3(std::string_view skinName) const { return m_scale3.contains(skinName); }
    std::shared_ptr<kit::Scale3Textures> buttonSkin(std::string_view frame) const;

private:
    struct Scale3Entry {
        std::shared_ptr<kit::Scale3Textures> horizontal;
        std::shared_ptr<kit::Scale3Textures> vertical;
    };

    platform::TextFormat m_buttonTextFormat;
    platform::TextFilter m_glowFilter;
    std::map<std::string, std::shared_ptr<kit::Scale3Textures>, std::less<>> m_buttonSkins;
    std::map<std::string, std::shared_ptr<kit::Scale9Textures>, std::less<>> m_scale9;
    std::map<std::string, Scale3Entry, std::less<>> m_scale3;
};

} // namespace kv::ui
