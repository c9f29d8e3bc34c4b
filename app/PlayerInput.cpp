/*
 * Hands touches, keys, text and window sizes straight to the client's stage, which must exist by
 * then.
 */
#include "app/PlayerScript.h"

#include "app/ClientApp.h"
#include "platform/stage/NativeStage.h"

namespace kv::app {

void PlayerInput::touch(ClientApp& client, const platform::NativeTouch& touch) { client.stage()->touch(touch); }

void PlayerInput::key(ClientApp& client, std::uint32_t keyCode, bool ctrl)
{
    platform::NativeKey press;
    press.keyCode = keyCode;
    press.ctrlKey = ctrl;
    // Printable codes also carry a character, such as 65 for 'A'; Ctrl+A carries none. The release
    // below repeats the press with only `down` changed.
    if (!ctrl && keyCode >= 32 && keyCode < 127)
        press.charCode = keyCode;
    client.stage()->key(press);
    platform::NativeKey release = press;
    release.down = false;
    client.stage()->key(release);
}

void PlayerInput::text(ClientApp& client, const std::string& text) { client.stage()->textInput(text); }

void PlayerInput::resize(ClientApp& client, std::int32_t width, std::int32_t height)
{
    client.stage()->resize(width, height);
}

} // namespace kv::app
