#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "net/KeyedMap.h"
#include "ui/KvUIBase.h"

namespace kv::net::messages {
class BattleMemberInfo;
class PlayBattleNotify;
} // namespace kv::net::messages
namespace kv::scene {
class DelayedCall;
class Event;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::battle {

// The pop-up that ends the campaign-style battles: the win or lose banner and, after a win, the battle's
// largest hit count and damage and the counted-up gold and experience. OK ends the battle scene and returns
// to the screen the battle manager named; Replay plays the battle again. A tap on the dark background after a
// win shows the final values at once.
class BattleWinLoseUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = "battleWinLoseUI";
    static constexpr std::string_view LAYOUT = "BattleWinLoseUIMC";
    static constexpr std::string_view BATTLE_WIN_EFF_CODE = "C_BattleWinEffCode";
    static constexpr std::string_view BATTLE_WIN_SOUND_RES = "effectSound/ui/battleWin.mp3";
    static constexpr std::string_view BATTLE_LOSE_SOUND_RES = "effectSound/ui/battleLose.mp3";
    static constexpr std::string_view CLOSE_SOUND_RES = "effectSound/ui/closeUI.mp3";
    // Arrivals of the count-up: the texts show exact values from the fifteenth on.
    static constexpr std::int32_t COUNT_STEPS = 15;

    BattleWinLoseUI();
    ~BattleWinLoseUI() override;
    static BattleWinLoseUI* inc();

    // What the battle manager hands over, then shows the window as a centred pop-up.
    static void showBattleWinLose(const net::messages::PlayBattleNotify& record, std::int32_t maxDamage,
                                  std::int32_t maxHits);

    std::vector<std::string> uiTextureResList() const override;
    void setWin(const std::vector<std::shared_ptr<net::messages::BattleMemberInfo>>& teamMember,
                const net::KeyedMap<std::uint32_t>* itemsObj, bool win, std::int32_t gold = 0, std::int32_t exp = 0,
                std::int32_t maxDamage = 0, std::int32_t maxHits = 0);
    void setpopUpBGEvent();
    void onShowUI() override;
    void onCloseUI() override;

    void onClickOK();
    void onClickReplay();
    // The skip: every value at its end.
    void onClickMask();
    // One arrival of the count-up (the k-th of the sequence).
    void countArrival();

    bool lastWin() const { return m_lastWin; }
    bool returnEff() const { return m_returnEff; }
    const std::vector<DisplayObjectPtr>& hideArr() const { return m_hideArr; }
    ui::KvTextField* txtGold() const { return m_txtGold.get(); }
    ui::KvTextField* txtExp() const { return m_txtExp.get(); }
    ui::KvTextField* txtMaxHits() const { return m_txtMaxHits.get(); }
    ui::KvTextField* txtMaxDamage() const { return m_txtMaxDamage.get(); }
    scene::DisplayObject* imageWin() const { return m_imageWin.get(); }
    scene::DisplayObject* imageLose() const { return m_imageLose.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& converted) override;
    void onConstructed() override;

private:
    void onMaskTouch(scene::Event& e);
    void later(double seconds, void (BattleWinLoseUI::*step)());
    void showHits();
    void showDamage();
    void stopSequence();
    void setCountTexts(std::int32_t k);

    std::shared_ptr<scene::DisplayObject> m_imageWin;
    std::shared_ptr<scene::DisplayObject> m_imageLose;
    std::shared_ptr<scene::DisplayObject> m_bgImgHide;
    std::shared_ptr<ui::KvTextField> m_bgTxtHide;
    std::shared_ptr<ui::KvTextField> m_bgTxtHits;
    std::shared_ptr<ui::KvTextField> m_bgTxtDamage;
    std::shared_ptr<ui::KvTextField> m_txtMaxHits;
    std::shared_ptr<ui::KvTextField> m_txtMaxDamage;
    std::shared_ptr<ui::KvTextField> m_txtGold;
    std::shared_ptr<ui::KvTextField> m_txtExp;
    std::shared_ptr<scene::DisplayObject> m_bgGlod;
    std::shared_ptr<scene::DisplayObject> m_bgExp;
    std::shared_ptr<ui::KvButton> m_replayButton;
    std::shared_ptr<ui::KvButton> m_commonOKButton;
    std::vector<DisplayObjectPtr> m_hideArr;
    std::vector<std::shared_ptr<scene::Tween>> m_effTweens;
    std::vector<std::shared_ptr<scene::DelayedCall>> m_calls;
    std::shared_ptr<scene::Tween> m_tween;
    bool m_lastWin = false;
    bool m_returnEff = false;
    bool m_maskListening = false;
    std::int32_t m_gold = 0;
    std::int32_t m_exp = 0;
    std::int32_t m_maxDamage = 0;
    std::int32_t m_maxHits = 0;
    std::int32_t m_countNum = 0;
};

} // namespace kv::battle
