#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/list/KvListBarBase.h"

namespace kv::net::messages {
class ActivityFetchRequest;
}
namespace kv::scene {
class Tween;
}
namespace kv::kit {
class Scale9Image;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::events {

// One award row of a server-launch activity: up to three award icons, the title, a claim button and the
// claimed mark. State 1 claimed, 0 claimable, anything else waiting (the pay label when the row offers it).
// A claim sends 8192 with the row's place in its list; the pay label opens the VIP window and sends nothing.
// The row keeps its own copy of its configuration, so a new push cannot pull it away under the row.
class OpenServerItem : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "OpenServerItemMC";
    static constexpr std::size_t SLOTS = 3;
    static constexpr double SLOT_SCALE = 0.9;

    OpenServerItem(const base::JsonValue& config, std::string actCode);

    const base::JsonValue& config() const { return m_config; }
    const std::string& actCode() const { return m_actCode; }
    const std::vector<ui::KvIconUIBase::SlotPtr>& getBagList() const { return m_bagList; }
    void refeshTitle();
    // Names the claim button after its row, so every row's button has a name of its own.
    void setDrawName(const std::string& name);
    void setButtonLabel(std::int32_t i);
    void refreshBG();
    void setIsTouchDown(bool value) override;
    void onTouchDownEnd() override;
    void destroy() override;
    void onClickDraw();
    // The claim this row sends: its activity and its place in the list.
    std::shared_ptr<net::messages::ActivityFetchRequest> claimRequest() const;

    bool buttonShown() const;
    bool fetchedShown() const;
    std::string buttonLabel() const;
    std::string titleText() const;

private:
    base::RecordDocument m_config;
    std::string m_actCode;
    std::vector<ui::KvIconUIBase::SlotPtr> m_bagList;
    std::shared_ptr<ui::KvTextField> m_txtTitle;
    std::shared_ptr<ui::KvButton> m_cmdDraw;
    std::shared_ptr<scene::DisplayObject> m_imageFetch;
    std::shared_ptr<kit::Scale9Image> m_bgBox;
};

// The tab of one activity: its icon, its title and a red dot; the selected tab is enlarged to 1.1.
class OpenServerListBar : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "OpenServerListBarMC";
    static constexpr double TWEEN_TIME = 0.3;
    static constexpr double SELECTED_SCALE = 1.1;
    // A tab's height in its layout, before the selection enlarges it.
    static constexpr double TAB_HEIGHT = 120;

    OpenServerListBar(std::string actCode, std::string actIconCode, std::string_view title);
    ~OpenServerListBar() override;

    const std::string& actCode() const { return m_actCode; }
    bool isSelect() const { return m_isSelect; }
    void showMaxTween(bool max = false);
    void seTredPoint(bool vale);
    bool redPointShown() const;
    void destroy() override;

private:
    std::string m_actCode;
    std::string m_actIconCode;
    bool m_isSelect = false;
    std::shared_ptr<ui::UIIconAnchorage> m_iconAnch;
    std::shared_ptr<ui::KvTextField> m_txtName;
    std::shared_ptr<scene::DisplayObject> m_redPoint;
    std::shared_ptr<scene::Tween> m_tween;
};

} // namespace kv::events
