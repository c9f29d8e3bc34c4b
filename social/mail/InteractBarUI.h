#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "social/mail/MailManager.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::ui {
class KvButton;
class KvSTLTextField;
} // namespace kv::ui

namespace kv::social {

// One interaction mail: a friend invitation (accept or refuse) or a friend's praise (accept). Accepting an
// invitation goes through the add-friend gate; accepting a praise through the friend stamina cap. The row goes
// when the server's removal answer reaches the model.
class InteractBarUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "InteractBarUIMC";
    static constexpr std::uint32_t PRAISE_FRIEND = 2;

    explicit InteractBarUI(MailBox& box);

    void setBarMsg(const MailPtr& mail);
    const MailPtr& mailInfo() const { return m_mailInfo; }
    const std::string& mailID() const { return m_mailID; }
    void onRefuse();
    void onAccept();

private:
    void setInfo();

    MailBox& m_box;
    MailPtr m_mailInfo;
    std::string m_mailID;
    ui::MemberTable m_members;
    std::shared_ptr<ui::KvSTLTextField> m_bgTxt;
    std::shared_ptr<ui::KvButton> m_btnAgree, m_btnRefuse;
};

} // namespace kv::social
