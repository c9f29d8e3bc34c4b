#include "events/EventServices.h"

namespace kv::events {

EventServices* EventServices::s_current = nullptr;

EventServices::EventServices() { s_current = this; }

EventServices::~EventServices()
{
    if (s_current == this)
        s_current = nullptr;
}

} // namespace kv::events
