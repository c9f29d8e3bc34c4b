#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "social/mail/MailAtlas.h"
#include "social/mail/MailManager.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class TabBar;
}
namespace kv::ui {
class KvButton;
class KvCommonList;
class KvSTLTextField;
} // namespace kv::ui

namespace kv::social {

class InteractBarUI;
class MailBarUI;
class ShownRows;

// The mailbox: ordinary mails (unread above read, each group by sending time) and interaction mails in two
// tabs, a "new" marker on each tab, the fill count against the capacity. Built once by the run; the model
// tells it every change from its first show on, shown or hidden.
class MailUI : public ui::KvUIBase, public MailWindow {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::MailUI;
    static constexpr std::string_view LAYOUT = "MailUIMC";
    static constexpr std::string_view UI_RES = MAIL_UI_RES;
    static constexpr std::int32_t LIST_WIDTH = 640;
    static constexpr std::int32_t LIST_HEIGHT = 450;
    static constexpr double ROW_GAP = 6;
    // The rows' layout height (both kinds).
    static constexpr double ROW_HEIGHT = 104;
    // Rows a tab makes at most: a full mailbox.
    static constexpr std::size_t MAX_ROWS = MailBox::MAX_MAIL_COUNT;

    explicit MailUI(MailBox& box);
    ~MailUI() override;

    void onShowUI() override;
    void recoveryToInit() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    void makeMails() override;
    void addOneMailBar(const MailPtr& mail) override;
    void addOneInteractBar(const MailPtr& mail) override;
    void removeOneBar(const std::string& mailId) override;
    void setViewMail(const std::string& mailId) override;

    void onTabChange(std::int32_t index);
    // The ordinary mails in list order (unread, then read), and the interaction mails.
    std::vector<MailPtr> listedMails() const;
    const std::vector<MailPtr>& listedInteracts() const { return m_interacts; }
    // The rows made: those of the entries in the list's view only, in list order.
    std::vector<std::shared_ptr<MailBarUI>> mailRows() const;
    std::vector<std::shared_ptr<InteractBarUI>> interactRows() const;
    ui::KvCommonList* mailList() const { return m_mailList.get(); }
    ui::KvCommonList* interactList() const { return m_interactList.get(); }
    scene::DisplayObject* mailRed() const { return m_mailRed.get(); }
    scene::DisplayObject* interactRed() const { return m_interactRed.get(); }
    ui::KvSTLTextField* txtTitle() const { return m_txtTitle.get(); }
    // The mail sort: older first; mails sent in one second keep the order they came in.
    static void sortBySendTime(std::vector<MailPtr>& mails);

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void onMailNotify();
    void relistMails();
    void relistInteracts();
    void showMails(std::size_t first, std::size_t count);
    void showInteracts(std::size_t first, std::size_t count);
    void showFillCount();

    MailBox& m_box;
    std::shared_ptr<scene::Sprite> m_fen;
    std::shared_ptr<ui::KvButton> m_closeBtn;
    std::shared_ptr<kit::TabBar> m_tabBtn;
    std::shared_ptr<ui::KvSTLTextField> m_txtTitle;
    std::shared_ptr<scene::Sprite> m_listPoint;
    std::shared_ptr<scene::DisplayObject> m_mailRed, m_interactRed;
    std::shared_ptr<ui::KvCommonList> m_mailList, m_interactList;
    // What each tab lists (at most MAX_ROWS), and the few rows aimed at the part of it in view.
    std::vector<MailPtr> m_nonReadMail, m_readedMail, m_interacts;
    std::vector<std::shared_ptr<MailBarUI>> m_mailPool;
    std::vector<std::shared_ptr<InteractBarUI>> m_interactPool;
    std::unique_ptr<ShownRows> m_mailShown, m_interactShown;
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::social
