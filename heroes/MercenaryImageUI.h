#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texture/KvTextureManager.h"
#include "ui/KvUIBase.h"

namespace kv::engine {
class KvDisplay;
}
namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
}

namespace kv::heroes {

// The portrait panel of a hero: the portrait, with the rank frame and the recommended items in the hero
// detail's mode. Name, introduction and laterality icon are filled but stay hidden unless the user shows them.
class MercenaryImageUI : public ui::KvUIBase {
public:
    static constexpr std::string_view LAYOUT = "MercenaryImageMC";
    // The hero detail's mode and its atlas (rank frames, recommended items' background).
    static constexpr std::string_view DETAIL_TYPE = "mercenaryNewInfoUI";
    static constexpr std::string_view DETAIL_RES = "ui/mercenaryUI/mercenaryNewInfoUI.atf";
    static constexpr double PORTRAIT_SCALE_X = 1.25;
    static constexpr double PORTRAIT_SCALE_Y = 1.2400793650793651;

    MercenaryImageUI();
    ~MercenaryImageUI() override;

    void showData(std::string_view mId, std::string_view type = {});
    void clearMercenaryShow();

    scene::Sprite* merPoint() const { return m_merPoint.get(); }
    engine::KvDisplay* illustration() const { return m_illustrationDisplay.get(); }
    scene::Image* illustrationRank() const { return m_illustrationRank.get(); }
    const std::vector<std::shared_ptr<ui::IconItemAnchorage>>& anchorages() const { return m_anchorages; }
    scene::TextField* txtName() const { return m_txtName.get(); }
    scene::TextField* txtSay() const { return m_txtSay.get(); }
    engine::KvTextureManager& textureManager() { return m_textureManager; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    // Released at once when the portrait goes: reveals come one at a time.
    engine::KvTextureManager m_textureManager{0};
    std::shared_ptr<scene::Sprite> m_merPoint;
    std::shared_ptr<scene::TextField> m_txtName, m_txtSay;
    std::shared_ptr<scene::Image> m_merTypeImg;
    std::shared_ptr<engine::KvDisplay> m_illustrationDisplay;
    std::shared_ptr<scene::Image> m_illustrationRank, m_imgBg;
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> m_anchorages;
    std::shared_ptr<scene::Sprite> m_bg = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Sprite> m_bg2 = std::make_shared<scene::Sprite>();
};

} // namespace kv::heroes
