#pragma once

#include "base/JSONUtil.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/tips/IGameTips.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kv::scene {
class Image;
class Sprite;
} // namespace kv::scene

namespace kv::ui {

class KvTextField;

// The icon of one item code, optionally bound to one item instance: the picture, a quantity badge, a corner
// sub-icon, a "level up" badge and a row of stars in a 100 × 100 box from the origin. It supplies the item
// tooltip and carries out its sell button. Every visual change ends by flattening the icon again.
//
// Make it with IconItem::create (or a kind's create) so the construction hooks reach the kind.
class IconItem : public UIIconItemBase, public IGameTips {
public:
    static constexpr double BOX_SIZE = 100;
    // The item's bag cell travels as an unsigned byte.
    static constexpr std::int32_t MAX_WIRE_BYTE = 255;

    explicit IconItem(std::string itemCode_);
    static std::shared_ptr<IconItem> create(std::string itemCode_);

    const base::JsonValue* itemConfig() const { return m_itemConfig; }
    std::int32_t atBagIndex() const { return m_atBagIndex; }
    void setAtBagIndex(std::int32_t value) { m_atBagIndex = value; }
    std::string itemName() const;
    const std::string& itemCode() const { return m_itemCode; }
    virtual std::int32_t itemRank() const;
    const std::string& itemId() const { return m_itemId; }
    bool alwaysShowItemCount() const { return m_alwaysShowItemCount; }
    void setAlwaysShowItemCount(bool value);
    std::int32_t itemCount() const { return m_itemCount; }
    void setItemCount(std::int32_t value);
    std::uint32_t countTxtColor() const;
    void setCountTxtColor(std::uint32_t value);

    void refreshItemCountShow();
    void setIconUpPrompt(bool v);
    scene::Image* subIconImage() const { return m_subIconImage.get(); }
    void setSubIconByType(std::int32_t type);
    void setSubIcon(std::shared_ptr<scene::Image> img);
    void clearSubIcon();
    void setStar(std::int32_t starNum = -1, std::int32_t totleStar = 0);
    void clearStar();
    virtual std::int32_t swallowExp() const;
    // The level an item slot shows after "+" (an equipment's upgrade level); none for other items.
    virtual std::optional<std::int32_t> slotEquipLevel() const { return std::nullopt; }
    // Sells num units of the bag cell atBagIndex; nothing when the cell or the quantity does not fit a byte.
    void sendSellItem(std::int32_t num);
    void setItemTexture();

    // IGameTips.
    std::string tipsNameText() const override;
    std::string tipsTypeText() const override;
    std::string tipsTitleText() const override { return {}; }
    std::string tipsMainText() const override { return {}; }
    std::string tipsContentText1() const override;
    std::string tipsContentText2() const override { return {}; }
    double tipsSellPrice() const override;
    std::int32_t tipsRank() const override;
    std::int32_t tipsControlFlag() const override;
    DisplayObjectPtr getTipsIcon() override;
    DisplayObjectPtr getTopTipsFunctionDisplay() override;
    DisplayObjectPtr getDownTipsFunctionDisplay() override { return nullptr; }
    DisplayObjectPtr getSkillTipsFunctionDisplay() override { return nullptr; }
    void onTipsControl(std::int32_t flag) override;

    std::shared_ptr<UIIconItemBase> clone() override;
    void destory() override;

    scene::Sprite* starSprite() const { return m_starSprite.get(); }
    scene::Sprite* starBg() const { return m_starBg.get(); }
    scene::Image* starMaxImg() const { return m_starMaxImg.get(); }
    scene::Image* itemUpPromptImage() const { return m_itemUpPromptImage.get(); }
    KvTextField* txtItemCount() const { return m_txtItemCount.get(); }

    // Whether the sell button leads anywhere: a sellable item from a bag cell the request can carry, and a
    // quantity picker to choose with.
    bool canOfferSell() const;

protected:
    // The rest of the construction, run by create once the object is whole.
    virtual void init();
    void setItemId(std::string value) { m_itemId = std::move(value); }
    void setItemCountField(std::int32_t value) { m_itemCount = value; }
    // The flag of the base kind: SELL when the item can be recycled (and sold from here).
    std::int32_t baseControlFlag() const;
    const base::JsonValue* property(std::string_view key) const;

private:
    void openSellPicker();
    static void centreOnBox(scene::DisplayObject& object);

    std::string m_itemCode;
    std::string m_itemId;
    std::int32_t m_itemCount = 1;
    const base::JsonValue* m_itemConfig = nullptr;
    std::int32_t m_atBagIndex = -1;
    std::shared_ptr<scene::Image> m_subIconImage;
    std::shared_ptr<KvTextField> m_txtItemCount;
    bool m_alwaysShowItemCount = false;
    std::shared_ptr<scene::Image> m_itemUpPromptImage;
    std::shared_ptr<scene::Sprite> m_starSprite;
    std::shared_ptr<scene::Sprite> m_starBg;
    std::shared_ptr<scene::Image> m_starMaxImg;
};

} // namespace kv::ui
