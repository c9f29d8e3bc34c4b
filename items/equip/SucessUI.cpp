#include "items/equip/SucessUI.h"

#include <algorithm>

#include "game/misc/CharManager.h"
#include "items/equip/EarnedTitles.h"
#include "items/equip/EquipBagSurroundings.h"
#include "items/equip/TitleBadge.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/icon/IconSkill.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

using base::JSONUtil;

SucessUI::SucessUI(TitleRows& rows, const EarnedTitles& titles)
    : ui::KvUIBase(LAYOUT)
    , m_rows(rows)
    , m_titles(titles)
{
    for (std::size_t i = 0; i < LINES; ++i) {
        // Layout names count from 1 and the arrays from 0: "successImage_1" is bound to
        // m_successImage[0].
        member("successImage_" + std::to_string(i + 1), m_successImage[i]);
        member("successTouch_" + std::to_string(i + 1), m_successTouch[i]);
    }
    member("buttonBack", m_buttonBack);
    member("txtIntr_0", m_txtIntr0);
    member("txtIntr_1", m_txtIntr1);
}

SucessUI::~SucessUI() = default;

ui::KvUIBase::DisplayObjectPtr SucessUI::getOtherComponent(const ui::LayoutChild& child)
{
    // Location points whose name starts with "image" become pictures; the others become empty
    // sprites, which can take badges as children. Anything else is left to the base class.
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name.starts_with("image"))
            return std::make_shared<scene::Image>(ui::WindowKit::frame(CLOSED_RES, ""));
        return std::make_shared<scene::Sprite>();
    }
    return KvUIBase::getOtherComponent(child);
}

void SucessUI::onConstructed()
{
    setName(std::string(REG_UI_NAME));
    // The slot's name is its line number, counted from 1 as in showSuccessTxt.
    for (std::size_t i = 0; i < LINES; ++i)
        if (m_successImage[i])
            m_successImage[i]->setName(std::to_string(i + 1));
    initSuccessImage();
    refreshSuccess(m_titles.earned());
    showSuccessTxt(1);
    m_titleReports = m_titles.subscribe([this](std::span<const std::int32_t> doneIds, bool cleared) {
        if (cleared)
            recoveryToInit();
        else
            refreshSuccess({doneIds.begin(), doneIds.end()});
    });
}

void SucessUI::onShowUI()
{
    KvUIBase::onShowUI();
    // Dropping the old subscriptions first keeps a second show without a close from handling each
    // tap twice.
    m_listeners.clear();
    for (std::int32_t i = 0; i < LINES; ++i)
        if (const auto& touch = m_successTouch[static_cast<std::size_t>(i)])
            m_listeners.push_back(touch->subscribe(scene::TouchEvent::TOUCH, [this, i](scene::Event& event) {
                if (auto* touchEvent = dynamic_cast<scene::TouchEvent*>(&event);
                    touchEvent && touchEvent->getTouch(this, scene::TouchPhase::ENDED))
                    showSuccessTxt(i + 1);
            }));
    if (m_buttonBack)
        m_listeners.push_back(m_buttonBack->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) {
            ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()));
        }));
}

void SucessUI::onCloseUI()
{
    m_listeners.clear();
    KvUIBase::onCloseUI();
}

void SucessUI::recoveryToInit()
{
    // initSuccessImage only adds children, so without this clearing the first badge would be
    // stacked on the one from before.
    for (const auto& holder : m_successImage)
        if (holder) {
            holder->setFilter(nullptr);
            holder->removeChildren(0, -1, true);
        }
    // Emptied because a line that has no coverLevel 1 row and no earned title would otherwise keep
    // its former texts.
    m_successTouStringArray = {};
    m_successStrNext = {};
    initSuccessImage();
    refreshSuccess(m_titles.earned());
    showSuccessTxt(1);
    m_titleReports = m_titles.subscribe([this](std::span<const std::int32_t> doneIds, bool cleared) {
        if (cleared)
            recoveryToInit();
        else
            refreshSuccess({doneIds.begin(), doneIds.end()});
    });
}

scene::Sprite* SucessUI::slot(std::int32_t line) const
{
    if (line < 1 || line > LINES)
        return nullptr;
    return m_successImage[static_cast<std::size_t>(line - 1)].get();
}

ui::KvUIBase::DisplayObjectPtr SucessUI::refreshSuccessIcon(const base::JsonValue& row) const
{
    return titleBadge(row, CLOSED_RES);
}

void SucessUI::initSuccessImage()
{
    for (const base::JsonValue* row : m_rows.rows()) {
        if (!row || JSONUtil::getInt(row, {"coverLevel"}, 0) != 1)
            continue;
        const std::int32_t line = JSONUtil::getInt(row, {"coverFlag"}, 0);
        scene::Sprite* holder = slot(line);
        if (!holder)
            continue;
        holder->addChild(refreshSuccessIcon(*row));
        // The text arrays have LINES + 1 entries and are indexed by the line itself, so entry 0
        // stays unused, unlike m_successImage, which is shifted by one.
        m_successTouStringArray[static_cast<std::size_t>(line)] = JSONUtil::getStr(row, {"detail"});
        m_successStrNext[static_cast<std::size_t>(line)] =
            getNextSucessTex(JSONUtil::getInt(row, {"successId"}, 0), line);
        if (!titleDisabled(row)) {
            auto grey = std::make_shared<scene::ColorMatrixFilter>();
            grey->adjustSaturation(-1);
            holder->setFilter(grey);
            grey->cache();
        }
    }
}

void SucessUI::refreshSuccess(const std::vector<std::int32_t>& dataArray)
{
    std::vector<const base::JsonValue*> kept;
    for (const std::int32_t id : dataArray) {
        const base::JsonValue* row = m_rows.row(id);
        if (!row)
            continue;
        kept.push_back(row);
        const std::int32_t line = JSONUtil::getInt(row, {"coverFlag"}, 0);
        if (line >= 1 && line <= LINES) {
            m_successTouStringArray[static_cast<std::size_t>(line)] = JSONUtil::getStr(row, {"detail"});
            m_successStrNext[static_cast<std::size_t>(line)] = getNextSucessTex(id, line);
        }
    }
    for (const base::JsonValue* row : kept) {
        scene::Sprite* holder = slot(JSONUtil::getInt(row, {"coverFlag"}, 0));
        // A row with titleIndex 1 leaves the badge and filter of its slot as they are, although
        // its texts were stored above.
        if (!holder || JSONUtil::getInt(row, {"titleIndex"}, 0) == 1)
            continue;
        holder->setFilter(nullptr);
        holder->removeChildren(0, -1, true);
        holder->addChild(refreshSuccessIcon(*row));
    }
}

void SucessUI::showSuccessTxt(std::int32_t line)
{
    if (line < 1 || line > LINES)
        return;
    // Rich text: the names and variables filled in are escaped.
    if (m_txtIntr0)
        m_txtIntr0->setText(
            game::CharManager::getSwitchMarkup(m_successTouStringArray[static_cast<std::size_t>(line)]));
    if (m_txtIntr1)
        m_txtIntr1->setText(game::CharManager::getSwitchMarkup(m_successStrNext[static_cast<std::size_t>(line)]));
}

std::string SucessUI::getNextSucessTex(std::int32_t successId, std::int32_t line) const
{
    const std::string maxLevel = ui::DiversityManager::getString("EquipBagUI", "maxlevel");
    const std::vector<std::string> ids = m_rows.ids();
    // "Next" means the following entry in the order of m_rows.ids(), not successId + 1.
    const auto found = std::find(ids.begin(), ids.end(), std::to_string(successId));
    // Only an unknown id and the last entry have no next one.
    if (found == ids.end() || found + 1 == ids.end())
        return maxLevel;
    const base::JsonValue* next = m_rows.row(JSONUtil::parseIntValue(*(found + 1)));
    if (!next || JSONUtil::getInt(next, {"coverFlag"}, 0) != line)
        return maxLevel;
    return ui::DiversityManager::getString("EquipBagUI", "nextlevel") + JSONUtil::getStr(next, {"detail"});
}

std::string SucessUI::introText(std::int32_t row) const
{
    // Row 0 reads the first text field and any other number the second; a field absent from the
    // layout reads as empty.
    const auto& field = row == 0 ? m_txtIntr0 : m_txtIntr1;
    return field ? field->text() : std::string();
}

} // namespace kv::items
