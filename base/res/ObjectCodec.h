#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/Value.h"

namespace kv::base {

// The serialised-object form of resources (release builds ship tables that way): AMF3 (base/amf3/) unless the
// run installs another codec (BaseServices holds it). Neither direction throws: a failure gives null.
class ObjectCodec {
public:
    ObjectCodec() = delete;

    using Decoder = std::function<std::optional<Value>(const Bytes& bytes)>;
    using Encoder = std::function<std::shared_ptr<Bytes>(const Value& value)>;

    static Decoder defaultDecoder();
    static Encoder defaultEncoder();
    // Into the current run's BaseServices; without one, logged and ignored.
    static void set(Decoder decoder, Encoder encoder);
    // The current run's pair, or the defaults without a run. Defined beside BaseServices, which holds them, so
    // the codec needs not know the run object.
    static const Decoder& currentDecoder();
    static const Encoder& currentEncoder();
    static void useDefault();

    // Null for no bytes, an empty buffer, no decoder or bytes it does not take.
    static std::optional<Value> decode(const Bytes* bytes);
    // Null for an undefined or null value, no encoder, or an empty result.
    static std::shared_ptr<Bytes> encode(const Value& value);
};

} // namespace kv::base
