#include "game/login/LoginScene.h"

#include "base/Debugger.h"
#include "base/Environment.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvMap.h"
#include "game/GameContext.h"
#include "game/login/LoginSkin.h"
#include "game/login/ServerListUI.h"
#include "kit/TextInput.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/animation/TweenProperties.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "scene_events/geom/Point.h"
#include "shell/services/DataCollecterManager.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/layout/PreloadList.h"
#include "ui/notice/NoticeUI.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::game {

namespace {

// The language pack's section of login refusals, keyed by the code the server sends as the reason.
constexpr std::string_view kRefusalTexts = "LoginRefusal";
// How far the pressed start image sits right of and below the normal one.
constexpr double kPressedOffset = 3;
constexpr double kLoginButtonScale = 1.5;
// The frame around each account field: the field's own background is a plain black bar 40 high.
constexpr double kFieldFrameMargin = 8;
constexpr double kFieldHeight = 40;

void registerViewPointTween()
{
    static const bool registered = [] {
        scene::TweenProperties::registerProperty<scene::Point>(
            "x", [](const scene::Point& p) { return p.x; }, [](scene::Point& p, double v) { p.x = v; });
        return true;
    }();
    (void)registered;
}

double designWidth()
{
    const auto width = engine::KvEng::instance().sceneWidth();
    return width > 0 ? width : 1152;
}

} // namespace

const std::vector<std::string>& LoginScene::layoutResources()
{
    static const std::vector<std::string> resources =
        ui::PreloadList().layouts({LAYOUT, ServerListUI::LAYOUT, "ServerListBarUIMC", "servierSelectBarUIMC",
                                   "ReConnectUIMC", ui::NoticeUI::LAYOUT});
    return resources;
}

LoginScene::LoginScene(ILoginViews& views, const CredentialStore* credentials, bool platform)
    : KvUIBase(LAYOUT)
    , m_views(views)
    , m_platform(platform)
{
    member("inputUser", m_inputUser);
    member("inputPassword", m_inputPassword);
    member("buttonLogin", m_buttonLogin);
    member("changeUser", m_changeUser);
    member("txtUserName", m_txtUserName);
    member("txtServerName", m_txtServerName);
    member("txtVer", m_txtVer);
    member("logo", m_logo);
    member("Tazologo", m_Tazologo);
    // The flow reads the remembered server and account; the scene is the views it talks to.
    m_flow = std::make_unique<LoginFlow>(*this, credentials, platform);
    m_flow->onConnecting = [] { sendFirstRunEvent("clickLogin"); };
}

// Nothing static is touched here: a registered scene may die with the registry at exit. The tween's callbacks
// hold the scene weakly, and its target dies with the scene.
LoginScene::~LoginScene() = default;

std::shared_ptr<LoginScene> LoginScene::registered()
{
    return std::dynamic_pointer_cast<LoginScene>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME));
}

LoginScene::DisplayObjectPtr LoginScene::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.kind == "UILocationPoint")
        return std::make_shared<scene::Sprite>();
    if (child.base == ui::LayoutBase::Image) {
        const std::string frame = ui::KvUIImageBase::of(child).imageName.value_or("");
        if (ui::UITextureCache::getSubUITextureByRes(UI_RES, frame))
            return LoginSkin::image(UI_RES, frame, child.width, child.height, 0);
        // Without the login atlas the logos come from the common skins, kept in proportion inside the
        // placeholder; a frame found nowhere is left out.
        if (auto texture = ui::CommonAtlas::getCommonTexture(frame)) {
            auto picture = std::make_shared<scene::Image>(texture);
            const double scale = std::min(child.width / picture->width(), child.height / picture->height());
            picture->setScaleX(scale);
            picture->setScaleY(scale);
            picture->setX((child.width - picture->width()) / 2);
            auto holder = std::make_shared<scene::Sprite>();
            holder->addChild(picture);
            holder->setTouchable(false);
            return holder;
        }
        return std::make_shared<scene::Sprite>();
    }
    if (child.base == ui::LayoutBase::ImageButton) {
        const std::string frame = ui::KvUIImageButtonBase::of(child).imageType.value_or("");
        if (auto texture = ui::UITextureCache::getSubUITextureByRes(UI_RES, frame))
            return std::make_shared<ui::KvImageButton>(texture, texture);
        auto button = std::make_shared<ui::KvButton>();
        button->setDefaultSkin(LoginSkin::image({}, {}, child.width, child.height, 0x3C8C3C));
        button->setWidth(child.width);
        button->setHeight(child.height);
        return button;
    }
    return nullptr;
}

LoginScene::DisplayObjectPtr LoginScene::getPopupMarkDisplay()
{
    auto& eng = engine::KvEng::instance();
    // Invisible but touchable: a tap anywhere outside the windows opens the server list.
    auto mask =
        std::make_shared<scene::Quad>(std::max(1u, eng.sceneWidth()), std::max(1u, eng.sceneHeight()), 0x000000, true);
    mask->setAlpha(0);
    return mask;
}

void LoginScene::onConstructed()
{
    registerViewPointTween();
    m_loginMap = engine::KvMap::create(std::string(MAP_CODE));
    if (auto* juggler = engine::JugglerManager::uiJuggler())
        m_loginMap->addToJuggler(juggler);
    if (auto* root = engine::KvEng::instance().rootScene())
        root->addChildAt(m_loginMap, 0);
    m_viewPoint = std::make_shared<scene::Point>(scene::Point{designWidth() * 0.5, 0});
    onComplete();

    if (auto* image = dynamic_cast<ui::KvImageButton*>(m_buttonLogin.get()); image && image->downSkin()) {
        image->downSkin()->setPivotX(image->downSkin()->pivotX() - kPressedOffset);
        image->downSkin()->setPivotY(image->downSkin()->pivotY() - kPressedOffset);
    }
    if (m_buttonLogin) {
        m_buttonLogin->setScaleX(kLoginButtonScale);
        m_buttonLogin->setScaleY(kLoginButtonScale);
        m_buttonLogin->addEventListener(scene::Event::TRIGGERED, this, &LoginScene::onClickLogin);
    }
    if (m_txtUserName) {
        m_txtUserName->setVAlign("top");
        m_txtUserName->setText("");
    }
    if (m_changeUser) {
        LoginSkin::plainButton(m_changeUser.get(), 0xA83A2A);
        m_changeUser->setVisible(false);
        m_changeUser->addEventListener(scene::Event::TRIGGERED, this, &LoginScene::onChangeUser);
    }
    for (auto [input, frame] :
         {std::pair{m_inputUser.get(), &m_userFrame}, std::pair{m_inputPassword.get(), &m_passwordFrame}}) {
        if (!input || input->parent() != this)
            continue;
        *frame =
            LoginSkin::panel("9s_input", input->width() + 2 * kFieldFrameMargin, kFieldHeight + 2 * kFieldFrameMargin);
        (*frame)->setX(input->x() - kFieldFrameMargin);
        (*frame)->setY(input->y() - kFieldFrameMargin);
        (*frame)->setTouchable(false);
        addChildAt(*frame, getChildIndex(input));
    }
    syncFields();
    if (!m_platform && m_changeUser) {
        m_changeUser->setVisible(m_flow->changeUserVisible());
        m_changeUser->setLabel(ui::DiversityManager::getString("LoginScene", "changCount"));
    }
    if (m_txtVer) {
        const std::string version[] = {GameContext::gameVer()};
        m_txtVer->setText(ui::DiversityManager::getString("LoginScene", "ver", version));
    }
    for (auto* hidden : {static_cast<scene::DisplayObject*>(m_txtServerName.get()),
                         static_cast<scene::DisplayObject*>(m_txtUserName.get()),
                         static_cast<scene::DisplayObject*>(m_buttonLogin.get())})
        if (hidden)
            hidden->setVisible(false);
    // The logo stays centred where the layout put it (the view is centred on the design); the brand keeps to
    // the visible left edge, the change-account button to the bottom.
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    if (m_logo)
        m_logo->setY(m_logo->y() + view.y);
    if (m_Tazologo) {
        m_Tazologo->setX(view.x);
        m_Tazologo->setY(m_Tazologo->y() + view.y + 20);
    }
    if (m_changeUser)
        m_changeUser->setY(m_changeUser->y() - view.y);
}

void LoginScene::onUIViewChanged(const scene::Rectangle& before)
{
    KvUIBase::onUIViewChanged(before);
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    const double dy = view.y - before.y;
    if (m_logo)
        m_logo->setY(m_logo->y() + dy);
    if (m_Tazologo) {
        m_Tazologo->setX(view.x);
        m_Tazologo->setY(m_Tazologo->y() + dy);
    }
    if (m_changeUser)
        m_changeUser->setY(m_changeUser->y() - dy);
}

void LoginScene::syncFields()
{
    const bool visible = !m_platform && m_flow && m_flow->fieldsVisible();
    if (m_inputUser) {
        m_inputUser->setVisible(visible);
        if (m_flow && !m_platform)
            m_inputUser->setText(m_flow->inputUser);
    }
    if (m_inputPassword)
        m_inputPassword->setVisible(visible);
    syncFieldFrames();
}

void LoginScene::syncFieldFrames()
{
    if (m_userFrame)
        m_userFrame->setVisible(m_inputUser && m_inputUser->visible());
    if (m_passwordFrame)
        m_passwordFrame->setVisible(m_inputPassword && m_inputPassword->visible());
}

void LoginScene::onComplete()
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!m_tween)
        m_tween = std::make_shared<scene::Tween>(m_viewPoint, 0);
    else if (juggler)
        juggler->remove(m_tween.get());
    m_tween->reset(m_viewPoint, LEG_MIN_S + LEG_RANDOM_S * base::Environment::random(),
                   scene::Transitions::EASE_IN_OUT);
    const double half = designWidth() * 0.5;
    m_tween->animate("x", m_currState ? half : (m_loginMap ? m_loginMap->mapWidth() : 0) - half);
    m_currState = !m_currState;
    std::weak_ptr<LoginScene> weak = std::static_pointer_cast<LoginScene>(shared_from_this());
    m_tween->setOnUpdate([weak] {
        auto scene = weak.lock();
        if (scene && scene->m_loginMap && scene->m_viewPoint)
            scene->m_loginMap->setMapViewPort(scene->m_viewPoint->x, 0);
    });
    m_tween->setOnComplete([weak] {
        if (auto scene = weak.lock())
            scene->onComplete();
    });
    if (juggler)
        juggler->add(m_tween);
}

std::int32_t LoginScene::loginServerIndex() const { return m_flow ? m_flow->loginServerIndex() : -1; }

void LoginScene::setLoginServerIndex(std::int32_t value)
{
    if (m_flow)
        m_flow->setLoginServerIndex(value);
    const bool acquiesce = m_acquiesce;
    m_acquiesce = false;
    if (auto list = ServerListUI::registered())
        list->ChangeServers(acquiesce);
}

void LoginScene::setServerIndexBySid(const std::string& sid)
{
    if (m_flow)
        m_flow->setServerIndexBySid(sid);
}

void LoginScene::onChangeUser()
{
    if (!m_flow)
        return;
    m_flow->onChangeUser();
    if (m_txtUserName)
        m_txtUserName->setText("");
    if (m_inputUser)
        m_inputUser->setVisible(true);
    if (m_inputPassword)
        m_inputPassword->setVisible(true);
    syncFieldFrames();
    if (auto list = ServerListUI::registered())
        list->closeUI();
    // Opened again at once: its start button is the only way on for the account typed next.
    onChangeServer();
}

void LoginScene::onClickLogin()
{
    if (!m_flow)
        return;
    if (!m_platform) {
        m_flow->inputUser = m_inputUser ? m_inputUser->text() : std::string();
        m_flow->inputPassword = m_inputPassword ? m_inputPassword->text() : std::string();
    }
    // The flow may hand over to the next screens and drop this scene's flow: keep both alive until it returns.
    auto self = shared_from_this();
    LoginFlow* flow = m_flow.get();
    flow->onClickLogin();
    // Only the digest is kept; the typed password goes as soon as it was used.
    if (m_flow) {
        m_flow->inputPassword.clear();
        if (m_inputPassword)
            m_inputPassword->setText("");
    }
}

void LoginScene::connectServer(const std::string& user, const std::string& passMD5, std::int32_t serverIndex)
{
    if (!m_flow)
        return;
    auto self = shared_from_this();
    m_flow->connectServer(user, passMD5, serverIndex);
}

void LoginScene::setpopUpBGEvent()
{
    if (auto* mask = popUpBG(); mask && !m_maskListening) {
        m_maskListening = true;
        mask->addEventListener(scene::TouchEvent::TOUCH, this, &LoginScene::onClickMask);
    }
    onChangeServer();
}

void LoginScene::onClickMask(scene::Event& event)
{
    auto& touch = static_cast<scene::TouchEvent&>(event);
    if (touch.getTouch(popUpBG(), scene::TouchPhase::ENDED))
        onChangeServer();
}

void LoginScene::onChangeServer()
{
    // Registered before it is built: building it chooses a server, which this scene passes on to the list.
    if (!ui::KvUIManager::getRegedUIInstance(ServerListUI::REG_UI_NAME))
        ui::KvUIBase::createAfter<ServerListUI>(
            [](const std::shared_ptr<ServerListUI>& list) { ui::KvUIManager::regUI(ServerListUI::REG_UI_NAME, list); });
    if (auto list = ServerListUI::registered())
        list->showUI();
}

void LoginScene::onShowUI()
{
    KvUIBase::onShowUI();
    sendFirstRunEvent("showLogin");
}

void LoginScene::sendFirstRunEvent(const std::string& eventId)
{
    if (shell::DataCollecterManager::isFirstInstall())
        shell::DataCollecterManager::OnEvent(eventId);
}

void LoginScene::destory()
{
    if (m_buttonLogin)
        m_buttonLogin->removeEventListener(scene::Event::TRIGGERED, this, &LoginScene::onClickLogin);
    if (m_changeUser)
        m_changeUser->removeEventListener(scene::Event::TRIGGERED, this, &LoginScene::onChangeUser);
    if (m_maskListening && popUpBG())
        popUpBG()->removeEventListener(scene::TouchEvent::TOUCH, this, &LoginScene::onClickMask);
    m_maskListening = false;
    // Dropping the flow removes its listener of the login answer; the flow may be the caller (an accepted
    // answer), which uses nothing of itself afterwards.
    m_flow.reset();
    if (m_loginMap) {
        m_loginMap->destroy(true);
        m_loginMap->removeFromParent();
        m_loginMap = nullptr;
    }
    if (m_tween) {
        if (auto* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_tween.get());
        m_tween->reset(nullptr, 0, scene::Transitions::LINEAR);
        m_tween = nullptr;
    }
    m_viewPoint = nullptr;
    KvUIBase::destory();
    ui::KvUIManager::unregUI(REG_UI_NAME);
}

void LoginScene::showReconnect()
{
    // A connection is under way: the server list goes for good (a later visit builds a new one).
    if (auto list = ServerListUI::registered()) {
        ui::KvUIManager::closeUI(list);
        ui::KvUIManager::unregUI(ServerListUI::REG_UI_NAME);
        list->destory();
    }
    m_views.showReconnect();
}

void LoginScene::closeReconnect() { m_views.closeReconnect(); }

void LoginScene::showFailure(const std::string& reason)
{
    // A refusal names its text in the language pack; a server's own words are shown as they came.
    const std::string text = reason.empty() ? std::string() : ui::DiversityManager::getString(kRefusalTexts, reason);
    m_views.showFailure(text.empty() ? reason : text);
}

void LoginScene::closeLoginScene() { m_views.closeLoginScene(); }

void LoginScene::showResReady() { m_views.showResReady(); }

void LoginScene::reAddMainScene() { m_views.reAddMainScene(); }

void LoginScene::showCreateRolePlot() { m_views.showCreateRolePlot(); }

} // namespace kv::game
