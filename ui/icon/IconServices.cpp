#include "ui/icon/IconServices.h"

namespace kv::ui {

namespace {
IconServices& storage()
{
    static IconServices services;
    return services;
}
} // namespace

IconServices& IconServices::current() { return storage(); }

void IconServices::clearAll() { storage() = IconServices(); }

} // namespace kv::ui
