/*
 * Runs the panel where a bag card is fed to a hero to raise its growth, and a full growth bar is
 * traded for a star. setShow() takes a record and its config row and redraws growth, skills and
 * the material slot, in that order, because the later steps read the bar value. A fit is queued
 * when sent, matched to its answer in order, and played as delayed effects before landed() redraws
 * the growth. A star-up waits for both its answer and the new record, whichever comes first.
 * Delayed work reaches the panel through weak pointers.
 */
#include "heroes/detail/MercenaryNewFitUI.h"

#include <cmath>

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "heroes/FullAttrUI.h"
#include "heroes/detail/AttributeRises.h"
#include "heroes/detail/HeroGrowthSurroundings.h"
#include "kit/ProgressBar.h"
#include "kit/Scale9Image.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/widgets/PlayerShowBoothBox.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::heroes {

using base::JSONUtil;
using game::MercenaryManager;
using namespace net::messages;

namespace {

constexpr double kMaterialScale = 0.8;
constexpr double kSkillScale = 0.6;
constexpr double kMaskSize = 60;

std::string langText(std::string_view key) { return ui::DiversityManager::getString("MercenaryUI", key); }

void toast(std::string_view key) { ui::MessageManager::showLiteMessage(langText(key)); }

// A column as text whether the row writes it as text or as a number; "" when missing.
std::string columnText(const base::JsonValue* row, std::string_view key)
{
    // chanceText() compares codes as strings, so a code written as a number in one row and as text
    // in another has to come out the same. A value that is neither text nor a number gives "".
    const base::JsonValue* value = JSONUtil::getValue(row, {key});
    return value && (value->IsString() || value->IsNumber()) ? JSONUtil::toText(*value) : std::string();
}

// A number as the bar's caption writes it: whole numbers without a fraction.
std::string numberText(double value)
{
    // Tested first because the cast to a 64-bit integer below is not defined for infinity or NaN.
    if (!std::isfinite(value))
        return "0";
    if (value == std::trunc(value))
        return std::to_string(static_cast<std::int64_t>(value));
    // std::to_string writes six decimals, so 12.5 becomes "12.500000" and the trailing zeros are
    // cut to leave "12.5". Whole numbers have already returned and do not reach this step.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
std::int32_t roundHalfUp(double value) { return base::toInt32(std::floor(value + 0.5)); }

// The centre of an object in its parent, as the glows are placed.
std::pair<std::int32_t, std::int32_t> centreOf(const scene::DisplayObject& object)
{
    // The size is cut to an integer and then halved by a shift, so an odd size loses its half: x
    // 100 with width 61 gives 130.
    return {base::toInt32(object.x() + (base::toInt32(object.width()) >> 1)),
            base::toInt32(object.y() + (base::toInt32(object.height()) >> 1))};
}

} // namespace

// The flattened sprite is made in the initialiser list because onParseUIComponent() adds children
// to it without a null test. The body pairs layout child names with fields; a field can stay
// empty, so later code tests it before use.
MercenaryNewFitUI::MercenaryNewFitUI(net::GameClient* client, std::shared_ptr<HeroGrowthSurroundings> surroundings)
    : IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_surroundings(std::move(surroundings))
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("bg_txtName", m_bgTxtName);
    member("txt_des", m_txtDes);
    member("txt_glow", m_txtGlow);
    member("txt_ChanceTip", m_txtChanceTip);
    member("txt_HaveMaterial", m_txtHaveMaterial);
    member("txt_Chance", m_txtChance);
    member("textFragment", m_textFragment);
    member("textAddNum", m_textAddNum);
    member("btnFit", m_btnFit);
    member("btnUpStar", m_btnUpStar);
    member("fragmentBar", m_fragmentBar);
    member("bg_merMaterialAnchor", m_materialSlot);
    member("pointMercenaryModel", m_pointMercenaryModel);
    member("pointStars", m_pointStars);
    member("pointEff", m_pointEff);
    // The skill slots are named iconSkill0, iconSkill1 and so on, up to SKILL_SLOTS - 1. A slot's
    // index is also the index of its entry in the row's starSkills list.
    for (std::size_t i = 0; i < SKILL_SLOTS; ++i)
        member("iconSkill" + std::to_string(i), m_skillSlots[i]);
}

// Takes everything this panel put on the shared UI juggler off again, so that no tween or delay
// goes on running for a panel that is gone.
MercenaryNewFitUI::~MercenaryNewFitUI()
{
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        for (const auto& delay : m_delays)
            juggler->remove(delay);
        for (const auto& flight : m_flights)
            juggler->remove(flight.first);
        if (m_currStarTween)
            juggler->remove(m_currStarTween);
        if (m_gainTween)
            juggler->remove(m_gainTween);
    }
}

ui::KvUIBase::DisplayObjectPtr MercenaryNewFitUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point becomes an empty sprite, which gives the model, the stars and the effects a
    // position and, where needed, a parent.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = IconItemUIBase::getOtherComponent(child);
        if (slot) {
            // The material slot is drawn at 0.8 and the other icon slots at 0.6. Any child not
            // handled by these two branches goes to the common component factory.
            const double scale = child.name == "bg_merMaterialAnchor" ? kMaterialScale : kSkillScale;
            slot->setScaleX(scale);
            slot->setScaleY(scale);
        }
        return slot;
    }
    return ui::CommonComponentManager::getCommonCompenent(child);
}

void MercenaryNewFitUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Children with "bg_" or "txt" in their name move into the sprite that gets flattened, the
    // material slot among them. A change to one of these has to be followed by flatten() to be
    // seen. The textFragment and textAddNum fields contain "text", not "txt", so they stay outside
    // and can change freely.
    if (object && (child.name.find("bg_") != std::string::npos || child.name.find("txt") != std::string::npos))
        m_flateenSprite->addChild(object);
}

void MercenaryNewFitUI::onConstructed()
{
    for (const auto& slot : m_skillSlots)
        if (slot)
            m_skillSlotList.push_back(slot);
    const std::pair<ui::KvTextField*, std::string> captions[] = {{m_bgTxtName.get(), langText("merFit")},
                                                                 {m_txtDes.get(), langText("txtGainSkill")},
                                                                 {m_txtGlow.get(), langText("growthTip")},
                                                                 {m_txtChanceTip.get(), langText("txtChanceTip") + ":"},
                                                                 {m_txtHaveMaterial.get(), langText("haveMaterial")}};
    for (const auto& [field, caption] : captions)
        if (field)
            field->setText(caption);
    if (m_btnFit)
        m_btnFit->setLabel(langText("btnFit"));
    if (m_btnUpStar) {
        m_btnUpStar->setLabel(langText("upStar"));
        m_btnUpStar->setVisible(false);
    }
    if (m_textAddNum)
        m_textAddNum->setText("");
    if (m_txtChance)
        m_txtChance->setText("");
    // The lock covers of the skill slots.
    const auto coverSkin = ui::CommonComponentManager::getScale9Textures("9s_5");
    // The covers are added after the layout's children, so they lie over the icons, and they
    // ignore touches so that a locked skill can still be tapped for its tips. Without the skin the
    // masks stay null, which refreshSkills() allows for.
    for (std::size_t i = 0; i < SKILL_SLOTS; ++i) {
        if (!coverSkin)
            break;
        auto cover = std::make_shared<kit::Scale9Image>(coverSkin, 1.0);
        cover->setVisible(false);
        cover->setAlpha(0.5);
        cover->setTouchable(false);
        cover->setWidth(kMaskSize);
        cover->setHeight(kMaskSize);
        if (m_skillSlots[i]) {
            cover->setX(m_skillSlots[i]->x());
            cover->setY(m_skillSlots[i]->y());
        }
        addChild(cover);
        m_skillMasks[i] = cover;
    }
    if (auto texture = ui::CommonAtlas::getCommonTexture("star")) {
        m_currStarPoint = std::make_shared<scene::Image>(texture);
        // The frame size is read before any scaling, since refreshGrowth() uses it as the step
        // from one star to the next. The pivot in the middle makes the marker grow around its
        // centre.
        m_starFrameW = m_currStarPoint->width();
        m_starFrameH = m_currStarPoint->height();
        m_currStarPoint->setPivotX(base::toInt32(m_starFrameW) >> 1);
        m_currStarPoint->setPivotY(base::toInt32(m_starFrameH) >> 1);
        m_currStarPoint->setAlpha(0.8);
        m_currStarPoint->setTouchable(false);
        // The tween is only prepared here. It starts to run when refreshGrowth() adds it to the
        // juggler.
        m_currStarTween = std::make_shared<scene::Tween>(m_currStarPoint, 0.6, scene::Transitions::LINEAR);
        m_currStarTween->setReverse(true);
        m_currStarTween->setRepeatCount(0);
        m_currStarTween->scaleTo(1.8);
        m_currStarTween->fadeTo(0.4);
    }
    m_starBar = std::make_shared<ui::StarBarUI>(5, 0, false, 1.0, true);
    if (m_pointStars)
        m_pointStars->addChild(m_starBar);
    if (m_btnFit)
        m_taps.push_back(m_btnFit->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickFit(); }));
    if (m_btnUpStar)
        m_taps.push_back(m_btnUpStar->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickUpStar(); }));
    // One touch handler on the whole panel serves all skill slots; onSkillTouch() works out which
    // slot was hit.
    m_taps.push_back(subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) { onSkillTouch(event); }));
    m_taps.push_back(subscribe(scene::Event::REMOVED, [this](scene::Event& event) { onRemoved(event); }));
    if (m_client) {
        m_listeners.push_back(m_client->on<MercenaryFitAnswer>(this, &MercenaryNewFitUI::onFitAnswer));
        m_listeners.push_back(m_client->on<MercenaryUpgradeStarAnswer>(this, &MercenaryNewFitUI::onStarAnswer));
        m_listeners.push_back(m_client->on<MercenaryCheckNotify>(this, &MercenaryNewFitUI::onMercenaryCheck));
    } else {
        base::Debugger::log("MercenaryNewFitUI: no game client; the panel hears no answer");
    }
    // Flattened only after the captions are set, then put at index 0 so that buttons, bar and
    // icons outside the sprite are drawn above it.
    m_flateenSprite->flatten();
    addChildAt(m_flateenSprite, 0);
}

std::int32_t MercenaryNewFitUI::currnMerType() const
{
    // -1 stands both for no row being shown and for a row without a type.
    return m_mconfig ? JSONUtil::getInt(m_mconfig, {"type"}, -1) : -1;
}

ui::KvTextField* MercenaryNewFitUI::text(std::string_view name) const
{
    // Gives null when no child has the name and also when the child is not a text field.
    return dynamic_cast<ui::KvTextField*>(findChild(name));
}

std::string MercenaryNewFitUI::growthText(double growth, double target)
{
    // The growth is rounded to a whole number while the target keeps its fraction: growth 42.5
    // with target 100 reads "43/100". A growth that is not finite reads as 0.
    return std::to_string(roundHalfUp(std::isfinite(growth) ? growth : 0)) + "/" + numberText(target);
}

std::int32_t MercenaryNewFitUI::barValueOf(double growth, double target)
{
    // No target (or a growth not known) reads as an empty bar, not a division's remains.
    return base::toInt32(std::trunc(growth / target * 100));
}

// Gives the success chance shown beside the material, or "" when the hero has no record yet. Three
// cases are certain: the row has a level-up set and names this very card, the card outranks the
// hero, or the ranks are equal and a level-up is set. Otherwise the chance follows from the growth
// plus the card's own rate.
std::string MercenaryNewFitUI::chanceText(const base::JsonValue* config, const MercenaryInfo* info,
                                          const base::JsonValue* cardConfig)
{
    if (!info)
        return "";
    const std::string levelUp = columnText(config, "levelUpld");
    // A missing column and a column holding 0 both count as no level-up.
    const bool levelUpSet = !levelUp.empty() && levelUp != "0";
    const double cardRank = JSONUtil::getNumber(cardConfig, {"rank"});
    const double heroRank = JSONUtil::getNumber(config, {"rank"});
    const bool sure = (levelUpSet && columnText(config, "fitMercenaryld") == columnText(cardConfig, "code")) ||
                      cardRank > heroRank || (cardRank == heroRank && levelUpSet);
    if (sure)
        return "100%";
    double rate = JSONUtil::getNumber(cardConfig, {"properties", "fitRate"});
    if (!std::isfinite(rate))
        rate = 0;
    // The card's rate is a fraction and the growth chance a percentage, so the rate is multiplied
    // by 100 first. A growth chance of 35 and a rate of 0.125 give 47.5, shown as "48%"; the sum
    // is capped at 100.
    const double chance = std::min(100.0, MercenaryManager::getMercenaryFitChance(info->growth) + rate * 100);
    return std::to_string(roundHalfUp(chance)) + "%";
}

// Old glows, icons and the star marker are cleared before the new hero is taken over, and with a
// null row the method stops there. The row is kept as a plain pointer and not owned, so it has to
// stay valid while the panel shows it.
void MercenaryNewFitUI::setShow(Record info, const base::JsonValue* config)
{
    clean();
    if (!config)
        return;
    m_mInfo = std::move(info);
    m_mconfig = config;
    if (m_starBar)
        m_starBar->refreshStarShow(m_mInfo ? static_cast<std::int32_t>(m_mInfo->starNum) : 0, false);
    // The old model is detached without being disposed, because destroy() on the next step ends
    // it.
    if (m_pointMercenaryModel)
        m_pointMercenaryModel->removeChildren(0, -1, false);
    if (m_mercenaryModel)
        m_mercenaryModel->destroy();
    m_mercenaryModel =
        game::GameMercenary::create(JSONUtil::getStr(config, {"id"}), ui::PlayerShowBoothBox::roleTextureManager());
    if (m_mercenaryModel) {
        m_mercenaryModel->addToJuggler(engine::JugglerManager::uiJuggler());
        m_mercenaryModel->setTouchable(false);
        if (m_pointMercenaryModel)
            m_pointMercenaryModel->addChild(m_mercenaryModel);
    }
    // refreshGrowth() must come before refeshMaterialbag(), which picks its glow from the bar
    // value set here. The flatten at the end catches the texts changed on the way.
    refreshGrowth();
    refreshSkills();
    refeshMaterialbag();
    m_flateenSprite->flatten();
}

// Sets the bar and its caption, then chooses between two states: ready for a star, with the star
// button, a glow on the bar and the pulsing marker, or still growing, with the fit button.
// landed() calls it too, so each state undoes the buttons of the other.
void MercenaryNewFitUI::refreshGrowth()
{
    double target = 0;
    if (m_mInfo) {
        target =
            MercenaryManager::getMercenaryMaxGrowth(m_mInfo->mercenaryId, static_cast<std::int32_t>(m_mInfo->starNum));
        m_barValue = barValueOf(m_mInfo->growth, target);
        if (m_textFragment)
            m_textFragment->setText(growthText(m_mInfo->growth, target));
    } else {
        m_barValue = 0;
        // Without a record the target is that of the hero at zero stars, and the caption starts
        // from 0.
        target = MercenaryManager::getMercenaryMaxGrowth(JSONUtil::getStr(m_mconfig, {"id"}), 0);
        if (m_textFragment)
            m_textFragment->setText("0/" + std::to_string(base::toInt32(std::trunc(target))));
    }
    if (m_fragmentBar)
        m_fragmentBar->setValue(m_barValue);
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    // The bar value is a truncated percentage, so 199 of 200 counts as 99 and is not ready. A hero
    // at its highest star keeps the fit button even with a full bar.
    const bool ready = m_mInfo && m_barValue >= 100 && !MercenaryManager::MercenaryIsMaxStrar(m_mInfo->mercenaryId);
    if (ready) {
        disposeGlow(m_ybCzzEff);
        m_ybCzzEff = glowAt(YB_CZZ_EFF, m_fragmentBar.get());
        if (m_btnUpStar)
            m_btnUpStar->setVisible(true);
        if (m_btnFit)
            m_btnFit->setVisible(false);
        const std::int32_t stars = static_cast<std::int32_t>(m_mInfo->starNum);
        if (stars <= 5 && m_currStarPoint && m_pointStars) {
            // The marker sits on the star to be won next. With 2 stars and a frame 30 wide it goes
            // 2 * 30 + 15 = 75 to the right of the star point, the middle of the third star; the
            // half frame makes up for the centred pivot.
            m_currStarPoint->setX(m_pointStars->x() + stars * m_starFrameW + (base::toInt32(m_starFrameW) >> 1));
            m_currStarPoint->setY(m_pointStars->y() + (base::toInt32(m_starFrameH) >> 1));
            addChild(m_currStarPoint);
            if (juggler && m_currStarTween) {
                // Removed before it is added, so a repeated refresh does not leave the tween
                // running twice.
                juggler->remove(m_currStarTween);
                juggler->add(m_currStarTween);
            }
        }
        return;
    }
    if (m_btnUpStar)
        m_btnUpStar->setVisible(false);
    if (m_btnFit)
        m_btnFit->setVisible(true);
    if (m_currStarTween) {
        // The marker is detached without being disposed because it is used again at the next full
        // bar.
        if (m_currStarPoint)
            m_currStarPoint->removeFromParent(false);
        if (juggler)
            juggler->remove(m_currStarTween);
    }
}

void MercenaryNewFitUI::refreshSkills()
{
    const base::JsonValue* skills = JSONUtil::getObject(m_mconfig, {"starSkills"});
    if (!skills || !skills->IsArray())
        return;
    const std::uint32_t stars = m_mInfo ? m_mInfo->starNum : 0;
    // Stops at the shorter of the list and the slots, so extra entries in the row are ignored.
    for (rapidjson::SizeType n = 0; n < skills->Size() && n < SKILL_SLOTS; ++n) {
        const base::JsonValue& entry = (*skills)[n];
        const std::string code = columnText(&entry, "skillCode");
        auto icon = ui::IconSkill::create(code);
        if (const auto& slot = m_skillSlots[n]) {
            slot->addIcon(icon);
            slot->clearSubLabel();
            // Both maps are keyed by skill code, so onSkillTouch() can go from a touched slot to
            // its icon. If two entries share a code, the later one replaces the earlier.
            m_iconAnchorageObj[code] = slot;
        }
        m_iconAnchorageinfo[code] = icon;
        // A skill stays covered until the hero has its star number: an entry asking for 3 is
        // covered at 2 stars and open at 3. A negative number is raised to 0 before the unsigned
        // cast, as it would otherwise turn into a huge one and lock the skill for good.
        if (m_skillMasks[n])
            m_skillMasks[n]->setVisible(
                !m_mInfo || stars < static_cast<std::uint32_t>(std::max(0, JSONUtil::getInt(&entry, {"starNum"}))));
    }
}

// Looks up a card in the bag that this hero can take and shows it with its chance. The slot,
// chance and button glows are cleared first, so a bag without such a card leaves an empty slot and
// no glow.
void MercenaryNewFitUI::refeshMaterialbag()
{
    if (m_materialSlot)
        m_materialSlot->clearIcon(true);
    if (m_txtChance)
        m_txtChance->setText("");
    m_card = MercenaryManager::getMercenaryInBagCanFitbyType(m_mconfig);
    m_iconMercenary.reset();
    disposeGlow(m_ybFitBtnEff);
    disposeGlow(m_ybSxBtnEff);
    if (!m_card) {
        m_flateenSprite->flatten();
        return;
    }
    // The icon can come back empty even though a card was found. onClickFit() treats that the same
    // as having no card.
    m_iconMercenary = game::GameItemManager::getGameItemIcon(m_card->itemCode);
    if (m_iconMercenary) {
        m_iconMercenary->setAtBagIndex(m_card->bagIndex);
        if (m_materialSlot)
            m_materialSlot->addIcon(m_iconMercenary);
    }
    // Below 100 the glow goes on the fit button; at 100 it goes on the star button, unless the
    // hero is at its highest star, when neither glows.
    if (m_barValue < 100)
        m_ybFitBtnEff = glowAt(YB_HT_EFF, m_btnFit.get());
    else if (m_mInfo && !MercenaryManager::MercenaryIsMaxStrar(m_mInfo->mercenaryId))
        m_ybSxBtnEff = glowAt(YB_SX_EFF, m_btnUpStar.get());
    if (m_txtChance)
        m_txtChance->setText(
            chanceText(m_mconfig, m_mInfo.get(), game::GameItemManager::getItemConfig(m_card->itemCode)));
    m_flateenSprite->flatten();
}

std::shared_ptr<scene::DisplayObject> MercenaryNewFitUI::glowAt(std::string_view code, const scene::DisplayObject* over)
{
    // The button or bar may be absent from the layout, and then there is no glow. The caller keeps
    // the returned object so that disposeGlow() can take it away later.
    if (!over)
        return nullptr;
    const auto [x, y] = centreOf(*over);
    return ui::KvUIManager::showUIEffect(code, x, y, this, -1);
}

void MercenaryNewFitUI::disposeGlow(std::shared_ptr<scene::DisplayObject>& glow)
{
    // The pointer is emptied after the removal, so calling this again for the same glow does
    // nothing.
    if (glow)
        glow->removeFromParent(true);
    glow.reset();
}

// Runs a call after a delay and keeps its handle, so the destructor and recoveryToInit() can
// cancel it. Without a juggler the call runs at once, inside the caller.
void MercenaryNewFitUI::later(double seconds, std::function<void()> call)
{
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        // Delays that have already run are dropped here, which keeps the list from growing with
        // each fit.
        std::erase_if(m_delays, [juggler](const auto& delay) { return !juggler->contains(delay.get()); });
        m_delays.push_back(
            juggler->delayCall([call = std::move(call)](const scene::AnimationArgs&) { call(); }, seconds));
    } else {
        call();
    }
}

void MercenaryNewFitUI::onClickFit()
{
    if (!m_mconfig)
        return;
    if (!m_card || !m_iconMercenary) {
        // Nothing to feed: the toast is all.
        toast("notHaveFitItem");
        return;
    }
    const base::JsonValue* cardConfig = game::GameItemManager::getItemConfig(m_card->itemCode);
    // The growth limit is only tested for a card that does not outrank the hero; a higher card is
    // sent even at full growth. With no record or no card row the test is skipped as well.
    if (cardConfig && m_mInfo &&
        JSONUtil::getNumber(cardConfig, {"rank"}) <= JSONUtil::getNumber(m_mconfig, {"rank"})) {
        // Despite its name this call returns the growth limit as a number, which is compared with
        // the current growth.
        const double maxGrowth = MercenaryManager::MercenaryIsMaxGrowValue(m_mInfo->mercenaryId);
        if (m_mInfo->growth >= maxGrowth) {
            toast("IsMaxStrar");
            return;
        }
    }
    sendFit();
}

// Relies on onClickFit() having checked m_mconfig and m_card, since both are used here without a
// test. A tap refused by the time limiter leaves nothing in the queue.
void MercenaryNewFitUI::sendFit()
{
    if (!m_keyTimeLimiter.checkTimeout())
        return;
    if (m_materialSlot)
        ui::KvUIManager::showUIEffect(YB_HT_03, base::toInt32(m_materialSlot->x() + 42),
                                      base::toInt32(m_materialSlot->y() + 42), nullptr, 1, {}, this);
    FitSend send;
    // A picture of its own: the slot may be emptied by a bag change before the flight.
    const scene::Image* shown = m_iconMercenary ? m_iconMercenary->iconImage() : nullptr;
    // Falls back to an empty texture, so the queue entry has a picture to fly even when the icon
    // has none.
    send.picture = std::make_shared<scene::Image>(shown && shown->texture() ? shown->texture()
                                                                            : ui::UITextureCache::emptyTexture());
    send.picture->setTouchable(false);
    // The record is copied by value, because the gain shown later is measured against the growth
    // at the time of sending.
    if (m_mInfo)
        send.before = *m_mInfo;
    // Queued before the request goes out, so the entry is already there when the answer arrives.
    m_sends.push_back(std::move(send));
    auto request = std::make_shared<MercenaryFitRequest>();
    request->mercenaryId = JSONUtil::getStr(m_mconfig, {"id"});
    request->fitItemBagIndex = static_cast<std::uint32_t>(std::max(0, m_card->bagIndex));
    if (m_surroundings)
        m_surroundings->send(request);
}

void MercenaryNewFitUI::onFitAnswer(const MercenaryFitAnswer& answer)
{
    // Rank-up answers and answers to nothing this panel sent belong elsewhere.
    if (!parent() || answer.fitType != 0 || m_sends.empty())
        return;
    // Answers are matched to sends by order alone, the oldest first. A failed fit takes its entry
    // off too, or the next answer would be paired with the wrong picture and figures.
    FitSend send = std::move(m_sends.front());
    m_sends.pop_front();
    const std::int32_t x = m_pointEff ? base::toInt32(m_pointEff->x()) : 0;
    const std::int32_t y = m_pointEff ? base::toInt32(m_pointEff->y()) : 0;
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    if (answer.isDone) {
        ui::KvUIManager::showUIEffect(YBHTJDT_D002, x, y, nullptr, 1, {}, this);
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_MERCENARY_WIN);
        const double newGrow = answer.newGrow;
        // The lambda is mutable because it moves the queue entry on to successStage(), which is
        // possible only once.
        later(STAGE_DELAY, [weak, send = std::move(send), newGrow]() mutable {
            if (auto self = std::static_pointer_cast<MercenaryNewFitUI>(weak.lock()))
                self->successStage(std::move(send), newGrow);
        });
        return;
    }
    ui::KvUIManager::showUIEffect(YBHTJDT_D001, x, y, nullptr, 1, {}, this);
    later(STAGE_DELAY, [weak] {
        if (auto self = std::static_pointer_cast<MercenaryNewFitUI>(weak.lock()))
            self->failureStage();
    });
}

// A failure plays its effect and sound and leaves growth, bar and buttons as they are.
void MercenaryNewFitUI::failureStage()
{
    if (m_pointMercenaryModel)
        ui::KvUIManager::showUIEffect(YB_SB_01, base::toInt32(m_pointMercenaryModel->x()),
                                      base::toInt32(m_pointMercenaryModel->y() + 100), nullptr, 1, {}, this);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_MERCENARY_FAIL);
}

// Shows the success effect and flies the card's picture from the material slot to the growth text,
// shrinking on the way. The growth is redrawn by landed() at the end of the flight, or at once if
// there is no juggler.
void MercenaryNewFitUI::successStage(FitSend send, double newGrow)
{
    if (m_pointMercenaryModel)
        ui::KvUIManager::showUIEffect(YB_CG_02, base::toInt32(m_pointMercenaryModel->x()),
                                      base::toInt32(m_pointMercenaryModel->y() + 100), nullptr, 1, {}, this);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_MERCENARY_WIN);
    if (!send.picture)
        return;
    auto picture = send.picture;
    picture->setX((m_materialSlot ? m_materialSlot->x() : 0) + 42);
    picture->setY((m_materialSlot ? m_materialSlot->y() : 0) + 42);
    addChild(picture);
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler) {
        landed(picture, send.before, newGrow);
        return;
    }
    auto flight = std::make_shared<scene::Tween>(picture, FLIGHT_TIME, scene::Transitions::LINEAR);
    flight->scaleTo(0.2);
    flight->moveTo((m_textFragment ? m_textFragment->x() : 0) + 50, m_textFragment ? m_textFragment->y() : 0);
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    // The callback is stored in the tween, so a strong pointer to the tween in it would make the
    // two keep each other alive.
    std::weak_ptr<scene::Tween> weakFlight = flight;
    flight->setOnComplete([weak, weakFlight, picture, before = send.before, newGrow](const scene::AnimationArgs&) {
        auto self = std::static_pointer_cast<MercenaryNewFitUI>(weak.lock());
        // The finished flight leaves the list before landed() runs. The local pointer keeps the
        // tween alive while its entry is erased.
        if (auto done = weakFlight.lock(); self && done)
            std::erase_if(self->m_flights, [&done](const auto& flight) { return flight.first == done; });
        if (self)
            self->landed(picture, before, newGrow);
        else
            picture->removeFromParent(true);
    });
    // Listed before it starts, so that a reset of the panel can find the flight and stop it.
    m_flights.emplace_back(flight, picture);
    juggler->add(flight);
}

void MercenaryNewFitUI::landed(const std::shared_ptr<scene::Image>& picture, const std::optional<MercenaryInfo>& before,
                               double newGrow)
{
    // Each flight owns its picture: disposed here once.
    picture->removeFromParent(true);
    // The picture is already gone at this point; a panel taken off the screen or reset in the
    // meantime skips the redraw.
    if (!parent() || !m_mconfig)
        return;
    // The record is fetched by type and not by the old id, and the row is then looked up from the
    // id the record has now. If that id has no row, the current one stays.
    auto record = MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(m_mconfig, {"type"}, -1));
    if (!record)
        return;
    const base::JsonValue* row = MercenaryManager::getMercenaryConfig(record->mercenaryId);
    m_mInfo = record;
    if (row)
        m_mconfig = row;
    refreshGrowth();
    m_flateenSprite->flatten();
    // Without a record at the time of sending there is nothing to compare with, so the redraw ends
    // it.
    if (!before)
        return;
    // The gain of this fit's own answer, whatever later fits did to the record meanwhile.
    if (m_textAddNum) {
        // With growth 120 when sent and 135.5 in the answer the text reads "+15.5".
        m_textAddNum->setText("+" + numberText(newGrow - before->growth));
        fadeGain();
    }
    floatGains(*before, *record);
}

void MercenaryNewFitUI::fadeGain()
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler || !m_textAddNum)
        return;
    // A second gain during the fade stops the running tween and starts again from full alpha, so
    // the old callback cannot wipe the new text.
    if (m_gainTween)
        juggler->remove(m_gainTween);
    m_textAddNum->setAlpha(1);
    m_gainTween = std::make_shared<scene::Tween>(m_textAddNum, GAIN_FADE_TIME, scene::Transitions::LINEAR);
    m_gainTween->fadeTo(0.2);
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    m_gainTween->setOnComplete([weak](const scene::AnimationArgs&) {
        if (auto self = std::static_pointer_cast<MercenaryNewFitUI>(weak.lock())) {
            // Used without a test because fadeGain() returned early if the field was missing.
            self->m_textAddNum->setText("");
            self->m_textAddNum->setAlpha(1);
            self->m_gainTween.reset();
        }
    });
    juggler->add(m_gainTween);
}

void MercenaryNewFitUI::floatGains(const MercenaryInfo& before, const MercenaryInfo& after)
{
    const double x = m_pointMercenaryModel ? m_pointMercenaryModel->x() : 0;
    const double y = m_pointMercenaryModel ? m_pointMercenaryModel->y() : 0;
    // shared_from_this() needs the panel to be held by a shared_ptr, as do the weak pointers used
    // for the delayed calls.
    floatAttributeRises(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), x, y, before, after);
}

std::int32_t MercenaryNewFitUI::starCost() const
{
    if (!m_mInfo)
        return 0;
    // The current star count is the index into the cost list, so a hero with 2 stars pays the
    // entry at index 2.
    return JSONUtil::getInt(MercenaryManager::getMercenaryConfig(m_mInfo->mercenaryId),
                            {"starSetting", "starGoldCostList", static_cast<std::int64_t>(m_mInfo->starNum)});
}

// Only asks, with the price in the question; the checks and the request follow in confirmStar().
// The box gets a weak pointer because it may still be open when the panel is gone.
void MercenaryNewFitUI::onClickUpStar()
{
    if (!m_mInfo)
        return;
    const std::string cost[] = {std::to_string(starCost())};
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    ui::MessageManager::showConfirmMessage(ui::DiversityManager::getString("MercenaryUI", "confromStar", cost), "",
                                           [weak](ui::ConfirmBoxReturnInfo& result) {
                                               if (auto self = std::static_pointer_cast<MercenaryNewFitUI>(weak.lock()))
                                                   self->confirmStar(result);
                                           });
}

void MercenaryNewFitUI::confirmStar(ui::ConfirmBoxReturnInfo& result)
{
    // The bar and the record are tested again because they may have changed while the box was
    // open. The answer of the box is tested first, so a cancel does not reach the time limiter.
    if (!result.confirm || !m_keyTimeLimiter.checkTimeout() || !m_mconfig || !m_fragmentBar ||
        m_fragmentBar->value() < 100 || !m_mInfo)
        return;
    const std::int32_t maxStar = JSONUtil::getInt(m_mconfig, {"starSetting", "maxStar"}, DEFAULT_MAX_STAR);
    if (static_cast<std::int32_t>(m_mInfo->starNum) >= maxStar) {
        toast("starIsFull");
        return;
    }
    if (!game::LocalPlayerManager::checkPlayerGold(starCost(), true))
        return;
    // The figures before the star-up must be taken before the request, as the record may be
    // replaced by the time of the answer. A hero without a star is left out, matching
    // onStarAnswer(), which ignores an answer whose old star count is 0.
    if (m_mInfo->starNum >= 1)
        m_leftInfo = snapshot();
    auto request = std::make_shared<MercenaryUpgradeStarReq>();
    request->mercenaryId = m_mInfo->mercenaryId;
    if (m_surroundings)
        m_surroundings->send(request);
}

game::FullAttrInfo MercenaryNewFitUI::snapshot() const
{
    return m_mInfo ? heroFigures(*m_mInfo) : game::FullAttrInfo{};
}

void MercenaryNewFitUI::onStarAnswer(const MercenaryUpgradeStarAnswer& answer)
{
    // A summon (no star before) is the roster's.
    if (!parent() || !answer.oldInfo || answer.oldInfo->starNum == 0 || !m_mconfig)
        return;
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_FIT_SUCCESS);
    // Marks a star-up as open until a record with more stars is seen. From 2 stars, a record
    // already at 3 finishes at once; one still at 2 leaves it to onMercenaryCheck().
    m_starFrom = answer.oldInfo->starNum;
    // The new record may come before or after this answer.
    auto record = MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(m_mconfig, {"type"}, -1));
    if (record && record->starNum > *m_starFrom)
        finishStarUp();
}

void MercenaryNewFitUI::onMercenaryCheck(const MercenaryCheckNotify& notify)
{
    // Acts only while a star-up is open, so ordinary record updates pass by.
    if (!m_starFrom || !parent() || !m_mconfig)
        return;
    const std::int32_t type = JSONUtil::getInt(m_mconfig, {"type"}, -1);
    for (const auto& record : notify.mercenaryList)
        if (record && MercenaryManager::getMercenaryType(record->mercenaryId) == type &&
            record->starNum > *m_starFrom) {
            finishStarUp();
            // The loop has to end here: finishStarUp() empties m_starFrom, which the condition
            // above reads for each record.
            return;
        }
}

void MercenaryNewFitUI::finishStarUp()
{
    // Emptied first, so a further notice about the same star-up does not open the comparison
    // again.
    m_starFrom.reset();
    auto record = MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(m_mconfig, {"type"}, -1));
    if (!record)
        return;
    const base::JsonValue* row = MercenaryManager::getMercenaryConfig(record->mercenaryId);
    // Has to come before snapshot(), which reads the record that setShow() stores.
    setShow(record, row ? row : m_mconfig);
    game::FullAttrInfo after = snapshot();
    after.rank = m_mInfo ? m_mInfo->equipRank : 0;
    if (const base::JsonValue* skills = JSONUtil::getObject(m_mconfig, {"starSkills"}); skills && skills->IsArray())
        for (const auto& entry : skills->GetArray())
            if (JSONUtil::getInt(&entry, {"starNum"}) == static_cast<std::int32_t>(record->starNum))
                after.skillCode = columnText(&entry, "skillCode");
    m_rightInfo = after;
    openComparison(m_leftInfo, m_rightInfo, game::FullAttrTypeList::EYES);
}

void MercenaryNewFitUI::onSkillTouch(scene::Event& event)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
    if (!touch)
        return;
    // Only a touch that ends on a slot counts, and the first slot hit ends the search, so one tap
    // opens one tip.
    for (const auto& [code, slot] : m_iconAnchorageObj) {
        if (!slot || !touch->getTouch(slot.get(), scene::TouchPhase::ENDED))
            continue;
        const auto icon = m_iconAnchorageinfo.find(code);
        if (icon == m_iconAnchorageinfo.end() || !icon->second)
            continue;
        if (auto tips = ui::GameTipsUI::showCentred())
            tips->showTips(icon->second, false, 0, 0);
        return;
    }
}

void MercenaryNewFitUI::onRemoved(scene::Event& event)
{
    // Only the removal of the panel itself counts; the removal of a child must not drop the
    // waiting sends.
    if (event.target() != this)
        return;
    // What was in flight has no panel to play on any more.
    m_sends.clear();
    m_starFrom.reset();
}

// Clears what is drawn but keeps the record, the row, the card and the model, so it is not a full
// reset; recoveryToInit() does the rest. It can be called repeatedly.
void MercenaryNewFitUI::clean()
{
    if (m_currStarTween)
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_currStarTween);
    if (m_currStarPoint)
        m_currStarPoint->removeFromParent(false);
    for (const auto& slot : m_skillSlots)
        if (slot)
            slot->clearIcon(true);
    if (m_textFragment)
        m_textFragment->setText("");
    if (m_fragmentBar)
        m_fragmentBar->setValue(0);
    m_barValue = 0;
    // Emptied with the slots, so a tap cannot bring up the tips of the previous hero's skills.
    m_iconAnchorageinfo.clear();
    m_iconAnchorageObj.clear();
    disposeGlow(m_ybFitBtnEff);
    disposeGlow(m_ybSxBtnEff);
    disposeGlow(m_ybCzzEff);
}

void MercenaryNewFitUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    clean();
}

// Returns the panel to its unused state, so a later setShow() starts without anything from the
// last hero. Pending delays and flights are cancelled before the fields they work on are emptied.
void MercenaryNewFitUI::recoveryToInit()
{
    clean();
    removeFromParent(false);
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        for (const auto& delay : m_delays)
            juggler->remove(delay);
        for (const auto& flight : m_flights)
            juggler->remove(flight.first);
    }
    // A cancelled flight does not reach its completion callback, so its picture has to be removed
    // here.
    for (const auto& flight : m_flights)
        flight.second->removeFromParent(true);
    m_delays.clear();
    m_flights.clear();
    m_sends.clear();
    m_starFrom.reset();
    m_leftInfo.reset();
    m_rightInfo.reset();
    m_mInfo = nullptr;
    m_mconfig = nullptr;
    m_card.reset();
    if (m_materialSlot)
        m_materialSlot->clearIcon(true);
    m_iconMercenary.reset();
    if (m_mercenaryModel) {
        m_mercenaryModel->destroy();
        m_mercenaryModel->removeFromParent(true);
        m_mercenaryModel.reset();
    }
}

} // namespace kv::heroes
