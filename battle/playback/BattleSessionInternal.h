// What the battle session's files share: its walks off and onto the field and the local player's record.
#pragma once

#include <algorithm>
#include <memory>

#include "battle/playback/BattleSession.h"
#include "engine/core/JugglerManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/records/player.h"
#include "scene/animation/IAnimatable.h"
#include "scene/animation/Juggler.h"

namespace kv::battle {

namespace session_detail {

inline const net::messages::LocalPlayerInfo* localPlayer() { return game::LocalPlayerManager::localPlayerInfo().get(); }

} // namespace session_detail

// Walks a role to an x in a time on the UI juggler, then calls back.
// Made idle and started for each walk, so that one made while the battle prepares serves a walk in its middle.
class BattleSession::EscapeMove : public scene::IAnimatable {
public:
    explicit EscapeMove(BattleSession& session)
        : m_session(session)
    {
    }
    void start(std::shared_ptr<GameRole> role, double toX, double seconds, bool left, bool removeAtEnd)
    {
        m_role = std::move(role);
        m_fromX = m_role->rootPX();
        m_toX = toX;
        m_total = seconds;
        m_elapsed = 0;
        m_left = left;
        m_removeAtEnd = removeAtEnd;
        m_done = false;
    }
    // Idle again, holding no role.
    void stop()
    {
        m_role.reset();
        m_done = true;
    }
    void advanceTime(double time) override
    {
        if (m_done || !m_role)
            return;
        m_elapsed += time;
        const double ratio = m_total <= 0 ? 1.0 : std::min(1.0, m_elapsed / m_total);
        m_role->setRootPX(m_fromX + (m_toX - m_fromX) * ratio);
        if (ratio < 1.0)
            return;
        m_done = true;
        std::shared_ptr<GameRole> role = m_role;
        const bool left = m_left;
        if (scene::Juggler* ui = engine::JugglerManager::uiJuggler())
            ui->remove(this);
        if (m_removeAtEnd)
            m_session.removeMember(role.get(), left);
        else
            role->doDefaultAction();
    }

private:
    BattleSession& m_session;
    std::shared_ptr<GameRole> m_role;
    double m_fromX = 0;
    double m_toX = 0;
    double m_total = 0;
    double m_elapsed = 0;
    bool m_left = true;
    bool m_removeAtEnd = true;
    bool m_done = true;
};

} // namespace kv::battle
