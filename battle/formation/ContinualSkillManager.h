#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "base/KeyedMap.h"
#include "game/player/ConditionManager.h"
#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
namespace messages {
class PlayerChangeMatrixRequest;
class PlayerMatrixCheckNotify;
class SetDefaultMatrixAnswer;
} // namespace messages
} // namespace kv::net

namespace kv::battle {

// Site index (0..6, 0 the leader's) to hero id; an empty site has no entry.
using Formation = std::map<std::int32_t, std::string>;
// Site to hero type, as formations travel on the wire.
using FormationTypes = std::map<std::int32_t, std::int32_t>;

// One hero side that gains a link skill: two facing sides of neighbouring sites with the same colour.
struct LinkSkill {
    std::int32_t site = 0;
    std::int32_t color = 0;
    std::int32_t dir = 0; // 0 up, 1 down, 2 left, 3 right
    std::string merId;
    std::int32_t index = 0; // the pair's place in the adjacency table
    std::int32_t numShill = 0; // set by the formation screen: the record's place among its hero's records
    bool operator==(const LinkSkill&) const = default;
};

// The formation model: the server's formation of every kind, the edit copy of the one open on the formation
// screen, the default kind, the hero id used for each hero type, the link skills of a formation and the
// formation conditions. All static; it sends nothing itself. Kinds are MatrixEem values.
class ContinualSkillManager {
public:
    static constexpr std::int32_t MATRIX_MER_NUM = 7;
    static constexpr std::string_view COMMON_NEW_SKILL_LINE = "effectSound/ui/newSkillLine.mp3";
    // Two facing sides of neighbouring sites: (site, side) and (site, side), by link index.
    struct Adjacency {
        std::int32_t siteA, dirA, siteB, dirB;
    };
    static constexpr std::array<Adjacency, 8> utilArr{{
        {0, 0, 1, 1},
        {0, 1, 2, 0},
        {0, 2, 3, 3},
        {0, 3, 4, 2},
        {1, 2, 5, 3},
        {1, 3, 6, 2},
        {3, 0, 5, 1},
        {4, 0, 6, 1},
    }};

    ContinualSkillManager() = delete;

    // Lifecycle and server traffic.
    static void init(net::GameClient& client);
    static void init();
    static void onSetDefaultAnswer(const net::messages::SetDefaultMatrixAnswer& answer);
    static void applyMatrixCheck(const net::messages::PlayerMatrixCheckNotify& cmd);
    static void applySetDefault(std::int32_t matrixIndex);
    // Drops the stored formations and the edit copy.
    static void clearMartix();
    // Everything the player's session set goes (a new login); the link table stays.
    static void clearAll();
    // The link table and the listeners go too (the end of a run).
    static void clearConfig();

    // What the model refreshes after a new stored formation or default kind (the town's heroes, the campaign's
    // walking role); installed by whoever shows them.
    static std::function<void()> refreshTownHeroes;
    static std::function<void()> refreshCampaignRole;

    // Reading formations.
    static Formation* getOneMatrix(std::int32_t matrixStr, bool isClone = false);
    static void saveOneMatrix(std::int32_t matrixStr, const Formation* merIdObj);
    static FormationTypes getMatrixofType(std::int32_t matixStr, bool isClone = false);
    // The save of the open formation's edit copy as the server takes it.
    static std::shared_ptr<net::messages::PlayerChangeMatrixRequest> changeMatrixRequest(std::int32_t junctionCnt);
    // "" for an empty site (the Parts' null).
    static std::string getSiteMarId(std::int32_t index, const Formation* maxObj = nullptr);
    static std::int32_t getNumOfOnMartix(std::int32_t index, bool isclone);
    static bool checkMerIsOnMartix(std::int32_t matrixStr, std::string_view merId);
    static std::string isInMatrixByType(std::int32_t type, std::int32_t matrix);
    static bool isMatrixFightMercenary(std::int32_t matrixStr);
    static std::string getLeaderMerId(std::int32_t matrix = -1);
    // The configured default leader's hero id, "" when none.
    static std::string defaultLeaderMerId();
    static std::int32_t openNum() { return s_openNum; }
    static void setOpenNum(std::int32_t num) { s_openNum = num; }
    static const Formation* matrixClone() { return s_matrixClone ? &*s_matrixClone : nullptr; }
    static bool hasStoredMap() { return s_matrixObj.has_value(); }

    // Editing.
    static void creatMatrixClone();
    static void merUpMatrix(std::int32_t matrixStr, std::string_view merId);
    static void merDownMatrix(std::int32_t matrixStr, std::string_view merId);
    static void moveChangeMatrix(std::int32_t site, std::int32_t reSite);
    static std::int32_t upMatrixSite(std::int32_t matrixStr);
    static bool checkMatrixIsChanged();
    static void saveMatrix();
    static const std::vector<std::string>& getAllMercenaryList();
    // The hero id a pushed or saved site of that hero type names: the type's current hero id, else its first
    // configured one; "" when the type is unknown.
    static std::string heroIdOfType(std::int32_t type);
    // A formation from its wire form; sites whose type names no hero are left empty.
    static Formation formationOfTypes(const FormationTypes& types);

    // Link skills.
    static void initConfig(const base::JsonValue* config);
    static const base::JsonValue* getSkillConfigByType(std::int32_t mType);
    static const char* getDirStr(std::int32_t index);
    static std::int32_t getDirColorById(std::string_view merId, std::int32_t dir);
    static std::optional<std::string> getDirSkillCode(std::string_view merId, std::int32_t dir);
    static bool checkDirSkillIsOpen(std::string_view merId, std::int32_t dir, std::int32_t aloneRank = -1);
    static void skillUtil(std::vector<LinkSkill>* arr = nullptr, const Formation* martix = nullptr,
                          const std::map<std::int32_t, std::int32_t>* rankObj = nullptr);
    static std::int32_t sortFun(const LinkSkill& va, const LinkSkill& vb) { return va.site - vb.site; }
    // How many link skills the hero would add on the first free site of the open formation; a query only.
    static std::int32_t getCanConnSkill(std::string_view merId);

    // The fifteen formation conditions, as the condition registry calls them; init registers them.
    static void regCondition();
    static game::ConditionResult checkCondition(const std::string& conditionName, const base::JsonValue& checkValue);
    static constexpr std::array<std::string_view, 15> CONDITION_NAMES{"fightMercenary",
                                                                      "fightAnyMercenary",
                                                                      "notFightMercenary",
                                                                      "notFightAnyMercenary",
                                                                      "matrixFightMercenary",
                                                                      "matrixFightAnyMercenary",
                                                                      "matrixNotFightMercenary",
                                                                      "matrixNotFightAnyMercenary",
                                                                      "matrixFightMercenaryGE",
                                                                      "matrixFightMercenaryLE",
                                                                      "fightMercenaryGE",
                                                                      "fightMercenaryLE",
                                                                      "merOnMatirx",
                                                                      "maxJunctionCntGE",
                                                                      "maxJunctionCntLE"};

    // State the formation screen reads and writes.
    static bool isExpedition;
    static std::int32_t openUIEemStr;
    static std::int32_t defutMatrixIndex;
    static bool isBarMove;
    static bool conUIIsOpen;
    static std::vector<LinkSkill> skillArr;

private:
    static void changeMatrixMerId(std::int32_t t, const std::string& id);
    static void refushMartixByType(std::int32_t type);
    static bool checkIsRankOver(std::string_view merId, std::int32_t dir, std::int32_t rank);
    static std::map<std::int32_t, Formation>& storedMap();

    static std::int32_t s_openNum;
    static std::optional<std::map<std::int32_t, Formation>> s_matrixObj;
    static std::vector<std::string> s_allMercenaryList;
    static std::map<std::int32_t, const base::JsonValue*> s_skillObj;
    static std::shared_ptr<rapidjson::Document> s_skillTable;
    static std::map<std::int32_t, std::string> s_merIdTypeMap;
    static std::optional<Formation> s_matrixClone;
};

} // namespace kv::battle
