/*
 * Fills a small hero card, places it beside a given point and closes it on a later touch anywhere
 * on the stage. setDetial is meant to run before the card is shown; onShowUI then listens on the
 * stage, because the card itself takes no touches. m_isOpen marks that the first touch event after
 * showing is still to be ignored. The stage subscription is held in m_stageTouch and replaced by
 * an empty one when the card closes.
 */
#include "social/friends/FriendNewTipsUI.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "game/hero/MercenaryManager.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/font/GameFontManager.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::social {

FriendNewTipsUI::FriendNewTipsUI()
    : KvUIBase(LAYOUT)
{
    member("nameText", m_nameText);
    member("img_Rank", m_imgRank);
    member("img_Rankmax", m_imgRankmax);
    member("starPoint", m_starPoint);
    member("fighting", m_fighting);
    member("fightingNum", m_fightingNum);
}

ui::KvUIBase::DisplayObjectPtr FriendNewTipsUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void FriendNewTipsUI::onConstructed()
{
    // Made even if the layout has no star point, so setDetial can refresh it either way.
    m_starBar = std::make_shared<ui::StarBarUI>(5, 0, true, 1.0, false);
    if (m_starPoint)
        m_starPoint->addChild(m_starBar);
    if (m_fightingNum)
        m_fightingNum->setFontName(
            ui::GameFontManager::resolveFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT));
    if (m_fighting)
        m_fighting->setText(ui::DiversityManager::getString("FriendNewUI", "fighting"));
    // The card takes no touch: the touch that ends on it closes it like any other.
    setTouchable(false);
}

// The point is expected in the coordinates of the card's parent, as it goes straight into x and y.
// A hero without a configuration row ends the method at once, leaving the earlier contents and
// position in place.
void FriendNewTipsUI::setDetial(const net::messages::MercenaryInfo& merInfo, const scene::Point& point)
{
    const game::MercenaryManager::Row* config = game::MercenaryManager::getMercenaryConfig(merInfo.mercenaryId);
    if (!config)
        return;
    if (m_nameText)
        m_nameText->setText(base::JSONUtil::getStr(config, {"name"}));
    if (m_starBar)
        m_starBar->refreshStarShow(static_cast<std::int32_t>(merInfo.starNum), false);
    if (m_fightingNum)
        m_fightingNum->setText(std::to_string(merInfo.score));
    if (m_imgRank)
        if (auto texture = ui::CommonAtlas::getCommonTexture(
                "nameRank" + std::to_string(base::JSONUtil::getInt(config, {"rank"})), false, 1.0))
            m_imgRank->setTexture(texture);
    // Negative ranks are raised to 0, so -1 gives "equipRank0". The name is stored even when the
    // image or the texture is missing.
    m_equipRankFrame = "equipRank" + std::to_string(std::max(0, merInfo.equipRank));
    if (m_imgRankmax)
        if (auto texture = ui::CommonAtlas::getCommonTexture(m_equipRankFrame, false, 1.0))
            m_imgRankmax->setTexture(texture);
    setX(point.x + OFFSET_X);
    setY(point.y);
}

void FriendNewTipsUI::onShowUI()
{
    KvUIBase::onShowUI();
    m_isOpen = true;
    scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph();
    // Subscribes only when the card itself is on a stage; otherwise no touch reaches onTouch and
    // the card has to be closed by other means.
    if (graph && graph->stage() && stage())
        m_stageTouch = graph->stage()->subscribe(
            scene::TouchEvent::TOUCH, [this](scene::Event& event) { onTouch(static_cast<scene::TouchEvent&>(event)); });
}

void FriendNewTipsUI::onCloseUI()
{
    // Clears the subscription here too, for closings that don't come from a touch.
    m_stageTouch = scene::Subscription();
    m_isOpen = false;
    KvUIBase::onCloseUI();
}

void FriendNewTipsUI::onTouch(scene::TouchEvent& event)
{
    // The touch that opened the card is not the one that closes it.
    if (m_isOpen) {
        m_isOpen = false;
        return;
    }
    scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph();
    scene::DisplayObject* target = graph ? graph->stage() : nullptr;
    if (!target || !event.getTouch(target, scene::TouchPhase::ENDED))
        return;
    // Dropped before closeUI, so no further stage touch asks for a second close.
    m_stageTouch = scene::Subscription();
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, false, false);
}

} // namespace kv::social
