#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::net {
class GameClient;
namespace messages {
class GameItemInfo;
class PlayerItemAddedNotify;
} // namespace messages
} // namespace kv::net
namespace kv::scene {
class TextField;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
class KvSTLTextField;
} // namespace kv::ui

namespace kv::items {

// The chest pick-up tip: what a chest gave, one item at a time, bounced in with a light and a star burst and
// the pick-up sound; a tap closes it and 200 ms later the next one opens. Silent while a sweep runs (its gains
// belong to the sweep results). Closed by any road, it lets go of its item and its bursts.
class ChestItemTipUI : public ui::IconItemUIBase {
public:
    using ItemPtr = std::shared_ptr<net::messages::GameItemInfo>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ChestItemTipUI;
    static constexpr std::string_view LAYOUT = "ChestItemTipUIMC";
    static constexpr std::string_view UI_RES = "ui/chestItemTip/ChestItemTip.atf";
    static constexpr std::string_view CHEST_STAR = "C_ChestStar";
    static constexpr std::string_view CHEST_LIGHT = "C_ChestLight";
    static constexpr double POP_IN_TIME = 0.5;
    static constexpr double NEXT_DELAY = 0.2;

    explicit ChestItemTipUI(net::GameClient* client);
    ~ChestItemTipUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    // False while a sweep runs: chest gains are then not queued at all.
    bool isShowUi() const { return m_isShowUi; }
    void setIsShowUi(bool show) { m_isShowUi = show; }

    void onItemAddedNotify(const net::messages::PlayerItemAddedNotify& notify);
    void showItemAddTip(const ItemPtr& item);
    void showNextItemInfo();
    void showItemInfo(const ItemPtr& item);
    void closeUI();

    const ItemPtr& itemInfo() const { return m_itemInfo; }
    std::size_t queued() const { return m_showingItems.size(); }
    scene::TextField* txtItemName() const { return m_txtItemName.get(); }
    ui::IconItemAnchorage* itemAnchorage() const { return m_itemAnchorage.get(); }
    scene::Sprite* content() const { return m_content.get(); }
    // The bursts of the opening on show; null when none (no effect configured, or released).
    const std::shared_ptr<scene::DisplayObject>& effectLight() const { return m_effectLight; }
    const std::shared_ptr<scene::DisplayObject>& effectStar() const { return m_effectStar; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void clearContent();
    void releaseBursts();

    net::GameClient* m_client = nullptr;
    bool m_isShowUi = true;
    std::shared_ptr<scene::Sprite> m_content = std::make_shared<scene::Sprite>();
    std::shared_ptr<ui::IconItemAnchorage> m_itemAnchorage;
    std::shared_ptr<scene::TextField> m_txtItemName;
    std::shared_ptr<ui::KvSTLTextField> m_txtItemRemark;
    std::shared_ptr<scene::Sprite> m_pointCenterTop;
    std::shared_ptr<scene::Sprite> m_pointBg;
    std::shared_ptr<scene::Sprite> m_pointCenterBottom;
    ItemPtr m_itemInfo;
    std::shared_ptr<scene::Tween> m_tween;
    std::shared_ptr<scene::DisplayObject> m_effectLight;
    std::shared_ptr<scene::DisplayObject> m_effectStar;
    std::deque<ItemPtr> m_showingItems;
    std::vector<net::CommandSubscription> m_commands;
    scene::Subscription m_stageTouch;
};

} // namespace kv::items
