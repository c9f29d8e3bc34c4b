#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <rapidjson/document.h>

#include "base/Vector3D.h"

// Typed reads out of parsed JSON by a path of keys. Parsed JSON stays a RapidJSON value; these readers never
// throw and fall back to the caller's default whenever the path leads nowhere.
//
// "Missing" and JSON null are different things: a pointer to a value is the value, nullptr is missing, and a
// JSON null is a present value of null type (JSONUtil::nullValue() where one has to be made up).
namespace kv::base {

using JsonValue = rapidjson::Value;

// One step of a path: a member name for an object, an index for an array. A number step on an object reads
// the member named by its decimal text, and a text step on an array reads the element its decimal text names.
class JsonStep {
public:
    JsonStep(const char* name)
        : m_step(std::string_view(name))
    {
    }
    JsonStep(std::string_view name)
        : m_step(name)
    {
    }
    JsonStep(const std::string& name)
        : m_step(std::string_view(name))
    {
    }
    JsonStep(int index)
        : m_step(static_cast<std::int64_t>(index))
    {
    }
    JsonStep(std::int64_t index)
        : m_step(index)
    {
    }
    JsonStep(std::size_t index)
        : m_step(static_cast<std::int64_t>(index))
    {
    }

    const std::string_view* name() const { return std::get_if<std::string_view>(&m_step); }
    const std::int64_t* index() const { return std::get_if<std::int64_t>(&m_step); }

private:
    std::variant<std::string_view, std::int64_t> m_step;
};

// A path: a braced list of steps at the call site ({"a", "b", 1}) or a vector kept elsewhere. It only views
// its steps; a braced list lives until the end of the call's full expression.
class JsonPath {
public:
    JsonPath() = default;
    JsonPath(std::initializer_list<JsonStep> steps)
        : m_steps(steps.begin(), steps.size())
    {
    }
    JsonPath(const std::vector<JsonStep>& steps)
        : m_steps(steps)
    {
    }
    JsonPath(std::span<const JsonStep> steps)
        : m_steps(steps)
    {
    }

    std::span<const JsonStep> steps() const { return m_steps; }

private:
    std::span<const JsonStep> m_steps;
};

class JSONUtil {
public:
    JSONUtil() = delete;

    // Nesting deeper than this is refused: real tables nest a handful of levels, and code that walks a parsed
    // document recursively (conversion, writing, copying) stays far from the end of the stack.
    static constexpr unsigned kMaxDepth = 512;
    // Utf8Only (parseOwned) refuses text that is not well-formed UTF-8, with the offset of the first fault.
    enum Syntax : unsigned { Strict = 0, Comments = 1, TrailingCommas = 2, Utf8Only = 4 };

    // Every JSON text of the client is parsed here: without recursion on the machine stack and at most
    // kMaxDepth deep. Returns an empty text on success, else the error with its byte offset; the document is
    // then null.
    static std::string parse(rapidjson::Document& document, std::string_view text, unsigned syntax = Strict);
    // The same, refusing any array of more than maxArrayLength elements as it is read: the parse stops at the
    // first element past the bound, so a document of a million entries costs no more than one at the bound.
    static std::string parse(rapidjson::Document& document, std::string_view text, unsigned syntax,
                             std::size_t maxArrayLength);
    // The same check without building a document.
    static std::string check(std::string_view text, unsigned syntax = Strict);
    // The fast form for large tables: the returned document keeps its strings and the start of its tree's pool
    // in one block sized from the text. Null with the error (when asked for) on failure. `readableAfter`: how
    // many bytes after the text's end may be read (never written), such as a vector's spare capacity; with
    // kReadAhead or more the text is read where it lies instead of being copied first.
    static std::shared_ptr<rapidjson::Document> parseOwned(std::string_view text, unsigned syntax = Strict,
                                                           std::string* error = nullptr, std::size_t readableAfter = 0);
    // How far past a text's end the fast reader reads whole blocks.
    static constexpr std::size_t kReadAhead = 64;

    // A JSON null that outlives every document.
    static const JsonValue* nullValue();

    // The value at the path, unconverted: nullptr (missing) when only the last step is absent; nullValue() when
    // obj is null, missing or converts to false, or when a step before the last finds nothing.
    static const JsonValue* getValue(const JsonValue* obj, JsonPath steps = {});

    static std::int32_t getInt(const JsonValue* obj, JsonPath props, std::int32_t defValue = 0);
    static double getNumber(const JsonValue* obj, JsonPath props, double defValue = 0);
    static bool getBoolean(const JsonValue* obj, JsonPath props, bool defValue = false);
    static std::string getStr(const JsonValue* obj, JsonPath props, std::string_view defValue = "");
    static const JsonValue* getObject(const JsonValue* obj, JsonPath props, const JsonValue* defValue = nullptr);
    static std::optional<Vector3D> getVector3D(const JsonValue* obj, JsonPath props,
                                               std::optional<Vector3D> defValue = std::nullopt);

    // Reference forms for a value at hand (a parsed document, a member).
    static std::int32_t getInt(const JsonValue& obj, JsonPath props, std::int32_t defValue = 0)
    {
        return getInt(&obj, props, defValue);
    }
    static double getNumber(const JsonValue& obj, JsonPath props, double defValue = 0)
    {
        return getNumber(&obj, props, defValue);
    }
    static bool getBoolean(const JsonValue& obj, JsonPath props, bool defValue = false)
    {
        return getBoolean(&obj, props, defValue);
    }
    static std::string getStr(const JsonValue& obj, JsonPath props, std::string_view defValue = "")
    {
        return getStr(&obj, props, defValue);
    }
    static const JsonValue* getObject(const JsonValue& obj, JsonPath props, const JsonValue* defValue = nullptr)
    {
        return getObject(&obj, props, defValue);
    }

    // The number at the start of the text (white space, sign, digits, fraction, exponent); defValue when no
    // digits can be read.
    static double parseNumber(std::string_view value, double defValue = 0);
    // The integer at the start of the text (hexadecimal after "0x"), wrapped to 32 bits; defValue when no
    // digits can be read.
    static std::int32_t parseIntValue(std::string_view value, std::int32_t defValue = 0);

    // True for null, missing, {} and []; false as soon as one member or element exists.
    static bool objIsEmpty(const JsonValue* obj);

    // The conversions the typed readers apply to a present value.
    static double toNumber(const JsonValue& value);
    static bool toBoolean(const JsonValue& value);
    static std::string toText(const JsonValue& value);
    // Reads a whole text as a number: surrounding white space ignored, "" gives 0, decimal or "0x" hexadecimal,
    // NaN for anything else.
    static double textToNumber(std::string_view text);
};

} // namespace kv::base
