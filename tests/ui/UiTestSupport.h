#pragma once
// Test support for the window system: the fixture layouts and a clean slate for the class-wide state.

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::test {

inline std::string readFixture(const std::string& relative)
{
    std::ifstream in(fixturePath(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads a fixture layout of tests/fixtures/ui/ into the layout library.
inline ui::LayoutDefPtr fixtureLayout(const std::string& className)
{
    ui::LayoutLibrary::add(className, readFixture("ui/" + className + ".json"));
    return ui::LayoutLibrary::get(className);
}

struct UiClean {
    UiClean() { reset(); }
    ~UiClean() { reset(); }
    static void reset()
    {
        ui::LayoutLibrary::clearAll();
        ui::KvUIManager::clearAll();
        ui::UITextureCache::clearAll();
        ui::KvUIBase::parseOtherCompenentFun = nullptr;
        ui::KvUIBase::kitControls = {};
    }
};

} // namespace kv::test
