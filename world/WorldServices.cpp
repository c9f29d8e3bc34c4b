/*
 * Puts the object in the World layer of the current run when it is constructed and takes it out
 * when it is destroyed.
 */
#include "world/WorldServices.h"

#include "base/CurrentRun.h"

namespace kv::world {

WorldServices* WorldServices::current() { return base::CurrentRun::get<WorldServices>(base::RunLayer::World); }

WorldServices::WorldServices() { base::CurrentRun::set(base::RunLayer::World, this); }

WorldServices::~WorldServices() { base::CurrentRun::leave(base::RunLayer::World, this); }

} // namespace kv::world
