/*
 * Announces an area and level map by name over a screen. setAndShowMapName places the bar and
 * slides the two texts into their clipped boxes, onTweenComplete then fades the whole bar, and the
 * end of the fade takes it off the screen. The tweens call back into the bar through a plain
 * pointer, so stop() removes them from the juggler before a new showing and on destruction. The
 * juggler must therefore outlive the bar.
 */
#include "world/ActMapNameBar.h"

#include "base/JSONUtil.h"
#include "game/map/ActMapManager.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/filters/BlurFilter.h"
#include "scene/textures/Texture.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"

namespace kv::world {

namespace {

constexpr double BOX_W = 256;
constexpr double BOX_H = 64;

std::shared_ptr<ui::KvTextField> nameText(double size)
{
    auto text = std::make_shared<ui::KvTextField>(static_cast<std::int32_t>(BOX_W), static_cast<std::int32_t>(BOX_H),
                                                  "", ui::GameFontManager::NORMAL_FONT_NAME, size, 0xFFE56D, false);
    text->setTouchable(false);
    // Centred in its box, the box centred on the bar: the name sits in the middle whatever its length.
    text->setHAlign("center");
    // A dark rim keeps the yellow name readable on any picture.
    text->setFilter(scene::BlurFilter::createGlow(0x000000, 1, 1, 1));
    return text;
}

// The text moves inside a box that stays still, so the clip hides whatever part has not yet slid
// in.
std::shared_ptr<scene::Sprite> clipBox(double y, const std::shared_ptr<ui::KvTextField>& text)
{
    auto box = std::make_shared<scene::Sprite>();
    box->setY(y);
    const scene::Rectangle clip{0, 0, BOX_W, BOX_H};
    box->setClipRect(&clip);
    box->addChild(text);
    return box;
}

} // namespace

ActMapNameBar::ActMapNameBar(game::CampaignModel& model, std::shared_ptr<scene::Image> border, scene::Juggler* juggler)
    : m_model(model)
    , m_juggler(juggler)
    , m_imgBorder(std::move(border))
    , m_txtAreaMapName(nameText(48))
    , m_txtLevelMapName(nameText(24))
{
    // The bar lies over the screen, so touches must not stop at it.
    setTouchable(false);
    if (m_imgBorder) {
        // Half the size back on both axes puts the picture's middle on the bar's origin, which is
        // where x and y of a showing point.
        m_imgBorder->setX(-m_imgBorder->width() / 2);
        m_imgBorder->setY(-m_imgBorder->height() / 2);
        addChild(m_imgBorder);
    }
    // The area's box spans -64 to 0 and the level map's 0 to 64, so the two meet at the bar's
    // middle.
    m_conAreaMapName = clipBox(-BOX_H, m_txtAreaMapName);
    m_conLevelMapName = clipBox(0, m_txtLevelMapName);
    addChild(m_conAreaMapName);
    addChild(m_conLevelMapName);
}

ActMapNameBar::~ActMapNameBar() { stop(); }

void ActMapNameBar::stop()
{
    if (!m_juggler)
        return;
    if (m_areaMapTween)
        m_juggler->remove(m_areaMapTween);
    if (m_levelMapTween)
        m_juggler->remove(m_levelMapTween);
    m_areaMapTween.reset();
    m_levelMapTween.reset();
}

void ActMapNameBar::setAndShowMapName(const std::string& levelMapCode, scene::DisplayObjectContainer& screen, double x,
                                      double y)
{
    const rapidjson::Value* levelMap = m_model.getLevelMapConfig(levelMapCode);
    const rapidjson::Value* area = m_model.getAreaConfigByLevelMap(levelMapCode);
    // Leaves before stop(), so an unknown code does not disturb a showing already under way.
    if (!levelMap || !area)
        return;
    // Without this the previous slide's completion would start a fade in the middle of the new
    // showing.
    stop();
    m_txtAreaMapName->setText(base::JSONUtil::getStr(area, {"areaName"}));
    m_txtLevelMapName->setText(base::JSONUtil::getStr(levelMap, {"levelMapName"}));
    m_conAreaMapName->setX(-BOX_W / 2);
    m_conLevelMapName->setX(-BOX_W / 2);
    // A pivot shifts the text the opposite way: -64 starts the area name a full box lower, outside
    // its clip, to rise into place, and 32 starts the level map name half a box higher, to come
    // down.
    m_txtAreaMapName->setPivotY(-BOX_H);
    m_txtLevelMapName->setPivotY(32);
    setX(x);
    setY(y);
    // Undoes an earlier fade, which ends at 0 or was stopped part of the way.
    setAlpha(1);
    // shared_from_this needs the bar to be owned by a shared_ptr already, otherwise it throws.
    screen.addChild(shared_from_this());
    // With nothing to drive tweens the names are put at their final place, and the bar stays until
    // its owner removes it.
    if (!m_juggler) {
        m_txtAreaMapName->setPivotY(0);
        m_txtLevelMapName->setPivotY(0);
        return;
    }
    m_areaMapTween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(m_txtAreaMapName),
                                                    SLIDE_TIME, scene::Transitions::LINEAR);
    m_areaMapTween->animate("pivotY", 0);
    // Both slides last SLIDE_TIME, so one completion is enough; a callback on the second as well
    // would start two fades.
    m_areaMapTween->setOnComplete([this] { onTweenComplete(); });
    m_levelMapTween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(m_txtLevelMapName),
                                                     SLIDE_TIME, scene::Transitions::LINEAR);
    m_levelMapTween->animate("pivotY", 0);
    m_juggler->add(m_areaMapTween);
    m_juggler->add(m_levelMapTween);
}

void ActMapNameBar::onTweenComplete()
{
    // The fade takes over the area tween's field, so stop() can cancel it too.
    m_areaMapTween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(shared_from_this()),
                                                    FADE_TIME, scene::Transitions::LINEAR);
    m_areaMapTween->animate("alpha", 0);
    m_areaMapTween->setOnComplete([this] {
        m_areaMapTween.reset();
        // Only taken off the screen, so its owner can show it again.
        removeFromParent(false);
    });
    m_juggler->add(m_areaMapTween);
}

} // namespace kv::world
