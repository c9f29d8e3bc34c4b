#include "ui/controls/KvTextField.h"

#include "scene/core/RenderHost.h"
#include "scene_events/Event.h"
#include "ui/font/GameFontManager.h"

namespace kv::ui {

KvTextField::KvTextField(std::int32_t width, std::int32_t height, std::string_view text, std::string_view fontName,
                         double fontSize, std::uint32_t color, bool bold)
    : scene::TextField(width, height, text, GameFontManager::resolveFontName(fontName), fontSize, color, bold)
{
    // The host at work is the engine's scene graph in the game.
    if (scene::RenderHost* host = scene::RenderHost::current())
        m_contextCreated = host->subscribe(scene::Event::CONTEXT3D_CREATE, [this] { onContext3DCreated(); });
}

void KvTextField::onContext3DCreated()
{
    // The field redraws only when its text changes.
    std::string value = text();
    setText("");
    setText(value);
}

void KvTextField::dispose()
{
    m_contextCreated = {};
    scene::TextField::dispose();
}

} // namespace kv::ui
