#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/MemberTable.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/list/KvListBarBase.h"

namespace kv::net::messages {
class PlayerItemAddedNotify;
}
namespace kv::scene {
class DelayedCall;
class Juggler;
class Sprite;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
class KvTextField;
struct LayoutChild;
} // namespace kv::ui

namespace kv::items {

// One pass of a sweep: its title, its gold and experience counted up from 0 every 10 ms, and the items it
// gained appearing one a second, every item of each gain with its count. closeEffect finishes it all at once.
// Make rows with create().
class ClearItembar : public ui::KvListBarBase {
public:
    using Gains = std::vector<std::shared_ptr<net::messages::PlayerItemAddedNotify>>;

    static constexpr std::string_view LAYOUT = "ClearItemAddBarUIMC";
    static constexpr double DELAY = 0.01;
    static constexpr double ITEM_DELAY = 1.0;
    static constexpr double ICON_SCALE = 0.6;
    static constexpr double ICON_STEP = 90;
    static constexpr std::size_t ICONS_PER_LINE = 5;

    // `pass` 0 is an untitled single pass; `kind` other than 0 is a hero trial's.
    static std::shared_ptr<ClearItembar> create(std::int32_t pass, Gains gains, std::int32_t gold, std::int32_t exp,
                                                std::int32_t kind, scene::Juggler* juggler);
    ClearItembar(std::int32_t pass, Gains gains, std::int32_t gold, std::int32_t exp, std::int32_t kind,
                 scene::Juggler* juggler);
    ~ClearItembar() override;

    const std::vector<std::shared_ptr<ui::UIIconAnchorage>>& getIconList() const { return m_iconList; }
    void closeEffect();
    void destroy() override;

    std::int32_t shownGold() const { return m_gold; }
    std::int32_t shownExp() const { return m_exp; }
    std::size_t iconsShown() const { return m_iconList.size(); }
    std::size_t iconsOwed() const { return m_items.size(); }
    bool counting() const { return m_goldTimer || m_expTimer || m_itemTimer; }
    ui::KvTextField* txtTitle() const { return m_txtTitle.get(); }
    ui::KvTextField* goldNum() const { return m_goldNum_.get(); }
    ui::KvTextField* expNum() const { return m_expNum.get(); }

private:
    void build();
    void goldTick();
    void expTick();
    void addIcon();
    void stop(std::shared_ptr<scene::DelayedCall>& timer);

    std::int32_t m_pass = 0;
    Gains m_gains;
    // Every gained item in order: code and count.
    // The item code each icon shows, empty for a notification without items.
    std::vector<std::string> m_items;
    std::int32_t m_goldNum = 0;
    std::int32_t m_expnNum = 0;
    std::int32_t m_kind = 0;
    std::int32_t m_gold = 0;
    std::int32_t m_exp = 0;
    scene::Juggler* m_juggler = nullptr;
    ui::MemberTable m_members;
    std::shared_ptr<ui::KvTextField> m_txtTitle;
    std::shared_ptr<ui::KvTextField> m_goldNum_;
    std::shared_ptr<ui::KvTextField> m_expNum;
    std::shared_ptr<scene::Sprite> m_pointSprite;
    std::vector<std::shared_ptr<ui::UIIconAnchorage>> m_iconList;
    std::shared_ptr<scene::DelayedCall> m_goldTimer;
    std::shared_ptr<scene::DelayedCall> m_expTimer;
    std::shared_ptr<scene::DelayedCall> m_itemTimer;
};

} // namespace kv::items
