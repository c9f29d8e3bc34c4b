#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "scene_events/Subscription.h"
#include "ui/MemberTable.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
class KvButton;
struct LayoutChild;
} // namespace kv::ui

namespace kv::world {

class HeroChallengeEnvironment;
class HeroChallengeManager;

// One star award: the stars it needs, up to four award items, and the fetch button while it can be fetched or
// the "fetched" stamp once it was.
class HeroBonusBarUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "HeroBonusBarUIMC";
    static constexpr std::size_t ITEM_SLOTS = 4;
    static constexpr double STAMP_RIGHT = 40;
    static constexpr double STAMP_Y = 23.5;

    HeroBonusBarUI(HeroChallengeManager& model, HeroChallengeEnvironment& environment, std::int32_t starNum);

    std::int32_t starNum() const { return m_starNum; }
    void hideFetchButton(bool value = true);
    // The stamp is made once and shown; it hides again while the award is not fetched.
    void fetched();
    void notFetched(bool canFetch);
    void onClickFetch();
    std::vector<ui::KvIconUIBase::SlotPtr> getIconAnchorages() const;
    void destroy() override;

    ui::KvButton* btnOK() const { return m_btnOK.get(); }
    scene::Image* stamp() const { return m_stamp.get(); }
    const std::array<std::shared_ptr<ui::IconItemAnchorage>, ITEM_SLOTS>& itemList() const { return m_itemList; }
    scene::TextField* txtStars() const { return m_txtStars.get(); }

private:
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);

    HeroChallengeManager& m_model;
    HeroChallengeEnvironment& m_environment;
    std::int32_t m_starNum = 0;
    ui::MemberTable m_members;
    std::shared_ptr<scene::Sprite> m_itemBgContent = std::make_shared<scene::Sprite>();
    std::array<std::shared_ptr<ui::IconItemAnchorage>, ITEM_SLOTS> m_itemList;
    std::shared_ptr<ui::KvButton> m_btnOK;
    std::shared_ptr<scene::TextField> m_txtStars;
    std::shared_ptr<scene::Image> m_stamp;
    scene::Subscription m_tap;
};

} // namespace kv::world
