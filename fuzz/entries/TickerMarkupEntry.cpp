// Arbitrary text as a news-ticker announcement: font runs and item, soul and rank markers, with names that look
// like markers themselves. The runs hold the text once (nothing read as markup twice), and the field pieces
// hold the runs' text, each within the field's length.
#include <optional>
#include <string>
#include <string_view>

#include "base/Utf16.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "hud/ticker/RunningTextUI.h"
#include "hud/ticker/TickerText.h"

void kv::fuzz::fuzzTickerMarkup(std::span<const std::uint8_t> data)
{
    const std::string_view html(reinterpret_cast<const char*>(data.data()), data.size());
    hud::TickerNames names;
    names.item = [](std::string_view code) -> std::optional<hud::TickerName> {
        if (code.empty() || code.size() > 8)
            return std::nullopt;
        return hud::TickerName{"[ia^" + std::string(code) + "]", 0x123456};
    };
    names.soul = [](std::string_view code) -> std::optional<hud::TickerName> {
        if (code.size() != 1)
            return std::nullopt;
        return hud::TickerName{"<font color='#00ff00'>", 0x654321};
    };
    names.rank = [](std::int32_t rank) -> std::optional<hud::TickerName> {
        return hud::TickerName{"R" + std::to_string(rank), hud::TickerText::colorOfRank(rank)};
    };
    const hud::TickerLine runs = hud::TickerText::parseFontRuns(html);
    std::size_t runBytes = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        fuzzCheck(!runs[i].text.empty(), "a font run holds text");
        fuzzCheck(i == 0 || runs[i].color != runs[i - 1].color, "neighbouring runs of one colour are joined");
        runBytes += runs[i].text.size();
    }
    fuzzCheck(runBytes <= html.size(), "font runs hold at most the text");
    const hud::TickerLine line = hud::TickerText::renderMarkers(runs, names);
    std::string plain;
    for (const hud::TickerRun& run : line)
        plain += run.text;
    // A name is at most 22 bytes and replaces a marker of at least 5 ("[ia^]" is no name).
    fuzzCheck(plain.size() <= runBytes * 5 + 32, "names grow the text by a bounded factor");
    const hud::TickerLine pieces = hud::TickerText::splitForFields(line, hud::RunningTextUI::MAX_CODE);
    std::string joined;
    for (const hud::TickerRun& piece : pieces) {
        const std::size_t units = base::utf16Length(piece.text);
        fuzzCheck(units <= hud::RunningTextUI::MAX_CODE ||
                      base::utf16IndexToByteOffset(piece.text, 1) == piece.text.size(),
                  "a field piece fits the field or is one character");
        joined += piece.text;
    }
    fuzzCheck(joined == plain, "the pieces hold the line's text in order");
}
