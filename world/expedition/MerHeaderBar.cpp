/*
 * Builds one hero portrait from its layout and fills it from the hero record. The constructor
 * binds layout names to members, gathers the parsed children except the HP holder into one sprite,
 * fills them through refreshMercenaryShow and flattens that sprite last. The refresh sets stars,
 * rank frames, head icon and HP bar in turn, and adds a dark cover and a death mark when the HP is
 * zero. Layout members are tested before use, so a layout without one of them drops that part and
 * keeps the rest.
 */
#include "world/expedition/MerHeaderBar.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "engine/core/KvDisplay.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "game/hero/MercenaryManager.h"
#include "net/messages/records/expedition.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/textures/Texture.h"
#include "ui/KvUIBase.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/UIIconManager.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/widgets/StarBarUI.h"
#include "world/expedition/ExpeditionAtlas.h"

namespace kv::world {

MerHeaderBar::MerHeaderBar(std::shared_ptr<const net::messages::TargetPlayerMercInfo> merInfo, double hpNum)
    : m_merInfo(std::move(merInfo))
{
    // The names are registered before the parse, which fills the members by matching them to the
    // layout's child names.
    m_members.add("pointStars", m_pointStars);
    m_members.add("pointHeadIcon", m_pointHeadIcon);
    m_members.add("pointHpUp", m_pointHpUp);
    m_members.add("pointImgDie", m_pointImgDie);
    m_members.add("imgRankBG", m_imgRankBG);
    m_members.add("imgRankFG", m_imgRankFG);
    m_members.add("blood_down", m_bloodDown);
    ui::KvUIBase::parseUISprite(
        ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
        [](const ui::LayoutChild& child) { return ui::atlasChild(child, EXPEDITION_UI_RES); },
        [this](const ui::LayoutChild& child, const ui::KvUIBase::DisplayObjectPtr& object) {
            // The HP holder stays out of the flattened sprite, because its fill and clip depend on
            // the HP handed to each refresh.
            if (object && child.name != "pointHpUp")
                m_flateenSprite->addChild(object);
        });
    // The same 1.6 stretch is given to the fill in refreshMercenaryShow; change both together or
    // the fill no longer matches its track.
    if (m_bloodDown)
        m_bloodDown->setScaleX(1.6);
    // The fill comes before flatten, so that stars, frames and icon are part of what is flattened.
    refreshMercenaryShow(hpNum);
    // Index 0 puts the portrait under the HP holder and under the dark cover the refresh may just
    // have added.
    addChildAt(m_flateenSprite, 0);
    m_flateenSprite->flatten();
    setTouchable(false);
}

// hpNum is a fraction of full HP: 0 is dead, 1 or more is a full bar. Without a hero record the
// layout is left as parsed.
void MerHeaderBar::refreshMercenaryShow(double hpNum)
{
    if (!m_merInfo)
        return;
    // The star bar is made on the first refresh and reused later; the holder is emptied just that
    // once, before the bar goes in.
    if (!m_starBar) {
        m_starBar = std::make_shared<ui::StarBarUI>(5, 0, true, 0.8, false);
        if (m_pointStars) {
            m_pointStars->removeChildren(0, -1, true);
            m_pointStars->addChild(m_starBar);
        }
    }
    m_starBar->refreshStarShow(static_cast<std::int32_t>(m_merInfo->starNum), true);
    const auto frames = ui::GameItemRank::getRankBGTexture(static_cast<std::int32_t>(m_merInfo->rank));
    // Same order as the frames, background then foreground, since one index serves both.
    const std::shared_ptr<scene::Image> images[] = {m_imgRankBG, m_imgRankFG};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!images[i])
            continue;
        // Hidden until a frame is found, so a rank without one shows nothing instead of the
        // layout's placeholder.
        images[i]->setVisible(false);
        if (!frames[i])
            continue;
        // The placeholder was stretched over a blank frame: the rank frame takes its own size, unscaled.
        images[i]->setScaleX(1);
        images[i]->setScaleY(1);
        images[i]->setTexture(frames[i]);
        images[i]->readjustSize();
        // The pivot centres a 100-wide area in the frame: a 120-wide frame gives (120 - 100) / 2 =
        // 10, which shifts the image 10 left and up. The texture's own width serves when it has no
        // separate frame.
        const double frameWidth = frames[i]->frame() ? frames[i]->frame()->width : frames[i]->width();
        const double pivot = (frameWidth - 100) / 2;
        images[i]->setPivotX(pivot);
        images[i]->setPivotY(pivot);
        images[i]->setVisible(true);
    }
    if (m_pointHeadIcon) {
        m_pointHeadIcon->removeChildren(0, -1, true);
        std::string res;
        // The first row listed for the hero's type supplies the icon reference.
        if (const auto* rows =
                game::MercenaryManager::getMercenaryListByType(static_cast<std::int32_t>(m_merInfo->type));
            rows && !rows->empty())
            res = base::JSONUtil::getStr(rows->front(), {"headIconRes"});
        const engine::KvTextureFrameUrd ref(res);
        if (ref.res() && ref.frameName())
            if (auto tex = ui::UIIconManager::getIconTexture(*ref.res())) {
                auto icon = std::make_shared<engine::KvDisplay>(tex);
                icon->setFrameByName(*ref.frameName());
                // Pivot and position cancel out, so the unscaled icon still starts at the holder's
                // origin.
                icon->setPivotX(50);
                icon->setPivotY(50);
                icon->setX(50);
                icon->setY(50);
                m_pointHeadIcon->addChild(icon);
            }
    }
    if (m_pointHpUp) {
        // The old fill is disposed here, so a new one is made on each refresh.
        m_pointHpUp->removeChildren(0, -1, true);
        m_hpFill = ui::WindowKit::image(EXPEDITION_UI_RES, "blood_up");
        if (m_hpFill) {
            m_hpFill->setScaleX(1.6);
            m_pointHpUp->addChild(m_hpFill);
            // The width is read after the stretch. A fill 160 wide at hpNum 0.25 is clipped to 40;
            // a negative hpNum is held at 0 and shows an empty bar. A full bar drops the clip set
            // by an earlier refresh.
            if (hpNum < 1) {
                const scene::Rectangle clip{0, 0, m_hpFill->width() * std::max(0.0, hpNum), m_hpFill->height()};
                m_pointHpUp->setClipRect(&clip);
            } else {
                m_pointHpUp->setClipRect(nullptr);
            }
        }
    }
    if (hpNum == 0 && m_imgRankBG) {
        // Each side is at least 1, so a blank rank image still yields a quad with an area.
        m_deadCover = std::make_shared<scene::Quad>(std::max(1.0, m_imgRankBG->width()),
                                                    std::max(1.0, m_imgRankBG->height()), 0x000000);
        m_deadCover->setAlpha(0.4);
        m_deadCover->setX(m_imgRankBG->x());
        m_deadCover->setY(0);
        addChild(m_deadCover);
        if (m_pointImgDie)
            if (auto die = ui::WindowKit::image(EXPEDITION_UI_RES, "die"))
                m_pointImgDie->addChild(die);
    }
}

} // namespace kv::world
