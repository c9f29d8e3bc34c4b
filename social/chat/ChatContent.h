#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::social {

// One smiley of a chat line: its number in the smiley table and its position in the line's plain text.
struct SmileyEntry {
    std::int32_t index = 0;
    std::int32_t position = 0;
    bool operator==(const SmileyEntry&) const = default;
};

// The content of a chat line as it travels: the plain text, "&@", then the smiley entries (index "&%"
// position) joined by "&$".
struct ChatContent {
    static constexpr std::int32_t SMILEY_COUNT = 15;
    // What a line may carry: the input takes 60 bytes, a smiley three of them. A peer's line past these
    // bounds is cut (its text at a character's end), so one line never costs more than a typed one could.
    static constexpr std::size_t MAX_SMILEYS = 20;
    static constexpr std::size_t MAX_TEXT_BYTES = 600;

    std::string text;
    std::vector<SmileyEntry> smileys;

    // The text cut to at most `bytes`, at the start of a character.
    static std::string_view cut(std::string_view text, std::size_t bytes);

    std::string encode() const;
    // Reads peer content strictly: an entry that is not two plain decimal numbers, or names no smiley, is
    // dropped; positions are clamped to the text's length (UTF-16 units); at most MAX_TEXT_BYTES of text and
    // MAX_SMILEYS smileys are kept.
    static ChatContent parse(std::string_view content);
};

// One line of the chat history, built on receipt: the header (html, sender and time), the filtered content,
// and the count of the header's visible characters that every smiley position is shifted by.
struct ChatLine {
    std::int32_t scope = 0;
    std::string header;
    ChatContent content;
    std::int32_t offset = 0;
};

} // namespace kv::social
