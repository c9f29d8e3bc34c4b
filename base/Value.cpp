/*
 * Implements the loose conversions and the lookups of the variant-backed value. The conversions
 * switch on kind(), which is the variant's index, and the integer ones go through toNumber()
 * unless the value already holds an integer. Lookups that miss hand out one shared undefined
 * value, so a chain such as v["a"].at(0) needs no check between its steps. The array, object and
 * byte array kinds can carry a null pointer, which reads as false and as the text "null".
 */
#include "base/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "platform/ValueText.h"

namespace kv::base {
namespace {

// A static, because operator[] and at() return references that must stay valid after the call.
const Value& undefinedValue()
{
    static const Value undefined;
    return undefined;
}

// Trims whitespace, then requires the number to span all the remaining text: " 12 " gives 12,
// "12px" gives NaN and blank text gives 0.
double parseNumber(std::string_view text)
{
    // The cast is needed because std::isspace is undefined for negative arguments, which a plain
    // char may hold for non-ASCII bytes.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty())
        return 0;
    // "0x1F" gives 31. A bare "0x" goes on to the decimal parse, which stops at the x and ends in
    // NaN. Hex digits beyond 64 bits are out of range and give NaN too.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t hex = 0;
        auto [ptr, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), hex, 16);
        return ec == std::errc() && ptr == text.data() + text.size() ? static_cast<double>(hex)
                                                                     : std::numeric_limits<double>::quiet_NaN();
    }
    // std::from_chars accepts a leading minus but not a plus.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

} // namespace

const Value* ValueObject::find(std::string_view key) const { return m_members.find(key); }

Value* ValueObject::find(std::string_view key) { return m_members.find(key); }

void ValueObject::set(std::string_view key, Value value) { m_members.set(key, std::move(value)); }

bool ValueObject::erase(std::string_view key) { return m_members.erase(key); }

// Text is judged by length alone, so "0" and "false" are true. Empty arrays and objects are true
// as well, as long as their pointer is not null.
bool Value::toBoolean() const
{
    switch (kind()) {
    case Kind::Undefined:
    case Kind::Null:
        return false;
    case Kind::Boolean:
        return std::get<bool>(m_data);
    case Kind::Integer:
        return std::get<std::int64_t>(m_data) != 0;
    case Kind::Number: {
        const double d = std::get<double>(m_data);
        return d != 0 && !std::isnan(d);
    }
    case Kind::String:
        return !std::get<std::string>(m_data).empty();
    default:
        return isByteArray() || isArray() || isObject();
    }
}

// The two nullish kinds differ here: null gives 0, while undefined falls to the default and gives
// NaN, as do arrays, objects and byte arrays.
double Value::toNumber() const
{
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Boolean:
        return std::get<bool>(m_data) ? 1 : 0;
    case Kind::Integer:
        return static_cast<double>(std::get<std::int64_t>(m_data));
    case Kind::Number:
        return std::get<double>(m_data);
    case Kind::String:
        return parseNumber(std::get<std::string>(m_data));
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

std::int32_t Value::toInt32() const
{
    // Keeps the low 32 bits without passing through double, which would round large integers:
    // 4294967297 gives 1 and 4294967295 gives -1.
    if (isInteger())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::get<std::int64_t>(m_data)));
    return base::toInt32(toNumber());
}

std::uint32_t Value::toUint32() const
{
    if (isInteger())
        return static_cast<std::uint32_t>(std::get<std::int64_t>(m_data));
    return base::toUint32(toNumber());
}

std::int64_t Value::toInt64() const
{
    // Returned directly because a double holds integers exactly only up to 2^53.
    if (isInteger())
        return std::get<std::int64_t>(m_data);
    return base::toInt64(toNumber());
}

std::string Value::toString() const
{
    switch (kind()) {
    case Kind::Undefined:
        return "undefined";
    case Kind::Null:
        return "null";
    case Kind::Boolean:
        return std::get<bool>(m_data) ? "true" : "false";
    case Kind::Integer:
        return platform::toText(std::get<std::int64_t>(m_data));
    case Kind::Number:
        return platform::toText(std::get<double>(m_data));
    case Kind::String:
        return std::get<std::string>(m_data);
    // The bytes become the text as they are, with no check that they form valid UTF-8.
    case Kind::ByteArray: {
        const auto& bytes = std::get<std::shared_ptr<Bytes>>(m_data);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "null";
    }
    case Kind::Array: {
        const auto& items = std::get<std::shared_ptr<ValueArray>>(m_data);
        if (!items)
            return "null";
        std::string text;
        for (std::size_t i = 0; i < items->size(); ++i) {
            if (i > 0)
                text += ',';
            // A nullish element leaves its place empty, so [1, null, 2] gives "1,,2". Nested
            // arrays flatten: [1, [2, 3]] gives "1,2,3".
            if (!(*items)[i].isNullish())
                text += (*items)[i].toString();
        }
        return text;
    }
    case Kind::Object:
        return std::get<std::shared_ptr<ValueObject>>(m_data) ? "[object Object]" : "null";
    }
    return {};
}

// The caller gets shared ownership of the same buffer, so a write through the pointer shows in
// every copy of the value.
std::shared_ptr<Bytes> Value::byteArray() const
{
    const auto* p = std::get_if<std::shared_ptr<Bytes>>(&m_data);
    return p ? *p : nullptr;
}

std::shared_ptr<ValueArray> Value::arrayItems() const
{
    const auto* p = std::get_if<std::shared_ptr<ValueArray>>(&m_data);
    return p ? *p : nullptr;
}

std::shared_ptr<ValueObject> Value::objectEntries() const
{
    const auto* p = std::get_if<std::shared_ptr<ValueObject>>(&m_data);
    return p ? *p : nullptr;
}

// The result refers to the object's own entry, so use it before changing the object.
const Value& Value::operator[](std::string_view key) const
{
    if (const auto* object = std::get_if<std::shared_ptr<ValueObject>>(&m_data); object && *object) {
        if (const Value* v = (*object)->find(key))
            return *v;
    }
    return undefinedValue();
}

const Value& Value::at(std::size_t index) const
{
    if (const auto* items = std::get_if<std::shared_ptr<ValueArray>>(&m_data);
        items && *items && index < (*items)->size())
        return (**items)[index];
    return undefinedValue();
}

} // namespace kv::base
