/*
 * Defines the anchor paired with the KV_ANCHOR line in SuccessRecorder.
 */
#include "net/messages/records/success.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(SuccessRecorder)

} // namespace kv::net::messages
