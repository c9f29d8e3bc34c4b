/*
 * Shows the gains of a stage as lines of icon and text that rise together and then close the
 * window. showData stops a running rise, rebuilds the lines and hands the same tween back to the
 * juggler, whose end calls onClose. The juggler is held as a bare pointer, so it has to outlive
 * the window.
 */
#include "world/ActShowMessUI.h"

#include <cmath>

#include "platform/text/TextFilter.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::world {

namespace {

const std::vector<platform::TextFilter>& glow()
{
    // Built on first use and then shared by all lines.
    static const std::vector<platform::TextFilter> filters = [] {
        platform::TextFilter f;
        f.kind = platform::TextFilter::Kind::Glow;
        f.color = 0x000000;
        f.alpha = 1;
        f.blurX = 3;
        f.blurY = 3;
        f.strength = 10;
        f.quality = 1;
        return std::vector<platform::TextFilter>{f};
    }();
    return filters;
}

} // namespace

// The tween starts without a target because shared_from_this cannot be used inside a constructor;
// showData sets the target. The empty layout means the content is built in code.
ActShowMessUI::ActShowMessUI(scene::Juggler* ui)
    : KvUIBase(ui::LayoutDefPtr{})
    , m_ui(ui)
    , m_dataSprite(std::make_shared<scene::Sprite>())
    , m_tween(std::make_shared<scene::Tween>(scene::TweenTarget{}, 0.0, scene::Transitions::LINEAR))
{
    addChild(m_dataSprite);
    setTouchable(false);
}

ActShowMessUI::~ActShowMessUI()
{
    // Otherwise the juggler could go on advancing a tween whose window is gone.
    if (m_ui)
        m_ui->remove(m_tween);
}

void ActShowMessUI::showData(const std::vector<std::int32_t>& dataArr)
{
    // An empty list returns before anything is touched, so a rise already under way goes on.
    if (dataArr.empty())
        return;
    if (m_ui)
        m_ui->remove(m_tween);
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    // The reset comes before the property and the end callback are set, so that they belong to the
    // new run.
    m_tween->reset(std::static_pointer_cast<scene::DisplayObject>(shared_from_this()), RISE_TIME,
                   scene::Transitions::EASE_OUT_BACK);
    m_tween->animate("y", RISE_TO_Y);
    // The window owns the tween and the tween owns this callback; a weak pointer avoids a cycle.
    m_tween->setOnComplete([self] {
        if (auto alive = std::static_pointer_cast<ActShowMessUI>(self.lock()))
            alive->onClose();
    });
    m_dataSprite->removeChildren(0, -1, true);
    // The position in the list is the kind: {120, 0, 5} gives an experience line and an SP line.
    // Entries past the known kinds are ignored.
    for (std::size_t i = 0; i < dataArr.size() && i < typeList.size(); ++i) {
        if (dataArr[i] == 0)
            continue;
        auto line = showSprite(static_cast<std::int32_t>(i), dataArr[i]);
        // Uses the height before this line is added, so each line overlaps the ones above by 10.
        line->setY(m_dataSprite->height() - 10);
        // The negative pivot moves the line down by half its height: 45 gives -45 >> 1, which is
        // -23.
        line->setPivotY(static_cast<double>(static_cast<std::int32_t>(-line->height()) >> 1));
        m_dataSprite->addChild(line);
    }
    m_dataSprite->setPivotY(static_cast<double>(static_cast<std::int32_t>(m_dataSprite->height()) >> 1));
    if (m_ui)
        m_ui->add(m_tween);
}

std::shared_ptr<scene::Sprite> ActShowMessUI::showSprite(std::int32_t r, std::int32_t v)
{
    auto line = std::make_shared<scene::Sprite>();
    // The remainder keeps the index inside the table: 5 picks entry 1.
    const std::string_view kind = typeList[static_cast<std::size_t>(r) % typeList.size()];
    auto texture = ui::CommonAtlas::getCommonTexture(kind);
    auto icon = std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture());
    const double scale = kind == "exp" ? 0.8 : kind == "glod1" ? 0.7 : 1.0;
    icon->setScaleX(scale);
    icon->setScaleY(scale);
    line->addChild(icon);
    const std::string args[] = {std::to_string(v)};
    auto text = std::make_shared<ui::KvTextField>(130, 45, ui::DiversityManager::getString("ActShowMessUI", kind, args),
                                                  ui::GameFontManager::NORMAL_FONT_NAME, 24, 0xFFFFFF, false);
    // The line holds only the icon at this point, so its width is where the text has to begin.
    text->setX(line->width());
    text->setY(kind == "exp" ? 4 : 0);
    text->setNativeFilters(glow());
    line->addChild(text);
    line->setPivotX(static_cast<double>(static_cast<std::int32_t>(line->width()) >> 1));
    return line;
}

void ActShowMessUI::onClose() { ui::KvUIManager::closeUI(REG_UI_NAME); }

} // namespace kv::world
