#pragma once
// The demo's layouts as their windows create them: the children in the order each layout declares them with
// their kinds, and what creating the layout assigns, child by child and parameter by parameter (parameterTrace).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "ui/layout/LayoutDef.h"
#include "ui/layout/LayoutReader.h"

namespace kv::ui {
namespace {

struct Expected {
    const char* layout;
    std::vector<std::string> declared; // "name Kind"
    std::vector<std::string> trace;
};

inline LayoutDefPtr demoLayout(const std::string& className)
{
    const auto path = test::sourceDir() / "demo" / "world" / "content" / "ui" / "layout" / (className + ".json");
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto layout = LayoutReader::read(text, className, &error);
    EXPECT_TRUE(layout) << className << ": " << error;
    return layout;
}

inline void expectLayouts(const std::vector<Expected>& all)
{
    for (const Expected& e : all) {
        SCOPED_TRACE(e.layout);
        auto layout = demoLayout(e.layout);
        if (!layout)
            continue;
        std::vector<std::string> declared;
        for (std::size_t i : layout->declared)
            declared.push_back(layout->children[i].name + " " + layout->children[i].kind);
        EXPECT_EQ(declared, e.declared);
        EXPECT_EQ(parameterTrace(*layout), e.trace);
    }
}

} // namespace
} // namespace kv::ui
