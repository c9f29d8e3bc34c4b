#include "world/WorldServices.h"

namespace kv::world {

WorldServices* WorldServices::s_current = nullptr;

WorldServices::WorldServices() { s_current = this; }

WorldServices::~WorldServices()
{
    if (s_current == this)
        s_current = nullptr;
}

} // namespace kv::world
