#pragma once

#include "scene/text/TextField.h"
#include "scene_events/Subscription.h"

namespace kv::ui {

// A window's plain text field: the system-font text field that draws its text again after the GPU context
// has been created anew.
class KvTextField : public scene::TextField {
public:
    KvTextField(std::int32_t width, std::int32_t height, std::string_view text = {},
                std::string_view fontName = "Verdana", double fontSize = 12, std::uint32_t color = 0,
                bool bold = false);

    void dispose() override;

private:
    void onContext3DCreated();

    scene::Subscription m_contextCreated;
};

} // namespace kv::ui
