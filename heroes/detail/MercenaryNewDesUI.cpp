/*
 * Fills a fixed list of attribute lines from a hero record and keeps it current while it is on
 * screen. One table ties each text field to the record member it shows, and the constructor, the
 * fill and the accessor share its order. A fill remembers the hero's type, and the update handler
 * uses that type to pick the records that concern this list and fills it again through the same
 * method.
 */
#include "heroes/detail/MercenaryNewDesUI.h"

#include <string>

#include "base/Debugger.h"
#include "game/hero/MercenaryManager.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {

namespace {

using Info = net::messages::MercenaryInfo;

struct Line {
    std::string_view field;
    std::int32_t Info::*value;
};

// The lines in the order they are filled; the text field and its language key share the name.
constexpr std::array<Line, MercenaryNewDesUI::LINES> kLines{{
    {"txtStrength", &Info::strength},
    {"txtVitality", &Info::vitality},
    {"txtWisdom", &Info::wisdom},
    {"txtAgility", &Info::agility},
    {"txt_hp", &Info::hp},
    {"txtPhysicalAttack", &Info::physicalAttack},
    {"txtMagicAttack", &Info::magicAttack},
    {"txtPhysicalDefense", &Info::physicalDefense},
    {"txtMagicDefense", &Info::magicDefense},
    {"txtTreatmentValue", &Info::treatmentValue},
    {"txtHit", &Info::hit},
    {"txtDodge", &Info::dodge},
    {"txtCrit", &Info::crit},
    {"txtTough", &Info::tough},
    {"txtFirstSpeed", &Info::firstSpeed},
}};

} // namespace

MercenaryNewDesUI::MercenaryNewDesUI(net::GameClient* client)
    : KvUIBase(LAYOUT)
    , m_client(client)
{
    member("bg_txtName", m_bgTxtName);
    for (std::size_t i = 0; i < LINES; ++i)
        member(kLines[i].field, m_lines[i]);
}

MercenaryNewDesUI::~MercenaryNewDesUI() = default;

void MercenaryNewDesUI::recoveryToInit()
{
    // With the type back at -1, onMercenaryCheck ignores updates until the next setShow.
    m_type = -1;
    for (const auto& line : m_lines)
        if (line)
            line->setText("");
}

ui::KvUIBase::DisplayObjectPtr MercenaryNewDesUI::getOtherComponent(const ui::LayoutChild& child)
{
    return ui::CommonComponentManager::getCommonCompenent(child);
}

void MercenaryNewDesUI::onConstructed()
{
    if (m_bgTxtName)
        m_bgTxtName->setText(ui::DiversityManager::getString("MercenaryUI", "buttonDeatil"));
    if (m_client)
        m_listener = m_client->on<net::messages::MercenaryCheckNotify>(this, &MercenaryNewDesUI::onMercenaryCheck);
    else
        base::Debugger::log("MercenaryNewDesUI: no game client; the list follows no hero update");
}

void MercenaryNewDesUI::setShow(const Info* info, const base::JsonValue* config)
{
    // A missing row also gives -1, so a list filled without a row follows no updates.
    m_type = config ? base::JSONUtil::getInt(config, {"type"}, -1) : -1;
    for (std::size_t i = 0; i < LINES; ++i) {
        if (!m_lines[i])
            continue;
        const std::int32_t value = info ? info->*kLines[i].value : 0;
        m_lines[i]->setText(ui::DiversityManager::getString("MercenaryUI", kLines[i].field) + std::string(GAP) + "：" +
                            std::to_string(value));
    }
    // Comes after the last setText, so that the flattened drawing holds the new texts.
    flatten();
}

void MercenaryNewDesUI::onMercenaryCheck(const net::messages::MercenaryCheckNotify& notify)
{
    // Off the screen, or before a hero with a known type was shown, there is nothing to refresh.
    if (!parent() || m_type < 0)
        return;
    for (const auto& record : notify.mercenaryList) {
        if (!record)
            continue;
        const auto* row = game::MercenaryManager::getMercenaryConfig(record->mercenaryId);
        // Matched by type and not by id, so a record whose id differs but whose row has the shown
        // type still refreshes the list. If several records match, the last one stays.
        if (row && base::JSONUtil::getInt(row, {"type"}, -1) == m_type)
            setShow(record.get(), row);
    }
}

} // namespace kv::heroes
