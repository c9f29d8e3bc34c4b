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

// The single-item tip: one gained item at a time with its name and description (for equipment its base
// attributes), bounced in; a tap closes it and 200 ms later the next queued item comes up. It shows what
// assembling gave, and the soul screen feeds it the fragments gained there.
class ItemAddTipUI : public ui::IconItemUIBase {
public:
    using ItemPtr = std::shared_ptr<net::messages::GameItemInfo>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::itemAddTip;
    static constexpr std::string_view LAYOUT = "ItemAddedTipUIMC";
    static constexpr std::string_view UI_RES = "ui/itemAddTip/itemAddTip.atf";
    static constexpr double POP_IN_TIME = 0.5;
    static constexpr double NEXT_DELAY = 0.2;

    explicit ItemAddTipUI(net::GameClient* client);
    ~ItemAddTipUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    void onItemAddedNotify(const net::messages::PlayerItemAddedNotify& notify);
    void showItemAddTip(const ItemPtr& item);
    void showNextItemInfo();
    void showItemInfo(const ItemPtr& item);
    void closeUI();

    const ItemPtr& itemInfo() const { return m_itemInfo; }
    std::size_t queued() const { return m_showingItems.size(); }
    scene::TextField* txtItemName() const { return m_txtItemName.get(); }
    ui::KvSTLTextField* txtItemRemark() const { return m_txtItemRemark.get(); }
    ui::IconItemAnchorage* itemAnchorage() const { return m_itemAnchorage.get(); }
    scene::Sprite* pointStar() const { return m_pointStar.get(); }
    scene::Sprite* content() const { return m_content.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void clearContent();

    net::GameClient* m_client = nullptr;
    std::shared_ptr<scene::Sprite> m_content = std::make_shared<scene::Sprite>();
    std::shared_ptr<ui::IconItemAnchorage> m_itemAnchorage;
    std::shared_ptr<scene::TextField> m_txtItemName;
    std::shared_ptr<ui::KvSTLTextField> m_txtItemRemark;
    std::shared_ptr<scene::Sprite> m_pointStar;
    ItemPtr m_itemInfo;
    std::shared_ptr<scene::Tween> m_tween;
    std::deque<ItemPtr> m_showingItems;
    std::vector<net::CommandSubscription> m_commands;
    scene::Subscription m_stageTouch;
};

} // namespace kv::items
