#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/messages/records/rank.h"
#include "ui/widgets/RankedPlayerRow.h"

namespace kv::ui {
class IconItemAnchorage;
struct LayoutChild;
} // namespace kv::ui

namespace kv::social {

// One ranked player: place (a medal for the first three), portrait, name, level and the ranked value; the hero
// score list also shows the hero. The player's own row keeps its own background. Rows are pooled by the window
// and refilled, never remade: the portrait image stays and only changes its texture.
class RankBar : public ui::RankedPlayerRow {
public:
    static constexpr std::string_view LAYOUT = "rankBarMC";

    RankBar();

    void refreshShow(const std::shared_ptr<net::messages::RankingInfo>& info, std::int32_t tpye, std::int32_t rankNum);
    void refreshPlayerModelShow(std::int32_t index);
    void refreshBG();
    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;
    void destroy() override;

    const std::shared_ptr<net::messages::RankingInfo>& remotInfo() const { return m_remotInfo; }
    std::string_view skin() const;
    scene::TextField* text(std::string_view name) const;
    scene::Image* rankImage() const { return m_rankImage.get(); }
    scene::Image* playerHead() const { return m_playerHead.get(); }
    ui::IconItemAnchorage* merAnchor() const { return m_merAnchor.get(); }

private:
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);

    std::shared_ptr<net::messages::RankingInfo> m_remotInfo;
    std::shared_ptr<ui::IconItemAnchorage> m_merAnchor;
};

} // namespace kv::social
