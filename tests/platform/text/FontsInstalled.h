/*
 * Asks a new FontLibrary for the default family in four styles, then for a fallback for one
 * Chinese character, and returns at the first gap. Used inside ASSERT_TRUE, it stops the test with
 * the package's name in the message.
 */
#pragma once
// For tests that draw with system fonts: whether the machine has the faces they use, and if not, which Debian
// package to install (scripts/setup installs them all).

#include <gtest/gtest.h>

#include <string>

#include "platform/text/FontLibrary.h"
#include "platform/text/TextFormat.h"

namespace kv::test {

inline ::testing::AssertionResult fontsInstalled()
{
    platform::FontLibrary fonts;
    const std::string family = platform::TextFormat{}.font;
    struct Style {
        bool bold;
        bool italic;
        const char* name;
        const char* package;
    };
    const Style styles[] = {{false, false, "regular", "fonts-dejavu-core"},
                            {true, false, "bold", "fonts-dejavu-core"},
                            {false, true, "italic", "fonts-dejavu-extra"},
                            {true, true, "bold italic", "fonts-dejavu-extra"}};
    for (const Style& style : styles) {
        const platform::FontChoice choice = fonts.choose(family, style.bold, style.italic);
        // A face alone is not enough: with either flag set the style is imitated, not a face of
        // its own.
        if (!choice.face || choice.synthBold || choice.synthOblique)
            return ::testing::AssertionFailure()
                   << "no " << style.name << " face of its own for \"" << family << "\": install the Debian package "
                   << style.package << " (scripts/setup installs it)";
    }
    const platform::FontChoice latin = fonts.choose(family, false, false);
    const platform::FontChoice cjk = fonts.fallback(U'中', latin, false, false);
    // Checked by file name, so another font that has the character fails too: a different face
    // would bring other shapes and widths.
    if (!cjk.face || cjk.face->path.find("wqy-microhei") == std::string::npos)
        return ::testing::AssertionFailure()
               << "no CJK font: install the Debian package fonts-wqy-microhei (scripts/setup installs it)";
    return ::testing::AssertionSuccess();
}

} // namespace kv::test
