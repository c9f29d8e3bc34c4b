#pragma once

#include <memory>
#include <string_view>

#include "net/messages/records/remotePlayer.h"
#include "ui/widgets/RankedPlayerRow.h"

namespace kv::ui {
class KvImageButton;
struct LayoutChild;
} // namespace kv::ui

namespace kv::world {

class ArenaPlayerBar;

// What a row asks of the screen that lists it.
class ArenaPlayerBarOwner {
public:
    // A second tap on the selected row.
    virtual void onChallenge(ArenaPlayerBar& row) = 0;

protected:
    ~ArenaPlayerBarOwner() = default;
};

// One opponent of the arena list: rank (a medal for the first three), portrait, name, level and score. The
// first tap selects it and shows the challenge marker; a second tap challenges. The player's own row is known
// by its id, keeps its own skin and never shows the marker.
class ArenaPlayerBar : public ui::RankedPlayerRow {
public:
    static constexpr std::string_view LAYOUT = "ArenaPlayerBarMC";

    ArenaPlayerBar(ArenaPlayerBarOwner& owner, std::shared_ptr<net::messages::RemotePlayerInfo> info, bool own);

    void refreshShow(const std::shared_ptr<net::messages::RemotePlayerInfo>& info);
    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;
    void destroy() override;

    const std::shared_ptr<net::messages::RemotePlayerInfo>& remotInfo() const { return m_remotInfo; }
    bool own() const { return m_own; }
    bool isSpend = false;
    // The skin the background shows now.
    std::string_view skin() const;
    ui::KvImageButton* btnCharge() const { return m_btnCharge.get(); }
    scene::TextField* txtScore() const { return m_txtScore.get(); }
    scene::TextField* txtName() const { return m_txtName.get(); }
    scene::TextField* txtRank() const { return m_txtRank.get(); }
    scene::Image* rankImage() const { return m_rankImage.get(); }

private:
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);
    void refreshSkin();

    ArenaPlayerBarOwner& m_owner;
    std::shared_ptr<net::messages::RemotePlayerInfo> m_remotInfo;
    bool m_own = false;
    std::shared_ptr<ui::KvImageButton> m_btnCharge;
};

} // namespace kv::world
