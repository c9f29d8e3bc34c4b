#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "net/messages/records/friend.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene

namespace kv::social {

// One card of the friend screen: portrait, name, level and server of a friend or nearby player; built without
// a record it is the tab's leading "add friend" card.
class FriendBarUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "FriendBarUIMC";
    static constexpr double BUTTON_SCALE = 0.75;

    explicit FriendBarUI(std::shared_ptr<net::messages::FriendInfo> info = nullptr);

    void refreshInfoShow(const std::shared_ptr<net::messages::FriendInfo>& info);
    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;

    const std::string& name() const { return m_name; }
    scene::TextField* txtNameText() const { return m_txtNameText.get(); }
    scene::DisplayObject* face() const { return m_face.get(); }

private:
    void refreshBG();

    ui::MemberTable m_members;
    std::string m_name;
    std::shared_ptr<scene::Image> m_bg;
    std::shared_ptr<scene::DisplayObject> m_face;
    std::shared_ptr<scene::DisplayObject> m_addFriendbutton;
    std::shared_ptr<scene::Sprite> m_faceImage, m_sexPoint, m_levelPoint;
    std::shared_ptr<scene::TextField> m_txtNameText, m_txtLevelText, m_txtSeverText;
};

} // namespace kv::social
