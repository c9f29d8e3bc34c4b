/*
 * Builds the item tooltip once from its layout and refills it for each supplier. While the layout
 * is built, getOtherComponent makes the tooltip's own image buttons, images and anchor sprites;
 * onConstructed then adds the background, the action buttons and two badges. showTips clears the
 * old content and pulls texts, rank, displays and flags from the supplier. One mask of control
 * flags decides both the price line and the button row, and the visible buttons decide which
 * badges are worked out, so those steps run in that order. A click hands the button's flag back to
 * the supplier and closes the window.
 */
#include "ui/tips/GameTipsUI.h"

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "platform/text/TextFormat.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/IGameTips.h"

#include <any>
#include <cmath>

namespace kv::ui {

namespace {

// The first rank of a rank's colour tier (0, 1, 2, 4, 7 or 10): the item model's tiers, which name the tier
// frames of the tooltip and the common atlas.
std::int32_t colorRank(std::int32_t rank)
{
    // Tested from the highest tier down, so the first hit is the right one: rank 8 fails 10 and
    // gives 7, rank 3 gives 2, and 0 or below falls through to 0.
    for (std::int32_t tier : {10, 7, 4, 2, 1})
        if (rank >= tier)
            return tier;
    return 0;
}

std::shared_ptr<scene::Texture> frame(std::string_view name)
{
    return UITextureCache::getSubUITextureByRes(GameTipsUI::UI_RES, name, false, 1);
}

std::string text(std::string_view section, std::string_view key, std::string value)
{
    // The lookup takes a list of values, so the single one sits in an array that lives until the
    // call returns.
    const std::string values[] = {std::move(value)};
    return DiversityManager::getString(section, key, values);
}

// A template because the plain and the rich text fields are separate classes; a field the layout
// did not supply is skipped.
template <class T>
void setText(const std::shared_ptr<T>& field, std::string_view value)
{
    if (field)
        field->setText(value);
}

void setShown(const std::shared_ptr<scene::DisplayObject>& object, bool shown)
{
    if (object)
        object->setVisible(shown);
}

} // namespace

// The strings are the keys that tie a field to its layout child, so they follow the layout's
// spelling, "bg_glod" and "manTextPiont" included, whatever the fields are called. Every use of
// these fields below allows for null.
GameTipsUI::GameTipsUI()
    : KvUIBase(LAYOUT)
{
    member("txtTopText", m_txtTopText);
    member("txtNameText", m_txtNameText);
    member("txtTypeText", m_txtTypeText);
    member("txtMainText", m_txtMainText);
    member("txtText1", m_txtText1);
    member("txtText2", m_txtText2);
    member("txtSellPrice", m_txtSellPrice);
    member("bg_glod", m_bgGlod);
    member("numberBg", m_numberBg);
    member("rankImg", m_rankImg);
    member("closeButton", m_closeButton);
    member("iconPoint", m_iconPoint);
    member("topFunctionPoint", m_topFunctionPoint);
    member("downFunctionPoint", m_downFunctionPoint);
    member("controlPoint", m_controlPoint);
    member("manTextPiont", m_manTextPiont);
}

// Common components get the first say, then the kinds drawn from the tooltip's own atlas, and
// whatever is left goes to the base.
KvUIBase::DisplayObjectPtr GameTipsUI::getOtherComponent(const LayoutChild& csUI)
{
    if (auto common = CommonComponentManager::getCommonCompenent(csUI))
        return common;
    if (csUI.childKind == ChildKind::Placeholder && csUI.base == LayoutBase::ImageButton) {
        const std::string imageType = KvUIImageButtonBase::of(csUI).imageType.value_or("");
        // The pressed frame is found by suffix: image type "x" needs the frames "x" and "x_down"
        // in the atlas.
        return std::make_shared<KvImageButton>(frame(imageType), frame(imageType + "_down"));
    }
    // Location points become empty sprites: anchors that later hold the buttons, the rank images
    // and the supplier's displays.
    if (csUI.childKind == ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (csUI.childKind == ChildKind::Placeholder && csUI.base == LayoutBase::Image) {
        const std::string imageName = KvUIImageBase::of(csUI).imageName.value_or("");
        auto texture = frame(imageName);
        if (!texture) {
            base::Debugger::log("GameTipsUI: no frame \"" + imageName + "\" in " + std::string(UI_RES) + " for child " +
                                csUI.name);
            return nullptr;
        }
        return std::make_shared<scene::Image>(texture);
    }
    return KvUIBase::getOtherComponent(csUI);
}

std::shared_ptr<KvButton> GameTipsUI::makeButton(std::string_view labelKey, std::int32_t flag, std::string_view style)
{
    auto button = std::make_shared<KvButton>();
    button->setLabel(DiversityManager::getString("GameTips", labelKey));
    button->add(style);
    // Read back with any_cast<std::int32_t>, which matches the exact type only: a flag stored as
    // another integer type would leave the button out of every row.
    button->userData = flag;
    // Named for scripts: "useButton", "sellButton", ...
    button->setName(labelKey.substr(labelKey.starts_with('_') ? 1 : 0));
    return button;
}

void GameTipsUI::onConstructed()
{
    if (auto bg = frame("bg")) {
        m_bgImage = std::make_shared<scene::Image>(bg);
        // Half the size to the left and up puts the frame's centre on the window's origin: a 600
        // by 400 frame goes to (-300, -200). Index 0 keeps it behind the other children.
        m_bgImage->setX(-bg->width() / 2);
        m_bgImage->setY(-bg->height() / 2);
        addChildAt(m_bgImage, 0);
    } else {
        base::Debugger::log("GameTipsUI: no frame \"bg\" in " + std::string(UI_RES));
    }

    using CCM = CommonComponentManager;
    m_unloadButton = makeButton("_unloadButton", UNLOAD_CONTROL_FLAG, CCM::GREEN_BUTTON_RIM);
    m_useButton = makeButton("_useButton", USE_CONTROL_FLAG, CCM::GREEN_BUTTON_RIM);
    m_upgradeButton = makeButton("_upgradeButton", UPGRADE_CONTROL_FLAG, CCM::RED_BUTTON_RIM);
    m_sellButton = makeButton("_sellButton", SELL_CONTROL_FLAG, CCM::GREEN_BUTTON_RIM);
    m_fightButton = makeButton("_fightButton", FIGHT_CONTROL_FLAG, CCM::RED_BUTTON_RIM);
    m_fitButton = makeButton("_fitButton", FIT_CONTROL_FLAG, CCM::RED_BUTTON_RIM);
    m_evolveButton = makeButton("_evolveButton", EVOLVE_CONTROL_FLAG, CCM::RED_BUTTON_RIM);
    // placeButtons walks this array, so its order is the left to right order of the row; neither
    // the creation order above nor the flag values matter.
    m_flagButtons = {m_unloadButton, m_sellButton, m_upgradeButton, m_useButton,
                     m_fightButton,  m_fitButton,  m_evolveButton};

    if (m_txtTopText)
        m_txtTopText->setVAlign("top");

    for (const auto& button : m_flagButtons) {
        // The row's x positions are relative to this anchor. clearContent leaves it alone, so the
        // buttons last as long as the window.
        if (m_controlPoint)
            m_controlPoint->addChild(button);
        button->setWidth(BUTTON_WIDTH);
        button->setHeight(BUTTON_HEIGHT);
        button->addEventListener(scene::Event::TRIGGERED, this, &GameTipsUI::onClickControlButton);
        button->setVisible(false);
    }
    if (m_closeButton)
        m_closeButton->addEventListener(scene::Event::TRIGGERED, this, &GameTipsUI::onClickClose);

    // Puts a hidden badge in a button's top right corner: on a 170 wide button a 40 wide image
    // gets x 130. It reads the button's width, so it has to run after the sizes are set above. A
    // null result is harmless later, as setShown skips it.
    auto badge = [](const std::shared_ptr<KvButton>& button) {
        auto image = CommonAtlas::getCommonImage("levelup");
        if (!image) {
            base::Debugger::log("GameTipsUI: no common frame \"levelup\" for the badges");
            return image;
        }
        button->addChild(image);
        image->setX(button->width() - image->width());
        image->setY(0);
        image->setVisible(false);
        return image;
    };
    m_evolveImage = badge(m_evolveButton);
    m_upgradeImage = badge(m_upgradeButton);
}

void GameTipsUI::showTips(std::shared_ptr<IGameTips> supplier_, bool showControl, std::int32_t disableFlag,
                          std::int32_t appendFlag)
{
    if (!supplier_) {
        base::Debugger::log("GameTipsUI: showTips without a supplier");
        return;
    }
    // Has to come before the new supplier is stored, since clearing also resets m_supplier. The
    // by-value parameter keeps the supplier alive when it is the one already shown.
    clearContent();
    m_supplier = std::move(supplier_);
    // A local hold: a supplier's display calls may reach code that clears this window.
    const std::shared_ptr<IGameTips> supplier = m_supplier;

    std::string name = supplier->tipsNameText();
    // Level 3 turns "Sword" into "Sword+3"; 0 or less leaves the name as it is.
    if (const std::int32_t level = supplier->tipsEquipLevel(); level > 0)
        name += "+" + platform::toText(level);
    setText(m_txtNameText, name);
    setText(m_txtTypeText, text("GameTips", "itemType", supplier->tipsTypeText()));
    setText(m_txtTopText, supplier->tipsTitleText());
    setText(m_txtMainText, supplier->tipsMainText());
    setText(m_txtText1, supplier->tipsContentText1());
    setText(m_txtText2, supplier->tipsContentText2());

    const std::int32_t rank = supplier->tipsRank();
    showRank(rank);
    if (m_iconPoint) {
        const std::string tier = platform::toText(colorRank(rank));
        // Two layers, the backdrop by tier and the frame by exact rank: rank 5 takes "itemRankBg4"
        // and then "itemRank5" on top. A missing frame leaves out just its own layer.
        for (const std::string& frameName : {"itemRankBg" + tier, "itemRank" + platform::toText(rank)}) {
            auto texture = CommonAtlas::getCommonTexture(frameName);
            if (!texture)
                continue;
            auto image = std::make_shared<scene::Image>(texture);
            // Centres the image on a 100 by 100 cell that starts at the anchor's origin: a 120
            // wide frame gets x -10 and sticks out 10 on both sides.
            image->setX(-(image->width() - 100) / 2);
            image->setY(-(image->height() - 100) / 2);
            m_iconPoint->addChild(image);
        }
    }
    // Added after the rank images so that the icon is drawn over them.
    adopt(m_iconPoint.get(), supplier->getTipsIcon(), "icon");
    adopt(m_topFunctionPoint.get(), supplier->getTopTipsFunctionDisplay(), "top display");
    adopt(m_downFunctionPoint.get(), supplier->getDownTipsFunctionDisplay(), "bottom display");

    const std::int32_t offered = showControl ? supplier->tipsControlFlag() : 0;
    // appendFlag is applied last, so it wins over disableFlag. Offering 7 (use, upgrade, sell)
    // with 4 disabled and 8 appended gives 11: use, upgrade and fight. Without showControl just
    // the appended buttons remain.
    const std::int32_t shown = (offered & ~disableFlag) | appendFlag;
    showPriceLine(*supplier, shown);
    // Has to run before showBadges, which reads the buttons' visibility.
    placeButtons(shown);
    showBadges(*supplier);

    adopt(m_manTextPiont.get(), supplier->getSkillTipsFunctionDisplay(), "skill display");
}

void GameTipsUI::showRank(std::int32_t rank)
{
    if (!m_rankImg)
        return;
    // Tries the tier's frame first, "rank4" for rank 5, then the plain "rank", and hides the badge
    // when neither exists.
    auto texture = frame("rank" + platform::toText(colorRank(rank)));
    if (!texture)
        texture = frame("rank");
    if (!texture) {
        m_rankImg->setVisible(false);
        return;
    }
    m_rankImg->setTexture(texture);
    // Fits the image to the new texture, whose size may differ from that of the last rank shown.
    m_rankImg->readjustSize();
    m_rankImg->setVisible(true);
}

void GameTipsUI::adopt(scene::Sprite* anchor, const DisplayObjectPtr& display, std::string_view what)
{
    if (!display)
        return;
    if (display->parent()) {
        base::Debugger::log("GameTipsUI: the supplier's " + std::string(what) +
                            " is shown elsewhere; not taken, as the tooltip disposes what it shows");
        return;
    }
    if (anchor)
        anchor->addChild(display);
    else
        display->dispose();
}

void GameTipsUI::showPriceLine(IGameTips& supplier, std::int32_t shown)
{
    auto showLine = [this](std::string_view currency, double scale, const std::string& price) {
        if (m_bgGlod) {
            if (auto texture = CommonAtlas::getCommonTexture(currency))
                m_bgGlod->setTexture(texture);
            m_bgGlod->setScaleX(scale);
            m_bgGlod->setScaleY(scale);
        }
        setShown(m_numberBg, true);
        setShown(m_bgGlod, true);
        setShown(m_txtSellPrice, true);
        setText(m_txtSellPrice, price);
    };
    // Tests the final mask, not the supplier's offer: disabling the sell button hides the sell
    // price too, and appending it brings the price up.
    if (shown & SELL_CONTROL_FLAG) {
        showLine("glod1", 0.78, text("GameTips", "sellPrice", platform::toText(supplier.tipsSellPrice())));
        return;
    }
    // The window is reused, so a line left by the previous supplier is hidden before the beer
    // price decides whether to show it again.
    setShown(m_numberBg, false);
    setShown(m_bgGlod, false);
    setShown(m_txtSellPrice, false);
    if (const std::int32_t beer = supplier.tipsBeerPrice(); beer != 0)
        showLine("beer", 0.8, text("merAnalyze", "sellPrice", platform::toText(beer)));
}

void GameTipsUI::placeButtons(std::int32_t shown)
{
    std::vector<KvButton*> row;
    for (const auto& button : m_flagButtons) {
        // None before the window is built from its layout.
        if (!button)
            continue;
        const auto* flag = std::any_cast<std::int32_t>(&button->userData);
        if (!flag || !(shown & *flag))
            continue;
        button->setVisible(true);
        row.push_back(button.get());
    }
    // Also keeps the division below from meeting an empty row.
    if (row.empty())
        return;
    // Three buttons get slots of trunc(520 / 3) = 173; at 170 wide the first stands at 173 - 86.5
    // - 85 = 1.5, the next at 174.5 and 347.5. A single button stands at 175.
    const double slot = std::trunc(ROW_WIDTH / static_cast<double>(row.size()));
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i]->setX(static_cast<double>(i + 1) * slot - slot / 2 - row[i]->width() / 2);
}

void GameTipsUI::showBadges(IGameTips& supplier)
{
    setShown(m_evolveImage, false);
    setShown(m_upgradeImage, false);
    // The supplier is asked only when the button is shown, which saves working out the evolve rule
    // or counting the bag for nothing.
    if (m_evolveButton->visible())
        setShown(m_evolveImage, supplier.tipsCanEvolve());
    if (m_upgradeButton->visible()) {
        // Counts of 2, 1 and 3 reach 6 and light the badge; 2 and 2 stop at 4 and do not. The
        // 64-bit sum cannot overflow, as it stops growing at the threshold.
        std::int64_t count = 0;
        for (const std::string& itemCode : supplier.tipsUpgradeItems()) {
            count += supplier.tipsBagItemCount(itemCode);
            if (count >= UPGRADE_BADGE_COUNT) {
                setShown(m_upgradeImage, true);
                break;
            }
        }
    }
}

// Runs before every refill and on closing. The price line and the badges are not reset here,
// because showTips sets both each time.
void GameTipsUI::clearContent()
{
    for (const auto* field : {&m_txtTopText, &m_txtNameText, &m_txtTypeText, &m_txtMainText})
        setText(*field, "");
    setText(m_txtText1, "");
    setText(m_txtText2, "");
    for (const auto* anchor : {&m_iconPoint, &m_topFunctionPoint, &m_downFunctionPoint, &m_manTextPiont})
        if (*anchor)
            (*anchor)->removeChildren(0, -1, true);
    for (const auto& button : m_flagButtons)
        if (button)
            button->setVisible(false);
    m_supplier = nullptr;
}

void GameTipsUI::onCloseUI()
{
    // The base marks the window closed; a close that skipped it left the tooltip counted as shown.
    KvUIBase::onCloseUI();
    clearContent();
}

void GameTipsUI::onClickControlButton(scene::Event& event)
{
    // A cleared window has no supplier, so a late click does nothing.
    if (!m_supplier)
        return;
    std::int32_t flag = 0;
    if (auto* button = dynamic_cast<KvButton*>(event.currentTarget())) {
        if (const auto* value = std::any_cast<std::int32_t>(&button->userData))
            flag = *value;
    }
    // The action may show or close windows; the supplier and this window outlive it.
    const std::shared_ptr<IGameTips> supplier = m_supplier;
    auto self = std::static_pointer_cast<KvUIBase>(shared_from_this());
    BoxSupport::guarded("GameTipsUI", [&] { supplier->onTipsControl(flag); });
    // Comes after the action because closing clears the window and drops its supplier.
    closeSelf();
}

void GameTipsUI::onClickClose() { closeSelf(); }

void GameTipsUI::closeSelf()
{
    // Holds the window until the close sound has been started, even if closing drops the last
    // other reference.
    auto self = std::static_pointer_cast<KvUIBase>(shared_from_this());
    KvUIManager::closeUI(self);
    BoxSupport::playCloseSound();
}

std::shared_ptr<GameTipsUI> GameTipsUI::showCentred()
{
    // The cast also gives null when the window registered under this name is of another class.
    return std::dynamic_pointer_cast<GameTipsUI>(KvUIManager::centerShowUI(REG_UI_NAME));
}

} // namespace kv::ui
