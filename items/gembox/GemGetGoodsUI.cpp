/*
 * Shows what a draw brought: an opening effect, then the goods flying out one by one. A non-empty
 * answer resets the window, opens it if needed and starts a chain of timed steps from showEffect
 * to showEffect4, after which showGoodsDispose takes one code from m_goods per call until the
 * queue is empty. The steps share m_generation: refData raises it, so a step left over from an
 * earlier draw does nothing. The buttons are locked by the answer and released at the end of the
 * queue.
 */
#include "items/gembox/GemGetGoodsUI.h"

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/HeroReveal.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "items/AddItemInfoUI.h"
#include "net/GameClient.h"
#include "net/messages/bag/gem.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::items {

namespace {
// In seconds. The first three make 2.2 s before the first item leaves; at 0.2 s a flight, ten
// items take about 2 s more when no hero reveal comes between.
constexpr double OPENING_TIME = 1.2;
constexpr double EXPLODE_TIME = 0.7;
constexpr double SHRINK_TIME = 0.3;
constexpr double FLY_TIME = 0.2;
} // namespace

GemGetGoodsUI::GemGetGoodsUI(GemBoxContext context)
    : KvUIBase(LAYOUT)
    , m_context(context)
{
    member("but_again", m_butAgain);
    member("but_OK", m_butOK);
    member("txt_count", m_txtCount);
}

GemGetGoodsUI::~GemGetGoodsUI()
{
    for (const auto& tween : m_tweens)
        ui::WindowKit::stopOnUiJuggler(tween);
}

ui::KvUIBase::DisplayObjectPtr GemGetGoodsUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind != ui::ChildKind::LocationPoint)
        return nullptr;
    auto point = std::make_shared<scene::Sprite>();
    if (child.name == "effectPoint")
        m_effectPoint = point;
    else if (child.name == "goods1Point")
        m_goods1Point = point;
    else if (child.name == "bgImagePiont")
        m_bgImagePiont = point;
    return point;
}

void GemGetGoodsUI::onConstructed()
{
    // The effect steps use these points without testing them, so a point the layout lacks is
    // replaced by an empty sprite at its default position.
    for (auto* slot : {&m_effectPoint, &m_goods1Point, &m_bgImagePiont})
        if (!*slot) {
            *slot = std::make_shared<scene::Sprite>();
            addChild(*slot);
        }
    if (m_butAgain)
        m_taps.push_back(m_butAgain->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickAgin(); }));
    if (m_butOK) {
        m_butOK->setLabel(ui::DiversityManager::getString("Common", "buttonYes"));
        m_taps.push_back(m_butOK->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickClose(); }));
    }
    // Subscribed from construction on, so an answer reaches the window while it is closed and can
    // open it.
    if (m_context.client)
        m_commands.push_back(m_context.client->on<net::messages::BuyGemAnswer>(
            [this](const net::messages::BuyGemAnswer& answer) { onBuyGemAnswer(answer); }));
}

std::string_view GemGetGoodsUI::glowCode(std::int32_t rank)
{
    // Tested from the highest tier down: rank 10 fails 12 and takes the 9 glow, while rank 2 falls
    // through to an empty code, which showGoodsEff takes as no glow.
    if (rank >= 12)
        return C_GEM_GOODS_12;
    if (rank >= 9)
        return C_GEM_GOODS_9;
    if (rank >= 6)
        return C_GEM_GOODS_6;
    if (rank >= 3)
        return C_GEM_GOODS_3;
    return {};
}

const std::string& GemGetGoodsUI::countText() const
{
    static const std::string none;
    return m_txtCount ? m_txtCount->text() : none;
}

void GemGetGoodsUI::onBuyGemAnswer(const net::messages::BuyGemAnswer& answer)
{
    if (answer.receiveItemCodes.empty())
        return;
    setButtonsTouchable(false);
    // The heroes held, by type, with id and star number; revealHero judges the cards of this draw
    // against them. Entries without info are left out and so count as types not owned.
    m_allMerInfo.clear();
    for (const auto& [type, info] : game::MercenaryManager::allMercenaryInfoMap())
        if (info)
            m_allMerInfo[type] = {info->mercenaryId, info->starNum};
    // Has to come before m_goods is filled, because it empties the queue along with the leftovers
    // of the last draw.
    refData();
    // The model has taken the box of the request this answers.
    m_box = m_context.gems.answeredBox();
    if (!thisUiIsShow())
        ui::KvUIManager::centerShowUI(REG_UI_NAME, true);
    if (answer.receiveItemCodes.size() > 1)
        m_isTenGem = true;
    // Reads m_box and m_isTenGem for the price and label, so both have to be settled by now.
    setShow();
    m_goods.assign(answer.receiveItemCodes.begin(), answer.receiveItemCodes.end());
    showEffect();
}

void GemGetGoodsUI::refData()
{
    ++m_generation;
    m_goods.clear();
    for (const auto& item : m_itemArray) {
        item->removeFromParent();
        item->dispose();
    }
    for (const auto& glow : m_gemGoodsEffArray) {
        glow->removeFromParent();
        glow->dispose();
    }
    if (m_effectPoint)
        m_effectPoint->removeChildren();
    m_itemArray.clear();
    m_gemGoodsEffArray.clear();
    m_glowCodes.clear();
    for (const auto& tween : m_tweens)
        ui::WindowKit::stopOnUiJuggler(tween);
    m_tweens.clear();
    for (auto* effect : {&m_getGoodEff, &m_getGoodEff4})
        if (*effect) {
            (*effect)->removeFromParent();
            (*effect)->dispose();
            effect->reset();
        }
}

bool GemGetGoodsUI::againIsFree() const
{
    const game::GemFreeDraws* panels = m_context.gems.freeDraws();
    // The free draw is a single one, and without registered panels there is nothing to ask, so
    // both cases count as paid.
    if (m_isTenGem || !panels)
        return false;
    return m_box == game::GemManager::PREMIUM ? panels->isGemFree() : panels->isGoldFree();
}

void GemGetGoodsUI::setShow()
{
    if (m_bgImagePiont) {
        m_bgImagePiont->removeChildren();
        auto icon = m_box == game::GemManager::PREMIUM ? ui::CommonAtlas::getCommonImage2X("coinIcon")
                                                       : ui::CommonAtlas::getCommonImage("glod1");
        if (icon) {
            icon->setScaleX(0.8);
            icon->setScaleY(0.8);
            m_bgImagePiont->addChild(icon);
        }
    }
    // The table's price of what it repeats, even while the box's free draw is due.
    if (m_txtCount)
        m_txtCount->setText(std::to_string(m_context.gems.price(m_box, m_isTenGem)));
    m_againLabel = ui::DiversityManager::getString("GemGetGoodsUI", m_isTenGem ? "tenAgain" : "oneAgain");
    if (m_butAgain)
        m_butAgain->setLabel(m_againLabel);
}

void GemGetGoodsUI::setButtonsTouchable(bool value)
{
    for (const auto& button : {m_butAgain, m_butOK})
        if (button)
            button->setTouchable(value);
}

void GemGetGoodsUI::later(double seconds, void (GemGetGoodsUI::*step)())
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler)
        return;
    // The call holds the window weakly and remembers the generation it was made in. With 4
    // captured and a new draw raising the number to 5, the step is skipped even though the window
    // still lives.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    const std::uint32_t generation = m_generation;
    juggler->delayCall(
        [weak, generation, step] {
            auto self = std::static_pointer_cast<GemGetGoodsUI>(weak.lock());
            if (self && self->m_generation == generation)
                (self.get()->*step)();
        },
        seconds);
}

void GemGetGoodsUI::showEffect()
{
    // Starts at the goods' height; showEffect3 later brings it to the effect point. The handle is
    // kept because later steps shrink and dispose it.
    m_getGoodEff = ui::KvUIManager::showUIEffect(GEM_GET_GOOD_EFF_CODE, static_cast<std::int32_t>(m_effectPoint->x()),
                                                 static_cast<std::int32_t>(m_goods1Point->y()), this, -1);
    later(OPENING_TIME, &GemGetGoodsUI::showEffect2);
}

void GemGetGoodsUI::showEffect2()
{
    ui::KvUIManager::showUIEffect(GEM_EXPLODE_EFF_CODE, static_cast<std::int32_t>(m_effectPoint->x()),
                                  static_cast<std::int32_t>(m_goods1Point->y()), this, 1);
    later(EXPLODE_TIME, &GemGetGoodsUI::showEffect3);
}

void GemGetGoodsUI::showEffect3()
{
    if (m_getGoodEff) {
        auto tween = std::make_shared<scene::Tween>(m_getGoodEff, SHRINK_TIME, scene::Transitions::LINEAR);
        tween->scaleTo(0.5);
        tween->moveTo(m_effectPoint->x(), m_effectPoint->y());
        m_tweens.push_back(tween);
        ui::WindowKit::startOnUiJuggler(tween);
    }
    // Outside the test, so the chain goes on without an effect; the delay equals the tween's
    // length, so showEffect4 disposes the effect as the shrinking ends.
    later(SHRINK_TIME, &GemGetGoodsUI::showEffect4);
}

void GemGetGoodsUI::showEffect4()
{
    if (m_getGoodEff) {
        m_getGoodEff->removeFromParent();
        m_getGoodEff->dispose();
        m_getGoodEff.reset();
    }
    m_getGoodEff4 = ui::KvUIManager::showUIEffect(GEM_EFFECT_CODE, static_cast<std::int32_t>(m_effectPoint->x()),
                                                  static_cast<std::int32_t>(m_effectPoint->y()), this, -1);
    showGoodsDispose();
}

void GemGetGoodsUI::showGoodsDispose()
{
    // The end of the chain, and the place where the buttons locked by the answer open again.
    if (m_goods.empty()) {
        setButtonsTouchable(true);
        return;
    }
    const std::string code = m_goods.front();
    m_goods.pop_front();
    const base::JsonValue* config = game::GameItemManager::getItemConfig(code);
    const std::int32_t rank = base::JSONUtil::getInt(config, {"rank"});
    auto w = ui::KvUIBase::create<AddItemInfoUI>();
    w->setInfo(code);
    w->setName("goods" + std::to_string(m_itemArray.size()));
    w->setX(m_effectPoint->x());
    w->setY(m_effectPoint->y());
    addChild(w);
    const std::size_t n = m_itemArray.size();
    const double width = w->width();
    double endx = 0;
    double endy = 0;
    // A single item lands 100 below the goods point. Ten goods stand in rows of five: with the
    // first at (100, 50) and a width of 80, index 1 goes to (185, 50), index 5 to (100, 130) and
    // index 6 to (185, 130). The places are read from items already out, so a flight must have
    // landed before the next begins.
    if (!m_isTenGem) {
        endx = m_effectPoint->x();
        endy = m_goods1Point->y() + 100;
    } else if (n == 0) {
        endx = m_goods1Point->x();
        endy = m_goods1Point->y();
    } else if (n % 5 == 0) {
        endx = m_itemArray.front()->x();
        endy = m_itemArray.front()->y() + width * static_cast<double>(n / 5);
    } else {
        endx = m_itemArray.back()->x() + width + 5;
        endy = m_itemArray.back()->y();
    }
    auto tween = std::make_shared<scene::Tween>(w, FLY_TIME, scene::Transitions::LINEAR);
    tween->moveTo(endx, endy);
    // Timed apart from the tween, since the tween gets no completion call when a hero is revealed;
    // the glow still appears as the item lands.
    if (rank > 2) {
        std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
        const std::uint32_t generation = m_generation;
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->delayCall(
                [weak, generation, rank, endx, endy] {
                    auto self = std::static_pointer_cast<GemGetGoodsUI>(weak.lock());
                    if (self && self->m_generation == generation)
                        self->showGoodsEff(rank, endx, endy);
                },
                FLY_TIME);
    }
    // A revealed hero holds the queue: the tween then calls nothing on landing, and the next item
    // waits for another call of showGoodsDispose.
    if (!revealHero(code, config)) {
        std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
        const std::uint32_t generation = m_generation;
        tween->setOnComplete([weak, generation] {
            auto self = std::static_pointer_cast<GemGetGoodsUI>(weak.lock());
            if (self && self->m_generation == generation)
                self->showGoodsDispose();
        });
    }
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_GEM_ITEM_SLIDE);
    m_tweens.push_back(tween);
    ui::WindowKit::startOnUiJuggler(tween);
    m_itemArray.push_back(w);
}

bool GemGetGoodsUI::revealHero(const std::string& code, const base::JsonValue* config)
{
    if (base::JSONUtil::getInt(config, {"type"}) != ui::GameItemType::MERCENARY)
        return false;
    const std::string merId = base::JSONUtil::getStr(config, {"properties", "mercenaryId"});
    const base::JsonValue* h = game::MercenaryManager::getMercenaryConfig(merId);
    // A card without its hero row is a plain item.
    if (!h)
        return false;
    const std::int32_t type = base::JSONUtil::getInt(h, {"type"});
    const std::int32_t rank = base::JSONUtil::getInt(h, {"rank"});
    bool better = false;
    if (const auto found = m_allMerInfo.find(type); found != m_allMerInfo.end()) {
        const base::JsonValue* c = game::MercenaryManager::getMercenaryConfig(found->second.first);
        const std::int32_t owned = base::JSONUtil::getInt(c, {"rank"});
        // With rank 3 owned, rank 4 is better whatever the stars; another rank 3 is better only at
        // star number 0. A type not held yet is better from rank 1 up.
        better = owned < rank || (found->second.second == 0 && rank >= owned);
    } else {
        better = rank >= 1;
    }
    const bool tips = !better && m_context.gems.isNeedTips(code);
    if (!better && !tips)
        return false;
    // Later cards of the same draw are measured against this one, not against the hero it has just
    // outdone.
    if (better)
        m_allMerInfo[type] = {merId, 0};
    ui::KvUIManager::showUI(ui::WindowName::mercenaryAddUI, true, false, ui::KvUIManager::UI_LIST_1);
    auto* reveal =
        dynamic_cast<game::HeroReveal*>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::mercenaryAddUI).get());
    // Returning false lets the item's flight carry the queue on when there is no window to present
    // the hero.
    if (!reveal)
        return false;
    reveal->starShowMercenary(code, better);
    return true;
}

void GemGetGoodsUI::showGoodsEff(std::int32_t rank, double endx, double endy)
{
    const std::string_view code = glowCode(rank);
    if (code.empty())
        return;
    m_glowCodes.emplace_back(code);
    if (auto glow = ui::KvUIManager::showUIEffect(code, static_cast<std::int32_t>(endx),
                                                  static_cast<std::int32_t>(endy), this, -1))
        m_gemGoodsEffArray.push_back(glow);
}

void GemGetGoodsUI::onClickAgin()
{
    if (!m_time.checkTimeout())
        return;
    // The purse is checked first for the price shown, even when the draw turns out free.
    const std::int32_t price = base::JSONUtil::parseIntValue(m_txtCount ? m_txtCount->text() : std::string());
    const bool paid = m_box == game::GemManager::PREMIUM ? m_context.env.checkPlayerMoney(price)
                                                         : m_context.env.checkPlayerGold(price);
    if (!paid)
        return;
    if (!m_context.env.checkEmptyBagCount(m_isTenGem ? 10 : 1))
        return;
    // Whether it is free is asked at the tap, not when the goods were shown, as the cooldown may
    // have run out meanwhile.
    m_context.env.send(m_context.gems.makeRequest(m_box, m_isTenGem ? 10 : 1, againIsFree()));
    if (m_box == game::GemManager::GOLD)
        m_context.env.recordGoldPurchase();
}

void GemGetGoodsUI::closeUI()
{
    // Voids the steps still pending before the window closes; clearing the ten flag then lets the
    // next single draw show its own price and label.
    refData();
    m_isTenGem = false;
    m_context.gems.setIsSpendsMoney(false);
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()));
}

void GemGetGoodsUI::recoveryToInit()
{
    // The same reset as on closing, without closing the window; the box goes back to gold, and the
    // hero list is refilled by the next answer that brings goods.
    refData();
    m_isTenGem = false;
    m_box = game::GemManager::GOLD;
    m_allMerInfo.clear();
}

} // namespace kv::items
