#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "base/KeyedMap.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"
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

// What the formation model tells the rest of the game: a new stored formation or default kind changes the
// town's heroes and the campaign's walking role. The client implements it; each call may find nothing shown.
class FormationEnvironment {
public:
    virtual ~FormationEnvironment() = default;
    virtual void refreshTownHeroes() = 0;
    virtual void refreshCampaignRole() = 0;
};

// The run's formation model: the server's formation of every kind, the edit copy of the one open on the
// formation screen, the default kind, the hero id used for each hero type, the link skills of a formation and
// the formation conditions. It sends nothing itself. Kinds are MatrixEem values. The run makes one when the
// link table is registered and drops it with the battle feature; while it lives it is current(), which
// ContinualSkillManager's class-wide calls forward to.
class FormationModel {
public:
    static constexpr std::int32_t MATRIX_MER_NUM = 7;

    explicit FormationModel(FormationEnvironment* environment = nullptr);
    ~FormationModel();
    FormationModel(const FormationModel&) = delete;
    FormationModel& operator=(const FormationModel&) = delete;

    static FormationModel* current();

    // Lifecycle and server traffic.
    void init(net::GameClient& client);
    void onSetDefaultAnswer(const net::messages::SetDefaultMatrixAnswer& answer);
    void applyMatrixCheck(const net::messages::PlayerMatrixCheckNotify& cmd);
    void applySetDefault(std::int32_t matrixIndex);
    // Drops the stored formations and the edit copy.
    void clearMartix();
    // Everything the player's session set goes (a new login); the link table and the listeners stay.
    void clearAll();

    // Reading formations.
    Formation* getOneMatrix(std::int32_t matrixStr, bool isClone = false);
    void saveOneMatrix(std::int32_t matrixStr, const Formation* merIdObj);
    FormationTypes getMatrixofType(std::int32_t matixStr, bool isClone = false);
    std::shared_ptr<net::messages::PlayerChangeMatrixRequest> changeMatrixRequest(std::int32_t junctionCnt);
    std::string getSiteMarId(std::int32_t index, const Formation* maxObj = nullptr);
    std::int32_t getNumOfOnMartix(std::int32_t index, bool isclone);
    bool checkMerIsOnMartix(std::int32_t matrixStr, std::string_view merId);
    std::string isInMatrixByType(std::int32_t type, std::int32_t matrix);
    bool isMatrixFightMercenary(std::int32_t matrixStr);
    std::string getLeaderMerId(std::int32_t matrix = -1);
    std::int32_t openNum() const { return m_openNum; }
    void setOpenNum(std::int32_t num) { m_openNum = num; }
    const Formation* matrixClone() const { return m_matrixClone ? &*m_matrixClone : nullptr; }
    bool hasStoredMap() const { return m_matrixObj.has_value(); }

    // Editing.
    void creatMatrixClone();
    void merUpMatrix(std::int32_t matrixStr, std::string_view merId);
    void merDownMatrix(std::int32_t matrixStr, std::string_view merId);
    void moveChangeMatrix(std::int32_t site, std::int32_t reSite);
    std::int32_t upMatrixSite(std::int32_t matrixStr);
    bool checkMatrixIsChanged();
    void saveMatrix();
    const std::vector<std::string>& getAllMercenaryList();
    std::string heroIdOfType(std::int32_t type);
    Formation formationOfTypes(const FormationTypes& types);

    // Link skills.
    void initConfig(const base::JsonValue* config);
    const base::JsonValue* getSkillConfigByType(std::int32_t mType);
    std::int32_t getDirColorById(std::string_view merId, std::int32_t dir);
    std::optional<std::string> getDirSkillCode(std::string_view merId, std::int32_t dir);
    bool checkDirSkillIsOpen(std::string_view merId, std::int32_t dir, std::int32_t aloneRank = -1);
    void skillUtil(std::vector<LinkSkill>* arr = nullptr, const Formation* martix = nullptr,
                   const std::map<std::int32_t, std::int32_t>* rankObj = nullptr);
    std::int32_t getCanConnSkill(std::string_view merId);

    game::ConditionResult checkCondition(const std::string& conditionName, const base::JsonValue& checkValue);
    // Registers the fifteen formation conditions with the condition registry; each asks the current model.
    static void regCondition();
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
    // The leader when a formation has none: the number settings' default leader, when it names a hero.
    static std::string defaultLeaderMerId();

    // The town's heroes and the campaign's walking role show the stored formations again.
    void refreshTownHeroes();
    void refreshCampaignRole();

    // State the formation screen reads and writes.
    bool isExpedition() const { return m_isExpedition; }
    void setExpedition(bool on) { m_isExpedition = on; }
    std::int32_t openUIEemStr() const { return m_openUIEemStr; }
    void setOpenUIEemStr(std::int32_t kind) { m_openUIEemStr = kind; }
    std::int32_t defutMatrixIndex() const { return m_defutMatrixIndex; }
    void setDefutMatrixIndex(std::int32_t kind) { m_defutMatrixIndex = kind; }
    bool isBarMove() const { return m_isBarMove; }
    void setBarMove(bool moving) { m_isBarMove = moving; }
    bool conUIIsOpen() const { return m_conUIIsOpen; }
    void setConUIIsOpen(bool open) { m_conUIIsOpen = open; }
    const std::vector<LinkSkill>& skillArr() const { return m_skillArr; }
    void setSkillArr(std::vector<LinkSkill> links) { m_skillArr = std::move(links); }

private:
    void changeMatrixMerId(std::int32_t t, const std::string& id);
    void refushMartixByType(std::int32_t type);
    bool checkIsRankOver(std::string_view merId, std::int32_t dir, std::int32_t rank);
    std::map<std::int32_t, Formation>& storedMap();

    FormationEnvironment* m_environment;
    std::vector<net::CommandSubscription> m_listeners;
    bool m_isExpedition = false;
    std::int32_t m_openUIEemStr = 0;
    std::int32_t m_defutMatrixIndex = 0;
    bool m_isBarMove = false;
    bool m_conUIIsOpen = false;
    std::vector<LinkSkill> m_skillArr;
    std::int32_t m_openNum = 0;
    std::optional<std::map<std::int32_t, Formation>> m_matrixObj;
    std::vector<std::string> m_allMercenaryList;
    std::map<std::int32_t, const base::JsonValue*> m_skillObj;
    std::shared_ptr<rapidjson::Document> m_skillTable;
    std::map<std::int32_t, std::string> m_merIdTypeMap;
    std::optional<Formation> m_matrixClone;
};

} // namespace kv::battle
