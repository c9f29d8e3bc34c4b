#include "ui/icon/IconServices.h"

#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"

namespace kv::ui {

IconServices& IconServices::current() { return KvUIManager::system().iconServices(); }

void IconServices::clearAll()
{
    if (WindowSystem* windows = WindowSystem::current())
        windows->iconServices() = IconServices();
}

} // namespace kv::ui
