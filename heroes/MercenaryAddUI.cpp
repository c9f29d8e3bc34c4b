/*
 * Plays a queue of hero reveals over a field of drifting light spots. startReveal takes the front
 * of m_merList, runs a light effect and pops in the hero's picture; a touch then shrinks the
 * picture and uncovers the model view, whose callback onModelOK drops the front entry and starts
 * the next reveal or closes the window. m_isShow marks a reveal in progress, and while it is set
 * startReveal returns at once. The tweens run on the UI juggler, and their callbacks hold the
 * window weakly, so they do nothing once it is gone.
 */
#include "heroes/MercenaryAddUI.h"

#include <cmath>

#include "base/Numbers.h"
#include "game/item/DrawResultsHandBack.h"
#include "heroes/MercenaryImageUI.h"
#include "heroes/MercenaryModelUI.h"
#include "kit/Button.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/BlendMode.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"

namespace kv::heroes {

namespace {

// Climbs the parent chain because the touched object may be a picture or text inside a button
// rather than the button itself.
bool onAButton(const scene::EventDispatcher* target)
{
    for (auto* object = dynamic_cast<const scene::DisplayObject*>(target); object; object = object->parent())
        if (dynamic_cast<const kit::Button*>(object))
            return true;
    return false;
}

// Halves twice x plus the width: x -100 and width 1000 give 800 >> 1 = 400.
std::int32_t viewCentre(const scene::Rectangle& view) { return base::toInt32(view.x + view.x + view.width) >> 1; }

} // namespace

MercenaryAddUI::MercenaryAddUI(Random random)
    : ui::KvUIBase(LAYOUT)
    , m_random(std::move(random))
{
    member("mcPoint", m_mcPoint);
    member("bg", m_bgImage);
}

MercenaryAddUI::~MercenaryAddUI()
{
    // The juggler may still be running these tweens, so they are taken off it before the window's
    // objects go.
    for (const auto& [spot, tween] : m_allFacula)
        stopTween(tween);
    stopTween(m_lightTween);
    stopTween(m_imgTween);
}

ui::KvUIBase::DisplayObjectPtr MercenaryAddUI::getOtherComponent(const ui::LayoutChild& child)
{
    return ui::atlasChild(child, UI_RES);
}

void MercenaryAddUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && child.base == ui::LayoutBase::Image)
        m_bg->addChild(object);
}

void MercenaryAddUI::onConstructed()
{
    m_bg->setTouchable(false);
    m_bgEffect->setTouchable(false);
    m_bg2Effect->setTouchable(false);
    // From back to front the order is the images, the rear spots, the layout's other children, the
    // front spots, the model and the light. It depends on the sequence of the addChild calls
    // below.
    addChildAt(m_bg, 0);
    addChildAt(m_bgEffect, 1);
    m_merImg = ui::KvUIBase::create<MercenaryImageUI>();
    m_merImg->setTouchable(false);
    if (m_mcPoint) {
        m_mcPoint->addChild(m_merImg);
        m_modelPoint->setX(m_mcPoint->x());
        m_modelPoint->setY(m_mcPoint->y());
    }
    // weak_from_this needs a shared_ptr that already owns the window, so it would be empty in the
    // constructor. A strong capture would let the window and its model view keep each other alive.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    m_merModel = ui::KvUIBase::create<MercenaryModelUI>([weak] {
        if (auto self = std::static_pointer_cast<MercenaryAddUI>(weak.lock()))
            self->onModelOK();
    });
    m_modelPoint->addChild(m_merModel);
    addChild(m_bg2Effect);
    addChild(m_modelPoint);
    m_lightImg = ui::WindowKit::image(UI_RES, "light");
    m_lightImg->setTouchable(false);
    m_lightImg->setAlpha(0);
    addChild(m_lightImg);
    placeLight();
    m_lightTween = std::make_shared<scene::Tween>(nullptr, 0.5);
    m_imgTween = std::make_shared<scene::Tween>(nullptr, 0.5);
    m_merImg->setVisible(false);
    m_merModel->setVisible(false);
    // Works once: the subscription is dropped at the first entry to the stage, so reopening the
    // window does not add a second field of spots.
    m_firstOnStage = subscribe(scene::Event::ADDED_TO_STAGE, [this](scene::Event&) {
        m_firstOnStage = {};
        buildLightField();
    });
}

void MercenaryAddUI::placeLight()
{
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    // Dividing the width by the scale gives the pivot in unscaled units: 120 wide at scale 2 gives
    // 60 >> 1 = 30. The max avoids a division by 0. With the pivot at the top centre, scaling the
    // light keeps it hanging from the view's top edge.
    m_lightImg->setPivotX(base::toInt32(m_lightImg->width() / std::max(m_lightImg->scaleX(), 1e-9)) >> 1);
    m_lightImg->setPivotY(0);
    m_lightImg->setX(viewCentre(view));
    m_lightImg->setY(view.y);
    m_lightImg->setBlendMode(scene::BlendMode::SCREEN);
}

void MercenaryAddUI::stopTween(const std::shared_ptr<scene::Tween>& tween) { ui::WindowKit::stopOnUiJuggler(tween); }

void MercenaryAddUI::addMerList(const std::string& merId) { m_merList.push_back(merId); }

void MercenaryAddUI::addMerList(const std::vector<std::string>& merList)
{
    m_merList.insert(m_merList.end(), merList.begin(), merList.end());
}

void MercenaryAddUI::starShowMercenary(const std::string& merId, bool isShowUpText)
{
    m_merList.push_back(merId);
    startReveal(isShowUpText);
}

void MercenaryAddUI::starShowMercenary(const std::vector<std::string>& merList, bool isShowUpText)
{
    // onModelOK passes m_merList itself, and then there is nothing to copy. Another list replaces
    // the queue, whereas addMerList appends to it.
    if (&merList != &m_merList)
        m_merList = merList;
    startReveal(isShowUpText);
}

void MercenaryAddUI::startReveal(bool isShowUpText)
{
    if (m_isShow)
        return;
    m_merModel->setVisible(false);
    m_merImg->setVisible(false);
    if (m_merList.empty())
        return;
    m_lightImg->setScaleX(13);
    m_lightImg->setScaleY(13);
    m_lightImg->setAlpha(1);
    // The tween is stopped before it is reset, and started only once its goals and callback are
    // set. The light shrinks from scale 13 to 1 while fading from 1 to 0.2, and the callback then
    // hides it.
    stopTween(m_lightTween);
    m_lightTween->reset(m_lightImg, LIGHT_TIME, scene::Transitions::LINEAR);
    m_lightTween->fadeTo(0.2);
    m_lightTween->scaleTo(1);
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    m_lightTween->setOnComplete([weak] {
        if (auto self = std::static_pointer_cast<MercenaryAddUI>(weak.lock())) {
            self->m_lightImg->setAlpha(0);
            self->stopTween(self->m_lightTween);
        }
    });
    ui::WindowKit::startOnUiJuggler(m_lightTween);
    m_mId = m_merList.front();
    m_merImg->setVisible(true);
    m_merImg->showData(m_mId, "");
    // The model view receives its data while still hidden and becomes visible in onCompleteTouch.
    // The id stays at the front of the queue until onModelOK removes it.
    m_merModel->showData(m_mId, isShowUpText);
    m_merImg->setScaleX(0.2);
    m_merImg->setScaleY(0.2);
    stopTween(m_imgTween);
    m_imgTween->reset(m_merImg, POP_IN_TIME, scene::Transitions::EASE_OUT_BACK);
    m_imgTween->scaleTo(1);
    m_imgTween->setOnComplete([weak] {
        if (auto self = std::static_pointer_cast<MercenaryAddUI>(weak.lock()))
            self->onComplete();
    });
    ui::WindowKit::startOnUiJuggler(m_imgTween);
    m_isShow = true;
}

void MercenaryAddUI::onComplete()
{
    stopTween(m_imgTween);
    // Touches count only from here on, so the pop-in cannot be cut short.
    m_touch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) { onTouch(event); });
}

void MercenaryAddUI::onTouch(scene::Event& event)
{
    if (onAButton(event.target()))
        return;
    auto* touchEvent = dynamic_cast<scene::TouchEvent*>(&event);
    if (!touchEvent || !touchEvent->getTouch(this, scene::TouchPhase::ENDED))
        return;
    // Dropped before the shrink starts, so a second touch cannot restart it.
    m_touch = {};
    stopTween(m_imgTween);
    m_imgTween->reset(m_merImg, SHRINK_TIME, scene::Transitions::EASE_IN_BACK);
    m_imgTween->scaleTo(0.2);
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    m_imgTween->setOnComplete([weak] {
        if (auto self = std::static_pointer_cast<MercenaryAddUI>(weak.lock()))
            self->onCompleteTouch();
    });
    ui::WindowKit::startOnUiJuggler(m_imgTween);
}

void MercenaryAddUI::onCompleteTouch()
{
    stopTween(m_imgTween);
    m_merImg->setVisible(false);
    m_merModel->setVisible(true);
}

void MercenaryAddUI::onModelOK()
{
    // Has to be cleared first, or startReveal would refuse the next hero. With a and b queued, a
    // is erased and b is revealed; after b the queue is empty and the window closes.
    m_isShow = false;
    if (!m_merList.empty())
        m_merList.erase(m_merList.begin());
    if (!m_merList.empty())
        starShowMercenary(m_merList, false);
    else
        ui::KvUIManager::closeUI(REG_UI_NAME);
}

void MercenaryAddUI::onShowUI()
{
    ui::KvUIBase::onShowUI();
    if (!m_bgImage)
        return;
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    m_bgImage->setX(view.x);
    m_bgImage->setY(view.y);
    const double scale = coverScale(view);
    // The layout sizes the image; the cover scale is of the 212 by 141 design picture.
    m_bgImage->setWidth(BG_WIDTH * scale);
    m_bgImage->setHeight(BG_HEIGHT * scale);
    m_bg->flatten();
}

void MercenaryAddUI::recoveryToInit()
{
    m_merList.clear();
    m_isShow = false;
    m_touch = {};
    m_merModel->clearMercenaryShow();
    m_merImg->clearMercenaryShow();
}

// Takes the larger of the two ratios so that no edge stays bare. A view of 424 by 200 is wider in
// proportion than 212 by 141, so the scale is 424 / 212 = 2 and the picture becomes 424 by 282. A
// height of 0 skips the division and gives scale 0.
double MercenaryAddUI::coverScale(const scene::Rectangle& view)
{
    return view.height > 0 && view.width / view.height >= BG_WIDTH / BG_HEIGHT ? view.width / BG_WIDTH
                                                                               : view.height / BG_HEIGHT;
}

void MercenaryAddUI::onCloseUI()
{
    ui::KvUIBase::onCloseUI();
    // However the reveal is closed, the next opener must find it idle, or its heroes would only queue.
    m_isShow = false;
    m_touch = {};
    stopTween(m_imgTween);
    stopTween(m_lightTween);
    m_merModel->clearMercenaryShow();
    m_merModel->setVisible(false);
    m_merImg->setVisible(false);
    // The cast gives null when no such window is registered or it lacks this interface, and then
    // nothing is handed back.
    if (auto* results = dynamic_cast<game::DrawResultsHandBack*>(
            ui::KvUIManager::getRegedUIInstance(ui::WindowName::GemGetGoodsUI).get()))
        results->showGoodsDispose();
}

void MercenaryAddUI::buildLightField()
{
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    auto frame = ui::WindowKit::frame(UI_RES, "facula");
    // Prefers the width of the texture's frame over that of the texture itself, and falls back to
    // 0 without a texture.
    const double frameWidth = frame && frame->frame() ? frame->frame()->width : (frame ? frame->width() : 0);
    const double frameHeight = frame && frame->frame() ? frame->frame()->height : (frame ? frame->height() : 0);
    const auto spots = [&](std::int32_t count, scene::Sprite& layer) {
        for (std::int32_t i = 0; i < count; ++i) {
            auto spot = std::make_shared<scene::Image>(frame);
            const double scale = 0.2 + 5 * random();
            spot->setScaleX(scale);
            spot->setScaleY(scale);
            // Moves the spot left by one frame width but not past the view's edge: at x 0, width
            // 1000, frame 100 and a draw of 0.05, the result of -50 becomes 0.
            spot->setX(std::max(random() * view.width - frameWidth + view.x, view.x));
            spot->setY(std::max(random() * view.height - frameHeight + view.y, view.y));
            // The min keeps the index within the three colours even if a draw returns exactly 1.
            spot->setColor(SPOT_COLOURS[std::min(base::toInt32(3 * random()), 2)]);
            spot->setBlendMode(scene::BlendMode::SCREEN);
            spot->setTouchable(false);
            layer.addChild(spot);
            m_allFacula.emplace_back(spot, std::make_shared<scene::Tween>(nullptr, 1.0));
        }
    };
    // A draw of 0.5 gives 10 spots behind and 5 in front.
    spots(base::toInt32(8 + 5 * random()), *m_bgEffect);
    spots(base::toInt32(4 + 3 * random()), *m_bg2Effect);
    for (std::size_t i = 0; i < m_allFacula.size(); ++i)
        showOneTween(i);
}

// Moves one spot sideways and calls itself again on completion, so the drift goes on until the
// tween is stopped. The callback keeps an index, not a reference, because growth of m_allFacula
// could move its entries.
void MercenaryAddUI::showOneTween(std::size_t index)
{
    auto& [spot, tween] = m_allFacula[index];
    stopTween(tween);
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    const double frameWidth = spot->texture() && spot->texture()->frame()
                                  ? spot->texture()->frame()->width
                                  : (spot->texture() ? spot->texture()->width() : 0);
    tween->reset(spot, 3 + 4 * random(), scene::Transitions::EASE_IN_OUT);
    const std::int32_t c = viewCentre(view);
    // Spots right of the centre head left, and the others get a point drawn over the view's width.
    // With x 0, width 1000, frame 100 and a draw of 0.5, a spot at 700 goes to 250 + 100 = 350 and
    // one at 300 goes to 500 - 100 = 400.
    const double target = spot->x() > c ? random() * (c - view.x) + view.x + frameWidth
                                        : random() * (c + (base::toInt32(view.width) >> 1)) - frameWidth;
    tween->animate("x", target);
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    tween->setOnComplete([weak, index] {
        if (auto self = std::static_pointer_cast<MercenaryAddUI>(weak.lock()))
            self->showOneTween(index);
    });
    ui::WindowKit::startOnUiJuggler(tween);
}

} // namespace kv::heroes
