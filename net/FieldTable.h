#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Value.h"
#include "net/ByteArray.h"
#include "net/ByteArrayEx.h"
#include "net/DIYUtil.h"
#include "net/Field.h"
#include "net/ForEach.h"
#include "net/KeyedMap.h"

// The one declaration of a record's wire fields. Each field is declared once, as a member with its wire type;
// the table binds the definition text ("name:type") to the member through a pointer-to-member template
// argument, so encoding and decoding are plain compiled code per field (no lookup by name at run time), and
// getFieldList is the same table's texts. Usage (see net/README.md):
//
//   class GameItemInfo : public kv::net::DIYObject {
//       KV_RECORD(GameItemInfo, "game.items.GameItemInfo",
//                 (std::string, itemId, "string"),
//                 (std::int32_t, count, "ushort"),
//                 (std::int32_t, slot, "byte", -1))
//   };
//
// Member types by wire type: byte/short/int/vint -> int32_t (or uint32_t); ubyte/ushort/uint -> uint32_t (or
// int32_t); float/double -> double; boolean -> bool; string -> std::string; byteArray -> ByteArray;
// array(E) -> std::vector<member type of E>; map(K,V) -> KeyedMap<member type of V>; a record class path ->
// std::shared_ptr<RecordClass>; base::Value takes any wire type dynamically. A type text that does not fit
// its member throws std::logic_error when the table is first built (a declaration fault, caught by tests).
namespace kv::net {

class DIYObject;

using FieldWriteFn = void (*)(const DIYObject&, ByteArrayEx&, const Field&);
using FieldReadFn = void (*)(DIYObject&, ByteArrayEx&, const Field&);
using FieldToValueFn = base::Value (*)(const DIYObject&);
using FieldFromValueFn = void (*)(DIYObject&, const base::Value&);
// Reads a field off raw big-endian bytes in [p, end): true with `p` moved past it, false with `p` untouched
// when the value is not wholly there.
using FieldScanFn = bool (*)(DIYObject&, const std::uint8_t*& p, const std::uint8_t* end);
// Reads a record's fields in order off [p, end) as far as they are wholly there: the count read, `p` past them.
using BodyScanFn = std::size_t (*)(DIYObject&, const std::uint8_t*& p, const std::uint8_t* end);

struct FieldBinding {
    Field field;
    FieldWriteFn write = nullptr;
    FieldReadFn read = nullptr;
    FieldToValueFn toValue = nullptr;
    FieldFromValueFn fromValue = nullptr;
    // Null for fields only `read` reads.
    FieldScanFn scan = nullptr;
};

// A record class's fields in wire order: its base's first, then its own.
class FieldTable {
public:
    // `bodyScanner`, when given, reads `own` as their fast readers would, one after another; it is kept only
    // for a table without base fields.
    FieldTable(std::string_view classPath, const FieldTable* base, std::initializer_list<FieldBinding> own,
               BodyScanFn bodyScanner = nullptr);

    const std::vector<FieldBinding>& bindings() const { return m_bindings; }
    // Each binding's fast reader (null where it has none), side by side for the decoding loop.
    const std::vector<FieldScanFn>& scanners() const { return m_scanners; }
    // All the fast readers in one call, when every field has one; null otherwise.
    BodyScanFn bodyScanner() const { return m_bodyScanner; }
    const std::vector<std::string>& definitions() const { return m_definitions; }
    // Package path, "::", class name ("game.items::GameItemInfo"): the name traces carry.
    const std::string& qualifiedName() const { return m_qualifiedName; }
    // The last segment of the class path ("GameItemInfo").
    std::string_view simpleName() const;

private:
    std::string m_classPath;
    std::string m_qualifiedName;
    std::vector<FieldBinding> m_bindings;
    std::vector<FieldScanFn> m_scanners;
    BodyScanFn m_bodyScanner = nullptr;
    std::vector<std::string> m_definitions;
};

// How one C++ member type meets one wire type. Scalar slots take the kind and type text of where they sit (a
// field, an array element or a map value); arrays and maps only sit at the top of a field.
template <class T, class = void>
struct WireSlot {
    static constexpr bool supported = false;
};

template <>
struct WireSlot<std::int32_t> {
    static constexpr bool supported = true;
    static bool accepts(FieldKind kind, std::string_view) { return isIntegerKind(kind); }
    static void write(ByteArrayEx& b, const std::int32_t& v, FieldKind kind, std::string_view)
    {
        b.writeInteger(kind, v);
    }
    static void read(ByteArrayEx& b, std::int32_t& v, FieldKind kind, std::string_view)
    {
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(b.readInteger(kind)));
    }
    static base::Value toValue(const std::int32_t& v) { return base::Value(v); }
    static void fromValue(const base::Value& x, std::int32_t& v) { v = x.toInt32(); }
    static void registerClasses() { }
};

template <>
struct WireSlot<std::uint32_t> {
    static constexpr bool supported = true;
    static bool accepts(FieldKind kind, std::string_view) { return isIntegerKind(kind); }
    static void write(ByteArrayEx& b, const std::uint32_t& v, FieldKind kind, std::string_view)
    {
        b.writeInteger(kind, v);
    }
    static void read(ByteArrayEx& b, std::uint32_t& v, FieldKind kind, std::string_view)
    {
        v = static_cast<std::uint32_t>(b.readInteger(kind));
    }
    static base::Value toValue(const std::uint32_t& v) { return base::Value(v); }
    static void fromValue(const base::Value& x, std::uint32_t& v) { v = x.toUint32(); }
    static void registerClasses() { }
};

template <>
struct WireSlot<double> {
    static constexpr bool supported = true;
    static bool accepts(FieldKind kind, std::string_view)
    {
        return kind == FieldKind::Float || kind == FieldKind::Double;
    }
    static void write(ByteArrayEx& b, const double& v, FieldKind kind, std::string_view)
    {
        kind == FieldKind::Float ? b.writeFloat(v) : b.writeDouble(v);
    }
    static void read(ByteArrayEx& b, double& v, FieldKind kind, std::string_view)
    {
        v = kind == FieldKind::Float ? b.readFloat() : b.readDouble();
    }
    static base::Value toValue(const double& v) { return base::Value(v); }
    static void fromValue(const base::Value& x, double& v) { v = x.toNumber(); }
    static void registerClasses() { }
};

template <>
struct WireSlot<bool> {
    static constexpr bool supported = true;
    static bool accepts(FieldKind kind, std::string_view) { return kind == FieldKind::Boolean; }
    static void write(ByteArrayEx& b, const bool& v, FieldKind, std::string_view) { b.writeBoolean(v); }
    static void read(ByteArrayEx& b, bool& v, FieldKind, std::string_view) { v = b.readBoolean(); }
    static base::Value toValue(const bool& v) { return base::Value(v); }
    static void fromValue(const base::Value& x, bool& v) { v = x.toBoolean(); }
    static void registerClasses() { }
};

template <>
struct WireSlot<std::string> {
    static constexpr bool supported = true;
    static bool accepts(FieldKind kind, std::string_view) { return kind == FieldKind::String; }
    static void write(ByteArrayEx& b, const std::string& v, FieldKind, std::string_view) { b.writeString(v); }
    static void read(ByteArrayEx& b, std::string& v, FieldKind, std::string_view) { v = b.readString(); }
    static base::Value toValue(const std::string& v) { return base::Value(v); }
    static void fromValue(const base::Value& x, std::string& v) { v = x.isNullish() ? std::string() : x.toString(); }
    static void registerClasses() { }
};

template <>
struct WireSlot<ByteArray> {
    static constexpr bool supported = true;
    static bool accepts(FieldKind kind, std::string_view) { return kind == FieldKind::ByteArray; }
    static void write(ByteArrayEx& b, const ByteArray& v, FieldKind, std::string_view) { b.writeByteArray(v.bytes()); }
    static void read(ByteArrayEx& b, ByteArray& v, FieldKind, std::string_view) { v = b.readByteArray(); }
    static base::Value toValue(const ByteArray& v)
    {
        return base::Value::bytes(base::Bytes(v.bytes().begin(), v.bytes().end()));
    }
    static void fromValue(const base::Value& x, ByteArray& v)
    {
        const auto bytes = x.byteArray();
        v = bytes ? ByteArray(*bytes) : ByteArray();
    }
    static void registerClasses() { }
};

// A dynamic member: any wire type, held as base::Value.
template <>
struct WireSlot<base::Value> {
    static constexpr bool supported = true;
    static bool accepts(FieldKind kind, std::string_view) { return kind != FieldKind::None; }
    static void write(ByteArrayEx& b, const base::Value& v, FieldKind kind, std::string_view type)
    {
        b.writeAnyKind(v, kind, type, {}, {}, {});
    }
    static void read(ByteArrayEx& b, base::Value& v, FieldKind kind, std::string_view type)
    {
        v = b.readAnyKind(kind, type, {}, {}, {});
    }
    static base::Value toValue(const base::Value& v) { return v; }
    static void fromValue(const base::Value& x, base::Value& v) { v = x; }
    static void registerClasses() { }
};

template <class R>
struct WireSlot<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<DIYObject, R>>> {
    static constexpr bool supported = true;
    static bool accepts(FieldKind kind, std::string_view type)
    {
        return kind == FieldKind::Record && type == R::kClassPath;
    }
    static void write(ByteArrayEx& b, const std::shared_ptr<R>& v, FieldKind, std::string_view)
    {
        b.writeTransportableObject(v.get());
    }
    static void read(ByteArrayEx& b, std::shared_ptr<R>& v, FieldKind, std::string_view)
    {
        v = b.readRestoring("readTransportableObject error: ", [&] {
            auto record = std::make_shared<R>();
            return record->readFrom(b) ? record : std::shared_ptr<R>();
        });
    }
    static base::Value toValue(const std::shared_ptr<R>& v) { return v ? v->toValue() : base::Value(nullptr); }
    static void fromValue(const base::Value& x, std::shared_ptr<R>& v)
    {
        if (!x.isObject()) {
            v.reset();
            return;
        }
        v = std::make_shared<R>();
        v->fromValue(x);
    }
    static void registerClasses() { DIYUtil::registerClass<R>(); }
};

// What a member type does at the top of a field: scalars use the field's own kind; arrays and maps use the
// parameter kinds.
template <class T>
struct TopSlot {
    static constexpr bool supported = WireSlot<T>::supported;
    static bool accepts(const Field& f) { return WireSlot<T>::accepts(f.kind, f.fieldType); }
    static void write(ByteArrayEx& b, const T& v, const Field& f) { WireSlot<T>::write(b, v, f.kind, f.fieldType); }
    static void read(ByteArrayEx& b, T& v, const Field& f) { WireSlot<T>::read(b, v, f.kind, f.fieldType); }
    static base::Value toValue(const T& v) { return WireSlot<T>::toValue(v); }
    static void fromValue(const base::Value& x, T& v) { WireSlot<T>::fromValue(x, v); }
    static void registerClasses() { WireSlot<T>::registerClasses(); }
};

// A base::Value member at the top also carries the array and map parameters.
template <>
struct TopSlot<base::Value> : WireSlot<base::Value> {
    static bool accepts(const Field& f)
    {
        return f.kind != FieldKind::None && (f.kind != FieldKind::Map || isMapKeyKind(f.mapKeyKind));
    }
    static void write(ByteArrayEx& b, const base::Value& v, const Field& f)
    {
        b.writeAnyKind(v, f.kind, f.fieldType, f.arrayType, f.mapKeyType, f.mapValueType);
    }
    static void read(ByteArrayEx& b, base::Value& v, const Field& f)
    {
        v = b.readAnyKind(f.kind, f.fieldType, f.arrayType, f.mapKeyType, f.mapValueType);
    }
};

template <class E>
struct TopSlot<std::vector<E>> {
    using Slot = WireSlot<E>;
    static constexpr bool supported = Slot::supported;
    static bool accepts(const Field& f)
    {
        return f.kind == FieldKind::Array && Slot::accepts(f.arrayKind, f.arrayType);
    }
    static void write(ByteArrayEx& b, const std::vector<E>& v, const Field& f)
    {
        b.writeVariableInt(static_cast<std::int32_t>(v.size()));
        for (const E& element : v)
            Slot::write(b, element, f.arrayKind, f.arrayType);
    }
    static void read(ByteArrayEx& b, std::vector<E>& v, const Field& f)
    {
        readAtMost(b, v, f, std::numeric_limits<std::int32_t>::max());
    }
    // A count over `maxCount` is refused before any element is decoded.
    static void readAtMost(ByteArrayEx& b, std::vector<E>& v, const Field& f, std::int32_t maxCount)
    {
        v = b.readRestoring("readArray error: ", [&] {
            const std::int32_t count = b.readVariableInt();
            if (count > maxCount)
                throw base::Error(std::to_string(count) + " elements in " + f.fieldName + ", at most " +
                                  std::to_string(maxCount));
            std::vector<E> out;
            out.reserve(b.reserveHint(count));
            for (std::int32_t i = 0; i < count; ++i) {
                E element{};
                Slot::read(b, element, f.arrayKind, f.arrayType);
                out.push_back(std::move(element));
            }
            return out;
        });
    }
    static base::Value toValue(const std::vector<E>& v)
    {
        base::ValueArray items;
        items.reserve(v.size());
        for (const E& element : v)
            items.push_back(Slot::toValue(element));
        return base::Value::array(std::move(items));
    }
    static void fromValue(const base::Value& x, std::vector<E>& v)
    {
        v.clear();
        if (const auto items = x.arrayItems()) {
            for (const auto& item : *items) {
                E element{};
                Slot::fromValue(item, element);
                v.push_back(std::move(element));
            }
        }
    }
    static void registerClasses() { Slot::registerClasses(); }
};

// An array member with a bound that a real server's data never reaches: the count is checked before the
// elements are decoded, so a hostile frame cannot make the decoder build millions of records.
template <class E, std::int32_t MaxCount>
class CappedVector : public std::vector<E> {
public:
    static constexpr std::int32_t kMaxCount = MaxCount;
    using std::vector<E>::vector;
    CappedVector() = default;
    CappedVector(std::vector<E> items)
        : std::vector<E>(std::move(items))
    {
    }
};

template <class E, std::int32_t MaxCount>
struct TopSlot<CappedVector<E, MaxCount>> : TopSlot<std::vector<E>> {
    static void read(ByteArrayEx& b, std::vector<E>& v, const Field& f)
    {
        TopSlot<std::vector<E>>::readAtMost(b, v, f, MaxCount);
    }
};

template <class V>
struct TopSlot<KeyedMap<V>> {
    using Slot = WireSlot<V>;
    static constexpr bool supported = Slot::supported;
    static bool accepts(const Field& f)
    {
        return f.kind == FieldKind::Map && isMapKeyKind(f.mapKeyKind) && Slot::accepts(f.mapValueKind, f.mapValueType);
    }
    static void write(ByteArrayEx& b, const KeyedMap<V>& v, const Field& f)
    {
        b.writeVariableInt(static_cast<std::int32_t>(v.size()));
        for (const auto& [key, value] : v) {
            b.writeAnyKind(base::Value(key), f.mapKeyKind, f.mapKeyType, {}, {}, {});
            Slot::write(b, value, f.mapValueKind, f.mapValueType);
        }
    }
    static void read(ByteArrayEx& b, KeyedMap<V>& v, const Field& f)
    {
        // An empty map (a pooled message made fresh) is read into in place, keeping its room; a faulty map leaves
        // it empty. A map with entries keeps them when the read fails.
        if (!v.empty()) {
            KeyedMap<V> out;
            read(b, out, f);
            v = std::move(out);
            return;
        }
        b.readRestoring("readMap error: ", [&] {
            try {
                const std::int32_t count = b.readVariableInt();
                v.reserve(b.reserveHint(count));
                for (std::int32_t i = 0; i < count; ++i) {
                    std::string key = b.readAnyKind(f.mapKeyKind, f.mapKeyType, {}, {}, {}).toString();
                    V value{};
                    Slot::read(b, value, f.mapValueKind, f.mapValueType);
                    v.set(key, std::move(value));
                }
            } catch (...) {
                v.clear();
                throw;
            }
        });
    }
    static base::Value toValue(const KeyedMap<V>& v)
    {
        base::Value out = base::Value::object();
        for (const auto& [key, value] : v)
            out.objectEntries()->set(key, Slot::toValue(value));
        return out;
    }
    static void fromValue(const base::Value& x, KeyedMap<V>& v)
    {
        v.clear();
        if (const auto entries = x.objectEntries()) {
            for (const auto& [key, item] : entries->entries()) {
                V value{};
                Slot::fromValue(item, value);
                v.set(key, std::move(value));
            }
        }
    }
    static void registerClasses() { Slot::registerClasses(); }
};

template <auto Member>
struct MemberBinding;

template <class Owner, class T, T Owner::*Member>
struct MemberBinding<Member> {
    using Slot = TopSlot<T>;
    static_assert(Slot::supported, "this member type has no wire form; see net/FieldTable.h");

    static void write(const DIYObject& o, ByteArrayEx& b, const Field& f)
    {
        Slot::write(b, static_cast<const Owner&>(o).*Member, f);
    }
    static void read(DIYObject& o, ByteArrayEx& b, const Field& f) { Slot::read(b, static_cast<Owner&>(o).*Member, f); }
    static base::Value toValue(const DIYObject& o) { return Slot::toValue(static_cast<const Owner&>(o).*Member); }
    static void fromValue(DIYObject& o, const base::Value& x) { Slot::fromValue(x, static_cast<Owner&>(o).*Member); }

    // Readers specialised on the wire kind, for the members most messages are made of: the kind is settled
    // when the table is built, so decoding such a field is one call with no switch on its type, straight off
    // the buffer's bytes. A value that is not all at hand returns false and goes through `read`, which
    // reports the fault as it always did.
    template <FieldKind Kind>
    static bool scanInteger(DIYObject& o, const std::uint8_t*& p, const std::uint8_t* end)
    {
        std::uint32_t bits = 0;
        if (!ByteArrayEx::scanInteger<Kind>(p, end, bits))
            return false;
        static_cast<Owner&>(o).*Member = static_cast<T>(bits);
        return true;
    }
    static bool scanString(DIYObject& o, const std::uint8_t*& p, const std::uint8_t* end)
    {
        return ByteArrayEx::scanString(p, end, static_cast<Owner&>(o).*Member);
    }
    static bool scanBoolean(DIYObject& o, const std::uint8_t*& p, const std::uint8_t* end)
    {
        if (p == end)
            return false;
        static_cast<Owner&>(o).*Member = *p++ != 0;
        return true;
    }
    // The fast reader for a field of this member's kind; null when only `read` can read it.
    static FieldScanFn scannerFor(FieldKind kind)
    {
        if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>) {
            switch (kind) {
            case FieldKind::Byte:
                return &scanInteger<FieldKind::Byte>;
            case FieldKind::UByte:
                return &scanInteger<FieldKind::UByte>;
            case FieldKind::Short:
                return &scanInteger<FieldKind::Short>;
            case FieldKind::UShort:
                return &scanInteger<FieldKind::UShort>;
            case FieldKind::Int:
                return &scanInteger<FieldKind::Int>;
            case FieldKind::UInt:
                return &scanInteger<FieldKind::UInt>;
            case FieldKind::VInt:
                return &scanInteger<FieldKind::VInt>;
            default:
                return nullptr;
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            return kind == FieldKind::String ? &scanString : nullptr;
        } else if constexpr (std::is_same_v<T, bool>) {
            return kind == FieldKind::Boolean ? &scanBoolean : nullptr;
        } else {
            return nullptr;
        }
    }
};

[[noreturn]] void throwFieldMismatch(const Field& field);

// One table entry: the definition text and the member it binds.
template <auto Member>
FieldBinding bindField(std::string_view definition)
{
    using Binding = MemberBinding<Member>;
    Field field(definition);
    if (!Binding::Slot::accepts(field))
        throwFieldMismatch(field);
    Binding::Slot::registerClasses();
    const FieldScanFn scan = Binding::scannerFor(field.kind);
    return FieldBinding{std::move(field),  &Binding::write,     &Binding::read,
                        &Binding::toValue, &Binding::fromValue, scan};
}

// A field's wire type as declared, when it is one plain vocabulary word; None for anything else (parameters,
// blanks, a record path), which only the table's readers read.
constexpr FieldKind plainKindOf(std::string_view wire)
{
    for (const char c : wire) {
        if (c == ' ' || c == '(')
            return FieldKind::None;
    }
    const FieldKind kind = fieldKindOf(wire);
    return kind == FieldKind::Record ? FieldKind::None : kind;
}

// One field in a record's fused reader (BodyScan): the member and its wire kind, both known when compiling.
template <auto Member, FieldKind Kind>
struct BodyField;

template <class Owner, class T, T Owner::*Member, FieldKind Kind>
struct BodyField<Member, Kind> {
    static constexpr bool kIntegerMember = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>;
    static constexpr bool kInteger = kIntegerMember && isIntegerKind(Kind);
    static constexpr bool supported = kInteger || (std::is_same_v<T, std::string> && Kind == FieldKind::String) ||
                                      (std::is_same_v<T, bool> && Kind == FieldKind::Boolean);
    static constexpr std::ptrdiff_t fixedSize()
    {
        if constexpr (kInteger && Kind != FieldKind::VInt)
            return ByteArrayEx::fixedIntegerSize<Kind>();
        else
            return Kind == FieldKind::Boolean ? 1 : 0;
    }
    // Bytes of a fixed-size value; 0 for one whose length is in its bytes.
    static constexpr std::ptrdiff_t kSize = fixedSize();

    // As the field's fast reader. `Check` is what this field and the fixed-size ones right after it take
    // together when this one opens such a run (one test for the run); 0 when an earlier test covered it.
    template <std::ptrdiff_t Check>
    static bool read(DIYObject& o, const std::uint8_t*& p, const std::uint8_t* end)
    {
        T& member = static_cast<Owner&>(o).*Member;
        if constexpr (Kind == FieldKind::String) {
            return ByteArrayEx::scanString(p, end, member);
        } else if constexpr (Kind == FieldKind::VInt) {
            std::uint32_t bits = 0;
            if (!ByteArrayEx::scanInteger<FieldKind::VInt>(p, end, bits))
                return false;
            member = static_cast<T>(bits);
            return true;
        } else {
            if constexpr (Check > 0) {
                if (end - p < Check)
                    return false;
            }
            if constexpr (Kind == FieldKind::Boolean)
                member = *p != 0;
            else
                member = static_cast<T>(ByteArrayEx::decodeFixedInteger<Kind>(p));
            p += kSize;
            return true;
        }
    }
};

// A record's own fields read in one call with no call per field, the way their fast readers would read them
// one by one: it stops at the first field not wholly there, so the checked readers report it as before.
// Declared as BodyScan<void, BodyField...>; scanner() is null unless every field has a fast reader.
template <class... Fields>
struct BodyScan;

template <class... Fields>
struct BodyScan<void, Fields...> {
    static constexpr std::size_t kCount = sizeof...(Fields);
    static constexpr bool supported = (Fields::supported && ...);
    static constexpr std::ptrdiff_t kSizes[kCount + 1] = {Fields::kSize..., 0};

    static constexpr std::ptrdiff_t checkAt(std::size_t i)
    {
        if (kSizes[i] == 0 || (i > 0 && kSizes[i - 1] > 0))
            return 0;
        std::ptrdiff_t run = 0;
        for (std::size_t j = i; j < kCount && kSizes[j] > 0; ++j)
            run += kSizes[j];
        return run;
    }
    template <std::size_t... I>
    static std::size_t scanEach([[maybe_unused]] DIYObject& o, [[maybe_unused]] const std::uint8_t*& p,
                                [[maybe_unused]] const std::uint8_t* end, std::index_sequence<I...>)
    {
        std::size_t read = 0;
        (void)((Fields::template read<checkAt(I)>(o, p, end) && (++read, true)) && ...);
        return read;
    }
    static std::size_t scan(DIYObject& o, const std::uint8_t*& p, const std::uint8_t* end)
    {
        return scanEach(o, p, end, std::make_index_sequence<kCount>{});
    }
    static BodyScanFn scanner()
    {
        if constexpr (supported)
            return &scan;
        else
            return nullptr;
    }
};

} // namespace kv::net

// One field of a KV_RECORD or KV_MESSAGE: `(member type, member name, "wire type")`, or with a fourth element,
// the member's initial value when it does not start at zero. The macro declares the member and binds it.
#define KV_FIELD_MEMBER_(type, name, wire, ...) type name{__VA_ARGS__};
#define KV_FIELD_BINDING_(type, name, wire, ...) ::kv::net::bindField<&Self::name>(#name ":" wire),
#define KV_FIELD_BODY_(type, name, wire, ...) , ::kv::net::BodyField<&Self::name, ::kv::net::plainKindOf(wire)>

#define KV_RECORD_TABLE_(Class, baseTable, path, ...)                                                                  \
public:                                                                                                                \
    KV_FOR_EACH(KV_FIELD_MEMBER_ __VA_OPT__(, ) __VA_ARGS__)                                                           \
    using Self = Class;                                                                                                \
    static constexpr std::string_view kClassPath = path;                                                               \
    std::string_view classPath() const override { return kClassPath; }                                                 \
    const ::kv::net::FieldTable& fieldTable() const override { return staticFieldTable(); }                            \
    static const ::kv::net::FieldTable& staticFieldTable()                                                             \
    {                                                                                                                  \
        static const ::kv::net::FieldTable table(                                                                      \
            kClassPath, baseTable, {KV_FOR_EACH(KV_FIELD_BINDING_ __VA_OPT__(, ) __VA_ARGS__)},                        \
            ::kv::net::BodyScan<void KV_FOR_EACH(KV_FIELD_BODY_ __VA_OPT__(, ) __VA_ARGS__)>::scanner());              \
        return table;                                                                                                  \
    }

// Declares a record class's path and its fields in wire order.
#define KV_RECORD(Class, path, ...) KV_RECORD_TABLE_(Class, nullptr, path __VA_OPT__(, ) __VA_ARGS__)
// The same for a record derived from another record: the base's fields come first on the wire.
#define KV_RECORD_EXTENDS(Class, Base, path, ...)                                                                      \
    KV_RECORD_TABLE_(Class, &Base::staticFieldTable(), path __VA_OPT__(, ) __VA_ARGS__)
