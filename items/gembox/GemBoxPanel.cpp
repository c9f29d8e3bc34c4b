/*
 * Drives one draw box's prices, free-draw status, page slide and purchases. Parsing sorts the
 * layout's artwork into a flattened background, onConstructed clips the view to one page and wires
 * the buttons, and the first arrival on stage starts the bobbing of a button. After that onUpdata,
 * meant to run once a frame, moves the slide and rewrites the status from the cooldown that
 * setNextRefreshTimes recorded. Subclasses supply the free-draw test, the free status text, the
 * purse check and the handling of answers.
 */
#include "items/gembox/GemBoxPanel.h"

#include "base/Environment.h"
#include "base/TimeUtil.h"
#include "engine/core/JugglerManager.h"
#include "items/gembox/GemBoxResources.h"
#include "kit/Scale3Image.h"
#include "net/GameClient.h"
#include "net/messages/bag/gem.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::items {

GemBoxPanel::GemBoxPanel(std::string_view layout, game::GemManager::Box box, GemBoxContext context)
    : KvUIBase(layout)
    , m_context(context)
    , m_box(box)
    , m_bg(std::make_shared<scene::Sprite>())
{
    member("maxTxt0", m_maxTxt0);
    member("maxTxt1", m_maxTxt1);
    member("goldTxt0", m_goldTxt0);
    member("goldTxt1", m_goldTxt1);
    member("goldTxt3", m_goldTxt3);
    member("txtHtml", m_txtHtml);
    member("cmdHaul", m_cmdHaul);
    member("cmdLook", m_cmdLook);
    member("cmdBuy", m_cmdBuy);
    member("cmdBuyTen", m_cmdBuyTen);
}

// The bobbing tween runs on the UI juggler, outside this panel, so it is stopped here or it would
// go on after the panel is gone.
GemBoxPanel::~GemBoxPanel() { ui::WindowKit::stopOnUiJuggler(m_haulTween); }

ui::KvUIBase::DisplayObjectPtr GemBoxPanel::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(GEM_BOX_UI_RES, child);
    // The arrow is the common atlas's, the same picture for both states.
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(ui::CommonAtlas::UI_RES_2X, child);
    if (child.childKind == ui::ChildKind::LocationPoint) {
        auto point = std::make_shared<scene::Sprite>();
        if (child.name == "gemEffect")
            m_gemEffect = point;
        return point;
    }
    return nullptr;
}

void GemBoxPanel::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Static artwork moves into m_bg; buttons and texts stay outside it, so that flattening the
    // background leaves them free to change.
    if (child.kind == "UICommonImageTP" || child.base == ui::LayoutBase::Image ||
        std::dynamic_pointer_cast<kit::Scale3Image>(object))
        m_bg->addChild(object);
}

void GemBoxPanel::onConstructed()
{
    m_bg->setTouchable(false);
    addChildAt(m_bg, 0);
    m_bg->flatten();
    // One page shows at a time. The gold view spans x 0 to 334, the other -10 to 344, ten units
    // more on both sides.
    const scene::Rectangle clip = m_box == game::GemManager::GOLD ? scene::Rectangle{0, 0, 334, PAGE_HEIGHT}
                                                                  : scene::Rectangle{-10, 0, 354, PAGE_HEIGHT};
    setClipRect(&clip);
    addLsitem();
}

void GemBoxPanel::addLsitem()
{
    m_added = subscribe(scene::Event::ADDED_TO_STAGE, [this](scene::Event&) { onAddToStage(); });
    const auto tap = [this](const std::shared_ptr<scene::DisplayObject>& button, auto handler) {
        if (button)
            m_taps.push_back(button->subscribe(scene::Event::TRIGGERED, [handler](scene::Event&) { handler(); }));
    };
    tap(m_cmdHaul, [this] { onClickHaul(); });
    tap(m_cmdLook, [this] { onClickLook(); });
    tap(m_cmdBuy, [this] { onClickBuy(false); });
    tap(m_cmdBuyTen, [this] { onClickBuy(true); });
    if (m_context.client)
        m_commands.push_back(m_context.client->on<net::messages::BuyGemAnswer>(
            [this](const net::messages::BuyGemAnswer& answer) { onBuyGemAnswer(answer); }));
}

void GemBoxPanel::onAddToStage()
{
    if (m_wasOnStage)
        return;
    m_wasOnStage = true;
    m_added = {};
    if (m_cmdHaul) {
        m_haulTween = std::make_shared<scene::Tween>(m_cmdHaul, 0.5, scene::Transitions::LINEAR);
        m_haulTween->setReverse(true);
        m_haulTween->setRepeatCount(0);
        m_haulTween->animate("y", m_cmdHaul->y() + 10);
        ui::WindowKit::startOnUiJuggler(m_haulTween);
    }
    if (m_goldTxt3)
        m_goldTxt3->setText(std::to_string(m_context.gems.price(m_box, true)));
    onFirstOnStage();
}

void GemBoxPanel::onUpdata()
{
    // A tap sets state 1 (towards 500) or 2 (back to 0). From 0 the pivot takes 70, 140 and so on
    // to 490, then 560 is cut to 500: eight frames, after which the state returns to 0.
    if (m_currState == 1) {
        const double next = pivotY() + SLIDE_STEP;
        setPivotY(next >= PAGE_HEIGHT ? PAGE_HEIGHT : next);
        if (next >= PAGE_HEIGHT)
            m_currState = 0;
    } else if (m_currState == 2) {
        const double next = pivotY() - SLIDE_STEP;
        setPivotY(next <= 0 ? 0 : next);
        if (next <= 0)
            m_currState = 0;
    }
    // A negative cooldown means no status to refresh. The limiter is asked last, so frames refused
    // by the first two tests leave it untouched.
    if (m_leadRefreshTime < 0 || !mayRefresh() || !m_sleepTime.checkTimeout())
        return;
    const double r = getDurationTimeInMS(static_cast<std::int32_t>(m_leadRefreshTime), m_checkfreshTime);
    if (r <= 0) {
        // Zero makes getDurationTimeInMS return 0 without reading the clock, so the cooldown stays
        // run out until a new one is set.
        m_leadRefreshTime = 0;
        // Shown once, not composed anew every half second; again when another text took its place or what it
        // reads changed.
        const std::int64_t key = freeStatusKey();
        if (m_freeShown && key == m_freeKey)
            return;
        setStatus(freeStatus());
        showFreeLabel();
        // Set after the calls above, since setStatus and setPrice both clear it.
        m_freeShown = true;
        m_freeKey = key;
        return;
    }
    std::string countdown = base::TimeUtil::getTimeStringHHMMSS(r, base::TimeUtil::FORMAT_HHMMSS);
    if (countdown == m_lastCountdown)
        return;
    m_lastCountdown = std::move(countdown);
    const std::string values[] = {m_lastCountdown};
    setStatus(ui::DiversityManager::getString("gemBox", "timeString", values));
}

void GemBoxPanel::setNextRefreshTimes(std::int32_t seconds)
{
    m_leadRefreshTime = seconds;
    m_checkfreshTime = base::Environment::getTimer();
    m_lastCountdown.clear();
}

double GemBoxPanel::getDurationTimeInMS(std::int32_t durationInSec, std::int64_t checkTime)
{
    if (durationInSec == 0)
        return 0;
    // A cooldown of 60 s set at timer 10000 has 60000 - 15000 = 45000 ms left at 25000. Once it
    // has run out the result goes negative, which onUpdata takes as free.
    return static_cast<double>(durationInSec) * 1000 - static_cast<double>(base::Environment::getTimer() - checkTime);
}

void GemBoxPanel::setPivotY(double value)
{
    scene::Sprite::setPivotY(value);
    // The clip is in the panel's own coordinates: with the pivot at 70 the content shifts up by
    // 70, and a clip y of 70 keeps the visible window where it was.
    if (scene::Rectangle* clip = clipRect()) {
        scene::Rectangle moved = *clip;
        moved.y = value;
        setClipRect(&moved);
    }
}

void GemBoxPanel::onClickBuy(bool ten)
{
    beforeThrottle();
    if (!m_checkTime.checkTimeout())
        return;
    GemBoxSurroundings& env = m_context.env;
    if (!env.checkEmptyBagCount(ten ? 10 : 1))
        return;
    // The free draw covers a single one; a ten-draw is charged. A free draw skips the purse check,
    // and the request carries the same flag that decided this.
    const bool free = !ten && isFree();
    // The price is the table's at the tap, whatever a line shows.
    if (!free && !checkPurse(m_context.gems.price(m_box, ten)))
        return;
    env.send(m_context.gems.makeRequest(m_box, ten ? 10 : 1, free));
    afterSend();
}

void GemBoxPanel::setStatus(const std::string& text)
{
    // A text written here displaces the free status, so onUpdata has to write that again the next
    // time it finds the cooldown run out.
    m_freeShown = false;
    for (const auto& field : {m_maxTxt0, m_maxTxt1})
        if (field && field->text() != text)
            field->setText(text);
}

void GemBoxPanel::setPrice(const std::string& text)
{
    m_freeShown = false;
    for (const auto& field : {m_goldTxt0, m_goldTxt1})
        if (field && field->text() != text)
            field->setText(text);
}

void GemBoxPanel::showOnePrice() { setPrice(std::to_string(m_context.gems.price(m_box, false))); }

void GemBoxPanel::showFreeLabel() { setPrice(ui::DiversityManager::getString("gemBox", "txtFree")); }

void GemBoxPanel::showTierText(std::int32_t drawn)
{
    const auto& tiers = m_box == game::GemManager::GOLD ? m_context.gems.goldAnonConfigSortArray()
                                                        : m_context.gems.gemAnonConfigSortArray();
    // Kept apart from the field, so tierText() answers even when the layout has no txtHtml.
    m_tierText = game::GemManager::tierText(tiers, drawn);
    if (m_txtHtml) {
        m_txtHtml->setText("");
        m_txtHtml->setText(m_tierText);
    }
}

const std::string& GemBoxPanel::statusText() const
{
    // The result is a reference, so the fallback has to outlive the call.
    static const std::string none;
    return m_maxTxt0 ? m_maxTxt0->text() : none;
}

const std::string& GemBoxPanel::priceText() const
{
    static const std::string none;
    return m_goldTxt0 ? m_goldTxt0->text() : none;
}

const std::string& GemBoxPanel::tenPriceText() const
{
    static const std::string none;
    return m_goldTxt3 ? m_goldTxt3->text() : none;
}

} // namespace kv::items
