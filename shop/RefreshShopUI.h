#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"

namespace kv::net::messages {
class ShopItemsCheckNotify;
}
namespace kv::ui {
class KvButton;
class KvImageButton;
class KvTextField;
} // namespace kv::ui

namespace kv::shop {

class ShopEnvironment;
class ShopManager;
class ShopRandomManager;

// What the refreshing shops' windows share: the title, the fee of a paid refresh, the next refresh time, the
// close and refresh buttons over a flattened background, the stock and fee notifications heard for the
// window's life, and the paid refresh the player confirms before the world is asked.
class RefreshShopUI : public ui::KvUIBase {
public:
    // The shop type a refresh pays for now.
    virtual std::int32_t refreshType() const = 0;
    virtual void goodsNotify(const net::messages::ShopItemsCheckNotify& notify) = 0;
    virtual void onPlayerCountCheckNotify() = 0;
    // Asks the player to pay the fee; a confirmed one goes to RefreshRequset.
    void onclickRefresh();
    void RefreshRequset(bool confirm);

    ui::KvTextField* textDiamond() const { return m_textDiamond.get(); }
    ui::KvTextField* textTime() const { return m_textTime.get(); }

protected:
    RefreshShopUI(std::string_view layout, ShopManager& shops, ShopRandomManager& randomShops,
                  ShopEnvironment& environment);

    // The background ("BG_..."; case-sensitive: the number frame and currency icon "bg_..." stay) is flattened.
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    // The shared texts in the UI font, the refresh button's label and note from `section` of the pack.
    void readyTexts(std::string_view section);
    // The flattened background under everything, and the notifications heard from now on.
    void finishBackground();

    ShopManager& m_shops;
    ShopRandomManager& m_randomShops;
    ShopEnvironment& m_environment;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::shared_ptr<ui::KvTextField> m_title, m_textDiamond, m_refreshRes, m_textTime;
    std::shared_ptr<ui::KvImageButton> m_closeButton;
    std::shared_ptr<ui::KvButton> m_buttonRefresh;
    std::vector<net::CommandSubscription> m_lifeListeners;
    scene::Subscription m_closeListener, m_refreshListener;
};

} // namespace kv::shop
