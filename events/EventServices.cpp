/*
 * Registers the run's events layer on construction and withdraws it on destruction; current()
 * looks it up in between.
 */
#include "events/EventServices.h"

#include "base/CurrentRun.h"

namespace kv::events {

EventServices* EventServices::current() { return base::CurrentRun::get<EventServices>(base::RunLayer::Events); }

EventServices::EventServices() { base::CurrentRun::set(base::RunLayer::Events, this); }

EventServices::~EventServices() { base::CurrentRun::leave(base::RunLayer::Events, this); }

} // namespace kv::events
