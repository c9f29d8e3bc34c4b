#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/textures/Texture.h"

namespace kv::scene {

// One named region of an atlas, in points.
struct TextureInfo {
    Rectangle region;
    std::optional<Rectangle> frame;
    bool rotated = false;
    // The region's texture once asked for: textures keep no state of their own, so every asker shares it.
    mutable std::shared_ptr<Texture> made;
};

// The named regions of one atlas texture, read from the atlas XML: the root's "SubTexture" children with
// "name", "x", "y", "width", "height", and optionally "frameX", "frameY", "frameWidth", "frameHeight" and
// "rotated" (pixels; kept divided by the texture's scale). Malformed XML is logged and gives no regions; the
// parser never loads external entities or DTDs.
//
// Names list in case-insensitive order (equal ignoring case: in byte order). The atlas owns its texture.
class TextureAtlas {
public:
    explicit TextureAtlas(std::shared_ptr<Texture> texture, std::string_view atlasXml = {});
    virtual ~TextureAtlas() = default;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    virtual void dispose();
    // The sub-texture of the region (not owning the atlas texture), made on the first call and the same one after
    // until the region changes; null for an unknown name.
    virtual std::shared_ptr<Texture> getTexture(std::string_view name) const;
    // Appends the texture of each name starting with `prefix`, in name order.
    virtual std::vector<std::shared_ptr<Texture>>& getTextures(std::string_view prefix,
                                                               std::vector<std::shared_ptr<Texture>>& result);
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = "");
    // Appends every name starting with `prefix`, in name order.
    virtual std::vector<std::string>& getNames(std::string_view prefix, std::vector<std::string>& result);
    std::vector<std::string> getNames(std::string_view prefix = "");
    // The stored rectangles, or null.
    virtual const Rectangle* getRegion(std::string_view name) const;
    virtual const Rectangle* getFrame(std::string_view name) const;
    virtual bool getRotation(std::string_view name) const;
    virtual void addRegion(const std::string& name, const Rectangle& region, const Rectangle* frame = nullptr,
                           bool rotated = false);
    virtual void removeRegion(std::string_view name);
    const std::shared_ptr<Texture>& texture() const { return m_atlasTexture; }

    // Reads a number as a decimal literal from the start of the text (leading white space skipped, the longest
    // valid prefix taken: "12px" is 12); NaN when there is none.
    static double parseNumber(std::string_view text);

protected:
    virtual void parseAtlasXml(std::string_view atlasXml);

private:
    const TextureInfo* find(std::string_view name) const;

    std::shared_ptr<Texture> m_atlasTexture;
    std::map<std::string, TextureInfo, std::less<>> m_textureInfos;
    std::optional<std::vector<std::string>> m_textureNames;
};

} // namespace kv::scene
