#pragma once

#include "ui/icon/UIIconAnchorage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kv::scene {
class Image;
class Sprite;
class TextField;
class Texture;
} // namespace kv::scene

namespace kv::ui {

class KvTextField;
struct LayoutChild;

// The game's icon slot: the plain slot plus a name label above or below it, a level sub-label at its right
// edge, a quality background and frame chosen by the icon's rank, and an optional slot background. Labels and
// quality images exist only while shown. Children from the bottom in the usual order: name-label background,
// slot background, quality background, icon container, quality frame, label holder.
class IconItemAnchorage : public UIIconAnchorage {
public:
    static constexpr std::int32_t RANK_BG_INDEX = 1;
    static constexpr std::int32_t RANK_FG_INDEX = 3;

    IconItemAnchorage(std::int32_t rectWidth, std::int32_t rectHeight);
    static std::shared_ptr<IconItemAnchorage> create(std::int32_t rectWidth, std::int32_t rectHeight);
    // A square slot with the options and the name its layout placeholder gives.
    static std::shared_ptr<IconItemAnchorage> fromLayout(const LayoutChild& child, std::int32_t side = 100);

    void addIcon(const std::shared_ptr<UIIconItemBase>& icon) override;
    void clearIcon(bool destoryIcon = true) override;
    void destory() override;

    bool autoShowIconLabel() const { return m_autoShowIconLabel; }
    void setAutoShowIconLabel(bool value);
    bool autoShowAnchorageBg() const { return m_autoShowAnchorageBg; }
    void setAutoShowAnchorageBg(bool value);
    void refreshAnchorageBg();
    bool autoShowIconBg() const { return m_autoShowIconBg; }
    void setAutoShowIconBg(bool value) { m_autoShowIconBg = value; }
    const std::string& iconLabelPosition() const { return m_iconLabelPosition; }
    void setIconLabelPosition(std::string_view value);
    void showIconLabel();
    bool disableRankBG() const { return m_isDisableRankBG; }
    void setDisableRankBG(bool value);
    void showLabel(std::string_view txt);
    void clearLabel();
    void showSubLabel(std::string_view txt, std::int32_t lv);
    void clearSubLabel();
    void refreshIconLabel();
    void refreshRankBG();
    void clearRankBG();

    // The run's label backgrounds (SlotSkins); a plain one when none was set, and between runs, where a set
    // one is dropped.
    static std::shared_ptr<scene::Texture> subLabelBGTexture();
    static void setSubLabelBGTexture(std::shared_ptr<scene::Texture> value);
    static std::shared_ptr<scene::Texture> labelBGTexture();
    static void setLabelBGTexture(std::shared_ptr<scene::Texture> value);

    scene::Sprite* labelCon() const { return m_labelCon.get(); }
    scene::TextField* labelText() const { return m_labelText.get(); }
    scene::Image* labelBg() const { return m_labelBg.get(); }
    scene::Image* subLabelBG() const { return m_subLabelBG.get(); }
    KvTextField* subLabelText() const { return m_subLabelText.get(); }
    scene::Image* rankBG() const { return m_rankBG.get(); }
    scene::Image* rankFG() const { return m_rankFG.get(); }

private:
    // Shows `texture` in `image` at `index`, centred on the slot; keeps the image when it shows it already.
    void placeRankImage(std::shared_ptr<scene::Image>& image, const std::shared_ptr<scene::Texture>& texture,
                        std::int32_t index);
    static void drop(std::shared_ptr<scene::Image>& image);

    std::shared_ptr<scene::Sprite> m_labelCon;
    bool m_autoShowIconLabel = false;
    bool m_autoShowAnchorageBg = false;
    std::shared_ptr<scene::TextField> m_labelText;
    std::shared_ptr<scene::Image> m_labelBg;
    std::shared_ptr<scene::Image> m_subLabelBG;
    std::shared_ptr<KvTextField> m_subLabelText;
    bool m_autoShowIconBg = false;
    std::string m_iconLabelPosition;
    std::shared_ptr<scene::Image> m_rankBG;
    std::shared_ptr<scene::Image> m_rankFG;
    bool m_isDisableRankBG = false;
};

} // namespace kv::ui
