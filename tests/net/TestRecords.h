/*
 * Declares small records and commands through macros whose rows give each field a C++ type, a name
 * and a wire type. Records are identified by a class path, while commands also have a numeric code
 * that selects the class for a received frame. Together they cover scalars, byte arrays, maps,
 * arrays, nested records, inheritance and bodies with no fields. The C++ type is often wider than
 * the wire type, so a value used in a test has to fit the wire type.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/DIYObject.h"
#include "net/KeyedMap.h"

// Small records and messages declared the way the catalogue declares its own.
namespace kv::net::test {

// One unsigned byte (0 to 255) and one signed 16-bit value (-32768 to 32767), though both members
// are 32 bits wide.
class PairRecord : public DIYObject {
    KV_RECORD(PairRecord, "test.records.PairRecord", (std::uint32_t, first, "ubyte"), (std::int32_t, second, "short"))
};

class EmptyRecord : public DIYObject {
    KV_RECORD(EmptyRecord, "test.records.EmptyRecord")
};

class BlobRecord : public DIYObject {
    KV_RECORD(BlobRecord, "test.records.BlobRecord", (ByteArray, blob, "byteArray"))
};

class RoleBaseRecord : public DIYObject {
    KV_RECORD(RoleBaseRecord, "test.records.RoleBaseRecord", (std::string, name, "string"))
};

class LocalRoleRecord : public RoleBaseRecord {
    // Adds level to the inherited name; the record has a path of its own, apart from its base's.
    KV_RECORD_EXTENDS(LocalRoleRecord, RoleBaseRecord, "test.records.LocalRoleRecord", (std::int32_t, level, "int"))
};

// A record that holds itself: hostile input could nest it without end.
class TreeRecord : public DIYObject {
    KV_RECORD(TreeRecord, "test.records.TreeRecord", (std::shared_ptr<TreeRecord>, child, "test.records.TreeRecord"))
};

class ResultMessage : public DIYCommand {
    KV_MESSAGE(ResultMessage, "test.net.ResultMessage", 33, (std::string, result, "string"))
};

// Code 611 with a 5-byte body.
class PassStageRequest : public DIYCommand {
    // The 5 bytes are 4 for the int and 1 for the ubyte. Code 611 is 0x0263, so swapped code bytes
    // would show.
    KV_MESSAGE(PassStageRequest, "test.net.PassStageRequest", 611, (std::int32_t, stageId, "int"),
               (std::uint32_t, mode, "ubyte"))
};

class EmptyMessage : public DIYCommand {
    KV_MESSAGE(EmptyMessage, "test.net.EmptyMessage", 257)
};

class GoldNotify : public DIYCommand {
    KV_MESSAGE(GoldNotify, "test.net.GoldNotify", 261, (std::int32_t, gold, "int"), (std::int32_t, goldChange, "int"))
};

class SkillsNotify : public DIYCommand {
    // One map type has a space after the comma and the other has none, so both spellings have to
    // be accepted.
    KV_MESSAGE(SkillsNotify, "test.net.SkillsNotify", 353, (KeyedMap<std::int32_t>, skills, "map(string, short)"),
               (KeyedMap<std::uint32_t>, matrix, "map(ubyte,ubyte)"))
};

class ListNotify : public DIYCommand {
    // rate is a double in memory but a 4-byte float on the wire: 1.5 survives the trip exactly,
    // 0.1 does not.
    KV_MESSAGE(ListNotify, "test.net.ListNotify", 289,
               (std::vector<std::shared_ptr<PairRecord>>, pairs, "array(test.records.PairRecord)"),
               (std::vector<std::string>, names, "array(string)"),
               (std::shared_ptr<LocalRoleRecord>, role, "test.records.LocalRoleRecord"), (double, rate, "float"),
               (bool, flag, "boolean"))
};

class BlobMessage : public DIYCommand {
    KV_MESSAGE(BlobMessage, "test.net.BlobMessage", 900, (ByteArray, blob, "byteArray"))
};

// Carries a digest key, taken from the installed DigestSettings.
class KeyedLoginRequest : public DIYCommand {
    KV_MESSAGE(KeyedLoginRequest, "test.net.KeyedLoginRequest", 17, (std::string, user, "string"),
               (std::int32_t, ssKey, "short"))
    KV_DIGEST_KEY(KeyedLoginRequest)
};

} // namespace kv::net::test
