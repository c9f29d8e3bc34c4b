#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/TimeLimiter.h"
#include "game/map/RobotManager.h"
#include "net/CommandSubscription.h"
#include "scene_events/geom/Point.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "world/FuncAdvanceBar.h"
#include "world/GameActPlayer.h"
#include "world/StagePassFlow.h"
#include "world/StagePassView.h"

namespace kv::engine {
class KvMapDisplay;
class KvTextureManager;
} // namespace kv::engine
namespace kv::game {
class CampaignModel;
class GameMercenary;
} // namespace kv::game
namespace kv::kit {
class ProgressBar;
}
namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class RemotePlayerInfo;
}
namespace kv::scene {
class IAnimatable;
class Image;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvImageButton;
class KvTextField;
} // namespace kv::ui

namespace kv::world {

class ActMapNameBar;
class ActMapPieceMap;

// What the campaign screen needs of other features beyond the pass: the leader of the default formation and
// the soul it wears, and the arena's opening level.
class ActMapSurroundings : public ActMapEnvironment {
public:
    virtual std::string leaderMerId() { return {}; }
    virtual std::string usedSoulEquipCode() { return {}; }
    virtual std::int32_t openArenaLevel() { return 0; }
    virtual bool plotPlaying() { return false; }
    // The town's HUD goes while the screen is up and comes back when it is left.
    virtual void closeTown() { }
    virtual void showTown() { }
    // Heroes standing in the campaign formation, and heroes summoned so far.
    virtual std::int32_t campaignFormationHeroes() { return 0; }
    virtual std::int32_t summonedHeroes() { return 0; }
    // The guide's record of a step pointing at this screen (`add`) or its removal.
    virtual void noviceRecord(std::string_view /*guideId*/, bool /*add*/) { }
    // The texture manager of the walkers' roles.
    virtual engine::KvTextureManager* roleTextures() { return nullptr; }
    // Whether the guide group's condition holds.
    virtual bool noviceGroupHolds(std::string_view /*groupId*/) { return false; }
    // The right-side menu the screen carries, made once with the screen (null: the screen has none), and
    // whether it is dropped open now.
    virtual std::shared_ptr<ui::KvUIBase> makeRightMenu() { return nullptr; }
    virtual bool rightMenuOpen(const ui::KvUIBase& /*menu*/) { return false; }
};

// The campaign screen: the level map the player stands in as a path of stages, the player's role walking it,
// GO, the header of stamina, gold, level, experience and combat power, and the way back to town. Made once by
// the run; its command listeners are live from then on, shown or not.
class ActMapUI : public ui::KvUIBase, public StagePassView {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::actMapUI;
    static constexpr std::string_view LAYOUT = "ActMapUIMC";
    static constexpr std::string_view UI_RES = "ui/actMap/actMap.atf";
    static constexpr std::int32_t GAME_SIZE = 1152;
    static constexpr std::int32_t GAME_HEIGHT = 768;
    static constexpr std::string_view PASS_MAP_TELEPORT_EFF_1 = "C_PassMap_Teleport1";
    static constexpr std::string_view PASS_MAP_TELEPORT_EFF_2 = "C_PassMap_Teleport2";
    static constexpr std::string_view LEVEL_UP_EFFECT = "C_Level_Up";
    static constexpr std::string_view ACT_EFFET_PASSDOOR = "C_Actmap_PassDoor";
    static constexpr std::string_view ACTSP_EFFECT = "C_Actmap_Sp";
    static constexpr std::int64_t SP_CYCLE_MS = 360000;
    static constexpr std::string_view ROLE_ID = "%PlayerName%";
    // The children the tutorial may point at.
    static constexpr std::array<std::string_view, 5> GUIDE_TARGETS{"goButton", "backButton", "worldButton", "spButton",
                                                                   "button_addGold"};

    ActMapUI(game::CampaignModel& model, ActMapSurroundings& surroundings, net::GameClient* client,
             StagePassClocks clocks);
    ~ActMapUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    std::optional<scene::Point> getElementPoint(std::string_view targetName,
                                                scene::Point* resultPoint = nullptr) override;

    // Texts of the header and the tips, without a window.
    static std::optional<std::string> timeConversion(double ms);
    static std::string goldText(std::int32_t gold);
    // 100 when the level needs no experience (the last level, or a table without it).
    static double expPercent(std::int32_t exp, std::int32_t need);
    // The stamina tip's four lines; `elapsedMs` is the time since the 6-minute cycle last restarted.
    static std::string spTipText(std::int32_t maxSp, std::int32_t sp, std::int64_t elapsedMs, std::string_view clock);
    static std::string expTipText(std::int32_t exp, std::int32_t need, std::int32_t level, std::int32_t maxLevel);

    StagePassFlow& flow() { return *m_flow; }
    ActMapPieceMap* pieceMap() const { return m_pieceMap.get(); }
    // The layer of every control of the screen, which a story fades out and back.
    const std::shared_ptr<scene::Sprite>& uiSprite() const { return m_uiSprivate; }
    game::GameMercenary* playerRole() const { return m_role.get(); }
    ActMapNameBar* mapNameBar() const { return m_mapNameBar.get(); }
    // The right-side menu, null when the run gave none.
    ui::KvUIBase* right() const { return m_right.get(); }
    // Where the menu stands: left of the right edge by its width, level with the stamina button.
    static constexpr double RIGHT_MENU_INSET = 110;
    // Shared with the elite stages' battlefield pictures.
    engine::KvTextureManager* actMapTextureManager() const { return m_actMapTextureManager.get(); }
    std::string currentPieceMapCode() const;
    // The player left for the login scene: the next account sees nothing of this one.
    void clearPlayerState();

    void setLevelMap(const std::string& levelMapCode) override;
    void setRolePiece(const std::string& code, bool showMove) override;
    void checkPieceRole();
    void writeHeader();

    // StagePassView
    std::int32_t playerSp() const override;
    std::int32_t playerLevel() const override;
    bool isOpenUI() const override { return m_isOpenUI; }
    bool onStage() const override;
    bool isCreatePath() const override;
    const std::string& roleAtPieceCode() const override { return m_roleAtPieceCode; }
    std::string shownLevelMapCode() const override { return currentPieceMapCode(); }
    void playSound(std::string_view res) override;
    void showBox(Box box, std::vector<std::string> args, std::function<void()> onConfirm) override;
    bool openWindow(std::string_view name) override;
    void closeWindow(std::string_view name) override;
    void showLevelMapPass(const std::string& actMapCode, const std::string& levelMapCode) override;
    void refreshMapFriends() override;
    void checkNextPath(const std::string& code) override;
    void setPassedActMapIndex(std::int32_t index) override;
    double showEntryEffect(std::int32_t actType) override;
    void showAddExpEffect(std::int32_t exp) override;
    void showAddGoldEffect(std::int32_t gold) override;
    void showGains(const Gains& gains) override;
    void showLevelUpEffect() override;
    std::array<double, 2> showTeleport() override;
    void hideExpBarTip() override;
    void checkGuide() override { }

    // The flights of a pass's gains: balls from the role to the level badge and the gold icon, which swell.
    static constexpr std::int32_t EXP_BALLS = 5;
    static constexpr std::int32_t GOLD_BALLS = 10;
    static constexpr double GOLD_BALL_STEP = 0.1;
    static constexpr double EXP_SWELL_DELAY = 0.8;
    static constexpr std::int32_t BALL_FLIGHT_MS = 800;
    static constexpr double SWELL_SCALE = 1.5;
    static constexpr double SWELL_TIME = 1.0;
    void showImageExpandEff(const std::shared_ptr<scene::DisplayObject>& effIcon,
                            const std::shared_ptr<scene::Tween>& tween);
    scene::DisplayObject* imageGold() const { return m_imageGold.get(); }
    scene::DisplayObject* imageLevelStar() const { return m_imageLevelStar.get(); }
    scene::Point effExpPoint() const { return m_effExpPoint; }
    const std::shared_ptr<scene::Tween>& levelStarIconTween() const { return m_levelStarIconTween; }
    scene::Point effGoldPoint() const { return m_effGoldPoint; }

    // Other players and robots walking the stage path, examined once a second.
    static constexpr std::int64_t FRIENDS_PASS_MS = 1000;
    void onFriendsNotify();
    void addMapFriends();
    void clearFriends();
    void resetFriendsWalk();
    void cheeckFriendVisible();
    void cheakVisibleHide(std::int32_t Index, GameActPlayer& player);
    // The per-frame step while the screen is shown; `time` is not used.
    void advanceTime(double time);
    const std::vector<std::pair<std::shared_ptr<net::messages::RemotePlayerInfo>, std::shared_ptr<GameActPlayer>>>&
    friendRoles() const
    {
        return m_friendRoles;
    }
    bool needRefreshFriends() const { return m_needRefreshFriends; }

    // The tutorial's checks and the client flags the enter-world answer brings.
    void onWordConfig(const std::string& clientConfig);
    bool ckeckStartPoint();
    void checkPlayAtStartPoint();
    void closeStartPontNovice();
    bool checkHas4Mer();
    void checkforeMer();
    void closeCheckHas4Mer();
    void closeCheckhas4Mer1();
    void closeCheckHas4Mer2();
    const rapidjson::Document& userConfig() const { return m_userConfig; }

    // The prompt column: town shortcuts stacked at the prompt anchor.
    static constexpr double PROMPT_GAP = 5;
    void addPrompt(const std::string& type);
    void removePrompt(const std::string& type);
    // Another feature's prompt on the run's campaign screen; nothing while there is none.
    static void showPrompt(const std::string& type, bool shown);
    void refeshPromptSite();
    void promptEvent(scene::DisplayObject* target);
    const std::vector<std::shared_ptr<ui::KvImageButton>>& promptArray() const { return m_promptArray; }

    // The function-advance slots: features that open at later levels.
    static constexpr double ADVANCE_TOP = 160;
    static constexpr double ADVANCE_STEP = 140;
    static constexpr double ADVANCE_TIME = 0.5;
    void flushAdvance();
    void getArrByLevel();
    void updateAdvance();
    void setAdvanceLis(bool v);
    std::shared_ptr<scene::Sprite> getAdvanceBar(const FuncAdvanceInfo& info);
    void doneOne(const FuncAdvanceInfo& info);
    void doneOneWell(const std::shared_ptr<scene::Sprite>& merSpr, std::int32_t index);
    void moveUp(const std::shared_ptr<scene::Sprite>& merSpr, std::int32_t i);
    void moveUpWell();
    void getOneAdvance(const std::shared_ptr<scene::Sprite>& merSpr, std::int32_t ind);
    FuncAdvanceBar* advanceBar(std::int32_t slot) const;
    scene::Sprite* advanceSlot(std::int32_t slot) const;
    const std::vector<FuncAdvanceInfo>& funcArr() const { return m_funcArr; }
    bool isFlushAdvance() const { return m_isFlushAdvance; }

    // The level map's chest: its marker shows while the world lists it (or an earlier level map's) as waiting.
    std::string waitingChest() const;
    void refreshCanFetchAward();
    void onClickChest();

    // The stamina button glows while the player has less stamina than a stage costs.
    void refreshSpEffect();
    scene::DisplayObject* spEffect() const { return m_spEffect.get(); }
    // The arena from this screen: below its opening level a short note; it returns here when closed.
    void onClickArena();
    void openArena();
    ui::KvImageButton* chestButton() const { return m_chestButton.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void addListener(net::GameClient& client);
    void onPlayerCMD(std::int32_t code);
    void onClickGO();
    void onClickClose();
    void onClickSelectAct();
    void onClickSp();
    void onClickOpenCoinToDiamond();
    void buildRole(const std::string& leaderId);
    void onRoleMoving();
    void onRoleMoveDone();
    std::string spFun();
    scene::Point ballStart() const;
    std::shared_ptr<GameActPlayer> addWalker(const std::shared_ptr<net::messages::RemotePlayerInfo>& info);
    // A walker of the record put on the map, not yet listed.
    std::shared_ptr<GameActPlayer> makeWalker(const std::shared_ptr<net::messages::RemotePlayerInfo>& info);
    // The walker of list entry `at`, at the end of its path, walks in again as a new robot from a stage up to
    // `upTo`; false when no walker is left there.
    bool walkInAgain(std::size_t at, std::int32_t upTo);
    bool throwBall(std::string_view code, scene::Point from, scene::Point to, std::function<void()> arrive);
    std::string expTipsFun() const;

    game::CampaignModel& m_model;
    ActMapSurroundings& m_surroundings;
    StagePassClocks m_clocks;
    std::unique_ptr<StagePassFlow> m_flow;
    std::unique_ptr<engine::KvTextureManager> m_actMapTextureManager;
    std::vector<net::CommandSubscription> m_commands;
    std::vector<scene::Subscription> m_buttons;

    bool m_isOpenUI = false;
    bool m_isFlushAdvance = true;
    std::int32_t m_currentDir = 3;
    std::int64_t m_spCycleStart = 0;
    std::string m_roleAtPieceCode;

    std::shared_ptr<ui::KvImageButton> m_goButton, m_worldButton, m_chestButton;
    std::shared_ptr<scene::DisplayObject> m_spEffect;
    scene::Point m_effExpPoint, m_effGoldPoint, m_goldStart;
    rapidjson::Document m_userConfig;
    // Walkers in the order they were added (the map's iteration order), keyed by their record.
    std::vector<std::pair<std::shared_ptr<net::messages::RemotePlayerInfo>, std::shared_ptr<GameActPlayer>>>
        m_friendRoles;
    base::TimeLimiter m_friendsLimiter{FRIENDS_PASS_MS};
    bool m_needRefreshFriends = false;
    bool m_onUiJuggler = false;
    std::vector<std::size_t> m_doneScratch;
    // Filled anew for every robot drawn, kept for the room it holds.
    game::RobotSurroundings m_robotAround;
    std::shared_ptr<scene::IAnimatable> m_friendsTicker;
    std::map<std::string, std::shared_ptr<ui::KvImageButton>> m_prompt;
    std::vector<std::shared_ptr<ui::KvImageButton>> m_promptArray;
    std::vector<scene::Subscription> m_promptTaps;
    std::vector<FuncAdvanceInfo> m_funcsArr, m_funcArr;
    std::vector<double> m_pointList;
    std::int32_t m_movesPending = 0;
    std::shared_ptr<scene::Tween> m_tween0, m_tween1, m_tween2;
    std::shared_ptr<scene::Tween> m_levelStarIconTween, m_goldIconTween;
    std::shared_ptr<ui::KvButton> m_backButton, m_spButton, m_buttonAddGold, m_butExpTips;
    std::shared_ptr<kit::ProgressBar> m_expBar;
    std::shared_ptr<scene::DisplayObject> m_imageGold, m_imageLevelStar;
    std::shared_ptr<ui::KvTextField> m_areaName, m_txtfightingNum, m_txtGold, m_txtSP, m_txtPlayerLevel,
        m_txtExpBarTips;
    std::shared_ptr<scene::Sprite> m_funcAdvance0, m_funcAdvance1, m_funcAdvance2, m_pointPrompt;
    std::shared_ptr<scene::Sprite> m_uiSprivate;
    std::vector<std::shared_ptr<scene::DisplayObject>> m_topUIList;
    std::shared_ptr<engine::KvMapDisplay> m_bgImg;
    std::shared_ptr<ActMapPieceMap> m_pieceMap;
    std::shared_ptr<game::GameMercenary> m_role;
    std::shared_ptr<scene::Tween> m_roleMoveTween;
    std::shared_ptr<ActMapNameBar> m_mapNameBar;
    std::shared_ptr<ui::KvUIBase> m_right;
};

} // namespace kv::world
