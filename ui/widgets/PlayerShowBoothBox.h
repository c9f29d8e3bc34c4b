#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"
#include "ui/MemberTable.h"

namespace kv::engine {
class KvCreature;
class KvTextureManager;
} // namespace kv::engine

namespace kv::kit {
class Scale9Image;
}

namespace kv::net::messages {
class RemotePlayerInfo;
}

namespace kv::ui {

class KvTextField;
struct LayoutChild;

// A booth showing another player's leading hero as an animated model (on the UI juggler) with the player's
// name, level and a coloured prompt line, built from the layout "RemotePlayerBoothUIMC". The booth owns its
// model: showing another player, clearing or destroying the booth destroys it.
//
// The hero model belongs to the hero feature, above this library: it hands the run's window system its
// BoothModels (the model with its soul equipment, the hero used when a record names no leading hero, the role
// textures). Without them the booth shows the engine's plain creature of that model id.
class PlayerShowBoothBox : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT_CLASS = "RemotePlayerBoothUIMC";

    // The texture manager the heroes' models load with (the run's BoothModels); null: the engine's.
    static engine::KvTextureManager* roleTextureManager();

    PlayerShowBoothBox();
    ~PlayerShowBoothBox() override;

    // Null shows nothing; an empty leading hero id is replaced in the record by the default one.
    virtual void showPlayerModel(net::messages::RemotePlayerInfo* info);
    virtual void clearPlayerShow();
    // colorTag 1 green, 2 blue, 3 purple, anything else black; an empty text hides the prompt's background.
    virtual void setPromptText(std::string_view str, std::int32_t colorTag = 0);
    virtual void destroy();

    const std::shared_ptr<engine::KvCreature>& playerModel() const { return m_playerModel; }
    // The shown player's id; empty when no model is shown.
    std::string playerId() const;

    const std::shared_ptr<KvTextField>& txtLevel() const { return m_txtLevel; }
    const std::shared_ptr<KvTextField>& txtName() const { return m_txtName; }
    const std::shared_ptr<KvTextField>& txtPrompt() const { return m_txtPrompt; }
    const std::shared_ptr<scene::Sprite>& pointRoleModel() const { return m_pointRoleModel; }
    const std::shared_ptr<kit::Scale9Image>& imgPromptBG() const { return m_imgPromptBG; }
    const std::shared_ptr<scene::Sprite>& bgCon() const { return m_bgCon; }

protected:
    virtual std::shared_ptr<scene::DisplayObject> getOtherComponent(const LayoutChild& csUI);
    virtual void onParseUIComponent(const LayoutChild& csUI, const std::shared_ptr<scene::DisplayObject>& spUI);

private:
    std::shared_ptr<KvTextField> m_txtLevel;
    std::shared_ptr<KvTextField> m_txtName;
    std::shared_ptr<KvTextField> m_txtPrompt;
    std::shared_ptr<scene::Sprite> m_pointRoleModel;
    std::shared_ptr<kit::Scale9Image> m_imgPromptBG;
    std::shared_ptr<scene::Sprite> m_bgCon;
    std::shared_ptr<engine::KvCreature> m_playerModel;
    MemberTable m_members;
};

} // namespace kv::ui
