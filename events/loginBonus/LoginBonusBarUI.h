#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/icon/KvIconUIBase.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class Image;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::events {

// One login day of the login bonus window: its number, at most two awards, a fetch button while it can be
// fetched and a stamp once it was. A tap asks the world for the day when its condition holds.
class LoginBonusBarUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "LoginBonusBarUIMC";
    static constexpr std::size_t MAX_AWARDS = 2;

    explicit LoginBonusBarUI(std::int32_t days);
    std::int32_t days() const { return m_days; }
    void canFetch();
    void cannotFetch();
    void fetched();
    const std::vector<ui::KvIconUIBase::SlotPtr>& getItemsAnchorage() const { return m_itemList; }
    void destroy() override;
    void onClickGet();

    bool buttonShown() const;
    bool stampShown() const;

private:
    std::int32_t m_days;
    std::shared_ptr<ui::KvButton> m_btnOK;
    std::shared_ptr<ui::KvTextField> m_textNum, m_textTitle;
    std::shared_ptr<ui::UIIconAnchorage> m_item0, m_item1;
    std::vector<ui::KvIconUIBase::SlotPtr> m_itemList;
    std::shared_ptr<scene::DisplayObject> m_fetchedBg;
};

} // namespace kv::events
