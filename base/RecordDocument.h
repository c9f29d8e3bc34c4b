#pragma once

#include <rapidjson/document.h>

#include <cstddef>

namespace kv::base {

namespace detail {
struct RecordPool {
    explicit RecordPool(std::size_t chunk)
        : pool(chunk)
    {
    }
    rapidjson::MemoryPoolAllocator<> pool;
};
} // namespace detail

// A document that owns one small record copied or parsed out of a table (a skill, a row of an activity). A
// plain document's pool takes 64 KiB at its first allocation, so a hundred kept rows of a few hundred bytes
// each held megabytes; this one grows its pool in small chunks. Used as a rapidjson::Document; it stays where
// it was made (the document points at its pool).
class RecordDocument : private detail::RecordPool, public rapidjson::Document {
public:
    static constexpr std::size_t CHUNK_BYTES = 2048;

    RecordDocument()
        : RecordDocument(CHUNK_BYTES, rapidjson::kNullType)
    {
    }
    RecordDocument(const RecordDocument&) = delete;
    RecordDocument& operator=(const RecordDocument&) = delete;

    // Replaces the record with a copy of `value` (which must not lie in this document) in an emptied pool: a
    // record copied again on every showing keeps one copy, not one per showing.
    void copyFrom(const rapidjson::Value& value)
    {
        SetNull();
        pool.Clear();
        CopyFrom(value, pool);
    }

protected:
    RecordDocument(std::size_t chunkBytes, rapidjson::Type type)
        : detail::RecordPool(chunkBytes)
        , rapidjson::Document(type, &pool)
    {
    }
};

// A whole configuration table kept by its manager. A demo table of a few KiB held a 64 KiB pool in a plain
// document, thirty tables two megabytes; chunks larger than a record's waste little at their ends in a table
// of thousands of rows. A copy's strings may stay where the table was parsed (rapidjson copies a parsed
// table's strings only when asked to), so the parsed table must outlive it, as for a plain copy.
class TableDocument : public RecordDocument {
public:
    static constexpr std::size_t TABLE_CHUNK_BYTES = 8192;

    explicit TableDocument(rapidjson::Type type = rapidjson::kNullType)
        : RecordDocument(TABLE_CHUNK_BYTES, type)
    {
    }
};

} // namespace kv::base
