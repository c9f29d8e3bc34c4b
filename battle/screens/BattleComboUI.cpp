#include "battle/screens/BattleComboUI.h"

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

std::shared_ptr<scene::Texture> hudFrame(std::string_view name)
{
    return name.empty() ? nullptr : ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::HUD, name);
}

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
    auto convert = [](const ui::LayoutChild& child) -> ui::KvUIBase::DisplayObjectPtr {
        if (child.childKind == ui::ChildKind::LocationPoint)
            return std::make_shared<scene::Sprite>();
        if (child.base == ui::LayoutBase::Image)
            return frameImage(ui::KvUIImageBase::of(child).imageName.value_or(""));
        return nullptr;
    };
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::get(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *entry, &members, convert);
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
    entry->m_textSkillName->setFontName(ui::GameFontManager::UI_FONT_NAME);
    entry->m_textSkillName->setText(skillName);
    // The head is a frame of an icon atlas; an atlas that is not there leaves the head empty.
    const engine::KvTextureFrameUrd head(headIconRes);
    if (head.res() && head.frameName()) {
        entry->m_headAtlas = *head.res();
        ui::UITextureUses::regUseUITexture(entry->m_headAtlas, true);
        if (auto texture = ui::UITextureCache::getSubUITextureByRes(*head.res(), *head.frameName())) {
            auto image = std::make_shared<scene::Image>(texture);
            image->setScaleX(0.5);
            image->setScaleY(0.5);
            image->setPivotX(texture->width() / 2);
            image->setPivotY(texture->height() / 2);
            entry->m_pointMerHead->addChild(image);
        }
    }
    entry->m_imgType->setVisible(false);
    entry->m_pointCombo->setVisible(false);
    entry->setTouchable(false);
    entry->flatten();
    return entry;
}

void BattleComboUI::setComboInfo(std::int32_t skillContNum, const std::string& skillEffect)
{
    auto num = frameImage(std::to_string(skillContNum));
    auto word = frameImage("combo");
    m_pointCombo->addChild(num);
    word->setX(num->width() - 5);
    word->setY(-15);
    m_pointCombo->addChildAt(word, 0);
    m_pointCombo->setVisible(true);
    m_imgType->setVisible(true);
    if (auto type = hudFrame("type_" + skillEffect); type && !skillEffect.empty()) {
        m_imgType->setTexture(type);
        m_imgType->readjustSize();
        const auto nameWidth = static_cast<std::int32_t>(m_textSkillName->width());
        const auto textWidth = static_cast<std::int32_t>(m_textSkillName->textBounds().width);
        m_imgType->setX(m_textSkillName->x() + (nameWidth >> 1) - (textWidth >> 1) - 20);
    } else {
        m_imgType->setVisible(false);
    }
    flatten();
}

void BattleComboUI::dispose()
{
    if (!m_headAtlas.empty())
        ui::UITextureUses::regUseUITexture(std::exchange(m_headAtlas, std::string()), false);
    scene::Sprite::dispose();
}

} // namespace kv::battle
