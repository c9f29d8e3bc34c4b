#pragma once

#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/texture/UITextureUses.h"

namespace kv::ui {

// What the windows of one run draw from: the atlases and their use counts, the parsed layouts and the language
// pack. A member of the run's window system, so it ends with it, while the GPU context still lives.
class WindowResources {
public:
    WindowResources()
        : m_textures(m_uses)
    {
    }
    WindowResources(const WindowResources&) = delete;
    WindowResources& operator=(const WindowResources&) = delete;

    TextureUseCounts& uses() { return m_uses; }
    UiTextureStore& textures() { return m_textures; }
    LayoutStore& layouts() { return m_layouts; }
    LanguagePack& language() { return m_language; }

private:
    // The counts outlive the store that processes them.
    TextureUseCounts m_uses;
    UiTextureStore m_textures;
    LayoutStore m_layouts;
    LanguagePack m_language;
};

} // namespace kv::ui
