// Arbitrary text as the XML of a texture atlas over a texture that has no GPU image. Every listed name has a
// region and makes a sub-texture; names list in the atlas's order; a prefix lists a part of them.
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "platform/Log.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/TextureAtlas.h"

using namespace kv::scene;

void kv::fuzz::fuzzAtlasXml(std::span<const std::uint8_t> data)
{
    static const bool ready = [] {
        platform::setLogLevel(platform::LogLevel::Off);
        return true;
    }();
    (void)ready;
    const std::string_view xml(reinterpret_cast<const char*>(data.data()), data.size());
    auto texture =
        std::make_shared<ConcreteTexture>(platform::TextureHandle{}, "bgra", 256, 256, false, true, false, 1);
    TextureAtlas atlas(texture, xml);
    const auto names = atlas.getNames();
    for (const std::string& name : names) {
        fuzzCheck(atlas.getRegion(name) != nullptr, "a listed name has a region");
        const auto sub = atlas.getTexture(name);
        fuzzCheck(sub != nullptr, "a listed name makes a sub-texture");
        (void)sub->width();
        (void)sub->height();
        (void)atlas.getFrame(name);
        (void)atlas.getRotation(name);
    }
    if (!names.empty()) {
        const std::string prefix = names.front().substr(0, 1);
        const auto some = atlas.getNames(prefix);
        fuzzCheck(!some.empty() && some.size() <= names.size(), "a prefix of a name lists that name");
    }
    fuzzCheck(atlas.getTextures().size() == names.size(), "one texture per name");
    (void)TextureAtlas::parseNumber(xml.substr(0, 64));
}
