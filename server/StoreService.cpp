/*
 * Carries a payment report from the resource host's thread to the game server's loop, credits it
 * there inside a savepoint and answers with a status. A failure answers 503 and a refusal 403 at
 * once, while a credit waits for whenKept before it is acknowledged.
 */
#include "server/StoreService.h"

#include <exception>
#include <string>
#include <utility>

#include "server/GameServer.h"
#include "server/WorldState.h"
#include "server/features/VipFeature.h"

namespace kv::world {

ResourceHost::PayReceiver storeReceiver(platform::EventLoop& loop, std::function<GameServer*()> game)
{
    // The loop is captured by reference, so it must outlive the receiver.
    return [&loop, game = std::move(game)](std::string body, std::function<void(ResourceHost::PayAnswer)> answer) {
        loop.post([game, body = std::move(body), answer = std::move(answer)] {
            // Asked when the task runs, not when the report was posted, so a server replaced in
            // between is not used.
            GameServer* server = game();
            if (!server)
                return;
            VipFeature::Payment payment;
            try {
                WorldStore::Savepoint report(server->state().store());
                try {
                    payment = VipFeature::payNotice(*server, body);
                } catch (...) {
                    // The rows are rolled back with the savepoint; what memory held of them is read again.
                    server->state().forgetAll();
                    throw;
                }
                report.release();
            } catch (const std::exception& e) {
                server->log(std::string("payment report failed: ") + e.what());
                return answer({503, "not kept"});
            }
            if (payment.outcome == VipFeature::Payment::Refused) {
                server->log(payment.line);
                return answer({403, "refused"});
            }
            // A report that was credited earlier also gets 200, so a sender repeating it learns
            // that it is settled.
            const bool now = payment.outcome == VipFeature::Payment::Credited;
            server->whenKept([answer, now](bool kept) {
                answer(kept ? ResourceHost::PayAnswer{200, now ? "credited" : "credited before"}
                            : ResourceHost::PayAnswer{503, "not kept"});
            });
        });
    };
}

} // namespace kv::world
