/*
 * Gives layout subclasses one shared way to announce a changed setting.
 */
#include "kit/Layout.h"

#include "kit/KitEventType.h"

namespace kv::kit {

void Layout::changed() { dispatchEventWith(KitEventType::CHANGE); }

} // namespace kv::kit
