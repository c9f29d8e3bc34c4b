#pragma once
// What the hero screens' cases share: a run of their own on a headless stage, the demo content's windows with the
// common skins cut from its atlases, and the player and hero records the world would send.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include <rapidjson/document.h>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "scene/display/Sprite.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/TestJson.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"

namespace kv::heroes::test {

using kv::test::json;

// The hero screens' cases: the demo windows (startWindows) with the hero model's records.
class HeroWindowsFixture : public kv::test::DemoWindowsFixture<> {
protected:
    // The click limiters count on the test's clock.
    void clockOnTheLoop()
    {
        base::Environment::setAppClock([this] { return static_cast<std::int64_t>(m_stage.loop.now()); });
    }
    // The window layer and the message boxes over it.
    void showLayer()
    {
        m_layer = std::make_shared<scene::Sprite>();
        ui::KvUIManager::initUI(m_layer);
        ui::MessageManager::init();
    }
    void TearDown() override
    {
        base::Environment::setAppClock({});
        DemoWindowsFixture::TearDown();
    }

    static void setPlayer(std::int32_t gold, std::uint32_t level)
    {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.gold = gold;
            info.level = level;
        });
    }
    // The hero model's records, as the server lists them.
    static void list(std::initializer_list<std::shared_ptr<net::messages::MercenaryInfo>> records)
    {
        net::messages::MercenaryCheckNotify notify;
        notify.mercenaryList = records;
        game::MercenaryManager::applyCheck(notify);
    }

    std::shared_ptr<scene::Sprite> m_layer;
};

} // namespace kv::heroes::test
