/*
 * Restarts the test run, reads five layout files into the layout library, then installs the
 * language pack and a game version. The struct is not itself a gtest fixture, so a test has to
 * call setUp before it relies on any of this, and tearDown when it is done.
 */
#pragma once
// The login windows' test set-up: their layouts from the fixtures, a small language pack, and a clean slate of
// the window system's and the game context's class-wide state.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "game/GameContext.h"
#include "game/LoginFlow.h"
#include "shell/services/DataCollecterManager.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::game::test {

struct LoginWindowsFixture {
    void setUp()
    {
        run.restart();
        for (const char* layout :
             {"LoginSceneUIMC", "ServerListUIMC", "ServerListBarUIMC", "servierSelectBarUIMC", "ReConnectUIMC"}) {
            std::ifstream in(kv::test::fixturePath(std::string("game/layout/") + layout + ".json"), std::ios::binary);
            // A failed assertion returns from setUp alone, leaving the remaining layouts, the pack
            // and the version unset; the calling test goes on unless it checks for fatal failures.
            ASSERT_TRUE(ui::LayoutLibrary::add(layout, std::string(std::istreambuf_iterator<char>(in), {}))) << layout;
        }
        auto pack = std::make_shared<rapidjson::Document>();
        // The parser answers with an error text, so the empty string means success.
        ASSERT_EQ(base::JSONUtil::parse(*pack, R"({
            "LoginScene": {"changCount": "Switch", "ver": "v_%0_"},
            "serverList": {"txtName": "SERVERS", "starGame": "START", "fu": "服", "0": "ok", "1": "busy",
                           "2": "full", "3": "down", "4": "new"}})"),
                  "");
        ui::DiversityManager::init(pack);
        GameContext::setGameVer("1.2.3");
    }
    void tearDown() { run.end(); }

    TestRunContext run;
};

} // namespace kv::game::test
