/*
 * Carries one rank-up step from display to comparison. setShow stores the hero's record and config
 * row, which the later steps read. A press on the button checks the bag and launches the balls;
 * when the last one lands, sendRankUp takes the old figures and sends the request. A finished
 * answer plays the burst and, after a delay, complete fetches the new record, redraws, asks for
 * the next score and opens the comparison. Layout parts other than the button sit in one flattened
 * sprite, so setShow and onScoreAnswer flatten it again after their changes.
 */
#include "heroes/detail/MercenaryNewRankUpUI.h"

#include <cmath>

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "base/StringUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "heroes/FullAttrUI.h"
#include "heroes/detail/HeroGrowthSurroundings.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "platform/text/TextFilter.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {

using base::JSONUtil;
using game::MercenaryManager;
using namespace net::messages;

namespace {

std::string langText(std::string_view key) { return ui::DiversityManager::getString("MercenaryUI", key); }

// Accepts an id stored as a string or as a number. A missing column or a value of another kind
// gives an empty string, which is why callers test with empty().
std::string columnText(const base::JsonValue* row, std::string_view key)
{
    const base::JsonValue* value = JSONUtil::getValue(row, {key});
    return value && (value->IsString() || value->IsNumber()) ? JSONUtil::toText(*value) : std::string();
}

void fill(ui::IconItemAnchorage* slot, const std::string& itemCode)
{
    if (!slot)
        return;
    // The old icon goes first, so a code without an icon leaves the slot empty instead of showing
    // the previous hero.
    slot->clearIcon(true);
    if (auto icon = game::GameItemManager::getGameItemIcon(itemCode))
        slot->addIcon(icon);
}

} // namespace

// Ties layout names to fields. A name the layout lacks leaves its field null, hence the null tests
// before each use. The sprite is made in the initialiser list because onParseUIComponent adds to
// it while the layout is being read.
MercenaryNewRankUpUI::MercenaryNewRankUpUI(net::GameClient* client,
                                           std::shared_ptr<HeroGrowthSurroundings> surroundings)
    : IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_surroundings(std::move(surroundings))
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("bg_txtName", m_bgTxtName);
    member("txt_NeedItem", m_txtNeedItem);
    member("btn_up", m_btnUp);
    member("txt_ScoreLeft", m_txtScoreLeft);
    member("txt_ScoreRight", m_txtScoreRight);
    member("txt_rankLeft", m_txtRankLeft);
    member("txt_rankRight", m_txtRankRight);
    member("txt_NeedItemRank", m_txtNeedItemRank);
    member("txt_NeedNumRank", m_txtNeedNumRank);
    member("leftAnchorage", m_leftAnchorage);
    member("RightAnchorage", m_rightAnchorage);
    member("needItemAnchorage", m_needItemAnchorage);
    member("bg_JT", m_bgJT);
}

MercenaryNewRankUpUI::~MercenaryNewRankUpUI()
{
    // Takes waiting complete() calls off the shared juggler, which outlives the panel.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        for (const auto& delay : m_delays)
            juggler->remove(delay);
}

ui::KvUIBase::DisplayObjectPtr MercenaryNewRankUpUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::IconAnchorage)
        return IconItemUIBase::getOtherComponent(child);
    return ui::CommonComponentManager::getCommonCompenent(child);
}

void MercenaryNewRankUpUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The button stays outside the flattened sprite, so a change in its look does not depend on
    // another flatten().
    if (object && child.name.find("btn_up") == std::string::npos)
        m_flateenSprite->addChild(object);
}

void MercenaryNewRankUpUI::onConstructed()
{
    for (ui::KvTextField* score : {m_txtScoreLeft.get(), m_txtScoreRight.get()})
        if (score)
            score->setFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT);
    if (m_bgTxtName)
        m_bgTxtName->setText(langText("rankUp"));
    if (m_txtNeedItem)
        m_txtNeedItem->setText(langText("needItem"));
    if (m_btnUp)
        m_btnUp->setLabel(langText("rankUpBtn"));
    // One filter list serves the four rich-text fields; high strength with a small blur makes the
    // glow read as an outline.
    platform::TextFilter glow;
    glow.kind = platform::TextFilter::Kind::Glow;
    glow.color = 0x482400;
    glow.alpha = 1.0;
    glow.blurX = 3;
    glow.blurY = 3;
    glow.strength = 20;
    glow.quality = 1;
    const std::vector<platform::TextFilter> filters{glow};
    for (ui::KvSTLTextField* field :
         {m_txtRankLeft.get(), m_txtRankRight.get(), m_txtNeedItemRank.get(), m_txtNeedNumRank.get()})
        if (field)
            field->setNativeFilters(filters);
    // These callbacks capture this as a raw pointer, so the subscriptions are kept in members and
    // end with the panel.
    if (m_btnUp)
        m_taps.push_back(m_btnUp->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickUp(); }));
    m_taps.push_back(subscribe(scene::Event::REMOVED, [this](scene::Event& event) { onRemoved(event); }));
    if (m_client) {
        m_listeners.push_back(m_client->on<MercenaryFitAnswer>(this, &MercenaryNewRankUpUI::onFitAnswer));
        m_listeners.push_back(m_client->on<MercenaryFitScoreAnswer>(this, &MercenaryNewRankUpUI::onScoreAnswer));
    } else {
        base::Debugger::log("MercenaryNewRankUpUI: no game client; the panel hears no answer");
    }
    m_flateenSprite->flatten();
    // Index 0 puts the sprite behind the button, and balls added later lie above both. It keeps
    // its default position, so a slot's x and y inside it can be used as panel coordinates.
    addChildAt(m_flateenSprite, 0);
    // Where the balls land: a left slot at (20, 30) gives (70, 80).
    if (m_leftAnchorage)
        m_effExpPoint = {m_leftAnchorage->x() + 50, m_leftAnchorage->y() + 50};
}

std::string MercenaryNewRankUpUI::rankText(std::int32_t rank)
{
    return "<font color='" + ui::GameItemRank::getColorRankString(rank) + "'>" +
           base::StringUtil::htmlRender(ui::DiversityManager::getString("equipLevel", std::to_string(rank))) +
           "</font>";
}

// An absent card gives an empty optional, which sendRankUp tests before it builds a request.
std::optional<std::int32_t> MercenaryNewRankUpUI::getMercenaryInBagById(std::string_view mercenaryId)
{
    const auto card = MercenaryManager::getMercenaryInBagById(mercenaryId);
    return card ? std::optional<std::int32_t>(card->bagIndex) : std::nullopt;
}

// Reads the row held at the time of the call, so the click and the later request each work out the
// needed card afresh.
std::string MercenaryNewRankUpUI::needId() const { return columnText(m_mconfig, "rankUpNeedId"); }

// Empties texts only: icons, record and config row stay, and flattening is left to the caller.
void MercenaryNewRankUpUI::clean()
{
    for (ui::KvSTLTextField* field :
         {m_txtRankLeft.get(), m_txtRankRight.get(), m_txtNeedItemRank.get(), m_txtNeedNumRank.get()})
        if (field)
            field->setText("");
    for (ui::KvTextField* field : {m_txtScoreLeft.get(), m_txtScoreRight.get()})
        if (field)
            field->setText("");
}

void MercenaryNewRankUpUI::setShow(Record info, const base::JsonValue* config)
{
    clean();
    // An empty rankUpId means there is no next version, so the texts stay blank and nothing
    // further is filled.
    if (!info || !config || columnText(config, "rankUpId").empty()) {
        m_flateenSprite->flatten();
        return;
    }
    // Both must be stored before needId() below, which reads m_mconfig. After the move, info is
    // empty and m_mInfo takes its place.
    m_mInfo = std::move(info);
    m_mconfig = config;
    if (m_txtScoreLeft)
        m_txtScoreLeft->setText(std::to_string(m_mInfo->score));
    fill(m_leftAnchorage.get(), m_mInfo->mercenaryId);
    if (m_txtRankLeft)
        m_txtRankLeft->setText(rankText(JSONUtil::getInt(config, {"rank"})));
    // The next version's icon and rank come from configuration, but its score does not: that field
    // stays blank until onScoreAnswer.
    const std::string next = columnText(config, "rankUpId");
    fill(m_rightAnchorage.get(), next);
    if (m_txtRankRight)
        m_txtRankRight->setText(rankText(JSONUtil::getInt(MercenaryManager::getMercenaryConfig(next), {"rank"})));
    const std::string need = needId();
    fill(m_needItemAnchorage.get(), need);
    if (m_txtNeedItemRank)
        m_txtNeedItemRank->setText(rankText(JSONUtil::getInt(MercenaryManager::getMercenaryConfig(need), {"rank"})));
    // Cards held over the one required: three cards read 3/1 with a green 3, none reads 0/1 with a
    // red 0.
    if (m_txtNeedNumRank) {
        if (MercenaryManager::refreshAllMercenaryInBag(need))
            m_txtNeedNumRank->setText("<FONT COLOR='#33FF00'>" + std::to_string(MercenaryManager::heroCardCount(need)) +
                                      "</font>/1");
        else
            m_txtNeedNumRank->setText("<FONT COLOR='#ff0000'>0</font>/1");
    }
    m_flateenSprite->flatten();
}

// Launches the flight but sends nothing itself; the request leaves when the last ball lands. The
// limiter's 2000 ms is longer than the 800 ms flight.
void MercenaryNewRankUpUI::onClickUp()
{
    if (!m_keyTimeLimiter.checkTimeout() || !m_mconfig)
        return;
    if (!MercenaryManager::refreshAllMercenaryInBag(needId())) {
        ui::MessageManager::showLiteMessage(langText("notHaveFitItem"));
        return;
    }
    if (!m_needItemAnchorage)
        return;
    // The middle of the card's slot, in whole pixels: x 100 with width 80 starts the balls at 140.
    const scene::Point from{
        static_cast<double>(base::toInt32(m_needItemAnchorage->x() + m_needItemAnchorage->width() * 0.5)),
        static_cast<double>(base::toInt32(m_needItemAnchorage->y() + m_needItemAnchorage->height() * 0.5))};
    // Weak, so a ball in flight neither keeps the panel alive nor calls into one already
    // destroyed.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    for (std::int32_t i = 1; i <= BALLS; ++i) {
        auto shown = ui::KvUIManager::showUIEffect(ui::CommonEffect::UI_RANKUP_BALL_EFFECT_CODE,
                                                   static_cast<std::int32_t>(from.x), static_cast<std::int32_t>(from.y),
                                                   this, -1);
        auto ball = std::dynamic_pointer_cast<engine::KvEffect>(shown);
        // Leaving here also gives up the request, since it hangs on the fifth ball.
        if (!ball) {
            if (shown)
                shown->removeFromParent(true);
            return;
        }
        // Each ball bends through its own random control point, up to 400 to either side of the
        // start and up to 400 above it. From (300, 500), draws of 0.25 and 0.75 give (100, 200).
        // Without surroundings, 0.5 sends every ball through the point 200 above the start.
        const double rx = m_surroundings ? m_surroundings->random() : 0.5;
        const double ry = m_surroundings ? m_surroundings->random() : 0.5;
        const scene::Point control{from.x - 400 + std::floor(rx * 800), from.y - std::floor(ry * 400)};
        auto mover =
            std::make_shared<engine::BezierEffectMover>(BALL_FLIGHT_MS, engine::MoveTarget{m_effExpPoint}, control);
        // One ball alone carries the callback, so five landings make one request. It is the last
        // one started and has the same flight time as the others.
        if (i == BALLS)
            mover->onCompleteFun = [weak] {
                if (auto self = std::static_pointer_cast<MercenaryNewRankUpUI>(weak.lock()))
                    self->sendRankUp();
            };
        ball->setEffectMover(mover);
        addChild(ball);
    }
}

// The two calls differ in where the rank comes from: the held config row before the step, the
// record's equipRank after it. Without a record the figures are empty.
game::FullAttrInfo MercenaryNewRankUpUI::snapshot(bool before) const
{
    if (!m_mInfo)
        return {};
    game::FullAttrInfo info = heroFigures(*m_mInfo);
    info.rank = before ? JSONUtil::getInt(m_mconfig, {"rank"}) : m_mInfo->equipRank;
    info.equipRank = m_mInfo->equipRank;
    return info;
}

void MercenaryNewRankUpUI::sendRankUp()
{
    // recoveryToInit can clear both during the flight while the panel itself lives on.
    if (!m_mInfo || !m_mconfig)
        return;
    // The position is looked up at sending time because bag positions can shift after the click. A
    // negative one must be refused before the unsigned cast below, where -1 would become
    // 4294967295.
    const auto index = getMercenaryInBagById(needId());
    // The bag changed during the flight: nothing goes out, and nothing waits for an answer.
    if (!index || *index < 0) {
        m_isUpRank = false;
        return;
    }
    m_isUpRank = true;
    // Has to be taken now: complete replaces the record and row these figures come from.
    m_leftInfo = snapshot(true);
    auto request = std::make_shared<MercenaryFitRequest>();
    request->mercenaryId = m_mInfo->mercenaryId;
    request->fitItemBagIndex = static_cast<std::uint32_t>(*index);
    if (m_surroundings)
        m_surroundings->send(request);
}

// Writes the one text setShow leaves blank, then flattens again so that the number shows.
void MercenaryNewRankUpUI::onScoreAnswer(const MercenaryFitScoreAnswer& answer)
{
    if (m_txtScoreRight)
        m_txtScoreRight->setText(std::to_string(answer.score));
    m_flateenSprite->flatten();
}

void MercenaryNewRankUpUI::onFitAnswer(const MercenaryFitAnswer& answer)
{
    // An answer of another fitType, or one reaching a panel that is off the display list, is
    // dropped before it touches any state.
    if (!parent() || answer.fitType != 1)
        return;
    if (!answer.isDone) {
        // A refusal ends the wait: the player may try again.
        m_isUpRank = false;
        return;
    }
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_MERCENARY_FAIL);
    // Centre of bg_JT, moved 5 to the right: x 100 with width 81 gives 100 + 40 + 5 = 145.
    if (m_bgJT)
        ui::KvUIManager::showUIEffect(
            YB_PZTS_EFF, base::toInt32(m_bgJT->x() + (base::toInt32(m_bgJT->width()) >> 1) + 5),
            base::toInt32(m_bgJT->y() + (base::toInt32(m_bgJT->height()) >> 1)), nullptr, 1, {}, this);
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    const auto done = [weak] {
        if (auto self = std::static_pointer_cast<MercenaryNewRankUpUI>(weak.lock()))
            self->complete();
    };
    // The delay of 1.6 leaves time for the burst before the new version appears; without a juggler
    // the step finishes at once.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        m_delays.push_back(juggler->delayCall(done, DONE_DELAY));
    else
        done();
}

void MercenaryNewRankUpUI::complete()
{
    m_isUpRank = false;
    if (!parent() || !m_mconfig)
        return;
    // Searched by type, not by id, because the hero's mercenaryId changes with its version.
    auto record = MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(m_mconfig, {"type"}, -1));
    if (!record)
        return;
    const base::JsonValue* row = MercenaryManager::getMercenaryConfig(record->mercenaryId);
    // Stored here as well as in setShow, which returns before storing when the new version has no
    // next one. snapshot(false) below needs the new record in either case.
    m_mInfo = record;
    if (row)
        m_mconfig = row;
    setShow(record, row);
    // Sent after setShow, whose clean() would otherwise wipe a score already written.
    auto request = std::make_shared<MercenaryFitScoreRequest>();
    request->mercenaryId = record->mercenaryId;
    if (m_surroundings)
        m_surroundings->send(request);
    m_rightInfo = snapshot(false);
    openComparison(m_leftInfo, m_rightInfo, game::FullAttrTypeList::CHARACTER);
}

void MercenaryNewRankUpUI::onRemoved(scene::Event& event)
{
    // The target test keeps the removal of a child, such as a ball, from ending the wait.
    if (event.target() == this)
        m_isUpRank = false;
}

// Gives an empty string when no child has the name or the child is not a text field.
std::string MercenaryNewRankUpUI::text(std::string_view name) const
{
    if (auto* field = dynamic_cast<scene::TextField*>(findChild(name)))
        return field->text();
    return "";
}

ui::IconItemAnchorage* MercenaryNewRankUpUI::slot(std::string_view name) const
{
    return dynamic_cast<ui::IconItemAnchorage*>(findChild(name));
}

// A delayed complete() stays scheduled; when it fires it stops by itself if the panel has no
// parent.
void MercenaryNewRankUpUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    clean();
    m_isUpRank = false;
}

// Goes further than onCloseUI: it cancels delayed calls and drops the record, row and figures, so
// a ball still in flight finds nothing to send. Removal passes false because the panel is kept for
// reuse.
void MercenaryNewRankUpUI::recoveryToInit()
{
    clean();
    removeFromParent(false);
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        for (const auto& delay : m_delays)
            juggler->remove(delay);
    m_delays.clear();
    m_isUpRank = false;
    m_mInfo = nullptr;
    m_mconfig = nullptr;
    m_leftInfo.reset();
    m_rightInfo.reset();
    for (ui::IconItemAnchorage* slot : {m_leftAnchorage.get(), m_rightAnchorage.get(), m_needItemAnchorage.get()})
        if (slot)
            slot->clearIcon(true);
}

} // namespace kv::heroes
