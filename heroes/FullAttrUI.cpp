/*
 * Fills a pop-up with two states of a hero or a soul side by side and closes it on touch.
 * openComparison opens the registered window first and then hands both sides to showFullAttr,
 * while showSoulFullAttr takes JSON objects instead. Both fill methods start with clear, write
 * into layout children looked up by name and flatten the two background layers last. They share
 * those children, so what one of them moves the other has to place again. Closing releases the
 * glow effect and clears the contents.
 */
#include "heroes/FullAttrUI.h"

#include <cmath>
#include <regex>

#include "base/Numbers.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/NumberSetting.h"
#include "heroes/FullAttrSurroundings.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconServices.h"
#include "ui/icon/IconSkill.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::heroes {

using base::JSONUtil;
using game::FullAttrTypeList;

namespace {

std::string fullAttrText(std::string_view key, std::span<const std::string> args = {})
{
    return ui::DiversityManager::getString("fullAttrUI", key, args);
}

// Builds the layout name of a row's child: "txt_l_" with 3 gives "txt_l_3". Rows count from 0.
std::string row(std::string_view prefix, std::int32_t i) { return std::string(prefix) + std::to_string(i); }

// A JSON value as the text a script would show for it: strings as they are, numbers in their shortest form.
std::string valueText(const base::JsonValue* value)
{
    if (!value)
        return {};
    if (value->IsString())
        return value->GetString();
    // Integers are tested before general numbers so that large 64-bit values keep all their digits
    // instead of passing through a double.
    if (value->IsInt64())
        return std::to_string(value->GetInt64());
    if (value->IsNumber()) {
        const double number = value->GetDouble();
        if (std::isfinite(number) && number == std::trunc(number))
            return std::to_string(static_cast<long long>(number));
        // std::to_string writes six decimals, so 2.5 arrives as 2.500000 and the loop cuts it back
        // to 2.5. Whole values such as 12.0 have already left above as 12.
        std::string out = std::to_string(number);
        while (!out.empty() && out.back() == '0')
            out.pop_back();
        return out;
    }
    if (value->IsBool())
        return value->GetBool() ? "true" : "false";
    return {};
}

// Gives the number itself rather than a yes or no, because skillDepict uses the result both as a
// test against 0 and as a term in a sum. A string counts as 0, even one that holds digits.
double truthy(const base::JsonValue* value)
{
    if (!value)
        return 0;
    if (value->IsBool())
        return value->GetBool() ? 1 : 0;
    if (value->IsNumber())
        return value->GetDouble();
    return 0;
}

} // namespace

// The window owns the surroundings. They may be null, in which case the link-skill heads are left
// out.
FullAttrUI::FullAttrUI(std::unique_ptr<FullAttrSurroundings> surroundings)
    : ui::IconItemUIBase(LAYOUT)
    , m_surroundings(std::move(surroundings))
{
    member("uiImage", m_uiImage);
    member("equipRankLeft", m_equipRankLeft);
    member("equipRankRight", m_equipRankRight);
    member("headSpreat", m_headSpreat);
    member("effectPoint", m_effectPoint);
    member("leftIcon", m_leftIcon);
    member("rightIcon", m_rightIcon);
    member("skillIcon", m_skillIcon);
}

FullAttrUI::~FullAttrUI() = default;

ui::KvUIBase::DisplayObjectPtr FullAttrUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto made = ui::commonOrAtlasChild(child, UI_RES))
        return made;
    return ui::IconItemUIBase::getOtherComponent(child);
}

// Sorts the layout's children into two layers by name: "s_0_3" goes to m_bg2, while "txt_l_3" and
// "txtD_3" go to m_bg.
void FullAttrUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Icon slots, the glow's anchor and the head row stay out of the layers that get flattened, as
    // their content is added or animated on its own.
    if (!object || child.base == ui::LayoutBase::IconAnchorage || child.name == "effectPoint" ||
        child.name == "s_arrowhead0" || child.name == "txtDeyBattle_Left" || child.name == "headSpreat")
        return;
    if (child.name.starts_with("txtDey") || child.name.starts_with("s_"))
        m_bg2->addChild(object);
    else
        m_bg->addChild(object);
}

void FullAttrUI::onConstructed()
{
    // m_bg goes beneath the children that are already there and m_bg2 on top of them, so the icon
    // slots lie between the two layers.
    addChildAt(m_bg, 0);
    addChild(m_bg2);
    for (const auto* slot : {&m_leftIcon, &m_rightIcon, &m_skillIcon})
        if (*slot)
            m_slots.push_back(*slot);
    for (const std::string_view name : {"txtBattle_Left", "txtBattle_Right"})
        if (auto* text = field(name))
            text->setFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT);
    m_bg2->flatten();
    // m_bg2 lies over the icon slots, so it must not take touches meant for them.
    m_bg2->setTouchable(false);
    if (m_headSpreat)
        m_headSpreat->setTouchable(false);
    if (auto* caption = field("skillTxt")) {
        caption->setText(fullAttrText("txtSkill"));
        caption->setVisible(false);
    }
    m_touch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) { onTouch(event); });
    clear();
}

void FullAttrUI::onTouch(scene::Event& event)
{
    // Only a touch that ends on this window counts, so a press closes nothing until it is
    // released.
    auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
    if (touch && touch->getTouch(this, scene::TouchPhase::ENDED) && thisUiIsShow())
        ui::KvUIManager::closeUI(REG_UI_NAME);
}

void FullAttrUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    // The glow plays while the pop-up is up: an endless effect started with the run's windows would hold the
    // effects' textures from game entry to the run's end.
    if (!m_effect)
        m_effect = ui::KvUIManager::showUIEffect(FULL_ATTR_EFFECT, 0, 0, this, -1, {}, m_effectPoint.get());
}

void FullAttrUI::onCloseUI()
{
    ui::IconItemUIBase::onCloseUI();
    // The window keeps its own reference to the effect. Without the reset, onShowUI would find
    // m_effect still set and start no new glow.
    if (m_effect) {
        m_effect->removeFromParent(true);
        m_effect.reset();
    }
    clear();
}

scene::DisplayObject* FullAttrUI::object(std::string_view name) const { return findChild(name); }

// The cast gives null for a missing child as well as for one that is not a text field, so callers
// need a single test.
scene::TextField* FullAttrUI::field(std::string_view name) const
{
    return dynamic_cast<scene::TextField*>(findChild(name));
}

std::string FullAttrUI::text(std::string_view child) const
{
    const scene::TextField* found = field(child);
    return found ? found->text() : std::string();
}

// A child that the layout lacks counts as not shown, just as text gives an empty string for it.
bool FullAttrUI::shown(std::string_view child) const
{
    const scene::DisplayObject* found = object(child);
    return found && found->visible();
}

// Attribute 7 uses the picture Attribute_7. An unknown name gets the empty texture, so the row
// does not keep the picture of an earlier filling.
void FullAttrUI::setRowIcon(std::string_view name, std::string_view attr)
{
    if (auto* image = dynamic_cast<scene::Image*>(object(name))) {
        auto texture = ui::CommonAtlas::getCommonTexture("Attribute_" + std::string(attr));
        image->setTexture(texture ? texture : ui::UITextureCache::emptyTexture());
        image->setVisible(true);
    }
}

// Blanks the window between uses. It unflattens both layers, so the changes that the fill methods
// make afterwards are made on live children. It walks all ROWS rows because nothing records how
// many the last filling used.
void FullAttrUI::clear()
{
    for (const auto* slot : {&m_leftIcon, &m_rightIcon, &m_skillIcon})
        if (*slot) {
            (*slot)->clearIcon(true);
            (*slot)->setVisible(false);
        }
    m_bg->unflatten();
    m_bg2->unflatten();
    if (auto* battle = field("txtBattle_Left"))
        battle->setText("");
    if (auto* arrow = object("s_arrowhead0"))
        arrow->setVisible(false);
    for (const std::string_view name : {"txtSkillName", "txtSkillDepict"})
        if (auto* text = field(name))
            text->setText("");
    if (m_uiImage)
        m_uiImage->setTexture(ui::UITextureCache::emptyTexture());
    // Badges and heads are created anew for a comparison, so the old ones have to go or they would
    // pile up on their anchors.
    for (const auto* anchor : {&m_equipRankLeft, &m_equipRankRight})
        if (*anchor)
            (*anchor)->removeChildren(0, -1, true);
    if (m_headSpreat)
        m_headSpreat->removeChildren(0, -1, true);
    if (auto* caption = object("skillTxt"))
        caption->setVisible(false);
    for (std::int32_t i = 0; i < ROWS; ++i) {
        for (const std::string_view prefix : {"txtD_", "txt_l_", "txt_r_"})
            if (auto* text = field(row(prefix, i)))
                text->setText("");
        for (const std::string_view prefix : {"s_0_", "s_1_"})
            if (auto* icon = object(row(prefix, i)))
                icon->setVisible(false);
    }
    if (auto* label = field("txtDeyBattle_Left"))
        label->setText(fullAttrText("txtDeyBattle_Left"));
}

// The type does double duty: it names the header frame in the atlas and selects between badges and
// item icons. It is stored in m_type first because newShill reads it there to choose the wording.
void FullAttrUI::showFullAttr(const game::FullAttrInfo& left, const game::FullAttrInfo& right, std::string_view type)
{
    m_type = type;
    clear();
    if (m_uiImage)
        m_uiImage->setTexture(ui::WindowKit::frame(UI_RES, type));
    // A power of 0 or less is shown as a dash, so 0 reads "-" and 1250 reads "1250".
    if (auto* battle = field("txtBattle_Left"))
        battle->setText(left.battle <= 0 ? "-" : std::to_string(left.battle));
    for (std::size_t i = 0; i < FullAttrTypeList::ROW_ATTRS.size(); ++i)
        if (auto* text = field(row("txt_l_", static_cast<std::int32_t>(i))))
            text->setText(std::to_string(left.valueByAttr(FullAttrTypeList::ROW_ATTRS[i])));
    if (type == FullAttrTypeList::ADVANCE) {
        std::shared_ptr<scene::Image> badges[2];
        const game::FullAttrInfo* sides[2] = {&left, &right};
        scene::Sprite* anchors[2] = {m_equipRankLeft.get(), m_equipRankRight.get()};
        for (int s = 0; s < 2; ++s) {
            const double rank = sides[s]->equipRank;
            // A negative or non-finite rank means no badge on that side, and toInt32 below sees
            // finite ranks only. Rank 3 picks the texture equipRank3.
            if (!anchors[s] || !std::isfinite(rank) || rank < 0)
                continue;
            auto texture = ui::CommonAtlas::getCommonTexture("equipRank" + std::to_string(base::toInt32(rank)));
            badges[s] = std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture());
            badges[s]->setName("equipRank" + std::to_string(base::toInt32(rank)));
            anchors[s]->addChild(badges[s]);
        }
        // Centres the left badge against the height of the right one: heights of 40 and 60 move it
        // down by 10, and 60 and 40 move it up by 10. With a single badge there is nothing to
        // align to.
        if (badges[0] && badges[1])
            badges[0]->setY((badges[1]->height() - badges[0]->height()) / 2);
    } else {
        const game::FullAttrInfo* sides[2] = {&left, &right};
        ui::IconItemAnchorage* slots[2] = {m_leftIcon.get(), m_rightIcon.get()};
        for (int s = 0; s < 2; ++s) {
            if (!slots[s] || sides[s]->itemCode.empty())
                continue;
            // A code without an item row has no picture: an empty frame would look broken.
            if (auto icon = game::GameItemManager::getGameItemIcon(sides[s]->itemCode);
                icon && game::GameItemManager::getItemConfig(sides[s]->itemCode)) {
                slots[s]->setVisible(true);
                slots[s]->addIcon(icon);
            }
        }
    }
    if (auto* arrow = object("s_arrowhead0"))
        arrow->setVisible(true);
    // The power follows the same rule as the rows below: 900 before and 850 after reads 900.
    if (auto* battle = field("txtBattle_Right"))
        battle->setText(std::to_string(std::max(left.battle, right.battle)));
    for (std::size_t i = 0; i < FullAttrTypeList::ROW_ATTRS.size(); ++i)
        if (auto* text = field(row("txt_r_", static_cast<std::int32_t>(i)))) {
            const std::int32_t attr = FullAttrTypeList::ROW_ATTRS[i];
            // The after column never shows a fall: a lower value after the step shows the one before.
            text->setText(std::to_string(std::max(left.valueByAttr(attr), right.valueByAttr(attr))));
            text->setColor(AFTER_COLOUR);
        }
    // Heads need a rise in rank, and a NaN on either side makes this comparison false. The lookup
    // takes right.itemCode as the hero's id, which is what heroFigures puts there.
    if (left.equipRank < right.equipRank && m_surroundings) {
        const std::int32_t merType = game::MercenaryManager::getMercenaryType(right.itemCode);
        const base::JsonValue* config = m_surroundings->linkConfigOfType(merType);
        const base::JsonValue* directions = config ? JSONUtil::getObject(config, {"direction"}) : nullptr;
        // A direction is shown when its equipRank equals the new rank. Going from 2 to 3, with one
        // direction at 2 and another at 3, adds a head for the second alone. Several directions
        // may match, and showHead appends one head for each.
        if (directions && directions->IsObject())
            for (const auto& entry : directions->GetObject())
                if (JSONUtil::getInt(&entry.value, {"equipRank"}) == base::toInt32(right.equipRank))
                    showHead(entry.name.GetString(), right.itemCode);
    }
    for (std::size_t i = 0; i < FullAttrTypeList::ROW_ATTRS.size(); ++i)
        for (const std::string_view prefix : {"s_0_", "s_1_"})
            if (auto* icon = object(row(prefix, static_cast<std::int32_t>(i))))
                icon->setVisible(true);
    if (!right.skillCode.empty())
        newShill(right.skillCode);
    // The soul variant moves lineImg and s_arrowhead2 to fit its rows and clear does not undo
    // that, so the fixed positions are set again here.
    if (auto* line = object("lineImg"))
        line->setY(200);
    setMerImg();
    setMerTxt();
    if (auto* arrow = object("s_arrowhead2"))
        arrow->setY(53);
    // Flattening comes after the last change to the layers' children; the next filling starts with
    // clear, which unflattens them.
    m_bg->flatten();
    m_bg2->flatten();
}

void FullAttrUI::setMerImg()
{
    for (std::size_t i = 0; i < FullAttrTypeList::ROW_ATTRS.size(); ++i) {
        const std::string attr = std::to_string(FullAttrTypeList::ROW_ATTRS[i]);
        setRowIcon(row("s_0_", static_cast<std::int32_t>(i)), attr);
        setRowIcon(row("s_1_", static_cast<std::int32_t>(i)), attr);
    }
}

// The attribute ids themselves serve as text keys, so attribute 7 is captioned by the text stored
// under "7".
void FullAttrUI::setMerTxt()
{
    for (std::size_t i = 0; i < FullAttrTypeList::ROW_ATTRS.size(); ++i)
        if (auto* text = field(row("txtD_", static_cast<std::int32_t>(i))))
            text->setText(fullAttrText(std::to_string(FullAttrTypeList::ROW_ATTRS[i])));
}

void FullAttrUI::showHead(std::string_view dir, std::string_view merId)
{
    if (!m_surroundings || !m_headSpreat)
        return;
    if (auto head = m_surroundings->makeHead(merId, dir))
        m_headSpreat->addChild(head);
    if (auto* caption = object("skillTxt"))
        caption->setVisible(true);
}

void FullAttrUI::newShill(std::string_view skillCode)
{
    if (m_skillIcon) {
        m_skillIcon->addIcon(ui::IconSkill::create(std::string(skillCode)));
        m_skillIcon->clearSubLabel();
        m_skillIcon->setVisible(true);
    }
    ui::IconTables* tables = ui::IconTables::current();
    const base::JsonValue* config = tables ? tables->skillConfig(skillCode) : nullptr;
    // The name has to outlive the getString call, because the span passed to it only points at
    // this string.
    const std::string name = JSONUtil::getStr(config, {"skillName"});
    if (auto* title = field("txtSkillName"))
        title->setText(fullAttrText(m_type == FullAttrTypeList::EYES ? "txtNewStar" : "txtNewSkill",
                                    std::span<const std::string>(&name, 1)));
    if (auto* depict = field("txtSkillDepict"))
        depict->setText(skillDepict(config));
}

// Picks one of three results: without a first level the text is empty, with a passive buff it
// comes from the buff table, and otherwise it is the level's own detail with the first marker
// replaced.
std::string FullAttrUI::skillDepict(const base::JsonValue* skillConfig)
{
    const base::JsonValue* level = JSONUtil::getObject(skillConfig, {"levelInfo", 0});
    if (!level)
        return {};
    const base::JsonValue* buffId = JSONUtil::getObject(level, {"passiveBuffId"});
    const base::JsonValue* byLv = JSONUtil::getObject(level, {"isPassiveBuffByLv"});
    if (truthy(buffId) != 0 && truthy(byLv) != 0) {
        // The second figure counts from 1: buff 300 with 1, or with true, stays 300, and 300 with
        // 3 gives 302.
        const std::int32_t id = base::toInt32(std::trunc(truthy(buffId) + truthy(byLv) - 1));
        ui::IconTables* tables = ui::IconTables::current();
        const base::JsonValue* buff = tables ? tables->buffConfig(id) : nullptr;
        return JSONUtil::getStr(buff, {"buffDetail"});
    }
    std::string detail = JSONUtil::getStr(level, {"detail"});
    // Matches a number between two ampersands, such as &1.5&. Being static, the pattern is
    // compiled once.
    static const std::regex marker("&[0-9]+\\.*[0-9]*&");
    std::smatch found;
    if (!std::regex_search(detail, found, marker))
        return detail;
    std::string number = found.str();
    std::erase(number, '&');
    char* end = nullptr;
    const double n = std::strtod(number.c_str(), &end);
    // The pattern also accepts 1..5, where strtod stops at the second dot; comparing its end
    // pointer with the end of the string catches that. Such a text, or one with a factor of 0, is
    // returned with its marker untouched.
    if (end != number.c_str() + number.size() || !std::isfinite(n) || n == 0)
        return detail;
    // With a base damage of 200, &1.5& becomes 300. Fractions are cut, so &0.333& gives 66.
    const double damage = std::trunc(game::NumberSetting::getSkillBaseDamageByLv(1) * n);
    // The match refers into detail itself, so its position and length have to be read before the
    // text changes, as they are here.
    detail.replace(static_cast<std::size_t>(found.position()), found.length(),
                   std::to_string(static_cast<long long>(damage)));
    return detail;
}

void FullAttrUI::showSoulFullAttr(const base::JsonValue* leftObj, const base::JsonValue* rightObj,
                                  std::string_view type, std::int32_t lv)
{
    m_type = type;
    clear();
    if (m_uiImage)
        m_uiImage->setTexture(ui::WindowKit::frame(UI_RES, type));
    // The two power fields carry levels in this variant: an lv of 5 shows 4 and 5.
    if (auto* battle = field("txtBattle_Left"))
        battle->setText(std::to_string(lv - 1));
    if (auto* battle = field("txtBattle_Right"))
        battle->setText(std::to_string(lv));
    std::int32_t bottom = 0;
    std::int32_t i = 0;
    if (rightObj && rightObj->IsObject()) {
        for (const auto& entry : rightObj->GetObject()) {
            // Attributes beyond the ROWS places of the layout are left out.
            if (i >= ROWS)
                break;
            const std::string key = entry.name.GetString();
            setRowIcon(row("s_0_", i), key);
            setRowIcon(row("s_1_", i), key);
            if (auto* name = field(row("txtD_", i)))
                name->setText(fullAttrText(key));
            if (auto* after = field(row("txt_r_", i)))
                after->setText(valueText(&entry.value));
            if (auto* before = field(row("txt_l_", i))) {
                // Matched by key, not by position, so the two objects may differ in order.
                // HasMember comes first because a missing key must not be indexed; an attribute
                // new in the after side reads 0 here.
                const base::JsonValue* value = leftObj && leftObj->IsObject() && leftObj->HasMember(key.c_str())
                                                   ? &(*leftObj)[key.c_str()]
                                                   : nullptr;
                const std::string shown = valueText(value);
                before->setText(shown.empty() ? "0" : shown);
                // Overwritten row by row, so the last row decides. A field at y 100 with height 20
                // gives a bottom of 120 and puts lineImg at 130.
                m_vY = base::toInt32(std::trunc(before->y() + before->height() + 10));
                bottom = base::toInt32(std::trunc(before->y() + before->height()));
            }
            ++i;
        }
    }
    auto* first = field("txt_l_0");
    auto* arrow = object("s_arrowhead2");
    // Centres the arrow between the top of the first row and the bottom of the last: a top of 40,
    // a bottom of 120 and an arrow 16 high give 40 + 64 * 0.5 = 72.
    if (first && arrow)
        m_sY = base::toInt32(std::trunc(first->y() + (bottom - first->y() - arrow->height()) * 0.5));
    setLineImgPoint();
    m_bg->flatten();
    m_bg2->flatten();
}

void FullAttrUI::setLineImgPoint()
{
    if (auto* line = object("lineImg"))
        line->setY(m_vY);
    if (auto* arrow = object("s_arrowhead2"))
        arrow->setY(m_sY);
}

// The itemCode takes the hero's id, which showFullAttr uses both to fetch the icon and to find the
// hero's type.
game::FullAttrInfo heroFigures(const net::messages::MercenaryInfo& record)
{
    game::FullAttrInfo info;
    info.setHeroFigures(record);
    info.itemCode = record.mercenaryId;
    return info;
}

// With one side still empty nothing opens, yet the side that was set is dropped as well, so a
// caller has to supply both before calling.
void openComparison(std::optional<game::FullAttrInfo>& left, std::optional<game::FullAttrInfo>& right,
                    std::string_view type)
{
    if (left && right) {
        auto shown = ui::KvUIManager::showUI(FullAttrUI::REG_UI_NAME, true, true, "uiList_1");
        if (auto* pop = dynamic_cast<FullAttrUI*>(shown.get()))
            pop->showFullAttr(*left, *right, type);
    }
    left.reset();
    right.reset();
}

} // namespace kv::heroes
