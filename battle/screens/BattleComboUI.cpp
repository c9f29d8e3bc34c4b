/*
 * Builds and reuses one link-skill entry on the battle HUD. create parses the layout, fills in
 * whatever parts it lacks and hands over to show, which sets the name and head and hides the chain
 * parts; setComboInfo then brings those back for a link that continues a chain. The atlas path in
 * m_headAtlas ties the methods together: show counts that atlas as in use, and park, which reuse
 * and dispose both call first, gives the count back. Parts are changed first and flattened last.
 */
#include "battle/screens/BattleComboUI.h"

#include <charconv>
#include <utility>

#include "battle/screens/BattleScreenRes.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/UITextureCache.h"
#include "ui/texture/UITextureUses.h"

namespace kv::battle {

namespace {

// An empty name gives null without asking the cache, so callers must be ready for a null texture.
std::shared_ptr<scene::Texture> hudFrame(std::string_view name)
{
    return name.empty() ? nullptr : ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::HUD, name);
}

// Falls back to the empty texture, so the image exists even without a frame and can be given a
// real one later.
std::shared_ptr<scene::Image> frameImage(std::string_view name)
{
    auto texture = hudFrame(name);
    return std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture());
}

} // namespace

std::shared_ptr<BattleComboUI> BattleComboUI::create(const std::string& headIconRes, const std::string& skillName)
{
    auto entry = std::make_shared<BattleComboUI>();
    ui::MemberTable members;
    members.add("text_skillName", entry->m_textSkillName);
    members.add("pointMerHead", entry->m_pointMerHead);
    members.add("pointCombo", entry->m_pointCombo);
    members.add("imgType", entry->m_imgType);
    // Location points become bare sprites that pictures are hung on later; images take the HUD
    // frame the layout names, or the empty texture.
    auto convert = [](const ui::LayoutChild& child) -> ui::KvUIBase::DisplayObjectPtr {
        if (child.childKind == ui::ChildKind::LocationPoint)
            return std::make_shared<scene::Sprite>();
        if (child.base == ui::LayoutBase::Image)
            return frameImage(ui::KvUIImageBase::of(child).imageName.value_or(""));
        return nullptr;
    };
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::get(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *entry, &members, convert);
    // The code below uses all four members without a null check, so each one the layout did not
    // supply is made here and added by hand.
    if (!entry->m_textSkillName) {
        entry->m_textSkillName = std::make_shared<ui::KvTextField>(200, 32);
        entry->addChild(entry->m_textSkillName);
    }
    for (auto* slot : {&entry->m_pointMerHead, &entry->m_pointCombo}) {
        if (!*slot) {
            *slot = std::make_shared<scene::Sprite>();
            entry->addChild(*slot);
        }
    }
    if (!entry->m_imgType) {
        entry->m_imgType = frameImage("");
        entry->addChild(entry->m_imgType);
    }
    // Every picture a showing may need is made here, so that an entry shown again makes nothing.
    entry->m_head = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    entry->m_head->setScaleX(0.5);
    entry->m_head->setScaleY(0.5);
    entry->m_pointMerHead->addChild(entry->m_head);
    entry->m_comboNumber = frameImage("");
    entry->m_comboWord = frameImage("combo");
    entry->m_pointCombo->addChild(entry->m_comboNumber);
    // Index 0 puts the word behind the number, which matters because setComboInfo lets the two
    // overlap.
    entry->m_pointCombo->addChildAt(entry->m_comboWord, 0);
    entry->m_textSkillName->setFontName(ui::GameFontManager::UI_FONT_NAME);
    // Recorded before the entry is handed out, so these are the layout's own values that reuse
    // goes back to.
    entry->m_builtScaleX = entry->scaleX();
    entry->m_builtScaleY = entry->scaleY();
    entry->m_builtX = entry->x();
    entry->m_builtY = entry->y();
    entry->setTouchable(false);
    entry->show(headOf(headIconRes), skillName);
    return entry;
}

BattleComboUI::Head BattleComboUI::headOf(std::string_view headIconRes)
{
    const engine::KvTextureFrameUrd head(headIconRes);
    if (!head.res() || !head.frameName())
        return {};
    return {*head.res(), *head.frameName()};
}

// Expects m_headAtlas to be empty or already released: assigning over a counted path would lose
// the only record of what to release. That is why reuse parks first.
void BattleComboUI::show(const Head& head, const std::string& skillName)
{
    m_textSkillName->setText(skillName);
    // The head is a frame of an icon atlas; an atlas that is not there leaves the head empty.
    std::shared_ptr<scene::Texture> texture;
    if (!head.atlas.empty() || !head.frame.empty()) {
        m_headAtlas.assign(head.atlas);
        ui::UITextureUses::regUseUITexture(m_headAtlas, true);
        texture = ui::UITextureCache::getSubUITextureByRes(head.atlas, head.frame);
    }
    if (texture) {
        m_head->setTexture(texture);
        // The image is reused between heads, so its size and pivot must follow the new frame. A
        // 100 by 80 frame gets its pivot at 50, 40 and, at the half scale set in create, covers 50
        // by 40 around the head point.
        m_head->readjustSize();
        m_head->setPivotX(texture->width() / 2);
        m_head->setPivotY(texture->height() / 2);
    }
    m_head->setVisible(texture != nullptr);
    // Both stay hidden unless setComboInfo follows, so a reused entry does not show the previous
    // chain's number or type.
    m_imgType->setVisible(false);
    m_pointCombo->setVisible(false);
    flatten();
}

void BattleComboUI::prepare()
{
    // Stand-ins of the same kinds as a showing's: the head on a texture of its own, the number and the type on
    // the HUD's, a name that draws.
    auto hud = hudFrame("combo");
    if (!hud)
        hud = ui::UITextureCache::emptyTexture();
    m_head->setTexture(ui::UITextureCache::emptyTexture());
    m_head->setVisible(true);
    for (const auto& image : {m_comboNumber, m_imgType}) {
        image->setTexture(hud);
        image->readjustSize();
        image->setVisible(true);
    }
    m_pointCombo->setVisible(true);
    m_textSkillName->setText("M");
    flatten();
    compileFlattening();
    show({}, {});
    // Room for the path of the head's atlas, which a showing copies and parking clears.
    m_headAtlas.reserve(HEAD_ATLAS_ROOM);
}

void BattleComboUI::park()
{
    // The empty path marks the count as released, so parking twice, or disposing after parking,
    // releases it only once.
    if (!m_headAtlas.empty()) {
        ui::UITextureUses::regUseUITexture(m_headAtlas, false);
        m_headAtlas.clear();
    }
}

void BattleComboUI::reuse(const std::string& headIconRes, const std::string& skillName)
{
    reuse(headOf(headIconRes), skillName);
}

void BattleComboUI::reuse(const Head& head, const std::string& skillName)
{
    park();
    setScaleX(m_builtScaleX);
    setScaleY(m_builtScaleY);
    setX(m_builtX);
    setY(m_builtY);
    show(head, skillName);
}

void BattleComboUI::setComboInfo(std::int32_t skillContNum, const std::string& skillEffect)
{
    char digits[16];
    // Sixteen characters hold any 32-bit value (the longest, -2147483648, takes 11), so the error
    // result needs no check.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, skillContNum);
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    // The chain position shows one number: the entry's image is given the frame asked.
    auto texture = hudFrame(number);
    m_comboNumber->setTexture(texture ? texture : ui::UITextureCache::emptyTexture());
    m_comboNumber->readjustSize();
    // The word starts 5 pixels inside the number's right edge: a number 60 wide puts it at 55. It
    // must follow readjustSize, which gives the width of the new digits.
    m_comboWord->setX(m_comboNumber->width() - 5);
    m_comboWord->setY(-15);
    m_pointCombo->setVisible(true);
    m_imgType->setVisible(true);
    m_typeFrame.assign("type_");
    m_typeFrame.append(skillEffect);
    // An empty effect, or one without a HUD frame, hides the type picture and leaves the number
    // showing.
    if (auto type = hudFrame(m_typeFrame); type && !skillEffect.empty()) {
        m_imgType->setTexture(type);
        m_imgType->readjustSize();
        const auto nameWidth = static_cast<std::int32_t>(m_textSkillName->width());
        const auto textWidth = static_cast<std::int32_t>(m_textSkillName->textBounds().width);
        // Puts the picture 20 to the left of a name centred in its field: with the field at 10,
        // 200 wide, and text 80 wide, the text starts at 70 and the picture at 50.
        m_imgType->setX(m_textSkillName->x() + (nameWidth >> 1) - (textWidth >> 1) - 20);
    } else {
        m_imgType->setVisible(false);
    }
    flatten();
}

void BattleComboUI::dispose()
{
    park();
    scene::Sprite::dispose();
}

} // namespace kv::battle
