#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "net/ByteArrayEx.h"
#include "net/FieldTable.h"
#include "net/ITransportable.h"

namespace kv::net {

// A record serialised by its field list. A record class declares its fields once with KV_RECORD (see
// net/FieldTable.h and net/README.md); that table drives toBytes/fromBytes, writeTo/readFrom, getFieldList
// and the dynamic toValue/fromValue.
class DIYObject : public ITransportable {
public:
    static constexpr std::int32_t MAX_DIY_OBJECT_SIZE = 65535;
    static constexpr std::string_view kClassPath = "";

    // The dotted class path ("game.items.GameItemInfo"); empty for the bare base.
    virtual std::string_view classPath() const { return kClassPath; }
    virtual const FieldTable& fieldTable() const;
    static const FieldTable& staticFieldTable();

    // The definition texts in wire order; a derived record's list starts with its base's.
    std::vector<std::string> getFieldList() const { return fieldTable().definitions(); }

    // The message body: every field in list order.
    ByteArrayEx toBytes() const override;
    // Reads every field from position 0. Fields read before a failure keep their new values.
    void fromBytes(ByteArrayEx& bytes) override;
    // The same from the stream's position, up to its read limit (a body inside a larger buffer), starting at
    // field `first` (the fields before it already read, as by scanFields).
    void readBody(ByteArrayEx& stream, std::size_t first = 0);
    // Reads fields of `table` (this record's own) from field `first` on off the raw big-endian bytes in
    // [p, end) with their fast readers, as far as they go: returns the index of the first field not read, `p`
    // past the ones read. It stops, reporting nothing, at a field whose value is not wholly there or that has
    // no fast reader; readBody takes over from there.
    std::size_t scanFields(const FieldTable& table, const std::uint8_t*& p, const std::uint8_t* end,
                           std::size_t first = 0)
    {
        if (first == 0 && table.bodyScanner())
            return table.bodyScanner()(*this, p, end);
        const auto& scanners = table.scanners();
        std::size_t next = first;
        while (next < scanners.size() && scanners[next] && scanners[next](*this, p, end))
            ++next;
        return next;
    }
    // 16-bit body length, then the fields; a body over 65,535 bytes throws "object too big: " + size.
    void writeTo(ByteArrayEx& stream) const override;
    // False for a null record (length 0). The record is read to the end of its length, so fields added by a
    // newer server are skipped; fields running past the length fail, with the position put back.
    bool readFrom(ByteArrayEx& stream) override;
    // Copies the fields through the bytes; the target's own field list decides how they are read.
    bool copyTo(DIYObject* toObject) const;

    // Fields by name, records as objects whose className is the class path.
    base::Value toValue() const;
    void fromValue(const base::Value& value);

protected:
    void writeFields(ByteArrayEx& stream) const;
    void readFields(ByteArrayEx& stream, std::size_t first = 0);

private:
    void printFieldArray() const;
};

} // namespace kv::net
