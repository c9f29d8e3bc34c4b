#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "social/mail/MailManager.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::kit {
class Scale9Image;
}
namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
struct LayoutChild;
} // namespace kv::ui

namespace kv::social {

class MailBox;

// One ordinary mail in the mailbox: envelope or item icon, title, sender, date and time left. Selecting it
// opens the mail: read at once when it shows an envelope, a view request in every case, then the detail
// window.
class MailBarUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "MailBarUIMC";
    static constexpr double ICON_SCALE = 0.8;

    explicit MailBarUI(MailBox& box);

    void setBarMsg(const MailPtr& mail);
    void refreshInfo();
    const MailPtr& mailInfo() const { return m_mailInfo; }
    const std::string& mailID() const { return m_mailID; }
    void setIsSelected(bool value) override;

private:
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);
    void openMail();
    void refreshSkin();

    MailBox& m_box;
    MailPtr m_mailInfo;
    std::string m_mailID;
    ui::MemberTable m_members;
    std::shared_ptr<kit::Scale9Image> m_bg1;
    std::shared_ptr<scene::Image> m_bgPic;
    std::shared_ptr<ui::IconItemAnchorage> m_itemicon;
    std::shared_ptr<scene::TextField> m_titleTxt, m_sendUser, m_txtDate, m_txtTime;
};

} // namespace kv::social
