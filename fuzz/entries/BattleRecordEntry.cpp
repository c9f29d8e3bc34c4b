// Arbitrary bytes as a battle record, played whole by the client's battle session on the manual clock: the first
// byte picks the form (even: the stored battle's JSON text, odd: the message body as the server sends it), the
// rest is the record. The engine runs headless on a recording GPU with one battle map and the demo's monsters;
// every frame moves the loop and the jugglers by 30 ms. A record is refused (an overlong one always) or played
// for the frames its steps allow, and tearing the session down leaves no battle behind.
#include <memory>
#include <string>
#include <string_view>

#include "battle/playback/BattleEnvironment.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleRecord.h"
#include "battle/playback/BattleSession.h"
#include "engine/core/JugglerManager.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEngine.h"
#include "fuzz/entries/FuzzEntries.h"
#include "net/ByteArrayEx.h"
#include "platform/Log.h"

void kv::fuzz::fuzzBattleRecord(std::span<const std::uint8_t> data)
{
    if (data.empty())
        return;
    platform::setLogLevel(platform::LogLevel::Off);
    FuzzEngine eng;
    battle::BattleEnvironment environment;
    engine::JugglerManager jugglers;
    auto session = std::make_unique<battle::BattleSession>(environment, nullptr, &eng.loop);
    bool completed = false;
    session->onBattleCompleteFun = [&completed] { completed = true; };

    const std::span<const std::uint8_t> body = data.subspan(1);
    std::size_t steps = 0;
    if (data[0] % 2 == 0) {
        session->playBattleByJSON(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
        if (session->isInBattle())
            steps = session->currentBattle()->battleInfo.size();
    } else {
        auto record = std::make_shared<battle::PlayBattleNotify>();
        net::ByteArrayEx wire(std::vector<std::uint8_t>(body.begin(), body.end()));
        try {
            record->fromBytes(wire);
        } catch (const std::exception&) {
            return; // a body the codec refuses never reaches the battle
        }
        steps = record->battleInfo.size();
        const bool played = session->onPlayBattle(record);
        // A valid record naming a configured battle plays that one, if there is one.
        fuzzCheck(!played || battle::BattleRecord::validate(*record), "only a valid record is played");
    }
    fuzzCheck(steps <= battle::BattleRecord::MAX_STEPS || !session->isInBattle(), "an overlong record is refused");
    if (session->isInBattle()) {
        // Preparation gives up after its time-out, the start waits about three seconds, and a step takes a few
        // seconds of game time at most (a skill's timeline, a walk, a wave's pause).
        const std::int64_t limitMs =
            battle::BattleManager::PREPARE_TIMEOUT_MS + 5000 + static_cast<std::int64_t>(steps) * 3000;
        for (std::int64_t t = 0; t < limitMs && !completed && session->isInBattle(); t += 30) {
            eng.loop.advance(30);
            jugglers.advanceTime(0.03);
        }
    }
    session.reset();
    fuzzCheck(!battle::BattleManager::isInBattle(), "no battle outlives its session");
}
