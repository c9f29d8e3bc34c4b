#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/hero/HeroReveal.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Image;
class Tween;
} // namespace kv::scene

namespace kv::heroes {

class MercenaryImageUI;
class MercenaryModelUI;

// The new-hero reveal: for each queued hero a light burst, the portrait popping in over drifting light spots,
// a tap, the portrait shrinking away and the hero's model with its name and OK; OK goes on to the next hero or
// closes. Every close hands back to the draw results, which go on with what they hold.
class MercenaryAddUI : public ui::KvUIBase, public game::HeroReveal {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::mercenaryAddUI;
    static constexpr std::string_view LAYOUT = "MercenaryAddUIMC";
    static constexpr std::string_view UI_RES = "ui/mercenaryUI/mercenaryAddUI.atf";
    static constexpr double LIGHT_TIME = 1.3;
    static constexpr double POP_IN_TIME = 0.7;
    static constexpr double SHRINK_TIME = 0.4;
    static constexpr double BG_WIDTH = 212;
    static constexpr double BG_HEIGHT = 141;
    static constexpr std::uint32_t SPOT_COLOURS[3] = {0xFFFFFF, 0x58D05A, 0x17DBC5};

    using Random = std::function<double()>;
    // `random` draws in [0, 1) for the light field; a seeded source gives the same field every run.
    explicit MercenaryAddUI(Random random);
    ~MercenaryAddUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    bool isShow() const override { return m_isShow; }
    void setIsShow(bool value) { m_isShow = value; }
    void addMerList(const std::string& merId) override;
    void addMerList(const std::vector<std::string>& merList);
    void starShowMercenary(const std::string& merId, bool isShowUpText = false) override;
    void starShowMercenary(const std::vector<std::string>& merList, bool isShowUpText = false) override;
    const std::vector<std::string>& merList() const { return m_merList; }
    const std::string& mId() const { return m_mId; }

    MercenaryImageUI* merImg() const { return m_merImg.get(); }
    MercenaryModelUI* merModel() const { return m_merModel.get(); }
    scene::Image* lightImg() const { return m_lightImg.get(); }
    scene::Image* bg() const { return m_bgImage.get(); }
    scene::Sprite* bgEffect() const { return m_bgEffect.get(); }
    scene::Sprite* bg2Effect() const { return m_bg2Effect.get(); }
    // The backdrop's scale that covers `view` with the 212 by 141 design picture.
    static double coverScale(const scene::Rectangle& view);
    // Listening for the tap that shrinks the portrait.
    bool waitsForTap() const { return static_cast<bool>(m_touch); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void startReveal(bool isShowUpText);
    void onComplete();
    void onTouch(scene::Event& event);
    void onCompleteTouch();
    void onModelOK();
    void buildLightField();
    void showOneTween(std::size_t index);
    void stopTween(const std::shared_ptr<scene::Tween>& tween);
    void placeLight();
    double random() { return m_random ? m_random() : 0.5; }

    Random m_random;
    std::vector<std::string> m_merList;
    bool m_isShow = false;
    std::string m_mId;
    std::shared_ptr<MercenaryImageUI> m_merImg;
    std::shared_ptr<MercenaryModelUI> m_merModel;
    std::shared_ptr<scene::Sprite> m_mcPoint;
    std::shared_ptr<scene::Sprite> m_modelPoint = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Image> m_bgImage;
    std::shared_ptr<scene::Sprite> m_bg = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Sprite> m_bgEffect = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Sprite> m_bg2Effect = std::make_shared<scene::Sprite>();
    std::vector<std::pair<std::shared_ptr<scene::Image>, std::shared_ptr<scene::Tween>>> m_allFacula;
    std::shared_ptr<scene::Image> m_lightImg;
    std::shared_ptr<scene::Tween> m_lightTween;
    std::shared_ptr<scene::Tween> m_imgTween;
    scene::Subscription m_touch;
    scene::Subscription m_firstOnStage;
};

} // namespace kv::heroes
