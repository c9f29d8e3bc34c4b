/*
 * Shows one campaign area at a time and keeps the display parts, paging state, timers and
 * subscriptions that this needs. Five piece slots hold the current area and up to two neighbours
 * on each side, and each piece draws its picture through the texture manager owned here. Paging
 * comes in through the arrow calls or a touch, and the tweens that move pieces are kept as members
 * so that a running page can be stopped. The campaign model, client, surroundings and juggler are
 * borrowed, while pieces, strips, list and timers are held by smart pointers or by value.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/TimeLimiter.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "world/WorldMapAtlas.h"

namespace kv::engine {
class KvTextureManager;
}
namespace kv::game {
class CampaignModel;
}
namespace kv::net {
class GameClient;
}
namespace kv::scene {
class Image;
class Juggler;
class TouchEvent;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvCommonList;
class KvTextField;
} // namespace kv::ui

namespace kv::world {

class EliteBar;
class EliteSurroundings;
class VoskTollGate;
class VoskWorldAreaMapPiece;
class VoskWorldMapLayer;

// The world map: one area of the campaign at a time as a large picture over two scrolling strips, its
// neighbours smaller on each side, and the area's elite stages as a row list. The player pages with the arrows
// or a swipe; paging forward goes only into areas whose elite stages are open. Made once by the run; its
// command listeners are live from then on, shown or not.
class VoskWorldMapUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::VoskWorldMapUI;
    static constexpr std::string_view LAYOUT = "VoskWorldMapUIMC";
    // Both uiTextureResList and the scrolling strips use this one resource. VoskWorldMapLayer
    // stays empty if its frame cannot be had when it is built, so the resource has to be ready
    // before the strips are made.
    static constexpr std::string_view UI_RES = WORLD_MAP_UI_RES;
    static constexpr std::int64_t CHECK_MS = 1000;
    // Backward paging has an interval 300 ms shorter than forward paging, so the two directions
    // cannot share one fixed timer.
    static constexpr std::int64_t FORWARD_MS = 1000;
    static constexpr std::int64_t BACKWARD_MS = 700;
    static constexpr double PAGE_TIME = 1.0;
    static constexpr double AUTO_PAGE_DELAY = 1.5;
    static constexpr double TITLE_FADE = 0.4;
    static constexpr std::int32_t LIST_WIDTH = 880;
    static constexpr std::int32_t LIST_HEIGHT = 317;
    static constexpr std::int32_t TEXTURE_BUFFER = 4;

    // The model and surroundings are stored as references and the client and juggler as plain
    // pointers. None of them is owned, so each must outlive this window.
    VoskWorldMapUI(game::CampaignModel& model, net::GameClient* client, EliteSurroundings& surroundings,
                   scene::Juggler* juggler);
    // Defined out of line because KvTextureManager is only forward declared here, and the
    // unique_ptr that owns it needs the complete type to delete it.
    ~VoskWorldMapUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    // The opener asks for the highest open elite area instead of the player's current one.
    void setToMaxAct(bool value) { m_toMaxAct = value; }
    bool toMaxAct() const { return m_toMaxAct; }
    // The second argument is text, not a bool. Leaving it out passes the word "false", which is a
    // non-empty string, so it has to be compared by content and not tested for emptiness.
    void setArea(const std::string& areaCode, const std::string& move = "false");
    void showTollGateData(const std::string& areaCode, bool refreshDirection);
    // The event may be null, which lets code page without any touch; pageRequestPasses takes the
    // same nullable pointer.
    void dealLeft(scene::TouchEvent* e = nullptr);
    void dealRight(scene::TouchEvent* e = nullptr);
    void moveEffect(std::int32_t direction);
    void onUpData();
    void actLaction(const std::string& address);
    void deletFiger();
    void checkLeftRightImg(const std::string& areaCode);
    void onEliteActNotify();
    void onCounterCheck();
    void onContDownCheck();
    void onClose();
    // The player left for the login scene: nothing of this account stays shown.
    void clearPlayerState();

    const std::string& areaCode() const { return m_areaCode; }
    std::int32_t state() const { return m_state; }
    bool isMoveed() const { return m_isMoveed; }
    std::int32_t listActMapGateIndex() const { return m_listActMapGateIndex; }
    // Like the other pointer getters below, this lends a raw pointer without ownership. It is null
    // while the member is unset, and a caller must not keep it past the moment the window drops
    // that object.
    ui::KvCommonList* list() const { return m_listActMapGate.get(); }
    std::vector<EliteBar*> bars() const;
    scene::DisplayObject* leftImg() const { return m_leftImg.get(); }
    scene::DisplayObject* rightImg() const { return m_rightImg.get(); }
    // Visibility is tracked in its own flag, apart from the image pointer, so a non-null leftImg
    // does not mean that the arrow is shown.
    bool leftShown() const { return m_leftShown; }
    bool rightShown() const { return m_rightShown; }
    ui::KvTextField* areaName() const { return m_areaName.get(); }
    ui::KvTextField* txtNum() const { return m_txtNum.get(); }
    VoskWorldAreaMapPiece* pieceCurr() const { return m_pieceCurr.get(); }
    VoskWorldAreaMapPiece* pieceNext() const { return m_pieceNext.get(); }
    VoskWorldAreaMapPiece* pieceNext2() const { return m_pieceNext2.get(); }
    VoskWorldAreaMapPiece* piecePre() const { return m_piecePre.get(); }
    VoskWorldAreaMapPiece* piecePre2() const { return m_piecePre2.get(); }
    VoskWorldMapLayer* bg1Image() const { return m_bg1Image.get(); }
    VoskWorldMapLayer* bg2Image() const { return m_bg2Image.get(); }
    scene::Point pointCurrArena() const { return m_pointCurrArena; }
    scene::Point pointNextArena() const { return m_pointNextArena; }
    scene::Point pointNext2Arena() const { return m_pointNext2Arena; }
    engine::KvTextureManager* textures() const { return m_tManager.get(); }
    const std::map<std::string, std::shared_ptr<VoskTollGate>>& tempTollGate() const { return m_tempTollGate; }
    // The non-const overload hands out the live map, so a caller can add or drop gates directly.
    // Indexing it with an unknown code inserts a null gate; use find for a plain lookup.
    std::map<std::string, std::shared_ptr<VoskTollGate>>& tempTollGate() { return m_tempTollGate; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    // Work that needs a shared_ptr to this window cannot run in the constructor, since no
    // shared_ptr owns the object until construction has ended.
    void onConstructed() override;

private:
    void clear();
    std::shared_ptr<VoskWorldAreaMapPiece> makePiece(const rapidjson::Value* area, scene::Point at, double scale,
                                                     double alpha);
    // The piece may end up with another code than the one asked for: its constructor swaps a code
    // outside its table for the fallback. Compare with the window's own m_areaCode when the
    // requested area matters.
    std::shared_ptr<VoskWorldAreaMapPiece> makePiece(const std::string& code, scene::Point at, double scale,
                                                     double alpha);
    bool pageRequestPasses(scene::TouchEvent* e);
    void onTouch(scene::TouchEvent& e);
    void fadeTitle(double alpha);
    // Returns the tween so that the caller can keep it in one of the move members; without that
    // handle a running move could not be taken off the juggler again.
    std::shared_ptr<scene::Tween> moveTween(const std::shared_ptr<VoskWorldAreaMapPiece>& piece, scene::Point to,
                                            double scale, double alpha, std::string_view transition);
    void stopMoveTweens();
    void scrollListTo(double x);
    // The finger of the pointed row goes, whichever row is selected.
    void removePointedFinger();

    game::CampaignModel& m_model;
    net::GameClient* m_client;
    EliteSurroundings& m_surroundings;
    scene::Juggler* m_juggler;
    // Pieces are given this manager as a raw pointer. Members are destroyed in reverse order, so
    // with this one declared first the window lets go of its pieces before the manager goes; keep
    // it above them.
    std::unique_ptr<engine::KvTextureManager> m_tManager;
    base::TimeLimiter m_checkTime{CHECK_MS};
    std::int32_t m_state = 0;
    bool m_toMaxAct = false;
    std::int32_t m_listActMapGateIndex = 0;
    bool m_isMoveed = false;
    bool m_leftShown = false;
    bool m_rightShown = false;
    // NaN stands for no stored start position, as 0 is a valid x. NaN compares unequal even to
    // itself, so test it with std::isnan and not with ==.
    double m_beganX = std::nan("");
    std::string m_areaCode;
    scene::Point m_pointNextArena, m_pointCurrArena, m_pointNext2Arena;
    std::shared_ptr<ui::KvButton> m_cmdClose;
    std::shared_ptr<scene::Sprite> m_pointList, m_pointPre, m_pointPre2;
    std::shared_ptr<scene::DisplayObject> m_pointListBg, m_pointListBg2, m_numBg, m_titleBg, m_leftImg, m_rightImg;
    std::shared_ptr<ui::KvTextField> m_areaName, m_txtNum;
    // This sprite and m_bg exist before the constructor body runs, unlike the other display
    // members, which start out null.
    std::shared_ptr<scene::Sprite> m_pointSprite = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Sprite> m_bg = std::make_shared<scene::Sprite>();
    std::shared_ptr<VoskWorldAreaMapPiece> m_pieceNext, m_pieceNext2, m_pieceCurr, m_piecePre, m_piecePre2;
    std::shared_ptr<VoskWorldMapLayer> m_bg1Image, m_bg2Image;
    double m_bg1ImageW = 0;
    double m_bg2ImageW = 0;
    // Null until a page timer is made, unlike m_checkTime, which exists from construction; check
    // it before use.
    std::unique_ptr<base::TimeLimiter> m_moveTime;
    std::shared_ptr<scene::Tween> m_move1Tween, m_move2Tween, m_move3Tween, m_move4Tween;
    std::shared_ptr<scene::Tween> m_titleTween1, m_titleTween2;
    std::shared_ptr<ui::KvCommonList> m_listActMapGate;
    std::map<std::string, std::shared_ptr<VoskTollGate>> m_tempTollGate;
    // The subscriptions are declared last and so are destroyed first, while the pieces, list and
    // timers that a handler might touch still exist. Keep new display members above them.
    std::vector<scene::Subscription> m_listeners;
    scene::Subscription m_frame;
    std::vector<net::CommandSubscription> m_commands;
};

} // namespace kv::world
