/*
 * Dresses an icon slot around the icon that the base class holds. addIcon puts the icon in, then
 * derives the quality images from its rank and the labels from its label text and level; clearIcon
 * takes them away again. Labels and quality images are built on demand and a null member means
 * "not shown", so the show methods test the member to choose between updating and building.
 * Quality images go in at fixed child indices, which makes the order of insertion matter.
 */
#include "ui/icon/IconItemAnchorage.h"

#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"

#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/textures/SubTexture.h"
#include "scene/textures/Texture.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconSkill.h"
#include "ui/icon/SlotSkins.h"
#include "ui/texture/UITextureCache.h"

#include <algorithm>

namespace kv::ui {

namespace {
constexpr double SQUARE = 100;

// A texture with a frame reports the frame's size, so a picture trimmed in its atlas is centred as
// if its cut-off margins were still there.
double frameWidth(const scene::Texture& texture) { return texture.frame() ? texture.frame()->width : texture.width(); }
double frameHeight(const scene::Texture& texture)
{
    return texture.frame() ? texture.frame()->height : texture.height();
}
// Atlases hand out a new texture object per request: the same frame of the same atlas counts as the same.
bool sameTexture(const scene::Texture* a, const scene::Texture* b)
{
    if (a == b)
        return true;
    // Textures that are not both SubTextures match by identity alone. Two separate SubTextures
    // match when parent, matrix, frame and size all agree.
    const auto* subA = dynamic_cast<const scene::SubTexture*>(a);
    const auto* subB = dynamic_cast<const scene::SubTexture*>(b);
    return subA && subB && subA->parent() == subB->parent() &&
           subA->transformationMatrix() == subB->transformationMatrix() && *subA->frame() == *subB->frame() &&
           subA->width() == subB->width() && subA->height() == subB->height();
}
} // namespace

// Looked up when a label background is built, so a skin set later reaches new backgrounds while
// one already shown keeps its texture.
std::shared_ptr<scene::Texture> IconItemAnchorage::subLabelBGTexture()
{
    SlotSkins* skins = SlotSkins::current();
    return skins ? skins->subLabelBackground() : SlotSkins::plainLabelBackground();
}

void IconItemAnchorage::setSubLabelBGTexture(std::shared_ptr<scene::Texture> value)
{
    if (SlotSkins* skins = SlotSkins::current())
        skins->setSubLabelBackground(std::move(value));
}

std::shared_ptr<scene::Texture> IconItemAnchorage::labelBGTexture()
{
    SlotSkins* skins = SlotSkins::current();
    return skins ? skins->labelBackground() : SlotSkins::plainLabelBackground();
}

void IconItemAnchorage::setLabelBGTexture(std::shared_ptr<scene::Texture> value)
{
    if (SlotSkins* skins = SlotSkins::current())
        skins->setLabelBackground(std::move(value));
}

IconItemAnchorage::IconItemAnchorage(std::int32_t rectWidth, std::int32_t rectHeight)
    : UIIconAnchorage(rectWidth, rectHeight)
{
    // Added after the base constructor has run, so the holder lies above the children the base put
    // in, and the labels draw over the icon.
    m_labelCon = std::make_shared<scene::Sprite>();
    addChild(m_labelCon);
}

std::shared_ptr<IconItemAnchorage> IconItemAnchorage::create(std::int32_t rectWidth, std::int32_t rectHeight)
{
    return std::make_shared<IconItemAnchorage>(rectWidth, rectHeight);
}

std::shared_ptr<IconItemAnchorage> IconItemAnchorage::fromLayout(const LayoutChild& child, std::int32_t side)
{
    const KvUIIconAnchorageBase params = KvUIIconAnchorageBase::of(child);
    auto slot = create(side, side);
    slot->setAutoShowIconBg(params.autoShowIconBg);
    // An absent position becomes an empty string, which the setter ignores, so the slot keeps the
    // position it had.
    slot->setIconLabelPosition(params.iconLabelPosition.value_or(""));
    slot->setAutoShowIconLabel(params.autoShowIconLabel);
    slot->setAutoShowAnchorageBg(params.autoShowAnchorageBg);
    slot->setLockDrag(params.lockDrag);
    slot->setDisableRankBG(params.hideRankBg);
    slot->setName(child.name);
    return slot;
}

void IconItemAnchorage::drop(std::shared_ptr<scene::Image>& image)
{
    if (!image)
        return;
    // The member is null before the image leaves its parent, and the local pointer keeps the image
    // alive until the removal is done.
    std::shared_ptr<scene::Image> gone = std::move(image);
    image = nullptr;
    gone->removeFromParent(true);
}

void IconItemAnchorage::addIcon(const std::shared_ptr<UIIconItemBase>& icon)
{
    if (!icon)
        return;
    // The icon must be in the base slot first, because both refreshes read it through uiIcon().
    // Quality images come before labels: a new label background enters at index 0 and would shift
    // the children that the fixed indices count on. refreshRankBG does not flatten by itself, so
    // the last call covers it.
    UIIconAnchorage::addIcon(icon);
    refreshRankBG();
    refreshIconLabel();
    flattenIconAnchorage();
}

void IconItemAnchorage::clearIcon(bool destoryIcon)
{
    UIIconAnchorage::clearIcon(destoryIcon);
    // A label set by hand through showLabel stays when automatic labels are off; the level
    // sub-label goes in either case.
    if (m_autoShowIconLabel)
        clearLabel();
    clearRankBG();
    clearSubLabel();
    flattenIconAnchorage();
}

void IconItemAnchorage::destory()
{
    clearLabel();
    clearSubLabel();
    UIIconAnchorage::destory();
}

// Turning this off leaves a label that is already shown in place until clearLabel or a new text.
void IconItemAnchorage::setAutoShowIconLabel(bool value)
{
    m_autoShowIconLabel = value;
    if (value)
        showIconLabel();
}

void IconItemAnchorage::setAutoShowAnchorageBg(bool value)
{
    m_autoShowAnchorageBg = value;
    refreshAnchorageBg();
}

void IconItemAnchorage::refreshAnchorageBg()
{
    scene::Image* bg = bgImage();
    if (!bg)
        return;
    if (m_autoShowAnchorageBg) {
        std::shared_ptr<scene::Texture> texture = getEnabledTexture();
        // Without an enabled texture the background keeps its present picture and position.
        if (!texture)
            return;
        bg->setTexture(texture);
        // The size must follow the new texture before centring reads it: a texture 80 wide gets x
        // = (100 - 80) / 2 = 10.
        bg->readjustSize();
        bg->setX((SQUARE - bg->width()) / 2);
        bg->setY((SQUARE - bg->height()) / 2);
    } else {
        // The image is blanked rather than removed, so it keeps its place among the children and
        // the quality indices still fit.
        bg->setTexture(UITextureCache::emptyTexture());
        bg->setX(0);
        bg->setY(0);
    }
}

// showLabel reads the position when it builds the label, so a change does not move one already
// shown.
void IconItemAnchorage::setIconLabelPosition(std::string_view value)
{
    if (!value.empty())
        m_iconLabelPosition = value;
}

void IconItemAnchorage::showIconLabel()
{
    if (uiIcon())
        showLabel(uiIcon()->anchorLabel());
}

void IconItemAnchorage::setDisableRankBG(bool value)
{
    if (value == m_isDisableRankBG)
        return;
    m_isDisableRankBG = value;
    refreshRankBG();
}

void IconItemAnchorage::showLabel(std::string_view txt)
{
    // An existing label changes its text alone; position and background stay as they were built.
    if (m_labelText) {
        m_labelText->setText(txt);
        return;
    }
    if (m_autoShowIconBg) {
        m_labelBg = std::make_shared<scene::Image>(labelBGTexture());
        addChildAt(m_labelBg, 0);
    }
    m_labelText = std::make_shared<KvTextField>(110, 32, txt, GameFontManager::NORMAL_FONT_NAME, 20, 0xFFFFFF, true);
    m_labelText->setHAlign("center");
    m_labelText->setX(0);
    // With a label 32 high in a slot 100 high, "top" gives y = -32, just above the slot, and
    // "bottom" gives y = 100, just below it. Other values leave y untouched.
    if (m_iconLabelPosition == "top")
        m_labelText->setY(-m_labelText->height());
    else if (m_iconLabelPosition == "bottom")
        m_labelText->setY(rect().height);
    if (m_labelBg)
        m_labelBg->setY(m_labelText->y());
    m_labelCon->addChild(m_labelText);
    flattenIconAnchorage();
}

void IconItemAnchorage::clearLabel()
{
    if (m_labelText) {
        m_labelText->removeFromParent(true);
        m_labelText = nullptr;
    }
    // Text and background go together, so the next showLabel builds both again with the position
    // and options then in force.
    drop(m_labelBg);
    flattenIconAnchorage();
}

void IconItemAnchorage::showSubLabel(std::string_view txt, std::int32_t lv)
{
    if (!m_subLabelBG) {
        std::shared_ptr<scene::Texture> texture = subLabelBGTexture();
        m_subLabelBG = std::make_shared<scene::Image>(texture);
        // Position and pivot together align the right edges: in a slot 100 wide, a background 40
        // wide covers 60 to 100. It joins the holder before the text, so the text draws on top.
        m_subLabelBG->setX(rect().width);
        m_subLabelBG->setPivotX(texture->width());
        m_labelCon->addChild(m_subLabelBG);
    }
    if (m_subLabelText) {
        m_subLabelText->setText(txt);
    } else {
        m_subLabelText =
            std::make_shared<KvTextField>(64, 32, txt, GameFontManager::NORMAL_FONT_NAME, 20, 0xFFFF00, true);
        m_subLabelText->setHAlign("left");
        m_subLabelText->setX(rect().width);
        // The 10 extra units keep the text off the slot's edge: text 30 wide in a slot 100 wide
        // starts at 100 - 40 = 60.
        m_subLabelText->setPivotX(m_subLabelText->textBounds().width + 10);
        m_labelCon->addChild(m_subLabelText);
    }
    m_labelCon->setVisible(lv > 0);
    flattenIconAnchorage();
}

void IconItemAnchorage::clearSubLabel()
{
    drop(m_subLabelBG);
    if (m_subLabelText) {
        m_subLabelText->removeFromParent(true);
        m_subLabelText = nullptr;
    }
    flattenIconAnchorage();
}

void IconItemAnchorage::refreshIconLabel()
{
    const auto& icon = uiIcon();
    if (!icon)
        return;
    if (m_autoShowIconLabel)
        showIconLabel();
    const auto* item = dynamic_cast<const IconItem*>(icon.get());
    // An item without a level falls through to the skill test. Level 3 reads "+3" on an item and
    // "Lv 3" on a skill.
    if (const std::optional<std::int32_t> level = item ? item->slotEquipLevel() : std::nullopt) {
        showSubLabel("+" + std::to_string(*level), *level);
    } else if (auto* skill = dynamic_cast<IconSkill*>(icon.get())) {
        showSubLabel("Lv " + std::to_string(skill->skillLevel()), skill->skillLevel());
    }
}

void IconItemAnchorage::refreshRankBG()
{
    if (m_isDisableRankBG) {
        clearRankBG();
        return;
    }
    std::int32_t rank = 0;
    // The casts also cover an empty slot: a null icon fails both, and the quality images are
    // cleared.
    if (auto* item = dynamic_cast<IconItem*>(uiIcon().get()))
        rank = item->itemRank();
    else if (auto* skill = dynamic_cast<IconSkill*>(uiIcon().get()))
        rank = skill->itemRank();
    else {
        clearRankBG();
        return;
    }
    const auto textures = GameItemRank::getRankBGTexture(rank);
    // Background first: entering at index 1 it pushes the icon container up to 2, so the frame at
    // index 3 lands above the icon.
    placeRankImage(m_rankBG, textures[0], RANK_BG_INDEX);
    placeRankImage(m_rankFG, textures[1], RANK_FG_INDEX);
}

void IconItemAnchorage::placeRankImage(std::shared_ptr<scene::Image>& image,
                                       const std::shared_ptr<scene::Texture>& texture, std::int32_t index)
{
    // No texture for this rank means no image, so one left from an earlier rank is removed.
    if (!texture) {
        drop(image);
        return;
    }
    if (image && sameTexture(image->texture().get(), texture.get()))
        return;
    drop(image);
    image = std::make_shared<scene::Image>(texture);
    // Position and pivot are both halves, so the image is centred whatever its size: 90 wide in a
    // slot 100 wide covers 5 to 95.
    image->setX(rect().width / 2);
    image->setY(rect().height / 2);
    image->setPivotX(frameWidth(*texture) / 2);
    image->setPivotY(frameHeight(*texture) / 2);
    // The index is capped at the child count, as a slot with fewer children has no such position;
    // the image then goes on top.
    addChildAt(image, std::min(index, numChildren()));
}

void IconItemAnchorage::clearRankBG()
{
    drop(m_rankBG);
    drop(m_rankFG);
}

} // namespace kv::ui
