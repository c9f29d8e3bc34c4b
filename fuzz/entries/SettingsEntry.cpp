// Arbitrary text as a settings file. A parse either fails with a reason and leaves the target settings as they
// were, or gives settings whose every name reads back as a text, a number and an integer.
#include <string>
#include <string_view>

#include "base/Settings.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"

void kv::fuzz::fuzzSettings(std::span<const std::uint8_t> data)
{
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    base::Settings settings;
    settings.set("kept", 1.0);
    const std::string error = base::Settings::parse(text, settings);
    if (!error.empty()) {
        fuzzCheck(settings.size() == 1 && settings.getInt("kept") == 1, "a failed parse leaves the settings alone");
        return;
    }
    const auto names = settings.namesWithPrefix("");
    fuzzCheck(names.size() == settings.size(), "every setting is listed once");
    for (const auto& name : names) {
        fuzzCheck(settings.has(name), "a listed setting is there");
        (void)settings.getString(name);
        (void)settings.getNumber(name);
        (void)settings.getInt(name);
    }
}
