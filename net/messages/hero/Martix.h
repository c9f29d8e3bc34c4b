#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.Martix package.
namespace kv::net::messages {

// Command codes of the game.net.Martix module.
struct CommandCodePlayerMatrix {
    static constexpr std::int32_t PLAYER_CHANGE_MATRIX_REQUEST = 8704;
    static constexpr std::int32_t PLAYER_CHANGE_MATRIX_ANSWER = 8705;
    static constexpr std::int32_t PLAYER_MATRIX_CHECK_NOTIFY = 8706;
    static constexpr std::int32_t SET_DEFAULT_MATRIX_REQUEST = 8707;
    static constexpr std::int32_t SET_DEFAULT_MATRIX_ANSWER = 8708;

    static constexpr std::array<CommandCodeEntry, 5> entries()
    {
        return {{
            {"PLAYER_CHANGE_MATRIX_REQUEST", PLAYER_CHANGE_MATRIX_REQUEST},
            {"PLAYER_CHANGE_MATRIX_ANSWER", PLAYER_CHANGE_MATRIX_ANSWER},
            {"PLAYER_MATRIX_CHECK_NOTIFY", PLAYER_MATRIX_CHECK_NOTIFY},
            {"SET_DEFAULT_MATRIX_REQUEST", SET_DEFAULT_MATRIX_REQUEST},
            {"SET_DEFAULT_MATRIX_ANSWER", SET_DEFAULT_MATRIX_ANSWER},
        }};
    }
};

class PlayerChangeMatrixRequest : public DIYCommand {
public:
    std::uint32_t matrixType = 0;
    KeyedMap<std::uint32_t> matrix;
    std::uint32_t junctionCnt = 0;
    KV_MESSAGE(PlayerChangeMatrixRequest, "game.net.Martix.PlayerChangeMatrixRequest",
               CommandCodePlayerMatrix::PLAYER_CHANGE_MATRIX_REQUEST, KV_FIELD(matrixType, "ubyte"),
               KV_FIELD(matrix, "map(ubyte,ubyte)"), KV_FIELD(junctionCnt, "ubyte"))
    KV_ANCHOR(PlayerChangeMatrixRequest)
};

class PlayerChangeMatrixAnswer : public DIYCommand {
public:
    bool isSuccessed = false;
    KV_MESSAGE(PlayerChangeMatrixAnswer, "game.net.Martix.PlayerChangeMatrixAnswer",
               CommandCodePlayerMatrix::PLAYER_CHANGE_MATRIX_ANSWER, KV_FIELD(isSuccessed, "boolean"))
    KV_ANCHOR(PlayerChangeMatrixAnswer)
};

class PlayerMatrixCheckNotify : public DIYCommand {
public:
    std::uint32_t matrixType = 0;
    KeyedMap<std::uint32_t> matrix;
    KV_MESSAGE(PlayerMatrixCheckNotify, "game.net.Martix.PlayerMatrixCheckNotify",
               CommandCodePlayerMatrix::PLAYER_MATRIX_CHECK_NOTIFY, KV_FIELD(matrixType, "ubyte"),
               KV_FIELD(matrix, "map(ubyte,ubyte)"))
    KV_ANCHOR(PlayerMatrixCheckNotify)
};

class SetDefaultMatrixRequest : public DIYCommand {
public:
    std::uint32_t matrixIndex = 0;
    KV_MESSAGE(SetDefaultMatrixRequest, "game.net.Martix.SetDefaultMatrixRequest",
               CommandCodePlayerMatrix::SET_DEFAULT_MATRIX_REQUEST, KV_FIELD(matrixIndex, "ubyte"))
    KV_ANCHOR(SetDefaultMatrixRequest)
};

class SetDefaultMatrixAnswer : public DIYCommand {
public:
    std::uint32_t matrixIndex = 0;
    KV_MESSAGE(SetDefaultMatrixAnswer, "game.net.Martix.SetDefaultMatrixAnswer",
               CommandCodePlayerMatrix::SET_DEFAULT_MATRIX_ANSWER, KV_FIELD(matrixIndex, "ubyte"))
    KV_ANCHOR(SetDefaultMatrixAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& MartixMessageClasses();
void registerMartixMessages(CommandSet& commands);

} // namespace kv::net::messages
