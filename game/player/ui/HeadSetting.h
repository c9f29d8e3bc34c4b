#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "ui/list/KvListBarBase.h"

namespace kv::ui {
class KvCommonList;
class KvTextField;
} // namespace kv::ui

namespace kv::game {

class HeadIconBar;

// The head picker that slides out beside the player settings: the ten common and the six VIP heads in two
// grids. A pick enlarges its cell, shows it in the settings window and is remembered (HeadIndex) until the
// settings window sends it; VIP heads need VIP level 1.
class HeadSetting : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::HeadSetting;
    static constexpr std::string_view LAYOUT = "headSettingUIMC";
    static constexpr std::string_view VIP_UI = ui::WindowName::VipChargeUI;

    HeadSetting();
    ~HeadSetting() override;

    // The registered picker's pick, -1 for none (or no picker).
    static std::int32_t HeadIndex();
    // Forgets the pick once it has been sent.
    static void clearHeadIndex();
    // The picker the window system holds under REG_UI_NAME, null until it is made.
    static HeadSetting* inc();

    void recoveryToInit() override;
    // Told each head the player picks; the settings window that opens the picker shows it.
    void setOnPicked(std::function<void(std::int32_t headIndex)> onPicked) { m_onPicked = std::move(onPicked); }
    void freshList();
    void setVipIcoin();
    void setSelectByIndex(std::int32_t dex, bool select);

    std::int32_t oldIndex() const { return m_oldIndex; }
    ui::KvCommonList* vipHead() const { return m_vipHead.get(); }
    ui::KvCommonList* commonHead() const { return m_commonHead.get(); }
    // Every cell of both grids, VIP first.
    std::vector<std::shared_ptr<HeadIconBar>> cells() const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void init();
    void addListen();
    void removeListen();
    void onSelect(bool vip);
    void goVip(bool confirm);
    static std::vector<std::shared_ptr<HeadIconBar>> cellsOf(const ui::KvCommonList* list);

    std::shared_ptr<ui::KvTextField> m_txtVipTitle, m_txtCommonTitle;
    std::shared_ptr<scene::Sprite> m_pointVip, m_pointCommon;
    std::int32_t m_oldIndex = -1;
    std::int32_t m_headIndex = -1;
    std::function<void(std::int32_t headIndex)> m_onPicked;
    std::shared_ptr<ui::KvCommonList> m_vipHead, m_commonHead;
    ui::KvListBarListPtr m_vipList, m_commonList;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    scene::Subscription m_vipChange, m_commonChange;
};

} // namespace kv::game
