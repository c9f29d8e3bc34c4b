#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"

namespace kv::engine {
class KvTextureManager;
}
namespace kv::game {
class GameMonster;
}
namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene

namespace kv::events {

class ActivityEnvironment;

// One stage card of the activity list: the activity's name, the level it asks, its show monster animated on the
// UI juggler (one figure at a time, from the card's own texture cache) and, while the activity is closed, the
// not-open mark with the opening dates and hours. A tap on an open card dispatches ACTIVITY_EVENT.
class ActivityTollgateUI : public ui::KvUIBase {
public:
    static constexpr std::string_view ACTIVITY_EVENT = "activity_event";
    static constexpr std::string_view LAYOUT = "TollgateMC";

    explicit ActivityTollgateUI(ActivityEnvironment& environment);
    ~ActivityTollgateUI() override;

    // Shows a copy of the activity item (none clears the texts) and applies the open state.
    void showData(const base::JsonValue* obj, bool isOpen = false);
    void refurbishIsOpen(bool isOpen);
    // The item shown, null before the first showData.
    const base::JsonValue* config() const { return m_hasConfig ? &m_config : nullptr; }
    bool isOpen() const { return m_isOpen; }
    const std::shared_ptr<game::GameMonster>& monster() const { return m_monster; }
    engine::KvTextureManager& textureManager() const { return *m_texTureMan; }
    void destory() override;

    // The opening texts the card shows for an item.
    static std::string dateText(const base::JsonValue* config);
    static std::string hourText(const base::JsonValue* config);

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void removeMonster();

    ActivityEnvironment& m_environment;
    base::RecordDocument m_config;
    bool m_hasConfig = false;
    bool m_isOpen = false;
    std::shared_ptr<scene::TextField> m_txtLv;
    std::shared_ptr<scene::TextField> m_txtName;
    std::shared_ptr<scene::Sprite> m_monsterPoint;
    std::shared_ptr<scene::Image> m_noOpenImage;
    std::shared_ptr<scene::TextField> m_txtOpenDate;
    std::shared_ptr<scene::TextField> m_txtOpenTime;
    std::unique_ptr<engine::KvTextureManager> m_texTureMan;
    std::shared_ptr<game::GameMonster> m_monster;
    scene::Subscription m_touch;
};

} // namespace kv::events
