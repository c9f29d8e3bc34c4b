// Outside JSON of the new screens: the first byte picks the part.
// - Launch events: the pushed activity content (8194), parsed as the events window does and written into the
//   model, then looked up by code.
// - Campaign: a campaign table (the text up to the first line feed) and, one a line, the stages the server
//   names in its position notices (613) and pass answers (612), each followed by a GO tap of the pass flow on a
//   screen that, like the campaign screen, hands a stage it has no piece for back to the flow. However the
//   table and the notices read, every look-up ends and the two never send each other round without end.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "events/openserver/OpenServerManager.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "game/map/ActMapManager.h"
#include "net/messages/map/actMap.h"
#include "platform/Log.h"
#include "world/StagePassFlow.h"

namespace {

using namespace kv;

// The campaign screen as the flow sees it: it keeps the role where the flow puts it.
class RecordingScreen : public world::StagePassView {
public:
    explicit RecordingScreen(const game::CampaignModel& model)
        : m_model(model)
    {
    }
    std::int32_t playerSp() const override { return 100; }
    std::int32_t playerLevel() const override { return 99; }
    bool isOpenUI() const override { return true; }
    bool onStage() const override { return true; }
    bool isCreatePath() const override { return false; }
    const std::string& roleAtPieceCode() const override { return m_role; }
    std::string shownLevelMapCode() const override { return m_levelMap; }
    void playSound(std::string_view) override { }
    void showBox(Box, std::vector<std::string>, std::function<void()>) override { }
    bool openWindow(std::string_view) override { return false; }
    void closeWindow(std::string_view) override { }
    void showLevelMapPass(const std::string&, const std::string&) override { }
    // As the campaign screen does: a stage it has no piece for sends it back to the flow for the player's own.
    void setRolePiece(const std::string& code, bool) override
    {
        if (m_model.getActMapConfig(code)) {
            m_role = code;
            return;
        }
        fuzz::fuzzCheck(++m_depth < 8, "the flow and the screen never send each other round without end");
        if (flow)
            flow->checkActMap(false);
        --m_depth;
    }
    world::StagePassFlow* flow = nullptr;
    void setLevelMap(const std::string& levelMapCode) override { m_levelMap = levelMapCode; }
    void refreshMapFriends() override { }
    void checkNextPath(const std::string&) override { }
    void setPassedActMapIndex(std::int32_t) override { }
    double showEntryEffect(std::int32_t) override { return 0; }
    void showAddExpEffect(std::int32_t) override { }
    void showAddGoldEffect(std::int32_t) override { }
    void showGains(const Gains&) override { }
    void showLevelUpEffect() override { }
    std::array<double, 2> showTeleport() override { return {0, 0}; }
    void hideExpBarTip() override { }
    void checkGuide() override { }

private:
    const game::CampaignModel& m_model;
    std::string m_role;
    std::string m_levelMap;
    int m_depth = 0;
};

void launch(std::string_view content)
{
    rapidjson::Document doc;
    if (!base::JSONUtil::parse(doc, content).empty())
        return;
    events::OpenServerManager model;
    model.setDynamicConfig(doc);
    for (const char* code : {"1", "101", "", "x"})
        (void)model.dynamicConfigByCode(code);
    model.clearDynamicConfig();
}

void campaign(std::string_view text)
{
    const std::size_t end = text.find('\n');
    rapidjson::Document table;
    if (!base::JSONUtil::parse(table, text.substr(0, end)).empty())
        return;
    game::CampaignModel model({}, 7);
    model.initConfig(&table);
    RecordingScreen screen(model);
    world::ActMapEnvironment environment;
    std::size_t sent = 0;
    world::StagePassFlow flow(model, screen, environment, {}, [&sent](std::shared_ptr<net::NetCommand>) { ++sent; });
    screen.flow = &flow;
    std::string_view lines = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    for (int n = 0; !lines.empty() && n < 64; ++n) {
        const std::size_t cut = lines.find('\n');
        const std::string code(lines.substr(0, cut));
        lines = cut == std::string_view::npos ? std::string_view() : lines.substr(cut + 1);
        net::messages::ActMapPassCheckNotify check;
        check.playerAtActMapCode = code;
        model.onActMapPassCheck(check);
        flow.onActMapCheck(check);
        // The watchdog's end, as if the request before went unanswered.
        flow.checkActMap(false);
        (void)model.getNextActMapConfig(code);
        (void)model.getNextActMapAreaConfig(code);
        (void)model.getActMapIndex(code);
        (void)model.getLevelConfigByActMapCode(code);
        net::messages::PassActMapAnswer answer;
        answer.actMapCode = code;
        answer.isPassed = n % 2 == 0;
        answer.isNewPass = n % 3 == 0;
        flow.onActMapPassAnswer(answer);
        flow.onClickGO();
    }
    flow.reset();
}

} // namespace

void kv::fuzz::fuzzLaunchCampaignContent(std::span<const std::uint8_t> data)
{
    platform::setLogLevel(platform::LogLevel::Off);
    if (data.empty())
        return;
    const std::string_view rest(reinterpret_cast<const char*>(data.data()) + 1, data.size() - 1);
    if (data[0] % 2 == 0)
        launch(rest);
    else
        campaign(rest);
}
