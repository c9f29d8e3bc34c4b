#pragma once
// A feature's windows over the demo content: each case on a run of its own (FeatureRun with the feature layers'
// services it names) and a headless stage of the game's size.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonSkins.h"

namespace kv::test {

// A feature's screen on the engine: the run and the stage as below, the engine started on the stage and the
// windows' juggler made before the fixture's own SetUp loads what its screens read.
template <class... Services>
class FeatureScreenFixture : public ::testing::Test {
protected:
    HeadlessStageFixture m_stage{1152, 768};
    FeatureRun<Services...> m_caseRun;

    void SetUp() override
    {
        startEngine(m_stage);
        ensureUiJuggler();
    }
};

template <class... Services>
class DemoWindowsFixture : public ::testing::Test {
protected:
    HeadlessStageFixture m_stage{1152, 768};
    FeatureRun<Services...> m_caseRun;
    std::optional<ui::CommonSkins> skins;

    // The engine, these layouts and atlases of the demo content, the common skins cut from them and the windows'
    // juggler. Call it under ASSERT_NO_FATAL_FAILURE.
    void startWindows(std::initializer_list<const char*> layouts, std::initializer_list<std::string> atlases)
    {
        startEngine(m_stage);
        ASSERT_NO_FATAL_FAILURE(loadDemoWindows(m_stage.loop, layouts, atlases));
        skins.emplace();
        ensureUiJuggler();
    }
    // A window layer of the case's own on the stage, the window system's from now on.
    static std::shared_ptr<scene::Sprite> stageLayer()
    {
        auto layer = std::make_shared<scene::Sprite>();
        engine::KvEng::instance().sceneGraph()->stage()->addChild(layer);
        ui::KvUIManager::initUI(layer);
        return layer;
    }
    void TearDown() override { base::ResourceManager::clearInstance(); }
};

} // namespace kv::test
