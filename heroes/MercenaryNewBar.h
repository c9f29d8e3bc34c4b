#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::kit {
class ProgressBar;
class Scale9Image;
} // namespace kv::kit
namespace kv::scene {
class DelayedCall;
class Image;
class Quad;
class Sprite;
} // namespace kv::scene
namespace kv::engine {
class KvDisplay;
}
namespace kv::ui {
class IconItemAnchorage;
class KvSTLTextField;
class KvTextField;
class StarBarUI;
struct LayoutChild;
} // namespace kv::ui
namespace kv::game {
class MercenaryInfo;
}

namespace kv::heroes {

class HeroEquipSurroundings;

// One hero type in the roster, shown as one version of the hero: portrait, name with its rank step, level,
// stars, role mark and rank frame, then either the growth bar towards the next summon or the six equipment
// slots. It dims while the hero is neither owned nor ready, and lights its up badge when something can be
// improved. Made once per hero type by the roster, which keeps it for the screen's life. Make rows with create().
class MercenaryNewBar : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "MercenaryNewBarUIMC";
    static constexpr std::string_view UI_RES = "ui/mercenaryUI/mercenaryUI.atf";
    // The name's font shrinks to fit its field, down to this size.
    static constexpr double MIN_NAME_FONT_SIZE = 12;
    static constexpr std::size_t EQUIP_SLOTS = 6;

    static std::shared_ptr<MercenaryNewBar> create(std::string mId);
    explicit MercenaryNewBar(std::string mId);
    ~MercenaryNewBar() override;

    // Switches to another version of the hero and redraws; the same id changes nothing.
    void setMercenaryShow(const std::string& mId);
    void refreshMercenaryShow();
    void checkUp();
    // Marks the equipped items the assemble rules let the hero rank up now; whether any was marked.
    bool checkAndPromptEquipUpgrade();
    // The assemble rules the slots ask; without them no item is marked.
    void setEquipRules(std::shared_ptr<const HeroEquipSurroundings> rules) { m_equipRules = std::move(rules); }
    void destroy() override;

    // Ready to be summoned: a record at 0 stars whose growth reached the summon's need.
    bool mercenaryIsCall() const;
    const std::string& mercenaryId() const { return m_mId; }
    void setMercenaryId(std::string mId) { m_mId = std::move(mId); }
    const std::shared_ptr<game::MercenaryInfo>& merInfo() const { return m_merInfo; }
    void setMerInfo(std::shared_ptr<game::MercenaryInfo> info) { m_merInfo = std::move(info); }
    bool hasMercenary() const { return m_hasMercenary; }
    // -1 for a version without a configuration row.
    std::int32_t mercenaryType() const;
    const base::JsonValue* mercenaryConfig() const { return m_mConfig; }
    double showGrowth() const { return m_showGrowth; }
    bool isCanUp() const { return m_isCanUp; }
    void hideUpBadge();

    // What the row shows, for its owner and tests.
    ui::KvSTLTextField* txtmerName() const { return m_txtmerName.get(); }
    ui::KvTextField* txtLevel() const { return m_txtLevel.get(); }
    ui::KvTextField* txtGrowth() const { return m_txtGrowth.get(); }
    ui::KvTextField* txtFragment() const { return m_txtFragment.get(); }
    kit::ProgressBar* fragmentBar() const { return m_fragmentBar.get(); }
    scene::Image* upImg() const { return m_upImg.get(); }
    bool masked() const;
    scene::Sprite* pointStars() const { return m_pointStars.get(); }
    scene::Sprite* pointHeadIcon() const { return m_pointHeadIcon.get(); }
    scene::Sprite* pointMerType() const { return m_pointMerType.get(); }
    ui::IconItemAnchorage* equipSlot(std::size_t i) const { return m_equip[i].get(); }
    ui::StarBarUI* starBar() const { return m_starBar.get(); }

    // The rank step shown after a name: " +n" in the tier's colour, empty when the rank starts its tier.
    static std::string rankSuffix(std::int32_t rank);

private:
    void build();
    std::shared_ptr<scene::DisplayObject> convert(const ui::LayoutChild& child);
    void showName();
    void showPortrait();
    void showLaterality();
    void showEquipment();
    void scheduleFlatten();

    std::string m_mId;
    std::shared_ptr<const HeroEquipSurroundings> m_equipRules;
    const base::JsonValue* m_mConfig = nullptr;
    std::shared_ptr<game::MercenaryInfo> m_merInfo;
    bool m_hasMercenary = false;
    bool m_isCanUp = false;
    double m_showGrowth = 0;

    ui::MemberTable m_members;
    std::shared_ptr<scene::Sprite> m_pointStars;
    std::shared_ptr<scene::Sprite> m_pointHeadIcon;
    std::shared_ptr<scene::Sprite> m_pointMerType;
    std::shared_ptr<scene::Image> m_imgRankBG;
    std::shared_ptr<scene::Image> m_imgRankFG;
    std::shared_ptr<scene::Image> m_upImg;
    std::shared_ptr<scene::DisplayObject> m_bg0;
    std::shared_ptr<ui::KvSTLTextField> m_txtmerName;
    std::shared_ptr<ui::KvTextField> m_txtLevel;
    std::shared_ptr<ui::KvTextField> m_txtGrowth;
    std::shared_ptr<ui::KvTextField> m_txtFragment;
    std::shared_ptr<kit::ProgressBar> m_fragmentBar;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, EQUIP_SLOTS> m_equip;
    std::shared_ptr<engine::KvDisplay> m_headIcon;
    std::shared_ptr<ui::StarBarUI> m_starBar;
    std::shared_ptr<scene::Quad> m_maks;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::shared_ptr<scene::DelayedCall> m_flateenDelay;
    double m_nameFontSize = 0;
};

} // namespace kv::heroes
