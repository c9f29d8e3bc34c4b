#pragma once

#include <memory>
#include <string>

#include "scene/display/Sprite.h"

namespace kv::scene {
class Image;
}

namespace kv::items {

// The two-state button that opens and closes the attribute panel: the "detail" and "detail_down" frames of the
// equipment-and-bag atlas, centred on its own origin.
class DetailAttrButtonUI : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "DetailAttrButtonUIMC";

    DetailAttrButtonUI();

    bool selected() const { return m_selected; }
    void setSelected(bool value);
    const std::string& frameName() const { return m_frameName; }

private:
    std::shared_ptr<scene::Image> m_background;
    std::string m_frameName;
    bool m_selected = false;
};

} // namespace kv::items
