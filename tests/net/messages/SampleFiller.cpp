/*
 * Fills a record with sample values by walking its field table, and extracts single fields as wire
 * bytes. fillSample takes one value per binding from sampleField, which builds two entries for an
 * array or map and hands other kinds to sample. A nested record goes through sampleRecord back
 * into fillSample, so a record type that contained itself would recurse without end.
 */
#include "tests/net/messages/SampleFiller.h"

#include <stdexcept>
#include <string>

#include "net/DIYUtil.h"

namespace kv::net::messages::test {
namespace {

base::Value sample(FieldKind kind, std::string_view type, int salt);

base::Value sampleRecord(std::string_view type)
{
    auto record = DIYUtil::newTransportableObject(type);
    if (!record)
        throw std::logic_error("no record class " + std::string(type));
    fillSample(*record);
    return record->toValue();
}

// Values chosen away from zero and at the edges of their widths, so a wrong width or sign shows.
base::Value sample(FieldKind kind, std::string_view type, int salt)
{
    switch (kind) {
    case FieldKind::String:
        // The escapes are one character in three UTF-8 bytes: salt 0 gives 6 characters but 8
        // bytes, so a length counted in characters would show.
        return base::Value("text\xe4\xb8\xad" + std::to_string(salt));
    case FieldKind::Byte:
        return base::Value(-5 - salt);
    case FieldKind::UByte:
        // Read as signed, 200 would come back as -56; in the same way 60000 below would come back
        // as -5536.
        return base::Value(200 + salt);
    case FieldKind::Short:
        return base::Value(-300 - salt);
    case FieldKind::UShort:
        return base::Value(60000 + salt);
    case FieldKind::Int:
        return base::Value(-70000 - salt);
    case FieldKind::UInt:
        // Above 2147483647, the largest signed 32-bit value, so the number is built in 64 bits.
        return base::Value(static_cast<std::int64_t>(3000000000LL + salt));
    case FieldKind::VInt:
        return base::Value(-1 - salt);
    case FieldKind::Float:
        // Halves and quarters are exact in binary, so narrowing to a float loses nothing.
        return base::Value(1.5 + salt);
    case FieldKind::Double:
        return base::Value(2.25 + salt);
    case FieldKind::Boolean:
        return base::Value(true);
    case FieldKind::ByteArray:
        return base::Value::bytes({1, 2, static_cast<std::uint8_t>(salt)});
    case FieldKind::Record:
        return sampleRecord(type);
    default:
        throw std::logic_error("no sample for " + std::string(type));
    }
}

base::Value sampleField(const Field& f)
{
    if (f.kind == FieldKind::Array) {
        // Two elements with different salts show a decoder that repeats or swaps entries, for the
        // kinds whose sample uses the salt.
        return base::Value::array({sample(f.arrayKind, f.arrayType, 1), sample(f.arrayKind, f.arrayType, 2)});
    }
    if (f.kind == FieldKind::Map) {
        base::Value map = base::Value::object();
        for (int salt : {1, 2}) {
            // The key's text form, as a decoded map holds it.
            const std::string key = f.mapKeyKind == FieldKind::String
                                        ? "key" + std::to_string(salt)
                                        : sample(f.mapKeyKind, f.mapKeyType, salt).toString();
            map.objectEntries()->set(key, sample(f.mapValueKind, f.mapValueType, salt));
        }
        return map;
    }
    return sample(f.kind, f.fieldType, 0);
}

} // namespace

void fillSample(DIYObject& record)
{
    for (const auto& binding : record.fieldTable().bindings())
        binding.fromValue(record, sampleField(binding.field));
}

std::vector<std::uint8_t> fieldBytes(const DIYObject& record, const FieldBinding& binding)
{
    ByteArrayEx bytes;
    binding.write(record, bytes, binding.field);
    return std::vector<std::uint8_t>(bytes.bytes().begin(), bytes.bytes().end());
}

} // namespace kv::net::messages::test
