/*
 * Serves icon textures out of the one cache that the run's IconShared owns; the cache is looked up
 * anew at each call, so no reference is kept here.
 */
#include "ui/icon/UIIconManager.h"

#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/icon/IconShared.h"

namespace kv::ui {

engine::KvTextureManager& UIIconManager::iconTextureManager()
{
    return IconShared::of(KvUIManager::system()).iconTextureManager();
}

std::shared_ptr<engine::KvTexture> UIIconManager::getIconTexture(std::string_view resId)
{
    return iconTextureManager().createKvTexture(resId, false, true);
}

} // namespace kv::ui
