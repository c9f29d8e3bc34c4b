#include "game/RunContext.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/CurrentRun.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "game/hero/MercenaryState.h"
#include "game/item/ItemStore.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "platform/tcp/IpAddress.h"

namespace kv::game {

RunContext* RunContext::current() { return base::CurrentRun::get<RunContext>(base::RunLayer::Game); }

RunContext::RunContext(const platform::FileRoot* storage, platform::EventLoop* loop, net::GameClientHost host)
    : m_previous(current())
    , m_storage(storage)
    , m_loop(loop)
    , m_clientHost(std::move(host))
{
    makeTables();
    base::CurrentRun::set(base::RunLayer::Game, this);
}

RunContext::~RunContext()
{
    m_gameClient.reset();
    if (current() == this) {
        base::CurrentRun::set(base::RunLayer::Game, m_previous);
        return;
    }
    // Ended out of order: the one made after this one now falls back to the one before it.
    for (RunContext* later = current(); later; later = later->m_previous) {
        if (later->m_previous == this) {
            later->m_previous = m_previous;
            break;
        }
    }
}

void RunContext::setStorage(const platform::FileRoot* storage)
{
    m_storage = storage;
    m_userConfig.reset();
}

rapidjson::Document& RunContext::userConfig()
{
    if (m_userConfig)
        return *m_userConfig;
    m_userConfig = std::make_unique<rapidjson::Document>();
    m_userConfig->SetObject();
    if (!m_storage)
        return *m_userConfig;
    try {
        const auto bytes = m_storage->read(USER_RECORD);
        if (!bytes)
            return *m_userConfig;
        rapidjson::Document doc;
        const std::string error =
            base::JSONUtil::parse(doc, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (!error.empty() || !doc.IsObject()) {
            platform::logError("game context: the user record is unreadable and starts empty: " +
                               (error.empty() ? std::string("not an object") : error));
            // The next save replaces the record: what could not be read is kept beside it first.
            const std::string aside = std::string(USER_RECORD) + std::string(UNREADABLE_SUFFIX);
            try {
                m_storage->write(aside, *bytes);
                platform::logError("game context: the unreadable user record is kept as " + aside);
            } catch (const platform::FileError& e) {
                platform::logError(std::string("game context: the unreadable user record cannot be kept: ") + e.what());
            }
            return *m_userConfig;
        }
        m_userConfig->Swap(doc);
    } catch (const platform::FileError& e) {
        platform::logError(std::string("game context: the user record cannot be read and starts empty: ") + e.what());
    }
    return *m_userConfig;
}

void RunContext::saveUserConfig()
{
    if (!m_userConfig || !m_storage)
        return;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    m_userConfig->Accept(writer);
    const auto* data = reinterpret_cast<const std::uint8_t*>(buffer.GetString());
    try {
        m_storage->write(USER_RECORD, std::span<const std::uint8_t>(data, buffer.GetSize()));
    } catch (const platform::FileError& e) {
        platform::logError(std::string("game context: the user record was not saved: ") + e.what());
    }
}

std::pair<double, double> RunContext::volumesOf(const rapidjson::Value* record)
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

void RunContext::initServerList(const rapidjson::Value& list)
{
    m_serverList.SetArray();
    if (list.IsArray())
        m_serverList.CopyFrom(list, m_serverList.GetAllocator());
    else
        platform::logError("game context: the server list is not a list; no server can be chosen");
    m_hasServerList = true;
}

const rapidjson::Value* RunContext::getServerConfigByIndex(std::uint32_t index) const
{
    if (!m_hasServerList || index >= m_serverList.Size())
        return nullptr;
    const rapidjson::Value& entry = m_serverList[index];
    return entry.IsNull() ? nullptr : &entry;
}

const rapidjson::Value* RunContext::loginServerObj() const
{
    // Looked up each time, so a list replaced after the choice is read as it is now.
    return getServerConfigByIndex(static_cast<std::uint32_t>(m_loginServerIndex));
}

std::string RunContext::loginServerSid() const
{
    const rapidjson::Value* entry = loginServerObj();
    return entry ? base::JSONUtil::getStr(entry, {"sid"}) : std::string();
}

std::string RunContext::loginServerName() const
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

bool RunContext::isConnectable(const rapidjson::Value* entry)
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

void RunContext::setOsType(std::int32_t value)
{
    m_osType = value;
    if (base::ResourceLoaderContext::defaultContext())
        base::ResourceLoaderContext::defaultContext()->setOS(value);
}

void RunContext::setNetwork(platform::EventLoop* loop, net::GameClientHost host)
{
    m_loop = loop;
    m_clientHost = host;
}

void RunContext::createGameClient(const std::string& host, std::int32_t port, const std::string& serverId,
                                  std::int32_t /*polPort*/)
{
    // No socket-policy step: the platform's TCP layer asks for none.
    if (m_gameClient) {
        m_gameClient->reInit(host, port, serverId);
        return;
    }
    if (!m_loop) {
        platform::logError("game context: no event loop for the game connection");
        return;
    }
    m_gameClient = std::make_unique<net::GameClient>(*m_loop, host, port, serverId, m_clientHost);
    // The answers of the steps right after the login, which the login flow's screens wait for, and the player
    // state the world reports right after the entry.
    m_gameClient->regNetCommand<net::messages::CreateRoleAnswer, net::messages::EnterWorldAnswer>();
    // The server keeps the client configuration without answering: no answer is waited for.
    m_gameClient->netClient().setUnanswered(net::messages::CommandCodePlayer::WORLD_CLIENT_SAVE_CONFIG_REQ);
    LocalPlayerManager::init(*m_gameClient);
}

void RunContext::addInitStep(std::string name, std::function<void()> step)
{
    m_initSteps.emplace_back(std::move(name), std::move(step));
}

void RunContext::initGameManager()
{
    if (m_isInitialized)
        return;
    // Set first: a step that reaches back here must not start the others again.
    m_isInitialized = true;
    const auto steps = m_initSteps;
    for (const auto& [name, step] : steps) {
        if (step)
            step();
    }
}

// --- The game tables and scenes

void RunContext::makeTables()
{
    m_conditions = std::make_unique<ConditionRegistry>();
    m_numberSettings = std::make_unique<NumberSettings>();
    m_heroes = std::make_unique<MercenaryState>();
    m_items = std::make_unique<ItemStore>();
}

// --- end of the game tables and scenes

} // namespace kv::game
