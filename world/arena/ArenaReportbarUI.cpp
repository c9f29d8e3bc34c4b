/*
 * Shows one battle report as a time and a sentence, and passes its war id to the replay callback
 * when the button is triggered. The constructor binds the layout's parts, and setData supplies the
 * record that both the texts and the button work from.
 */
#include "world/arena/ArenaReportbarUI.h"

#include "game/arena/ArenaReports.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIBase.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::world {

// The names are added before parseUISprite, which fills the members through the table. Each part
// is checked for null afterwards, so a layout may lack it.
ArenaReportbarUI::ArenaReportbarUI(Replay replay)
    : m_replay(std::move(replay))
{
    m_members.add("txtTime", m_txtTime);
    m_members.add("reportInfo", m_reportInfo);
    m_members.add("checkRob", m_checkRob);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members, {}, {});
    for (scene::DisplayObject* text :
         {static_cast<scene::DisplayObject*>(m_txtTime.get()), static_cast<scene::DisplayObject*>(m_reportInfo.get())})
        if (text)
            text->setTouchable(false);
    if (m_checkRob) {
        m_checkRob->setLabel(ui::DiversityManager::getString("ArenaUI", "checkRob"));
        m_checkRob->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onCheckRob(); });
    }
}

// A null record leaves the old texts in place, but the button then does nothing.
void ArenaReportbarUI::setData(std::shared_ptr<net::messages::WarMsg> msg)
{
    m_msg = std::move(msg);
    if (!m_msg)
        return;
    if (m_txtTime)
        m_txtTime->setText(game::ArenaReports::timeText(m_msg->atTime));
    if (m_reportInfo)
        m_reportInfo->setText(game::ArenaReports::sentence(*m_msg));
}

// Needs both a record and a callback; without either the tap is ignored.
void ArenaReportbarUI::onCheckRob()
{
    if (m_msg && m_replay)
        m_replay(m_msg->warId);
}

// The listener goes first, then the record, so a later onCheckRob() call finds nothing to replay.
void ArenaReportbarUI::destroy()
{
    if (m_checkRob)
        m_checkRob->removeEventListeners(scene::Event::TRIGGERED);
    m_msg.reset();
    KvListBarBase::destroy();
}

} // namespace kv::world
