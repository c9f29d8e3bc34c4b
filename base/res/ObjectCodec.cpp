#include "base/res/ObjectCodec.h"

#include <exception>

#include "base/BaseServices.h"
#include "base/Debugger.h"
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

// The run's pair, or the default without a run.
const ObjectCodec::Decoder& objectDecoder()
{
    static const ObjectCodec::Decoder fallback = decodeAmf3;
    const BaseServices* run = BaseServices::current();
    return run ? run->objectDecoder() : fallback;
}

const ObjectCodec::Encoder& objectEncoder()
{
    static const ObjectCodec::Encoder fallback = encodeAmf3;
    const BaseServices* run = BaseServices::current();
    return run ? run->objectEncoder() : fallback;
}

} // namespace

ObjectCodec::Decoder ObjectCodec::defaultDecoder() { return decodeAmf3; }

ObjectCodec::Encoder ObjectCodec::defaultEncoder() { return encodeAmf3; }

void ObjectCodec::set(Decoder decoder, Encoder encoder)
{
    BaseServices* run = BaseServices::current();
    if (!run) {
        Debugger::log("ObjectCodec.set: no run to hold the codec; ignored");
        return;
    }
    run->setObjectCodec(std::move(decoder), std::move(encoder));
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
