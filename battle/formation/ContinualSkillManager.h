#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/formation/FormationModel.h"

namespace kv::battle {

// The formation model's class-wide calls and constants: each call forwards to the run's FormationModel and holds
// nothing; without one there are no formations, no links and every condition fails.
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
    // The town's heroes and the campaign's walking role show the stored formations again.
    static void refreshTownHeroes();
    static void refreshCampaignRole();

    // Reading formations.
    static Formation* getOneMatrix(std::int32_t matrixStr, bool isClone = false);
    static void saveOneMatrix(std::int32_t matrixStr, const Formation* merIdObj);
    static FormationTypes getMatrixofType(std::int32_t matixStr, bool isClone = false);
    // The save of the open formation's edit copy as the server takes it.
    static std::shared_ptr<net::messages::PlayerChangeMatrixRequest> changeMatrixRequest(std::int32_t junctionCnt);
    // "" for an empty site.
    static std::string getSiteMarId(std::int32_t index, const Formation* maxObj = nullptr);
    static std::int32_t getNumOfOnMartix(std::int32_t index, bool isclone);
    static bool checkMerIsOnMartix(std::int32_t matrixStr, std::string_view merId);
    static std::string isInMatrixByType(std::int32_t type, std::int32_t matrix);
    static bool isMatrixFightMercenary(std::int32_t matrixStr);
    static std::string getLeaderMerId(std::int32_t matrix = -1);
    // The configured default leader's hero id, "" when none.
    static std::string defaultLeaderMerId();
    static std::int32_t openNum();
    static void setOpenNum(std::int32_t num);
    static const Formation* matrixClone();
    static bool hasStoredMap();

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
    static constexpr auto CONDITION_NAMES = FormationModel::CONDITION_NAMES;

    // State the formation screen reads and writes.
    static bool isExpedition();
    static void setExpedition(bool on);
    static std::int32_t openUIEemStr();
    static void setOpenUIEemStr(std::int32_t kind);
    static std::int32_t defutMatrixIndex();
    static void setDefutMatrixIndex(std::int32_t kind);
    static bool isBarMove();
    static void setBarMove(bool moving);
    static bool conUIIsOpen();
    static void setConUIIsOpen(bool open);
    static const std::vector<LinkSkill>& skillArr();
    static void setSkillArr(std::vector<LinkSkill> links);
};

} // namespace kv::battle
