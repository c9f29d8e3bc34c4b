/*
 * Ties the skins to the window system, which the constructor fills and the destructor leaves, so
 * that current() can find them. Label backgrounds are made on first request and then kept.
 */
#include "ui/icon/SlotSkins.h"

#include "scene/textures/Texture.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"

#include <cstdint>

namespace kv::ui {

SlotSkins* SlotSkins::current()
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->slotSkins() : nullptr;
}

namespace {

constexpr std::uint32_t DEFAULT_LABEL_BG = 0x99FF9966;

} // namespace

SlotSkins::SlotSkins() { KvUIManager::system().fill(*this); }

SlotSkins::~SlotSkins() { WindowSystem::leave(*this); }

std::shared_ptr<scene::Texture> SlotSkins::plainLabelBackground()
{
    return scene::Texture::fromColor(64, 32, DEFAULT_LABEL_BG);
}

std::shared_ptr<scene::Texture> SlotSkins::labelBackground()
{
    // Setting a null background makes the next call create the plain one again.
    if (!m_label)
        m_label = plainLabelBackground();
    return m_label;
}

std::shared_ptr<scene::Texture> SlotSkins::subLabelBackground()
{
    if (!m_subLabel)
        m_subLabel = plainLabelBackground();
    return m_subLabel;
}

} // namespace kv::ui
