#include <gtest/gtest.h>

#include <functional>

#include "net/DIYUtil.h"
#include "platform/Log.h"
#include "tests/net/TestRecords.h"

namespace kv::net {
namespace {

using Bytes = std::vector<std::uint8_t>;
Bytes contents(const ByteArray& b) { return Bytes(b.bytes().begin(), b.bytes().end()); }

class WrongTypeRecord : public DIYObject {
    KV_RECORD(WrongTypeRecord, "test.records.WrongTypeRecord", (std::string, name, "int"))
};

class BooleanKeyRecord : public DIYObject {
    KV_RECORD(BooleanKeyRecord, "test.records.BooleanKeyRecord", (KeyedMap<std::int32_t>, flags, "map(boolean,int)"))
};

class RecordKeyRecord : public DIYObject {
    KV_RECORD(RecordKeyRecord, "test.records.RecordKeyRecord",
              (base::Value, byRecord, "map(test.records.PairRecord,int)"))
};

class DynamicBooleanKeyRecord : public DIYObject {
    KV_RECORD(DynamicBooleanKeyRecord, "test.records.DynamicBooleanKeyRecord", (base::Value, flags, "map(boolean,int)"))
};

TEST(DIYObject, NullStringMessageIsOneZeroByte)
{
    test::ResultMessage message;
    EXPECT_EQ(contents(message.toBytes()), Bytes{0x00});
}

TEST(DIYObject, NestedRecordWireForm)
{
    test::PairRecord record;
    record.first = 1;
    record.second = -2;
    ByteArrayEx b;
    record.writeTo(b);
    EXPECT_EQ(contents(b), (Bytes{0x00, 0x03, 0x01, 0xFF, 0xFE}));
    b.setPosition(0);
    test::PairRecord read;
    EXPECT_TRUE(read.readFrom(b));
    EXPECT_EQ(read.first, 1u);
    EXPECT_EQ(read.second, -2);
    EXPECT_EQ(b.position(), 5u);
}

TEST(DIYObject, EmptyRecordReadsBackAsNull)
{
    test::EmptyRecord record;
    ByteArrayEx b;
    record.writeTo(b);
    EXPECT_EQ(contents(b), (Bytes{0x00, 0x00}));
    b.setPosition(0);
    EXPECT_FALSE(test::EmptyRecord().readFrom(b));
    EXPECT_EQ(b.position(), 2u);
}

TEST(DIYObject, NestedBodySizeLimit)
{
    platform::LogCapture log;
    // A byte array of n bytes takes a 3-byte count from 16,384 on: 65,532 + 3 = 65,535.
    test::BlobRecord record;
    record.blob.setLength(65532);
    ByteArrayEx fits;
    record.writeTo(fits);
    EXPECT_EQ(fits.length(), 65537u);
    EXPECT_EQ(fits[0], 0xFF);
    EXPECT_EQ(fits[1], 0xFF);

    record.blob.setLength(65533);
    ByteArrayEx tooBig;
    try {
        record.writeTo(tooBig);
        FAIL() << "no error";
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "object too big: 65536");
    }
    EXPECT_TRUE(log.contains("test.records::BlobRecord DIYObject.toBytes() error: object too big: 65536"));
    EXPECT_TRUE(log.contains("blob:byteArray"));
}

TEST(DIYObject, ShortRecordFailsAndRestores)
{
    platform::LogCapture log;
    ByteArrayEx b(Bytes{0x00, 0x05, 0x01, 0x02, 0x03});
    test::PairRecord record;
    EXPECT_THROW(record.readFrom(b), base::EOFError);
    EXPECT_EQ(b.position(), 0u);
    EXPECT_TRUE(log.contains("test.records::PairRecord DIYObject.fromBytes() error: "));
}

TEST(DIYObject, LongerBodyIsReadToItsEnd)
{
    // The body holds two bytes more than the fields: a newer server's extra field.
    ByteArrayEx b(Bytes{0x00, 0x05, 0x01, 0xFF, 0xFE, 0xAA, 0xBB, 0x07});
    test::PairRecord record;
    EXPECT_TRUE(record.readFrom(b));
    EXPECT_EQ(record.second, -2);
    EXPECT_EQ(b.position(), 7u);
    EXPECT_EQ(b.readByte(), 7);
}

TEST(DIYObject, FieldsRunningPastTheBodyFail)
{
    platform::LogCapture log;
    // Size 2 covers the ubyte and half of the short; the byte after the body must not be taken.
    ByteArrayEx b(Bytes{0x00, 0x02, 0x01, 0xFF, 0xFE});
    test::PairRecord record;
    EXPECT_THROW(record.readFrom(b), base::EOFError);
    EXPECT_EQ(b.position(), 0u);
    EXPECT_EQ(b.bytesAvailable(), 5u);
}

TEST(DIYObject, SelfNestingIsBounded)
{
    platform::LogCapture log;
    ByteArrayEx b;
    // 100 levels of a record holding itself, each length covering the rest.
    const int depth = 100;
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < depth; ++i) {
        const int size = 2 * (depth - i - 1) + 2;
        bytes.push_back(static_cast<std::uint8_t>(size >> 8));
        bytes.push_back(static_cast<std::uint8_t>(size));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    ByteArrayEx stream(bytes);
    EXPECT_THROW(test::TreeRecord().readFrom(stream), base::Error);
    EXPECT_EQ(stream.position(), 0u);
}

TEST(DIYObject, CyclicRecordGraphFailsToWrite)
{
    platform::LogCapture log;
    auto tree = std::make_shared<test::TreeRecord>();
    tree->child = tree;
    EXPECT_THROW(tree->toBytes(), base::Error);
    tree->child.reset();
}

TEST(DIYObject, DerivedRecordWritesBaseFieldsFirst)
{
    test::LocalRoleRecord role;
    role.name = "ab";
    role.level = 3;
    EXPECT_EQ(role.getFieldList(), (std::vector<std::string>{"name:string", "level:int"}));
    EXPECT_EQ(contents(role.toBytes()), (Bytes{0x02, 'a', 'b', 0x00, 0x00, 0x00, 0x03}));
}

TEST(DIYObject, MessageRoundTripsEveryKind)
{
    test::ListNotify message;
    auto pair = std::make_shared<test::PairRecord>();
    pair->first = 200;
    pair->second = -300;
    message.pairs = {pair, nullptr};
    message.names = {"x", ""};
    message.role = std::make_shared<test::LocalRoleRecord>();
    message.role->name = "hero";
    message.role->level = 70;
    message.rate = 0.5;
    message.flag = true;
    ByteArrayEx bytes = message.toBytes();
    test::ListNotify read;
    read.fromBytes(bytes);
    ASSERT_EQ(read.pairs.size(), 2u);
    EXPECT_EQ(read.pairs[0]->first, 200u);
    EXPECT_EQ(read.pairs[0]->second, -300);
    EXPECT_EQ(read.pairs[1], nullptr);
    EXPECT_EQ(read.names, message.names);
    ASSERT_TRUE(read.role);
    EXPECT_EQ(read.role->name, "hero");
    EXPECT_EQ(read.role->level, 70);
    EXPECT_EQ(read.rate, 0.5);
    EXPECT_TRUE(read.flag);
}

TEST(DIYObject, TypedMapUsesKeyText)
{
    test::SkillsNotify message;
    message.skills.set("fire", -5);
    message.matrix.set("3", 4);
    ByteArrayEx bytes = message.toBytes();
    EXPECT_EQ(contents(bytes), (Bytes{0x01, 0x04, 'f', 'i', 'r', 'e', 0xFF, 0xFB, 0x01, 0x03, 0x04}));
    test::SkillsNotify read;
    read.fromBytes(bytes);
    ASSERT_TRUE(read.skills.find("fire"));
    EXPECT_EQ(*read.skills.find("fire"), -5);
    EXPECT_EQ(*read.matrix.find("3"), 4u);
}

TEST(DIYObject, DynamicValueOfARecord)
{
    DIYUtil::registerClass<test::LocalRoleRecord>();
    ByteArrayEx b;
    auto value = base::Value::object();
    value.objectEntries()->set("name", "mage");
    value.objectEntries()->set("level", 12);
    b.writeAny(value, "test.records.LocalRoleRecord");
    b.setPosition(0);
    test::LocalRoleRecord typed;
    ASSERT_TRUE(typed.readFrom(b));
    EXPECT_EQ(typed.name, "mage");
    EXPECT_EQ(typed.level, 12);
    b.setPosition(0);
    const auto read = b.readAny("test.records.LocalRoleRecord");
    EXPECT_EQ(read.objectEntries()->className, "test.records.LocalRoleRecord");
    EXPECT_EQ(read["level"].toInt32(), 12);
}

TEST(DIYObject, CopyTo)
{
    platform::LogCapture log;
    test::LocalRoleRecord role;
    role.name = "copy";
    EXPECT_FALSE(role.copyTo(nullptr));
    EXPECT_TRUE(log.contains("DIYObject.copyTo failed: "));
    test::RoleBaseRecord base;
    EXPECT_TRUE(role.copyTo(&base));
    EXPECT_EQ(base.name, "copy");
}

TEST(DIYObject, FromBytesFailureKeepsEarlierFieldsAndTraces)
{
    platform::LogCapture log;
    ByteArrayEx bytes(Bytes{0x00, 0x00, 0x00, 0x09, 0x00});
    test::GoldNotify gold;
    EXPECT_THROW(gold.fromBytes(bytes), base::EOFError);
    EXPECT_EQ(gold.gold, 9);
    EXPECT_TRUE(log.contains("DIYObject.fromBytes() error: "));
    EXPECT_TRUE(log.contains("goldChange:int"));
}

TEST(DIYObject, DeclarationThatDoesNotFitItsMemberIsRefused)
{
    WrongTypeRecord record;
    EXPECT_THROW(record.getFieldList(), std::logic_error);
}

TEST(DIYObject, MapKeysThatWouldNotReadBackAreRefusedWhereDeclared)
{
    EXPECT_THROW(BooleanKeyRecord().getFieldList(), std::logic_error);
    EXPECT_THROW(RecordKeyRecord().getFieldList(), std::logic_error);
    EXPECT_THROW(DynamicBooleanKeyRecord().getFieldList(), std::logic_error);
}

// Every integer kind in a signed and an unsigned member, and a string, so the typed readers meet each kind.
class IntegerKindsRecord : public DIYObject {
    KV_RECORD(IntegerKindsRecord, "test.records.IntegerKindsRecord", (std::int32_t, b, "byte"),
              (std::uint32_t, ub, "ubyte"), (std::int32_t, s, "short"), (std::uint32_t, us, "ushort"),
              (std::int32_t, i, "int"), (std::uint32_t, ui, "uint"), (std::int32_t, v, "vint"),
              (std::uint32_t, bAsUnsigned, "byte"), (std::int32_t, uiAsSigned, "uint"), (std::string, text, "string"))
};

// The typed readers agree with the dynamic reader of the same field list on every kind, on every cut of the
// body (a cut fails with the same error and position), and on a stream whose byte order was changed.
TEST(DIYObject, TypedReadersAgreeWithTheDynamicReader)
{
    const Bytes body{0xFE, 0xFE, 0x80, 0x01, 0xFF, 0xFE, 0x80, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFE,
                     // vint in six groups: the groups past 32 bits add nothing
                     0x81, 0x80, 0x80, 0x80, 0x80, 0x7F, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 'a', 'b', 'c'};
    const auto readTyped = [](ByteArrayEx& b) {
        IntegerKindsRecord record;
        record.text = "a long text that was there before the read";
        std::string error;
        try {
            record.readBody(b);
        } catch (const std::exception& e) {
            error = e.what();
        }
        return std::make_pair(error, error.empty() ? record.toValue() : base::Value());
    };
    const auto readDynamic = [](ByteArrayEx& b) {
        base::Value out = base::Value::object();
        std::string error;
        try {
            for (const auto& binding : IntegerKindsRecord::staticFieldTable().bindings()) {
                const Field& f = binding.field;
                out.objectEntries()->set(f.fieldName, b.readAnyKind(f.kind, f.fieldType, {}, {}, {}));
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
        return std::make_pair(error, error.empty() ? out : base::Value());
    };
    for (const auto endian : {ByteArray::Endian::Big, ByteArray::Endian::Little}) {
        for (std::size_t cut = 0; cut <= body.size(); ++cut) {
            SCOPED_TRACE(testing::Message()
                         << "cut " << cut << (endian == ByteArray::Endian::Big ? " big" : " little"));
            ByteArrayEx typed(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)));
            ByteArrayEx dynamic(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)));
            typed.setEndian(endian);
            dynamic.setEndian(endian);
            const auto [typedError, typedValue] = readTyped(typed);
            const auto [dynamicError, dynamicValue] = readDynamic(dynamic);
            EXPECT_EQ(typedError, dynamicError);
            EXPECT_EQ(typed.position(), dynamic.position());
            if (typedError.empty() && dynamicError.empty()) {
                for (const auto& binding : IntegerKindsRecord::staticFieldTable().bindings()) {
                    const std::string& name = binding.field.fieldName;
                    // The bits agree; the dynamic reader does not know the member's signedness.
                    EXPECT_EQ(typedValue[name].toUint32(), dynamicValue[name].toUint32()) << name;
                    if (binding.field.kind == FieldKind::String) {
                        EXPECT_EQ(typedValue[name].toString(), dynamicValue[name].toString());
                    }
                }
            }
        }
    }
    ByteArrayEx whole(body);
    IntegerKindsRecord record;
    record.readBody(whole);
    EXPECT_EQ(record.b, -2);
    EXPECT_EQ(record.ub, 0xFEu);
    EXPECT_EQ(record.s, -32767);
    EXPECT_EQ(record.us, 0xFFFEu);
    EXPECT_EQ(record.i, -2147483647);
    EXPECT_EQ(record.ui, 0xFFFFFFFEu);
    EXPECT_EQ(record.v, 1);
    EXPECT_EQ(record.bAsUnsigned, 0xFFFFFF80u);
    EXPECT_EQ(record.uiAsSigned, -1);
    EXPECT_EQ(record.text, "abc");
}

TEST(Field, Grammar)
{
    struct Case {
        const char* text;
        const char *name, *type, *arrayType, *keyType, *valueType;
    };
    const Case cases[] = {
        {"skills:map(string, short)", "skills", "map", "", "string", "short"},
        {"skills:map(string,short)", "skills", "map", "", "string", "short"},
        {"arenaMsgs:array(game.arena.WarMsg)", "arenaMsgs", "array", "game.arena.WarMsg", "", ""},
        {"matrix:map(ushort,float)", "matrix", "map", "", "ushort", "float"},
        {"itemInfo:game.items.GameItemInfo", "itemInfo", "game.items.GameItemInfo", "", "", ""},
        {"gold:int", "gold", "int", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Field f(c.text);
        EXPECT_EQ(f.fieldName, c.name);
        EXPECT_EQ(f.fieldType, c.type);
        EXPECT_EQ(f.arrayType, c.arrayType);
        EXPECT_EQ(f.mapKeyType, c.keyType);
        EXPECT_EQ(f.mapValueType, c.valueType);
        EXPECT_EQ(f.getDefinition(), c.text);
    }
}

TEST(DIYUtil, TransportableTestIsCachedPerPath)
{
    platform::LogCapture log;
    EXPECT_FALSE(DIYUtil::isTransportableClass("test.records.Unknown"));
    EXPECT_FALSE(DIYUtil::isTransportableClass("test.records.Unknown"));
    EXPECT_FALSE(DIYUtil::isTransportableClass("string"));
    int traces = 0;
    for (const auto& line : log.lines())
        traces += line == "newObject() failed: test.records.Unknown";
    EXPECT_EQ(traces, 1);
    DIYUtil::registerClass<test::PairRecord>();
    EXPECT_TRUE(DIYUtil::isTransportableClass("test.records.PairRecord"));
    EXPECT_NE(DIYUtil::newTransportableObject("test.records.PairRecord"),
              DIYUtil::newTransportableObject("test.records.PairRecord"));
}

TEST(DIYUtil, FieldTableRegistersNestedRecordClasses)
{
    test::ListNotify::staticFieldTable();
    EXPECT_TRUE(DIYUtil::isTransportableClass("test.records.LocalRoleRecord"));
    EXPECT_EQ(test::ListNotify::staticFieldTable().qualifiedName(), "test.net::ListNotify");
}

} // namespace
} // namespace kv::net
