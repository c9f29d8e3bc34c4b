#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kv::scene {

// A listener's identity. Two keys made from the same object and member function are equal, so code can remove
// a bound method with the same expression that added it. A lambda gets a fresh key when it is added: keep the
// key that addEventListener returns to remove it, or use subscribe.
class ListenerKey {
public:
    ListenerKey() = default;

    template <class T, class Method>
    static ListenerKey of(const T* object, Method method)
    {
        static_assert(std::is_member_function_pointer_v<Method>);
        static_assert(sizeof(Method) <= sizeof(MethodBytes));
        ListenerKey key;
        key.m_object = object;
        std::memcpy(key.m_method.data(), &method, sizeof(Method)); // the rest stays zero
        return key;
    }
    static ListenerKey unique();

    const void* object() const { return m_object; }
    bool operator==(const ListenerKey&) const = default;
    std::size_t hash() const;

    struct Hash {
        std::size_t operator()(const ListenerKey& key) const { return key.hash(); }
    };

private:
    using MethodBytes = std::array<std::byte, 2 * sizeof(void*)>;
    const void* m_object = nullptr;
    MethodBytes m_method{};
    std::uint64_t m_token = 0;
};

} // namespace kv::scene
