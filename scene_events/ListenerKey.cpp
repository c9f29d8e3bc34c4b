#include "scene_events/ListenerKey.h"

namespace kv::scene {

ListenerKey ListenerKey::unique()
{
    static std::uint64_t next = 0; // never reused, so a stale key cannot match a newer lambda
    ListenerKey key;
    key.m_token = ++next;
    return key;
}

} // namespace kv::scene
