#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::kit {
class Button;
class ScreenNavigator;
class TabBar;
} // namespace kv::kit
namespace kv::net {
class GameClient;
namespace messages {
class PlayerAttributeCheckNotify;
}
} // namespace kv::net
namespace kv::scene {
class DisplayObjectContainer;
class Sprite;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class IconItem;
class IconItemAnchorage;
} // namespace kv::ui

namespace kv::heroes {

class PubSurroundings;

// The card pub: every hero-card stack of the bag on six pages, one per colour tier of the card's rank, 16 to a
// page. The player selects stacks of one page, sees the beer they are worth, confirms (twice from the red tier
// on), and after the resolve's effects the bag indexes of the selected stacks go to the world. The list is
// rebuilt on every show and whenever the world announces the player's beer.
class MerAnalyzeUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::merAnalyzeUI;
    static constexpr std::string_view LAYOUT = "MerAnalyzeUIMC";
    static constexpr std::string_view UI_RES = "ui/merAnalyzeUI/analyze.atf";
    static constexpr std::string_view TEXTS = "merAnalyze";
    static constexpr std::string_view ASSEMBLE_SUNCESS_CODE = "C_AssembleBottom2";
    static constexpr std::string_view ASSEMBLE_RIGHT_CODE = "C_AssembleRight";
    static constexpr std::string_view ASSEMBLE_TOP_CODE = "C_AssembleTop";
    static constexpr std::string_view SLOT_PREFIX = "pubSlot";
    static constexpr std::string_view TAB_PREFIX = "pubTab";
    static constexpr std::int32_t PAGE_COUNT = 6;
    static constexpr std::int32_t PAGE_SIZE = 16;
    // From this page on (ranks 7 and above) a resolve asks twice.
    static constexpr std::int32_t SECOND_CONFIRM_PAGE = 4;
    static constexpr double EFFECT_SECONDS = 2.0;
    static constexpr std::int32_t BEER_ATTRIBUTE = 51;

    MerAnalyzeUI(net::GameClient* client, std::unique_ptr<PubSurroundings> surroundings);
    ~MerAnalyzeUI() override;

    // The page of a card rank: -1 above 13; a negative rank falls to page 2.
    static std::int32_t pageOfRank(std::int32_t rank);
    // The beer a stack is worth: its card's "resolveBeerNum" times its count, truncated; 0 for anything else.
    static std::int32_t beerOf(const ui::UIIconItemBase* icon);

    void fresh();
    void showBagScreen(std::int32_t page);
    void onSelectAll();
    void onClickAnalyze();
    void onClickRecruit();
    void closeUI();
    // The world's attribute notify: a rebuild when it carries the beer, whatever its value.
    void onAttributes(const net::messages::PlayerAttributeCheckNotify& notify);

    std::int32_t currentPage() const { return m_currentBagScreenIndex; }
    std::int32_t pageBeer(std::int32_t page) const;
    // The bag index of the stack a pub slot lists, -1 for an empty slot.
    std::int32_t slotBagIndex(std::int32_t slot) const;
    const std::vector<std::shared_ptr<ui::IconItemAnchorage>>& slots() const { return m_bagIconAnchorList; }
    scene::TextField* txtBeer() const { return m_txtBeer.get(); }
    // Resolves confirmed and waiting for their effects to end.
    std::size_t pending() const { return m_pending; }

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    // What was listed in one slot when the selection was taken: the world must still find it there.
    struct Listed {
        std::int32_t bagIndex = -1;
        std::string itemId;
        std::string itemCode;
        std::int32_t count = 0;
    };
    struct Resolve;

    void buildSlots();
    void nameTabs();
    void showBeer();
    void startResolve(const std::shared_ptr<Resolve>& resolve);
    void finishResolve(const std::shared_ptr<Resolve>& resolve);
    bool stillInBag(const std::vector<Listed>& listed);
    std::int32_t addIcon(std::int32_t rank) const;

    net::GameClient* m_client = nullptr;
    std::unique_ptr<PubSurroundings> m_owned;
    PubSurroundings& m_surroundings;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::shared_ptr<kit::Button> m_buttonClose, m_btnSelect, m_btnAna, m_btnRecruit;
    std::shared_ptr<scene::TextField> m_txtTitle, m_txtAnalyze, m_txtBeer;
    std::shared_ptr<scene::Sprite> m_effectCenterPoint, m_effectRightPoint, m_effectTopPoint;
    std::shared_ptr<kit::ScreenNavigator> m_scrNavBagItem;
    std::shared_ptr<kit::TabBar> m_tabButtonList;
    std::array<std::shared_ptr<scene::DisplayObjectContainer>, PAGE_COUNT> m_bagScreenList;
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> m_bagIconAnchorList;
    std::vector<SlotPtr> m_iconAnchorList;
    std::vector<Listed> m_listed;
    std::array<std::int32_t, PAGE_COUNT> m_bagBeer{};
    std::array<bool, PAGE_COUNT> m_bagSelect{};
    std::int32_t m_currentBagScreenIndex = -1;
    std::size_t m_pending = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<scene::Subscription> m_listeners;
    // The buttons listen while the window is shown.
    std::vector<scene::Subscription> m_buttonListeners;
    std::vector<net::CommandSubscription> m_commands;
};

} // namespace kv::heroes
