#pragma once

#include <memory>
#include <string_view>

#include "net/messages/records/friend.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::kit {
class Scale9Image;
}
namespace kv::scene {
class Sprite;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvImageButton;
struct LayoutChild;
} // namespace kv::ui

namespace kv::social {

class FriendNewBar;

// What a row asks of the screen that lists it.
class FriendNewBarOwner {
public:
    virtual void onPraise(FriendNewBar& row) = 0;
    virtual void onRob(FriendNewBar& row) = 0;
    virtual void onAddFriend(FriendNewBar& row) = 0;
    virtual void onRowSelected(FriendNewBar& row) = 0;

protected:
    ~FriendNewBarOwner() = default;
};

// One player of the friends screen's list: portrait, name, level, VIP level and the actions that apply (praise
// and raid on a friend, add on a nearby player). Rows are pooled and re-targeted, never made again per page.
class FriendNewBar : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "friendNewBarMC";
    static constexpr double HEAD_SCALE = 0.8;

    FriendNewBar(FriendNewBarOwner& owner, std::shared_ptr<net::messages::FriendInfo> friendInfo, bool isNear = false);

    void refeshAllInfo(std::shared_ptr<net::messages::FriendInfo> friendInfo, bool isNear = false);
    void refreshAddFriend(bool vale = true);
    void refreshPraiseButton();
    void refreshRobButton();
    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;
    void onTouch(scene::TouchEvent& e) override;
    void destroy() override;

    const std::shared_ptr<net::messages::FriendInfo>& thisfriendInfo() const { return m_thisfriendInfo; }
    bool isNear() const { return m_isNear; }
    ui::KvImageButton* btnPraise() const { return m_btnPraise.get(); }
    ui::KvImageButton* btnRob() const { return m_btnRob.get(); }
    ui::KvButton* btnAddFriend() const { return m_btnAddFriend.get(); }
    scene::TextField* friendName() const { return m_textFriendName.get(); }

private:
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);
    void refreshSkin();

    FriendNewBarOwner& m_owner;
    std::shared_ptr<net::messages::FriendInfo> m_thisfriendInfo;
    bool m_isNear = false;
    bool m_addShown = true;
    ui::MemberTable m_members;
    std::shared_ptr<kit::Scale9Image> m_bgImageBG;
    std::shared_ptr<scene::Sprite> m_pointHead, m_flattenSprite;
    std::shared_ptr<scene::DisplayObject> m_headimg;
    std::shared_ptr<scene::TextField> m_txtLevel, m_textVipLV, m_textFriendName;
    std::shared_ptr<ui::KvImageButton> m_btnRob, m_btnPraise;
    std::shared_ptr<ui::KvButton> m_btnAddFriend;
};

} // namespace kv::social
