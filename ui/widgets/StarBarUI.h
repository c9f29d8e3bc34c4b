#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/display/Sprite.h"

namespace kv::scene {
class Image;
class Tween;
} // namespace kv::scene

namespace kv::ui {

// A row of stars of the common atlas: per star an empty image ("star1") and a lit one ("star") above it, with
// an optional pop (from 1.5 times its size, half a second on the UI juggler) for stars newly gained.
//
// The bar is flattened: it draws a snapshot taken at its next render. refreshStarShow and refreshStarShowR
// flatten it again; refreshStarShowAss and hideStar do not, so their changes show only before the pending
// snapshot is taken or after a later refresh.
class StarBarUI : public scene::Sprite {
public:
    using ImagePtr = std::shared_ptr<scene::Image>;

    explicit StarBarUI(std::int32_t starNum, std::int32_t starSpace = 5, bool hideEmptyStar = false, double scale = 1,
                       bool hasTween = true);

    // Lights stars 1 .. rank; returns the lit image of star max(rank, 1) (null beyond the bar).
    virtual ImagePtr refreshStarShow(std::int32_t rank, bool hideEmptyStar = false);
    // Hides the empty images of the last `vale` stars, never the first star's.
    virtual void hideStar(std::int32_t vale);
    // Lights stars 1 .. rank - 1; returns the (hidden) lit image of star `rank`, null for rank 0.
    virtual ImagePtr refreshStarShowR(std::int32_t rank, bool hideEmptyStar = false);
    // Lights stars 1 .. rank; stars gained since `ago` (when not -1) pop in.
    virtual void refreshStarShowAss(std::int32_t rank, std::int32_t ago = -1, bool hideEmptyStar = false);

    std::int32_t starNum() const { return m_starNum; }
    const std::vector<ImagePtr>& starImgList() const { return m_starImgList; }
    const std::vector<ImagePtr>& starLightImgList() const { return m_starLightImgList; }
    const std::vector<std::shared_ptr<scene::Tween>>& starTween() const { return m_starTween; }

private:
    ImagePtr litImage(std::int32_t position) const;
    void light(std::int32_t litCount, bool hideEmptyStar);

    std::vector<ImagePtr> m_starImgList;
    std::vector<ImagePtr> m_starLightImgList;
    std::vector<std::shared_ptr<scene::Tween>> m_starTween;
    std::int32_t m_starNum = 5;
};

} // namespace kv::ui
