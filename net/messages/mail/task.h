#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.task package.
namespace kv::net::messages {

// Command codes of the game.net.task module.
KV_COMMAND_CODES(CommandCodePlayerTask, "game.net.task", (PLAYER_TASK_CHECK_NOTIFY, 4608),
                 (PLAYER_FINISH_TASK_REQUEST, 4609), (PLAYER_FINISH_TASK_NOTIFY, 4610),
                 (PLAYER_TASK_RESET_NOTIFY, 4611), (PLAYER_TASK_SYNC_NOTIFY, 4612), (PLAYER_NEXT_TASK_NOTIFY, 4613));

KV_MESSAGE_CLASS(PlayerTaskCheckNotify, "game.net.task.PlayerTaskCheckNotify",
                 CommandCodePlayerTask::PLAYER_TASK_CHECK_NOTIFY,
                 (std::vector<std::uint32_t>, doingTasks, "array(ushort)"),
                 (std::vector<std::uint32_t>, doneTasks, "array(ushort)"));

KV_MESSAGE_CLASS(PlayerFinishTaskRequest, "game.net.task.PlayerFinishTaskRequest",
                 CommandCodePlayerTask::PLAYER_FINISH_TASK_REQUEST, (std::uint32_t, taskId, "ushort"));

KV_MESSAGE_CLASS(PlayerFinishTaskNotify, "game.net.task.PlayerFinishTaskNotify",
                 CommandCodePlayerTask::PLAYER_FINISH_TASK_NOTIFY, (std::uint32_t, taskId, "ushort"));

KV_MESSAGE_CLASS(PlayerTaskResetNotify, "game.net.task.PlayerTaskResetNotify",
                 CommandCodePlayerTask::PLAYER_TASK_RESET_NOTIFY, (bool, resetFlg, "boolean"));

KV_MESSAGE_CLASS(PlayerTaskSyncNotify, "game.net.task.PlayerTaskSyncNotify",
                 CommandCodePlayerTask::PLAYER_TASK_SYNC_NOTIFY,
                 (std::vector<std::uint32_t>, doingTasks, "array(ushort)"),
                 (std::vector<std::uint32_t>, doneTasks, "array(ushort)"));

KV_MESSAGE_CLASS(PlayerNextTaskNotify, "game.net.task.PlayerNextTaskNotify",
                 CommandCodePlayerTask::PLAYER_NEXT_TASK_NOTIFY,
                 (std::vector<std::uint32_t>, nextTaskIds, "array(ushort)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& taskMessageClasses();
void registerTaskMessages(CommandSet& commands);

} // namespace kv::net::messages
