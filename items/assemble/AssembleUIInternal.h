/*
 * Wraps text lookup, sound effects and frame loading for the assemble screen, with frames taken
 * from AssembleUI::UI_RES. The helpers that change a field or an image do nothing when handed a
 * null pointer, so callers can pass layout parts without testing them first.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/GameSoundManager.h"
#include "items/assemble/AssembleUI.h"
#include "scene/display/Image.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"

// What the assemble screen's own files share; nothing outside them includes it.
namespace kv::items::assemble_ui {

inline std::string str(std::string_view section, std::string_view key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString(section, key, args);
}

template <class Field>
void setText(const std::shared_ptr<Field>& field, const std::string& text)
{
    if (field)
        field->setText(text);
}

template <class Field>
void showText(const std::shared_ptr<Field>& field, bool visible)
{
    if (field)
        field->setVisible(visible);
}

inline void play(std::string_view sound) { engine::GameSoundManager::playEffectSound(sound); }

inline std::shared_ptr<scene::Texture> frame(std::string_view name)
{
    return ui::WindowKit::frame(AssembleUI::UI_RES, name);
}

// The size is readjusted after the texture changes, because the new frame need not have the
// dimensions of the old one.
inline void setFrame(const std::shared_ptr<scene::Image>& image, std::string_view name)
{
    if (!image)
        return;
    image->setTexture(frame(name));
    image->readjustSize();
}

} // namespace kv::items::assemble_ui
