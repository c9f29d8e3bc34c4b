/*
 * Fills a window with one row per kept arena message and sends a replay request when a row asks
 * for it. onConstructed makes the list once, and onShowUI empties and refills it, so a message
 * that arrives while the window is open appears at the next show. The rows know nothing of the
 * network: each gets a callback that turns its war id into a request for the environment.
 */
#include "world/arena/ArenaReportNewUI.h"

#include "game/arena/ArenaManager.h"
#include "game/arena/ArenaReports.h"
#include "net/messages/hero/battle.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "world/arena/ArenaEnvironment.h"
#include "world/arena/ArenaReportbarUI.h"

namespace kv::world {

ArenaReportNewUI::ArenaReportNewUI(game::ArenaManager& model, ArenaEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_model(model)
    , m_environment(environment)
{
    member("tltleTex", m_tltleTex);
    member("goBlack", m_goBlack);
}

ArenaReportNewUI::~ArenaReportNewUI() = default;

void ArenaReportNewUI::onConstructed()
{
    if (m_tltleTex) {
        m_tltleTex->setText(ui::DiversityManager::getString("ArenaUI", "btnReport"));
        m_tltleTex->setTouchable(false);
    }
    m_listreport = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
    m_listreport->setX(LIST_X);
    m_listreport->setY(LIST_Y);
    addChild(m_listreport);
    if (m_goBlack)
        m_goBlack->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) {
            ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
        });
}

void ArenaReportNewUI::onShowUI()
{
    KvUIBase::onShowUI();
    m_listreport->clearAll(true);
    // Cleared together with the list, so m_rows and the list hold the same rows.
    m_rows.clear();
    for (const auto& msg : game::ArenaReports::newestFirst(m_model.msgList())) {
        auto row = std::make_shared<ArenaReportbarUI>([this](const std::string& warId) {
            auto request = std::make_shared<net::messages::PlayerWarViewRequest>();
            request->warId = warId;
            m_environment.send(std::move(request));
        });
        row->setData(msg);
        // The size is read before the row is added, so the newest report is "report0" and the next
        // "report1".
        row->setName("report" + std::to_string(m_rows.size()));
        m_rows.push_back(row);
        m_listreport->addItem(row);
    }
}

} // namespace kv::world
