#pragma once
// What the hero screens' cases share: a run of their own on a headless stage, the demo content's windows with the
// common skins cut from its atlases, and the player and hero records the world would send.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceManager.h"
#include "engine/core/JugglerManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "scene/display/Sprite.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonSkins.h"

namespace kv::heroes::test {

// The document of a JSON text; a text that does not parse fails the case.
inline rapidjson::Document json(std::string_view text)
{
    rapidjson::Document document;
    EXPECT_EQ(base::JSONUtil::parse(document, text), "") << text;
    return document;
}

class HeroWindowsFixture : public ::testing::Test {
protected:
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<> m_caseRun;
    std::optional<ui::CommonSkins> skins;

    // The engine, these layouts and atlases of the demo content, the skins cut from them and the windows' juggler.
    void startWindows(std::initializer_list<const char*> layouts, std::initializer_list<std::string> atlases)
    {
        kv::test::startEngine(m_stage);
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoWindows(m_stage.loop, layouts, atlases));
        skins.emplace();
        if (!engine::JugglerManager::uiJuggler())
            engine::JugglerManager::initJuggler();
    }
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
        base::ResourceManager::clearInstance();
    }

    static void setPlayer(std::int32_t gold, std::uint32_t level)
    {
        net::messages::EnterWorldAnswer answer;
        answer.playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        answer.playerInfo->gold = gold;
        answer.playerInfo->level = level;
        game::LocalPlayerManager::onPlayerEnterWorld(answer);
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
