/*
 * Fills a panel with one skill row per skill a hero's ranks open and passes hero updates from the
 * server to those rows. Layout parsing binds the named parts and gathers the background pieces,
 * then onConstructed builds the list and subscribes to the updates. Each setShow drops the old
 * rows and makes new ones, kept in display order and also by skill code. The code index lets an
 * update find its row, and the stored hero type decides which updates count.
 */
#include "heroes/detail/MercenaryNewSkillUI.h"

#include "base/Debugger.h"
#include "game/hero/MercenaryManager.h"
#include "heroes/detail/MercenaryNewSkillBar.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/LayoutSettings.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {

using base::JSONUtil;
using game::MercenaryManager;

MercenaryNewSkillUI::MercenaryNewSkillUI(net::GameClient* client)
    : KvUIBase(LAYOUT)
    , m_client(client)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("bg_txtName", m_bgTxtName);
    member("pointSkill", m_pointSkill);
}

MercenaryNewSkillUI::~MercenaryNewSkillUI() = default;

void MercenaryNewSkillUI::recoveryToInit()
{
    // With type -1 onMercenaryCheck ignores updates until setShow supplies a type again.
    m_type = -1;
    if (m_skillList)
        m_skillList->clearAll(true);
    m_rows.clear();
    m_skillListObj.clear();
}

ui::KvUIBase::DisplayObjectPtr MercenaryNewSkillUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return ui::CommonComponentManager::getCommonCompenent(child);
}

void MercenaryNewSkillUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Only names containing "bg_" move into the shared background layer; a null object is skipped.
    if (object && child.name.find("bg_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void MercenaryNewSkillUI::onConstructed()
{
    ui::LayoutSettings settings;
    settings.gap = LIST_GAP;
    m_skillList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT, settings);
    if (m_pointSkill)
        m_pointSkill->addChild(m_skillList);
    if (m_bgTxtName)
        m_bgTxtName->setText(ui::DiversityManager::getString("MercenaryUI", "skillUp"));
    if (m_client)
        m_listener = m_client->on<net::messages::MercenaryCheckNotify>(this, &MercenaryNewSkillUI::onMercenaryCheck);
    else
        base::Debugger::log("MercenaryNewSkillUI: no game client; the rows follow no hero update");
    // Flattened once the background pieces are in, then put at index 0 so that it lies behind the
    // list and the text.
    m_flateenSprite->flatten();
    addChildAt(m_flateenSprite, 0);
}

void MercenaryNewSkillUI::setShow(const std::string& mId, const base::JsonValue* config,
                                  std::shared_ptr<const net::messages::MercenaryInfo> info)
{
    // A missing config or type gives -1, which leaves the rows visible but cuts them off from
    // updates.
    m_type = config ? JSONUtil::getInt(config, {"type"}, -1) : -1;
    if (m_skillList)
        m_skillList->clearAll(true);
    m_rows.clear();
    m_skillListObj.clear();
    const auto* ranks = MercenaryManager::getRankSkill(mId);
    if (!ranks || !ranks->IsArray())
        return;
    for (const auto& rank : ranks->GetArray()) {
        const auto* open = JSONUtil::getObject(&rank, {"openSkills"});
        // A rank that opens no skills adds no row; the ranks after it are still read.
        if (!open || !open->IsArray())
            continue;
        for (const auto& skill : open->GetArray()) {
            const std::string code = JSONUtil::getStr(&skill, {"skillCode"});
            auto row = MercenaryNewSkillBar::create(m_client, code, mId, info, JSONUtil::getInt(&rank, {"rank"}));
            // Two ranks naming the same code give two rows in the list, but the index keeps the
            // later one.
            m_skillListObj[code] = row;
            m_rows.push_back(row);
            if (m_skillList)
                m_skillList->addItem(row);
        }
    }
}

MercenaryNewSkillBar* MercenaryNewSkillUI::rowOf(std::string_view skillCode) const
{
    const auto it = m_skillListObj.find(skillCode);
    // The pointer is borrowed: setShow and recoveryToInit drop the panel's hold on the row.
    return it == m_skillListObj.end() ? nullptr : it->second.get();
}

void MercenaryNewSkillUI::onMercenaryCheck(const net::messages::MercenaryCheckNotify& notify)
{
    // Updates are dropped while the panel has no parent, so its rows stay as they were until a
    // later update or setShow.
    if (!parent() || m_type < 0)
        return;
    for (const auto& record : notify.mercenaryList) {
        const auto* row = record ? MercenaryManager::getMercenaryConfig(record->mercenaryId) : nullptr;
        // Heroes are matched by configured type, not by id. A config without a type reads as -1
        // and cannot match, since m_type is at least 0 here.
        if (!row || JSONUtil::getInt(row, {"type"}, -1) != m_type)
            continue;
        for (const auto& [code, level] : record->skills) {
            // The row gets the whole record, not just this level; codes without a row are passed
            // over.
            if (auto* bar = rowOf(code))
                bar->refeshInfo(record);
        }
    }
}

} // namespace kv::heroes
