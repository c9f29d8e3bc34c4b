#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "net/messages/records/arena.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class TextField;
}
namespace kv::ui {
class KvButton;
class KvSTLTextField;
} // namespace kv::ui

namespace kv::world {

// One battle report: when, the sentence of who fought whom and how the rank moved, and a button that asks the
// server to replay the stored battle.
class ArenaReportbarUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "arenaReportbarUIMC";
    using Replay = std::function<void(const std::string& warId)>;

    explicit ArenaReportbarUI(Replay replay);

    using KvListBarBase::setData; // a report bar also takes its record as the list's value
    void setData(std::shared_ptr<net::messages::WarMsg> msg);
    void onCheckRob();
    void destroy() override;

    const std::shared_ptr<net::messages::WarMsg>& msg() const { return m_msg; }
    scene::TextField* txtTime() const { return m_txtTime.get(); }
    ui::KvSTLTextField* reportInfo() const { return m_reportInfo.get(); }
    ui::KvButton* checkRob() const { return m_checkRob.get(); }

private:
    Replay m_replay;
    std::shared_ptr<net::messages::WarMsg> m_msg;
    ui::MemberTable m_members;
    std::shared_ptr<scene::TextField> m_txtTime;
    std::shared_ptr<ui::KvSTLTextField> m_reportInfo;
    std::shared_ptr<ui::KvButton> m_checkRob;
};

} // namespace kv::world
