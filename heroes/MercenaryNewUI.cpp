/*
 * Keeps one row per hero type and sorts the rows into an owned and a not-owned group, which fill
 * the scrolling list on either side of the separator. Server notices find their row through
 * m_barMap and set m_needSort when the order may have changed; sortMercenaryList then regroups
 * even while the window is hidden, but fills the list only while it shows. A tap leads to the
 * detail window or, for a summon, through confirm box, request and answer to the reveal and a
 * before-and-after comparison. The figures from before must be saved ahead of the request.
 */
#include "heroes/MercenaryNewUI.h"

#include <algorithm>
#include <cmath>

#include "base/Debugger.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/hero/HeroReveal.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "heroes/FullAttrUI.h"
#include "heroes/MercenaryNewBar.h"
#include "heroes/MercenaryNewGapBar.h"
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "kit/KitEventType.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/equip.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {

using base::JSONUtil;
using game::MercenaryManager;
using namespace net::messages;

namespace {

constexpr std::uint32_t kListenerPriority = 2;
constexpr std::string_view kUiList1 = "uiList_1";

ui::KvListBarListPtr packed(const std::vector<std::shared_ptr<MercenaryNewBar>>& rows)
{
    // Copies the row pointers into a list of the base type, so the groups themselves stay
    // untouched and can be sorted again later.
    auto list = std::make_shared<ui::KvListBarList>(rows.begin(), rows.end());
    return ui::KvMultiListBar::getMultiKvListItemBar(list, 2, 10, true);
}

// The owned group's order as one strict key: ready to summon first, then level and score descending, then type.
bool ownedBefore(const MercenaryNewBar& a, const MercenaryNewBar& b)
{
    const auto ra = MercenaryManager::allMercenaryInfoMapByType(a.mercenaryType());
    const auto rb = MercenaryManager::allMercenaryInfoMapByType(b.mercenaryType());
    const auto key = [](const MercenaryNewBar& bar, const MercenaryManager::InfoPtr& record) {
        // Tuples compare field by field and the larger goes first, so a ready hero at level 1, (1,
        // 1, ...), stands before an owned one at level 50, (0, 50, ...). The type is negated to
        // make equal rows run by ascending type. A row without a record gets the lowest level and
        // score and sinks to the end.
        return std::make_tuple(bar.mercenaryIsCall() ? 1 : 0, record ? static_cast<std::int64_t>(record->level) : -1,
                               record ? static_cast<std::int64_t>(record->score) : INT64_MIN, -bar.mercenaryType());
    };
    return key(a, ra) > key(b, rb);
}

bool notOwnedBefore(const MercenaryNewBar& a, const MercenaryNewBar& b)
{
    // NaN counts as 0 here because it compares false with everything, which would break the strict
    // ordering std::sort requires. Greater growth goes first, and equal growth falls back to
    // ascending type.
    const double ga = std::isnan(a.showGrowth()) ? 0 : a.showGrowth();
    const double gb = std::isnan(b.showGrowth()) ? 0 : b.showGrowth();
    if (ga != gb)
        return ga > gb;
    return a.mercenaryType() < b.mercenaryType();
}

// The version a row returns to at a reset: the type's rank-1 row.
std::string baseVersion(std::int32_t type)
{
    const auto* rows = MercenaryManager::getMercenaryListByType(type);
    if (!rows)
        return {};
    for (const auto* row : *rows) {
        if (JSONUtil::getInt(row, {"rank"}) == 1)
            return JSONUtil::getStr(row, {"id"});
    }
    // A type with no rank-1 row gives an empty id, and createMercenaryList leaves such a type out
    // of the roster.
    return {};
}

// The comparison pop-up's figures of a hero record; the rank is each side's own.
MercenaryNewUI::FullAttrInfo attributesOf(const game::MercenaryInfo& record)
{
    MercenaryNewUI::FullAttrInfo info = heroFigures(record);
    info.equipRank = record.equipRank;
    return info;
}

} // namespace

// The sprite for the background pieces is made here because onParseUIComponent already adds
// children to it while the layout is being read.
MercenaryNewUI::MercenaryNewUI(net::GameClient* client)
    : KvUIBase(LAYOUT)
    , m_client(client)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("buttonClose", m_buttonClose);
    member("tabBar", m_tabBar);
    member("poiintMerList", m_poiintMerList);
}

MercenaryNewUI::~MercenaryNewUI() = default;

ui::KvUIBase::DisplayObjectPtr MercenaryNewUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point has no picture of its own; it becomes an empty sprite that can hold
    // children, as poiintMerList later holds the list.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return ui::CommonComponentManager::getCommonCompenent(child);
}

void MercenaryNewUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The match is anywhere in the name, not just at its start. The collected pieces are placed
    // under everything else and flattened together in onConstructed.
    if (object && child.name.find("bg_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void MercenaryNewUI::onConstructed()
{
    m_merList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
    m_listChange = m_merList->subscribe(ui::KvListChangeEvent::CHANGE, [this](scene::Event&) { onSelectGoods(); });
    if (m_poiintMerList)
        m_poiintMerList->addChild(m_merList);
    m_gapBar = MercenaryNewGapBar::create();
    // The first tab is selected before the change listener exists, so this neither sorts the list
    // nor plays the sound. onShowUI does the first fill.
    if (m_tabBar)
        m_tabBar->setSelectedIndex(0);
    createMercenaryList();
    addChildAt(m_flateenSprite, 0);
    m_flateenSprite->flatten();
    if (m_tabBar) {
        for (std::int32_t i = 0; i < m_tabBar->numTabs(); ++i)
            if (auto* tab = m_tabBar->getTabAt(i))
                tab->setName("tab" + std::to_string(i));
        m_tabChange = m_tabBar->subscribe(kit::KitEventType::CHANGE, [this](scene::Event&) {
            tabBtnFun(m_tabBar->selectedIndex());
            engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
        });
    }
    if (m_buttonClose)
        m_closeTap = m_buttonClose->subscribe(scene::Event::TRIGGERED,
                                              [](scene::Event&) { ui::KvUIManager::closeUI(REG_UI_NAME); });
    // Without a client the list, tabs and close button still work, and upCall checks the pointer
    // again before sending. This return skips whatever follows it, so set-up that does not need
    // the client belongs above.
    if (!m_client) {
        base::Debugger::log("MercenaryNewUI: no game client; the roster hears no hero update");
        return;
    }
    m_listeners.push_back(m_client->on<MercenaryCheckNotify>([this](const MercenaryCheckNotify& n) { resetMerList(n); },
                                                             kListenerPriority));
    m_listeners.push_back(m_client->on<MercenaryEquipmentCheckNotify>(
        [this](const MercenaryEquipmentCheckNotify& n) { onEquipmentCheck(n); }, kListenerPriority));
    m_listeners.push_back(m_client->on<MercenaryUpgradeStarAnswer>(
        [this](const MercenaryUpgradeStarAnswer& n) { onUpgradeMercenary(n); }, kListenerPriority));
    m_listeners.push_back(m_client->on<MercenaryFitAnswer>(
        [this](const MercenaryFitAnswer& n) { onMercenaryFitAnswer(n); }, kListenerPriority));
}

void MercenaryNewUI::setEquipSurroundings(std::shared_ptr<const HeroEquipSurroundings> rules)
{
    // The rules may arrive before or after the rows are made: createMercenaryList hands the stored
    // pointer to new rows, and this loop hands it to existing ones. Each row is checked again
    // because its badge may depend on the rules.
    m_equipRules = std::move(rules);
    for (const auto& bar : m_barList) {
        bar->setEquipRules(m_equipRules);
        bar->checkUp();
    }
}

void MercenaryNewUI::createMercenaryList()
{
    m_barList.clear();
    for (const std::int32_t type : MercenaryManager::mercenaryTypeList()) {
        const auto* rows = MercenaryManager::getMercenaryListByType(type);
        if (!rows || rows->empty())
            continue;
        // A type whose second version (or only version) is disabled is not offered.
        const auto* second = rows->size() > 1 ? (*rows)[1] : rows->front();
        if (JSONUtil::getBoolean(second, {"isDisabled"}))
            continue;
        const std::string id = baseVersion(type);
        if (id.empty())
            continue;
        // m_barList and m_barMap share the same row objects: the list is what regroup sorts and
        // walks, the map finds a row by hero type for notices and the guide. A type skipped above
        // is in neither, so notices about it are passed over in resetMerList.
        auto bar = MercenaryNewBar::create(id);
        bar->setEquipRules(m_equipRules);
        // Rows are named by hero type, for the guide's marks and the player's taps.
        bar->setName("hero" + std::to_string(type));
        m_barList.push_back(bar);
        m_barMap[type] = bar;
    }
}

std::int32_t MercenaryNewUI::selectedType() const
{
    // Tab indices run one ahead of the formation rows because tab 0 shows everything: tab 2 gives
    // TYPE_CENTRE, which is 1. tabBtnFun holds the same mapping, so a change to the tabs must be
    // made in both.
    switch (m_tabBar ? m_tabBar->selectedIndex() : 0) {
    case 1:
        return TYPE_FRONT;
    case 2:
        return TYPE_CENTRE;
    case 3:
        return TYPE_BEHIND;
    default:
        return TYPE_ALL;
    }
}

void MercenaryNewUI::tabBtnFun(std::int32_t value)
{
    switch (value) {
    case 0:
        sortMercenaryList(TYPE_ALL);
        break;
    case 1:
        sortMercenaryList(TYPE_FRONT);
        break;
    case 2:
        sortMercenaryList(TYPE_CENTRE);
        break;
    case 3:
        sortMercenaryList(TYPE_BEHIND);
        break;
    default:
        break;
    }
}

void MercenaryNewUI::regroup(std::int32_t type)
{
    std::sort(m_barList.begin(), m_barList.end(),
              [](const auto& a, const auto& b) { return a->mercenaryType() < b->mercenaryType(); });
    m_owned.clear();
    m_notOwned.clear();
    for (const auto& bar : m_barList) {
        // A hero that is ready to summon has 0 stars but still belongs to the owned group. The
        // record is tested first, so a row without one always goes to the other group.
        const bool owned = bar->merInfo() && (bar->merInfo()->starNum > 0 || bar->mercenaryIsCall());
        // Every type counts for the badge, whatever the tab shows.
        if (owned)
            m_haveBarMap[bar->mercenaryType()] = bar;
        // The filter comes after the entry in m_haveBarMap on purpose. With the front tab chosen,
        // an owned hero of the centre row is left out of both groups but still counts in
        // anyRowCanUp. Entries are only added here; recoveryToInit empties the map.
        if (type != TYPE_ALL && JSONUtil::getInt(bar->mercenaryConfig(), {"row"}) != type)
            continue;
        (owned ? m_owned : m_notOwned).push_back(bar);
    }
    std::sort(m_owned.begin(), m_owned.end(), [](const auto& a, const auto& b) { return ownedBefore(*a, *b); });
    std::sort(m_notOwned.begin(), m_notOwned.end(),
              [](const auto& a, const auto& b) { return notOwnedBefore(*a, *b); });
}

void MercenaryNewUI::fillList()
{
    // This appends to the list, so the caller must have cleared it, as sortMercenaryList does;
    // otherwise rows would be added twice. The separator is added even when a group is empty.
    m_merList->addItems(packed(m_owned));
    m_merList->addDisplayItem(m_gapBar);
    m_merList->addItems(packed(m_notOwned));
    m_needSort = false;
}

void MercenaryNewUI::sortMercenaryList(std::int32_t type)
{
    // While the window is hidden the list stays empty after this and m_needSort keeps its value,
    // so further notices go on regrouping and the owned rows stay current. Showing the window
    // sorts again and fills the list.
    m_merList->clearAll(false);
    regroup(type);
    if (thisUiIsShow())
        fillList();
}

void MercenaryNewUI::resetMerList(const MercenaryCheckNotify& cmd)
{
    for (const auto& wire : cmd.mercenaryList) {
        if (!wire)
            continue;
        const auto* row = MercenaryManager::getMercenaryConfig(wire->mercenaryId);
        if (!row)
            continue;
        const std::int32_t type = JSONUtil::getInt(row, {"type"});
        const auto it = m_barMap.find(type);
        if (it == m_barMap.end())
            continue;
        MercenaryNewBar& bar = *it->second;
        if (bar.merInfo() && (bar.merInfo()->level != wire->level || bar.merInfo()->score != wire->score))
            m_needSort = true;
        // The by-type record: kept in place by the hero model, so the row always reads the current values.
        bar.setMerInfo(MercenaryManager::allMercenaryInfoMapByType(type));
        // A first star ends the ready state, which is the leading sort key, so the row has to
        // move. This test and the next read what the row held until now and must stay ahead of the
        // redraw below.
        if (!bar.hasMercenary() && wire->starNum == 1)
            m_needSort = true;
        // At 0 stars growth sets the place among the heroes not yet summoned, and enough of it
        // makes the hero ready and moves it to the owned group. With 20 shown, an incoming 25 asks
        // for a sort.
        if (wire->starNum == 0 && wire->growth > bar.showGrowth())
            m_needSort = true;
        // setMercenaryShow does nothing for the id the row already shows, so new figures for the
        // same version need the explicit refresh. A different id means the hero changed version.
        if (bar.mercenaryId() == wire->mercenaryId)
            bar.refreshMercenaryShow();
        else
            bar.setMercenaryShow(wire->mercenaryId);
    }
    // Regroups every type (the badge's owned rows) and refills with the tab the player has chosen.
    if (m_needSort)
        sortMercenaryList(selectedType());
}

void MercenaryNewUI::onEquipmentCheck(const MercenaryEquipmentCheckNotify& cmd)
{
    const auto detail = ui::KvUIManager::getRegedUIInstance(ui::WindowName::mercenaryNewInfoUI);
    // The rows are redrawn only while the roster or the hero detail is on display; with both
    // hidden the notice is dropped here.
    if (!thisUiIsShow() && !(detail && detail->thisUiIsShow()))
        return;
    for (const auto& entry : cmd.mercEquipments) {
        if (!entry)
            continue;
        // Entries carry a version's id while m_barMap is keyed by hero type, so the rows are
        // searched by the id they show now.
        for (const auto& bar : m_barList) {
            if (bar->mercenaryId() == entry->mercenaryId)
                bar->refreshMercenaryShow();
        }
    }
}

void MercenaryNewUI::onSelectGoods()
{
    // The separator is no MercenaryNewBar, so selecting it gives null here and also clears the
    // remembered row.
    auto bar = std::dynamic_pointer_cast<MercenaryNewBar>(m_merList->currentItem());
    m_currrntMerBar = bar;
    if (!bar)
        return;
    // Ready heroes must be handled before the star check further down, which would turn them away
    // because they have 0 stars. The price is the first entry of the star cost list, and too
    // little gold ends the tap before the box opens.
    if (bar->mercenaryIsCall()) {
        const std::int32_t cost = JSONUtil::getInt(bar->mercenaryConfig(), {"starSetting", "starGoldCostList", 0});
        if (!game::LocalPlayerManager::checkPlayerGold(cost, true))
            return;
        const std::string text = ui::DiversityManager::getString("MercenaryUI", "confromCall",
                                                                 std::vector<std::string>{std::to_string(cost)});
        // The hero's id travels with the box and comes back in info.pars, so a later selection
        // cannot change which hero is summoned. It has to be passed as a std::string, since
        // upCall's any_cast accepts exactly that type and gives up on any other.
        ui::MessageManager::showConfirmMessage(
            text, "", [this](ui::ConfirmBoxReturnInfo& info) { upCall(info); }, bar->mercenaryId(), false);
        return;
    }
    if (!bar->merInfo() || bar->merInfo()->starNum < 1)
        return;
    // The roster must close before the detail opens: onCloseUI closes a detail window that is
    // showing, so the other order would shut it again at once.
    ui::KvUIManager::closeUI(REG_UI_NAME);
    if (auto detail = std::dynamic_pointer_cast<MercenaryNewInfoUI>(
            ui::KvUIManager::centerShowUI(ui::WindowName::mercenaryNewInfoUI, true))) {
        detail->clearUI();
        detail->setMerInfo(bar->merInfo());
        detail->refeshInfo(bar->mercenaryId(), bar->mercenaryConfig());
    }
}

void MercenaryNewUI::upCall(ui::ConfirmBoxReturnInfo& info)
{
    if (!info.confirm)
        return;
    const std::string* id = std::any_cast<std::string>(&info.pars);
    if (!id)
        return;
    // The snapshot has to be taken before the request goes out. The hero model updates the record
    // in place, so once the answer has arrived the old figures can no longer be read from it.
    saveLeftFullInfo(*id);
    auto request = std::make_shared<MercenaryUpgradeStarReq>();
    request->mercenaryId = *id;
    if (m_client)
        m_client->sendNetComamnd(request);
}

void MercenaryNewUI::onUpgradeMercenary(const MercenaryUpgradeStarAnswer& cmd)
{
    if (!parent() || !cmd.oldInfo)
        return;
    const auto* row = MercenaryManager::getMercenaryConfig(cmd.mercenaryId);
    const auto record = MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(row, {"type"}, -1));
    // Only a summon is announced here, which is a star upgrade that started from 0 stars. An old
    // record with 2 stars, for example, ends here without reveal or comparison.
    if (!record || cmd.oldInfo->starNum != 0)
        return;
    ui::KvUIManager::showUI(ui::WindowName::mercenaryAddUI, true, false, kUiList1);
    if (auto* reveal =
            dynamic_cast<game::HeroReveal*>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::mercenaryAddUI).get()))
        reveal->starShowMercenary(cmd.mercenaryId, false);
    // By now the record holds the new figures, so it supplies the right side of the comparison;
    // the left side was stored by upCall.
    saveRightFullInfo(record->mercenaryId);
    showFullAttr();
}

void MercenaryNewUI::onMercenaryFitAnswer(const MercenaryFitAnswer& cmd)
{
    if (!cmd.isDone || cmd.fitType != 2)
        return;
    const auto results = ui::KvUIManager::getRegedUIInstance(ui::WindowName::GemGetGoodsUI);
    const auto battle = ui::KvUIManager::getRegedUIInstance(ui::WindowName::battleUI);
    const auto loading = ui::KvUIManager::getRegedUIInstance(ui::WindowName::battleLoadingUI);
    // One of these windows being up is enough to leave the reveal out. The battle counts as up
    // while it has a parent, the other two while they are shown.
    if ((results && results->thisUiIsShow()) || (battle && battle->parent()) || (loading && loading->thisUiIsShow()))
        return;
    ui::KvUIManager::showUI(ui::WindowName::mercenaryAddUI, true, false, kUiList1);
    if (auto* reveal =
            dynamic_cast<game::HeroReveal*>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::mercenaryAddUI).get()))
        reveal->starShowMercenary(cmd.fittedMercId, true);
}

void MercenaryNewUI::saveLeftFullInfo(const std::string& merId)
{
    const auto* row = MercenaryManager::getMercenaryConfig(merId);
    const auto record = MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(row, {"type"}, -1));
    if (!record)
        return;
    // The figures are copied by value, so later changes to the record do not reach the left side.
    // The rank comes from the configuration row of the given version.
    FullAttrInfo info = attributesOf(*record);
    info.rank = JSONUtil::getInt(row, {"rank"});
    m_leftInfo = info;
}

void MercenaryNewUI::saveRightFullInfo(const std::string& ownerId)
{
    // Starting from a fresh value means a hero without a record leaves default figures on the
    // right side, not those of an earlier summon.
    m_rightInfo = FullAttrInfo{};
    const auto* row = MercenaryManager::getMercenaryConfig(ownerId);
    const auto record = MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(row, {"type"}, -1));
    if (!record)
        return;
    m_rightInfo = attributesOf(*record);
    FullAttrInfo& info = *m_rightInfo;
    info.rank = record->equipRank;
    if (const auto* skills = JSONUtil::getObject(row, {"starSkills"}); skills && skills->IsArray()) {
        for (const auto& entry : skills->GetArray()) {
            // The skill is the one listed for the record's current star count: at 1 star, the
            // entry whose starNum is 1. The loop does not stop at a match, so the last of several
            // would win; with no match skillCode stays as attributesOf left it.
            if (JSONUtil::getInt(&entry, {"starNum"}) == static_cast<std::int32_t>(record->starNum))
                info.skillCode = JSONUtil::getStr(&entry, {"skillCode"});
        }
    }
}

void MercenaryNewUI::showFullAttr() { openComparison(m_leftInfo, m_rightInfo, game::FullAttrTypeList::EYES); }

bool MercenaryNewUI::anyRowCanUp()
{
    bool any = false;
    for (const auto& [type, bar] : m_haveBarMap) {
        // The check runs for each row even after one was found that can improve, because it also
        // brings that row's own badge up to date. Leaving the loop early would leave later badges
        // stale.
        bar->checkUp();
        any = any || bar->isCanUp();
    }
    return any;
}

void MercenaryNewUI::onShowUI()
{
    KvUIBase::onShowUI();
    if (auto detail = ui::KvUIManager::getRegedUIInstance(ui::WindowName::mercenaryNewInfoUI);
        detail && detail->thisUiIsShow())
        ui::KvUIManager::closeUI(ui::WindowName::mercenaryNewInfoUI);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    for (const auto& [type, bar] : m_haveBarMap)
        bar->checkUp();
    // This must be read before the index is set back. Going from tab 2 to 0 fires the change
    // listener, which sorts; on tab 0 nothing changes, so tabBtnFun is called directly, or a list
    // emptied while hidden would stay empty. Without a tab bar the direct call is made as well.
    const bool changed = m_tabBar && m_tabBar->selectedIndex() != 0;
    if (m_tabBar)
        m_tabBar->setSelectedIndex(0);
    // A change of tab already rebuilt the list through its listener.
    if (!changed)
        tabBtnFun(0);
}

void MercenaryNewUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    if (auto detail = ui::KvUIManager::getRegedUIInstance(ui::WindowName::mercenaryNewInfoUI);
        detail && detail->thisUiIsShow())
        ui::KvUIManager::closeUI(ui::WindowName::mercenaryNewInfoUI);
}

void MercenaryNewUI::recoveryToInit()
{
    MercenaryManager::clearAll();
    // Makes the next player's first hero notice regroup the rows, even if its values alone would
    // not ask for it.
    m_needSort = true;
    m_haveBarMap.clear();
    m_merList->clearAll(false);
    m_owned.clear();
    m_notOwned.clear();
    // Every row goes back to its first version, without a record, badge or stars of the last player.
    for (const auto& [type, bar] : m_barMap) {
        // The row objects are kept, so m_barMap and m_barList stay valid. The id is overwritten
        // before setMercenaryShow because that call ignores an id the row already has; a row
        // already at its rank-1 version would otherwise not be redrawn.
        bar->setMerInfo(nullptr);
        bar->setMercenaryId("");
        bar->setMercenaryShow(baseVersion(type));
        bar->hideUpBadge();
    }
}

std::optional<scene::Point> MercenaryNewUI::getElementPoint(std::string_view targetName, scene::Point* resultPoint)
{
    if (targetName.size() > 2 && targetName.find("s_") != std::string_view::npos) {
        // The digits after the two-character prefix are the hero type: "s_12" looks up type 12.
        const auto it = m_barMap.find(static_cast<std::int32_t>(JSONUtil::textToNumber(targetName.substr(2))));
        scene::Point point{0, 0};
        if (it != m_barMap.end() && it->second->parent() && m_poiintMerList) {
            // Adds up the positions of the list's holder, the row's parent and the row. With the
            // holder at x 20, the parent at 0 and the row at 530, x is 550. A row that is not in
            // the list, for example one hidden by the tab filter, gives (0, 0), and the base class
            // is not asked.
            point.x = m_poiintMerList->x() + it->second->x() + it->second->parent()->x();
            point.y = m_poiintMerList->y() + it->second->y() + it->second->parent()->y();
        }
        if (resultPoint)
            *resultPoint = point;
        return point;
    }
    return KvUIBase::getElementPoint(targetName, resultPoint);
}

} // namespace kv::heroes
