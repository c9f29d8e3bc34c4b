#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/results/WinLoseScreen.h"
#include "ui/WindowName.h"

namespace kv::net::messages {
class BattleMemberInfo;
class PlayBattleNotify;
} // namespace kv::net::messages
namespace kv::scene {
class Event;
}
namespace kv::ui {
class KvButton;
}

namespace kv::battle {

class BattleMercenaryBar;

// The pop-up that ends the campaign-style battles: the win or lose banner and, after a win, one experience row
// per hero of the player's team, the award items, then one after another the largest hit count, the largest
// damage and the counted-up gold and experience fed by flying balls. OK ends the battle scene and returns to
// the screen the battle manager named; Replay plays the battle again and shows no return screen. A tap on the
// dark background after a win shows every final value at once.
class BattleWinLoseUI : public WinLoseScreen {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::battleWinLoseUI;
    static constexpr std::string_view LAYOUT = "BattleWinLoseUIMC";
    static constexpr std::string_view BATTLE_WIN_SOUND_RES = "effectSound/ui/battleWin.mp3";
    static constexpr std::string_view BATTLE_LOSE_SOUND_RES = "effectSound/ui/battleLose.mp3";
    static constexpr double HERO_ROW_SPACING = 150;
    // Extra wait before the statistics when a hero row shows a level-up.
    static constexpr double LEVEL_UP_DELAY = 1.0;

    BattleWinLoseUI();
    ~BattleWinLoseUI() override;
    static BattleWinLoseUI* inc();

    // What the battle manager hands over, then shows the window as a centred pop-up.
    static void showBattleWinLose(const net::messages::PlayBattleNotify& record, std::int32_t maxDamage,
                                  std::int32_t maxHits);
    // The x of the first of n hero rows: centred on 0, 150 apart.
    static double heroRowStartX(std::int32_t n);

    std::vector<std::string> uiTextureResList() const override;
    void setWin(const std::vector<std::shared_ptr<net::messages::BattleMemberInfo>>& teamMember,
                const net::KeyedMap<std::uint32_t>* itemsObj, bool win, std::int32_t gold = 0, std::int32_t exp = 0,
                std::int32_t maxDamage = 0, std::int32_t maxHits = 0);
    void setpopUpBGEvent();
    // A second row of item icons; no battle fills it.
    void setAwardItems(const std::vector<std::string>& items);
    void clearAwardItems();
    void clearAward();
    void setWinner() { }
    void onShowUI() override;
    void onCloseUI() override;

    void onClickOK();
    void onClickReplay();
    // The skip: every value at its end.
    void onClickMask();

    const std::vector<std::shared_ptr<BattleMercenaryBar>>& merbarArray() const { return m_merbarArray; }
    scene::Sprite* pointMercenary() const { return m_pointMercenary.get(); }
    scene::Sprite* pointAwardItems() const { return m_pointAwardItems.get(); }
    scene::DisplayObject* bgImgHide() const { return m_bgImgHide.get(); }
    ui::KvTextField* bgTxtHide() const { return m_bgTxtHide.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void onMaskTouch(scene::Event& e);
    void refreshMercenarysShow();
    void clearMercenaryBars();
    // The default formation's member of the same hero type, for a hero that fought but stands elsewhere.
    static std::string changeIdToMatrix(const std::string& id);
    void setNumEff();

    std::shared_ptr<scene::DisplayObject> m_bgImgHide;
    std::shared_ptr<ui::KvTextField> m_bgTxtHide;
    std::shared_ptr<scene::Sprite> m_pointMercenary;
    std::shared_ptr<scene::Sprite> m_pointAwardItems;
    std::shared_ptr<ui::KvButton> m_replayButton;
    std::shared_ptr<ui::KvButton> m_commonOKButton;
    std::vector<std::shared_ptr<net::messages::BattleMemberInfo>> m_teamMember;
    std::vector<std::shared_ptr<BattleMercenaryBar>> m_merbarArray;
    bool m_maskListening = false;
};

} // namespace kv::battle
