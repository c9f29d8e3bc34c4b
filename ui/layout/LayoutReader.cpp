/*
 * Turns the text of one layout document into a LayoutDef or into one error message. The text is
 * parsed first. A Reader then walks the document from the top: the class name, the children in
 * file order, and last the two orders, which refer to children by name and so need them all read.
 * The first mistake throws a Failure that ends the whole walk and is caught in LayoutReader::read,
 * so no half-filled layout gets out. The Reader remembers the current layout and child only to
 * word that message.
 */
#include "ui/layout/LayoutReader.h"

#include "base/JSONUtil.h"
#include "base/LooseJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::ui {

namespace {

using Json = rapidjson::Value;

// Carries the finished message from Reader::fail to LayoutReader::read. It does not derive from
// std::exception, so a handler for that type would not catch it.
struct Failure {
    std::string message;
};

class Reader {
public:
    // Errors name the layout by the caller's source until the document's own class name has been
    // read and takes its place.
    explicit Reader(std::string_view source)
        : m_layout(source)
    {
    }

    LayoutDefPtr read(const Json& root)
    {
        if (!root.IsObject())
            fail("", "the document is not an object");
        auto def = std::make_shared<LayoutDef>();
        def->className = requireString(root, "class");
        m_layout = def->className;
        const Json* children = base::loose::member(root, "children");
        if (!children || !children->IsArray())
            fail("children", "expected a list of children");
        // Tested before the reserve and before the first child is built. Exactly kMaxChildren
        // children still pass.
        if (children->Size() > LayoutReader::kMaxChildren)
            fail("children", std::to_string(children->Size()) + " children, more than the " +
                                 std::to_string(LayoutReader::kMaxChildren) + " a layout may hold");
        def->children.reserve(children->Size());
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            // The index identifies the child until its name is known; readChild then appends the
            // name, giving for instance "child 3 (title)".
            m_child = "child " + std::to_string(i);
            def->children.push_back(readChild((*children)[i]));
        }
        // The orders belong to the layout as a whole, so their errors must not name the last child
        // read.
        m_child.clear();
        readOrders(root, *def);
        return def;
    }

    // Does not return, which lets callers use a value right after its check without an else. A
    // negative width in the third child of class Shop reads "layout Shop, child 2 (title), field
    // width: negative size". Empty parts are left out.
    [[noreturn]] void fail(std::string_view field, std::string_view what) const
    {
        std::string text = "layout " + m_layout;
        if (!m_child.empty())
            text += ", " + m_child;
        if (!field.empty())
            text += ", field " + std::string(field);
        throw Failure{text + ": " + std::string(what)};
    }

private:
    // "declared" names every child once; "assigned" names each child that carries parameters once. Either
    // may be left out: the display order is then the declared one, and the assignment follows the declared
    // order.
    void readOrders(const Json& root, LayoutDef& def) const
    {
        const std::size_t count = def.children.size();
        def.declared = namedOrder(root, "declared", def);
        // namedOrder gives an empty list both for a missing key and for an empty one, so the key
        // is looked up again. Only a missing key is filled with the file order 0, 1, 2 and so on;
        // an empty list in a layout that has children fails the count below.
        if (def.declared.empty() && !base::loose::member(root, "declared"))
            for (std::size_t i = 0; i < count; ++i)
                def.declared.push_back(i);
        // Unknown and repeated names were refused in namedOrder, so equal counts mean that each
        // child is named exactly once.
        if (def.declared.size() != count)
            fail("declared",
                 "names " + std::to_string(def.declared.size()) + " of the " + std::to_string(count) + " children");
        if (base::loose::member(root, "assigned")) {
            def.assigned = namedOrder(root, "assigned", def);
            // A child whose parameters are all null counts as having none, because readParams
            // stores nothing for a null.
            for (std::size_t i : def.assigned)
                if (def.children[i].params.empty())
                    fail("assigned", def.children[i].name + " has no parameters");
        }
        // Counts the children with parameters and, when "assigned" is absent, also builds it in
        // declared order. If children 0 and 2 carry parameters and the declared order is 2, 0, 1,
        // the assignment becomes 2, 0.
        std::size_t withParams = 0;
        for (std::size_t i : def.declared)
            if (!def.children[i].params.empty()) {
                ++withParams;
                if (!base::loose::member(root, "assigned"))
                    def.assigned.push_back(i);
            }
        // A given list holds no repeats and no child without parameters, so the counts differ only
        // when a child was left out. The list built above matches by construction.
        if (def.assigned.size() != withParams)
            fail("assigned", "names " + std::to_string(def.assigned.size()) + " of the " + std::to_string(withParams) +
                                 " children with parameters");
    }

    // Translates child names into indices into def.children, in the order of the list. Names have
    // to be unique only where a list uses them: two children may share a name as long as neither
    // order mentions it.
    std::vector<std::size_t> namedOrder(const Json& root, std::string_view key, const LayoutDef& def) const
    {
        std::vector<std::size_t> order;
        const Json* list = base::loose::member(root, key);
        if (!list)
            return order;
        if (!list->IsArray())
            fail(key, "expected a list of child names");
        std::vector<bool> seen(def.children.size(), false);
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            const Json& v = (*list)[i];
            if (!v.IsString())
                fail(key, "expected a list of child names");
            const std::string_view name(v.GetString(), v.GetStringLength());
            // The child count stands for "not found", since valid indices lie below it. The scan
            // goes on after a match in order to catch a second child of the same name.
            std::size_t found = def.children.size();
            for (std::size_t c = 0; c < def.children.size(); ++c)
                if (def.children[c].name == name) {
                    if (found != def.children.size())
                        fail(key, "the name " + std::string(name) + " is not unique");
                    found = c;
                }
            if (found == def.children.size())
                fail(key, "no child named " + std::string(name));
            if (seen[found])
                fail(key, std::string(name) + " named twice");
            seen[found] = true;
            order.push_back(found);
        }
        return order;
    }

    // A missing key, a value of another type and an empty string all fail with the same message.
    std::string requireString(const Json& obj, std::string_view key) const
    {
        const Json* v = base::loose::member(obj, key);
        if (!v || !v->IsString() || v->GetStringLength() == 0)
            fail(key, "expected a non-empty string");
        return {v->GetString(), v->GetStringLength()};
    }

    // The default covers only an absent key. A value that is there but is not a finite number
    // fails instead of falling back.
    double number(const Json& obj, std::string_view key, double defValue, bool required = false) const
    {
        const Json* v = base::loose::member(obj, key);
        if (!v) {
            if (required)
                fail(key, "missing");
            return defValue;
        }
        if (!v->IsNumber() || !std::isfinite(v->GetDouble()))
            fail(key, "expected a number");
        return v->GetDouble();
    }

    // IsUint refuses negative numbers and numbers held as doubles, so 255 passes while -1 and
    // 255.5 fail.
    std::uint32_t colour(const Json& obj, std::string_view key, std::uint32_t defValue) const
    {
        const Json* v = base::loose::member(obj, key);
        if (!v)
            return defValue;
        if (!v->IsUint() || v->GetUint() > 0xFFFFFF)
            fail(key, "expected a colour 0..0xFFFFFF");
        return v->GetUint();
    }

    // The order of the steps matters: the name comes first so that later errors can show it, and
    // the kind comes before the parameters because it decides which base, and so which parameters,
    // the child has.
    LayoutChild readChild(const Json& obj)
    {
        if (!obj.IsObject())
            fail("", "expected an object");
        LayoutChild child;
        child.name = requireString(obj, "name");
        m_child += " (" + child.name + ")";
        child.kind = requireString(obj, "kind");
        child.x = number(obj, "x", 0, true);
        child.y = number(obj, "y", 0, true);
        child.width = number(obj, "width", 0, true);
        child.height = number(obj, "height", 0, true);
        // Zero is allowed. When both sizes are negative the error names the width.
        if (child.width < 0 || child.height < 0)
            fail(child.width < 0 ? "width" : "height", "negative size");
        // Without the key the child keeps the transform that LayoutChild starts with; with it, all
        // four numbers must be given.
        if (const Json* t = base::loose::member(obj, "transform")) {
            if (!t->IsArray() || t->Size() != 4)
                fail("transform", "expected [a, b, c, d]");
            for (rapidjson::SizeType i = 0; i < 4; ++i) {
                if (!(*t)[i].IsNumber())
                    fail("transform", "expected [a, b, c, d]");
                child.transform[i] = (*t)[i].GetDouble();
            }
        }
        // A kind with a layout base is a placeholder, and the two scroll text kinds are
        // placeholders even without one. A kind that matches no test counts as a nested layout, so
        // an unfamiliar kind is not an error here.
        child.base = layoutBaseOf(child.kind);
        if (child.base != LayoutBase::None || child.kind == "KvScrollText" || child.kind == "KvScrollTextBase")
            child.childKind = ChildKind::Placeholder;
        else if (child.kind == "TextField")
            child.childKind = ChildKind::TextField;
        else if (child.kind == "UILocationPoint")
            child.childKind = ChildKind::LocationPoint;
        else
            child.childKind = ChildKind::Nested;
        if (child.childKind == ChildKind::TextField)
            readText(obj, child);
        if (const Json* params = base::loose::member(obj, "params")) {
            if (child.childKind != ChildKind::Placeholder)
                fail("params", "only placeholders carry parameters");
            readParams(*params, child);
        }
        // Comes last because the allowed keys depend on childKind. A slip such as "colour" for
        // "color" in a text field is reported instead of being ignored.
        for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
            std::string_view key(it->name.GetString(), it->name.GetStringLength());
            if (!knownKey(key, child.childKind))
                fail(key, "unknown field");
        }
        return child;
    }

    // "params" is accepted for every kind here, since readChild has already refused it, with a
    // clearer message, where it does not belong.
    static bool knownKey(std::string_view key, ChildKind kind)
    {
        for (std::string_view k : {"name", "kind", "x", "y", "width", "height", "transform", "params"})
            if (k == key)
                return true;
        if (kind == ChildKind::TextField)
            for (std::string_view k : {"text", "size", "color", "align", "bold", "filters"})
                if (k == key)
                    return true;
        return false;
    }

    // Called for text fields only. An absent size becomes 12 and an absent color 0; the other
    // absent fields keep the values LayoutChild starts with.
    void readText(const Json& obj, LayoutChild& child) const
    {
        if (const Json* v = base::loose::member(obj, "text")) {
            if (!v->IsString())
                fail("text", "expected a string");
            child.text.assign(v->GetString(), v->GetStringLength());
        }
        child.size = number(obj, "size", 12);
        child.color = colour(obj, "color", 0);
        if (const Json* v = base::loose::member(obj, "align")) {
            // A value that is not a string becomes empty text and so fails the same test as an
            // unknown word.
            std::string_view a = v->IsString() ? std::string_view(v->GetString(), v->GetStringLength()) : "";
            if (a != "left" && a != "center" && a != "right")
                fail("align", "expected \"left\", \"center\" or \"right\"");
            child.align = a;
        }
        if (const Json* v = base::loose::member(obj, "bold")) {
            if (!v->IsBool())
                fail("bold", "expected a boolean");
            child.bold = v->GetBool();
        }
        if (const Json* v = base::loose::member(obj, "filters")) {
            if (!v->IsArray())
                fail("filters", "expected a list of filters");
            for (rapidjson::SizeType i = 0; i < v->Size(); ++i)
                child.filters.push_back(readFilter((*v)[i]));
        }
    }

    // The type picks a preset and the other fields override it one by one: {"type": "glow",
    // "blurX": 4} is the preset glow with only blurX changed.
    platform::TextFilter readFilter(const Json& f) const
    {
        if (!f.IsObject())
            fail("filters", "expected a filter object");
        const Json* type = base::loose::member(f, "type");
        std::string_view t = type && type->IsString() ? std::string_view(type->GetString()) : "";
        platform::TextFilter filter;
        if (t == "glow")
            filter = platform::TextFilter::glow();
        else if (t == "blur")
            filter = platform::TextFilter::blur();
        else if (t == "dropShadow")
            filter = platform::TextFilter::dropShadow();
        else
            fail("filters", "type is not \"glow\", \"blur\" or \"dropShadow\"");
        filter.color = colour(f, "color", filter.color);
        filter.alpha = number(f, "alpha", filter.alpha);
        filter.blurX = number(f, "blurX", filter.blurX);
        filter.blurY = number(f, "blurY", filter.blurY);
        filter.strength = number(f, "strength", filter.strength);
        // Clamped while still a double, so the cast stays in range: 40 becomes 15, -3 becomes 0
        // and 2.7 becomes 2.
        filter.quality = static_cast<int>(std::clamp(number(f, "quality", filter.quality), 0.0, 15.0));
        filter.distance = number(f, "distance", filter.distance);
        filter.angle = number(f, "angle", filter.angle);
        if (const Json* v = base::loose::member(f, "inner"); v && v->IsBool())
            filter.inner = v->GetBool();
        if (const Json* v = base::loose::member(f, "knockout"); v && v->IsBool())
            filter.knockout = v->GetBool();
        return filter;
    }

    // The table of the child's base decides which keys may appear and how each value is read. The
    // values go into params, while paramOrder records the order in which the document set them.
    void readParams(const Json& params, LayoutChild& child) const
    {
        if (!params.IsObject())
            fail("params", "expected an object");
        auto [specs, count] = paramsOf(child.base);
        for (auto it = params.MemberBegin(); it != params.MemberEnd(); ++it) {
            std::string key(it->name.GetString(), it->name.GetStringLength());
            const ParamSpec* spec = nullptr;
            for (std::size_t i = 0; i < count; ++i)
                if (specs[i].name == key)
                    spec = &specs[i];
            std::string field = "params." + key;
            // Tested before the null below, so an unknown name fails even when its value is null.
            if (!spec)
                fail(field, "not a parameter of " + child.kind);
            const Json& v = it->value;
            if (v.IsNull())
                continue; // explicitly null: the same as not set
            // emplace does not replace an existing entry, so a key that comes twice with values is
            // caught here. A null is never stored and therefore does not count as the first
            // setting.
            if (!child.params.emplace(key, readParam(v, spec->type, field)).second)
                fail(field, "set twice");
            child.paramOrder.push_back(key);
        }
    }

    // Both integer types are returned as double, which holds every 32-bit integer exactly.
    ParamValue readParam(const Json& v, ParamType type, const std::string& field) const
    {
        // Does not come back, because fail throws. The getters after each check rely on that, as
        // rapidjson requires the type to match.
        auto wrong = [&]() { fail(field, "expected " + std::string(paramTypeName(type))); };
        switch (type) {
        case ParamType::String:
            if (!v.IsString())
                wrong();
            return std::string(v.GetString(), v.GetStringLength());
        case ParamType::Number:
            if (!v.IsNumber())
                wrong();
            return v.GetDouble();
        case ParamType::Int:
            if (!v.IsInt())
                wrong();
            return static_cast<double>(v.GetInt());
        case ParamType::Uint:
            if (!v.IsUint())
                wrong();
            return static_cast<double>(v.GetUint());
        case ParamType::Bool:
            if (!v.IsBool())
                wrong();
            return v.GetBool();
        case ParamType::StringList:
        // Shares the code of StringList and differs only in also taking numbers, which are turned
        // into text: ["a", 7] is accepted as a List but fails as a StringList at its second entry.
        case ParamType::List: {
            if (!v.IsArray())
                wrong();
            std::vector<std::string> items;
            for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
                const Json& e = v[i];
                if (e.IsString())
                    items.emplace_back(e.GetString(), e.GetStringLength());
                else if (type == ParamType::List && e.IsNumber())
                    items.push_back(base::JSONUtil::toText(e));
                else
                    wrong();
            }
            return items;
        }
        }
        // Reached only by a type outside the cases above; since fail does not return, no value is
        // needed here.
        fail(field, "expected " + std::string(paramTypeName(type)));
    }

    std::string m_layout;
    // Empty while the walk is outside the children, and fail() then leaves the child out of the
    // message.
    std::string m_child;
};

} // namespace

// Tell success by the returned pointer, not by the string: on success *error is left untouched,
// and error itself may be null. Only a Failure is turned into a null result; other exceptions pass
// through to the caller.
LayoutDefPtr LayoutReader::read(std::string_view text, std::string_view source, std::string* error)
{
    rapidjson::Document document;
    // Counted as it is read: a document of a million children stops at the one past the bound, before the
    // rest is parsed or held.
    std::string parseError = base::JSONUtil::parse(document, text, base::JSONUtil::Strict, kMaxChildren);
    try {
        Reader reader(source);
        // Sent through the Reader so that a parse error gets the same wording as the others. No
        // class name has been read at this point, so it names the source.
        if (!parseError.empty())
            reader.fail("", parseError);
        return reader.read(document);
    } catch (const Failure& failure) {
        if (error)
            *error = failure.message;
        return nullptr;
    }
}

} // namespace kv::ui
