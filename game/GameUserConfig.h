#pragma once

#include <string_view>

#include "shell/services/IUserConfig.h"

namespace kv::game {

// The user record of the game context, as the shell's services reach it.
class GameUserConfig : public shell::IUserConfig {
public:
    const base::JsonValue* userConfig() const override;
    void setBoolean(std::string_view key, bool value) override;
    void saveUserConfig() override;
};

} // namespace kv::game
