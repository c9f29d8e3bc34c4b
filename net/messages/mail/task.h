#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.task package.
namespace kv::net::messages {

// Command codes of the game.net.task module.
struct CommandCodePlayerTask {
    static constexpr std::int32_t PLAYER_TASK_CHECK_NOTIFY = 4608;
    static constexpr std::int32_t PLAYER_FINISH_TASK_REQUEST = 4609;
    static constexpr std::int32_t PLAYER_FINISH_TASK_NOTIFY = 4610;
    static constexpr std::int32_t PLAYER_TASK_RESET_NOTIFY = 4611;
    static constexpr std::int32_t PLAYER_TASK_SYNC_NOTIFY = 4612;
    static constexpr std::int32_t PLAYER_NEXT_TASK_NOTIFY = 4613;

    static constexpr std::array<CommandCodeEntry, 6> entries()
    {
        return {{
            {"PLAYER_TASK_CHECK_NOTIFY", PLAYER_TASK_CHECK_NOTIFY},
            {"PLAYER_FINISH_TASK_REQUEST", PLAYER_FINISH_TASK_REQUEST},
            {"PLAYER_FINISH_TASK_NOTIFY", PLAYER_FINISH_TASK_NOTIFY},
            {"PLAYER_TASK_RESET_NOTIFY", PLAYER_TASK_RESET_NOTIFY},
            {"PLAYER_TASK_SYNC_NOTIFY", PLAYER_TASK_SYNC_NOTIFY},
            {"PLAYER_NEXT_TASK_NOTIFY", PLAYER_NEXT_TASK_NOTIFY},
        }};
    }
};

class PlayerTaskCheckNotify : public DIYCommand {
public:
    std::vector<std::uint32_t> doingTasks;
    std::vector<std::uint32_t> doneTasks;
    KV_MESSAGE(PlayerTaskCheckNotify, "game.net.task.PlayerTaskCheckNotify",
               CommandCodePlayerTask::PLAYER_TASK_CHECK_NOTIFY, KV_FIELD(doingTasks, "array(ushort)"),
               KV_FIELD(doneTasks, "array(ushort)"))
    KV_ANCHOR(PlayerTaskCheckNotify)
};

class PlayerFinishTaskRequest : public DIYCommand {
public:
    std::uint32_t taskId = 0;
    KV_MESSAGE(PlayerFinishTaskRequest, "game.net.task.PlayerFinishTaskRequest",
               CommandCodePlayerTask::PLAYER_FINISH_TASK_REQUEST, KV_FIELD(taskId, "ushort"))
    KV_ANCHOR(PlayerFinishTaskRequest)
};

class PlayerFinishTaskNotify : public DIYCommand {
public:
    std::uint32_t taskId = 0;
    KV_MESSAGE(PlayerFinishTaskNotify, "game.net.task.PlayerFinishTaskNotify",
               CommandCodePlayerTask::PLAYER_FINISH_TASK_NOTIFY, KV_FIELD(taskId, "ushort"))
    KV_ANCHOR(PlayerFinishTaskNotify)
};

class PlayerTaskResetNotify : public DIYCommand {
public:
    bool resetFlg = false;
    KV_MESSAGE(PlayerTaskResetNotify, "game.net.task.PlayerTaskResetNotify",
               CommandCodePlayerTask::PLAYER_TASK_RESET_NOTIFY, KV_FIELD(resetFlg, "boolean"))
    KV_ANCHOR(PlayerTaskResetNotify)
};

class PlayerTaskSyncNotify : public DIYCommand {
public:
    std::vector<std::uint32_t> doingTasks;
    std::vector<std::uint32_t> doneTasks;
    KV_MESSAGE(PlayerTaskSyncNotify, "game.net.task.PlayerTaskSyncNotify",
               CommandCodePlayerTask::PLAYER_TASK_SYNC_NOTIFY, KV_FIELD(doingTasks, "array(ushort)"),
               KV_FIELD(doneTasks, "array(ushort)"))
    KV_ANCHOR(PlayerTaskSyncNotify)
};

class PlayerNextTaskNotify : public DIYCommand {
public:
    std::vector<std::uint32_t> nextTaskIds;
    KV_MESSAGE(PlayerNextTaskNotify, "game.net.task.PlayerNextTaskNotify",
               CommandCodePlayerTask::PLAYER_NEXT_TASK_NOTIFY, KV_FIELD(nextTaskIds, "array(ushort)"))
    KV_ANCHOR(PlayerNextTaskNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& taskMessageClasses();
void registerTaskMessages(CommandSet& commands);

} // namespace kv::net::messages
