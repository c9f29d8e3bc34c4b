#include "ui/icon/UIIconManager.h"

#include "base/RunScope.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"

namespace kv::ui {

std::unique_ptr<engine::KvTextureManager> UIIconManager::s_iconTextureManager;

engine::KvTextureManager& UIIconManager::iconTextureManager()
{
    if (!s_iconTextureManager) {
        s_iconTextureManager = std::make_unique<engine::KvTextureManager>(ICON_BUFFER_SIZE);
        base::RunScope::atEnd("KvTexture", &engine::KvTexture::clearAll);
        base::RunScope::atEnd("UIIconManager", &UIIconManager::clearAll);
    }
    return *s_iconTextureManager;
}

std::shared_ptr<engine::KvTexture> UIIconManager::getIconTexture(std::string_view resId)
{
    return iconTextureManager().createKvTexture(resId, false, true);
}

void UIIconManager::clearAll() { s_iconTextureManager.reset(); }

} // namespace kv::ui
