/*
 * Draws a rating as two images per star, an empty one below and a lit one above, and switches
 * their visibility. The constructor builds both lists in step, so one index addresses the same
 * star in either, and in the tween list when there is one. The refresh methods then only toggle
 * images, with light() doing it for the two that flatten again, while refreshStarShowAss can also
 * start a pop on the UI juggler.
 */
#include "ui/widgets/StarBarUI.h"

#include <algorithm>
#include <string>

#include "base/Debugger.h"
#include "engine/core/JugglerManager.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {

namespace {

constexpr double kPopScale = 1.5;
constexpr double kPopTime = 0.5;

// A star of the common atlas; a transparent pixel (logged) when the atlas lacks it, so the bar still counts.
std::shared_ptr<scene::Image> starImage(std::string_view frame)
{
    if (auto image = CommonAtlas::getCommonImage(frame))
        return image;
    base::Debugger::log("StarBarUI: no common frame " + std::string(frame));
    return std::make_shared<scene::Image>(UITextureCache::emptyTexture());
}

} // namespace

StarBarUI::StarBarUI(std::int32_t starNum, std::int32_t starSpace, bool hideEmptyStar, double scale, bool hasTween)
    : m_starNum(std::max(starNum, 0))
{
    for (std::int32_t i = 0; i < m_starNum; ++i) {
        auto empty = starImage("star1");
        empty->setScaleY(scale);
        empty->setScaleX(scale);
        // The scale is set first because width() is read here. Images 20 wide with a space of 5
        // stand at 0, 25 and 50.
        empty->setX((empty->width() + starSpace) * i);
        empty->setY(0);
        addChild(empty);
        m_starImgList.push_back(empty);
        if (hideEmptyStar)
            empty->setVisible(false);

        auto lit = starImage("star");
        lit->setScaleY(scale);
        lit->setScaleX(scale);
        lit->setX(empty->x());
        lit->setY(empty->y());
        lit->setVisible(false);
        addChild(lit);
        m_starLightImgList.push_back(lit);
        // Without tweens this list stays empty, which is why refreshStarShowAss checks its size
        // before indexing.
        if (hasTween)
            m_starTween.push_back(std::make_shared<scene::Tween>(lit, kPopTime, "linear"));
    }
    flatten();
}

// Takes a position counted from 0, unlike the ranks, which count from 1.
StarBarUI::ImagePtr StarBarUI::litImage(std::int32_t position) const
{
    if (position < 0 || position >= static_cast<std::int32_t>(m_starLightImgList.size()))
        return nullptr;
    return m_starLightImgList[static_cast<std::size_t>(position)];
}

void StarBarUI::light(std::int32_t litCount, bool hideEmptyStar)
{
    for (std::int32_t k = 1; k <= m_starNum; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        // With five stars and a litCount of 3, stars 1 to 3 are lit and 4 and 5 show their empty
        // image, or nothing with hideEmptyStar. A count of 0 or less lights none.
        const bool lit = k <= litCount;
        m_starLightImgList[index]->setVisible(lit);
        m_starImgList[index]->setVisible(!lit && !hideEmptyStar);
    }
}

StarBarUI::ImagePtr StarBarUI::refreshStarShow(std::int32_t rank, bool hideEmptyStar)
{
    light(rank, hideEmptyStar);
    flatten();
    // Rank 0 gives the first star's image, still hidden; rank 6 on five stars gives position 5 and
    // so null.
    return litImage(std::max(rank - 1, 0));
}

StarBarUI::ImagePtr StarBarUI::refreshStarShowR(std::int32_t rank, bool hideEmptyStar)
{
    // Rank 3 lights stars 1 and 2 and returns the third, left hidden for the caller to reveal.
    light(rank - 1, hideEmptyStar);
    flatten();
    if (rank == 0)
        return nullptr;
    return litImage(std::max(rank - 1, 0));
}

void StarBarUI::refreshStarShowAss(std::int32_t rank, std::int32_t ago, bool hideEmptyStar)
{
    for (std::int32_t k = 1; k <= m_starNum; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        const ImagePtr& lit = m_starLightImgList[index];
        if (k > rank) {
            lit->setVisible(false);
            m_starImgList[index]->setVisible(!hideEmptyStar);
            continue;
        }
        lit->setVisible(true);
        m_starImgList[index]->setVisible(false);
        // With rank 4 and ago 2, stars 1 and 2 just stay lit while 3 and 4 pop; ago 0 pops each
        // lit star.
        if (ago == -1 || ago >= k || ago >= rank)
            continue;
        scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
        if (index >= m_starTween.size() || !juggler) {
            // A bar made without tweens (or no UI juggler): the star shows at once, and the rest still update.
            lit->setScaleX(1);
            lit->setScaleY(1);
            continue;
        }
        lit->setScaleY(kPopScale);
        lit->setScaleX(kPopScale);
        const std::shared_ptr<scene::Tween>& tween = m_starTween[index];
        // The star's tween is reused, so it is first taken off the juggler in case an earlier pop
        // is still running, then reset and added again.
        tween->dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
        tween->reset(lit, kPopTime, "linear");
        tween->scaleTo(1);
        juggler->add(tween);
    }
}

void StarBarUI::hideStar(std::int32_t vale)
{
    std::int32_t hidden = 0;
    // Walks back from the last star and stops before index 0: on five stars a vale of 2 hides
    // indices 4 and 3, a vale of 9 hides 4 to 1.
    for (std::int32_t n = m_starNum - 1; n >= 1 && hidden < vale; --n, ++hidden)
        m_starImgList[static_cast<std::size_t>(n)]->setVisible(false);
}

} // namespace kv::ui
