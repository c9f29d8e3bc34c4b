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

class PairRecord : public DIYObject {
public:
    std::uint32_t first = 0;
    std::int32_t second = 0;
    KV_RECORD(PairRecord, "test.records.PairRecord", KV_FIELD(first, "ubyte"), KV_FIELD(second, "short"))
};

class EmptyRecord : public DIYObject {
public:
    KV_RECORD(EmptyRecord, "test.records.EmptyRecord")
};

class BlobRecord : public DIYObject {
public:
    ByteArray blob;
    KV_RECORD(BlobRecord, "test.records.BlobRecord", KV_FIELD(blob, "byteArray"))
};

class RoleBaseRecord : public DIYObject {
public:
    std::string name;
    KV_RECORD(RoleBaseRecord, "test.records.RoleBaseRecord", KV_FIELD(name, "string"))
};

class LocalRoleRecord : public RoleBaseRecord {
public:
    std::int32_t level = 0;
    KV_RECORD_EXTENDS(LocalRoleRecord, RoleBaseRecord, "test.records.LocalRoleRecord", KV_FIELD(level, "int"))
};

// A record that holds itself: hostile input could nest it without end.
class TreeRecord : public DIYObject {
public:
    std::shared_ptr<TreeRecord> child;
    KV_RECORD(TreeRecord, "test.records.TreeRecord", KV_FIELD(child, "test.records.TreeRecord"))
};

class ResultMessage : public DIYCommand {
public:
    std::string result;
    KV_MESSAGE(ResultMessage, "test.net.ResultMessage", 33, KV_FIELD(result, "string"))
};

// Code 611 with a 5-byte body.
class PassStageRequest : public DIYCommand {
public:
    std::int32_t stageId = 0;
    std::uint32_t mode = 0;
    KV_MESSAGE(PassStageRequest, "test.net.PassStageRequest", 611, KV_FIELD(stageId, "int"), KV_FIELD(mode, "ubyte"))
};

class EmptyMessage : public DIYCommand {
public:
    KV_MESSAGE(EmptyMessage, "test.net.EmptyMessage", 257)
};

class GoldNotify : public DIYCommand {
public:
    std::int32_t gold = 0;
    std::int32_t goldChange = 0;
    KV_MESSAGE(GoldNotify, "test.net.GoldNotify", 261, KV_FIELD(gold, "int"), KV_FIELD(goldChange, "int"))
};

class SkillsNotify : public DIYCommand {
public:
    KeyedMap<std::int32_t> skills;
    KeyedMap<std::uint32_t> matrix;
    KV_MESSAGE(SkillsNotify, "test.net.SkillsNotify", 353, KV_FIELD(skills, "map(string, short)"),
               KV_FIELD(matrix, "map(ubyte,ubyte)"))
};

class ListNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<PairRecord>> pairs;
    std::vector<std::string> names;
    std::shared_ptr<LocalRoleRecord> role;
    double rate = 0;
    bool flag = false;
    KV_MESSAGE(ListNotify, "test.net.ListNotify", 289, KV_FIELD(pairs, "array(test.records.PairRecord)"),
               KV_FIELD(names, "array(string)"), KV_FIELD(role, "test.records.LocalRoleRecord"),
               KV_FIELD(rate, "float"), KV_FIELD(flag, "boolean"))
};

class BlobMessage : public DIYCommand {
public:
    ByteArray blob;
    KV_MESSAGE(BlobMessage, "test.net.BlobMessage", 900, KV_FIELD(blob, "byteArray"))
};

// Carries a digest key, taken from the installed DigestSettings.
class KeyedLoginRequest : public DIYCommand {
public:
    std::string user;
    std::int32_t ssKey = 0;
    KV_MESSAGE(KeyedLoginRequest, "test.net.KeyedLoginRequest", 17, KV_FIELD(user, "string"), KV_FIELD(ssKey, "short"))
    KV_DIGEST_KEY(KeyedLoginRequest)
};

} // namespace kv::net::test
