#include "base/RunScope.h"

#include <utility>
#include <vector>

#include "platform/Log.h"

namespace kv::base {
namespace {

struct Hook {
    std::string name;
    std::function<void()> end;
};

// What ends runs, which belongs to none of them: the ends registered and whether they are running. Never
// destroyed: a hook left at exit (code that ran outside a run) holds services whose teardown dispatches events
// and returns objects to pools, statics that may already be gone by then; the process ends instead.
struct Ends {
    std::vector<Hook> hooks;
    bool ending = false;
};

Ends& ends()
{
    static auto* const made = new Ends;
    return *made;
}

std::vector<Hook>& hooks() { return ends().hooks; }

bool& endingFlag() { return ends().ending; }

} // namespace

void RunScope::atEnd(std::string_view name, std::function<void()> end)
{
    if (!end || registered(name))
        return;
    hooks().push_back(Hook{std::string(name), std::move(end)});
}

void RunScope::end()
{
    std::vector<Hook> ending = std::move(hooks());
    hooks().clear();
    // Nested ends (an end that ends the run again) leave the flag to the outer one.
    struct Ending {
        bool outer = !endingFlag();
        Ending() { endingFlag() = true; }
        ~Ending()
        {
            if (outer)
                endingFlag() = false;
        }
    } scope;
    for (auto it = ending.rbegin(); it != ending.rend(); ++it) {
        // One service failing to end must not keep the others alive past the run.
        try {
            it->end();
        } catch (const std::exception& error) {
            platform::logError("run: ending " + it->name + " failed: " + error.what());
        }
    }
}

bool RunScope::ending() { return endingFlag(); }

bool RunScope::registered(std::string_view name)
{
    for (const Hook& hook : hooks())
        if (hook.name == name)
            return true;
    return false;
}

std::size_t RunScope::size() { return hooks().size(); }

} // namespace kv::base
