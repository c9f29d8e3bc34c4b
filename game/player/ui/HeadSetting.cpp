/*
 * Runs the head picker: a VIP grid and a common grid of HeadIconBar cells, with one pick shared by
 * both. Layout parsing supplies titles, anchors and backgrounds, onConstructed then creates the
 * lists and subscribes to them, and freshList fills them with cells. A selection passes through
 * onSelect, which checks the VIP level, moves the enlargement from the old cell to the new one and
 * reports the index. m_headIndex is the pick that other code reads, while m_oldIndex remembers
 * which cell to shrink next.
 */
#include "game/player/ui/HeadSetting.h"
#include "game/player/ui/PlayerScreensArt.h"

#include "engine/sound/GameSoundManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/ui/HeadIconBar.h"
#include "game/player/ui/HeadManager.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "scene/display/Quad.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/list/LayoutSettings.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

namespace {

// At four a row, the 6 VIP heads need two rows and the 10 common heads three.
constexpr std::int32_t kPerRow = 4;
constexpr double kSpace = 10;
constexpr std::uint32_t kNoTint = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x666666;

// A missing player record counts as level 0, which leaves the VIP heads grey and locked.
std::uint32_t vipLevel()
{
    const auto& player = LocalPlayerManager::localPlayerInfo();
    return player ? player->vipLevel : 0;
}

} // namespace

// m_flateenSprite is made here because parsing the layout already adds children to it.
HeadSetting::HeadSetting()
    : KvUIBase(LAYOUT)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    PlayerScreensArt::preload();
    member("txt_vipTitle", m_txtVipTitle);
    member("txt_commonTitle", m_txtCommonTitle);
    member("pointVip", m_pointVip);
    member("pointCommon", m_pointCommon);
    // The cells are made from their own layout when the picker first opens.
    ui::LayoutLibrary::load(HeadIconBar::LAYOUT, [](bool) {});
}

HeadSetting::~HeadSetting() = default;

// Null when no window is registered under the name or the registered one is of another type.
HeadSetting* HeadSetting::inc()
{
    return dynamic_cast<HeadSetting*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
}

// -1 stands for both no picker and nothing picked.
std::int32_t HeadSetting::HeadIndex()
{
    const HeadSetting* picker = inc();
    return picker ? picker->m_headIndex : -1;
}

// Forgets only the reported pick; the enlarged cell and m_oldIndex stay, unlike in recoveryToInit.
void HeadSetting::clearHeadIndex()
{
    if (HeadSetting* picker = inc())
        picker->m_headIndex = -1;
}

// Location points become empty sprites, so that pointVip and pointCommon can hold the lists.
ui::KvUIBase::DisplayObjectPtr HeadSetting::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

// Gathers each object with "bg" anywhere in its name into one sprite, which init flattens and puts
// at the bottom.
void HeadSetting::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && child.name.find("bg") != std::string::npos)
        m_flateenSprite->addChild(object);
    KvUIBase::onParseUIComponent(child, object);
}

// init must come first: addListen dereferences the two lists it creates.
void HeadSetting::onConstructed()
{
    init();
    addListen();
}

void HeadSetting::init()
{
    if (m_txtVipTitle)
        m_txtVipTitle->setText(ui::DiversityManager::getString("playerSetting", "vipHead"));
    if (m_txtCommonTitle)
        m_txtCommonTitle->setText(ui::DiversityManager::getString("playerSetting", "commonHead"));
    m_headIndex = -1;
    ui::LayoutSettings settings;
    settings.layoutAlignVertical = true;
    settings.gap = 10;
    settings.paddingTop = 55;
    settings.paddingLeft = 55;
    m_vipHead = std::make_shared<ui::KvCommonList>(nullptr, 500, 220, settings);
    m_commonHead = std::make_shared<ui::KvCommonList>(nullptr, 500, 220, settings);
    // A layout without the anchor still gets a working list, placed at the window's origin.
    if (!m_pointVip) {
        m_pointVip = std::make_shared<scene::Sprite>();
        addChild(m_pointVip);
    }
    if (!m_pointCommon) {
        m_pointCommon = std::make_shared<scene::Sprite>();
        addChild(m_pointCommon);
    }
    m_pointVip->addChild(m_vipHead);
    m_pointCommon->addChild(m_commonHead);
    // Parsing has collected the backgrounds by now; index 0 draws them behind everything else.
    ui::BoxSupport::flattenBackground(*m_flateenSprite);
    addChildAt(m_flateenSprite, 0);
}

// The callbacks capture this, so the handles are kept as members and must not outlive the window.
// The flag tells onSelect which grid changed.
void HeadSetting::addListen()
{
    m_vipChange = m_vipHead->subscribe(ui::KvListChangeEvent::CHANGE, [this](scene::Event&) { onSelect(true); });
    m_commonChange = m_commonHead->subscribe(ui::KvListChangeEvent::CHANGE, [this](scene::Event&) { onSelect(false); });
}

void HeadSetting::removeListen()
{
    m_vipChange = {};
    m_commonChange = {};
}

// Builds the cells once; later calls only refresh the VIP tint, since the player's level may have
// changed in between.
void HeadSetting::freshList()
{
    // Not built before its layout arrived.
    if (!m_vipHead || !m_commonHead)
        return;
    if (m_vipList && m_commonList) {
        setVipIcoin();
        return;
    }
    m_vipList = std::make_shared<ui::KvListBarList>();
    for (std::int32_t i = HeadManager::FIRST_VIP_HEAD; i <= HeadManager::MAX_HEAD_INDEX; ++i)
        m_vipList->push_back(std::make_shared<HeadIconBar>(i));
    m_vipHead->clearAll();
    m_vipHead->addItems(ui::KvMultiListBar::getMultiKvListItemBar(m_vipList, kPerRow, kSpace, true));
    m_commonList = std::make_shared<ui::KvListBarList>();
    for (std::int32_t i = 0; i < HeadManager::FIRST_VIP_HEAD; ++i)
        m_commonList->push_back(std::make_shared<HeadIconBar>(i));
    m_commonHead->clearAll();
    m_commonHead->addItems(ui::KvMultiListBar::getMultiKvListItemBar(m_commonList, kPerRow, kSpace, true));
    // Has to follow addItems, because the tint reaches the cells through the rows of m_vipHead and
    // not through m_vipList.
    setVipIcoin();
    const auto& player = LocalPlayerManager::localPlayerInfo();
    // Starts from the head in use, so the first pick shrinks that cell; -1 matches no cell.
    m_oldIndex = player ? player->currHeadIndex : -1;
}

// Flattens a grid by walking its rows and then the bars in each row. A null or unfilled list gives
// an empty result, and rows or bars of other types are skipped.
std::vector<std::shared_ptr<HeadIconBar>> HeadSetting::cellsOf(const ui::KvCommonList* list)
{
    std::vector<std::shared_ptr<HeadIconBar>> out;
    if (!list || !list->list())
        return out;
    for (const auto& row : *list->list()) {
        auto multi = std::dynamic_pointer_cast<ui::KvMultiListBar>(row);
        if (!multi || !multi->list())
            continue;
        for (const auto& bar : *multi->list())
            if (auto cell = std::dynamic_pointer_cast<HeadIconBar>(bar))
                out.push_back(cell);
    }
    return out;
}

std::vector<std::shared_ptr<HeadIconBar>> HeadSetting::cells() const
{
    auto out = cellsOf(m_vipHead.get());
    for (auto& cell : cellsOf(m_commonHead.get()))
        out.push_back(std::move(cell));
    return out;
}

void HeadSetting::setVipIcoin()
{
    const std::uint32_t tint = vipLevel() >= 1 ? kNoTint : kGrey;
    // An empty cell has a null portrait, which the cast passes on as null, so it is left alone.
    for (const auto& cell : cellsOf(m_vipHead.get()))
        if (auto* image = dynamic_cast<scene::Quad*>(cell->portrait()))
            image->setColor(tint);
}

// Handles a change in either grid. Below VIP level 1 a VIP head only opens the confirm box, and
// the earlier pick, its enlargement and m_oldIndex stay as they were.
void HeadSetting::onSelect(bool vip)
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_HEAD_OPTION);
    ui::KvCommonList* list = vip ? m_vipHead.get() : m_commonHead.get();
    if (vip && vipLevel() < 1) {
        const std::string args[] = {"1"};
        ui::MessageManager::showConfirmMessage(
            ui::DiversityManager::getString("Common", "needVipLevel", args), "",
            [this](ui::ConfirmBoxReturnInfo& info) { goVip(info.confirm); }, {}, true, false);
        return;
    }
    auto cell = std::dynamic_pointer_cast<HeadIconBar>(list->currentItem());
    if (!cell)
        return;
    // With head 3 enlarged and 12 chosen, 3 shrinks in the common grid and 12 grows in the VIP
    // grid. Choosing the enlarged cell again starts no tween but still reports the pick.
    if (!cell->isSelect()) {
        setSelectByIndex(m_oldIndex, false);
        cell->showMaxTween(true);
    }
    // The new index travels as the argument; during this call HeadIndex still gives the previous
    // pick.
    if (m_onPicked)
        m_onPicked(cell->headIndex());
    // m_oldIndex changes last because the shrinking step above still needs the former value.
    m_headIndex = m_oldIndex = cell->headIndex();
}

void HeadSetting::goVip(bool confirm)
{
    if (!confirm)
        return;
    ui::KvUIManager::centerShowUI(VIP_UI, true);
}

// Chooses the grid by range: 10 to 15 search the VIP list, lower numbers the common one, and
// anything above 15 is ignored. -1 searches the common list and finds nothing, so callers need no
// check for it.
void HeadSetting::setSelectByIndex(std::int32_t dex, bool select)
{
    if (dex > HeadManager::MAX_HEAD_INDEX)
        return;
    const ui::KvCommonList* list = dex >= HeadManager::FIRST_VIP_HEAD ? m_vipHead.get() : m_commonHead.get();
    for (const auto& cell : cellsOf(list))
        if (cell->headIndex() == dex)
            cell->showMaxTween(select);
}

// The shrink must come before the reset, since m_oldIndex is what identifies the enlarged cell.
// The cells themselves stay built for the next opening.
void HeadSetting::recoveryToInit()
{
    setSelectByIndex(m_oldIndex, false);
    m_headIndex = -1;
    m_oldIndex = -1;
}

} // namespace kv::game
