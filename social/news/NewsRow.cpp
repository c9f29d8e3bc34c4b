/*
 * Builds a news row from a named layout and fills in what such rows share. A derived row registers
 * its member pointers in m_members by name and then calls build(), which parses the layout against
 * that table and lays the background underneath. Rows that need a yes or no go through
 * buildAnswer(), which registers the shared members itself and ties both buttons to the virtual
 * answer().
 */
#include "social/news/NewsRow.h"

#include <vector>

#include "engine/sound/GameSoundManager.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "social/news/NewsAtlas.h"
#include "ui/KvUIBase.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/SexBarUI.h"

namespace kv::social {

void NewsRow::build(std::string_view layout, bool images)
{
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(layout).get(), *this, &m_members,
                                [images](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
                                    // Common components come first: a child that
                                    // CommonComponentManager can make never reaches the name test
                                    // below.
                                    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
                                        return common;
                                    // The test finds its word anywhere in the name. "sexPoint"
                                    // gets a container whatever `images` says, while a name with
                                    // "Image" but no "Point" gets one only when `images` is true;
                                    // other children yield null.
                                    if (child.childKind == ui::ChildKind::LocationPoint ||
                                        child.childKind == ui::ChildKind::Placeholder) {
                                        // An empty picture anchor holds nothing: a plain container stands in for it.
                                        if ((images && child.name.find("Image") != std::string::npos) ||
                                            child.name.find("Point") != std::string::npos)
                                            return std::make_shared<scene::Sprite>();
                                    }
                                    return nullptr;
                                },
                                {});
    // Added after the parse and at index 0, so it lies beneath what the row already holds. Without
    // the picture the row simply has no background.
    if (auto bg = ui::WindowKit::image(NEWS_UI_RES, BG_FRAME)) {
        bg->setTouchable(true);
        addChildAt(bg, 0);
    }
}

void NewsRow::addSexAndLevel(scene::Sprite* sexPoint, scene::Sprite* levelPoint, std::uint32_t sex)
{
    if (sexPoint)
        sexPoint->addChild(std::make_shared<ui::SexBarUI>(static_cast<std::int32_t>(sex)));
    if (levelPoint)
        if (auto level = ui::WindowKit::image(NEWS_UI_RES, "level"))
            levelPoint->addChild(level);
}

void NewsRow::clickSound() { engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES); }

std::string NewsRow::text(std::string_view section, std::string_view key, std::initializer_list<std::string> args)
{
    const std::vector<std::string> values(args);
    return ui::DiversityManager::getString(section, key, values);
}

void AnswerRow::buildAnswer(std::string_view layout, const std::string& name, std::uint32_t level, std::uint32_t sex)
{
    // These names must be in the table before build() parses the layout. The pointers start out
    // null, and a part that the layout does not supply is skipped by the checks below.
    m_members.add("okButton", m_okButton);
    m_members.add("noButton", m_noButton);
    m_members.add("txtNameText", m_txtNameText);
    m_members.add("txtLevelText", m_txtLevelText);
    m_members.add("sexPoint", m_sexPoint);
    m_members.add("levelPoint", m_levelPoint);
    build(layout, true);
    if (m_txtNameText)
        m_txtNameText->setText(name);
    if (m_txtLevelText)
        m_txtLevelText->setText(std::to_string(level));
    addSexAndLevel(m_sexPoint.get(), m_levelPoint.get(), sex);
    // The listener holds a bare pointer to the row, so it must not fire once the row is gone.
    if (m_okButton)
        m_okButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { answer(true); });
    if (m_noButton)
        m_noButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { answer(false); });
}

} // namespace kv::social
