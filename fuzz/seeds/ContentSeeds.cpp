#include "fuzz/seeds/ContentSeeds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::fuzz::seeds {
namespace {

// A mail as the entry reads it: its id, type, send time and whether it expires, one byte each.
struct Mail {
    std::uint8_t id;
    std::uint8_t type;
    std::uint8_t sendTime;
    std::uint8_t expires;
};

// A notice of the mails: whole (the box is checked against it) or partial.
std::string notice(bool whole, const std::vector<Mail>& mails)
{
    std::string out{static_cast<char>(whole ? 0 : 1), static_cast<char>(mails.size())};
    for (const Mail& mail : mails) {
        for (std::uint8_t byte : {mail.id, mail.type, mail.sendTime, mail.expires})
            out += static_cast<char>(byte);
    }
    return out;
}

std::string removal(std::uint8_t id) { return {'\x02', static_cast<char>(id)}; }
std::string view(std::uint8_t id) { return {'\x03', static_cast<char>(id)}; }

} // namespace

// The first byte picks the part (even: chat content, odd: mail notices).
void chatMailSeeds(SeedWriter& out)
{
    out.target("chat_mail_content");
    const std::string chat(1, '\0');
    out.seed("chat-smileys", chat + "hello bad 坏蛋 a.b&@0&%3&$4&%8&$14&%20");
    out.seed("chat-markup", chat + "<font color='#f00'>x</font> &amp; <a<b>bad</b>&@1&%0&$99&%1&$2&%2147483648");
    std::string smileys = chat + std::string(700, 'x') + "&@";
    for (int i = 0; i < 40; ++i)
        smileys += (i ? "&$" : "") + std::to_string(i % 15) + "&%" + std::to_string(i);
    out.seed("chat-many-smileys", smileys);

    const std::string mail(1, '\x01');
    out.seed("mail-notices",
             mail + notice(true, {{1, 1, 5, 1}, {1, 1, 5, 1}, {2, 3, 6, 1}, {3, 4, 7, 0}, {4, 4, 8, 1}}) +
                 notice(false, {{5, 1, 1, 1}, {5, 1, 1, 1}, {6, 4, 2, 1}}) + removal(5) + view(1) + view(3));
    // A whole notice of 255 distinct mails, then a partial one of 255 of 97 ids, most listed more than once.
    std::vector<Mail> distinct;
    std::vector<Mail> repeated;
    for (int i = 0; i < 255; ++i) {
        const auto at = static_cast<std::uint8_t>(i);
        distinct.push_back({at, static_cast<std::uint8_t>(i % 5 + 1), at, 1});
        repeated.push_back({static_cast<std::uint8_t>(i % 97), static_cast<std::uint8_t>(i % 6),
                            static_cast<std::uint8_t>(i % 200), static_cast<std::uint8_t>(i % 2)});
    }
    out.seed("mail-flood", mail + notice(true, distinct) + notice(false, repeated));
}

// The first byte picks the part (even: pushed launch content, odd: a campaign table and the stages named).
void launchCampaignSeeds(SeedWriter& out)
{
    out.target("launch_campaign_content");
    const std::string launch(1, '\0');
    out.seed("launch-activities",
             launch +
                 R"({"activityList": [{"activityCode": 101, "iconRes": "a", "dateLimit": )"
                 R"("2020-01-01 00:00:00~2030-01-01 00:00:00", "actList": [{"actCode": "r1", "award": [1, 2, 3]}]}, )"
                 R"({"activityCode": "102", "isDisabled": true}]})");
    // Nested past the parser's depth limit.
    out.seed("launch-deep", launch + R"({"activityList":)" + std::string(600, '[') + std::string(600, ']') + "}");

    const std::string campaign(1, '\x01');
    out.seed("campaign-stages",
             campaign +
                 R"({"spCost": 1, "worldMap": [{"areaCode": "A", "areaName": "A", "levelMapList": [{"levelMapCode": )"
                 R"("L0", "playerLevel": 1, "actMapList": [{"actMapCode": "p0", "actType": 1}, {"actMapCode": "p1", )"
                 R"("actType": 2, "beforePlot": "x", "fixBattles": [{"fixBattleId": "f"}]}, {"actMapCode": "p2", )"
                 R"("actType": 5, "afterPlot": "y"}]}, {"levelMapCode": "L1", "playerLevel": 3, "actMapList": )"
                 R"([{"actMapCode": "q0", "actType": 1}]}]}]})"
                 "\np0\np1\nghost\n\nq0\np2\nL0\nA\n");
    out.seed("campaign-odd-table",
             campaign + R"({"worldMap":[{"levelMapList":[{"actMapList":[{"actMapCode":1},{},null,"p"]},7]},[]]})"
                        "\n1\np\n\n");
    // A stage the table does not hold, named by the position notice: the flow and the screen once sent it
    // to each other without end.
    out.regression("launch_campaign_content", "unknown-stage-sends-flow-and-screen-round",
                   campaign +
                       R"({"worldMap": [{"areaCode": "A", "levelMapList": [{"levelMapCode": "L0", "actMapList": )"
                       R"([{"actMapCode": "p0", "actType": 1}, {"actMapCode": "p1", "actType": 1}]}]}]})"
                       "\np0\nghost\n");
}

} // namespace kv::fuzz::seeds
