#pragma once

#include <memory>
#include <string_view>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "ui/MemberTable.h"
#include "ui/WindowName.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class DelayedCall;
class Sprite;
} // namespace kv::scene
namespace kv::kit {
class Scale9Image;
}
namespace kv::ui {
class KvTextField;
}

namespace kv::items {

// One source of an item: the area and the stage of one entry of its "getWay" list, the area's picture, and,
// while the player has not opened that elite stage, a dark mask. A reachable row flattens itself 2 s after it
// is made. Make rows with create().
class GoodsDetailBar : public ui::KvListBarBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::goodsDetailBarUI;
    static constexpr std::string_view LAYOUT = "goodsBarUIMC";
    static constexpr std::string_view PICTURE_RES = "ui/worldMap/worldMap.atf";
    static constexpr double MASK_ALPHA = 0.4;
    static constexpr double MASK_EXTRA_HEIGHT = 4;
    static constexpr double FLATTEN_DELAY = 2.0;

    // The entry is copied: the row outlives no table.
    static std::shared_ptr<GoodsDetailBar> create(const base::JsonValue& entry);
    ~GoodsDetailBar() override;

    const base::JsonValue& obj() const { return m_obj; }
    bool isJion() const { return m_isJion; }
    kit::Scale9Image* maks() const { return m_maks.get(); }
    ui::KvTextField* areaText() const { return m_areaText.get(); }
    ui::KvTextField* actText() const { return m_actText.get(); }
    // Whether an elite stage at area a, position l is open when the player has opened area oa up to stage ol.
    static bool reachable(std::int32_t a, std::int32_t l, std::int32_t oa, std::int32_t ol);
    void destroy() override;

private:
    GoodsDetailBar() = default;
    void build(const base::JsonValue& entry);
    void delayFlatten();

    base::RecordDocument m_obj;
    bool m_isJion = false;
    ui::MemberTable m_members;
    std::shared_ptr<ui::KvTextField> m_areaText, m_actText;
    std::shared_ptr<scene::Sprite> m_areaImagePoint;
    std::shared_ptr<scene::DisplayObject> m_barBgImage;
    std::shared_ptr<kit::Scale9Image> m_maks;
    std::shared_ptr<scene::DelayedCall> m_flattenCall;
};

} // namespace kv::items
