/*
 * Draws the login title and the notice as plain text fields on a root container asked for at each
 * call. When there is no root the call does nothing and its text is not kept for later.
 */
#include "app/PlaceholderLoginScreens.h"

#include "scene/display/DisplayObjectContainer.h"
#include "scene/text/TextField.h"

namespace kv::app {

PlaceholderLoginScreens::PlaceholderLoginScreens(std::function<scene::DisplayObjectContainer*()> root)
    : m_root(std::move(root))
{
}

PlaceholderLoginScreens::~PlaceholderLoginScreens() = default;

void PlaceholderLoginScreens::showLoginScene()
{
    auto* root = m_root ? m_root() : nullptr;
    if (!root)
        return;
    m_title = std::make_shared<scene::TextField>(1152, 120, "LOGIN", "Verdana", 64, 0xFFFFFF, true);
    m_title->setY(120);
    root->addChild(m_title);
}

void PlaceholderLoginScreens::showNotice(const std::string& text)
{
    auto* root = m_root ? m_root() : nullptr;
    if (!root)
        return;
    // The first notice makes and places the field; later ones only change its text.
    if (!m_notice) {
        m_notice = std::make_shared<scene::TextField>(960, 300, text, "Verdana", 28, 0xFFFF80);
        m_notice->setX(96);
        m_notice->setY(300);
        root->addChild(m_notice);
        return;
    }
    m_notice->setText(text);
}

} // namespace kv::app
