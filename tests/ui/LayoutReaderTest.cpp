/*
 * Checks how the JSON text of a layout becomes a definition, and how the controls' parameters are
 * then read from it. LayoutReader::read returns a definition with its children in display order,
 * or a null result with a message in the error string. LayoutLibrary keeps the parsed definitions
 * by name, and the of() functions turn one child's loose parameters into a typed struct with
 * defaults filled in. The tests that go through the library share its static state and therefore
 * start with a UiClean guard; the others hand their text straight to the reader.
 */
#include "ui/layout/LayoutReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/UiTestSupport.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"

namespace kv::ui {
namespace {

TEST(LayoutReaderTest, ReadsEveryKindOfTheFixture)
{
    test::UiClean clean;
    LayoutDefPtr def = test::fixtureLayout("AllKindsUIMC");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->className, "AllKindsUIMC");
    ASSERT_EQ(def->children.size(), 22u);
    EXPECT_EQ(def->children.front().name, "bg_panel"); // display order, bottom first
    EXPECT_EQ(def->children.front().base, LayoutBase::Scale9Image);

    // Returns a reference into def->children, valid as long as def lives. An unknown name throws,
    // which fails the test at once instead of reading a child that is not there.
    auto child = [&](std::string_view name) -> const LayoutChild& {
        for (const auto& c : def->children)
            if (c.name == name)
                return c;
        throw std::runtime_error("no child");
    };
    // The base and the kind are separate answers: scrollB is a ScrollText by base and a
    // placeholder by kind, and code that looks at one cannot infer the other.
    EXPECT_EQ(child("scrollB").base, LayoutBase::ScrollText);
    EXPECT_EQ(child("scrollB").childKind, ChildKind::Placeholder);
    EXPECT_EQ(child("pointA").childKind, ChildKind::LocationPoint);
    EXPECT_EQ(child("row").childKind, ChildKind::Nested);
    EXPECT_EQ(child("txtTitle").childKind, ChildKind::TextField);
    EXPECT_EQ(child("txtTitle").align, "center");
    EXPECT_EQ(child("txtTitle").transform[0], 1.5);
    ASSERT_EQ(child("txtTitle").filters.size(), 1u);
    EXPECT_EQ(child("txtTitle").filters[0].strength, 4);

    // "Not set" and the empty string stay apart.
    EXPECT_EQ(child("btnPlain").str("label"), std::optional<std::string>(""));
    EXPECT_EQ(child("btnOk").str("label"), std::optional<std::string>("OK"));
    EXPECT_FALSE(child("inputName").str("text").has_value());
    // The second argument comes back when the parameter is not set. NaN is unequal even to itself,
    // so the check has to be isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(child("btnPlain").number("fontSize", std::nan(""))));
    EXPECT_EQ(child("tabs").list("dataProvider"), (std::vector<std::string>{"a", "2"}));
    EXPECT_EQ(child("nav").list("screenList"), (std::vector<std::string>{"page1", "page2"}));
}

// Two children: a text field "a" and a button "b" with parameters.
const std::string AB = R"({"name": "a", "kind": "TextField", "x": 0, "y": 0, "width": 1, "height": 1},
    {"name": "b", "kind": "KvButtonTP", "x": 0, "y": 0, "width": 1, "height": 1, "params": {"label": "x"}})";

// A message goes from the outside in: the layout, then the child's index and name if the fault
// lies in a child, then the field. A misspelt parameter of the second child thus reads "child 1
// (b), field params.lable". The texts are compared whole, so rewording one in the reader means
// changing its row here.
TEST(LayoutReaderTest, MistakesNameTheLayoutTheChildAndTheField)
{
    // The document is a std::string because several rows are joined from pieces around AB.
    struct Case {
        std::string json;
        const char* error;
    };
    // The later rows also fix the order of the checks on the two lists. Against AB, ["a"] names 1
    // of 2 children and fails on the count. ["a", "a"] and ["a", "c"] have the right count, so the
    // repeated and the unknown name are reported instead. In the last row the children are a, b
    // and a: two names for three children would fail the count as well, yet the message is about
    // uniqueness, so that check comes first.
    const Case cases[] = {
        {R"({"children": []})", "layout L, field class: expected a non-empty string"},
        {R"({"class": "L"})", "layout L, field children: expected a list of children"},
        {R"({"class": "L", "children": [{"name": "a", "kind": "UIImage", "x": 0, "y": 0, "width": 1}]})",
         "layout L, child 0 (a), field height: missing"},
        {R"({"class": "L", "children": [{"name": "a", "kind": "UIImage", "x": "1", "y": 0, "width": 1, "height": 1}]})",
         "layout L, child 0 (a), field x: expected a number"},
        {R"({"class": "L", "children": [{"name": "a", "kind": "TextField", "x": 0, "y": 0, "width": 1, "height": 1},
             {"name": "b", "kind": "KvButtonTP", "x": 0, "y": 0, "width": 1, "height": 1, "params": {"lable": "x"}}]})",
         "layout L, child 1 (b), field params.lable: not a parameter of KvButtonTP"},
        {R"({"class": "L", "children": [{"name": "b", "kind": "KvUIInputTP", "x": 0, "y": 0, "width": 1, "height": 1,
             "params": {"maxChars": 1.5}}]})",
         "layout L, child 0 (b), field params.maxChars: expected an integer"},
        {R"({"class": "L", "children": [{"name": "bar", "kind": "UIProgressBar", "x": 0, "y": 0, "width": 1,
             "height": 1, "params": {"color": 1.5}}]})",
         "layout L, child 0 (bar), field params.color: expected an integer"},
        {R"({"class": "L", "children": [{"name": "bar", "kind": "UIProgressBar", "x": 0, "y": 0, "width": 1,
             "height": 1, "params": {"isShowBg": "no"}}]})",
         "layout L, child 0 (bar), field params.isShowBg: expected a boolean"},
        {R"({"class": "L", "children": [{"name": "t", "kind": "TextField", "x": 0, "y": 0, "width": 1, "height": 1,
             "align": "middle"}]})",
         "layout L, child 0 (t), field align: expected \"left\", \"center\" or \"right\""},
        {R"({"class": "L", "children": [{"name": "p", "kind": "UILocationPoint", "x": 0, "y": 0, "width": 0, "height": 0,
             "params": {}}]})",
         "layout L, child 0 (p), field params: only placeholders carry parameters"},
        {R"({"class": "L", "children": [{"name": "p", "kind": "UIImage", "x": 0, "y": 0, "width": 0, "height": 0,
             "colour": 1}]})",
         "layout L, child 0 (p), field colour: unknown field"},
        {R"({"class": "L", "children": [{"name": "p", "kind": "UIImage", "x": 0, "y": 0, "width": -1, "height": 0}]})",
         "layout L, child 0 (p), field width: negative size"},
        {R"({"class": "L", "declared": ["a"], "children": [)" + AB + "]}",
         "layout L, field declared: names 1 of the 2 children"},
        {R"({"class": "L", "declared": ["a", "a"], "children": [)" + AB + "]}",
         "layout L, field declared: a named twice"},
        {R"({"class": "L", "declared": ["a", "c"], "children": [)" + AB + "]}",
         "layout L, field declared: no child named c"},
        {R"({"class": "L", "declared": "a", "children": [)" + AB + "]}",
         "layout L, field declared: expected a list of child names"},
        {R"({"class": "L", "assigned": ["a"], "children": [)" + AB + "]}",
         "layout L, field assigned: a has no parameters"},
        {R"({"class": "L", "assigned": [], "children": [)" + AB + "]}",
         "layout L, field assigned: names 0 of the 1 children with parameters"},
        {R"({"class": "L", "declared": ["b", "a"], "children": [)" + AB +
             R"(, {"name": "a", "kind": "TextField", "x": 0,
             "y": 0, "width": 1, "height": 1}]})",
         "layout L, field declared: the name a is not unique"},
    };
    // The error string is new for each row, so a message left from the row before cannot satisfy
    // the comparison.
    for (const Case& c : cases) {
        std::string error;
        // The name passed in is what the messages use, which is why the row without a class can
        // still say "layout L".
        EXPECT_FALSE(LayoutReader::read(c.json, "L", &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    std::string error;
    EXPECT_FALSE(LayoutReader::read("{\"class\": ", "Broken", &error));
    // A result of 0 from rfind with start 0 means the text begins with the prefix. The wording
    // after the prefix is left open for text that is not valid JSON.
    EXPECT_EQ(error.rfind("layout Broken: ", 0), 0u) << error;
}

// The display order of the document, the designer's declaration order and the order of the parameter
// assignments are three orders; the trace follows the last, each child's parameters in document order.
TEST(LayoutReaderTest, DeclaredAndAssignedOrdersAndTheParameterTrace)
{
    // The children a, b and c have the indices 0, 1 and 2. Of these, a carries no parameters and
    // so may not appear in the assigned list.
    const char* json = R"({"class": "L", "declared": ["c", "a", "b"], "assigned": ["b", "c"], "children": [
        {"name": "a", "kind": "TextField", "x": 0, "y": 0, "width": 1, "height": 1},
        {"name": "b", "kind": "KvButtonTP", "x": 0, "y": 0, "width": 1, "height": 1,
         "params": {"label": "开始", "buttonType": "greenButton"}},
        {"name": "c", "kind": "UITabBar", "x": 0, "y": 0, "width": 1, "height": 1,
         "params": {"imageSkin": "tabButton", "direction": "vertical", "dataProvider": ["case1", 14], "spacex": -10}}]})";
    std::string error;
    auto layout = LayoutReader::read(json, "L", &error);
    ASSERT_TRUE(layout) << error;
    // Names are resolved to indices into children: c, a, b becomes 2, 0, 1, and below it b, c
    // becomes 1, 2.
    EXPECT_EQ(layout->declared, (std::vector<std::size_t>{2, 0, 1}));
    EXPECT_EQ(layout->assigned, (std::vector<std::size_t>{1, 2}));
    // Each child's assignments stand between componentInspectorSetting = true and = false, and b
    // is finished before c begins. Values are printed plainly: the mixed list gives [case1, 14]
    // and the negative spacing -10.
    EXPECT_EQ(
        parameterTrace(*layout),
        (std::vector<std::string>{"b.componentInspectorSetting = true", "b.label = 开始", "b.buttonType = greenButton",
                                  "b.componentInspectorSetting = false", "c.componentInspectorSetting = true",
                                  "c.imageSkin = tabButton", "c.direction = vertical", "c.dataProvider = [case1, 14]",
                                  "c.spacex = -10", "c.componentInspectorSetting = false"}));

    // Without the lists both follow the document: the declared order is the display order and only the
    // children with parameters are assigned.
    layout = LayoutReader::read(R"({"class": "L", "children": [)" + AB + "]}", "L", &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->declared, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(layout->assigned, (std::vector<std::size_t>{1}));
}

TEST(LayoutReaderTest, ProgressBarOptionsReadWithTheirDefaults)
{
    std::string error;
    auto layout = LayoutReader::read(R"({"class": "L", "children": [
        {"name": "plain", "kind": "UIProgressBar", "x": 0, "y": 0, "width": 1, "height": 1,
         "params": {"progressType": "normalBar"}},
        {"name": "attr", "kind": "UIProgressBar", "x": 0, "y": 0, "width": 1, "height": 1,
         "params": {"progressType": "colorBar", "isShowBg": false, "color": 16711680, "bright": -0.25}}]})",
                                     "L", &error);
    ASSERT_TRUE(layout) << error;
    // This bar sets nothing but its type, so the values below are the defaults. The background
    // default is true, which means that leaving isShowBg out and setting it to false give
    // different bars.
    const auto plain = KvUIProgressBarBase::of(layout->children[0]);
    EXPECT_EQ(plain.progressType, std::optional<std::string>("normalBar"));
    EXPECT_TRUE(plain.isShowBg);
    EXPECT_EQ(plain.color, 0);
    EXPECT_EQ(plain.bright, 0);
    const auto attr = KvUIProgressBarBase::of(layout->children[1]);
    EXPECT_FALSE(attr.isShowBg);
    // 16711680 is 255 * 65536, so the plain decimal number in the document is red in 0xRRGGBB
    // form.
    EXPECT_EQ(attr.color, 0xFF0000);
    EXPECT_EQ(attr.bright, -0.25);

    // Built in code rather than read, a colour that is not an int reads as 0.
    LayoutChild child = layout->children[1];
    // Three ways not to be an int: a fraction, not a number, and a value far above the largest
    // 32-bit int. Converting the last two directly would be undefined in C++, so the value has to
    // be checked before the cast. The reader refuses a fractional colour outright, as the table of
    // mistakes shows.
    for (double bad : {1.5, std::nan(""), 1e12}) {
        // The child is a copy, so overwriting its parameter leaves the layout that was read
        // unchanged.
        child.params["color"] = bad;
        EXPECT_EQ(KvUIProgressBarBase::of(child).color, 0) << bad;
    }
}

TEST(LayoutReaderTest, DeepDocumentsAreRefusedWithoutRecursion)
{
    // 100000 brackets are opened and none is closed. A reader calling itself once per level would
    // need as many nested calls and could run out of stack, so the depth has to be dealt with
    // before the nesting is followed. The wording of the refusal is not checked, just that there
    // is one.
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(LayoutReader::read(deep, "Deep", &error));
    EXPECT_FALSE(error.empty());
}

// A layout that is nothing but children is refused by name before a window builds a million display objects.
TEST(LayoutReaderTest, LayoutsWithTooManyChildrenAreRefused)
{
    // Builds a valid document of the given size. The names run __id0_, __id1_ and so on, so no two
    // are alike, and a comma precedes each child but the first. Nothing but the number of children
    // can therefore be the reason for a refusal.
    auto layout = [](unsigned count) {
        std::string json = R"({"class": "Wide", "children": [)";
        for (unsigned i = 0; i < count; ++i)
            json += (i ? "," : "") + std::string(R"({"name": "__id)") + std::to_string(i) +
                    R"(_", "kind": "UILocationPoint", "x": 0, "y": 0, "width": 0, "height": 0})";
        return json + "]}";
    };
    std::string error;
    // The bound is inclusive: exactly kMaxChildren children are accepted, and one more is refused.
    const auto full = LayoutReader::read(layout(LayoutReader::kMaxChildren), "Wide", &error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->children.size(), LayoutReader::kMaxChildren);
    // The count stops the reading at the first child past the bound, just past its opening brace.
    const std::string first = layout(LayoutReader::kMaxChildren + 1);
    // rfind lands on the opening brace of the last child, which is the first one past the bound;
    // adding 1 steps over that brace.
    const std::size_t offset = first.rfind(R"({"name")") + 1;
    // The three documents are the same text up to that child, so one offset fits them all. An
    // equal offset for a million children shows that the reading stops there instead of going
    // through the rest first.
    for (const unsigned count : {LayoutReader::kMaxChildren + 1, 5000u, 1000000u}) {
        SCOPED_TRACE(count);
        EXPECT_FALSE(LayoutReader::read(layout(count), "Wide", &error));
        EXPECT_EQ(error, "layout Wide: JSON array longer than " + std::to_string(LayoutReader::kMaxChildren) +
                             " elements at offset " + std::to_string(offset));
    }
}

TEST(LayoutLibraryTest, ParsesEachLayoutOnceAndRefusesAWrongDocument)
{
    test::UiClean clean;
    ASSERT_TRUE(LayoutLibrary::add("A", R"({"class": "A", "children": []})"));
    LayoutDefPtr first = LayoutLibrary::get("A");
    // Compares pointers, so equality means the very same definition and not an equal copy. Whoever
    // holds one shares it with the other users of that layout.
    EXPECT_EQ(LayoutLibrary::get("A"), first);
    // One add and two gets cost a single parse.
    EXPECT_EQ(LayoutLibrary::parseCount(), 1u);

    // No resource manager, so nothing to load: null, and nothing parsed.
    EXPECT_FALSE(LayoutLibrary::get("Missing"));
    // A miss is asked for twice because a failed lookup must not leave anything behind that the
    // second call would return.
    EXPECT_FALSE(LayoutLibrary::get("Missing"));
    EXPECT_EQ(LayoutLibrary::parseCount(), 1u);

    // A document of another class is refused.
    EXPECT_FALSE(LayoutLibrary::add("B", R"({"class": "A", "children": []})"));
    // The refused document is not stored under its own name either, so B stays unknown.
    EXPECT_FALSE(LayoutLibrary::get("B"));
    // The id is the layout name between "ui/layout/" and ".json"; a resource table has to list a
    // layout under exactly this id for it to be found.
    EXPECT_EQ(LayoutLibrary::resourceId("LoginSceneUIMC"), "ui/layout/LoginSceneUIMC.json");
}

} // namespace
} // namespace kv::ui

#include "ui/layout/Placeholders.h"

namespace kv::ui {
namespace {

// The first three children have no params object at all and the last sets one value, so both a
// missing object and a partly filled one must give the defaults.
TEST(PlaceholdersTest, UnsetParametersReadAsTheBasesDefaults)
{
    std::string error;
    auto def = LayoutReader::read(
        R"({"class": "P", "children": [
            {"name": "b", "kind": "KvButtonTP", "x": 0, "y": 0, "width": 1, "height": 1},
            {"name": "i", "kind": "KvUIInputTP", "x": 0, "y": 0, "width": 1, "height": 1},
            {"name": "f", "kind": "FlaProgressBar", "x": 0, "y": 0, "width": 1, "height": 1},
            {"name": "t", "kind": "UITabBar", "x": 0, "y": 0, "width": 1, "height": 1, "params": {"spacex": -10}}]})",
        "P", &error);
    ASSERT_TRUE(def) << error;
    auto button = KvUIButtonBase::of(def->children[0]);
    // An unset font size is NaN for a button but 0 for a tab bar, as checked further down. Code
    // that handles both cannot use one test for "not set".
    EXPECT_TRUE(std::isnan(button.fontSize));
    EXPECT_FALSE(button.label);
    auto input = KvUIInputBase::of(def->children[1]);
    // The default text colour is white, not the 0 that the progress bar has for its colour.
    EXPECT_EQ(input.inputTextColor, 0xFFFFFF);
    EXPECT_EQ(input.bgAlpha, 0);
    EXPECT_FALSE(input.displayAsPassword);
    EXPECT_EQ(KvFlaProgressBarBase::of(def->children[2]).direction, "horizontal");
    auto tabs = KvUITabBarBase::of(def->children[3]);
    // The one value that is set comes through, negative sign included, without disturbing its
    // neighbours.
    EXPECT_EQ(tabs.spacex, -10);
    EXPECT_EQ(tabs.fontSize, 0);
    // The list is absent rather than empty, so callers have to test it before reading it.
    EXPECT_FALSE(tabs.dataProvider);
}

} // namespace
} // namespace kv::ui
