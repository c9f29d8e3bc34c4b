/*
 * Draws one hero's detail screen and keeps it in step with the server's notices. refeshInfo is the
 * centre: it takes the hero's id and config row, reads the record already held in m_mInfo (null
 * for a hero not owned), and redraws name, model, stars, level, growth, red points and equipment.
 * A level-up tap sends a request, and the new record comes back through onMercenaryCheck, which
 * calls refeshInfo again and floats the increases. The four tabs swap registered panels in and out
 * of m_infoSprite, which shares its place with the large illustration. Delayed calls and tweens
 * run on the UI juggler and are taken off it when the screen dies.
 */
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "heroes/detail/MercenaryNewInfoUIInternal.h"

#include <cmath>

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "heroes/FullAttrUI.h"
#include "heroes/MercenaryImageUI.h"
#include "heroes/detail/AttributeRises.h"
#include "heroes/detail/HeroDetailSurroundings.h"
#include "heroes/detail/HeroEquipSurroundings.h"
#include "heroes/detail/MercenaryNewDesUI.h"
#include "heroes/detail/MercenaryNewEvolveUI.h"
#include "heroes/detail/MercenaryNewFitUI.h"
#include "heroes/detail/MercenaryNewRankUpUI.h"
#include "heroes/detail/MercenaryNewSkillUI.h"
#include "kit/ProgressBar.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "shell/services/ConsumeEnum.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/SlideTween.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/widgets/GameNumberTips.h"
#include "ui/widgets/PlayerShowBoothBox.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::heroes {

using base::JSONUtil;
using game::MercenaryManager;
using namespace net::messages;

namespace {

// Slot scales set by getOtherComponent: the leader skill's slot gets the smaller one, the other
// icon slots the larger.
constexpr double kEquipSlotScale = 0.8;
constexpr double kMasterSlotScale = 0.64;
constexpr std::string_view kGoodsDetailUI = ui::WindowName::goodsDetailUI;
// The order is that of the Tab enum's values: tab() and showPanel index m_tabs by the enum, and
// the captions and tap handlers in onConstructed go by the same positions. Reordering one means
// reordering all.
constexpr std::array<std::string_view, 4> kTabNames{"bun_Deatil", "btn_rankUp", "btn_skillUp", "btn_combining"};

// A number as the screen writes it: whole numbers without a fraction.
std::string numberText(double value)
{
    // 120.0 gives "120" and 120.5 gives "120.500000"; the finite check comes first because an
    // infinity or NaN can't be cast to an integer.
    if (std::isfinite(value) && value == std::trunc(value))
        return std::to_string(static_cast<std::int64_t>(value));
    return std::isfinite(value) ? std::to_string(value) : "0";
}

// The leader skill's code as text, whether the row writes it as text or as a number.
std::string leaderSkillOf(const base::JsonValue* config)
{
    const base::JsonValue* value = JSONUtil::getObject(config, {"leaderSkill"});
    return value ? JSONUtil::toText(*value) : std::string();
}

void toast(std::string_view key) { ui::MessageManager::showLiteMessage(new_info_ui::langText("MercenaryUI", key)); }

} // namespace

MercenaryNewInfoUI::MercenaryNewInfoUI(net::GameClient* client, std::shared_ptr<HeroDetailSurroundings> surroundings)
    : IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_surroundings(std::move(surroundings))
    , m_infoSprite(std::make_shared<scene::Sprite>())
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    // Pairs each layout name with the field that is to hold its object. A field may still be null
    // later, so the code below tests each one before use.
    member("closeButton", m_closeButton);
    member("buttonClose", m_buttonClose);
    member("btn_addLv", m_btnAddLv);
    member("btn_addGrow", m_btnAddGrow);
    member("equipAllUp", m_equipAllUp);
    for (std::size_t i = 0; i < kTabNames.size(); ++i)
        member(kTabNames[i], m_tabs[i]);
    member("pointMerType", m_pointMerType);
    member("pointMercenaryModel", m_pointMercenaryModel);
    member("pointStars", m_pointStars);
    member("pointMerRank", m_pointMerRank);
    member("pointIllustration", m_pointIllustration);
    member("txtmerName", m_txtmerName);
    member("txtTittleName", m_txtTittleName);
    member("txt_fight", m_txtFight);
    member("txtScore", m_txtScore);
    member("txt_Lv", m_txtLv);
    member("txt_LvNum", m_txtLvNum);
    member("txtGold", m_txtGold);
    member("txt_grow", m_txtGrow);
    member("txtFragment", m_txtFragment);
    member("fragmentBar", m_fragmentBar);
    member("merNameBg", m_merNameBg);
    member("fitUpImg", m_fitUpImg);
    member("rankupImg", m_rankupImg);
    member("bg_0", m_bg0);
    member("masterSkillIcon", m_masterSkillIcon);
    // Slot names count from 1 while the array counts from 0: index 0 is "L_merEquipAnchor1".
    for (std::size_t i = 0; i < m_equipIconAnchorageList.size(); ++i)
        member("L_merEquipAnchor" + std::to_string(i + 1), m_equipIconAnchorageList[i]);
}

MercenaryNewInfoUI::~MercenaryNewInfoUI()
{
    // The juggler shares ownership of what it runs, so tweens and delayed calls would go on after
    // the screen is gone unless removed here. With no juggler there is nothing to remove.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        for (const auto& delay : m_delays)
            juggler->remove(delay);
        if (m_infoUITween)
            juggler->remove(m_infoUITween);
        if (m_nameTween)
            juggler->remove(m_nameTween);
        if (m_emblemTween)
            juggler->remove(m_emblemTween);
        if (m_equipAllUpCall)
            juggler->remove(m_equipAllUpCall);
        for (const auto& delay : m_equipDelays)
            juggler->remove(delay);
    }
}

ui::KvUIBase::DisplayObjectPtr MercenaryNewInfoUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point becomes an empty sprite that later code fills, such as the one for the
    // stars or the hero model.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Frame);
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    // The base class makes the slot; here it is only scaled and, if it really is an anchorage,
    // noted in m_iconAnchorList.
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = IconItemUIBase::getOtherComponent(child);
        if (auto anchorage = std::dynamic_pointer_cast<ui::IconItemAnchorage>(slot)) {
            const double scale = child.name == "masterSkillIcon" ? kMasterSlotScale : kEquipSlotScale;
            anchorage->setScaleX(scale);
            anchorage->setScaleY(scale);
            m_iconAnchorList.push_back(anchorage);
        }
        return slot;
    }
    return ui::CommonComponentManager::getCommonCompenent(child);
}

void MercenaryNewInfoUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Gathers the background pieces under one sprite that can be flattened as a whole. The match
    // is on "bg_" anywhere in the name, so a new layout child with those letters in its name lands
    // there too.
    if (object && child.name.find("bg_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void MercenaryNewInfoUI::onConstructed()
{
    // The name plate and the equip-all-up button scale about their centres where the layout placed them.
    for (scene::DisplayObject* centred : {static_cast<scene::DisplayObject*>(m_equipAllUp.get()),
                                          static_cast<scene::DisplayObject*>(m_merNameBg.get())}) {
        if (!centred)
            continue;
        // The pivot is in the object's own units; the layout may have scaled it to its place.
        const std::int32_t px = base::toInt32(centred->width()) >> 1;
        const std::int32_t py = base::toInt32(centred->height()) >> 1;
        // Example: an object shown 30 wide at scale 0.5 has px 15 and so a pivot of 30 in its own
        // units. A scale of 0 would divide by zero, so its pivot stays 0.
        centred->setPivotX(centred->scaleX() != 0 ? px / centred->scaleX() : 0);
        centred->setPivotY(centred->scaleY() != 0 ? py / centred->scaleY() : 0);
        // The position now names the centre instead of the corner, so it moves by the same half
        // size and the object stays where it was on screen.
        centred->setX(centred->x() + px);
        centred->setY(centred->y() + py);
    }
    // The plate's resting scale, which setNamePlate restores after a texture change and
    // zoomNamePlate returns to.
    if (m_merNameBg) {
        m_nameScaleX = m_merNameBg->scaleX();
        m_nameScaleY = m_merNameBg->scaleY();
    }
    if (m_txtFight)
        m_txtFight->setText(new_info_ui::langText("MercenaryUI", "txtScoreTips") + ":");
    if (m_txtLv) {
        // The level caption carries its number's place; the number stands in its own field.
        const std::string none[] = {""};
        m_txtLv->setText(ui::DiversityManager::getString("MercenaryUI", "level", none));
    }
    if (m_txtGrow)
        m_txtGrow->setText(new_info_ui::langText("MercenaryUI", "growthTip"));
    if (m_txtTittleName) {
        m_txtTittleName->setText(new_info_ui::langText("MercenaryUI", "equipRankTxt"));
        m_txtTittleName->setFontName(ui::GameFontManager::UI_FONT_NAME);
    }
    const std::array<std::string, 4> captions{
        new_info_ui::langText("MercenaryUI", "buttonDeatil"), new_info_ui::langText("MercenaryUI", "rankUp"),
        new_info_ui::langText("MercenaryUI", "skillUp"), new_info_ui::langText("GameTips", "_fitButton")};
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i])
            m_tabs[i]->setLabel(captions[i]);
    if (m_btnAddGrow)
        m_btnAddGrow->setVisible(false);
    // Without equipment the one-key rank-up has nothing to raise.
    if (m_equipAllUp)
        m_equipAllUp->setVisible(false);
    // The red points take no touches, so they can't swallow a tap, and stay hidden until
    // refreshRedPoints decides.
    for (scene::Image* point : {m_fitUpImg.get(), m_rankupImg.get()})
        if (point) {
            point->setTouchable(false);
            point->setVisible(false);
        }
    if (m_txtScore)
        m_txtScore->setFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT);
    if (m_txtScore) // shrinks to fit rather than dropping the last digits
        m_txtScore->setAutoScale(true);
    if (m_txtmerName)
        m_txtmerName->setFontName(ui::GameFontManager::UI_FONT_NAME);
    m_starBar = std::make_shared<ui::StarBarUI>(5, 0, false, 1.0, false);
    if (m_pointStars)
        m_pointStars->addChild(m_starBar);
    // The illustration starts hidden; refeshIllustration shows it once a hero is known and no
    // panel is out.
    m_merImg = ui::KvUIBase::create<MercenaryImageUI>();
    m_merImg->setVisible(false);
    m_merImg->setX(210);
    m_merImg->setY(280);
    if (m_pointIllustration)
        m_pointIllustration->addChild(m_merImg);
    // Flattened only now, when the layout has handed over its background pieces, and put at index
    // 0 so that it lies behind the rest.
    m_flateenSprite->flatten();
    addChildAt(m_flateenSprite, 0);

    // Skips a button the layout lacks. The subscription is kept in m_taps because the handler
    // holds a bare pointer to this screen.
    const auto onTap = [this](const std::shared_ptr<ui::KvButton>& button, auto fn) {
        if (button)
            m_taps.push_back(button->subscribe(scene::Event::TRIGGERED, [this, fn](scene::Event&) { fn(this); }));
    };
    onTap(m_closeButton, [](MercenaryNewInfoUI* self) { self->close(); });
    // The layout's second back button closes alike.
    onTap(m_buttonClose, [](MercenaryNewInfoUI* self) { self->close(); });
    onTap(m_btnAddLv, [](MercenaryNewInfoUI* self) { self->onClickAddLv(); });
    onTap(m_equipAllUp, [](MercenaryNewInfoUI* self) { self->onClickEquipAllUp(); });
    onTap(m_tabs[0], [](MercenaryNewInfoUI* self) { self->openTab(Tab::Detail); });
    onTap(m_tabs[1], [](MercenaryNewInfoUI* self) { self->openTab(Tab::RankUp); });
    onTap(m_tabs[2], [](MercenaryNewInfoUI* self) { self->openTab(Tab::Skill); });
    onTap(m_tabs[3], [](MercenaryNewInfoUI* self) { self->openTab(Tab::Fit); });
    if (m_masterSkillIcon)
        m_taps.push_back(m_masterSkillIcon->subscribe(scene::TouchEvent::TOUCH,
                                                      [this](scene::Event& event) { onMasterSkillTouch(event); }));
    // Without a client the screen can still be drawn and tapped. This return has to stay below the
    // tap wiring for that reason.
    if (!m_client) {
        base::Debugger::log("MercenaryNewInfoUI: no game client; the screen hears no update");
        return;
    }
    // Subscribed once at construction and not dropped on close, so notices also arrive while the
    // screen is hidden; handlers ask thisUiIsShow before they touch the shown hero.
    m_listeners.push_back(m_client->on<MercenaryFitAnswer>(this, &MercenaryNewInfoUI::onFitAnswer, 1));
    m_listeners.push_back(m_client->on<MercenaryCheckNotify>(this, &MercenaryNewInfoUI::onMercenaryCheck));
    m_listeners.push_back(m_client->on<PlayerGoldCheckNotify>(this, &MercenaryNewInfoUI::onGoldCheck));
    m_listeners.push_back(m_client->on<PlayerBagItemCheckNotify>(this, &MercenaryNewInfoUI::onBagCheck));
    m_listeners.push_back(m_client->on<MercenaryEquipmentCheckNotify>(this, &MercenaryNewInfoUI::onEquipCheck));
    m_listeners.push_back(m_client->on<EquipmentUpRankAnswer>(this, &MercenaryNewInfoUI::onUpRankAnswer));
}

std::int32_t MercenaryNewInfoUI::currnMerType() const
{
    // -1 stands for no hero or a row without a type.
    return m_mConfig ? JSONUtil::getInt(m_mConfig, {"type"}, -1) : -1;
}

ui::KvButton* MercenaryNewInfoUI::tab(Tab which) const { return m_tabs[static_cast<std::size_t>(which)].get(); }

ui::KvTextField* MercenaryNewInfoUI::text(std::string_view name) const
{
    // Null both when no child has that name and when the child is not a text field.
    return dynamic_cast<ui::KvTextField*>(findChild(name));
}

double MercenaryNewInfoUI::bg0X() const { return m_bg0 ? m_bg0->x() : 0; }

// Forgets the shown hero's record but keeps m_mId and m_mConfig, which only recoveryToInit drops.
void MercenaryNewInfoUI::clearUI()
{
    m_mInfo = nullptr;
    // No row is expected to carry -1, so the next refeshInfo sees a change and rebuilds name,
    // badge and model even for the same hero.
    m_oldType = -1;
    m_oldRank = -1;
    // Panels are detached but not disposed, since the window manager keeps them registered and
    // openTab hands out the same instances again. The emptied sprite also lets refeshIllustration
    // show the picture next time.
    m_infoSprite->removeChildren(0, -1, false);
    // A rank-up left waiting belongs to the hero shown before: the next hero's emblem is drawn at once.
    dropEquipDelays();
    m_isEquipUpRank = false;
    m_leftInfo.reset();
    m_rightInfo.reset();
}

// Set m_mInfo before calling: stars, level, score and growth are read from it, and a null record
// draws zeros. A null config only stores the id and leaves the drawing as it was. The row is kept
// by pointer, so it must outlive its use here.
void MercenaryNewInfoUI::refeshInfo(const std::string& mId, const base::JsonValue* config)
{
    m_mId = mId;
    if (!config)
        return;
    m_mConfig = config;
    const std::int32_t type = JSONUtil::getInt(config, {"type"}, -1);
    const std::int32_t rank = JSONUtil::getInt(config, {"rank"});
    if (m_masterSkillIcon) {
        m_masterSkillIcon->clearIcon(true);
        m_masterSkillIcon->addIcon(ui::IconSkill::create(leaderSkillOf(config)));
        m_masterSkillIcon->clearSubLabel();
    }
    // Only a new type or rank rebuilds the costly parts. A plain level-up keeps the model that is
    // already playing and refreshes just the numbers below.
    if (type != m_oldType || rank != m_oldRank) {
        if (m_txtmerName)
            m_txtmerName->setText(JSONUtil::getStr(config, {"name"}));
        setNamePlate(rank);
        if (m_pointMerType) {
            m_pointMerType->removeChildren(0, -1, true);
            if (auto badge = ui::CommonAtlas::getCommonImage(
                    game::LateralityTypeList::getLateralityStr(JSONUtil::getInt(config, {"laterality"}))))
                m_pointMerType->addChild(badge);
        }
        // Detached without disposal because the model has its own destroy(), called next; the
        // badge above has none and is disposed with its removal.
        if (m_pointMercenaryModel)
            m_pointMercenaryModel->removeChildren(0, -1, false);
        if (m_mercenaryModel)
            m_mercenaryModel->destroy();
        m_mercenaryModel = game::GameMercenary::create(mId, ui::PlayerShowBoothBox::roleTextureManager());
        if (m_mercenaryModel) {
            // The model plays only while the juggler advances it.
            m_mercenaryModel->addToJuggler(engine::JugglerManager::uiJuggler());
            m_mercenaryModel->setTouchable(false);
            if (m_pointMercenaryModel)
                m_pointMercenaryModel->addChild(m_mercenaryModel);
        }
    }
    if (m_starBar)
        m_starBar->refreshStarShow(m_mInfo ? static_cast<std::int32_t>(m_mInfo->starNum) : 0, false);
    const std::int32_t level = m_mInfo ? static_cast<std::int32_t>(m_mInfo->level) : 0;
    if (m_txtScore)
        m_txtScore->setText(m_mInfo ? std::to_string(m_mInfo->score) : "0");
    if (m_txtLvNum)
        m_txtLvNum->setText(m_mInfo ? std::to_string(level) : "0");
    // The price of the next step, looked up by the current level. setUpLv and onClickAddLv use the
    // same lookup, so the price shown is the price checked.
    if (m_txtGold)
        m_txtGold->setText(m_mInfo ? std::to_string(game::NumberSetting::getGoldFromExpLib(
                                         JSONUtil::getStr(config, {"goldLib"}), level))
                                   : "0");
    // While an equipment rank-up is being played the old emblem stays, so that a record arriving
    // early doesn't give the new one away.
    if (!m_isEquipUpRank)
        redrawEmblem();
    const std::int32_t stars = m_mInfo ? static_cast<std::int32_t>(m_mInfo->starNum) : 0;
    // The growth target depends on the star count, so a star gained changes both the bar and the
    // text.
    const double max = MercenaryManager::getMercenaryMaxGrowth(mId, stars);
    // A whole percentage, cut and not rounded: growth 37.6 of 120 gives 31, and 119.6 of 120 gives
    // 99. It reaches 100 only when the target is really met, which refreshRedPoints relies on.
    std::int32_t barValue = 0;
    if (m_mInfo) {
        // A maximum of 0 (or a growth not known yet) reads as an empty bar, not a division's remains.
        barValue = base::toInt32(std::trunc(m_mInfo->growth / max * 100));
        // The text rounds to the nearest whole number, unlike the bar: 37.6 of 120 reads "38/120".
        // Near the target the text can therefore look full while the bar is still at 99.
        if (m_txtFragment)
            m_txtFragment->setText(std::to_string(base::toInt32(std::floor(m_mInfo->growth + 0.5))) + "/" +
                                   numberText(max));
    } else if (m_txtFragment) {
        m_txtFragment->setText("0/" + std::to_string(base::toInt32(std::trunc(max))));
    }
    if (m_fragmentBar)
        m_fragmentBar->setValue(barValue);
    refreshRedPoints(barValue);
    setUpLv();
    // Compares the row with m_oldType and m_oldRank, so it must run before they are overwritten at
    // the end of this method.
    refeshIllustration();
    refeshEquip();
    m_flateenSprite->flatten();
    m_oldType = type;
    m_oldRank = rank;
}

void MercenaryNewInfoUI::setNamePlate(std::int32_t rank)
{
    if (!m_merNameBg)
        return;
    // Rank 3 asks for "nameRank3". If the atlas has no such texture the plate keeps the one it
    // had.
    if (auto texture = ui::CommonAtlas::getCommonTexture("nameRank" + std::to_string(rank))) {
        m_merNameBg->setTexture(texture);
        m_merNameBg->readjustSize();
        // The plate keeps the size the layout gave it.
        m_merNameBg->setScaleX(m_nameScaleX);
        m_merNameBg->setScaleY(m_nameScaleY);
    }
}

void MercenaryNewInfoUI::redrawEmblem()
{
    if (!m_pointMerRank)
        return;
    m_pointMerRank->removeChildren(0, -1, true);
    if (auto emblem = ui::CommonAtlas::getCommonImage("equipRank" + std::to_string(m_mInfo ? m_mInfo->equipRank : 0))) {
        // Lifts the emblem by its own height, so its bottom edge rests on the layout point
        // whatever the size of the picture.
        emblem->setY(-emblem->height());
        m_pointMerRank->addChild(emblem);
    }
}

void MercenaryNewInfoUI::refreshRedPoints(std::int32_t barValue)
{
    const std::int32_t stars = m_mInfo ? static_cast<std::int32_t>(m_mInfo->starNum) : 0;
    if (m_fitUpImg) {
        // Lit in two cases: a card in the bag can still feed a bar that isn't full, or the bar is
        // full and a star can be bought. With 3 stars and a bar at 100 it is lit without a card;
        // with 5 stars a full bar leaves it dark, but a bar at 40 with a fitting card lights it.
        const bool fit =
            m_mInfo && ((stars < 6 && MercenaryManager::getMercenaryInBagCanFitbyType(m_mConfig) && barValue < 100) ||
                        (stars <= 4 && barValue >= 100));
        m_fitUpImg->setVisible(fit);
    }
    if (m_rankupImg) {
        // Needs an owned hero with at least one star, a row that names a next rank, and the bag
        // lookup for rankUpNeedId to succeed.
        const bool rankUp = m_mConfig &&
                            MercenaryManager::refreshAllMercenaryInBag(JSONUtil::getStr(m_mConfig, {"rankUpNeedId"})) &&
                            m_mInfo && stars >= 1 && !JSONUtil::getStr(m_mConfig, {"rankUpId"}).empty();
        m_rankupImg->setVisible(rankUp);
    }
}

// Sets only the look of the level button; onClickAddLv checks the conditions again on the tap.
void MercenaryNewInfoUI::setUpLv()
{
    if (!m_btnAddLv)
        return;
    // The button stays enabled for a hero not owned, so that a tap reaches onClickAddLv and gets
    // its message.
    if (!m_mInfo || !m_mConfig) {
        m_btnAddLv->setIsDisabled(false);
        return;
    }
    const std::int32_t level = static_cast<std::int32_t>(m_mInfo->level);
    const std::int32_t price = game::NumberSetting::getGoldFromExpLib(JSONUtil::getStr(m_mConfig, {"goldLib"}), level);
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::int64_t gold = player ? player->gold : 0;
    const std::int64_t playerLevel = player ? player->level : 0;
    // Both level limits are strict: with the player at 30, a hero at 29 may rise and one at 30 may
    // not. Without player data gold and level count as 0, which disables the button.
    const bool can = gold >= price && level < JSONUtil::getInt(m_mConfig, {"maxLevel"}) && level < playerLevel;
    m_btnAddLv->setIsDisabled(!can);
}

void MercenaryNewInfoUI::refeshIllustration()
{
    if (!m_merImg || !m_mConfig)
        return;
    const std::int32_t type = JSONUtil::getInt(m_mConfig, {"type"}, -1);
    const std::int32_t rank = JSONUtil::getInt(m_mConfig, {"rank"});
    // Already showing this very hero, so the picture isn't loaded again.
    if (m_merImg->visible() && type == m_oldType && rank == m_oldRank)
        return;
    // A panel is out and takes the illustration's place, so the picture stays hidden until the
    // side area is empty.
    if (m_infoSprite->numChildren() > 0)
        return;
    m_merImg->setVisible(true);
    m_merImg->showData(JSONUtil::getStr(m_mConfig, {"id"}), MercenaryImageUI::DETAIL_TYPE);
}

// The checks run from ownership through gold and the hero's level cap to the player's level, and
// the first that fails ends the tap. Nothing is changed locally; the new level comes with the
// server's notice.
void MercenaryNewInfoUI::onClickAddLv()
{
    if (!MercenaryManager::getMercenaryInfo(m_mId)) {
        toast("promptLevelUp");
        return;
    }
    if (!m_mInfo || !m_mConfig)
        return;
    const std::int32_t level = static_cast<std::int32_t>(m_mInfo->level);
    const std::int32_t price = game::NumberSetting::getGoldFromExpLib(JSONUtil::getStr(m_mConfig, {"goldLib"}), level);
    if (!game::LocalPlayerManager::checkPlayerGold(price, true))
        return;
    if (level >= JSONUtil::getInt(m_mConfig, {"maxLevel"})) {
        toast("levelFull");
        return;
    }
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player || level >= static_cast<std::int32_t>(player->level)) {
        toast("mLevelGTPlayer");
        return;
    }
    // Copied by value, because onMercenaryCheck replaces m_mInfo with the new record and the
    // increases need the old numbers.
    m_oldMerInfo = *m_mInfo;
    m_isUpMerLv = true;
    // A tap inside the interval sends nothing, but the increases are counted from what it saw.
    if (!m_timeLimit.checkTimeout())
        return;
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::WEAPON_LEVEL_UP_SOUND_RES);
    auto request = std::make_shared<MercenaryUpgradeReq>();
    request->mercenaryId = m_mId;
    if (m_client)
        m_client->sendNetComamnd(request);
    game::LocalPlayerManager::recordPurchaseTemp(std::string(shell::ConsumeEnum::MERCENARY_UPGRADE));
}

// Looks for the shown hero by type and not by id, then adopts the id of the record found. A record
// of the same type under another id is thus still taken as this hero.
void MercenaryNewInfoUI::onMercenaryCheck(const MercenaryCheckNotify& notify)
{
    if (!thisUiIsShow())
        return;
    const std::int32_t shown = currnMerType();
    for (const auto& record : notify.mercenaryList) {
        if (!thisUiIsShow())
            return;
        const auto* row = record ? MercenaryManager::getMercenaryConfig(record->mercenaryId) : nullptr;
        if (!row || JSONUtil::getInt(row, {"type"}, -1) != shown)
            continue;
        // Must come before refeshInfo, which reads the record from this field.
        m_mInfo = record;
        refeshInfo(record->mercenaryId, row);
        // No level-up is waiting, so the redraw is all there is to do.
        if (!m_isUpMerLv || !m_oldMerInfo)
            return;
        ui::GameNumberTips::clearAll();
        scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
        // The delayed call gets its own copies, as another tap may overwrite m_oldMerInfo before
        // it runs.
        const MercenaryInfo before = *m_oldMerInfo;
        const MercenaryInfo after = *record;
        // Held weakly so that the waiting call neither keeps the screen alive nor touches it once
        // it is gone.
        std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
        const auto show = [weak, before, after] {
            if (auto self = std::static_pointer_cast<MercenaryNewInfoUI>(weak.lock()))
                self->showIncreases(before, after);
        };
        // Kept in m_delays so that the destructor and recoveryToInit can cancel it. Without a
        // juggler nothing would ever fire it, so the increases show at once.
        if (juggler)
            m_delays.push_back(juggler->delayCall(show, TIPS_DELAY));
        else
            show();
    }
}

void MercenaryNewInfoUI::showIncreases(const MercenaryInfo& before, const MercenaryInfo& after)
{
    const double x = m_btnAddLv ? m_btnAddLv->x() : 0;
    const double y = m_btnAddLv ? m_btnAddLv->y() : 0;
    floatAttributeRises(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), x, y, before, after);
    // The flag falls only once the increases are on screen, not when the record arrives.
    m_isUpMerLv = false;
}

void MercenaryNewInfoUI::openTab(Tab which)
{
    // Until refeshInfo has been given a row there is no hero for a panel to show.
    if (!m_mConfig)
        return;
    std::string_view name;
    switch (which) {
    case Tab::Detail:
        name = MercenaryNewDesUI::REG_UI_NAME;
        break;
    case Tab::Skill:
        name = MercenaryNewSkillUI::REG_UI_NAME;
        break;
    case Tab::RankUp:
        // A row without a next rank has nothing for the rank-up panel, so the tap ends in a
        // message and the current panel stays.
        if (JSONUtil::getStr(m_mConfig, {"rankUpId"}).empty()) {
            toast("maxMerRank");
            return;
        }
        name = ui::WindowName::mercenaryNewRankUpUI;
        break;
    case Tab::Fit:
        name = ui::WindowName::mercenaryNewFitUI;
        break;
    }
    auto panel = ui::KvUIManager::getRegedUIInstance(name);
    if (!panel) {
        base::Debugger::log("MercenaryNewInfoUI: no panel \"" + std::string(name) + "\" yet; the tab does nothing");
        return;
    }
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    // The panel's layout may be finished later, so the callback holds the panel itself but this
    // screen only weakly. If the layout fails, nothing changes on screen.
    panel->requireLayout([weak, which, panel](bool built) {
        if (auto self = std::static_pointer_cast<MercenaryNewInfoUI>(weak.lock()); self && built)
            self->showPanel(which, panel);
    });
}

void MercenaryNewInfoUI::showPanel(Tab which, const std::shared_ptr<ui::KvUIBase>& panel)
{
    // A panel with a parent is already out, so a second tap on its tab doesn't restart the slide.
    if (panel->parent())
        return;
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i])
            m_tabs[i]->setIsSelected(i == static_cast<std::size_t>(which));
    if (m_merImg)
        m_merImg->setVisible(false);
    // Takes the previous panel off without disposing of it; it has no parent then and can be
    // opened again.
    m_infoSprite->removeChildren(0, -1, false);
    // The panel's real class decides how it is filled, before it is added. m_mInfo may be null
    // here, so each setShow can be handed a hero without a record.
    if (auto* list = dynamic_cast<MercenaryNewDesUI*>(panel.get()))
        list->setShow(m_mInfo.get(), m_mConfig);
    else if (auto* skills = dynamic_cast<MercenaryNewSkillUI*>(panel.get()))
        skills->setShow(m_mId, m_mConfig, m_mInfo);
    else if (auto* fit = dynamic_cast<MercenaryNewFitUI*>(panel.get()))
        fit->setShow(m_mInfo, m_mConfig);
    else if (auto* rankUp = dynamic_cast<MercenaryNewRankUpUI*>(panel.get()))
        rankUp->setShow(m_mInfo, m_mConfig);
    m_infoSprite->addChild(panel);
    // Index 0 puts the side area behind everything, the background sprite included, so the panel
    // slides out from under it.
    addChildAt(m_infoSprite, 0);
    slideSideArea();
    // The rank-up panel's score comes from the server, asked for on each opening and only for an
    // owned hero.
    if (which == Tab::RankUp && m_mInfo && m_client) {
        auto request = std::make_shared<MercenaryFitScoreRequest>();
        request->mercenaryId = m_mInfo->mercenaryId;
        m_client->sendNetComamnd(request);
    }
}

void MercenaryNewInfoUI::slideSideArea()
{
    // Start and end are both measured from bg_0, so the slide follows the layout if that piece is
    // moved.
    m_infoSprite->setX(bg0X() - SLIDE_FROM);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    ui::slideTo(m_infoUITween, m_infoSprite, SLIDE_TIME, bg0X() - SLIDE_TO, m_infoSprite->y());
}

// Reacts to successful answers with fitType 1 alone; other answers of this message leave the
// screen as it is.
void MercenaryNewInfoUI::onFitAnswer(const MercenaryFitAnswer& answer)
{
    if (!thisUiIsShow() || !answer.isDone || !m_mConfig || answer.fitType != 1)
        return;
    if (JSONUtil::getStr(m_mConfig, {"rankUpId"}).empty()) {
        // The hero has no further rank, so the panel goes and the picture returns. The order
        // matters: refeshIllustration does nothing while the side area still has a child.
        m_infoSprite->removeChildren(0, -1, false);
        refeshIllustration();
    }
    if (m_pointMercenaryModel)
        ui::KvUIManager::showUIEffect(C_ITEM_LEVEL_UP_EFF, base::toInt32(m_pointMercenaryModel->x()),
                                      base::toInt32(m_pointMercenaryModel->y()), this, 1);
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    const auto zoom = [weak] {
        if (auto self = std::static_pointer_cast<MercenaryNewInfoUI>(weak.lock()))
            self->zoomNamePlate();
    };
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        m_delays.push_back(juggler->delayCall(zoom, NAME_ZOOM_DELAY));
    else
        zoom();
}

void MercenaryNewInfoUI::zoomNamePlate()
{
    if (!m_merNameBg || !m_mConfig)
        return;
    // Has to precede the zoom's start scale, since setNamePlate puts the plate back to its resting
    // scale.
    setNamePlate(JSONUtil::getInt(m_mConfig, {"rank"}));
    m_merNameBg->setScaleX(NAME_ZOOM_FROM * m_nameScaleX);
    m_merNameBg->setScaleY(NAME_ZOOM_FROM * m_nameScaleY);
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    // With nothing to run a tween, the plate goes straight to its resting scale instead of staying
    // at the start one.
    if (!juggler) {
        m_merNameBg->setScaleX(m_nameScaleX);
        m_merNameBg->setScaleY(m_nameScaleY);
        return;
    }
    // Two tweens on the same plate would pull its scale in different directions, so a running one
    // is removed first.
    if (m_nameTween)
        juggler->remove(m_nameTween);
    m_nameTween = std::make_shared<scene::Tween>(m_merNameBg, NAME_ZOOM_TIME, scene::Transitions::EASE_OUT_BACK);
    m_nameTween->animate("scaleX", m_nameScaleX);
    m_nameTween->animate("scaleY", m_nameScaleY);
    juggler->add(m_nameTween);
}

// Gold affects whether the level button is enabled, so only that is worked out again.
void MercenaryNewInfoUI::onGoldCheck(const PlayerGoldCheckNotify&)
{
    if (thisUiIsShow())
        setUpLv();
}

void MercenaryNewInfoUI::onBagCheck(const PlayerBagItemCheckNotify&)
{
    if (!thisUiIsShow() || !m_mConfig)
        return;
    // The same percentage as in refeshInfo, since the red points depend on it; a hero without a
    // record counts as 0.
    const std::int32_t stars = m_mInfo ? static_cast<std::int32_t>(m_mInfo->starNum) : 0;
    const double max = MercenaryManager::getMercenaryMaxGrowth(m_mId, stars);
    refreshRedPoints(m_mInfo ? base::toInt32(std::trunc(m_mInfo->growth / max * 100)) : 0);
    // The fit panel's material follows the bag while it is out.
    if (auto fit = std::dynamic_pointer_cast<MercenaryNewFitUI>(
            ui::KvUIManager::getRegedUIInstance(MercenaryNewFitUI::REG_UI_NAME));
        fit && fit->parent())
        fit->refeshMaterialbag();
    // So do the evolve panel's held counts.
    if (auto panel = ui::KvUIManager::getRegedUIInstance(MercenaryNewEvolveUI::REG_UI_NAME);
        panel && panel->parent() && m_currentEquipAch && m_currentEquipAch->uiIcon())
        onClickIcon(m_currentEquipAch->uiIcon(), 2);
}

void MercenaryNewInfoUI::onMasterSkillTouch(scene::Event& event)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
    // The slot reports all touch phases; only a touch that ended on it opens the tips.
    if (!touch || !m_mConfig || !m_masterSkillIcon ||
        !touch->getTouch(m_masterSkillIcon.get(), scene::TouchPhase::ENDED))
        return;
    // Builds a new icon for the tips, leaving the slot's own icon alone.
    if (auto tips = ui::GameTipsUI::showCentred())
        tips->showTips(ui::IconSkill::create(leaderSkillOf(m_mConfig)), false, 0, 0);
}

void MercenaryNewInfoUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    for (const auto& tab : m_tabs) {
        if (!tab)
            continue;
        // The screen opens with no panel out, because clearUI emptied the side area on closing, so
        // no tab may look selected.
        tab->setIsSelected(false);
        if (!m_tabSkinsSet)
            tab->setDefaultSelectedSkin(tab->downSkin());
    }
    // The selected skin is taken from the down skin on the first showing only; later showings just
    // clear the selection.
    m_tabSkinsSet = true;
    if (m_surroundings)
        m_surroundings->attachTopBar(REG_UI_NAME);
}

void MercenaryNewInfoUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    clearUI();
}

// Goes further than closing: row, id, saved record, equipment slots and model are dropped too.
// With m_mConfig null, the taps and notices that need a hero return early until refeshInfo is
// called again.
void MercenaryNewInfoUI::recoveryToInit()
{
    clearUI();
    // Waiting calls are cancelled as well, or they would play increases or a plate zoom for a hero
    // no longer held.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        for (const auto& delay : m_delays)
            juggler->remove(delay);
    m_delays.clear();
    m_mId.clear();
    m_mConfig = nullptr;
    m_oldMerInfo.reset();
    m_isUpMerLv = false;
    m_currentEquipAch = nullptr;
    clearEquipSlots();
    stopUpButtonEffect();
    if (m_mercenaryModel) {
        m_mercenaryModel->destroy();
        m_mercenaryModel->removeFromParent(true);
        m_mercenaryModel.reset();
    }
    if (m_merImg) {
        m_merImg->clearMercenaryShow();
        m_merImg->setVisible(false);
    }
}

// Takes the goods detail and tips windows down along with the screen, so neither is left over
// mercenaryNewUI when that comes back.
void MercenaryNewInfoUI::close()
{
    ui::KvUIManager::closeUI(REG_UI_NAME);
    ui::KvUIManager::closeUI(kGoodsDetailUI);
    ui::KvUIManager::closeUI(ui::GameTipsUI::REG_UI_NAME);
    ui::KvUIManager::centerShowUI(ui::WindowName::mercenaryNewUI, true);
}

std::optional<scene::Point> MercenaryNewInfoUI::getElementPoint(std::string_view targetName, scene::Point* resultPoint)
{
    // The screen's own elements win over those of the evolve panel, which is asked only while it
    // is on display. An empty result means neither has the name.
    if (auto found = IconItemUIBase::getElementPoint(targetName, resultPoint))
        return found;
    auto panel = ui::KvUIManager::getRegedUIInstance(MercenaryNewEvolveUI::REG_UI_NAME);
    if (panel && panel->parent())
        return panel->getElementPoint(targetName, resultPoint);
    return std::nullopt;
}

} // namespace kv::heroes
