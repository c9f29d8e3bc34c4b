#pragma once

#include "ui/KitControlFactories.h"

#include <memory>
#include <string>

namespace kv::scene {
class DisplayObject;
class Juggler;
} // namespace kv::scene

namespace kv::ui {

struct LayoutChild;

// What the windows ask of the program: the components the window base does not build, the kit controls, the
// font, the sounds and the toast's clock. app/ implements it for the run and hands it to the window system
// (WindowSystem::fill); each function here is also the answer when nobody did. Tests install their own.
class UiEnvironment {
public:
    UiEnvironment() = default;
    // Leaves every window system's slot it fills.
    virtual ~UiEnvironment();
    UiEnvironment(const UiEnvironment&) = delete;
    UiEnvironment& operator=(const UiEnvironment&) = delete;

    // The current window system's; the defaults without one. Defined with the window system (WindowSystem.cpp),
    // as is the destructor.
    static const UiEnvironment& ofRun();

    // A child of no built-in kind, offered before the window's own hook; null when there is none. The common
    // components while the common skins are there. Defined with them (ui/common/CommonComponentManager.cpp), above this
    // layer, as is buttonDownSound.
    virtual std::shared_ptr<scene::DisplayObject> otherComponent(const LayoutChild& child) const;
    // The kit's own controls.
    virtual const KitControlFactories& kitControls() const;
    // The font of the texts whose layout names none; "" for the text fields' own.
    virtual std::string defaultFontName() const { return {}; }
    // The press sound of a button made now ("" is silent): the common click while the common skins are there.
    virtual std::string buttonDownSound() const;
    // A button's press sound: silent.
    virtual void playButtonSound(const std::string& res) const;
    // A message box's sound: through the game's sound manager.
    virtual void playBoxSound(const std::string& res) const;
    // The clock the toast runs on: the scene graph's default juggler, which the battle speed never scales.
    virtual scene::Juggler* toastClock() const;
};

} // namespace kv::ui
