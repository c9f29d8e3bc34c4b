#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"

namespace kv::net {
class NetCommand;
}
namespace kv::net::messages {
class RemotePlayerInfo;
}
namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene
namespace kv::ui {
class KvImageButton;
class KvTextField;
struct LayoutChild;
} // namespace kv::ui

namespace kv::battle {

// One opponent of the PvP list: a tappable card with the remote player's server, name, level, position and
// portrait. A tap on a card that holds a player attacks it when the player has the match stamina.
class MatchPlayerInfoUI : public scene::Sprite {
public:
    static constexpr std::string_view UI_RES = "ui/battleMatch/battleMatch.atf";
    static constexpr std::string_view LAYOUT = "MatchPlayerUIMC";
    // How far the texts and pictures of a mirrored card move right, at most: they stay on the card.
    static constexpr double MIRROR_SHIFT = 70;

    using Send = std::function<void(const std::shared_ptr<net::NetCommand>&)>;

    // `send` takes the attack request (the list window sends it).
    static std::shared_ptr<MatchPlayerInfoUI> create(std::int32_t bgScale, Send send);

    void refresh(const net::messages::RemotePlayerInfo* role);
    void refreshImage(const net::messages::RemotePlayerInfo& role);
    void clearContent();
    void onBgclick();

    const std::string& playerId() const { return m_playerId; }
    const std::string& playerName() const { return m_playerName; }
    ui::KvImageButton* bgButton() const { return m_bgButton.get(); }
    ui::KvTextField* txtName() const { return m_txtName.get(); }
    ui::KvTextField* txtLevel() const { return m_txtLevel.get(); }
    ui::KvTextField* txtSevrel() const { return m_txtSevrel.get(); }
    scene::Image* pointHead() const { return m_pointHead.get(); }

private:
    void build(std::int32_t bgScale);
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);
    void onParseComponent(const ui::LayoutChild& child, const std::shared_ptr<scene::DisplayObject>& converted);
    void scaleOtherPostion();
    void clearImage();

    std::shared_ptr<scene::Sprite> m_flattenContentSprite;
    std::shared_ptr<ui::KvTextField> m_txtSevrel;
    std::shared_ptr<ui::KvTextField> m_txtName;
    std::shared_ptr<ui::KvTextField> m_txtLevel;
    std::shared_ptr<ui::KvTextField> m_txtPostion;
    std::shared_ptr<scene::Image> m_pointBg;
    std::shared_ptr<scene::Image> m_pointHead;
    std::shared_ptr<scene::Image> m_pointLevel;
    std::shared_ptr<scene::Image> m_pointRoleBg;
    std::shared_ptr<ui::KvImageButton> m_bgButton;
    // The card's left and right edges in its own coordinates (mirroring flips the background in place).
    double m_cardLeft = 0;
    double m_cardRight = 0;
    Send m_send;
    std::string m_playerId;
    std::string m_playerName;
};

} // namespace kv::battle
