/*
 * Looks a frame up by name in the first common atlas, then in the second, and wraps what it finds
 * in a new image when one is asked for.
 */
#include "ui/texture/CommonAtlas.h"

#include "scene/display/Image.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {

std::shared_ptr<scene::Texture> CommonAtlas::getCommonTexture(std::string_view textureName, bool useMipMap,
                                                              double textureScale)
{
    if (textureName.empty())
        return nullptr;
    if (auto texture = UITextureCache::getSubUITextureByRes(UI_RES, textureName, useMipMap, textureScale))
        return texture;
    // The mipmap choice and scale are not passed on: the second atlas is asked without mipmaps and
    // at scale 1, whatever the caller gave.
    return getCommonTexture2X(textureName);
}

std::shared_ptr<scene::Texture> CommonAtlas::getCommonTexture2X(std::string_view textureName)
{
    if (textureName.empty())
        return nullptr;
    return UITextureCache::getSubUITextureByRes(UI_RES_2X, textureName, false, 1);
}

std::shared_ptr<scene::Image> CommonAtlas::getCommonImage(std::string_view textureName, bool useMipMap,
                                                          double textureScale)
{
    auto texture = getCommonTexture(textureName, useMipMap, textureScale);
    // A frame that is not found gives no image, so callers must check for null.
    return texture ? std::make_shared<scene::Image>(texture) : nullptr;
}

std::shared_ptr<scene::Image> CommonAtlas::getCommonImage2X(std::string_view textureName)
{
    auto texture = getCommonTexture2X(textureName);
    return texture ? std::make_shared<scene::Image>(texture) : nullptr;
}

} // namespace kv::ui
