/*
 * Turns a player record into a standing figure with texts. The constructor parses the layout into
 * named fields and gathers its still pictures in one flattened container. showPlayerModel empties
 * the booth through clearPlayerShow before it builds the next model, so one model at most is held.
 * Code that shows or hides the prompt's picture flattens the container afterwards, because a
 * flattened container keeps drawing its old snapshot.
 */
#include "ui/widgets/PlayerShowBoothBox.h"

#include "engine/core/JugglerManager.h"
#include "engine/map/KvCreature.h"
#include "kit/Scale9Image.h"
#include "net/messages/records/remotePlayer.h"
#include "scene/display/Image.h"
#include "ui/KvUIBase.h"
#include "ui/WindowSystem.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/widgets/BoothModels.h"

namespace kv::ui {

namespace {

// Looked up afresh on each call and null when there is no current window system or it holds no
// models, so callers must check the result.
BoothModels* runModels()
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->boothModels() : nullptr;
}

} // namespace

engine::KvTextureManager* PlayerShowBoothBox::roleTextureManager()
{
    BoothModels* models = runModels();
    return models ? models->roleTextureManager() : nullptr;
}

PlayerShowBoothBox::PlayerShowBoothBox()
    : m_bgCon(std::make_shared<scene::Sprite>())
{
    addChild(m_bgCon);
    // The fields are still null here. The table has to be filled before the parse that receives
    // it, and a name the layout lacks leaves its field null, hence the null checks throughout.
    m_members.add("txtLevel", m_txtLevel);
    m_members.add("txtName", m_txtName);
    m_members.add("txtPrompt", m_txtPrompt);
    m_members.add("pointRoleModel", m_pointRoleModel);
    m_members.add("imgPromptBG", m_imgPromptBG);
    // The hooks are this class's own: a derived booth's overrides are not live yet, as with any window.
    KvUIBase::parseUISprite(
        LayoutLibrary::get(LAYOUT_CLASS).get(), *this, &m_members,
        [this](const LayoutChild& child) { return getOtherComponent(child); },
        [this](const LayoutChild& child, const std::shared_ptr<scene::DisplayObject>& converted) {
            onParseUIComponent(child, converted);
        });
    if (m_imgPromptBG)
        m_imgPromptBG->setVisible(false);
    m_bgCon->flatten();
}

// Does not run clearPlayerShow: end a booth with destroy() so that the model's own destroy() is
// called.
PlayerShowBoothBox::~PlayerShowBoothBox() = default;

std::shared_ptr<scene::DisplayObject> PlayerShowBoothBox::getOtherComponent(const LayoutChild& csUI)
{
    // A location point becomes an empty sprite, which can then carry the model as its child.
    if (csUI.childKind == ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void PlayerShowBoothBox::onParseUIComponent(const LayoutChild& csUI, const std::shared_ptr<scene::DisplayObject>& spUI)
{
    if (!spUI || csUI.name == "imgNameBG")
        return;
    // Texts and the model's point stay out of the flattened container, as they change without a
    // new flatten.
    if (std::dynamic_pointer_cast<scene::Image>(spUI) || std::dynamic_pointer_cast<kit::Scale9Image>(spUI))
        m_bgCon->addChild(spUI);
}

void PlayerShowBoothBox::showPlayerModel(net::messages::RemotePlayerInfo* info)
{
    // Runs before the null check, so a null record leaves an empty booth. It also wipes the
    // prompt, so setPromptText has to come after this call.
    clearPlayerShow();
    if (!info)
        return;
    BoothModels* models = runModels();
    // Must precede makeModel, which reads the same record.
    if (info->leaderMerId.empty() && models)
        info->leaderMerId = models->defaultLeaderMerId();
    m_playerModel = models ? models->makeModel(*info) : engine::KvCreature::create(info->leaderMerId, nullptr);
    if (m_playerModel) {
        m_playerModel->setId(info->playerId);
        m_playerModel->addToJuggler(engine::JugglerManager::uiJuggler());
        m_playerModel->setTouchable(false);
        if (m_pointRoleModel)
            m_pointRoleModel->addChild(m_playerModel);
        else
            addChild(m_playerModel);
    }
    if (m_txtLevel)
        m_txtLevel->setText(std::to_string(info->level));
    if (m_txtName)
        m_txtName->setText(info->name);
}

void PlayerShowBoothBox::clearPlayerShow()
{
    for (const auto& text : {m_txtPrompt, m_txtName, m_txtLevel})
        if (text)
            text->setText("");
    if (!m_playerModel)
        return;
    // The field is emptied before the model is taken down, so playerModel() and playerId() already
    // report nothing, while the local pointer keeps the model alive to the end.
    const std::shared_ptr<engine::KvCreature> model = std::move(m_playerModel);
    m_playerModel.reset();
    model->removeFromParent();
    model->destroy();
    if (m_imgPromptBG)
        m_imgPromptBG->setVisible(false);
    m_bgCon->flatten();
}

void PlayerShowBoothBox::setPromptText(std::string_view str, std::int32_t colorTag)
{
    if (m_txtPrompt)
        m_txtPrompt->setText(str);
    if (m_imgPromptBG)
        m_imgPromptBG->setVisible(!str.empty());
    std::uint32_t color = 0x000000;
    switch (colorTag) {
    case 1:
        color = 0x00CC66;
        break;
    case 2:
        color = 0x6699FF;
        break;
    case 3:
        color = 0x9966CC;
        break;
    default:
        break;
    }
    if (m_txtPrompt)
        m_txtPrompt->setColor(color);
    m_bgCon->flatten();
}

std::string PlayerShowBoothBox::playerId() const { return m_playerModel ? m_playerModel->id() : std::string(); }

void PlayerShowBoothBox::destroy()
{
    clearPlayerShow();
    // Leaving the parent may drop the last owner while this call still runs.
    const std::shared_ptr<scene::DisplayObject> self = weak_from_this().lock();
    removeFromParent(true);
}

} // namespace kv::ui
