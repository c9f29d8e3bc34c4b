/*
 * Keeps the display resources that the icons of one window system share. The holder sits in a slot
 * of that window system and, like each resource in it, is made on first request. The end methods
 * release a resource early, and the next request then builds a new one.
 */
#include "ui/icon/IconShared.h"

#include "base/RunScope.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"
#include "ui/WindowSystem.h"

namespace kv::ui {

IconShared::IconShared() = default;

IconShared& IconShared::of(WindowSystem& windows)
{
    // A reference to the window system's own pointer, so the new holder is stored there and later
    // calls find it.
    std::shared_ptr<IconShared>& slot = windows.iconSharedSlot();
    if (!slot)
        slot = std::make_shared<IconShared>();
    return *slot;
}

// The shared sprite's children are disposed of before the icon texture manager is destroyed.
IconShared::~IconShared()
{
    endEnergySkill();
    endIconTextures();
    m_emptyTexture = nullptr;
}

engine::KvTextureManager& IconShared::iconTextureManager()
{
    if (!m_iconTextureManager) {
        m_iconTextureManager = std::make_unique<engine::KvTextureManager>(ICON_BUFFER_SIZE, ICON_BUFFER_BYTES);
        // Icons give their sheet back when they leave the stage: shown again, they draw it on the first frame.
        m_iconTextureManager->setLoadsAtHand(true);
        base::RunScope::atEnd("KvTexture", &engine::KvTexture::clearAll);
    }
    return *m_iconTextureManager;
}

void IconShared::endIconTextures() { m_iconTextureManager.reset(); }

const std::shared_ptr<scene::Texture>& IconShared::emptyTexture()
{
    if (!m_emptyTexture)
        m_emptyTexture = scene::Texture::empty(2, 2, true, true, false, -1, "bgra");
    return m_emptyTexture;
}

const std::shared_ptr<scene::Sprite>& IconShared::energySkill()
{
    if (!m_energySkill)
        m_energySkill = std::make_shared<scene::Sprite>();
    return m_energySkill;
}

void IconShared::endEnergySkill()
{
    if (m_energySkill) {
        // The sprite is detached without being disposed of, then its children are removed and
        // disposed of; -1 stands for the last child.
        m_energySkill->removeFromParent(false);
        m_energySkill->removeChildren(0, -1, true);
    }
    m_energySkill = nullptr;
}

} // namespace kv::ui
