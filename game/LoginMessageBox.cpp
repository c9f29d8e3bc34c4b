/*
 * Builds the dimmed layer, panel and text field once, then reuses them for every message.
 * Instances come from create(), because show() passes shared_from_this() to the parent and that
 * needs an existing shared owner. show() sets the text and puts the box last among the parent's
 * children; an ended touch reaches onTouch(), which calls close().
 */
#include "game/LoginMessageBox.h"

#include "scene/display/Quad.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"

namespace kv::game {

std::shared_ptr<LoginMessageBox> LoginMessageBox::create()
{
    std::shared_ptr<LoginMessageBox> box(new LoginMessageBox());
    box->init();
    return box;
}

LoginMessageBox::~LoginMessageBox() = default;

void LoginMessageBox::init()
{
    m_mask = std::make_shared<scene::Quad>(DESIGN_WIDTH, DESIGN_HEIGHT, 0x000000);
    m_mask->setAlpha(0.5);
    addChild(m_mask);
    const double width = 640;
    const double height = 220;
    m_panel = std::make_shared<scene::Quad>(width, height, 0x2A1E12);
    // Centres the panel: x is (1152 - 640) / 2 = 256, y is (768 - 220) / 2 = 274.
    m_panel->setX((DESIGN_WIDTH - width) / 2);
    m_panel->setY((DESIGN_HEIGHT - height) / 2);
    addChild(m_panel);
    m_text = std::make_shared<scene::TextField>(width - 40, height - 40, "", "Verdana", 28, 0xFFFFFF);
    m_text->setX(m_panel->x() + 20);
    m_text->setY(m_panel->y() + 20);
    m_text->setTouchable(false);
    addChild(m_text);
    addEventListener(scene::TouchEvent::TOUCH, this, &LoginMessageBox::onTouch);
}

void LoginMessageBox::show(scene::DisplayObjectContainer& parent, const std::string& text)
{
    m_text->setText(text);
    // A box already in this parent is only reordered, not added twice.
    if (this->parent() == &parent)
        parent.setChildIndex(this, parent.numChildren() - 1);
    else
        parent.addChild(shared_from_this());
}

void LoginMessageBox::close()
{
    // Closing a box that is not shown does nothing.
    if (parent())
        removeFromParent();
}

const std::string& LoginMessageBox::text() const { return m_text->text(); }

void LoginMessageBox::onTouch(scene::Event& event)
{
    const auto& touch = static_cast<scene::TouchEvent&>(event);
    if (touch.getTouch(this, scene::TouchPhase::ENDED))
        close();
}

} // namespace kv::game
