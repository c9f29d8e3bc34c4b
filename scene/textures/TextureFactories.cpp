/*
 * Builds textures from sizes, colours, bitmaps, ATF bytes and embedded assets. fromData picks a
 * factory by the type held in the std::any. The colour and bitmap factories go through empty,
 * which chooses the storage, and then fill the root texture, while fromAtfData creates its own.
 * Each factory leaves a callback set that can bring the contents back, and one set by an outer
 * factory takes the place of the one set further in. Sizes passed to empty are in points;
 * multiplied by the scale they give the pixels to store.
 */
#include "scene/textures/Texture.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "platform/image/BitmapData.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RequireHost.h"
#include "scene/textures/AtfData.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "scene/textures/TextureOptions.h"
#include "scene_events/SceneUtils.h"

// The factories of Texture: apart from Texture.cpp because they make its subclasses, which build on it.
namespace kv::scene {
namespace {

double contentScaleFactor()
{
    RenderHost* host = RenderHost::current();
    return host ? host->contentScaleFactor() : 1.0;
}

// The name of the value's type for error messages: the C++ spelling, with the common ones made readable.
std::string typeName(const std::any& value)
{
    const std::type_info& type = value.type();
    // type() of an empty std::any is typeid(void).
    if (type == typeid(void))
        return "null";
    if (type == typeid(std::string))
        return "std::string";
    if (type == typeid(const char*))
        return "const char*";
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into name and then freed.
    // When demangling fails, the mangled name is used; free accepts a null pointer.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// std::any_cast matches the exact stored type and converts nothing, so each pointer type needs its
// own test. Null means either another type or a stored null pointer; the callers treat both alike.
ByteArrayPtr asBytes(const std::any& value)
{
    if (auto p = std::any_cast<ByteArrayPtr>(&value))
        return *p;
    if (auto p = std::any_cast<std::shared_ptr<ByteArray>>(&value))
        return *p;
    return nullptr;
}

std::shared_ptr<platform::Bitmap> asBitmap(const std::any& value)
{
    if (auto p = std::any_cast<std::shared_ptr<platform::Bitmap>>(&value))
        return *p;
    return nullptr;
}

} // namespace

std::shared_ptr<Texture> Texture::empty(double width, double height, bool premultipliedAlpha, bool mipMapping,
                                        bool optimizeForRenderToTexture, double scale, std::string_view format,
                                        bool repeat)
{
    // The negated test catches NaN as well as 0 and negative scales.
    if (!(scale > 0))
        scale = contentScaleFactor();
    RenderHost& host = requireValidHost();
    platform::GpuContext* context = host.context();
    const platform::TextureFormat gpuFormat = toGpuFormat(format);

    // At scale 2 a picture of 100 x 50 points takes 200 x 100 pixels, and its power-of-two storage
    // is 256 x 128.
    const std::int32_t origWidth = base::toInt32(width * scale);
    const std::int32_t origHeight = base::toInt32(height * scale);
    const std::int32_t potWidth = getNextPowerOfTwo(origWidth);
    const std::int32_t potHeight = getNextPowerOfTwo(origHeight);
    const bool isPot = origWidth == potWidth && origHeight == potHeight;
    // Mip maps, repeat and any format with "compressed" in its name rule out rectangle storage;
    // such textures take the power-of-two branch below.
    const bool rectangleAllowed = !mipMapping && !repeat && context->supportsRectangleTextures() &&
                                  format.find("compressed") == std::string_view::npos;
    const bool constrained = host.profile() == "baselineConstrained";
    const bool useRectTexture = rectangleAllowed && !constrained;
    // Where the profile asks for powers of two, a picture that is only drawn (no mip maps, no repeat, no render
    // target) is stored at its own size plus one transparent column and row past a side that is not a power of
    // two: smoothing at its edges samples exactly what it sampled in the padded texture, at a fraction of the
    // storage (a 1152 x 768 background takes 3.4 MiB instead of 8).
    const bool compact = rectangleAllowed && constrained && !optimizeForRenderToTexture && !isPot;

    platform::TextureHandle handle;
    std::int32_t createdWidth = potWidth;
    std::int32_t createdHeight = potHeight;
    if (useRectTexture || compact) {
        // A size below one pixel still makes a texture.
        createdWidth = std::max(origWidth, 1);
        createdHeight = std::max(origHeight, 1);
        if (compact) {
            // A side that is already a power of two gets no extra: 1024 x 768 is stored as 1024 x
            // 769.
            createdWidth += origWidth == potWidth ? 0 : 1;
            createdHeight += origHeight == potHeight ? 0 : 1;
        }
        handle = context->createRectangleTexture(createdWidth, createdHeight, gpuFormat, optimizeForRenderToTexture);
    } else {
        // One level for each halving down to 1, plus the full size: a longer side of 256 gives 9
        // levels.
        std::int32_t levels = 1;
        if (mipMapping)
            for (std::int32_t side = std::max(potWidth, potHeight); side > 1; side >>= 1)
                ++levels;
        handle = context->createTexture(potWidth, potHeight, gpuFormat, optimizeForRenderToTexture, levels);
    }

    auto concrete =
        std::make_shared<ConcreteTexture>(handle, std::string(format), createdWidth, createdHeight, mipMapping,
                                          premultipliedAlpha, optimizeForRenderToTexture, scale, repeat);
    ConcreteTexture* raw = concrete.get();
    // The callback belongs to the texture, so it holds a raw pointer; a shared one would form a
    // cycle and keep the texture from being freed.
    concrete->setOnRestore([raw] { raw->clear(); });
    if (isPot || useRectTexture)
        return concrete;
    // The storage is larger than the picture here, so a SubTexture shows only the requested size,
    // in points. The result is then not the ConcreteTexture itself, which is why the other
    // factories clear and upload through root().
    const Rectangle region{0, 0, width, height};
    return std::make_shared<SubTexture>(concrete, &region, true);
}

std::shared_ptr<Texture> Texture::fromColor(double width, double height, std::uint32_t color,
                                            bool optimizeForRenderToTexture, double scale, std::string_view format)
{
    std::shared_ptr<Texture> texture = empty(width, height, true, false, optimizeForRenderToTexture, scale, format);
    ConcreteTexture* root = texture->root();
    // The top byte is the alpha: 0x80FF0000 gives 128 / 255, about 0.5, and 0xFF0000, with no top
    // byte set, gives 0.
    const double alpha = (color >> 24) / 255.0;
    root->clear(color, alpha);
    root->setOnRestore([root, color, alpha] { root->clear(color, alpha); });
    return texture;
}

std::shared_ptr<Texture> Texture::fromBitmapData(std::shared_ptr<platform::BitmapData> data, bool generateMipMaps,
                                                 bool optimizeForRenderToTexture, double scale, std::string_view format,
                                                 bool repeat)
{
    if (!data)
        throw base::ArgumentError("Parameter data must be non-null");
    // empty undoes the division: a bitmap 200 pixels wide at scale 2 is passed as 100 points and
    // comes out as 200 pixels again.
    std::shared_ptr<Texture> texture = empty(data->width() / scale, data->height() / scale, true, generateMipMaps,
                                             optimizeForRenderToTexture, scale, format, repeat);
    ConcreteTexture* root = texture->root();
    root->uploadBitmapData(*data);
    // Shared, so a bitmap the caller lets go of is still there to restore from.
    root->setOnRestore([root, data] { root->uploadBitmapData(*data); });
    return texture;
}

std::shared_ptr<Texture> Texture::fromBitmap(const std::shared_ptr<platform::Bitmap>& bitmap, bool generateMipMaps,
                                             bool optimizeForRenderToTexture, double scale, std::string_view format,
                                             bool repeat)
{
    if (!bitmap || !bitmap->bitmapData)
        throw base::ArgumentError("Parameter bitmap must be non-null");
    return fromBitmapData(bitmap->bitmapData, generateMipMaps, optimizeForRenderToTexture, scale, format, repeat);
}

std::shared_ptr<ConcreteTexture> Texture::fromAtfData(ByteArrayPtr data, double scale, bool useMipMaps,
                                                      TextureReadyCallback async, bool repeat)
{
    RenderHost& host = requireValidHost();
    if (!data)
        throw base::ArgumentError("Invalid ATF data");
    const AtfData atfData(data);
    // The level count read from the data is held between 1 and what the size allows: for 512 x 256
    // that is at most 10.
    std::int32_t maxLevels = 1;
    for (std::int32_t side = std::max(atfData.width(), atfData.height()); side > 1; side >>= 1)
        ++maxLevels;
    const platform::TextureHandle handle =
        host.context()->createTexture(atfData.width(), atfData.height(), toGpuFormat(atfData.format()), false,
                                      std::clamp(atfData.numTextures(), 1, maxLevels));
    auto concrete =
        std::make_shared<ConcreteTexture>(handle, atfData.format(), atfData.width(), atfData.height(),
                                          useMipMaps && atfData.numTextures() > 1, false, false, scale, repeat);
    // async goes to the first upload only; a restore uploads the same bytes without it.
    concrete->uploadAtfData(data, 0, false, std::move(async));
    ConcreteTexture* raw = concrete.get();
    concrete->setOnRestore([raw, data] { raw->uploadAtfData(data, 0); });
    return concrete;
}

std::shared_ptr<Texture> Texture::fromEmbeddedAsset(const AssetFactory& assetClass, bool mipMapping,
                                                    bool optimizeForRenderToTexture, double scale,
                                                    std::string_view format, bool repeat)
{
    if (!assetClass)
        throw base::ArgumentError("Invalid asset type: null");
    std::any asset = assetClass();
    std::shared_ptr<Texture> texture;
    if (auto bitmap = asBitmap(asset)) {
        texture = fromBitmap(bitmap, mipMapping, optimizeForRenderToTexture, scale, format, repeat);
        ConcreteTexture* root = texture->root();
        // Takes the place of the callback that held the bitmap data. A restore calls the factory
        // again for a fresh bitmap, and uploads nothing if the factory no longer gives one.
        root->setOnRestore([root, assetClass] {
            if (auto fresh = asBitmap(assetClass()))
                root->uploadBitmap(*fresh);
        });
    } else if (auto bytes = asBytes(asset)) {
        texture = fromAtfData(bytes, scale, mipMapping, {}, repeat);
        ConcreteTexture* root = texture->root();
        root->setOnRestore([root, assetClass] {
            if (auto fresh = asBytes(assetClass()))
                root->uploadAtfData(fresh, 0);
        });
    } else {
        throw base::ArgumentError("Invalid asset type: " + typeName(asset));
    }
    return texture;
}

std::shared_ptr<Texture> Texture::fromData(const std::any& data, const TextureOptions* options)
{
    std::any value = data;
    // A Bitmap is unwrapped to its BitmapData. One without data stays as it is, matches no branch
    // below and ends in the exception.
    if (auto bitmap = asBitmap(data); bitmap && bitmap->bitmapData)
        value = bitmap->bitmapData;
    const TextureOptions defaults;
    const TextureOptions& o = options ? *options : defaults;
    // The std::any must hold an AssetFactory itself: a bare lambda is another type and reaches the
    // throw. The onReady option is passed on only for ATF bytes given directly.
    if (auto factory = std::any_cast<AssetFactory>(&value))
        return fromEmbeddedAsset(*factory, o.mipMapping(), o.optimizeForRenderToTexture(), o.scale(), o.format(),
                                 o.repeat());
    if (auto bitmapData = std::any_cast<std::shared_ptr<platform::BitmapData>>(&value))
        return fromBitmapData(*bitmapData, o.mipMapping(), o.optimizeForRenderToTexture(), o.scale(), o.format(),
                              o.repeat());
    if (auto bytes = asBytes(value))
        return fromAtfData(bytes, o.scale(), o.mipMapping(), o.onReady(), o.repeat());
    throw base::ArgumentError("Unsupported 'data' type: " + typeName(value));
}

} // namespace kv::scene
