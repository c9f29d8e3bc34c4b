/*
 * Runs the window that lists server-launch activities as tabs and the chosen activity's award rows
 * beside its description. Pushed content is checked, stored in the model and, after a delay,
 * turned by initItem into tabs and rows, which m_actListArr and m_activityObj hold. Choosing a tab
 * puts its rows into the item list and sets their states from the player's conditions. Claim
 * answers, the repeating timer and each opening of the window then update rows, red dots and
 * countdown. The host's activity dot is kept up to date even while the window is closed.
 */
#include "events/openserver/OpenServerUI.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/document.h>

#include "base/DateUtil.h"
#include "base/JSONUtil.h"
#include "base/LooseJson.h"
#include "base/StringUtil.h"
#include "base/TimeUtil.h"
#include "engine/core/JugglerManager.h"
#include "events/openserver/OpenServerItem.h"
#include "events/openserver/OpenServerManager.h"
#include "events/vip/FirstChargeUI.h"
#include "game/GameContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/shop/openServer.h"
#include "platform/Log.h"
#include "scene/animation/AnimationCallback.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/list/LayoutSettings.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/widgets/KvScorllTxt.h"

namespace kv::events {

using namespace net::messages;

namespace {

constexpr double kSayX = -468, kSayY = -163, kSayWidth = 287, kSayHeight = 340;

bool truthy(const base::JsonValue* object, std::string_view key)
{
    return base::loose::truthy(base::loose::member(object, key));
}

std::string textOf(const base::JsonValue* object, std::string_view key)
{
    return base::loose::toText(base::loose::member(object, key));
}

} // namespace

// m_bg is made here because onParseUIComponent adds the background pieces to it while the layout
// is being built.
OpenServerUI::OpenServerUI(OpenServerManager& model, OpenServerHost& host, platform::EventLoop& loop)
    : IconItemUIBase(LAYOUT)
    , m_model(model)
    , m_host(host)
    , m_checkNoviceGuideTimer(loop)
    , m_bg(std::make_shared<scene::Sprite>())
{
    member("txtDeyName", m_txtDeyName);
    member("txt_time", m_txtTime);
    member("cmdClose", m_cmdClose);
    member("typelistPoint", m_typelistPoint);
    member("pointList", m_pointList);
}

OpenServerUI::~OpenServerUI() = default;

// Tries image buttons first, then pictures from this window's atlas, and leaves whatever remains
// to the base class.
ui::KvUIBase::DisplayObjectPtr OpenServerUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    if (auto made = ui::atlasChild(child, UI_RES))
        return made;
    return IconItemUIBase::getOtherComponent(child);
}

// Gathers the stretched images into m_bg, so the whole background can be flattened and placed as
// one object.
void OpenServerUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image))
        m_bg->addChild(object);
}

void OpenServerUI::onConstructed()
{
    m_bg->flatten();
    m_bg->setTouchable(false);
    // Index 0 keeps the background behind everything else in the window.
    addChildAt(m_bg, 0);
    // Blank sprites replace missing anchors, so the two lists below always have a parent.
    for (auto* point : {&m_typelistPoint, &m_pointList})
        if (!*point) {
            *point = std::make_shared<scene::Sprite>();
            addChild(*point);
        }
    m_firstChargeUI = ui::KvUIBase::create<FirstChargeUI>(m_model.config());
    m_listOpenServerItem = std::make_shared<ui::KvCommonList>(nullptr, 627, 455);
    m_pointList->addChild(m_listOpenServerItem);
    ui::LayoutSettings tabs;
    tabs.layoutAlignVertical = false;
    tabs.gap = 5;
    // The list height below comes to ceil(120 x 1.1) + 55 = 187. Its 55 is this padding, so the
    // two must change together.
    tabs.paddingTop = 55;
    tabs.paddingLeft = 55;
    // Tall enough for a whole tab below the top padding, enlarged as the selected one is: the list clips, and
    // a list only as tall as a plain tab cut the selected tab's title in half.
    m_typeList = std::make_shared<ui::KvCommonList>(
        nullptr, 980,
        static_cast<std::int32_t>(std::ceil(OpenServerListBar::TAB_HEIGHT * OpenServerListBar::SELECTED_SCALE)) + 55,
        tabs);
    m_typelistPoint->addChild(m_typeList);
    addListen();
}

void OpenServerUI::addListen()
{
    if (m_cmdClose)
        m_cmdClose->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickClose(); });
    m_typeList->addEventListener(ui::KvListChangeEvent::CHANGE, [this](scene::Event&) { onSelectMercenary(); });
    // Without a client only the button, the tab list and the timer are wired. The subscriptions
    // are kept in m_listeners, as their handlers hold a bare this.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_listeners.push_back(client->on<ActivityFetchAnswer>([this](const auto& cmd) { onActivityFetchAnswer(cmd); }));
        m_listeners.push_back(
            client->on<ActivityContentCheckNotify>([this](const auto& cmd) { onActCheckVersionNotify(cmd); }, 0));
    }
    // The timer runs whether or not the window is shown; onCheckNoviceGuide chooses the work for
    // each case.
    m_checkNoviceGuideTimer.startRepeating(TIMER_MS, [this] { onCheckNoviceGuide(); });
}

void OpenServerUI::onClickClose()
{
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()));
}

bool OpenServerUI::inWindow(std::string_view dateLimit)
{
    // Cuts the server time to whole seconds, so 1234567 ms becomes 1234000. countdownOf does the
    // same, which keeps the two on the same clock.
    const double now = std::floor(game::LocalPlayerManager::serverTimeMS() / 1000) * 1000;
    return base::DateUtil::isInSpaceTime(now, dateLimit);
}

std::string OpenServerUI::countdownOf(std::string_view dateLimit) const
{
    const double now = std::floor(game::LocalPlayerManager::serverTimeMS() / 1000) * 1000;
    const double left = base::DateUtil::spaceTime(now, dateLimit);
    // A limit already past gives a negative rest, which is shown as zero.
    return base::TimeUtil::getTimeStringMin(std::max(0.0, left)) +
           ui::DiversityManager::getString("activityUI", "overTimes");
}

void OpenServerUI::onActCheckVersionNotify(const ActivityContentCheckNotify& cmd)
{
    if (cmd.content.empty())
        return;
    rapidjson::Document doc;
    // The server's text goes through the one parser with a depth limit: nesting without end is refused, not
    // followed down the stack.
    if (const std::string error = base::JSONUtil::parse(doc, cmd.content);
        !error.empty() || !base::loose::truthy(&doc)) {
        platform::logWarning("events: the pushed content is not usable (" + error.substr(0, 200) +
                             "); the last one stays");
        return;
    }
    if (const base::JsonValue* list = base::loose::member(&doc, "activityList"); list && list->IsArray()) {
        // The limits are tested before anything is stored, so a refused push leaves the model and
        // the tabs as they were. Exactly MAX_ACTIVITIES activities, or MAX_ACTIVITY_ROWS rows in
        // one, still pass.
        bool tooMany = list->Size() > MAX_ACTIVITIES;
        for (const auto& activity : list->GetArray()) {
            const base::JsonValue* rows = base::loose::member(activity, "actList");
            tooMany = tooMany || (rows && rows->IsArray() && rows->Size() > MAX_ACTIVITY_ROWS);
        }
        if (tooMany) {
            platform::logWarning("events: the pushed content holds more than " + std::to_string(MAX_ACTIVITIES) +
                                 " activities or " + std::to_string(MAX_ACTIVITY_ROWS) +
                                 " rows in one; the last one stays");
            return;
        }
    }
    if (!cmd.isActivityOpen)
        m_model.setDynamicConfig(doc);
    // The rebuild is put off by REBUILD_DELAY. Until it runs, the tabs and rows are still those of
    // the previous build, even when the model already holds newer content.
    auto self = std::static_pointer_cast<OpenServerUI>(shared_from_this());
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->delayCall(scene::AnimationCallback::bind(self, &OpenServerUI::rebuild), REBUILD_DELAY);
    else
        platform::logWarning("events: no UI juggler; the tabs are not rebuilt");
}

// The order matters: the dot is worked out from the tabs and rows that initItem has just made.
// Passing false makes it a full check that can also put the dot out.
void OpenServerUI::rebuild()
{
    initItem();
    checkOutRedPiont(false);
}

// Throws away all tabs and rows and makes them anew from the model's content. With no usable
// activityList the window is left without tabs.
void OpenServerUI::initItem()
{
    m_typeList->clearAll(true);
    m_activityObj.clear();
    m_actListArr.clear();
    ++m_builds;
    // The description box is made on the first build and reused later. Before that it is null,
    // which is why other methods check m_txtSay.
    if (!m_txtSay) {
        m_txtSay = std::make_shared<ui::KvScorllTxt>("", kSayWidth, kSayHeight, true,
                                                     ui::GameFontManager::NORMAL_FONT_NAME, 24, 0xE8D39E, false, 50);
        m_txtSay->setX(kSayX);
        m_txtSay->setY(kSayY);
        m_txtSay->setVAlign("top");
        addChild(m_txtSay);
    }
    const base::JsonValue* content = m_model.dynamicConfig();
    const base::JsonValue* list = base::loose::member(content, "activityList");
    if (!base::loose::truthy(list) || !list->IsArray())
        return;
    for (const auto& activity : list->GetArray()) {
        // An activity gets a tab only if it has a code, an icon and a date limit, is not disabled,
        // and the server time lies inside that limit.
        if (!activity.IsObject() || !truthy(&activity, "activityCode") || !truthy(&activity, "iconRes") ||
            truthy(&activity, "isDisabled") || !truthy(&activity, "dateLimit") ||
            !inWindow(textOf(&activity, "dateLimit")))
            continue;
        const base::JsonValue* rows = base::loose::member(activity, "actList");
        // With visibleDone set, an activity disappears once nothing in it is open. Only a row
        // whose finishedCondition is present and not met counts as open, so two finished rows and
        // one without that condition mean no tab.
        if (truthy(&activity, "visibleDone")) {
            bool allDone = true;
            if (rows && rows->IsArray())
                for (const auto& row : rows->GetArray()) {
                    const base::JsonValue* finished = base::loose::member(row, "finishedCondition");
                    if (base::loose::truthy(finished) && !game::ConditionManager::checkConditionMap(finished).result) {
                        allDone = false;
                        break;
                    }
                }
            if (allDone)
                continue;
        }
        const std::string code = textOf(&activity, "activityCode");
        auto tab =
            std::make_shared<OpenServerListBar>(code, textOf(&activity, "iconRes"), textOf(&activity, "ActivityTitle"));
        m_actListArr.push_back(tab);
        m_typeList->addItem(tab);
        if (base::loose::truthy(rows) && rows->IsArray()) {
            // Rows are filed under the activity code. When a code comes twice, the later actList
            // replaces the earlier rows.
            auto& made = m_activityObj[code];
            made.clear();
            for (const auto& row : rows->GetArray()) {
                made.push_back(std::make_shared<OpenServerItem>(row, code));
                // The row is already in the vector, so size() - 1 is its own index: the first
                // button's name ends in _0. Claim answers address rows by the same index.
                made.back()->setDrawName("cmdDraw_" + code + "_" + std::to_string(made.size() - 1));
            }
        }
    }
}

void OpenServerUI::onSelectMercenary()
{
    const std::int32_t index = m_typeList->selectedIndex();
    // Choosing the tab already shown does nothing. onCloseUI sets the stored index to -1, so
    // reopening on the first tab passes this test.
    if (index == m_selectedTypeIndex)
        return;
    m_selectedTypeIndex = index;
    // Shrinks whichever tab was enlarged before the new one grows.
    for (const auto& tab : m_actListArr)
        if (tab->isSelect())
            tab->showMaxTween(false);
    auto tab = std::dynamic_pointer_cast<OpenServerListBar>(m_typeList->currentItem());
    if (!tab)
        return;
    if (!tab->isSelect())
        tab->showMaxTween(true);
    m_currActivity = tab->actCode();
    // The first-charge gift takes its name and description from the model's table, not from the
    // pushed content. The row list is hidden and the window's icon list becomes that of
    // FirstChargeUI.
    if (m_currActivity == FITST_GIFT_CODE) {
        if (m_txtDeyName)
            m_txtDeyName->setText(base::JSONUtil::getStr(m_model.config(), {"firstGift", "activityName"}));
        if (m_txtSay)
            m_txtSay->setText(base::StringUtil::htmlRender(
                                  base::JSONUtil::getStr(m_model.config(), {"firstGift", "activityDepict"})) +
                              "<BR><BR>");
        m_pointList->setVisible(false);
        m_iconAnchorList = m_firstChargeUI ? m_firstChargeUI->allIcons() : std::vector<SlotPtr>{};
        if (m_txtTime)
            m_txtTime->setText("");
        // Leaves before setActivity, which would show the row list again.
        return;
    }
    setActivity(m_currActivity);
}

void OpenServerUI::clear()
{
    if (m_txtDeyName)
        m_txtDeyName->setText("");
    if (m_txtSay)
        m_txtSay->setText("");
    // The rows still belong to m_activityObj and are added again at the next selection, so they
    // get false here, while tabs that go for good are cleared with true.
    m_listOpenServerItem->clearAll(false);
    // Forgetting the last countdown makes the next refeshTime write its text even if it is
    // unchanged.
    m_oldOverTimes.clear();
}

// Fills the window for one activity: texts and countdown first, then the rows, whose states are
// worked out from the player's conditions at this moment. The rows themselves were made by
// initItem.
void OpenServerUI::setActivity(const std::string& actCode)
{
    m_pointList->setVisible(true);
    clear();
    const base::JsonValue* activity = m_model.dynamicConfigByCode(actCode);
    if (m_txtDeyName)
        m_txtDeyName->setText(textOf(activity, "activityName"));
    // The world's text goes into markup: escaped, its line breaks kept.
    if (m_txtSay)
        m_txtSay->setText(base::StringUtil::htmlRender(textOf(activity, "remark")) + "<BR><BR>");
    if (m_txtTime) {
        // Despite its name, a set visibleDownTime hides the countdown; refeshTime follows the same
        // reading.
        if (truthy(activity, "visibleDownTime")) {
            m_txtTime->setVisible(false);
            m_txtTime->setText("");
        } else {
            m_txtTime->setVisible(true);
            m_txtTime->setText(countdownOf(textOf(activity, "dateLimit")));
        }
    }
    m_iconAnchorList.clear();
    // With awardType 1 the conditions are not consulted here, so each row keeps the state it
    // already has.
    const bool keepStates = base::loose::toInt(base::loose::member(activity, "awardType")) == 1;
    if (const auto it = m_activityObj.find(actCode); it != m_activityObj.end()) {
        for (const auto& row : it->second) {
            m_listOpenServerItem->addItem(row);
            row->refeshTitle();
            for (const auto& slot : row->getBagList())
                m_iconAnchorList.push_back(slot);
            const base::JsonValue* finished = base::loose::member(row->config(), "finishedCondition");
            if (!base::loose::truthy(finished) || keepStates)
                continue;
            const base::JsonValue* condition = base::loose::member(row->config(), "condition");
            // A met finishedCondition wins and gives 1. Otherwise a condition that is met gives 0
            // and one that is not gives -1. A row without a condition keeps its state.
            if (game::ConditionManager::checkConditionMap(finished).result)
                row->setButtonLabel(1);
            else if (base::loose::truthy(condition))
                row->setButtonLabel(game::ConditionManager::checkConditionMap(condition).result ? 0 : -1);
        }
    }
    if (m_txtSay)
        m_txtSay->setVerticalScrollPosition(0);
}

// Judges by the configuration and the player's conditions, not by the row's button, because rows
// of a tab that was never opened have had no state set. Activities with awardType 1 and rows
// without a condition never count.
bool OpenServerUI::isClaimable(const std::string& actCode, const OpenServerItem& row) const
{
    const base::JsonValue* activity = m_model.dynamicConfigByCode(actCode);
    if (!activity || base::loose::toInt(base::loose::member(activity, "awardType")) == 1)
        return false;
    const base::JsonValue* condition = base::loose::member(row.config(), "condition");
    if (!base::loose::truthy(condition))
        return false;
    if (game::ConditionManager::checkConditionMap(base::loose::member(row.config(), "finishedCondition")).result)
        return false;
    return game::ConditionManager::checkConditionMap(condition).result;
}

bool OpenServerUI::hasClaimable(const std::string& actCode) const
{
    const auto it = m_activityObj.find(actCode);
    if (it == m_activityObj.end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const auto& row) { return isClaimable(actCode, *row); });
}

void OpenServerUI::checkOutRedPiont(bool isTimer)
{
    // The timer only ever needs to light the dot, so it skips the search through all rows when the
    // dot is already lit. Calls with false always search and may put it out.
    if (isTimer && m_host.activityDotVisible())
        return;
    bool any = false;
    for (const auto& tab : m_actListArr)
        if (hasClaimable(tab->actCode())) {
            any = true;
            break;
        }
    m_host.setActivityDot(any);
}

void OpenServerUI::cheakTypeReadPint()
{
    for (const auto& tab : m_actListArr)
        tab->seTredPoint(hasClaimable(tab->actCode()));
}

void OpenServerUI::onActivityFetchAnswer(const ActivityFetchAnswer& cmd)
{
    if (thisUiIsShow())
        cheakTypeReadPint();
    const auto it = m_activityObj.find(cmd.activityCode);
    // The index comes from the server and is unsigned, so one upper bound check is enough before
    // it is used on the vector.
    if (it == m_activityObj.end() || cmd.activityIndex >= it->second.size())
        return;
    // The answer itself marks the row claimed, without asking the conditions again.
    it->second[cmd.activityIndex]->setButtonLabel(1);
    const base::JsonValue* activity = m_model.dynamicConfigByCode(cmd.activityCode);
    // Once every row shows its claimed mark, an activity with visibleDone loses its tab straight
    // away, without waiting for a rebuild.
    if (activity && truthy(activity, "visibleDone") &&
        std::all_of(it->second.begin(), it->second.end(), [](const auto& row) { return row->fetchedShown(); })) {
        const auto tab = std::find_if(m_actListArr.begin(), m_actListArr.end(),
                                      [&](const auto& t) { return t->actCode() == cmd.activityCode; });
        if (tab != m_actListArr.end()) {
            // A copy of the pointer is needed because erase makes the iterator invalid, and the
            // list must still be told which tab to remove.
            std::shared_ptr<OpenServerListBar> gone = *tab;
            m_actListArr.erase(tab);
            m_typeList->removeItem(gone, true);
        }
    }
    // The claimed award may have been the last one open, so the host's dot is worked out in full.
    checkOutRedPiont(false);
}

void OpenServerUI::refeshTime()
{
    const base::JsonValue* activity = m_model.dynamicConfigByCode(m_currActivity);
    if (!activity || !truthy(activity, "dateLimit"))
        return;
    const std::string text = countdownOf(textOf(activity, "dateLimit"));
    // The text control is written only when the countdown reads differently from last time.
    if (text != m_oldOverTimes && !truthy(activity, "visibleDownTime")) {
        m_oldOverTimes = text;
        if (m_txtTime)
            m_txtTime->setText(text);
    }
}

// While the window is shown the timer moves the countdown on; while it is closed it watches for a
// new claimable award.
void OpenServerUI::onCheckNoviceGuide()
{
    if (thisUiIsShow())
        refeshTime();
    else
        checkOutRedPiont(true);
}

// One expired activity is enough to rebuild all tabs. The return right after is required, because
// initItem empties m_actListArr while this loop is walking it.
void OpenServerUI::cheakActPass()
{
    for (const auto& tab : m_actListArr) {
        const base::JsonValue* activity = m_model.dynamicConfigByCode(tab->actCode());
        if (activity && truthy(activity, "dateLimit") && !inWindow(textOf(activity, "dateLimit"))) {
            initItem();
            checkOutRedPiont(false);
            return;
        }
    }
}

void OpenServerUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    cheakTypeReadPint();
    cheakActPass();
    m_typeList->setSelectBar(0, -1);
}

void OpenServerUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    // Set before the list is told, so a change event for index -1 finds equal values in
    // onSelectMercenary and ends there.
    m_selectedTypeIndex = -1;
    m_typeList->setSelectedIndex(-1);
}

void OpenServerUI::recoveryToInit()
{
    m_selectedTypeIndex = -1;
    m_typeList->setSelectedIndex(-1);
    // The rows leave the list before they are destroyed below.
    m_listOpenServerItem->clearAll(false);
    for (const auto& [code, rows] : m_activityObj)
        for (const auto& row : rows)
            row->destroy();
}

// Clears everything that belongs to the player. recoveryToInit has to come first, since it finds
// the rows to destroy through m_activityObj, which is emptied afterwards. The model loses its
// pushed content but keeps its table.
void OpenServerUI::leaveWorld()
{
    recoveryToInit();
    m_typeList->clearAll(true);
    m_activityObj.clear();
    m_actListArr.clear();
    m_currActivity.clear();
    m_iconAnchorList.clear();
    clear();
    m_model.clearDynamicConfig();
    m_host.setActivityDot(false);
}

// The pointer leads into m_activityObj and must not be kept across a rebuild or leaveWorld. Null
// means the code has no entry, which differs from an empty list of rows.
const std::vector<std::shared_ptr<OpenServerItem>>* OpenServerUI::rowsOf(const std::string& actCode) const
{
    const auto it = m_activityObj.find(actCode);
    return it == m_activityObj.end() ? nullptr : &it->second;
}

void OpenServerUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::events
