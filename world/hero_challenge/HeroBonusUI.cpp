/*
 * Runs the star award window: it builds a row for each usable award in the model's table and keeps
 * the rows in step with the player's progress. Parsing sorts the layout into icon slots and fixed
 * background art; onConstructed then writes the captions, flattens the background, subscribes to
 * the two notifications and creates the rows. Both notifications end in refreshFetchButtonShow,
 * which reads the model and sets each mapped row to fetched, fetchable or neither. Closing leads
 * back to the hero challenge screen.
 */
#include "world/hero_challenge/HeroBonusUI.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "net/messages/map/heroChallenge.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/LayoutSettings.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"
#include "world/hero_challenge/HeroBonusBarUI.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace kv::world {

using namespace net::messages;

HeroBonusUI::HeroBonusUI(HeroChallengeManager& model, HeroChallengeEnvironment& environment)
    : IconItemUIBase(LAYOUT)
    , m_model(model)
    , m_environment(environment)
{
    // These bindings pair layout child names with members that stay null when the layout has no
    // such child, which is why later code tests them.
    member("backButton", m_backButton);
    member("pointList", m_pointList);
    member("txtTotalStar", m_txtTotalStar);
    member("w_txtDeyAll", m_wTxtDeyAll);
    member("w_txtDeyCan", m_wTxtDeyCan);
}

HeroBonusUI::~HeroBonusUI()
{
    // Destroyed explicitly, so each row's tap handler ends even if something else still holds the
    // row.
    for (const auto& row : m_rows)
        row->destroy();
}

ui::KvUIBase::DisplayObjectPtr HeroBonusUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point becomes an empty sprite that content can be hung on, as the award list is
    // on pointList.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return ui::IconItemUIBase::getOtherComponent(child);
}

void HeroBonusUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    // Slots go to the shared slot list, while fixed art goes to the background. Of the text fields
    // just those named with a "w_" prefix join it: txtTotalStar changes with each progress
    // notification and so stays out of the flattened sprite.
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object))
        m_iconAnchorList.push_back(slot);
    else if (child.base == ui::LayoutBase::Scale3Image || child.base == ui::LayoutBase::Scale9Image ||
             child.kind == "UICommonImageTP" ||
             (child.childKind == ui::ChildKind::TextField && child.name.starts_with("w_")))
        m_bg->addChild(object);
}

void HeroBonusUI::onConstructed()
{
    addChildAt(m_bg, 0);
    m_bg->setTouchable(false);
    // Each caption's own field name is its key in the string table. The texts are set before the
    // flatten that follows.
    for (const auto& field : {m_wTxtDeyAll, m_wTxtDeyCan})
        if (field)
            field->setText(ui::DiversityManager::getString("HeroChallengeUI", field->name()));
    m_bg->flatten();
    if (m_backButton)
        m_taps.push_back(m_backButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickBack(); }));
    // Appended after the model's listeners of the same codes: the model has stored first.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_subscriptions.push_back(client->on<HeroChallengeNotify>(this, &HeroBonusUI::onHeroChallengeNotify));
        // The payload is ignored; the refresh reads the fetched list from the model.
        m_subscriptions.push_back(
            client->on<HeroGetAwardNotify>([this](const HeroGetAwardNotify&) { refreshFetchButtonShow(); }));
    }
    ui::LayoutSettings settings;
    // The gap comes to 180 - 170 = 10.
    settings.gap = ROW_STEP - 170;
    // Made even when pointList is absent, because createList adds to it unconditionally.
    m_bonusBarList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT, settings);
    m_bonusBarList->setName("awardList");
    if (m_pointList)
        m_pointList->addChild(m_bonusBarList);
    createList();
}

// Without an award array in the table the list stays empty.
void HeroBonusUI::createList()
{
    const auto* awards = base::JSONUtil::getObject(&m_model.config(), {"specialAward"});
    if (!awards || !awards->IsArray())
        return;
    // Counts the rows kept, not the entries read: star counts 10, 0 and 20 give rows at y 0 and
    // 180.
    std::int32_t i = 0;
    for (const auto& award : awards->GetArray()) {
        const std::int32_t stars = base::JSONUtil::getInt(&award, {"starNum"});
        if (!award.IsObject() || stars == 0)
            continue;
        auto bar = std::make_shared<HeroBonusBarUI>(m_model, m_environment, stars);
        bar->setY(ROW_STEP * i);
        m_bonusBarList->addItem(bar);
        m_rows.push_back(bar);
        // Star counts need to be unique. With a duplicate both rows are listed, but the map keeps
        // the later one, and the refresh goes through the map.
        m_bonusItems[stars] = bar;
        // The row's slots join the window's own, so getIconAnchorage covers the award icons as
        // well.
        for (const auto& slot : bar->getIconAnchorages())
            m_iconAnchorList.push_back(slot);
        ++i;
    }
}

HeroBonusBarUI* HeroBonusUI::row(std::int32_t starNum) const
{
    // Looked up with find, so asking for an unknown star count returns null and adds no entry.
    const auto found = m_bonusItems.find(starNum);
    return found == m_bonusItems.end() ? nullptr : found->second.get();
}

// Being fetched takes priority over the star total. With 45 stars and 30 fetched, row 30 shows the
// stamp, an unfetched row 40 shows its button, and row 60 shows neither.
void HeroBonusUI::refreshFetchButtonShow()
{
    const std::vector<std::int32_t> none;
    // With no fetched list in the model, every award counts as not fetched.
    const std::vector<std::int32_t>& fetched = m_model.specialHeroFetched() ? *m_model.specialHeroFetched() : none;
    for (const auto& [stars, bar] : m_bonusItems) {
        if (std::find(fetched.begin(), fetched.end(), stars) != fetched.end())
            bar->fetched();
        else
            bar->notFetched(m_model.heroTotalStars() >= stars);
    }
}

void HeroBonusUI::onHeroChallengeNotify(const HeroChallengeNotify& cmd)
{
    // The player's total comes from the notification and the maximum from the model, for example
    // "45/180". The buttons below compare against the model's own total.
    if (m_txtTotalStar)
        m_txtTotalStar->setText(std::to_string(cmd.heroTotalStars) + "/" + std::to_string(m_model.totalStarNum()));
    refreshFetchButtonShow();
}

void HeroBonusUI::onClickBack()
{
    ui::KvUIManager::closeUI(REG_UI_NAME);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

void HeroBonusUI::onCloseUI()
{
    // The base closes first, then the hero challenge screen is shown. Since this sits in the close
    // handler and not in onClickBack, closing by another route leads there too.
    IconItemUIBase::onCloseUI();
    ui::KvUIManager::showUI(ui::WindowName::HeroChallengeUI, true);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
}

void HeroBonusUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::world
