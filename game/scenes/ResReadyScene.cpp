/*
 * Covers the screen with a progress bar while the resources of the town and the effects load, then
 * makes their textures and enters the world. create() runs gather() to list the names and
 * startLoading() to load them through a resource bag, whose events drive the bar and end in
 * resLoaded(). That adds GameMainScene to the native stage, and its successful answer closes this
 * scene through closeReadyScene(). Loading problems are logged and passed over, so a missing
 * resource does not hold up the login.
 */
#include "game/scenes/ResReadyScene.h"

#include <algorithm>

#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "engine/texture/KvTextureManager.h"
#include "game/RunContext.h"
#include "game/scenes/GameMainScene.h"
#include "game/scenes/IResReadySources.h"
#include "platform/Log.h"
#include "scene/display/Quad.h"
#include "ui/KvUIManager.h"

namespace kv::game {

// Effects preloaded whatever the map holds; gather() adds the codes of the map tables after them.
// Keep the array size equal to the list: extra entries do not compile, and missing ones become
// empty codes.
const std::array<std::string_view, 30> ResReadyScene::EFFECT_CODES{
    "C_UIExpBall",
    "C_UIGoldBall",
    "C_AssembleBottom1",
    "C_AssembleBottom2",
    "C_AssembleSuccess1",
    "C_AssembleSuccess2",
    "C_AssembleSuccess3",
    "C_AssembleFail",
    "C_AssembleRight",
    "C_AssembleTop",
    "C_ITEMLEVELUP",
    "C_WeaponEquipAssemble",
    "C_WeaponEquipAssemble2",
    "C_SoulAddStar",
    "C_SoulAddExp",
    "C_SoulAddExpCrit",
    "C_SoulAddExpHighCrit",
    "C_SoulLevelUpStar",
    "C_SoulStarChangeEffect",
    "C_SoulEquipBarEffect",
    "C_LotteryRodEffect",
    "C_NoviceGuideMaskDisable",
    "C_NoviceGuideMaskYes",
    "C_Level_Up",
    "C_Actmap_Arena",
    "C_Actmap_Sp",
    "C_Left_Arena",
    "C_Function_Vs",
    "C_FullAttr_effect",
    "C_GemEffectCode",
};

void ResReadyScene::setSources(IResReadySources* sources)
{
    if (RunContext* run = RunContext::current())
        run->setResReadySources(sources);
}

IResReadySources* ResReadyScene::sources()
{
    RunContext* run = RunContext::current();
    return run ? run->resReadySources() : nullptr;
}

namespace {

constexpr std::uint32_t kProgressColor = 0x3C8CDC;
constexpr double kProgressHeight = 6;

// At least 1, so the quads keep a real size even when the engine reports 0.
double sceneSize(std::uint32_t value) { return std::max(1u, value); }

void appendFrameRes(std::vector<std::string>& list, const std::string& frameUrd)
{
    // A frame that names no resource adds nothing.
    if (auto res = engine::KvTextureFrameUrd(frameUrd).res())
        list.push_back(*res);
}

} // namespace

std::shared_ptr<ResReadyScene> ResReadyScene::create()
{
    // The run is given the scene before loading starts, because startLoading() can finish within
    // the call and closeReadyScene() finds the scene only through the run. The run's reference is
    // weak, so the caller or the display list must keep the scene alive.
    auto scene = std::make_shared<ResReadyScene>();
    if (RunContext* run = RunContext::current())
        run->resReadyScene() = scene;
    scene->gather();
    scene->startLoading();
    ui::KvUIManager::showUI(RECONNECT_UI_NAME, true, true);
    return scene;
}

ResReadyScene* ResReadyScene::sceneIns()
{
    RunContext* run = RunContext::current();
    // The temporary owner is gone on return: the pointer is good only while something else holds
    // the scene.
    return run ? run->resReadyScene().lock().get() : nullptr;
}

void GameMainScene::closeReady() { ResReadyScene::closeReadyScene(); }

void ResReadyScene::closeReadyScene()
{
    if (RunContext* run = RunContext::current()) {
        // The lock holds the scene through both calls, as its parent may have been the last other
        // owner.
        if (auto scene = run->resReadyScene().lock()) {
            scene->removeFromParent();
            scene->dispose();
        }
        run->resReadyScene().reset();
    }
    ui::KvUIManager::closeUI(RECONNECT_UI_NAME, false);
}

bool ResReadyScene::textureListFilterFun(std::string_view res)
{
    if (res.empty())
        return false;
    // Rejects names ending in .xml, which are loaded but are no textures. "a.xml" has length 5 and
    // its match at 1, which equals 5 - 4, so it is refused; "a.atf" has no match and passes. The
    // first match decides, so "a.xml.atf" passes too.
    const auto xml = res.find(".xml");
    return xml == std::string_view::npos || xml != res.size() - 4;
}

ResReadyScene::ResReadyScene()
{
    m_effectCodes.assign(EFFECT_CODES.begin(), EFFECT_CODES.end());
    auto& eng = engine::KvEng::instance();
    m_cover = std::make_shared<scene::Quad>(sceneSize(eng.sceneWidth()), sceneSize(eng.sceneHeight()), 0x000000);
    // Added before the bar, so that the bar draws on top of it.
    addChild(m_cover);
    m_progressBar = std::make_shared<scene::Quad>(sceneSize(eng.sceneWidth()), kProgressHeight, kProgressColor);
    // Sits on the bottom edge: in a scene 640 high its top is at 634.
    m_progressBar->setY(sceneSize(eng.sceneHeight()) - kProgressHeight);
    m_progressBar->setTouchable(false);
    addChild(m_progressBar);
    showProgress(0);
}

ResReadyScene::~ResReadyScene() { stopListening(); }

void ResReadyScene::gather()
{
    IResReadySources* sources = ResReadyScene::sources();
    // Without sources or a map configuration the town's part is skipped; the effect codes below
    // need only the sources.
    if (const base::JsonValue* config = sources ? sources->getMapConfig(MAIN_MAP_CODE) : nullptr) {
        const std::string bgRes = base::JSONUtil::getStr(config, {"bgRes"});
        if (!bgRes.empty())
            appendFrameRes(m_textureList, bgRes);
        for (const char* layer : {"bgLayer1", "bgLayer2", "bgLayer3", "frontLayer1", "frontLayer2"}) {
            const base::JsonValue* items = base::JSONUtil::getValue(config, {layer, "layerContent"});
            if (!items || !items->IsArray())
                continue;
            for (const base::JsonValue& item : items->GetArray()) {
                const std::string effCode = base::JSONUtil::getStr(&item, {"effCode"});
                const std::string frameUrd = base::JSONUtil::getStr(&item, {"frameUrd"});
                // An item with an effect code counts as an effect, and its frameUrd is then
                // ignored.
                if (!effCode.empty()) {
                    for (std::string& res : sources->getEffectRes(effCode))
                        m_textureList.push_back(std::move(res));
                } else if (!frameUrd.empty()) {
                    appendFrameRes(m_textureList, frameUrd);
                }
            }
        }
    }
    if (sources) {
        for (std::string& code : sources->mapEffectCodes())
            m_effectCodes.push_back(std::move(code));
        for (const std::string& code : m_effectCodes)
            for (std::string& res : sources->getEffectRes(code))
                m_effectTextureList.push_back(std::move(res));
    }
    // The effect names stay in both lists: this one is what gets loaded and goes to the town's
    // texture manager, while m_effectTextureList goes to the effect texture manager.
    m_textureList.insert(m_textureList.end(), m_effectTextureList.begin(), m_effectTextureList.end());
}

// Each way of failing to start calls resLoaded() directly with a made-up COMPLETE event, so the
// login goes on as if loading had ended.
void ResReadyScene::startLoading()
{
    base::ResourceManager* manager = base::ResourceManager::instance();
    if (!manager) {
        platform::logWarning("res ready: no resource manager; going on without preloading");
        scene::Event done(base::LoadingEvent::COMPLETE);
        resLoaded(done);
        return;
    }
    m_resBag = manager->getBag(BAG_NAME, true);
    for (const std::string& res : m_textureList)
        m_resBag->importResourceByUrd(res);
    base::ResourceBagLoader* loader = m_resBag->loader();
    if (!loader) {
        platform::logWarning("res ready: the bag " + std::string(BAG_NAME) +
                             " cannot load; going on without preloading");
        // Cleared so that resLoaded() does not look for a loader in this bag.
        m_resBag = nullptr;
        scene::Event done(base::LoadingEvent::COMPLETE);
        resLoaded(done);
        return;
    }
    // Attached before load(), so that no event raised while it starts is missed.
    loader->addEventListener(base::LoadingEvent::ITEM_LOAD, this, &ResReadyScene::onItemDone);
    loader->addEventListener(base::LoadingEvent::ITEM_ERROR, this, &ResReadyScene::onItemDone);
    loader->addEventListener(base::LoadingEvent::COMPLETE, this, &ResReadyScene::resLoaded);
    try {
        m_resBag->load(MAX_PARALLEL_LOADS);
    } catch (const std::exception& error) {
        platform::logWarning(std::string("res ready: loading could not start: ") + error.what());
        stopListening();
        scene::Event done(base::LoadingEvent::COMPLETE);
        resLoaded(done);
    }
}

void ResReadyScene::onItemDone(scene::Event& event)
{
    auto& loading = static_cast<base::LoadingEvent&>(event);
    if (event.type() == base::LoadingEvent::ITEM_ERROR && loading.itemCurrent)
        platform::logWarning("res ready: " + loading.itemCurrent->id + " did not load; going on without it");
    const base::ResourceBagLoader* loader = m_resBag ? m_resBag->loader() : nullptr;
    // Failed items count as done, or the bar could never fill: 6 loaded and 2 failed of 10 give
    // 0.8.
    if (loader && loader->getItemsTotal() > 0)
        showProgress(static_cast<double>(loader->getItemsLoaded() + loader->getItemsError()) / loader->getItemsTotal());
}

void ResReadyScene::resLoaded(scene::Event& /*event*/)
{
    // Later calls do nothing, so the textures are made and the main scene added once.
    if (m_loaded)
        return;
    // This scene may be the last owner of itself only through the root scene, which stays put here.
    if (const base::ResourceBagLoader* loader = m_resBag ? m_resBag->loader() : nullptr;
        loader && loader->getItemsError() > 0)
        platform::logWarning("res ready: " + std::to_string(loader->getItemsError()) + " of " +
                             std::to_string(loader->getItemsTotal()) + " resources failed to load");
    // Must come before m_resBag is cleared, since the loader is reached through the bag.
    stopListening();
    m_resBag = nullptr;
    m_loaded = true;
    showProgress(1);

    // Filtered only now: the .xml descriptions had to be loaded with the rest, but no texture is
    // made from them.
    std::erase_if(m_textureList, [](const std::string& res) { return !textureListFilterFun(res); });
    std::erase_if(m_effectTextureList, [](const std::string& res) { return !textureListFilterFun(res); });
    IResReadySources* sources = ResReadyScene::sources();
    if (engine::KvTextureManager* mapTextures = sources ? sources->mainMapTextureManager() : nullptr)
        for (const std::string& res : m_textureList)
            mapTextures->createKvTexture(res, false, true);
    if (!m_effectTextureList.empty()) {
        engine::KvTextureManager* effectTextures = ui::KvUIManager::uiEffectTextureManager();
        for (const std::string& res : m_effectTextureList)
            effectTextures->createKvTexture(res, false, true);
    }
    // Kept to the end because joining the stage makes GameMainScene send its enter-world request,
    // and the textures should be there before the town shows.
    if (platform::NativeSprite* stage = GameMainScene::flashStage())
        stage->addChild(GameMainScene::inc());
    else
        platform::logWarning("res ready: no native stage to add the main scene to");
}

void ResReadyScene::showProgress(double fraction)
{
    // The bar is built at full scene width and scaled down: at 0.25 a scene 960 wide shows 240 of
    // it. At 0 it is hidden.
    m_progress = std::clamp(fraction, 0.0, 1.0);
    m_progressBar->setScaleX(m_progress);
    m_progressBar->setVisible(m_progress > 0);
}

// Removes the three listeners startLoading() adds; keep the two lists alike, as the loader would
// otherwise still hold a handler for this scene. Without a bag or a loader there is nothing to
// remove, so the destructor can call it after resLoaded() has let the bag go.
void ResReadyScene::stopListening()
{
    base::ResourceBagLoader* loader = m_resBag ? m_resBag->loader() : nullptr;
    if (!loader)
        return;
    loader->removeEventListener(base::LoadingEvent::ITEM_LOAD, this, &ResReadyScene::onItemDone);
    loader->removeEventListener(base::LoadingEvent::ITEM_ERROR, this, &ResReadyScene::onItemDone);
    loader->removeEventListener(base::LoadingEvent::COMPLETE, this, &ResReadyScene::resLoaded);
}

} // namespace kv::game
