// Arbitrary text through the client's JSON parse in each syntax it accepts. The check, the parse and the in-place
// parse agree; every value of a parsed document is walked through the typed path reads, which never throw and
// land on the value the path names.
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"

using kv::base::JsonStep;
using kv::base::JSONUtil;
using kv::base::JsonValue;
using kv::fuzz::fuzzCheck;

namespace {

// The recursion of the walk follows the parsed depth, which the parse bounds.
void walk(const JsonValue& root, const JsonValue& value, std::vector<JsonStep>& path)
{
    fuzzCheck(JSONUtil::getValue(&root, path) == &value || (path.empty() && !JSONUtil::toBoolean(value)),
              "a path of keys and indices leads to its value");
    (void)JSONUtil::toNumber(value);
    (void)JSONUtil::toBoolean(value);
    (void)JSONUtil::toText(value);
    (void)JSONUtil::getInt(&root, path);
    (void)JSONUtil::getStr(&root, path);
    (void)JSONUtil::getVector3D(&root, path);
    (void)JSONUtil::objIsEmpty(&value);
    if (value.IsString()) {
        const std::string_view text(value.GetString(), value.GetStringLength());
        (void)JSONUtil::parseNumber(text);
        (void)JSONUtil::parseIntValue(text);
        (void)JSONUtil::textToNumber(text);
    }
    if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
            path.emplace_back(static_cast<std::size_t>(i));
            walk(root, value[i], path);
            path.pop_back();
        }
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            const std::string_view name(member.name.GetString(), member.name.GetStringLength());
            // A path reads the first member of a name; a later duplicate is not reachable by name.
            if (&*value.FindMember(member.name) != &member)
                continue;
            path.emplace_back(name);
            walk(root, member.value, path);
            path.pop_back();
        }
    }
}

// Equal in structure, member order included. RapidJSON's own == looks members up by name, so a document with
// a repeated member name would not equal itself.
bool sameJson(const JsonValue& a, const JsonValue& b)
{
    if (a.GetType() != b.GetType())
        return false;
    if (a.IsArray()) {
        if (a.Size() != b.Size())
            return false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
            if (!sameJson(a[i], b[i]))
                return false;
        return true;
    }
    if (a.IsObject()) {
        if (a.MemberCount() != b.MemberCount())
            return false;
        for (auto x = a.MemberBegin(), y = b.MemberBegin(); x != a.MemberEnd(); ++x, ++y)
            if (!sameJson(x->name, y->name) || !sameJson(x->value, y->value))
                return false;
        return true;
    }
    return a == b;
}

void walkDocument(const rapidjson::Document& document)
{
    std::vector<JsonStep> path;
    walk(document, document, path);
}

} // namespace

void kv::fuzz::fuzzJson(std::span<const std::uint8_t> data)
{
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    for (const unsigned syntax : {unsigned{JSONUtil::Strict}, unsigned{JSONUtil::Comments},
                                  unsigned{JSONUtil::Comments | JSONUtil::TrailingCommas}}) {
        rapidjson::Document document;
        const std::string error = JSONUtil::parse(document, text, syntax);
        fuzzCheck(error.empty() == JSONUtil::check(text, syntax).empty(), "check agrees with parse");
        if (!error.empty())
            fuzzCheck(document.IsNull(), "a refused text leaves no document");
        else
            walkDocument(document);

        std::string ownedError;
        const auto owned = JSONUtil::parseOwned(text, syntax, &ownedError);
        fuzzCheck((owned != nullptr) == error.empty(), "the in-place parse accepts what parse accepts");
        if (owned)
            fuzzCheck(sameJson(*owned, document), "the in-place parse reads the same document");
        else
            fuzzCheck(!ownedError.empty(), "a refused text says why");
    }
}
