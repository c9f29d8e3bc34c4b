#pragma once
// The demo content's files, read as the client's loader would leave them in the resource manager.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

namespace kv::test {

inline std::filesystem::path demoContent() { return sourceDir() / "demo" / "world" / "content"; }

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A compressed texture of the demo content as bytes and its frame list as text, as the configuration bag
// preloads them.
inline void addDemoAtlas(std::string_view res)
{
    const std::string text = readFile(demoContent() / res);
    ASSERT_FALSE(text.empty()) << res;
    UiResources::add(std::string(res), std::make_shared<base::Bytes>(text.begin(), text.end()));
    UiResources::add(std::string(res) + ".xml", readFile(demoContent() / (std::string(res) + ".xml")));
}

} // namespace kv::test
