#include "events/vip/VipChargeUI.h"

#include "base/JSONUtil.h"
#include "events/vip/VipChargeList.h"
#include "events/vip/VipEnvironment.h"
#include "events/vip/VipItrUI.h"
#include "events/vip/VipRules.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "kit/ProgressBar.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/vars.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/KvUiEvent.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::events {

namespace {

std::string text(std::string_view key, std::span<const std::string> args = {})
{
    return ui::DiversityManager::getString(VipChargeUI::TEXTS, key, args);
}

const base::JsonValue* vipRows()
{
    const base::JsonValue* rows =
        base::JSONUtil::getObject(game::NumberSetting::configObj(), {"vipSetting", "vipLevelArray"}, nullptr);
    return rows && rows->IsArray() ? rows : nullptr;
}

} // namespace

VipChargeUI::VipChargeUI(VipEnvironment& environment)
    : IconItemUIBase(LAYOUT)
    , m_environment(environment)
    , m_vipIntrSp(std::make_shared<scene::Sprite>())
    , m_vipChargeSp(std::make_shared<scene::Sprite>())
    , m_bg(std::make_shared<scene::Sprite>())
{
    member("goBlack", m_goBlack);
    member("btnPay", m_btnPay);
    member("txtLevelContex", m_txtLevelContex);
    member("htest", m_htest);
    member("txtLevelTo", m_txtLevelTo);
    member("txtChargeLevel", m_txtChargeLevel);
    member("progressBar", m_progressBar);
    member("specialRedPoint", m_specialRedPoint);
}

VipChargeUI::~VipChargeUI() = default;

ui::KvUIBase::DisplayObjectPtr VipChargeUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto made = ui::commonOrAtlasChild(child, UI_RES))
        return made;
    return IconItemUIBase::getOtherComponent(child);
}

void VipChargeUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image))
        m_bg->addChild(object);
}

void VipChargeUI::onConstructed()
{
    if (m_txtLevelContex)
        m_txtLevelContex->setHAlign("left");
    if (m_txtLevelTo)
        m_txtLevelTo->setHAlign("left");
    m_vipInfoArr = vipRows();
    m_specialRedPointImg = VipItrUI::redDot();
    if (m_specialRedPoint) {
        m_specialRedPoint->addChild(m_specialRedPointImg);
        m_specialRedPoint->setTouchable(false);
    }
    if (m_specialRedPointImg)
        m_specialRedPointImg->setVisible(false);
    if (scene::Sprite* layer = ui::KvUIManager::uiSprite())
        m_showListener = layer->subscribe(ui::KvUiEvent::ONSHOWUI, [this](scene::Event& e) {
            if (auto* shown = dynamic_cast<ui::KvUiEvent*>(&e))
                setNumbers(shown->uiName());
        });
    m_vipItrUI = ui::KvUIBase::create<VipItrUI>(m_environment);
    m_vipIntrSp->addChild(m_vipItrUI);
    m_chargelist = std::make_shared<VipChargeList>(m_environment);
    m_chargelist->setUIdata(m_environment.products(), base::JSONUtil::getBoolean(game::NumberSetting::configObj(),
                                                                                 {"functionSwitch", "useMonthCard"}));
    m_vipChargeSp->addChild(m_chargelist);
    if (net::GameClient* client = game::GameContext::gameClient()) {
        // For the life of the window, shown or not: the figures are current whenever it opens.
        m_lifeListeners.push_back(
            client->on<net::messages::PlayerAttributeCheckNotify>([this](const auto&) { onPlayerAttrCheck(); }));
        m_lifeListeners.push_back(
            client->on<net::messages::PlayerVipCheckNotify>([this](const auto&) { setNumbers(); }));
    }
    onPayHander();
    m_bg->flatten();
    m_bg->setTouchable(false);
    addChildAt(m_bg, 0);
}

void VipChargeUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    addListener();
    setIsPage(PRIVILEGES_PAGE);
    m_chargelist->refreshAllDescribe();
}

void VipChargeUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    removeListener();
}

void VipChargeUI::recoveryToInit()
{
    if (m_vipItrUI && m_vipItrUI->hasMarkers())
        m_vipItrUI->vipEffectDispose();
}

void VipChargeUI::addListener()
{
    removeListener();
    if (m_goBlack)
        m_closeListener = m_goBlack->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClosed(); });
    if (m_btnPay)
        m_payListener = m_btnPay->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onPayHander(); });
    if (net::GameClient* client = game::GameContext::gameClient())
        m_shownListeners.push_back(client->on<net::messages::PlayerDynamicVarChangeNotify>(
            [this](const auto&) { m_chargelist->refreshAllDescribe(); }));
}

void VipChargeUI::removeListener()
{
    m_closeListener.reset();
    m_payListener.reset();
    m_shownListeners.clear();
}

void VipChargeUI::setIsPage(std::string_view page)
{
    if ((page == PRIVILEGES_PAGE && m_isOnItr) || (page == CHARGE_PAGE && !m_isOnItr)) {
        if (m_btnPay) {
            scene::Event triggered(scene::Event::TRIGGERED);
            m_btnPay->dispatchEvent(triggered);
            // Closed, the window has no button listener: the switch happens all the same.
            if (!m_payListener)
                onPayHander();
        } else {
            onPayHander();
        }
    }
}

void VipChargeUI::setPayLabel()
{
    const std::string labels = text("btnTxt");
    const std::size_t bar = labels.find('|');
    const std::string toCharge = labels.substr(0, bar);
    const std::string toPrivileges = bar == std::string::npos ? labels : labels.substr(bar + 1);
    if (m_btnPay)
        m_btnPay->setLabel(m_isOnItr ? toCharge : toPrivileges);
}

void VipChargeUI::onPayHander()
{
    m_isOnItr = !m_isOnItr;
    setPayLabel();
    if (m_specialRedPointImg)
        m_specialRedPointImg->setVisible(false);
    if (!m_isOnItr) {
        m_vipIntrSp->removeFromParent();
        addChild(m_vipChargeSp);
        if (m_specialRedPointImg)
            m_specialRedPointImg->setVisible(showRedPoint());
    } else {
        m_vipChargeSp->removeFromParent();
        addChild(m_vipIntrSp);
        if (m_vipLevel >= 1 && m_vipItrUI->playVipEffect())
            m_vipItrUI->setMarkers(m_vipItrUI->getShowVipLevel());
    }
}

void VipChargeUI::onPlayerAttrCheck()
{
    setNumbers();
    m_chargelist->refreshAllDescribe();
}

bool VipChargeUI::showRedPoint() const { return VipRules::anyFetchable(m_vipInfoArr, m_vipLevel); }

bool VipChargeUI::specialDotShown() const { return m_specialRedPointImg && m_specialRedPointImg->visible(); }

void VipChargeUI::setNumbers(std::string_view uiName)
{
    if (!uiName.empty() && uiName != REG_UI_NAME)
        return;
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return;
    m_vipLevel = static_cast<std::int32_t>(player->vipLevel);
    m_showVipLevel = std::max(1, m_vipLevel);
    m_vipItrUI->setInfo(m_vipInfoArr, m_vipLevel);
    m_coinNeed = VipRules::coinNeed(m_vipInfoArr, m_vipLevel);
    m_coinCharged = player->vipExp;
    setPayLabel();
    changeUI();
}

void VipChargeUI::changeUI()
{
    if (m_progressBar)
        m_progressBar->setValue(VipRules::progress(m_coinCharged, m_coinNeed));
    if (m_htest)
        m_htest->setText(text("txtLevelContex", std::vector<std::string>{std::to_string(m_vipLevel)}));
    if (m_txtLevelTo) {
        m_txtLevelTo->setVisible(m_showVipLevel != MAX_VIP_LEVEL);
        m_txtLevelTo->setText(text("txtLevelTo", std::vector<std::string>{std::to_string(m_coinNeed - m_coinCharged),
                                                                          std::to_string(m_vipLevel + 1)}));
    }
    if (m_txtChargeLevel)
        m_txtChargeLevel->setText(std::to_string(m_coinCharged) + "/" + std::to_string(m_coinNeed));
}

void VipChargeUI::onClosed()
{
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, false, false);
    if (m_vipItrUI && m_vipItrUI->hasMarkers())
        m_vipItrUI->vipEffectDispose();
}

const std::vector<ui::KvIconUIBase::SlotPtr>* VipChargeUI::getIconAnchorage()
{
    static const std::vector<SlotPtr> none;
    return m_isOnItr && m_vipItrUI ? m_vipItrUI->getIconAnchorage() : &none;
}

void VipChargeUI::onClickIcon(const IconPtr& icon, std::int32_t tapCount)
{
    if (m_vipItrUI)
        m_vipItrUI->onClickIcon(icon, tapCount);
}

} // namespace kv::events
