/*
 * Passes the shell's user-record calls to GameContext, so both work on the same document.
 */
#include "game/GameUserConfig.h"

#include "game/GameContext.h"

namespace kv::game {

const base::JsonValue* GameUserConfig::userConfig() const { return &GameContext::userConfig(); }

void GameUserConfig::setBoolean(std::string_view key, bool value)
{
    auto& config = GameContext::userConfig();
    // Only refers to the key's characters, which is enough for a lookup.
    const rapidjson::Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    if (auto found = config.FindMember(name); found != config.MemberEnd()) {
        found->value.SetBool(value);
        return;
    }
    auto& alloc = config.GetAllocator();
    // The new member's name is copied with the document's allocator, because the record outlives
    // the caller's view.
    config.AddMember(rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size()), alloc),
                     rapidjson::Value(value), alloc);
}

void GameUserConfig::saveUserConfig() { GameContext::saveUserConfig(); }

} // namespace kv::game
