/*
 * Keeps a formation board in step with a level, the heads placed on it and the list of links.
 * ckeckLock sets the locks from the configured levels, addMartix and addOneHead put head bars into
 * the site sprites, and setConnectImg redraws the link bars from ContinualSkillManager or, for an
 * alone board, from links computed out of m_martixAlone. setMatrix turns the board into an alone
 * board, which nothing here undoes, and then runs the three in that order. After that the local
 * player's level messages no longer touch the locks.
 */
#include "battle/formation/MartixUI.h"

#include <cmath>
#include <numbers>

#include "battle/formation/FormationArt.h"
#include "battle/formation/HeadBar.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::battle {

using namespace net::messages;

namespace {
// The links drawn as they stand; the others are turned a quarter.
constexpr std::array<std::int32_t, 4> kHLine{0, 1, 6, 7};
// Bars 0, 1, 6 and 7 stay as drawn and 2 to 5 are turned; the same test later picks the effect and
// its position.
bool standing(std::int32_t index) { return std::find(kHLine.begin(), kHLine.end(), index) != kHLine.end(); }
} // namespace

MartixUI::MartixUI()
    : KvUIBase(LAYOUT)
{
    // Sites and locks share one loop because both arrays hold seven slots: point0 goes with
    // bg_lock0, up to point6 with bg_lock6.
    for (std::size_t i = 0; i < m_point.size(); ++i) {
        member("point" + std::to_string(i), m_point[i]);
        member("bg_lock" + std::to_string(i), m_lock[i]);
    }
    for (std::size_t i = 0; i < m_conImg.size(); ++i)
        member("conImg" + std::to_string(i), m_conImg[i]);
}

MartixUI::~MartixUI() = default;

ui::KvUIBase::DisplayObjectPtr MartixUI::getOtherComponent(const ui::LayoutChild& child)
{
    // The match anywhere in the name catches every numbered lock. The common atlas is tried first,
    // and FormationArt supplies the picture when the atlas has none.
    if (child.name.find("bg_lock") != std::string::npos) {
        auto texture = ui::CommonAtlas::getCommonTexture("lock");
        auto image = texture ? std::make_shared<scene::Image>(texture) : FormationArt::image("lock");
        // Both sizes must be positive to be applied; a child with a zero width or height keeps the
        // image's own size.
        if (child.width > 0 && child.height > 0) {
            image->setWidth(child.width);
            image->setHeight(child.height);
        }
        return image;
    }
    return FormationArt::convert(child);
}

void MartixUI::onConstructed()
{
    for (std::size_t i = 0; i < m_conImg.size(); ++i) {
        if (!standing(static_cast<std::int32_t>(i)))
            FormationArt::turn(m_conImg[i].get(), std::numbers::pi / 2);
        if (m_conImg[i])
            m_conImg[i]->setVisible(false);
    }
    for (std::size_t i = 0; i < m_lock.size(); ++i) {
        if (!m_lock[i])
            continue;
        // ckeckLock skips a site that has no entry in matrixLevels, so this hidden state is the
        // one such a site keeps.
        m_lock[i]->setVisible(false);
        m_lock[i]->addEventListener(scene::TouchEvent::TOUCH, this, &MartixUI::openLevel);
    }
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_client = client;
        m_commandKeys.push_back(client->on<PlayerLevelUpNotify>(this, &MartixUI::onPlayerLevelUp));
        m_commandKeys.push_back(client->on<EnterWorldAnswer>(this, &MartixUI::onPlayerEnterWorld));
    }
    ckeckLock();
}

scene::Sprite* MartixUI::point(std::int32_t site) const
{
    // An index outside 0 to 6 gives null, the same as an unfilled slot, so callers need only one
    // check for both.
    return site >= 0 && site < 7 ? m_point[static_cast<std::size_t>(site)].get() : nullptr;
}

void MartixUI::onPlayerLevelUp(const PlayerLevelUpNotify&)
{
    // Another player's board follows that player's level, never the local player's.
    if (!m_isAlone)
        ckeckLock();
}

void MartixUI::onPlayerEnterWorld(const EnterWorldAnswer&)
{
    if (!m_isAlone)
        ckeckLock();
}

// An lv of -1 stands for the local player's level, or 0 while there is no player info; another
// value is used as given. Without the matrixLevels setting the locks stay as they are.
void MartixUI::ckeckLock(std::int32_t lv)
{
    const auto* levels =
        base::JSONUtil::getObject(game::NumberSetting::configObj(), {"junctionSetting", "matrixLevels"});
    if (!levels || !levels->IsObject())
        return;
    std::int32_t level = lv;
    if (lv == -1) {
        const auto& player = game::LocalPlayerManager::localPlayerInfo();
        level = player ? static_cast<std::int32_t>(player->level) : 0;
    }
    // Sites are visited upward, so the last setOpenNum call carries the highest open site: needs
    // of 1, 5, 10 and 20 for sites 0 to 3 at level 12 end with setOpenNum(2).
    for (std::int32_t site = 0; site < 7; ++site) {
        const std::string key = std::to_string(site);
        if (!levels->HasMember(key.c_str()))
            continue;
        const std::int32_t need = base::JSONUtil::getInt(levels, {key});
        // Kept for openLevel, which names this level in its message.
        m_lockLevel[static_cast<std::size_t>(site)] = need;
        scene::Image* lockImage = m_lock[static_cast<std::size_t>(site)].get();
        // A site opens at exactly its level: with a need of 10, level 9 is locked and level 10 is
        // open.
        if (need > level) {
            if (lockImage) {
                lockImage->setVisible(true);
                lockImage->setTouchable(true);
            }
        } else {
            // Only the local player's board tells the model how far the sites are open.
            if (lv == -1 && !m_isAlone)
                ContinualSkillManager::setOpenNum(site);
            if (lockImage) {
                lockImage->setVisible(false);
                lockImage->setTouchable(false);
            }
        }
    }
}

void MartixUI::openLevel(scene::TouchEvent& event)
{
    // The locks share this one listener, so the touched one is found by asking the event about
    // each visible lock. Only the end of a touch counts, which gives one message per tap.
    for (std::size_t site = 0; site < m_lock.size(); ++site) {
        scene::Image* lockImage = m_lock[site].get();
        if (!lockImage || !lockImage->visible())
            continue;
        if (event.getTouch(lockImage, scene::TouchPhase::ENDED)) {
            const std::string need = std::to_string(m_lockLevel[site]);
            ui::MessageManager::showLiteMessage(
                ui::DiversityManager::getString("continual", "onLevelOpen", std::span<const std::string>(&need, 1)));
            return;
        }
    }
}

void MartixUI::addMartix(const std::vector<std::shared_ptr<HeadBar>>& barList)
{
    clearHead();
    for (const auto& bar : barList) {
        if (bar)
            addOneHead(bar, bar->site());
    }
}

void MartixUI::addOneHead(const std::shared_ptr<HeadBar>& bar, std::int32_t index)
{
    scene::Sprite* anchor = point(index);
    // A site takes one head, so an occupied anchor refuses the bar; this is why addMartix clears
    // the board before placing.
    if (!anchor || anchor->numChildren() > 0)
        return;
    bar->setX(0);
    bar->setY(0);
    anchor->addChild(bar);
}

void MartixUI::removeHead(HeadBar* bar, std::int32_t index)
{
    scene::Sprite* anchor = point(index);
    // The bar must be the one lying on the site, so a call with an outdated index leaves another
    // head in place.
    if (anchor && anchor->numChildren() > 0 && anchor->getChildAt(0) == bar)
        anchor->removeChildAt(0);
}

void MartixUI::clearHead()
{
    for (const auto& anchor : m_point) {
        if (anchor && anchor->numChildren() > 0)
            anchor->removeChildAt(0);
    }
}

void MartixUI::setConnectImg(bool isAloneUI, const std::map<std::int32_t, std::int32_t>* rankObj)
{
    std::vector<LinkSkill> alone;
    if (isAloneUI) {
        ContinualSkillManager::skillUtil(&alone, &m_martixAlone, rankObj);
    }
    const std::vector<LinkSkill>& links = isAloneUI ? alone : ContinualSkillManager::skillArr();
    // All eight bars are reset first, because the list holds only the links that exist now and a
    // broken one would otherwise stay visible.
    for (std::size_t i = 0; i < m_conImg.size(); ++i) {
        m_linkFrames[i].clear();
        if (m_conImg[i])
            m_conImg[i]->setVisible(false);
    }
    for (const LinkSkill& record : links) {
        skillConnectImgFactor(record.color, record.index);
        if (isAloneUI)
            setAloneUIHeadSkill(record);
    }
}

void MartixUI::skillConnectImgFactor(std::int32_t color, std::int32_t index)
{
    if (index < 0 || index >= 8)
        return;
    const auto i = static_cast<std::size_t>(index);
    // Color 3 gives the frame "hmcc3". The name is stored even when the bar's image is null, so
    // linkFrame still reports the link.
    m_linkFrames[i] = "hmcc" + std::to_string(color);
    scene::Image* image = m_conImg[i].get();
    if (!image)
        return;
    if (auto texture = FormationArt::texture(m_linkFrames[i]))
        image->setTexture(texture);
    image->setVisible(true);
    // For a turned bar the pivot is subtracted: x 120 with a pivotX of 15 puts the effect at 105,
    // while an unturned bar at 120 shows it at 120.
    if (!m_isAlone && isPlayEff(color, index)) {
        // The effect sits where the unturned bar would, so both kinds of link show it on the bar.
        const double x = standing(index) ? image->x() : image->x() - image->pivotX();
        const double y = standing(index) ? image->y() : image->y() - image->pivotY();
        ui::KvUIManager::showUIEffect(standing(index) ? MATRIX_LINE_H_EFF : MATRIX_LINE_V_EFF,
                                      static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), this, 1);
    }
}

bool MartixUI::isPlayEff(std::int32_t color, std::int32_t index) const
{
    for (const LinkSkill& before : reConnArr) {
        // Index and color must both match, so a link on bar 2 that goes from color 1 to color 3
        // counts as new and plays its effect.
        if (before.index == index && before.color == color)
            return false;
    }
    return true;
}

void MartixUI::setAloneUIHeadSkill(const LinkSkill& record)
{
    for (const auto& head : m_martixAloneHeadList) {
        if (head->mercenaryId() != record.merId)
            continue;
        // The rank is looked up by the head's type, not by its site; a type without an entry
        // counts as rank 0.
        const auto it = m_rankObj.find(head->type);
        head->setSkillIsOn(record.dir, 0, it == m_rankObj.end() ? 0 : it->second);
    }
}

void MartixUI::showEff()
{
    const std::int32_t site = ContinualSkillManager::upMatrixSite(ContinualSkillManager::openUIEemStr());
    // The old effect goes before the checks below, so a call that finds no site to mark also
    // clears the previous mark.
    if (m_siteEff) {
        m_siteEff->removeFromParent(true);
        m_siteEff.reset();
    }
    if (site < 0 || site >= 7 || m_isAlone || !ContinualSkillManager::conUIIsOpen())
        return;
    // With 4 heroes counted on the board and 4 called, there is none left to place and no site is
    // marked.
    if (ContinualSkillManager::getNumOfOnMartix(ContinualSkillManager::openUIEemStr(), true) >=
        game::MercenaryManager::getMercenaryHasCalledNum())
        return;
    const auto* lockImage = m_lock[static_cast<std::size_t>(site)].get();
    if (lockImage && lockImage->visible())
        return;
    m_siteEff = ui::KvUIManager::showUIEffect(MATRIX_SITE_EFF, 0, 0, nullptr, -1, {}, point(site));
}

void MartixUI::setMatrix(const FormationTypes& matrixObj, const std::map<std::int32_t, std::int32_t>& rankObj,
                         std::function<void(std::int32_t type, std::int32_t site)> fun, std::int32_t lv)
{
    FormationTypes shown = matrixObj;
    // Site 0 decides whether the given formation is used at all. Without it the whole map is
    // replaced by the default, not completed from it: {1: 5, 2: 7} is dropped.
    if (!shown.contains(0)) {
        shown.clear();
        const auto* defaults = base::JSONUtil::getObject(game::NumberSetting::configObj(), {"defaultMatrix"});
        if (defaults && defaults->IsObject()) {
            for (const auto& member : defaults->GetObject()) {
                const std::string key = member.name.GetString();
                // Only the keys "0" to "6" pass: "3" becomes site 3, while "7" and "10" are
                // ignored, as are values that are not integers.
                if (key.size() == 1 && key[0] >= '0' && key[0] <= '6' && member.value.IsInt())
                    shown[key[0] - '0'] = member.value.GetInt();
            }
        }
    }
    m_rankObj = rankObj;
    // Set before ckeckLock, so that even an lv of -1 cannot report this board's sites through
    // setOpenNum.
    m_isAlone = true;
    ckeckLock(lv);
    m_martixAlone.clear();
    for (const auto& head : m_martixAloneHeadList)
        head->mdispose();
    m_martixAloneHeadList.clear();
    for (const auto& [site, type] : shown) {
        const auto* rows = game::MercenaryManager::getMercenaryListByType(type);
        if (!rows || rows->empty())
            continue;
        // The first row of the type's list supplies the id, and the rank is passed beside it; a
        // type without rows leaves its site empty.
        const std::string id = base::JSONUtil::getStr(rows->front(), {"id"});
        const auto rank = rankObj.find(type);
        auto head = HeadBar::create();
        head->setInfo(id, true, rank == rankObj.end() ? 0 : rank->second);
        head->useFul = 1;
        head->setSite(site);
        head->setAloneUICallBack(fun);
        m_martixAloneHeadList.push_back(head);
        m_martixAlone[site] = id;
    }
    // Both containers must be complete by now: setConnectImg computes the links from m_martixAlone
    // and then marks the skills on the heads in m_martixAloneHeadList.
    addMartix(m_martixAloneHeadList);
    setConnectImg(true, &m_rankObj);
}

} // namespace kv::battle
