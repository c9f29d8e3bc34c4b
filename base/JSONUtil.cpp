/*
 * Walks a path of keys through parsed RapidJSON values and converts what it finds to numbers,
 * booleans, text or vectors. The typed getters share walk(), which advances through stepInto(),
 * and then apply toNumber(), toBoolean() or toText(); getValue() runs its own loop because it
 * keeps missing apart from null. Text becomes a number in two stages: scanDecimal() decides how
 * many characters belong to it, decimalValue() computes it. No document is modified, and the
 * pointers handed out lead into the caller's document, to the caller's default or to the one
 * shared null.
 */
#include "base/JSONUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Numbers.h"
#include "base/TextScan.h"
#include "platform/Utf8.h"
#include "platform/ValueText.h"

namespace kv::base {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view stringOf(const JsonValue& value) { return {value.GetString(), value.GetStringLength()}; }

// The decimal text of an index (an object member named by a number step).
std::string indexName(std::int64_t index)
{
    // The longest 64-bit value, sign included, takes 20 characters, so to_chars cannot run out of
    // room and its error code needs no check.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, index);
    return std::string(buffer, result.ptr);
}

// An array index named by a text step: only a canonical non-negative decimal ("1", not "01" or " 1").
std::optional<std::size_t> indexOfName(std::string_view name)
{
    if (name.empty() || (name.size() > 1 && name[0] == '0'))
        return std::nullopt;
    std::size_t index = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    // Requiring ptr at the end refuses "1a"; an index too large for size_t fails through ec. A
    // minus sign is not accepted for an unsigned type, so "-1" names no element.
    if (ec != std::errc() || ptr != name.data() + name.size())
        return std::nullopt;
    return index;
}

// One step; nullptr when it finds nothing. Numbers, texts and booleans have no members.
const JsonValue* stepInto(const JsonValue& current, const JsonStep& step)
{
    if (current.IsObject()) {
        JsonValue::ConstMemberIterator found;
        if (const auto* name = step.name()) {
            found = current.FindMember(JsonValue(rapidjson::StringRef(name->data(), name->size())));
        } else {
            // StringRef copies nothing, so this text must stay alive until FindMember returns. The
            // result points into the document and does not depend on it.
            const std::string text = indexName(*step.index());
            found = current.FindMember(JsonValue(rapidjson::StringRef(text.data(), text.size())));
        }
        return found == current.MemberEnd() ? nullptr : &found->value;
    }
    if (current.IsArray()) {
        std::optional<std::size_t> index;
        if (const auto* name = step.name())
            index = indexOfName(*name);
        else if (*step.index() >= 0)
            index = static_cast<std::size_t>(*step.index());
        // The bound is checked at full width before the cast to SizeType, so a huge index cannot
        // be narrowed into a valid one.
        if (!index || *index >= current.Size())
            return nullptr;
        return &current[static_cast<rapidjson::SizeType>(*index)];
    }
    return nullptr;
}

// The walk shared by the typed readers: nullptr when obj is falsy, a step meets null or missing, or the end
// is null or missing.
const JsonValue* walk(const JsonValue* obj, JsonPath props)
{
    if (!obj || !JSONUtil::toBoolean(*obj))
        return nullptr;
    const JsonValue* current = obj;
    for (const JsonStep& step : props.steps()) {
        if (!current || current->IsNull())
            return nullptr;
        current = stepInto(*current, step);
    }
    // Only null and missing end as nullptr. A present 0, false or "" is returned, so getInt() on
    // {"a":0} gives 0 and not the default.
    return current && !current->IsNull() ? current : nullptr;
}

// Reads [sign] digits [. digits] [e [sign] digits] from the start; returns the characters used (0: no digits).
std::size_t scanDecimal(std::string_view text, bool allowExponent = true)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j, ++fraction;
        // A point counts only with a digit on either side: "1." and ".5" are taken whole, "."
        // alone is not a number.
        if (digits + fraction > 0) {
            digits += fraction;
            i = j;
        }
    }
    if (digits == 0)
        return 0;
    if (allowExponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j;
        // An exponent without digits is left out instead of spoiling the number: "1e+" uses one
        // character.
        if (j > start)
            i = j;
    }
    return i;
}

// The value of a text that scanDecimal accepted (locale-independent).
double decimalValue(std::string_view text)
{
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // When out of range, from_chars leaves value at 0, which would be wrong for an overflow such
    // as "1e999".
    if (result.ec == std::errc::result_out_of_range)
        value = std::strtod(std::string(text).c_str(), nullptr); // saturates to infinity or 0
    return negative ? -value : value;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string joinedElements(const JsonValue& array)
{
    std::string text;
    bool first = true;
    for (const JsonValue& element : array.GetArray()) {
        if (!first)
            text += ',';
        first = false;
        // A null element leaves an empty place, unlike toText() of a null: [1,null,2] gives
        // "1,,2". Nested arrays flatten through the recursion: [1,[2,3]] gives "1,2,3".
        if (!element.IsNull())
            text += JSONUtil::toText(element);
    }
    return text;
}

} // namespace

const JsonValue* JSONUtil::nullValue()
{
    static const JsonValue null;
    return &null;
}

double JSONUtil::textToNumber(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return 0;
    // Hexadecimal needs at least one digit and no sign: "0x1F" gives 31, while "0x" and "-0x10"
    // fall through to the decimal scan and end as NaN. The sum is kept in a double, so long texts
    // lose precision instead of wrapping.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        double value = 0;
        for (char c : text.substr(2)) {
            const int digit = hexDigitValue(c);
            if (digit < 0)
                return kNaN;
            value = value * 16 + digit;
        }
        return value;
    }
    std::string_view body = text;
    if (body[0] == '+' || body[0] == '-')
        body.remove_prefix(1);
    if (body == "Infinity")
        return text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // The scan must cover the whole text: "12px" uses 2 of 4 characters and gives NaN, where
    // parseNumber() gives 12.
    if (scanDecimal(text) != text.size())
        return kNaN;
    return decimalValue(text);
}

double JSONUtil::toNumber(const JsonValue& value)
{
    if (value.IsNumber())
        return value.GetDouble();
    if (value.IsString())
        return textToNumber(stringOf(value));
    if (value.IsBool())
        return value.GetBool() ? 1 : 0;
    // An array converts through its joined text: [] gives 0, [5] gives 5, [1,2] becomes "1,2" and
    // gives NaN.
    if (value.IsArray())
        return textToNumber(joinedElements(value));
    if (value.IsNull())
        return 0;
    return kNaN; // object
}

bool JSONUtil::toBoolean(const JsonValue& value)
{
    if (value.IsNumber()) {
        const double d = value.GetDouble();
        return d != 0 && !std::isnan(d);
    }
    // Only the length counts, so "0" and "false" are true.
    if (value.IsString())
        return value.GetStringLength() > 0;
    if (value.IsBool())
        return value.GetBool();
    return !value.IsNull(); // arrays and objects are true
}

std::string JSONUtil::toText(const JsonValue& value)
{
    if (value.IsString())
        return std::string(stringOf(value));
    // Tested before IsNumber, since a double would round integers beyond 2^53.
    if (value.IsInt64())
        return platform::toText(value.GetInt64());
    if (value.IsNumber())
        return platform::toText(value.GetDouble());
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    if (value.IsArray())
        return joinedElements(value);
    if (value.IsObject())
        return "[object Object]";
    return "null";
}

const JsonValue* JSONUtil::getValue(const JsonValue* obj, JsonPath steps)
{
    if (!obj || !toBoolean(*obj))
        return nullValue();
    const JsonValue* current = obj;
    for (const JsonStep& step : steps.steps()) {
        if (!current || current->IsNull())
            return nullValue();
        // A miss is turned into nullValue() only when another step follows. On {"a":{}} the path
        // a, b gives nullptr, while x, b gives nullValue().
        current = stepInto(*current, step);
    }
    return current;
}

std::int32_t JSONUtil::getInt(const JsonValue* obj, JsonPath props, std::int32_t defValue)
{
    const JsonValue* value = walk(obj, props);
    if (!value)
        return defValue;
    if (value->IsInt())
        return value->GetInt();
    return toInt32(toNumber(*value));
}

double JSONUtil::getNumber(const JsonValue* obj, JsonPath props, double defValue)
{
    const JsonValue* value = walk(obj, props);
    // The default covers only missing and null; a present value that does not convert, such as
    // "x", gives NaN.
    return value ? toNumber(*value) : defValue;
}

bool JSONUtil::getBoolean(const JsonValue* obj, JsonPath props, bool defValue)
{
    const JsonValue* value = walk(obj, props);
    return value ? toBoolean(*value) : defValue;
}

std::string JSONUtil::getStr(const JsonValue* obj, JsonPath props, std::string_view defValue)
{
    const JsonValue* value = walk(obj, props);
    // Stricter than the other readers: a present 0, false or "" also gives the default, so {"a":0}
    // never reads as "0".
    if (!value || !toBoolean(*value))
        return std::string(defValue);
    return toText(*value);
}

const JsonValue* JSONUtil::getObject(const JsonValue* obj, JsonPath props, const JsonValue* defValue)
{
    const JsonValue* value = walk(obj, props);
    // Despite the name, the type is not checked: a non-empty string, a non-zero number or true is
    // returned too.
    return value && toBoolean(*value) ? value : defValue;
}

std::optional<Vector3D> JSONUtil::getVector3D(const JsonValue* obj, JsonPath props, std::optional<Vector3D> defValue)
{
    const JsonValue* value = getObject(obj, props);
    if (!value || !value->IsArray() || value->Size() != 3)
        return defValue;
    // Elements are converted, not checked: null becomes 0 and an object becomes NaN.
    return Vector3D{toNumber((*value)[0]), toNumber((*value)[1]), toNumber((*value)[2]), 0};
}

double JSONUtil::parseNumber(std::string_view value, double defValue)
{
    while (!value.empty() && isSpace(value.front()))
        value.remove_prefix(1);
    std::string_view body = value;
    if (!body.empty() && (body[0] == '+' || body[0] == '-'))
        body.remove_prefix(1);
    if (body.starts_with("Infinity"))
        return value[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Reads a prefix, so "1.5em" gives 1.5 and "0x10" gives 0.
    const std::size_t used = scanDecimal(value);
    return used == 0 ? defValue : decimalValue(value.substr(0, used));
}

std::int32_t JSONUtil::parseIntValue(std::string_view value, std::int32_t defValue)
{
    while (!value.empty() && isSpace(value.front()))
        value.remove_prefix(1);
    bool negative = false;
    if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
        negative = value[0] == '-';
        value.remove_prefix(1);
    }
    int radix = 10;
    // Looked for after the sign is removed, so "-0x10" gives -16. With no digit after the prefix
    // the result is defValue, not 0.
    if (value.size() >= 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        radix = 16;
        value.remove_prefix(2);
    }
    double number = 0;
    std::size_t digits = 0;
    for (char c : value) {
        const int digit = hexDigitValue(c);
        // Stops at the first character outside the radix: "12.9" gives 12 and "1e3" gives 1.
        if (digit < 0 || digit >= radix)
            break;
        number = number * radix + digit;
        ++digits;
    }
    if (digits == 0)
        return defValue;
    return toInt32(negative ? -number : number);
}

bool JSONUtil::objIsEmpty(const JsonValue* obj)
{
    if (!obj)
        return true;
    if (obj->IsObject())
        return obj->MemberCount() == 0;
    if (obj->IsArray())
        return obj->Empty();
    // Numbers, texts and booleans have no members, so they count as empty as well, even "abc" or
    // 5.
    return true;
}

} // namespace kv::base
