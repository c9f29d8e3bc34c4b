/*
 * Gives a game feature its view of one player: stored state, record, clock, log and the way to
 * answer the client. WorldPlayer keeps only references and the player id, and looks the player up
 * again on each call, so the server and the session must outlive it. Writes pass through
 * WorldState, which notes that there is something to save.
 */
#include "tools/world/WorldFeature.h"

#include <fstream>
#include <sstream>

#include "base/JSONUtil.h"

#include "tools/world/GameServer.h"
#include "tools/world/WorldSession.h"

namespace kv::world {

WorldPlayer::WorldPlayer(GameServer& server, WorldSession& session, std::string playerId)
    : m_server(server)
    , m_session(session)
    , m_playerId(std::move(playerId))
{
}

const WorldState::Player& WorldPlayer::player() const
{
    // The session checked the player before handing this out, and features do not delete players.
    return *m_server.state().player(m_playerId);
}

// A feature with nothing stored gets a shared empty string, so the reference is valid either way.
// Copy the text before calling setState for the same feature, which replaces it.
const std::string& WorldPlayer::state(std::string_view feature) const
{
    static const std::string none;
    const auto& features = player().features;
    const auto it = features.find(feature);
    return it == features.end() ? none : it->second;
}

void WorldPlayer::setState(std::string_view feature, std::string json)
{
    m_server.state().setFeatureState(m_playerId, feature, std::move(json));
}

void WorldPlayer::updateRecord(const std::function<void(net::messages::LocalPlayerInfo&)>& change)
{
    m_server.state().updateRecord(m_playerId, change);
}

void WorldPlayer::send(const net::NetCommand& answer) { m_session.send(answer); }

std::int64_t WorldPlayer::nowSeconds() const { return m_server.nowSeconds(); }

void WorldPlayer::log(const std::string& line) const { m_server.log("player " + m_playerId + ": " + line); }

const std::filesystem::path& WorldPlayer::content() const { return m_server.config().content; }

// Reads a JSON table from the "config" folder of the content. False covers no content folder, an
// unopenable file and bad JSON; parse returns an error text, empty on success.
bool readContentTable(const std::filesystem::path& content, std::string_view name, rapidjson::Document& table)
{
    if (content.empty())
        return false;
    std::ifstream in(content / "config" / name, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    return base::JSONUtil::parse(table, text.str()).empty();
}

} // namespace kv::world
