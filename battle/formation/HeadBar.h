#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"
#include "scene_events/geom/Point.h"
#include "ui/MemberTable.h"

namespace kv::net::messages {
class MercenaryInfo;
}
namespace kv::scene {
class Image;
class TouchEvent;
} // namespace kv::scene

namespace kv::battle {

// A hero head: the portrait, four side marks coloured by the hero type's link table and lit where the side
// links, an HP bar and a death cover for battle series, and the effects of the formation screen. A tap asks
// its owner to put the hero on the formation being edited or take it off; a drag of a head on that formation
// moves a copy and asks to move the hero to the site it is dropped on. Make heads with create().
class HeadBar : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "MercenayHeadUIMC";
    static constexpr std::string_view MATRIX_HEAD_EFF = "Matrix_head_eff";
    static constexpr std::string_view MATRIX_HEADSHOW_EFF = "Matrix_headshow_eff";
    static constexpr std::string_view MATRIX_RANKSKILLOPEN_DOWN_EFF = "Matrix_rankskillopen_down_eff";
    static constexpr std::string_view COMMON_CLICK_SOUND_RES = "effectSound/ui/clickButton.mp3";
    // Side states of the marks "hmc_<colour>_<state>".
    static constexpr std::int32_t LINKED = 0;
    static constexpr std::int32_t OPEN = 1;
    static constexpr std::int32_t CLOSED = 2;

    // (hero id, head, put on) for a tap; the owner takes the hero off when the last is false.
    using UpFn = std::function<void(const std::string& merId, HeadBar& bar, bool upMartix)>;
    // (drag copy or null, drag ended, stage point) while dragging; the copy comes with the first move and the end.
    using MoveFn = std::function<void(const std::shared_ptr<HeadBar>& copy, bool remove, scene::Point gPoint)>;
    using ChangeFn = std::function<void(scene::Point gPoint, std::int32_t site)>;
    using AloneFn = std::function<void(std::int32_t type, std::int32_t site)>;
    using InfoPtr = std::shared_ptr<net::messages::MercenaryInfo>;

    static std::shared_ptr<HeadBar> create();
    HeadBar();
    ~HeadBar() override;

    void setInfo(const std::string& merId, bool isAlone = false, std::int32_t aloneRank = -1);
    const std::string& mercenaryId() const { return m_mercenaryId; }
    std::int32_t site() const { return m_site; }
    void setSite(std::int32_t site) { m_site = site; }

    void setSkillIsOn(std::int32_t dir, std::int32_t isOn, std::int32_t aloneRank = -1);
    void resetAllSkill();
    void showEff(bool on);
    void playFullMarEff();
    void showfullattrEff(std::string_view dir);
    void setBloodInfo(double value);

    void setUpCallBack(UpFn fn) { m_upFun = std::move(fn); }
    void setMoveCallBack(MoveFn fn) { m_fun = std::move(fn); }
    void setChangeMartixCallBack(ChangeFn fn) { m_moveEndFun = std::move(fn); }
    void setAloneUICallBack(AloneFn fn) { m_func = std::move(fn); }

    std::shared_ptr<HeadBar> clone() const;
    void mdispose();

    // The tap the list row decides on: put on or take off, or the alone callback.
    void upDownMartix();
    // The drag of a head on the formation being edited, in stage coordinates.
    void dragMoved(scene::Point global);
    void dragEnded(scene::Point global);

    std::int32_t useFul = 0;
    std::int32_t type = 0;
    std::int32_t level = 0;
    bool isOnMartix = false;
    std::int32_t isDie = 1;
    InfoPtr mercenaryInfo;

    // What a side mark shows now ("" before any is set), and the parts a screen or a test looks at.
    const std::string& sideFrame(std::int32_t dir) const { return m_sideFrames[static_cast<std::size_t>(dir)]; }
    scene::Image* sideImage(std::int32_t dir) const { return m_skill[static_cast<std::size_t>(dir)].get(); }
    scene::Image* bloodUp() const { return m_bloodUp.get(); }
    scene::Image* bloodDown() const { return m_bloodDown.get(); }
    scene::Image* cover() const { return m_mask.get(); }
    scene::Image* deathMark() const { return m_imgstate.get(); }
    scene::Sprite* iconItem() const { return m_iconItem.get(); }
    bool hasHeadEffect() const { return m_headeff != nullptr; }
    bool dragging() const { return m_clone != nullptr; }

private:
    void build();
    void setHeadUI(bool isAlone, std::int32_t aloneRank);
    void setColor(std::int32_t aloneRank);
    void dirImgFactor(std::int32_t dir, std::int32_t color, std::int32_t isOnMatrix, std::int32_t aloneRank);
    void initSkillImg();
    void onTouchHander(scene::TouchEvent& event);
    std::shared_ptr<scene::DisplayObject> effect(std::string_view code, double x, double y, std::int32_t loop);
    static void drop(std::shared_ptr<scene::DisplayObject>& effect);

    ui::MemberTable m_members;
    std::shared_ptr<scene::Sprite> m_fenten;
    std::shared_ptr<scene::Sprite> m_iconItem;
    std::shared_ptr<scene::Image> m_portrait;
    std::array<std::shared_ptr<scene::Image>, 4> m_skill;
    std::array<std::string, 4> m_sideFrames;
    std::shared_ptr<scene::Image> m_mask;
    std::shared_ptr<scene::Image> m_imgstate;
    std::shared_ptr<scene::Image> m_bloodUp;
    std::shared_ptr<scene::Image> m_bloodDown;
    std::string m_mercenaryId;
    std::int32_t m_site = 0;
    std::array<std::int32_t, 4> m_dirColor{};
    bool m_hasColors = false;
    UpFn m_upFun;
    MoveFn m_fun;
    ChangeFn m_moveEndFun;
    AloneFn m_func;
    std::shared_ptr<scene::DisplayObject> m_headeff;
    std::shared_ptr<scene::DisplayObject> m_fullEff;
    std::shared_ptr<scene::DisplayObject> m_upEff;
    std::shared_ptr<scene::DisplayObject> m_downEff;
    std::shared_ptr<HeadBar> m_clone;
    bool m_touchMoved = false;
};

} // namespace kv::battle
