/*
 * Builds the forenotice pop-up anew at each showing from what the manager holds. onShowUI works in
 * a fixed order: fresh takes the new lines and clears the old ones, addBackground sizes the frame
 * by their number, init creates the text fields, and then the closing timer starts. The layout is
 * centred on the window's origin, so it grows both ways as lines are added. The mask touch and the
 * timer both end in onClose, which cancels the timer, closes the window through KvUIManager and
 * drops the glow.
 */
#include "events/task/LevelForenoticeUI.h"

#include <exception>

#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "events/task/ForenoticeManager.h"
#include "kit/Scale3Image.h"
#include "kit/Scale3Textures.h"
#include "kit/Scale9Image.h"
#include "platform/Log.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::events {

namespace {

// Gives null when the frame is missing or cannot be sliced; init then shows the line without a bar
// instead of failing the whole window.
std::shared_ptr<scene::DisplayObject> underline(std::string_view frame, double width)
{
    auto texture = ui::CommonAtlas::getCommonTexture(frame);
    if (!texture)
        return nullptr;
    try {
        auto bar = std::make_shared<kit::Scale3Image>(std::make_shared<kit::Scale3Textures>(texture, 35, 3), 1);
        bar->setWidth(width);
        bar->setHeight(5);
        return bar;
    } catch (const std::exception& error) {
        platform::logWarning(std::string("LevelForenoticeUI: no underline from \"") + std::string(frame) +
                             "\": " + error.what());
        return nullptr;
    }
}

} // namespace

LevelForenoticeUI::LevelForenoticeUI(ForenoticeManager& manager)
    : KvUIBase(LAYOUT)
    , m_manager(manager)
{
    // Binds layout children to the fields by name. The methods below test each field before using
    // it.
    member("imageBG_1", m_imageBG1);
    member("imageBG_2", m_imageBG2);
    member("titleImage", m_titleImage);
    member("pointWinEffect", m_pointWinEffect);
}

LevelForenoticeUI::~LevelForenoticeUI() { cancelClose(); }

ui::KvUIBase::DisplayObjectPtr LevelForenoticeUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point has no picture of its own: the empty sprite gives pointWinEffect a position
    // to read and move.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Frame);
    return nullptr;
}

void LevelForenoticeUI::onShowUI()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::WEAPON_LEVEL_UP_SOUND_RES);
    // m_winEfft holds a single effect, so one left by an earlier showing has to go before the
    // pointer is overwritten.
    removeWinEffect();
    const double effectX = m_pointWinEffect ? m_pointWinEffect->x() : 0;
    const double effectY = m_pointWinEffect ? m_pointWinEffect->y() : 0;
    m_winEfft = ui::KvUIManager::showUIEffect(WIN_EFFECT_CODE, static_cast<std::int32_t>(effectX),
                                              static_cast<std::int32_t>(effectY), this, -1);
    if (m_winEfft) {
        // Taken out and put back at index 0, so that the glow is drawn beneath the window's other
        // children.
        m_winEfft->removeFromParent();
        addChildAt(m_winEfft, 0);
    }
    KvUIBase::onShowUI();
    // Comes before the next two calls because it sets m_numTxt, from which both the frame's height
    // and the line positions are computed.
    fresh();
    addBackground();
    init();
    // A showing starts its own count: a close left from an earlier showing must not end this one.
    cancelClose();
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        // A weak pointer, so that the waiting call does not keep the window alive; if the window
        // is gone when the time is up, nothing happens.
        std::weak_ptr<LevelForenoticeUI> self = std::static_pointer_cast<LevelForenoticeUI>(shared_from_this());
        m_closeCall = juggler->delayCall(
            [self](const scene::AnimationArgs&) {
                if (auto window = self.lock()) {
                    // Dropped first, so that cancelClose inside onClose does not try to remove the
                    // call that is just running.
                    window->m_closeCall.reset();
                    window->onClose();
                }
            },
            CLOSE_AFTER_S);
    }
}

void LevelForenoticeUI::onCloseUI()
{
    cancelClose();
    KvUIBase::onCloseUI();
}

void LevelForenoticeUI::cancelClose()
{
    if (!m_closeCall)
        return;
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->remove(m_closeCall);
    // The handle goes even when there is no juggler, otherwise closePending would go on reporting
    // a close.
    m_closeCall.reset();
}

void LevelForenoticeUI::fresh()
{
    const std::string& type = m_manager.typeForenotice();
    std::string title = "forenoticeTitle";
    if (type == ForenoticeManager::COPY_FORENOTICE) {
        m_strArr = m_manager.getCopyStringArr(m_manager.copyCode());
        title = "copyTitle";
    } else {
        // Any kind but the copy one takes the level lines. The pending flag falls here, when the
        // lines are taken, so one level-up is not shown twice and copy forenotices are no longer
        // held back by it.
        m_strArr = ForenoticeManager::getStringArr(ForenoticeManager::currentLevel());
        if (type == ForenoticeManager::LEVEL_FORENOTICE)
            m_manager.setShowLvUI(false);
    }
    if (m_titleImage) {
        if (auto texture = ui::WindowKit::frame(UI_RES, title)) {
            m_titleImage->setTexture(texture);
            // Fits the image to the new texture; otherwise it would keep the size of the title
            // shown before.
            m_titleImage->readjustSize();
        }
    }
    m_numTxt = static_cast<std::int32_t>(m_strArr.size());
    // init adds new fields and bars at each showing, so the old ones must leave the display before
    // the vectors forget them, or they would pile up under the new text.
    for (const auto& line : m_lines)
        line->removeFromParent();
    for (const auto& bar : m_bars)
        bar->removeFromParent();
    m_lines.clear();
    m_bars.clear();
}

void LevelForenoticeUI::init()
{
    for (std::int32_t i = 0; i < m_numTxt; ++i) {
        auto line = std::make_shared<ui::KvSTLTextField>(
            static_cast<std::int32_t>(LINE_WIDTH), static_cast<std::int32_t>(LINE_HEIGHT), "", true,
            ui::GameFontManager::NORMAL_FONT_NAME, ForenoticeManager::FONT_SIZE, LINE_COLOR);
        line->setHAlign("center");
        line->setX(-LINE_WIDTH / 2);
        // Spreads the slots around the origin: 4 lines start at -120, -60, 0 and 60.
        line->setY(i * LINE_STEP - m_numTxt * LINE_STEP / 2 + m_offset);
        auto bar = underline(i == 0 ? "line" : "line2", LINE_WIDTH);
        if (bar) {
            bar->setX(line->x());
            bar->setY(line->y() + LINE_HEIGHT);
            addChild(bar);
            m_bars.push_back(bar);
        }
        addChild(line);
        line->setText(m_strArr[static_cast<std::size_t>(i)]);
        // An empty line is only hidden together with its bar. It keeps its slot, so the others do
        // not shift.
        const bool empty = m_strArr[static_cast<std::size_t>(i)].empty();
        line->setVisible(!empty);
        if (bar)
            bar->setVisible(!empty);
        m_lines.push_back(line);
    }
}

void LevelForenoticeUI::addBackground()
{
    // Leaves two steps more than the lines need: 4 lines give 6 * 60 = 360, a frame from -180 to
    // 180. Stored before the check below, so backgroundHeight has an answer even without the
    // image.
    m_backgroundHeight = (m_numTxt + 2) * LINE_STEP;
    if (!m_imageBG1)
        return;
    m_imageBG1->setHeight(m_backgroundHeight);
    m_imageBG1->setY(-m_imageBG1->height() / 2 + m_offset);
    if (m_imageBG2) {
        // The inner frame sits 19 inside the outer one at the top and at the bottom, hence 38 off
        // the height: 360 gives 322.
        m_imageBG2->setY(m_imageBG1->y() + 19);
        m_imageBG2->setHeight(m_imageBG1->height() - 38);
    }
    // The title and the glow follow the frame's top edge. With 4 lines that edge is at -180, the
    // title at -293 and the glow at -214.
    if (m_titleImage)
        m_titleImage->setY(m_imageBG1->y() - 113);
    if (m_pointWinEffect)
        m_pointWinEffect->setY(m_imageBG1->y() - 34);
    if (m_winEfft)
        m_winEfft->setY(m_imageBG1->y() - 34);
}

void LevelForenoticeUI::setPopupMark(bool isPopup, const scene::Rectangle& view)
{
    // The base call goes first, as the mask is looked up right after it. Without a mask the flag
    // stays false and a later call tries again; with it set, no second listener is added, which
    // would close twice on one touch.
    KvUIBase::setPopupMark(isPopup, view);
    if (m_maskListens || !popUpBG())
        return;
    m_maskListens = true;
    popUpBG()->addEventListener(scene::TouchEvent::TOUCH, [this](scene::Event& e) {
        auto* touch = dynamic_cast<scene::TouchEvent*>(&e);
        if (touch && popUpBG() && touch->getTouch(popUpBG(), scene::TouchPhase::ENDED))
            onClose();
    });
}

void LevelForenoticeUI::onClose()
{
    cancelClose();
    ui::KvUIManager::closeUI(REG_UI_NAME);
    removeWinEffect();
}

void LevelForenoticeUI::removeWinEffect()
{
    if (!m_winEfft)
        return;
    m_winEfft->removeFromParent();
    m_winEfft->dispose();
    m_winEfft.reset();
}

// The state to reset is not the window's but the manager's pending and battle flags.
void LevelForenoticeUI::recoveryToInit() { m_manager.recoveryToInit(); }

} // namespace kv::events
