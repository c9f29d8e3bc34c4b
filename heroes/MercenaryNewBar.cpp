/*
 * Draws one hero's bar in the roster: name, stars, portrait, growth or equipment, a dark mask and
 * an upgrade badge. create constructs the bar and then builds it from the layout, which ends in
 * refreshMercenaryShow, the one place that redraws everything from the hero's config and records.
 * Mostly static parts sit in one layer that is flattened a while after each redraw, so a change to
 * them shows only after another flatten. checkUp gathers the reasons for the badge in m_isCanUp,
 * some of them found by the equipment check.
 */
#include "heroes/MercenaryNewBar.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/StringUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvDisplay.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/NumberSetting.h"
#include "heroes/detail/HeroEquipSurroundings.h"
#include "kit/ProgressBar.h"
#include "net/messages/records/items.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "ui/KvUIBase.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/icon/UIIconManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::heroes {

using base::JSONUtil;
using game::MercenaryManager;

namespace {

// Seconds after a redraw before the static parts are flattened: portraits may still be arriving.
constexpr double kFlattenDelay = 1;
constexpr double kEquipScale = 0.4;

// The table is keyed by the rank that tierOf returns and matched exactly, so a rank has to be
// reduced to its tier first. A tier of 4 gives #c674ff.
std::string tierColour(std::int32_t rank)
{
    static constexpr std::array<std::pair<std::int32_t, const char*>, 6> kTiers = {
        {{0, "#ffffff"}, {1, "#75ff21"}, {2, "#06c1ff"}, {4, "#c674ff"}, {7, "#ff3131"}, {10, "#ffb515"}}};
    const std::int32_t tier = ui::GameItemRank::tierOf(rank);
    for (const auto& [first, colour] : kTiers)
        if (first == tier)
            return colour;
    return "0xffffff";
}

// Disposes the children it removes, so it suits points whose content is made afresh on each
// redraw; the star bar's point is emptied differently.
void emptyPoint(scene::Sprite* point)
{
    if (point)
        point->removeChildren(0, -1, true);
}

} // namespace

// The suffix counts the steps above the start of the rank's tier. If rank 6 belongs to the tier
// starting at 4, the result is +2 in that tier's colour; rank 4 itself gets no suffix. The result
// is markup, so it must be joined to text that is already escaped.
std::string MercenaryNewBar::rankSuffix(std::int32_t rank)
{
    const std::int32_t step = rank - ui::GameItemRank::tierOf(rank);
    if (rank == 0 || step <= 0)
        return "";
    return "<font color='" + tierColour(rank) + "'> +" + std::to_string(step);
}

// Use this rather than the constructor alone: the constructor only registers the names, while
// build parses the layout, looks up the config and makes the mask.
std::shared_ptr<MercenaryNewBar> MercenaryNewBar::create(std::string mId)
{
    auto bar = std::make_shared<MercenaryNewBar>(std::move(mId));
    bar->build();
    return bar;
}

MercenaryNewBar::MercenaryNewBar(std::string mId)
    : m_mId(std::move(mId))
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    m_members.add("pointStars", m_pointStars);
    m_members.add("pointHeadIcon", m_pointHeadIcon);
    m_members.add("pointMerType", m_pointMerType);
    m_members.add("imgRankBG", m_imgRankBG);
    m_members.add("imgRankFG", m_imgRankFG);
    m_members.add("upImg", m_upImg);
    m_members.add("bg_0", m_bg0);
    m_members.add("txtmerName", m_txtmerName);
    m_members.add("txtLevel", m_txtLevel);
    m_members.add("txtGrowth", m_txtGrowth);
    m_members.add("txtFragment", m_txtFragment);
    m_members.add("fragmentBar", m_fragmentBar);
    // Layout names count from 1 and the array from 0: L_merEquipAnchor1 is m_equip[0].
    for (std::size_t i = 0; i < EQUIP_SLOTS; ++i)
        m_members.add("L_merEquipAnchor" + std::to_string(i + 1), m_equip[i]);
}

// Takes a still pending flatten off the UI juggler. The callback holds only a weak pointer to the
// layer, so this is about not leaving a useless entry behind.
MercenaryNewBar::~MercenaryNewBar()
{
    if (m_flateenDelay) {
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_flateenDelay);
    }
}

// The child's kind is decided before its base: a location point becomes an empty sprite to hang
// content on, and only placeholders go on to be made as images, equipment slots or common
// components. Other kinds give null.
std::shared_ptr<scene::DisplayObject> MercenaryNewBar::convert(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind != ui::ChildKind::Placeholder)
        return nullptr;
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Frame);
    if (child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = ui::IconItemAnchorage::fromLayout(child);
        slot->setScaleX(kEquipScale);
        slot->setScaleY(kEquipScale);
        return slot;
    }
    return ui::CommonComponentManager::getCommonCompenent(child);
}

// The order matters: parsing fills the bound fields, the mask takes its size from the parsed
// background, and the config must be looked up before the first refresh, which returns at once
// without one.
void MercenaryNewBar::build()
{
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(
        layout.get(), *this, &m_members, [this](const ui::LayoutChild& child) { return convert(child); },
        [this](const ui::LayoutChild& child, const ui::KvUIBase::DisplayObjectPtr& object) {
            // The growth bar and its text change with every update; the rest is flattened.
            if (object && child.name != "fragmentBar" && child.name != "txtFragment")
                m_flateenSprite->addChild(object);
        });
    if (m_txtmerName) {
        m_txtmerName->setFontName(ui::GameFontManager::UI_FONT_NAME);
        // Kept as the starting size for showName, which shrinks the field's font for long names.
        m_nameFontSize = m_txtmerName->fontSize();
    }
    if (m_txtGrowth)
        m_txtGrowth->setText(ui::DiversityManager::getString("MercenaryUI", "growthTip"));
    if (m_upImg)
        m_upImg->setVisible(false);
    // Without a background, or with an empty one, the mask still gets a size of at least 1 by 1.
    const double w = m_bg0 ? m_bg0->width() : 1;
    const double h = m_bg0 ? m_bg0->height() : 1;
    m_maks = std::make_shared<scene::Quad>(std::max(1.0, w), std::max(1.0, h), 0x000000);
    m_maks->setAlpha(0.8);
    m_maks->setTouchable(false);
    m_mConfig = MercenaryManager::getMercenaryConfig(m_mId);
    refreshMercenaryShow();
    // Index 0 puts the static layer beneath the growth bar, its text and the mask, which the
    // refresh above may already have added.
    addChildAt(m_flateenSprite, 0);
}

// Gives -1 when the hero has no config or the config has no type.
std::int32_t MercenaryNewBar::mercenaryType() const
{
    return m_mConfig ? JSONUtil::getInt(m_mConfig, {"type"}, -1) : -1;
}

bool MercenaryNewBar::masked() const { return m_maks && m_maks->parent() == this; }

// The same id returns without a redraw; after a change in the hero's data, call
// refreshMercenaryShow instead. Id and config change together, since the drawing methods use both.
void MercenaryNewBar::setMercenaryShow(const std::string& mId)
{
    if (mId == m_mId)
        return;
    m_mId = mId;
    m_mConfig = MercenaryManager::getMercenaryConfig(mId);
    refreshMercenaryShow();
}

// True when the hero has no star yet and its growth has reached the amount needed at star 0. With
// no hero info it is false.
bool MercenaryNewBar::mercenaryIsCall() const
{
    return m_merInfo && m_merInfo->starNum == 0 &&
           m_merInfo->growth >= MercenaryManager::getMercenaryMaxGrowth(m_mId, 0);
}

void MercenaryNewBar::showName()
{
    if (!m_txtmerName)
        return;
    const std::int32_t rank = JSONUtil::getInt(m_mConfig, {"rank"});
    // The name is the table's text: escaped before it joins the markup.
    m_txtmerName->setFontSize(m_nameFontSize);
    m_txtmerName->setText(base::StringUtil::htmlRender(JSONUtil::getStr(m_mConfig, {"name"})) + rankSuffix(rank));
    // showName restored the layout's font size before this loop, so a short name after a long one
    // is not left small. The font drops by 1 until the text fits the field's height or the next
    // step would fall below MIN_NAME_FONT_SIZE; at that limit the text may still be too tall.
    while (m_txtmerName->textBounds().height > m_txtmerName->height() &&
           m_txtmerName->fontSize() - 1 >= MIN_NAME_FONT_SIZE)
        m_txtmerName->setFontSize(m_txtmerName->fontSize() - 1);
}

void MercenaryNewBar::showLaterality()
{
    if (!m_pointMerType)
        return;
    emptyPoint(m_pointMerType.get());
    const std::string name(game::LateralityTypeList::getLateralityStr(JSONUtil::getInt(m_mConfig, {"laterality"}, 0)));
    // The bar's own atlas is tried first, then the common one; if neither has the name, an image
    // with the empty texture is added.
    auto texture = ui::UITextureCache::getSubUITextureByRes(UI_RES, name);
    if (!texture)
        texture = ui::CommonAtlas::getCommonTexture(name);
    m_pointMerType->addChild(std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture()));
}

// The old portrait goes before the checks, so a missing resource, frame name or texture leaves the
// point empty instead of showing the previous hero.
void MercenaryNewBar::showPortrait()
{
    emptyPoint(m_pointHeadIcon.get());
    m_headIcon.reset();
    if (!m_pointHeadIcon)
        return;
    const engine::KvTextureFrameUrd frame(JSONUtil::getStr(m_mConfig, {"headIconRes"}));
    if (!frame.res() || !frame.frameName())
        return;
    auto texture = ui::UIIconManager::getIconTexture(*frame.res());
    if (!texture)
        return;
    m_headIcon = std::make_shared<engine::KvDisplay>(texture);
    m_headIcon->setFrameByName(*frame.frameName());
    m_headIcon->setShowWidth(100);
    m_headIcon->setShowHeight(100);
    m_headIcon->setPivotX(50);
    m_headIcon->setPivotY(50);
    // The roster is built and fed while closed: the portraits' sheet is held only while they show.
    m_headIcon->setUseOnStageOnly(true);
    m_pointHeadIcon->addChild(m_headIcon);
}

// Called from the refresh only for a hero with at least one star. The refresh has just hidden the
// slots, so they are made visible again here.
void MercenaryNewBar::showEquipment()
{
    for (auto& slot : m_equip) {
        if (slot)
            slot->setVisible(true);
    }
    const MercenaryManager::EquipMap* map = MercenaryManager::mercenaryEquipMap(m_mId);
    std::size_t i = 0;
    if (map) {
        // Slots follow the equipment kinds in ascending order; the map is ordered by kind.
        for (const auto& [kind, item] : *map) {
            if (i >= EQUIP_SLOTS)
                break;
            // The index moves on for each kind, even if its slot or item is null, so the third
            // kind in the map belongs to the third slot whatever the first two hold.
            auto& slot = m_equip[i++];
            if (!slot)
                continue;
            // Cleared before the item is checked, so a piece that was taken off disappears too.
            slot->clearIcon(true);
            if (!item)
                continue;
            auto icon = ui::EquipIconItem::create(item);
            icon->setStar(-1, JSONUtil::getInt(icon->itemConfig(), {"properties", "maxStarNum"}));
            slot->addIcon(icon);
        }
    }
    // Slots past the last kind keep nothing of an earlier hero.
    for (; i < EQUIP_SLOTS; ++i) {
        if (m_equip[i])
            m_equip[i]->clearIcon(true);
    }
}

// Can be called again at will: each pass first restores the shared state (growth parts visible,
// slots hidden) and then lets one of three growth cases change it. Without a config nothing is
// touched.
void MercenaryNewBar::refreshMercenaryShow()
{
    if (!m_mConfig)
        return;
    if (!m_starBar)
        m_starBar = std::make_shared<ui::StarBarUI>(5, 0, true, 0.8, false);
    if (m_pointStars) {
        // The star bar is made once and added again on each refresh, so it must be removed without
        // being disposed.
        m_pointStars->removeChildren(0, -1, false);
        m_pointStars->addChild(m_starBar);
    }
    // Looked up by hero id; it decides the stars and the mask. The record further down is looked
    // up by hero type and decides between growth and equipment.
    const auto owned = MercenaryManager::getMercenaryInfo(m_mId);
    if (m_txtLevel)
        m_txtLevel->setText(ui::DiversityManager::getString(
            "MercenaryUI", "level", std::vector<std::string>{std::to_string(m_merInfo ? m_merInfo->level : 0)}));
    showName();
    showLaterality();
    m_hasMercenary = owned != nullptr;
    showPortrait();
    m_starBar->refreshStarShow(owned ? static_cast<std::int32_t>(owned->starNum) : 0, true);
    for (auto* shown : {static_cast<scene::DisplayObject*>(m_fragmentBar.get()),
                        static_cast<scene::DisplayObject*>(m_txtFragment.get()),
                        static_cast<scene::DisplayObject*>(m_txtGrowth.get())}) {
        if (shown)
            shown->setVisible(true);
    }
    for (auto& slot : m_equip) {
        if (slot)
            slot->setVisible(false);
    }
    const auto record = MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(m_mConfig, {"type"}));
    double barValue = 0;
    if (record && record->starNum < 1) {
        m_showGrowth = record->growth;
        const double max = MercenaryManager::getMercenaryMaxGrowth(m_mId, static_cast<std::int32_t>(record->starNum));
        // Growth 15 of 40 gives 37.5, cut to 37, with the text 15/40. A maximum of 0 would give
        // infinity or not-a-number, which the next line turns into 0.
        const double quotient = m_showGrowth / max * 100;
        barValue = std::isfinite(quotient) ? std::trunc(quotient) : 0;
        if (m_txtFragment)
            m_txtFragment->setText(std::to_string(base::toInt32(std::trunc(m_showGrowth))) + "/" +
                                   std::to_string(base::toInt32(std::trunc(max))));
        // Enough growth to call the hero: the bar and its count give way to the message alone.
        if (max <= m_showGrowth) {
            if (m_fragmentBar)
                m_fragmentBar->setVisible(false);
            if (m_txtFragment)
                m_txtFragment->setVisible(false);
            if (m_txtGrowth)
                m_txtGrowth->setText(ui::DiversityManager::getString("MercenaryUI", "canCall"));
        } else if (m_txtGrowth) {
            m_txtGrowth->setText(ui::DiversityManager::getString("MercenaryUI", "growthTip"));
        }
    } else if (!record) {
        // No record for this type: the count starts at 0 and barValue keeps its initial 0, so the
        // bar is empty.
        const double max = MercenaryManager::getMercenaryMaxGrowth(m_mId, 0);
        if (m_txtFragment)
            m_txtFragment->setText("0/" + std::to_string(base::toInt32(std::trunc(max))));
        if (m_txtGrowth)
            m_txtGrowth->setText(ui::DiversityManager::getString("MercenaryUI", "growthTip"));
    } else {
        // The hero has a star, so equipment takes the place of the growth display. The hidden text
        // is still set back to the usual tip, replacing a call message from an earlier refresh.
        for (auto* hidden : {static_cast<scene::DisplayObject*>(m_fragmentBar.get()),
                             static_cast<scene::DisplayObject*>(m_txtFragment.get()),
                             static_cast<scene::DisplayObject*>(m_txtGrowth.get())}) {
            if (hidden)
                hidden->setVisible(false);
        }
        if (m_txtGrowth)
            m_txtGrowth->setText(ui::DiversityManager::getString("MercenaryUI", "growthTip"));
        showEquipment();
    }
    if (m_fragmentBar)
        m_fragmentBar->setValue(barValue);
    // The mask dims a hero that is neither owned nor ready to call. As barValue was cut to a whole
    // number, growth 399 of 400 counts as 99 and stays masked. Checking masked first avoids
    // removing or adding the mask twice.
    if (owned || barValue >= 100) {
        if (masked())
            removeChild(m_maks.get());
    } else if (!masked()) {
        addChild(m_maks);
    }
    if (m_imgRankBG)
        m_imgRankBG->setVisible(false);
    if (m_imgRankFG)
        m_imgRankFG->setVisible(false);
    const auto rankTextures = ui::GameItemRank::getRankBGTexture(JSONUtil::getInt(m_mConfig, {"rank"}));
    // Entry 0 is the frame behind the portrait and entry 1 the one in front; a missing texture
    // leaves its image hidden, as set just above.
    for (std::size_t k = 0; k < 2; ++k) {
        scene::Image* image = k == 0 ? m_imgRankBG.get() : m_imgRankFG.get();
        if (!image || !rankTextures[k])
            continue;
        image->setTexture(rankTextures[k]);
        // The image keeps its old size when the texture changes, so it is readjusted for each
        // rank.
        image->readjustSize();
        const auto frame = rankTextures[k]->frame();
        // Prefers the texture's frame, which gives the size before trimming, to its own width. A
        // width of 120 gives a pivot of 10, which spreads the 20 beyond a 100-wide icon evenly on
        // both sides.
        const double frameWidth = frame ? frame->width : rankTextures[k]->width();
        image->setPivotX((frameWidth - 100) * 0.5);
        image->setPivotY((frameWidth - 100) * 0.5);
        image->setVisible(true);
    }
    // Runs after barValue has been put into the growth bar, because checkUp reads the bar's value
    // for a hero without stars.
    if (record && (record->starNum > 0 || barValue >= 100))
        checkUp();
    scheduleFlatten();
}

// Each call replaces the pending flatten, so several refreshes in a row lead to one flatten, a
// second after the last. With no UI juggler to wait on, the layer is flattened at once.
void MercenaryNewBar::scheduleFlatten()
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler) {
        m_flateenSprite->flatten();
        return;
    }
    if (m_flateenDelay)
        juggler->remove(m_flateenDelay);
    // The callback captures the layer weakly and not the bar, so it neither keeps the layer alive
    // nor touches a bar that is gone.
    std::weak_ptr<scene::Sprite> layer = m_flateenSprite;
    m_flateenDelay = juggler->delayCall(
        [layer] {
            if (auto sprite = layer.lock())
                sprite->flatten();
        },
        kFlattenDelay);
}

void MercenaryNewBar::hideUpBadge()
{
    m_isCanUp = false;
    if (m_upImg)
        m_upImg->setVisible(false);
}

// The flag is cleared first, then the equipment check and the rules below can only turn it on. The
// badge is switched once, after the last rule.
void MercenaryNewBar::checkUp()
{
    m_isCanUp = false;
    checkAndPromptEquipUpgrade();
    // Without hero info the badge goes off, even if the equipment check has just set the flag.
    if (!m_merInfo) {
        hideUpBadge();
        return;
    }
    const auto fittable = MercenaryManager::getMercenaryInBagCanFitbyType(m_mConfig);
    const auto s = static_cast<std::int32_t>(m_merInfo->starNum);
    const double g = m_merInfo->growth;
    const double max = MercenaryManager::getMercenaryMaxGrowth(m_mId, s);
    // A fitting item counts while growth is below the maximum. Otherwise stars 1 to 4 need full
    // growth: star 3 with 50 of 50 qualifies. Star 5 keeps only what the equipment check found,
    // and a hero without stars needs a full growth bar.
    if (fittable && s > 0 && g < max)
        m_isCanUp = true;
    else if (s >= 1 && s <= 5)
        m_isCanUp = m_isCanUp || (s < 5 && g >= max);
    else if (m_fragmentBar && m_fragmentBar->value() >= 100)
        m_isCanUp = true;
    if (s > 0 && MercenaryManager::refreshAllMercenaryInBag(JSONUtil::getStr(m_mConfig, {"rankUpNeedId"})))
        m_isCanUp = true;
    if (m_upImg)
        m_upImg->setVisible(m_isCanUp);
    // The badge lies in the flattened layer, so its new visibility would not show without this.
    m_flateenSprite->flatten();
}

// Marks each equipped piece that can be upgraded and sets m_isCanUp for that, or when the whole
// set can rank up. The return value covers only the marks: a set ready to rank up with no piece
// marked sets the flag but returns false.
bool MercenaryNewBar::checkAndPromptEquipUpgrade()
{
    bool allCanRankUp = true;
    bool marked = false;
    for (auto& slot : m_equip) {
        // One missing slot or empty slot is enough to rule out ranking up the whole set.
        if (!slot || !slot->uiIcon()) {
            allCanRankUp = false;
            continue;
        }
        auto* icon = dynamic_cast<ui::EquipIconItem*>(slot->uiIcon().get());
        if (!icon)
            continue;
        const bool upgradable =
            m_merInfo && m_equipRules &&
            m_equipRules->assembleRuleCanbe(JSONUtil::getInt(icon->itemConfig(), {"properties", "upgradeAssRuleId"}),
                                            icon->itemCode(), static_cast<std::int32_t>(m_merInfo->level));
        // The mark also depends on the player's setting. Turning it off removes existing marks on
        // the next check, while the rank-up test below is not affected by it.
        if (upgradable && game::NumberSetting::isMercenaryUp()) {
            // A mark already in place is kept, so repeated checks do not create new images.
            if (!icon->subIconImage())
                icon->setSubIcon(ui::CommonAtlas::getCommonImage("levelup"));
            m_isCanUp = true;
            marked = true;
        } else {
            icon->clearSubIcon();
        }
        allCanRankUp = allCanRankUp && JSONUtil::getBoolean(icon->itemConfig(), {"properties", "canUpRank"});
    }
    if (allCanRankUp)
        m_isCanUp = true;
    return marked;
}

// The bar's own parts are disposed and released before the base class is torn down. With the
// config null, a later refreshMercenaryShow returns before it reaches them, and mercenaryType
// gives -1.
void MercenaryNewBar::destroy()
{
    for (auto& slot : m_equip) {
        if (slot)
            slot->destory();
    }
    if (m_headIcon)
        m_headIcon->dispose();
    if (m_starBar)
        m_starBar->dispose();
    if (m_maks)
        m_maks->dispose();
    m_headIcon.reset();
    m_starBar.reset();
    m_maks.reset();
    m_mConfig = nullptr;
    m_merInfo.reset();
    KvListBarBase::destroy();
}

} // namespace kv::heroes
