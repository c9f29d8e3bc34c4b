/*
 * Guards the current decoder and encoder so that callers see one kind of failure, null. The codec
 * pair is looked up on each call, so one installed later takes effect at once.
 */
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
    // Incomplete counts as failure too: the buffer is all there is, with no more bytes to wait
    // for.
    if (result.status != AMF3Reader::Status::Complete)
        return std::nullopt;
    return std::move(result.value);
}

std::shared_ptr<Bytes> encodeAmf3(const Value& value) { return std::make_shared<Bytes>(AMF3Writer::encode(value)); }

} // namespace

ObjectCodec::Decoder ObjectCodec::defaultDecoder() { return decodeAmf3; }

ObjectCodec::Encoder ObjectCodec::defaultEncoder() { return encodeAmf3; }

void ObjectCodec::useDefault() { set(decodeAmf3, encodeAmf3); }

std::optional<Value> ObjectCodec::decode(const Bytes* buf)
{
    if (!buf || buf->empty() || !currentDecoder())
        return std::nullopt;
    try {
        // An installed codec may throw; a std::exception becomes null here.
        return currentDecoder()(*buf);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::shared_ptr<Bytes> ObjectCodec::encode(const Value& obj)
{
    if (obj.isNullish() || !currentEncoder())
        return nullptr;
    try {
        auto bytes = currentEncoder()(obj);
        // An empty result becomes null, matching decode(), which refuses empty buffers.
        return bytes && !bytes->empty() ? bytes : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace kv::base
