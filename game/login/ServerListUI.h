#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "ui/effect/CommonEffect.h"

namespace kv::scene {
class Event;
}

namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::game {

class LoginList;
class LoginListBar;
class ServerListBar;

// The server list window: a strip with the chosen server and a start button, and, once the strip is tapped,
// a panel with the pages of ten servers and the selected page's servers. Choosing a row makes it the login
// scene's chosen server; the start button logs in through the login scene and closes the window.
class ServerListUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::serveceListUI;
    static constexpr std::string_view LAYOUT = "ServerListUIMC";
    static constexpr std::string_view OPEN_SOUND_RES = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;

    // What the window keeps of a server-list entry.
    struct Entry {
        std::int32_t serverIndex = 0;
        std::string name;
        std::int32_t status = 0;
        std::int32_t index = -1; // stamped when its page is shown
    };

    // The list registered under REG_UI_NAME, or null.
    static std::shared_ptr<ServerListUI> registered();

    ServerListUI();
    ~ServerListUI() override;

    void showUI();
    void closeUI();
    void ChangeServers(bool Acquiesce = false);
    void onShowUI() override;
    void onUIViewChanged(const scene::Rectangle& before) override;
    void destory() override;
    void changeServerList(std::int32_t index);
    void onSelectSever(scene::Event& event);
    void onClickLogin();

    const std::vector<Entry>& entries() const { return m_entries; }
    LoginList* qflist() const { return m_qflist.get(); }
    LoginList* allSeverList() const { return m_allSeverList.get(); }
    scene::Sprite* serverPanel() const { return m_serverSp.get(); }
    scene::Sprite* serverStrip() const { return m_lastServerSp.get(); }
    ui::KvTextField* textIndex() const { return m_textIndex.get(); }
    ui::KvTextField* textNmae() const { return m_textNmae.get(); }
    ui::KvButton* BTN_begin() const { return m_BTN_begin.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void createServiceList();
    void createSelectList();
    void onSelectService(std::int32_t selectedIndex, LoginListBar* selected);
    std::shared_ptr<ServerListBar> makeRow(const Entry& entry) const;
    void showInStrip(std::int32_t index);

    std::vector<Entry> m_entries;
    std::shared_ptr<scene::Sprite> m_serverSp;
    std::shared_ptr<scene::Sprite> m_lastServerSp;
    std::shared_ptr<LoginList> m_qflist;
    std::shared_ptr<LoginList> m_allSeverList;
    std::shared_ptr<scene::DisplayObject> m_bg_lastBg1;
    std::shared_ptr<scene::DisplayObject> m_bg_lastBg2;
    std::shared_ptr<ui::KvButton> m_BTN_begin;
    std::shared_ptr<ui::KvTextField> m_BG_txtName;
    std::shared_ptr<scene::Sprite> m_pointList;
    std::shared_ptr<scene::Sprite> m_allPoint;
    std::shared_ptr<ui::KvTextField> m_textIndex;
    std::shared_ptr<ui::KvTextField> m_textNmae;
    std::shared_ptr<ui::KvTextField> m_textIntr;
    bool m_listening = false;
};

} // namespace kv::game
