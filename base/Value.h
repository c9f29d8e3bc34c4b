#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/KeyedMap.h"

// A dynamic value: what an "any" field, a map read off the wire, an AMF3 value or a loosely typed payload holds.
// Arrays, objects and byte arrays are reference values (copies share them, as the game's code expects);
// numbers, booleans and strings are plain values.
namespace kv::base {

class Value;
using ValueArray = std::vector<Value>;
using Bytes = std::vector<std::uint8_t>;

// A dynamic object: entries in insertion order (setting an existing key keeps its place), with an optional
// class name for typed AMF3 objects.
class ValueObject {
public:
    std::string className;

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    void set(std::string_view key, Value value);
    bool erase(std::string_view key);
    // Defined after Value: clang instantiates the entry type here, where Value is still incomplete.
    std::size_t size() const;
    bool empty() const;
    const std::vector<std::pair<std::string, Value>>& entries() const { return m_members.entries(); }

private:
    // In arrival order, with a hash index once there are many: a peer's object of thousands of distinct
    // names must not cost quadratic time to read.
    KeyedMap<Value> m_members;
};

class Value {
public:
    enum class Kind { Undefined, Null, Boolean, Integer, Number, String, ByteArray, Array, Object };

    Value() = default; // undefined
    Value(std::nullptr_t)
        : m_data(Null{})
    {
    }
    Value(bool b)
        : m_data(b)
    {
    }
    Value(int i)
        : m_data(static_cast<std::int64_t>(i))
    {
    }
    Value(std::int64_t i)
        : m_data(i)
    {
    }
    Value(std::uint32_t i)
        : m_data(static_cast<std::int64_t>(i))
    {
    }
    Value(double d)
        : m_data(d)
    {
    }
    Value(std::string s)
        : m_data(std::move(s))
    {
    }
    Value(std::string_view s)
        : m_data(std::string(s))
    {
    }
    Value(const char* s)
        : m_data(std::string(s))
    {
    }
    Value(std::shared_ptr<Bytes> b)
        : m_data(std::move(b))
    {
    }
    Value(std::shared_ptr<ValueArray> a)
        : m_data(std::move(a))
    {
    }
    Value(std::shared_ptr<ValueObject> o)
        : m_data(std::move(o))
    {
    }

    static Value array(ValueArray items = {}) { return Value(std::make_shared<ValueArray>(std::move(items))); }
    static Value object() { return Value(std::make_shared<ValueObject>()); }
    static Value bytes(Bytes data = {}) { return Value(std::make_shared<Bytes>(std::move(data))); }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNull() const { return kind() == Kind::Null; }
    // Undefined or null: "no value" in the game's loose sense.
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Number; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isString() const { return kind() == Kind::String; }
    bool isByteArray() const { return kind() == Kind::ByteArray && std::get<std::shared_ptr<Bytes>>(m_data); }
    bool isArray() const { return kind() == Kind::Array && std::get<std::shared_ptr<ValueArray>>(m_data); }
    bool isObject() const { return kind() == Kind::Object && std::get<std::shared_ptr<ValueObject>>(m_data); }

    // Loose conversions in the manner of the game's scripting origins: numbers from numeric strings and
    // booleans, NaN when nothing fits; integers through the safe conversions of Numbers.h.
    bool toBoolean() const;
    double toNumber() const;
    std::int32_t toInt32() const;
    std::uint32_t toUint32() const;
    std::int64_t toInt64() const;
    // The text form: "null", "undefined", "true", numbers without a trailing ".0", the string itself,
    // array elements joined with ",", "[object Object]" for objects.
    std::string toString() const;

    // Direct access; nullptr when the value is of another kind.
    const std::string* string() const { return std::get_if<std::string>(&m_data); }
    std::shared_ptr<Bytes> byteArray() const;
    std::shared_ptr<ValueArray> arrayItems() const;
    std::shared_ptr<ValueObject> objectEntries() const;

    // Object member, or undefined.
    const Value& operator[](std::string_view key) const;
    // Array element, or undefined.
    const Value& at(std::size_t index) const;

    // Same kind and equal content; reference values compare by identity, as the game's code does.
    bool operator==(const Value& other) const { return m_data == other.m_data; }

private:
    struct Undefined {
        bool operator==(const Undefined&) const = default;
    };
    struct Null {
        bool operator==(const Null&) const = default;
    };
    std::variant<Undefined, Null, bool, std::int64_t, double, std::string, std::shared_ptr<Bytes>,
                 std::shared_ptr<ValueArray>, std::shared_ptr<ValueObject>>
        m_data;
};

inline std::size_t ValueObject::size() const { return m_members.size(); }
inline bool ValueObject::empty() const { return m_members.empty(); }

} // namespace kv::base
