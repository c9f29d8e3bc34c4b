#include "base/JSONUtil.h"

// JSONUtil's parsers: strict JSON by simdjson replayed as SAX events, the rest by RapidJSON, each with the
// depth and element bounds every text from outside is read with.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <simdjson.h>

#include "base/Numbers.h"
#include "base/TextScan.h"
#include "platform/Utf8.h"
#include "platform/ValueText.h"

namespace kv::base {

namespace {

// Forwards SAX events to a handler (a document being built, or nothing) and stops the parse past kMaxDepth.
template <class Inner>
class DepthLimit {
public:
    explicit DepthLimit(Inner& inner)
        : m_inner(inner)
    {
    }

    bool tooDeep() const { return m_tooDeep; }
    bool outOfRange() const { return m_outOfRange; }

    bool Null() { return m_inner.Null(); }
    bool Bool(bool b) { return m_inner.Bool(b); }
    bool Int(int i) { return m_inner.Int(i); }
    bool Uint(unsigned u) { return m_inner.Uint(u); }
    bool Int64(std::int64_t i) { return m_inner.Int64(i); }
    bool Uint64(std::uint64_t u) { return m_inner.Uint64(u); }
    // Required by the reader's interface, never called: numbers arrive as text (RawNumber).
    bool Double(double d) { return m_inner.Double(d); }
    // RapidJSON hands over each number's text (its own exact reader misreads zeros and numbers near the ends of
    // a double's range, and reads past its tables for some): read it as RapidJSON types numbers, and as exactly
    // as the fast reader does.
    bool RawNumber(const char* str, rapidjson::SizeType length, bool)
    {
        const std::string_view text(str, length);
        const bool minus = text.starts_with('-');
        if (text.find_first_of(".eE") == std::string_view::npos) {
            std::uint64_t magnitude = 0;
            const auto [end, error] = std::from_chars(text.data() + minus, text.data() + text.size(), magnitude);
            if (error == std::errc{} && end == text.data() + text.size()) {
                constexpr std::uint64_t kIntMagnitude = std::uint64_t{1} << 31;
                constexpr std::uint64_t kInt64Magnitude = std::uint64_t{1} << 63;
                if (!minus)
                    return magnitude <= std::numeric_limits<unsigned>::max()
                               ? m_inner.Uint(static_cast<unsigned>(magnitude))
                               : m_inner.Uint64(magnitude);
                if (magnitude <= kIntMagnitude)
                    return m_inner.Int(static_cast<int>(-static_cast<std::int64_t>(magnitude)));
                if (magnitude <= kInt64Magnitude)
                    return m_inner.Int64(static_cast<std::int64_t>(~magnitude + 1));
            }
        }
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc::result_out_of_range && !tooLarge(text))
            value = minus ? -0.0 : 0.0;
        else if (error != std::errc{} || end != text.data() + text.size()) {
            m_outOfRange = true;
            return false;
        }
        return m_inner.Double(value);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) { return m_inner.String(str, length, copy); }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return m_inner.Key(str, length, copy); }
    bool StartObject() { return enter() && m_inner.StartObject(); }
    bool EndObject(rapidjson::SizeType members)
    {
        --m_depth;
        return m_inner.EndObject(members);
    }
    bool StartArray() { return enter() && m_inner.StartArray(); }
    bool EndArray(rapidjson::SizeType elements)
    {
        --m_depth;
        return m_inner.EndArray(elements);
    }

private:
    // Whether a number out of a double's range is past its top rather than below its bottom: where its first
    // significant digit stands, as a power of ten.
    static bool tooLarge(std::string_view number)
    {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        std::size_t i = number.starts_with('-') ? 1 : 0;
        long power = 0;
        bool significant = false;
        for (; i < number.size() && digit(number[i]); ++i) {
            significant = significant || number[i] != '0';
            power += significant;
        }
        if (i < number.size() && number[i] == '.')
            for (++i; i < number.size() && digit(number[i]) && !significant; ++i) {
                significant = number[i] != '0';
                power -= !significant;
            }
        const std::size_t e = number.find_first_of("eE");
        long exponent = 0;
        if (e != std::string_view::npos) {
            std::size_t k = e + 1 + (e + 1 < number.size() && (number[e + 1] == '+' || number[e + 1] == '-'));
            for (; k < number.size() && digit(number[k]); ++k)
                exponent = std::min(exponent * 10 + (number[k] - '0'), 100000L);
            if (e + 1 < number.size() && number[e + 1] == '-')
                exponent = -exponent;
        }
        return power + exponent > 0;
    }

    bool enter()
    {
        if (++m_depth <= JSONUtil::kMaxDepth)
            return true;
        m_tooDeep = true;
        return false;
    }

    Inner& m_inner;
    unsigned m_depth = 0;
    bool m_tooDeep = false;
    bool m_outOfRange = false;
};

// Forwards SAX events and stops the parse at the first element past the bound of the array it is in.
template <class Inner>
class ArrayLimit {
public:
    ArrayLimit(Inner& inner, std::size_t maxLength)
        : m_inner(inner)
        , m_maxLength(maxLength)
    {
    }

    bool tooLong() const { return m_tooLong; }

    bool Null() { return value() && m_inner.Null(); }
    bool Bool(bool b) { return value() && m_inner.Bool(b); }
    bool Int(int i) { return value() && m_inner.Int(i); }
    bool Uint(unsigned u) { return value() && m_inner.Uint(u); }
    bool Int64(std::int64_t i) { return value() && m_inner.Int64(i); }
    bool Uint64(std::uint64_t u) { return value() && m_inner.Uint64(u); }
    bool Double(double d) { return value() && m_inner.Double(d); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy)
    {
        return value() && m_inner.RawNumber(str, length, copy);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy)
    {
        return value() && m_inner.String(str, length, copy);
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return m_inner.Key(str, length, copy); }
    bool StartObject()
    {
        if (!value())
            return false;
        m_counts.push_back(kObject);
        return m_inner.StartObject();
    }
    bool EndObject(rapidjson::SizeType members)
    {
        m_counts.pop_back();
        return m_inner.EndObject(members);
    }
    bool StartArray()
    {
        if (!value())
            return false;
        m_counts.push_back(0);
        return m_inner.StartArray();
    }
    bool EndArray(rapidjson::SizeType elements)
    {
        m_counts.pop_back();
        return m_inner.EndArray(elements);
    }

private:
    static constexpr std::size_t kObject = static_cast<std::size_t>(-1);

    bool value()
    {
        if (m_counts.empty() || m_counts.back() == kObject)
            return true;
        if (++m_counts.back() <= m_maxLength)
            return true;
        m_tooLong = true;
        return false;
    }

    Inner& m_inner;
    std::size_t m_maxLength;
    // Per open container, its elements so far (kObject for an object); as deep as the depth limit allows.
    std::vector<std::size_t> m_counts;
    bool m_tooLong = false;
};

template <unsigned Flags, class Stream, class Handler>
std::string parseStream(Stream& stream, Handler& handler)
{
    rapidjson::Reader reader;
    // Recursive descent outruns the iterative parser; the depth limit stops it long before the stack could.
    // Numbers come as text, read exactly by the handler.
    DepthLimit<Handler> limited(handler);
    const rapidjson::ParseResult result = reader.Parse<Flags | rapidjson::kParseNumbersAsStringsFlag>(stream, limited);
    if (result)
        return {};
    if (limited.tooDeep())
        return "JSON nested deeper than " + std::to_string(JSONUtil::kMaxDepth) + " levels at offset " +
               std::to_string(result.Offset());
    if (limited.outOfRange())
        return "Number too big to be stored in double at offset " + std::to_string(result.Offset());
    return std::string(rapidjson::GetParseError_En(result.Code())) + " at offset " + std::to_string(result.Offset());
}

// Only a whole byte-order mark is skipped: RapidJSON's encoded stream would skip each of its bytes on its own and
// accept a text that begins with a stray 0xEF.
std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

template <unsigned Flags, class Handler>
std::string parseWith(std::string_view text, Handler& handler)
{
    rapidjson::MemoryStream stream(text.data(), text.size());
    return parseStream<Flags>(stream, handler);
}

template <class Handler>
std::string parseBySyntax(std::string_view text, unsigned syntax, Handler& handler)
{
    using namespace rapidjson;
    switch (syntax & (JSONUtil::Comments | JSONUtil::TrailingCommas)) {
    case JSONUtil::Comments:
        return parseWith<kParseCommentsFlag>(text, handler);
    case JSONUtil::TrailingCommas:
        return parseWith<kParseTrailingCommasFlag>(text, handler);
    case JSONUtil::Comments | JSONUtil::TrailingCommas:
        return parseWith<kParseCommentsFlag | kParseTrailingCommasFlag>(text, handler);
    default:
        return parseWith<kParseDefaultFlags>(text, handler);
    }
}

template <class Handler>
std::string parseInsituBySyntax(char* text, unsigned syntax, Handler& handler)
{
    using namespace rapidjson;
    InsituStringStream stream(text);
    switch (syntax & (JSONUtil::Comments | JSONUtil::TrailingCommas)) {
    case JSONUtil::Comments:
        return parseStream<kParseInsituFlag | kParseCommentsFlag>(stream, handler);
    case JSONUtil::TrailingCommas:
        return parseStream<kParseInsituFlag | kParseTrailingCommasFlag>(stream, handler);
    case JSONUtil::Comments | JSONUtil::TrailingCommas:
        return parseStream<kParseInsituFlag | kParseCommentsFlag | kParseTrailingCommasFlag>(stream, handler);
    default:
        return parseStream<kParseInsituFlag>(stream, handler);
    }
}

// Strict JSON is read by simdjson first, several times faster than RapidJSON; a text it refuses (loose syntax,
// a fault, text that is not UTF-8) goes to RapidJSON, which reads what the syntax allows and says where a
// fault is. simdjson accepts nothing RapidJSON's strict reader refuses.
class FastReader {
public:
    // Calls use(tape, strings) with the parsed tape and the block its strings are in, each behind its 32-bit
    // length and ahead of a terminator; returns what use returns, or false when simdjson refuses the text. Both
    // live until use returns.
    // With `padded`, JSONUtil::kReadAhead bytes after the text's end may be read: the text is read where it
    // lies; without, simdjson first copies it into a padded buffer of its own.
    template <class Use>
    static bool read(std::string_view text, Use&& use, bool padded = false)
    {
        // An empty text may have no data pointer at all, which simdjson copies from: RapidJSON says it is empty.
        if (text.empty())
            return false;
        FastReader& self = instance();
        simdjson::dom::element root;
        const bool ok = self.m_parser.parse(text.data(), text.size(), !padded).get(root) == simdjson::SUCCESS &&
                        use(reinterpret_cast<const std::uint64_t*>(self.m_parser.doc.tape.get()),
                            reinterpret_cast<const char*>(self.m_parser.doc.string_buf.get()));
        // The parser keeps its buffers for the next text, unless they grew past what a table needs.
        if (text.size() > kKeptCapacity)
            self.m_parser = makeParser();
        return ok;
    }

    // The most string bytes a text of this size leaves in the block: each string's length, characters and
    // terminator take at most 5/3 of what it takes in the text with its quotes and the comma after it.
    static std::size_t stringBytesFor(std::size_t textSize) { return textSize / 3 * 5 + 16; }

private:
    static constexpr std::size_t kKeptCapacity = 16 << 20;

    static simdjson::dom::parser makeParser()
    {
        simdjson::dom::parser parser;
        // simdjson's depth counts the document itself: one more allows kMaxDepth nested values.
        if (parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, JSONUtil::kMaxDepth + 1) != simdjson::SUCCESS)
            throw std::bad_alloc();
        return parser;
    }
    static FastReader& instance();

    simdjson::dom::parser m_parser = makeParser();
};

// A block of memory that goes back to the block cache when it is freed.
class Block {
public:
    explicit Block(std::size_t& bytes);
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    char* get() const { return m_data; }

private:
    char* m_data;
    std::size_t m_bytes;
};

// The block of the last large document freed on this thread, for the next: tables parsed one after another
// then write to memory that is already mapped instead of faulting in fresh pages for every table.
class BlockCache {
public:
    // A block of at least `bytes`, which then says how large it is.
    static char* take(std::size_t& bytes)
    {
        if (!t_gone) {
            BlockCache& cache = instance();
            if (cache.m_block && cache.m_bytes >= bytes && cache.m_bytes <= 2 * bytes) {
                bytes = cache.m_bytes;
                return std::exchange(cache.m_block, nullptr);
            }
        }
        char* block = static_cast<char*>(std::malloc(bytes));
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    static void give(char* block, std::size_t bytes)
    {
        // A document kept in a static outlives the thread's cache.
        if (t_gone || bytes < kSmallest || bytes > kLargest) {
            std::free(block);
            return;
        }
        BlockCache& cache = instance();
        std::free(cache.m_block);
        cache.m_block = block;
        cache.m_bytes = bytes;
    }

private:
    static constexpr std::size_t kSmallest = 256 << 10;
    static constexpr std::size_t kLargest = 64 << 20;
    friend struct ParseScratch;
    static BlockCache& instance();
    ~BlockCache()
    {
        std::free(m_block);
        t_gone = true;
    }

    // Apart from the scratch it outlives: a document kept in a static frees its block after the thread's end.
    static inline thread_local bool t_gone = false;

    char* m_block = nullptr;
    std::size_t m_bytes = 0;
};

// What each thread keeps between parses: the fast reader and the last large block.
struct ParseScratch {
    FastReader reader;
    BlockCache cache;
};

ParseScratch& parseScratch()
{
    thread_local ParseScratch scratch;
    return scratch;
}

FastReader& FastReader::instance() { return parseScratch().reader; }

BlockCache& BlockCache::instance() { return parseScratch().cache; }

Block::Block(std::size_t& bytes)
    : m_data(BlockCache::take(bytes))
    , m_bytes(bytes)
{
}

Block::~Block() { BlockCache::give(m_data, m_bytes); }

// A document that owns its strings and the start of its tree's pool in one block, sized once from the text. A
// table's tree needs about its text's size again; pages never written cost no memory.
class OwnedDocument {
public:
    explicit OwnedDocument(std::size_t textSize)
        : m_textBytes(alignUp(std::max(textSize + 1, FastReader::stringBytesFor(textSize))))
        , m_blockBytes(m_textBytes + alignUp(std::max<std::size_t>(2 * textSize, 4096)))
        , m_block(m_blockBytes)
        , m_allocator(m_block.get() + m_textBytes, m_blockBytes - m_textBytes,
                      std::max<std::size_t>(textSize / 4, 64 * 1024))
        , document(&m_allocator, std::min<std::size_t>(textSize / 8 + 1024, std::size_t{1} << 20))
    {
    }
    OwnedDocument(const OwnedDocument&) = delete;
    OwnedDocument& operator=(const OwnedDocument&) = delete;

    // The text for RapidJSON's in-place reader, with its terminator.
    char* setText(std::string_view source)
    {
        std::memcpy(m_block.get(), source.data(), source.size());
        m_block.get()[source.size()] = '\0';
        return m_block.get();
    }

    // Where the fast reader's string block is copied: strings point into it before it is filled.
    char* strings() { return m_block.get(); }

private:
    static std::size_t alignUp(std::size_t n) { return (n + 15) & ~std::size_t{15}; }

    std::size_t m_textBytes;
    std::size_t m_blockBytes;
    Block m_block;
    rapidjson::MemoryPoolAllocator<> m_allocator;

public:
    rapidjson::Document document;
};

// Replays simdjson's tape (one 64-bit word per value: its kind in the top byte; numbers take a second word,
// strings are an offset into the string block, an array or object holds the index past its closing word) as the
// SAX events RapidJSON's reader would send, in one pass. `keep` gives the characters the handler gets for a
// string (a key or a value), which it copies when `Copy` says so. Each array and object is walked by a loop of
// its own, so an object's keys and values need no state to tell them apart; the depth is the parser's, at most
// kMaxDepth.
template <bool Copy, class Handler, class Keep>
class Replay {
public:
    Replay(const std::uint64_t* tape, const char* strings, Handler& handler, Keep& keep)
        : m_tape(tape)
        , m_strings(strings)
        , m_handler(handler)
        , m_keep(keep)
    {
    }

    bool run()
    {
        const std::size_t end = (m_tape[0] & kPayload) - 1; // the root's closing word
        for (std::size_t i = 1; i < end;) {
            i = value(i);
            if (i == 0)
                return false;
        }
        return true;
    }

private:
    static constexpr std::uint64_t kPayload = (std::uint64_t{1} << 56) - 1;

    std::pair<const char*, rapidjson::SizeType> text(std::uint64_t word)
    {
        const char* at = m_strings + (word & kPayload);
        std::uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return m_keep(std::string_view(at + sizeof length, length));
    }

    // The value at i; returns the index past it, or 0 when the handler stops or the tape is not understood.
    // Only arrays and objects take a call of their own: most values are numbers and strings.
    std::size_t value(std::size_t i)
    {
        switch (static_cast<char>(m_tape[i] >> 56)) {
        case '[':
            return array(i);
        case '{':
            return object(i);
        default:
            return scalar(i);
        }
    }

    std::size_t array(std::size_t i)
    {
        const std::size_t close = static_cast<std::uint32_t>(m_tape[i]) - 1;
        if (!m_handler.StartArray())
            return 0;
        rapidjson::SizeType count = 0;
        for (std::size_t j = i + 1; j < close; ++count) {
            j = value(j);
            if (j == 0)
                return 0;
        }
        return m_handler.EndArray(count) ? close + 1 : 0;
    }

    std::size_t object(std::size_t i)
    {
        const std::size_t close = static_cast<std::uint32_t>(m_tape[i]) - 1;
        if (!m_handler.StartObject())
            return 0;
        rapidjson::SizeType count = 0;
        for (std::size_t j = i + 1; j < close; ++count) {
            const auto [data, length] = text(m_tape[j]);
            if (!m_handler.Key(data, length, Copy))
                return 0;
            j = value(j + 1);
            if (j == 0)
                return 0;
        }
        return m_handler.EndObject(count) ? close + 1 : 0;
    }

    std::size_t scalar(std::size_t i)
    {
        const std::uint64_t word = m_tape[i];
        switch (static_cast<char>(word >> 56)) {
        case '"': {
            const auto [data, length] = text(word);
            return m_handler.String(data, length, Copy) ? i + 1 : 0;
        }
        case 'l':
            return m_handler.Int64(static_cast<std::int64_t>(m_tape[i + 1])) ? i + 2 : 0;
        case 'u':
            return m_handler.Uint64(m_tape[i + 1]) ? i + 2 : 0;
        case 'd': {
            double number;
            std::memcpy(&number, &m_tape[i + 1], sizeof number);
            return m_handler.Double(number) ? i + 2 : 0;
        }
        case 't':
            return m_handler.Bool(true) ? i + 1 : 0;
        case 'f':
            return m_handler.Bool(false) ? i + 1 : 0;
        case 'n':
            return m_handler.Null() ? i + 1 : 0;
        default:
            return 0;
        }
    }

    const std::uint64_t* m_tape;
    const char* m_strings;
    Handler& m_handler;
    Keep& m_keep;
};

template <bool Copy, class Handler, class Keep>
bool replay(const std::uint64_t* tape, const char* strings, Handler& handler, Keep&& keep)
{
    return Replay<Copy, Handler, std::remove_reference_t<Keep>>(tape, strings, handler, keep).run();
}

} // namespace

std::string JSONUtil::parse(rapidjson::Document& document, std::string_view text, unsigned syntax)
{
    std::string error;
    auto generator = [&](rapidjson::Document& handler) {
        const auto same = [](std::string_view s) {
            return std::pair(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        };
        if (FastReader::read(withoutByteOrderMark(text), [&](const std::uint64_t* tape, const char* strings) {
                return replay<true>(tape, strings, handler, same);
            }))
            return true;
        error = parseBySyntax(withoutByteOrderMark(text), syntax, handler);
        return error.empty();
    };
    document.Populate(generator);
    if (!error.empty())
        document.SetNull();
    return error;
}

std::string JSONUtil::parse(rapidjson::Document& document, std::string_view text, unsigned syntax,
                            std::size_t maxArrayLength)
{
    std::string error;
    auto generator = [&](rapidjson::Document& handler) {
        // RapidJSON's reader only: it hands the elements over one by one, so the count stops it in time.
        ArrayLimit<rapidjson::Document> limited(handler, maxArrayLength);
        error = parseBySyntax(withoutByteOrderMark(text), syntax, limited);
        if (limited.tooLong()) {
            const std::size_t at = error.rfind(" at offset ");
            error = "JSON array longer than " + std::to_string(maxArrayLength) + " elements" +
                    (at == std::string::npos ? std::string() : error.substr(at));
        }
        return error.empty();
    };
    document.Populate(generator);
    if (!error.empty())
        document.SetNull();
    return error;
}

std::string JSONUtil::check(std::string_view text, unsigned syntax)
{
    if (FastReader::read(withoutByteOrderMark(text), [](const std::uint64_t*, const char*) { return true; }))
        return {};
    rapidjson::BaseReaderHandler<> nothing;
    return parseBySyntax(withoutByteOrderMark(text), syntax, nothing);
}

static_assert(JSONUtil::kReadAhead >= simdjson::SIMDJSON_PADDING);

std::shared_ptr<rapidjson::Document> JSONUtil::parseOwned(std::string_view text, unsigned syntax, std::string* error,
                                                          std::size_t readableAfter)
{
    text = withoutByteOrderMark(text);
    auto owned = std::make_shared<OwnedDocument>(text.size());
    std::string failure;
    auto generator = [&](rapidjson::Document& handler) {
        // The strings keep their places: the tree points into the document's copy of the block, made in one
        // go once the tree is built.
        const auto copied = [&](const std::uint64_t* tape, const char* strings) {
            std::size_t used = 0;
            const auto keep = [&](std::string_view s) {
                const auto offset = static_cast<std::size_t>(s.data() - strings);
                used = std::max(used, offset + s.size() + 1);
                return std::pair<const char*, rapidjson::SizeType>(owned->strings() + offset,
                                                                   static_cast<rapidjson::SizeType>(s.size()));
            };
            const bool ok = replay<false>(tape, strings, handler, keep);
            std::memcpy(owned->strings(), strings, used);
            return ok;
        };
        if (FastReader::read(text, copied, readableAfter >= kReadAhead))
            return true;
        // The fast reader has checked the encoding of every text it read.
        if (syntax & Utf8Only) {
            if (const std::size_t bad = platform::Utf8::firstInvalid(text); bad != std::string_view::npos) {
                failure = "Text is not UTF-8 at offset " + std::to_string(bad);
                return false;
            }
        }
        failure = parseInsituBySyntax(owned->setText(text), syntax, handler);
        return failure.empty();
    };
    owned->document.Populate(generator);
    if (!failure.empty()) {
        if (error)
            *error = std::move(failure);
        return nullptr;
    }
    return std::shared_ptr<rapidjson::Document>(owned, &owned->document);
}

} // namespace kv::base
