#pragma once

#include "scene_events/Subscription.h"
#include "ui/icon/IconItem.h"

#include <memory>

namespace kv::net::messages {
class GameItemInfo;
}

namespace kv::ui {

// The item kinds whose icons offer more than the sell button: consumables, materials, equipment and hero
// cards. Each says which tips buttons it offers and carries them out; a button whose route (screen or model)
// is not installed is not offered.

class ExpendIconItem : public IconItem {
public:
    using IconItem::IconItem;
    static std::shared_ptr<ExpendIconItem> create(std::string itemCode_);
    std::int32_t tipsControlFlag() const override;
    void onTipsControl(std::int32_t flag) override;
};

class CollectionIconItem : public IconItem {
public:
    using IconItem::IconItem;
    static std::shared_ptr<CollectionIconItem> create(std::string itemCode_);
    std::int32_t tipsControlFlag() const override;
    void onTipsControl(std::int32_t flag) override;

private:
    // The route of the upgrade button, or null when the material upgrades nothing this client can open.
    std::function<void()> upgradeRoute() const;
};

class EquipIconItem : public IconItem {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;

    explicit EquipIconItem(ItemInfoPtr info);
    static std::shared_ptr<EquipIconItem> create(ItemInfoPtr info);

    const ItemInfoPtr& itemInfo() const { return m_itemInfo; }
    std::int32_t equipLevel() const;
    std::int32_t equipExp() const;
    std::int32_t equipPower() const;
    bool isWeaponItem() const;
    std::string weaponId() const;
    void onItemInfoChange();
    void refreshEquipUpPrompt();

    std::string tipsTitleText() const override { return {}; }
    std::string tipsMainText() const override;
    std::int32_t swallowExp() const override;
    std::int32_t tipsControlFlag() const override;
    void onTipsControl(std::int32_t flag) override;
    std::int32_t tipsEquipLevel() const override { return equipLevel(); }
    std::optional<std::int32_t> slotEquipLevel() const override { return equipLevel(); }
    std::shared_ptr<UIIconItemBase> clone() override;
    void destory() override;

protected:
    void init() override;

private:
    ItemInfoPtr m_itemInfo;
    scene::Subscription m_infoChange;
};

class MercenaryItem : public IconItem {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;

    explicit MercenaryItem(ItemInfoPtr itemInfo);
    static std::shared_ptr<MercenaryItem> create(ItemInfoPtr itemInfo);

    std::int32_t mercenaryType() const;
    std::string mercenaryId() const;
    double mercenaryMaxGrowth() const;
    std::int32_t level() const;
    std::int32_t exp() const;

    std::string tipsTitleText() const override { return {}; }
    std::string tipsMainText() const override;
    std::int32_t swallowExp() const override;
    std::int32_t tipsControlFlag() const override;
    void onTipsControl(std::int32_t flag) override;
    std::shared_ptr<UIIconItemBase> clone() override;
    void destory() override;

protected:
    void init() override;

private:
    ItemInfoPtr m_itemInfo;
    const base::JsonValue* m_mConfig = nullptr;
};

// The icon of an item: the kind by the configured type (an equipment or hero card only with its instance), a
// plain IconItem otherwise; with an instance, the badge shows its count.
std::shared_ptr<IconItem> getGameItemIcon(std::string_view itemCode,
                                          const std::shared_ptr<net::messages::GameItemInfo>& itemInfo);

} // namespace kv::ui
