/*
 * Runs the window in which a player types or draws a name and creates a role. The constructor ties
 * the layout's controls to members; onConstructed then builds the background, styles and places
 * the controls, and attaches the listeners last. Register presses and the server's answer go to
 * m_flow, which works with the ICreateRoleViews passed in or, without one, with this window
 * itself. A view change lays the controls out again through fitBySelf, and destory detaches the
 * listeners and the effect before the window is unregistered.
 */
#include "game/createrole/CreateRoleUI.h"

#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/RoleName.h"
#include "game/scenes/GameMainScene.h"
#include "game/scenes/ResReadyScene.h"
#include "kit/KitEventType.h"
#include "kit/Scale9Image.h"
#include "kit/Scale9Textures.h"
#include "kit/TextInput.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "platform/Log.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene_events/Event.h"
#include "scene_events/KeyboardEvent.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/DataEventType.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/font/GameFontManager.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::game {

namespace {

// Stand-ins for pictures the atlas or the common skins do not have (yet): flat quads of the placeholder's size.
constexpr std::uint32_t kButtonColor = 0xB0702C;
constexpr std::uint32_t kButtonDownColor = 0x8A5520;
constexpr std::uint32_t kBarColor = 0x3B2412;
constexpr std::uint32_t kInputColor = 0xF3E3C3;
constexpr std::uint32_t kBackgroundColor = 0x1C2A3C;
constexpr std::int32_t kPressedShift = 3;

constexpr std::uint32_t kNameColor = 0x482400;
// The light field the dark brown name is typed on; the common input skin is dark, for light text.
constexpr std::string_view kNameFieldFrame = "nameField";
// Width of the frame's border that keeps its shape on each side; only the part between the borders
// stretches.
constexpr double kNameFieldCorner = 12;
constexpr double kNameSize = 32;
constexpr double kNameWidth = 220;
constexpr double kNameHeight = 55;
// A few draws are enough to leave a taken name behind while the lists hold more than a handful of names.
constexpr int kMaxNameDraws = 16;

// Sizes are raised to at least 1, so a placeholder with no width or height still gives a valid
// quad.
std::shared_ptr<scene::Quad> flat(double width, double height, std::uint32_t color)
{
    return std::make_shared<scene::Quad>(std::max(1.0, width), std::max(1.0, height), color);
}

// Builds the button from the atlas picture that the layout names. When that picture is missing it
// logs the fact and uses two flat quads of the placeholder's size, so the window still has a
// button to press.
std::shared_ptr<ui::KvButton> imageButton(const ui::LayoutChild& child)
{
    const std::string frame = ui::KvUIImageButtonBase::of(child).imageType.value_or("");
    if (auto texture = ui::UITextureCache::getSubUITextureByRes(CreateRoleUI::UI_RES, frame, false, 1)) {
        auto button = std::make_shared<ui::KvImageButton>(texture, texture);
        // The same picture for both states: pressed, it moves right and down instead.
        if (const auto& down = button->downSkin()) {
            // Lowering the pivot draws the skin further right and down: a pivot of 0 becomes -3
            // and the picture moves by 3, while the button's own position stays unchanged.
            down->setPivotX(down->pivotX() - kPressedShift);
            down->setPivotY(down->pivotY() - kPressedShift);
        }
        return button;
    }
    platform::logWarning("create role: no picture \"" + frame + "\" in " + std::string(CreateRoleUI::UI_RES) +
                         "; drawing " + child.name + " plain");
    auto button = std::make_shared<ui::KvButton>();
    button->setDefaultSkin(flat(child.width, child.height, kButtonColor));
    auto down = flat(child.width, child.height, kButtonDownColor);
    down->setPivotX(-kPressedShift);
    down->setPivotY(-kPressedShift);
    button->setDownSkin(down);
    button->setWidth(child.width);
    button->setHeight(child.height);
    return button;
}

} // namespace

CreateRoleUI::CreateRoleUI(ICreateRoleViews* views)
    : KvUIBase(LAYOUT)
    , m_views(views)
    , m_flow(views ? *views : static_cast<ICreateRoleViews&>(*this), false)
{
    // These names must match the layout's. The methods below test each of these pointers before
    // using it, and new code should do the same.
    member("txtName", m_txtName);
    member("buttonName", m_buttonName);
    member("buttonRegister", m_buttonRegister);
    member("bg_1", m_bg1);
    member("bg_2", m_bg2);
    member("pointGoEffect", m_pointGoEffect);
}

// Covers a window that is destroyed without destory having run; after destory, m_listening is
// false and the call does nothing.
CreateRoleUI::~CreateRoleUI() { removeListener(); }

ui::KvUIBase::DisplayObjectPtr CreateRoleUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point marks a position and has nothing to draw, so an empty sprite carries its
    // coordinates.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind != ui::ChildKind::Placeholder)
        return nullptr;
    switch (child.base) {
    case ui::LayoutBase::ImageButton:
        return imageButton(child);
    // Reached only when the common skins did not convert them.
    case ui::LayoutBase::Scale3Image:
        return flat(child.width, child.height, kBarColor);
    case ui::LayoutBase::Scale9Image:
        return flat(child.width, child.height, kInputColor);
    default:
        return nullptr;
    }
}

void CreateRoleUI::onConstructed()
{
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    // Until the view has a size, the background falls back to GAME_SIZE by GAME_HEIGHT at the
    // origin, which keeps the scales below from becoming 0.
    const bool hasView = view.width > 0 && view.height > 0;
    const double viewX = hasView ? view.x : 0;
    const double viewY = hasView ? view.y : 0;
    const double viewWidth = hasView ? view.width : GAME_SIZE;
    const double viewHeight = hasView ? view.height : GAME_HEIGHT;
    if (auto texture = ui::UITextureCache::getSubUITextureByRes(UI_RES, "bg", false, 1)) {
        auto image = std::make_shared<scene::Image>(texture);
        // Each axis is scaled on its own, so the picture fills the view even if its proportions
        // change: 1000 wide in a view of 1500 gives a scale of 1.5.
        image->setScaleX(viewWidth / image->width());
        image->setScaleY(viewHeight / image->height());
        m_background = image;
    } else {
        m_background = flat(viewWidth, viewHeight, kBackgroundColor);
    }
    m_background->setX(viewX);
    m_background->setY(viewY);
    // The bars are background pieces: beneath the controls whatever order the layout lists them in.
    for (const auto& piece : {m_bg2, m_bg1})
        if (piece && piece->parent() == this)
            setChildIndex(piece.get(), 0);
    // Added after the bars were moved to index 0, so it ends up beneath them. m_bg1 was moved last
    // and therefore lies under m_bg2: background 0, m_bg1 1, m_bg2 2.
    addChildAt(m_background, 0);
    if (auto texture = ui::UITextureCache::getSubUITextureByRes(UI_RES, kNameFieldFrame, false, 1);
        texture && m_bg2 && m_bg2->parent() == this) {
        // A texture 60 wide leaves 60 - 24 = 36 to stretch. One of 24 or less would leave nothing,
        // so the middle is held at 1 or more.
        const double inner = std::max(1.0, texture->width() - 2 * kNameFieldCorner);
        auto field = std::make_shared<kit::Scale9Image>(std::make_shared<kit::Scale9Textures>(
            texture, scene::Rectangle{kNameFieldCorner, kNameFieldCorner, inner,
                                      std::max(1.0, texture->height() - 2 * kNameFieldCorner)}));
        field->setWidth(m_bg2->width());
        field->setHeight(m_bg2->height());
        // The field is only a backdrop; it must not take the touches meant for the name input.
        field->setTouchable(false);
        // The old piece's index is read while it is still a child, so the new field takes over its
        // depth. m_bg2 then points to the field, and fitBySelf positions it like the piece it
        // replaced.
        addChildAt(field, getChildIndex(m_bg2.get()));
        removeChild(m_bg2.get());
        m_bg2 = field;
    }

    if (m_txtName) {
        // The prompt is put in as ordinary text, so nameText returns it until the player changes
        // it. onFocusIn and onFocusOut remove it and put it back.
        m_txtName->setText(enterNameText());
        kit::TextEditorProperties editor;
        editor.color = kNameColor;
        editor.fontName = std::string(ui::GameFontManager::UI_FONT_NAME);
        editor.fontSize = kNameSize;
        m_txtName->setTextEditorProperties(std::move(editor));
        // The size has to be set before fitBySelf runs, since the centring there reads the width
        // and height.
        m_txtName->setWidth(kNameWidth);
        m_txtName->setHeight(kNameHeight);
    } else {
        // Without an input control the name lives in m_name, which nameText and setNameText then
        // use instead.
        m_name = enterNameText();
    }
    // Must come before the effect is shown: it moves m_pointGoEffect, and the effect copies that
    // position only once.
    fitBySelf();
    if (m_pointGoEffect)
        m_goEffect = ui::KvUIManager::showUIEffect(CREATE_EFFECT[4], static_cast<std::int32_t>(m_pointGoEffect->x()),
                                                   static_cast<std::int32_t>(m_pointGoEffect->y()), this, -1);
    addListener();
    if (net::GameClient* client = GameContext::gameClient())
        client->regNetCommand<net::messages::CreateRoleAnswer>();
}

void CreateRoleUI::onUIViewChanged(const scene::Rectangle& before)
{
    KvUIBase::onUIViewChanged(before);
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    // An empty view rectangle is ignored, so the background keeps its last size instead of
    // collapsing.
    if (m_background && view.width > 0 && view.height > 0) {
        m_background->setX(view.x);
        m_background->setY(view.y);
        m_background->setWidth(view.width);
        m_background->setHeight(view.height);
    }
    fitBySelf();
}

// Places the bottom bar and its controls from the view's origin. The name input comes first,
// because the random-name button and m_bg2 take their positions from it.
void CreateRoleUI::fitBySelf()
{
    const scene::Rectangle& v = ui::KvUIManager::uiView();
    if (m_txtName) {
        // Without the bar its height counts as the input's own, so the gap below is 0 and the
        // input sits on the bottom edge.
        const double bar = m_bg1 ? m_bg1->height() : m_txtName->height();
        m_txtName->setX((GAME_SIZE - v.x) * 0.5 - m_txtName->width() * 0.5);
        // Centres the input vertically in the bar: a bar 95 high and an input 55 high leave (95 -
        // 55) * 0.5 = 20 below it.
        m_txtName->setY(GAME_HEIGHT - v.y - m_txtName->height() - (bar - m_txtName->height()) * 0.5);
        if (m_buttonName) {
            m_buttonName->setX(m_txtName->x() + m_txtName->width());
            // Lines up the vertical middles: a button 75 high beside an input 55 high starts 10
            // above it.
            m_buttonName->setY(m_txtName->y() - (m_buttonName->height() - m_txtName->height()) * 0.5);
        }
    }
    if (m_buttonRegister) {
        // Subtracting the view's origin reaches past the game area when the view is wider: with
        // v.x = -50 the button's right edge lies at GAME_SIZE + 50.
        m_buttonRegister->setX(GAME_SIZE - v.x - m_buttonRegister->width());
        m_buttonRegister->setY(GAME_HEIGHT - v.y - m_buttonRegister->height());
    }
    if (m_bg1) {
        // With no view width yet, the bar keeps the width it has.
        if (v.width > 0)
            m_bg1->setWidth(v.width);
        m_bg1->setX(v.x);
        m_bg1->setY(GAME_HEIGHT - v.y - m_bg1->height());
    }
    if (m_bg2 && m_txtName) {
        m_bg2->setX(m_txtName->x());
        m_bg2->setY(m_txtName->y());
    }
    if (m_pointGoEffect) {
        m_pointGoEffect->setX(m_pointGoEffect->x() - v.x);
        m_pointGoEffect->setY(m_pointGoEffect->y() - v.y);
    }
}

bool CreateRoleUI::checkName(std::string_view str) { return RoleName::checkName(str, m_nameLength); }

void CreateRoleUI::onClickRegister()
{
    engine::GameSoundManager::playEffectSound(ui::CommonComponentManager::COMMON_CLICK_SOUND_RES);
    const std::string name = nameText();
    checkName(name);
    // The prompt goes along because an untouched input returns it as the name. The click is
    // reported only when the flow returns true.
    if (m_flow.onClickRegister(name, enterNameText()))
        shell::DataCollecterManager::OnEvent(std::string(shell::DataEventType::CLICK_REGISTER));
}

void CreateRoleUI::onClickRandomName()
{
    engine::GameSoundManager::playEffectSound(ui::CommonComponentManager::COMMON_CLICK_SOUND_RES);
    // Draws again over a name the world said was taken, and over the one shown, so each press gives another.
    const std::string shown = nameText();
    std::string name;
    // Stops at the first name that is neither taken nor on display. If all 16 draws fail, the last
    // one is shown anyway, so the loop ends even when the lists hold a single name.
    for (int draw = 0; draw < kMaxNameDraws; ++draw) {
        name = ui::DiversityManager::getRandomName(m_flow.sex);
        if (!m_flow.isTaken(name) && name != shown)
            break;
    }
    setNameText(name);
}

void CreateRoleUI::onCreateRoleAnswer(const net::messages::CreateRoleAnswer& answer)
{
    // A success closes and destroys this window, and the registry may hold its last reference.
    auto self = shared_from_this();
    m_flow.onCreateRoleAnswer(answer);
}

void CreateRoleUI::onFocusIn()
{
    // Clears the prompt only, so a name already typed survives a tap back into the input.
    if (nameText() == enterNameText())
        setNameText("");
}

void CreateRoleUI::onFocusOut()
{
    if (nameText().empty())
        setNameText(enterNameText());
}

void CreateRoleUI::onInputKeyUp(scene::Event& event)
{
    // Key releases in the name input end here, so that typing a name does not also act as key
    // presses for listeners further along.
    event.stopImmediatePropagation();
    event.stopPropagation();
}

std::string CreateRoleUI::nameText() const { return m_txtName ? m_txtName->text() : m_name; }

void CreateRoleUI::setNameText(std::string_view text)
{
    if (m_txtName)
        m_txtName->setText(text);
    else
        m_name = std::string(text);
}

std::string CreateRoleUI::enterNameText() const
{
    return ui::DiversityManager::getString("CreateRolePage", "enterName");
}

void CreateRoleUI::onShowUI()
{
    KvUIBase::onShowUI();
    shell::DataCollecterManager::OnEvent(std::string(shell::DataEventType::SHOW_REGISTER));
}

void CreateRoleUI::destory()
{
    // Detaches from the controls and the network before the base class tears the window down.
    removeListener();
    if (m_goEffect) {
        m_goEffect->removeFromParent(true);
        // Cleared so that a second call does not remove the effect again.
        m_goEffect = nullptr;
    }
    KvUIBase::destory();
    ui::KvUIManager::unregUI(REG_UI_NAME);
}

void CreateRoleUI::addListener()
{
    // m_listening pairs this method with removeListener: a repeated call attaches nothing twice,
    // and a removal without a registration does nothing.
    if (m_listening)
        return;
    m_listening = true;
    if (m_buttonName)
        m_buttonName->addEventListener(scene::Event::TRIGGERED, this, &CreateRoleUI::onClickRandomName);
    if (m_buttonRegister)
        m_buttonRegister->addEventListener(scene::Event::TRIGGERED, this, &CreateRoleUI::onClickRegister);
    // Without a client no answer can arrive, but the controls are still wired up. The returned
    // handle is kept in m_createRoleAnswer so that removeListener can drop it.
    if (net::GameClient* client = GameContext::gameClient())
        m_createRoleAnswer = client->on<net::messages::CreateRoleAnswer>(this, &CreateRoleUI::onCreateRoleAnswer);
    if (m_txtName) {
        m_txtName->addEventListener(kit::KitEventType::FOCUS_IN, this, &CreateRoleUI::onFocusIn);
        m_txtName->addEventListener(kit::KitEventType::FOCUS_OUT, this, &CreateRoleUI::onFocusOut);
        m_txtName->addEventListener(scene::KeyboardEvent::KEY_UP, this, &CreateRoleUI::onInputKeyUp);
    }
}

void CreateRoleUI::removeListener()
{
    if (!m_listening)
        return;
    m_listening = false;
    // Each removal names the same event and method as its counterpart in addListener; a listener
    // added there needs its removal here.
    if (m_buttonName)
        m_buttonName->removeEventListener(scene::Event::TRIGGERED, this, &CreateRoleUI::onClickRandomName);
    if (m_buttonRegister)
        m_buttonRegister->removeEventListener(scene::Event::TRIGGERED, this, &CreateRoleUI::onClickRegister);
    m_createRoleAnswer.reset();
    if (m_txtName) {
        m_txtName->removeEventListener(kit::KitEventType::FOCUS_IN, this, &CreateRoleUI::onFocusIn);
        m_txtName->removeEventListener(kit::KitEventType::FOCUS_OUT, this, &CreateRoleUI::onFocusOut);
        m_txtName->removeEventListener(scene::KeyboardEvent::KEY_UP, this, &CreateRoleUI::onInputKeyUp);
    }
}

// The flow passes a section and a key, and the text is looked up here, which keeps language pack
// access out of the flow's calls.
void CreateRoleUI::showLiteMessage(const std::string& section, const std::string& key)
{
    ui::MessageManager::showLiteMessage(ui::DiversityManager::getString(section, key));
}

void CreateRoleUI::showMessageBox(const std::string& section, const std::string& key)
{
    ui::MessageManager::showMessageBox(ui::DiversityManager::getString(section, key), "", {}, {}, true, false);
}

void CreateRoleUI::closeCreateRole()
{
    // shared_from_this requires that a shared_ptr already owns the window, so this must not be
    // reached from the constructor.
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), true, false, false);
}

void CreateRoleUI::showResReady()
{
    engine::KvRootScene* root = engine::KvEng::instance().rootScene();
    auto scene = ResReadyScene::create();
    // Index 0 puts the scene beneath what the root already holds. Without a root the scene is
    // dropped with a log line, and the caller carries on.
    if (root)
        root->addChildAt(scene, 0);
    else
        platform::logWarning("create role: no root scene to show the resource-ready scene on");
}

void CreateRoleUI::reAddMainScene()
{
    // The main scene goes on the native stage, not under the root scene that showResReady uses. A
    // missing stage is logged and otherwise ignored.
    if (platform::NativeSprite* stage = GameMainScene::flashStage())
        stage->addChild(GameMainScene::inc());
    else
        platform::logWarning("create role: no native stage to add the main scene to");
}

} // namespace kv::game
