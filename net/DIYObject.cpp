#include "net/DIYObject.h"

#include "base/Debugger.h"
#include "net/DIYUtil.h"

namespace kv::net {

const FieldTable& DIYObject::staticFieldTable()
{
    static const FieldTable table(kClassPath, nullptr, {});
    return table;
}

const FieldTable& DIYObject::fieldTable() const { return staticFieldTable(); }

const FieldTable& DIYUtil::getParsedFieldList(const DIYObject& obj) { return obj.fieldTable(); }

void ByteArrayEx::writeTransportableObject(const DIYObject* obj)
{
    if (!obj) {
        writeShort(0);
        return;
    }
    obj->writeTo(*this);
}

std::shared_ptr<DIYObject> ByteArrayEx::readTransportableObject(std::string_view className)
{
    return readRestoring("readTransportableObject error: ", [&] {
        auto obj = DIYUtil::newTransportableObject(className);
        if (!obj)
            throw base::Error("cannot create record " + std::string(className));
        return obj->readFrom(*this) ? obj : std::shared_ptr<DIYObject>();
    });
}

void ByteArrayEx::writeRecordValue(const base::Value& value, std::string_view typeName)
{
    if (!value.isObject()) {
        writeTransportableObject(nullptr);
        return;
    }
    auto record = DIYUtil::newTransportableObject(typeName);
    record->fromValue(value);
    writeTransportableObject(record.get());
}

base::Value ByteArrayEx::readRecordValue(std::string_view typeName)
{
    const auto record = readTransportableObject(typeName);
    return record ? record->toValue() : base::Value(nullptr);
}

void DIYObject::writeFields(ByteArrayEx& stream) const
{
    for (const auto& binding : fieldTable().bindings())
        binding.write(*this, stream, binding.field);
}

void DIYObject::readFields(ByteArrayEx& stream, std::size_t first)
{
    const FieldTable& table = fieldTable();
    std::size_t next = first;
    // Fields whose bytes are at hand are read straight off the buffer and the position is written back once;
    // from the first that is not (or has no fast reader), the checked readers take over.
    const std::size_t at = stream.position();
    const std::size_t end = stream.readEnd();
    if (at <= end && stream.endian() == ByteArray::Endian::Big) {
        const std::uint8_t* const base = stream.data();
        const std::uint8_t* p = base + at;
        next = scanFields(table, p, base + end, next);
        stream.setPosition(static_cast<std::uint32_t>(p - base));
    }
    for (const auto& bindings = table.bindings(); next < bindings.size(); ++next)
        bindings[next].read(*this, stream, bindings[next].field);
}

ByteArrayEx DIYObject::toBytes() const
{
    ByteArrayEx bytes;
    try {
        writeFields(bytes);
    } catch (const std::exception& e) {
        base::Debugger::log(std::string("DIYObject.toBytes() error: ") + e.what());
        printFieldArray();
        throw;
    }
    return bytes;
}

void DIYObject::fromBytes(ByteArrayEx& bytes)
{
    bytes.setPosition(0);
    readBody(bytes);
}

void DIYObject::readBody(ByteArrayEx& stream, std::size_t first)
{
    try {
        readFields(stream, first);
    } catch (const std::exception& e) {
        base::Debugger::log(std::string("DIYObject.fromBytes() error: ") + e.what());
        printFieldArray();
        throw;
    }
}

void DIYObject::writeTo(ByteArrayEx& stream) const
{
    try {
        ByteArrayEx::NestingGuard nesting(stream);
        const std::uint32_t start = stream.position();
        stream.writeShort(0);
        const std::uint32_t bodyStart = stream.position();
        writeFields(stream);
        const std::uint32_t size = stream.position() - bodyStart;
        if (size > static_cast<std::uint32_t>(MAX_DIY_OBJECT_SIZE))
            throw base::Error("object too big: " + std::to_string(size));
        stream.setPosition(start);
        stream.writeShort(static_cast<std::int32_t>(size));
        stream.setPosition(bodyStart + size);
    } catch (const std::exception& e) {
        base::Debugger::log(fieldTable().qualifiedName() + " DIYObject.toBytes() error: " + e.what());
        printFieldArray();
        throw;
    }
}

bool DIYObject::readFrom(ByteArrayEx& stream)
{
    const std::uint32_t start = stream.position();
    try {
        ByteArrayEx::NestingGuard nesting(stream);
        const std::uint32_t size = stream.readUnsignedShort();
        if (size == 0)
            return false;
        if (size > stream.bytesAvailable())
            throw base::EOFError("");
        const std::uint32_t end = stream.position() + size;
        // Reads stop at the record's end: a field running past it fails instead of eating the next value.
        const std::size_t outerLimit = stream.setReadLimit(end);
        try {
            readFields(stream);
        } catch (...) {
            stream.setReadLimit(outerLimit);
            throw;
        }
        stream.setReadLimit(outerLimit);
        stream.setPosition(end);
        return true;
    } catch (const std::exception& e) {
        base::Debugger::log(fieldTable().qualifiedName() + " DIYObject.fromBytes() error: " + e.what());
        printFieldArray();
        stream.setPosition(start);
        throw;
    }
}

bool DIYObject::copyTo(DIYObject* toObject) const
{
    try {
        if (!toObject)
            throw base::Error("the target is null");
        ByteArrayEx bytes = toBytes();
        toObject->fromBytes(bytes);
        return true;
    } catch (const std::exception& e) {
        base::Debugger::log(std::string("DIYObject.copyTo failed: ") + e.what());
        return false;
    }
}

base::Value DIYObject::toValue() const
{
    base::Value out = base::Value::object();
    const auto entries = out.objectEntries();
    entries->className = std::string(classPath());
    for (const auto& binding : fieldTable().bindings())
        entries->set(binding.field.fieldName, binding.toValue(*this));
    return out;
}

void DIYObject::fromValue(const base::Value& value)
{
    for (const auto& binding : fieldTable().bindings())
        binding.fromValue(*this, value[binding.field.fieldName]);
}

void DIYObject::printFieldArray() const
{
    for (const auto& definition : fieldTable().definitions())
        base::Debugger::log(definition);
}

} // namespace kv::net
