#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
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

// A tip that shows gained items one at a time, queued: the item's icon and name on a centred background,
// bounced in; a tap anywhere closes it and 200 ms later the next queued item comes up. It queues the items of
// the server's item-added notifications that the kind of tip takes (takes), and lets each kind add to what an
// item shows (describe), to the pop-in (onPopIn), to the tap (onTap) and to an item's end (onItemDone).
class QueuedItemTipUI : public ui::IconItemUIBase {
public:
    using ItemPtr = std::shared_ptr<net::messages::GameItemInfo>;

    static constexpr double POP_IN_TIME = 0.5;
    static constexpr double NEXT_DELAY = 0.2;

    ~QueuedItemTipUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(m_uiRes)}; }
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
    scene::Sprite* content() const { return m_content.get(); }

protected:
    // The layout, the name the tip is registered under, its atlas and the background's frame in it.
    QueuedItemTipUI(std::string_view layout, std::string_view regName, std::string_view uiRes,
                    std::string_view background, net::GameClient* client);

    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

    virtual bool takes(const net::messages::PlayerItemAddedNotify& notify) const = 0;
    virtual void describe(const base::JsonValue& config) { (void)config; }
    virtual void onPopIn() { }
    virtual void onTap() { }
    virtual void onItemDone() { }

    std::shared_ptr<ui::KvSTLTextField> m_txtItemRemark;

private:
    void clearContent();
    void endItem();

    std::string_view m_regName;
    std::string_view m_uiRes;
    std::string_view m_background;
    net::GameClient* m_client = nullptr;
    std::shared_ptr<scene::Sprite> m_content = std::make_shared<scene::Sprite>();
    std::shared_ptr<ui::IconItemAnchorage> m_itemAnchorage;
    std::shared_ptr<scene::TextField> m_txtItemName;
    ItemPtr m_itemInfo;
    std::shared_ptr<scene::Tween> m_tween;
    std::deque<ItemPtr> m_showingItems;
    std::vector<net::CommandSubscription> m_commands;
    scene::Subscription m_stageTouch;
};

} // namespace kv::items
