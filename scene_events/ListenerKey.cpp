#include "scene_events/ListenerKey.h"

namespace kv::scene {

ListenerKey ListenerKey::unique()
{
    static std::uint64_t next = 0; // never reused, so a stale key cannot match a newer lambda
    ListenerKey key;
    key.m_token = ++next;
    return key;
}

std::size_t ListenerKey::hash() const
{
    // FNV-1a over the key's bytes; the padding-free fields are hashed one by one.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h ^= bytes[i];
            h *= 0x100000001b3ULL;
        }
    };
    mix(&m_object, sizeof(m_object));
    mix(m_method.data(), m_method.size());
    mix(&m_token, sizeof(m_token));
    return static_cast<std::size_t>(h);
}

} // namespace kv::scene
