#include "game/GameContext.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "base/RunScope.h"
#include "base/res/ResourceLoaderContext.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "platform/tcp/IpAddress.h"

namespace kv::game {

std::string GameContext::gameHost;
std::string GameContext::gameVer;
bool GameContext::isEnterWorldPlot = false;
const platform::FileRoot* GameContext::s_storage = nullptr;
std::unique_ptr<rapidjson::Document> GameContext::s_userConfig;
rapidjson::Document GameContext::s_serverList;
bool GameContext::s_hasServerList = false;
std::int32_t GameContext::s_loginServerIndex = 0;
std::int32_t GameContext::s_osType = 0;
std::string GameContext::s_platForm;
platform::EventLoop* GameContext::s_loop = nullptr;
net::GameClientHost GameContext::s_clientHost;
std::unique_ptr<net::GameClient> GameContext::s_gameClient;
std::vector<std::pair<std::string, std::function<void()>>> GameContext::s_initSteps;
bool GameContext::s_isInitialized = false;

void GameContext::setStorage(const platform::FileRoot* storage)
{
    s_storage = storage;
    s_userConfig.reset();
    base::RunScope::atEnd("GameContext", &GameContext::clearAll);
}

rapidjson::Document& GameContext::userConfig()
{
    if (s_userConfig)
        return *s_userConfig;
    s_userConfig = std::make_unique<rapidjson::Document>();
    s_userConfig->SetObject();
    if (!s_storage)
        return *s_userConfig;
    try {
        const auto bytes = s_storage->read(USER_RECORD);
        if (!bytes)
            return *s_userConfig;
        rapidjson::Document doc;
        const std::string error =
            base::JSONUtil::parse(doc, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (!error.empty() || !doc.IsObject()) {
            platform::logError("game context: the user record is unreadable and starts empty: " +
                               (error.empty() ? std::string("not an object") : error));
            // The next save replaces the record: what could not be read is kept beside it first.
            const std::string aside = std::string(USER_RECORD) + std::string(UNREADABLE_SUFFIX);
            try {
                s_storage->write(aside, *bytes);
                platform::logError("game context: the unreadable user record is kept as " + aside);
            } catch (const platform::FileError& e) {
                platform::logError(std::string("game context: the unreadable user record cannot be kept: ") + e.what());
            }
            return *s_userConfig;
        }
        s_userConfig->Swap(doc);
    } catch (const platform::FileError& e) {
        platform::logError(std::string("game context: the user record cannot be read and starts empty: ") + e.what());
    }
    return *s_userConfig;
}

void GameContext::saveUserConfig()
{
    if (!s_userConfig || !s_storage)
        return;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    s_userConfig->Accept(writer);
    const auto* data = reinterpret_cast<const std::uint8_t*>(buffer.GetString());
    try {
        s_storage->write(USER_RECORD, std::span<const std::uint8_t>(data, buffer.GetSize()));
    } catch (const platform::FileError& e) {
        platform::logError(std::string("game context: the user record was not saved: ") + e.what());
    }
}

std::pair<double, double> GameContext::volumes() { return volumesOf(&userConfig()); }

std::pair<double, double> GameContext::volumesOf(const rapidjson::Value* record)
{
    if (record && base::JSONUtil::getBoolean(record, {"isVoiceOpen"}, false))
        return {0.0, 0.0};
    // A volume runs from 0 (silent) to 1 (full): a stored value that is no number falls back to the default,
    // one outside that range is clamped, so a hand-edited record cannot overdrive the mixer.
    auto volume = [record](const char* key, double fallback) {
        const double value = base::JSONUtil::getNumber(record, {"sst", key}, fallback);
        return std::isnan(value) ? fallback : std::clamp(value, 0.0, 1.0);
    };
    return {volume("smv", DEFAULT_MUSIC_VOLUME), volume("ssv", DEFAULT_EFFECT_VOLUME)};
}

void GameContext::initServerList(const rapidjson::Value& list)
{
    s_serverList.SetArray();
    if (list.IsArray())
        s_serverList.CopyFrom(list, s_serverList.GetAllocator());
    else
        platform::logError("game context: the server list is not a list; no server can be chosen");
    s_hasServerList = true;
}

const rapidjson::Value* GameContext::serverList() { return s_hasServerList ? &s_serverList : nullptr; }

const rapidjson::Value* GameContext::getServerConfigByIndex(std::uint32_t index)
{
    if (!s_hasServerList || index >= s_serverList.Size())
        return nullptr;
    const rapidjson::Value& entry = s_serverList[index];
    return entry.IsNull() ? nullptr : &entry;
}

void GameContext::setLoginServerIndex(std::int32_t v) { s_loginServerIndex = v; }

const rapidjson::Value* GameContext::loginServerObj()
{
    // Looked up each time, so a list replaced after the choice is read as it is now.
    return getServerConfigByIndex(static_cast<std::uint32_t>(s_loginServerIndex));
}

std::string GameContext::loginServerSid()
{
    const rapidjson::Value* entry = loginServerObj();
    return entry ? base::JSONUtil::getStr(entry, {"sid"}) : std::string();
}

std::string GameContext::loginServerName()
{
    const rapidjson::Value* entry = loginServerObj();
    return entry ? base::JSONUtil::getStr(entry, {"name"}) : std::string();
}

namespace {

// A DNS name (letters, digits, "-", "." between labels of 1..63) or an IPv4/IPv6 address in its usual text.
bool isHostText(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    if (host.find(':') != std::string_view::npos)
        return platform::IpAddress::isIpv6(host);
    // Digits and dots alone are an IPv4 address or nothing: no name lookup would find "256.1.1.1".
    if (host.find_first_not_of("0123456789.") == std::string_view::npos)
        return platform::IpAddress::isIpv4(host);
    std::size_t label = 0;
    char previous = '.';
    for (char c : host) {
        if (c == '.') {
            if (label == 0 || previous == '-')
                return false;
            label = 0;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') {
            if (label == 0 && c == '-')
                return false;
            if (++label > 63)
                return false;
        } else {
            return false;
        }
        previous = c;
    }
    return label > 0 && previous != '-';
}

} // namespace

bool GameContext::isConnectable(const rapidjson::Value* entry)
{
    if (!entry || !entry->IsObject())
        return false;
    const auto host = entry->FindMember("host");
    const auto port = entry->FindMember("port");
    if (host == entry->MemberEnd() || !host->value.IsString() || port == entry->MemberEnd())
        return false;
    if (!isHostText(std::string_view(host->value.GetString(), host->value.GetStringLength())))
        return false;
    if (port->value.IsInt())
        return port->value.GetInt() >= 1 && port->value.GetInt() <= 65535;
    if (port->value.IsString()) {
        const std::string_view text(port->value.GetString(), port->value.GetStringLength());
        if (text.empty() || text.size() > 5)
            return false;
        int value = 0;
        for (char c : text) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
            value = value * 10 + (c - '0');
        }
        return value >= 1 && value <= 65535;
    }
    return false;
}

void GameContext::setOsType(std::int32_t value)
{
    s_osType = value;
    if (base::ResourceLoaderContext::defaultContext)
        base::ResourceLoaderContext::defaultContext->setOS(value);
}

void GameContext::setNetwork(platform::EventLoop* loop, net::GameClientHost host)
{
    s_loop = loop;
    s_clientHost = host;
    base::RunScope::atEnd("GameContext", &GameContext::clearAll);
}

void GameContext::createGameClient(const std::string& host, std::int32_t port, const std::string& serverId,
                                   std::int32_t /*polPort*/)
{
    // No socket-policy step: the platform's TCP layer asks for none.
    if (s_gameClient) {
        s_gameClient->reInit(host, port, serverId);
        return;
    }
    if (!s_loop) {
        platform::logError("game context: no event loop for the game connection");
        return;
    }
    s_gameClient = std::make_unique<net::GameClient>(*s_loop, host, port, serverId, s_clientHost);
    base::RunScope::atEnd("GameContext", &GameContext::clearAll);
    // The answers of the steps right after the login, which the login flow's screens wait for, and the player
    // state the world reports right after the entry.
    s_gameClient->regNetCommand<net::messages::CreateRoleAnswer, net::messages::EnterWorldAnswer>();
    // The server keeps the client configuration without answering: no answer is waited for.
    s_gameClient->netClient().setUnanswered(net::messages::CommandCodePlayer::WORLD_CLIENT_SAVE_CONFIG_REQ);
    LocalPlayerManager::init(*s_gameClient);
}

void GameContext::addInitStep(std::string name, std::function<void()> step)
{
    s_initSteps.emplace_back(std::move(name), std::move(step));
    base::RunScope::atEnd("GameContext", &GameContext::clearAll);
}

void GameContext::initGameManager()
{
    if (s_isInitialized)
        return;
    // Set first: a step that reaches back here must not start the others again.
    s_isInitialized = true;
    const auto steps = s_initSteps;
    for (const auto& [name, step] : steps) {
        if (step)
            step();
    }
}

void GameContext::clearAll()
{
    gameHost.clear();
    gameVer.clear();
    isEnterWorldPlot = false;
    s_storage = nullptr;
    s_userConfig.reset();
    s_serverList.SetNull();
    s_hasServerList = false;
    s_loginServerIndex = 0;
    s_osType = 0;
    s_platForm.clear();
    s_gameClient.reset();
    LocalPlayerManager::clearAll();
    s_loop = nullptr;
    s_clientHost = {};
    s_initSteps.clear();
    s_isInitialized = false;
}

} // namespace kv::game
