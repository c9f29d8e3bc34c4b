/*
 * Declares the matrix messages with their own command codes, 8704 to 8708, and the functions that
 * list and register them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.Martix package.
namespace kv::net::messages {

// Command codes of the game.net.Martix module.
KV_COMMAND_CODES(CommandCodePlayerMatrix, "game.net.Martix", (PLAYER_CHANGE_MATRIX_REQUEST, 8704),
                 (PLAYER_CHANGE_MATRIX_ANSWER, 8705), (PLAYER_MATRIX_CHECK_NOTIFY, 8706),
                 (SET_DEFAULT_MATRIX_REQUEST, 8707), (SET_DEFAULT_MATRIX_ANSWER, 8708));

// Both sides of the matrix map are ubyte on the wire, so 255 is the largest key or value it can
// carry, although memory holds 32-bit values.
KV_MESSAGE_CLASS(PlayerChangeMatrixRequest, "game.net.Martix.PlayerChangeMatrixRequest",
                 CommandCodePlayerMatrix::PLAYER_CHANGE_MATRIX_REQUEST, (std::uint32_t, matrixType, "ubyte"),
                 (KeyedMap<std::uint32_t>, matrix, "map(ubyte,ubyte)"), (std::uint32_t, junctionCnt, "ubyte"));

// Carries only the flag, so a receiver has to learn which matrix it concerns from somewhere else.
KV_MESSAGE_CLASS(PlayerChangeMatrixAnswer, "game.net.Martix.PlayerChangeMatrixAnswer",
                 CommandCodePlayerMatrix::PLAYER_CHANGE_MATRIX_ANSWER, (bool, isSuccessed, "boolean"));

// Repeats the change request's matrixType and matrix, without junctionCnt.
KV_MESSAGE_CLASS(PlayerMatrixCheckNotify, "game.net.Martix.PlayerMatrixCheckNotify",
                 CommandCodePlayerMatrix::PLAYER_MATRIX_CHECK_NOTIFY, (std::uint32_t, matrixType, "ubyte"),
                 (KeyedMap<std::uint32_t>, matrix, "map(ubyte,ubyte)"));

// The request and its answer have the same single field, so only the command code, 8707 or 8708,
// tells them apart.
KV_MESSAGE_CLASS(SetDefaultMatrixRequest, "game.net.Martix.SetDefaultMatrixRequest",
                 CommandCodePlayerMatrix::SET_DEFAULT_MATRIX_REQUEST, (std::uint32_t, matrixIndex, "ubyte"));

KV_MESSAGE_CLASS(SetDefaultMatrixAnswer, "game.net.Martix.SetDefaultMatrixAnswer",
                 CommandCodePlayerMatrix::SET_DEFAULT_MATRIX_ANSWER, (std::uint32_t, matrixIndex, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& MartixMessageClasses();
void registerMartixMessages(CommandSet& commands);

} // namespace kv::net::messages
