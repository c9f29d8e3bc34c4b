#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "base/TimeLimiter.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::net::messages {
class GameItemInfo;
}
namespace kv::scene {
class DelayedCall;
class Image;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
class KvButton;
class KvSTLTextField;
class KvTextField;
class StarBarUI;
} // namespace kv::ui

namespace kv::heroes {

class HeroEquipSurroundings;

// The evolve panel of the hero detail's side area: one equipment piece's assemble rule (its name, up to three
// attribute lines with the gain, the evolved piece with its stars and a pulsing marker, up to five materials
// with the held and needed counts, the hero level and the gold), or the piece at the end of its line. The
// forge button checks what it can see and sends the rule 0.7 s after its effect; tapping a material opens its
// sources. Made once and placed by the detail screen; it never closes itself.
class MercenaryNewEvolveUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::mercenaryNewEvolveUI;
    static constexpr std::string_view LAYOUT = "mercenaryNewEvolveUIMC";
    static constexpr std::string_view UI_RES = "ui/mercenaryUI/mercenaryUI.atf";
    static constexpr std::string_view EVOLVE_EFFECT = "C_WeaponEquipAssemble2";
    static constexpr std::int64_t KEY_LIMIT_MS = 1000;
    static constexpr double SEND_DELAY = 0.7;
    static constexpr std::size_t MATERIALS = 5;
    static constexpr std::size_t LINES = 3;
    static constexpr std::uint32_t HELD_COLOUR = 0x33FF00;
    static constexpr std::uint32_t SHORT_COLOUR = 0xFF0000;
    static constexpr double POINT_SHIFT_X = -565;

    explicit MercenaryNewEvolveUI(std::shared_ptr<HeroEquipSurroundings> surroundings);
    ~MercenaryNewEvolveUI() override;

    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void recoveryToInit() override;
    std::optional<scene::Point> getElementPoint(std::string_view targetName,
                                                scene::Point* resultPoint = nullptr) override;

    void setShow(std::int32_t ruleIndex = -1, const std::string& merId = {});
    void setMaxShow(const std::shared_ptr<const net::messages::GameItemInfo>& info, const std::string& merId = {});
    std::int32_t currnMerType() const;
    void onClickFit();
    std::int32_t getHaveItemsNum(std::string_view itemCode, bool needMaxLevel) const;

    // What tests read.
    const base::JsonValue* ruleConfig() const { return m_ruleConfig; }
    bool matchAssembleItems() const { return m_matchAssembleItems; }
    const std::string& unmatchItem() const { return m_unmatchItem; }
    const std::string& mid() const { return m_mid; }
    std::string text(std::string_view name) const;
    std::uint32_t textColour(std::string_view name) const;
    bool childVisible(std::string_view name) const;
    ui::IconItemAnchorage* slot(std::string_view name) const;
    scene::Image* currStarPoint() const { return m_currStarPoint.get(); }
    ui::StarBarUI* starBar() const { return m_starBar.get(); }
    bool sendPending() const { return m_pendingSend != nullptr; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void clearnUI();
    void clearMaterials();
    void setAssembleMaterialItems(std::int32_t ruleIndex);
    void setNameLine(const base::JsonValue* config);
    void setAttrLines(const base::JsonValue* base, const base::JsonValue* evolved);
    void sendAssembleCmd(std::int32_t ruleIndex, const std::string& ownerId);
    void onMaterialTouch(scene::Event& event, std::size_t index);
    void showSupplies(bool shown);

    std::shared_ptr<HeroEquipSurroundings> m_surroundings;

    std::shared_ptr<ui::KvSTLTextField> m_bgTxtName;
    std::shared_ptr<ui::KvTextField> m_txtNeedLv, m_txtNeedLv1, m_txtGold;
    std::shared_ptr<scene::DisplayObject> m_bgGold;
    std::shared_ptr<ui::KvButton> m_btnEvole;
    std::shared_ptr<ui::IconItemAnchorage> m_mainTargetItem;
    std::shared_ptr<scene::Sprite> m_pointStars;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, MATERIALS> m_materialArr;
    std::array<std::shared_ptr<ui::KvTextField>, MATERIALS> m_needMateriaTexts, m_haveMateriaTexts;
    std::array<std::shared_ptr<ui::KvTextField>, LINES> m_attrArray, m_attrNumArray, m_attrUpNumArray;
    std::array<std::shared_ptr<scene::Sprite>, LINES> m_iconArray;
    std::array<std::shared_ptr<scene::DisplayObject>, LINES> m_upArrows;
    std::vector<SlotPtr> m_iconAnchorList;

    std::string m_mid;
    const base::JsonValue* m_ruleConfig = nullptr;
    bool m_matchAssembleItems = true;
    std::string m_unmatchItem;
    std::map<std::string, std::shared_ptr<ui::IconItemAnchorage>> m_itemAnchorageMap;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    base::TimeLimiter m_keyTimeLimiter{KEY_LIMIT_MS};
    std::shared_ptr<scene::Image> m_currStarPoint;
    std::shared_ptr<scene::Tween> m_currStarTween;
    std::shared_ptr<ui::StarBarUI> m_starBar;
    std::shared_ptr<scene::DelayedCall> m_pendingSend;
    std::vector<scene::Subscription> m_taps;
};

} // namespace kv::heroes
