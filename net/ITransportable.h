#pragma once

namespace kv::net {

class ByteArrayEx;

// Something that serialises itself: as a message body (toBytes/fromBytes) or as a nested record
// (writeTo/readFrom: 16-bit length, then the body).
class ITransportable {
public:
    virtual ~ITransportable() = default;
    virtual ByteArrayEx toBytes() const = 0;
    virtual void fromBytes(ByteArrayEx& bytes) = 0;
    virtual void writeTo(ByteArrayEx& stream) const = 0;
    virtual bool readFrom(ByteArrayEx& stream) = 0;
};

} // namespace kv::net
