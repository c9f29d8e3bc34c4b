#include "base/res/ObjectCodec.h"

#include <exception>

#include "base/amf3/AMF3Reader.h"
#include "base/amf3/AMF3Writer.h"

namespace kv::base {
namespace {

// Serialised objects are AMF3 unless a caller installs another codec.
std::optional<Value> decodeAmf3(const Bytes& bytes)
{
    AMF3Reader::Result result = AMF3Reader::read(bytes);
    if (result.status != AMF3Reader::Status::Complete)
        return std::nullopt;
    return std::move(result.value);
}

std::shared_ptr<Bytes> encodeAmf3(const Value& value) { return std::make_shared<Bytes>(AMF3Writer::encode(value)); }

// The installed pair: a decoder and its encoder are replaced together.
struct Codec {
    ObjectCodec::Decoder decoder = decodeAmf3;
    ObjectCodec::Encoder encoder = encodeAmf3;
};

Codec& installedCodec()
{
    static Codec codec;
    return codec;
}

ObjectCodec::Decoder& objectDecoder() { return installedCodec().decoder; }

ObjectCodec::Encoder& objectEncoder() { return installedCodec().encoder; }

} // namespace

void ObjectCodec::set(Decoder decoder, Encoder encoder)
{
    objectDecoder() = std::move(decoder);
    objectEncoder() = std::move(encoder);
}

void ObjectCodec::useDefault() { set(decodeAmf3, encodeAmf3); }

std::optional<Value> ObjectCodec::decode(const Bytes* buf)
{
    if (!buf || buf->empty() || !objectDecoder())
        return std::nullopt;
    try {
        return objectDecoder()(*buf);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::shared_ptr<Bytes> ObjectCodec::encode(const Value& obj)
{
    if (obj.isNullish() || !objectEncoder())
        return nullptr;
    try {
        auto bytes = objectEncoder()(obj);
        return bytes && !bytes->empty() ? bytes : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace kv::base
