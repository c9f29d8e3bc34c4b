// The walk's looks steps: what the player reads on a window, measured on the frame as drawn.
#include "tests/app/PlayerWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>

#include "scene/core/SceneGraph.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"

namespace kv::test {

// The relative luminance of the WCAG contrast formula, 0 for black to 1 for white. The colour is
// packed with red in the top byte and alpha in the lowest, which is ignored, so a plain RRGGBB
// value must be shifted left by 8 first.
double luminance(std::uint32_t rgba)
{
    auto channel = [](std::uint32_t value) {
        const double c = value / 255.0;
        // Undoes the sRGB curve before the channels are weighed: a byte of 128 is 0.502 of full
        // scale but only about 0.216 of full light.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgba >> 24 & 255) + 0.7152 * channel(rgba >> 16 & 255) + 0.0722 * channel(rgba >> 8 & 255);
}

// Runs from 1 for equal colours to 21 for black on white (1.05 / 0.05). The order of the arguments
// does not matter, and the 0.05 keeps black from dividing by zero.
double contrast(std::uint32_t rgba, std::uint32_t otherRgba)
{
    const double a = luminance(rgba);
    const double b = luminance(otherRgba);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

namespace {

// Takes RRGGBB without alpha, so callers holding a frame pixel shift it right by 8. The mask keeps
// the output to six digits, which fit the buffer with their terminator.
std::string hex(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFF);
    return text;
}

} // namespace

// Answers Waiting until the window has a text field of that name with text and bounds, then judges
// once. The contrast is taken between the field's declared colours and the backdrop found in the
// frame, and the weakest colour decides: one below the ratio fails the step.
app::PlayerScript::Step textStandsOut(std::string_view windowName, std::string child, double ratio)
{
    // The step runs after this call has returned, so it owns a string made from the view instead
    // of keeping the view.
    return [window = std::string(windowName), child = std::move(child), ratio](app::ClientApp& client,
                                                                               std::string& why) {
        auto instance = ui::KvUIManager::getRegedUIInstance(window);
        const auto* field = instance ? dynamic_cast<const scene::TextField*>(instance->findChild(child)) : nullptr;
        const std::optional<scene::Rectangle> box = app::PlayerScript::boundsOf(client, window, child);
        if (!field || field->text().empty() || !box)
            return app::PlayerScript::Status::Waiting;
        const std::optional<platform::PixelBuffer> frame = shownFrame(client, why);
        if (!frame)
            return app::PlayerScript::Status::Failed;
        // The backdrop: the commonest colour over the box, a few levels of each channel counted as one, so the
        // glyphs' own pixels and their smoothed edges do not count.
        std::map<std::uint32_t, std::int32_t> seen;
        for (auto y = static_cast<std::int32_t>(box->y); y < static_cast<std::int32_t>(box->y + box->height); ++y)
            for (auto x = static_cast<std::int32_t>(box->x); x < static_cast<std::int32_t>(box->x + box->width); ++x)
                ++seen[frame->pixel(x, y) & 0xF8F8F800];
        // On a tie the lowest colour value wins, since the map is ordered and max_element keeps
        // the first of equals. The winner is the floor of its group: 1F, 1C and 18 in a channel
        // all count as 18.
        const auto backdrop = std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                                  return a.second < b.second;
                              })->first;
        // The field's own colour, and in marked-up text every colour a run of it is drawn in.
        std::vector<std::uint32_t> inks{field->color()};
        if (field->isHtml()) {
            // Only six-digit hex colours in single or double quotes are picked up, so the base-16
            // conversion below cannot fail. The field's own colour stays in the list even when
            // runs override it.
            const std::regex run(R"(color=['"]#([0-9A-Fa-f]{6})['"])");
            for (std::sregex_iterator it(field->text().begin(), field->text().end(), run), end; it != end; ++it)
                inks.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
        }
        for (const std::uint32_t ink : inks) {
            // Inks are RRGGBB while frame pixels carry alpha below: FFCC00 becomes FFCC0000 to
            // line up with the backdrop.
            const double shown = contrast(ink << 8, backdrop);
            if (shown < ratio) {
                why = window + "'s " + child + " (\"" + field->text() + "\") is drawn in " + hex(ink) + " on " +
                      hex(backdrop >> 8) + ": contrast " + std::to_string(shown) + ", below " + std::to_string(ratio);
                return app::PlayerScript::Status::Failed;
            }
        }
        return app::PlayerScript::Status::Done;
    };
}

// Samples a band 32 rows high, starting 4 pixels under the named child, across the middle third of
// the frame: columns 320 to 639 of a 960-pixel one. A single bright pixel there fails the step.
app::PlayerScript::Step dimmedBelow(std::string_view windowName, std::string frame)
{
    return [window = std::string(windowName), frame = std::move(frame)](app::ClientApp& client, std::string& why) {
        const std::optional<scene::Rectangle> box = app::PlayerScript::boundsOf(client, window, frame);
        if (!box)
            return app::PlayerScript::Status::Waiting;
        const std::optional<platform::PixelBuffer> shown = shownFrame(client, why);
        if (!shown)
            return app::PlayerScript::Status::Failed;
        const auto top = static_cast<std::int32_t>(box->y + box->height) + 4;
        // The last row read is top + 31, so a band ending exactly at the frame's bottom still
        // passes.
        if (top + 32 > shown->height) {
            why = window + "'s " + frame + " leaves no town below it to read";
            return app::PlayerScript::Status::Failed;
        }
        for (std::int32_t y = top; y < top + 32; ++y)
            for (std::int32_t x = shown->width / 3; x < shown->width * 2 / 3; ++x) {
                const std::uint32_t p = shown->pixel(x, y);
                // The brightest channel decides, not an average, so a saturated blue of 200 counts
                // as undimmed although its luminance is low.
                if (std::max({p >> 24 & 255, p >> 16 & 255, p >> 8 & 255}) > 110) {
                    why = "below " + window + " the pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") shows " + hex(p >> 8) + ": not under a dim";
                    return app::PlayerScript::Status::Failed;
                }
            }
        return app::PlayerScript::Status::Done;
    };
}

// Compares the sheet 20 pixels left and right of the page's right edge, row by row, and looks for
// a break between the two where they agree.
app::PlayerScript::Step noSeamRightOf(std::string_view windowName, std::string page)
{
    return [window = std::string(windowName), page = std::move(page)](app::ClientApp& client, std::string& why) {
        const std::optional<scene::Rectangle> box = app::PlayerScript::boundsOf(client, window, page);
        if (!box)
            return app::PlayerScript::Status::Waiting;
        const std::optional<platform::PixelBuffer> shown = shownFrame(client, why);
        if (!shown)
            return app::PlayerScript::Status::Failed;
        // A hairline where a smoothed edge texel meets its neighbour passes; a drawn border does not.
        const auto near = [](std::uint32_t a, std::uint32_t b) {
            // Starts at 8 to skip alpha. A difference of 64 in a channel still counts as near, 65
            // does not; the casts to int let the difference go negative before abs.
            for (int shift = 8; shift < 32; shift += 8)
                if (std::abs(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255)) > 64)
                    return false;
            return true;
        };
        const auto seam = static_cast<std::int32_t>(box->x + box->width);
        std::int32_t rows = 0;
        std::int32_t broken = 0;
        // Glyphs and icons laid across the middle differ from the sheet on their own rows: only a seam running
        // down most of the page counts.
        for (auto y = static_cast<std::int32_t>(box->y) + 24; y < static_cast<std::int32_t>(box->y + box->height) - 24;
             ++y) {
            const std::uint32_t left = shown->pixel(seam - 20, y);
            // Where the two sides already differ, something other than the sheet lies on one of
            // them, and the row can tell nothing about a seam.
            if (!near(left, shown->pixel(seam + 20, y)))
                continue;
            ++rows;
            // Eight columns, from 4 left of the edge to 3 right of it. The break makes a row count
            // once however many of them differ.
            for (std::int32_t x = seam - 4; x < seam + 4; ++x)
                if (!near(shown->pixel(x, y), left)) {
                    ++broken;
                    break;
                }
        }
        // With 200 comparable rows, 100 broken ones pass and 101 fail. No comparable row at all is
        // a failure too, as nothing was measured.
        if (rows == 0 || broken * 2 > rows) {
            why = window + " shows a seam right of " + page + " at x " + std::to_string(seam) + " on " +
                  std::to_string(broken) + " of " + std::to_string(rows) + " rows";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    };
}

namespace {

// Finds a child by "name" or "row/name", or gives null when the window is not shown, the name is
// not found or the target's own visible flag is off. Only the first slash splits the path.
scene::DisplayObject* shownChild(app::ClientApp& client, const std::string& window, const std::string& path)
{
    auto instance = ui::KvUIManager::getRegedUIInstance(window);
    if (!instance || !app::PlayerScript::isShown(client, window))
        return nullptr;
    const std::size_t slash = path.find('/');
    // Without a slash the position is npos, and substr then yields the whole path.
    scene::DisplayObject* target = instance->findChild(path.substr(0, slash));
    // A row's own children stand right in it.
    if (const auto* row = dynamic_cast<const scene::DisplayObjectContainer*>(target); row && slash != std::string::npos)
        target = row->getChildByName(path.substr(slash + 1));
    else if (slash != std::string::npos)
        target = nullptr;
    return target && target->visible() ? target : nullptr;
}

// Bounds are taken in the stage's coordinates, so children of different parents can be compared
// directly.
std::optional<scene::Rectangle> stageBoxOf(app::ClientApp& client, const std::string& window, const std::string& path)
{
    scene::SceneGraph* graph = client.sceneGraph();
    scene::DisplayObject* target = graph && graph->stage() ? shownChild(client, window, path) : nullptr;
    if (!target)
        return std::nullopt;
    return target->getBounds(graph->stage());
}

} // namespace

// Waits until both children are shown, then fails if their boxes overlap.
app::PlayerScript::Step apart(std::string_view windowName, std::string one, std::string other)
{
    return [window = std::string(windowName), one = std::move(one), other = std::move(other)](app::ClientApp& client,
                                                                                              std::string& why) {
        const std::optional<scene::Rectangle> a = stageBoxOf(client, window, one);
        const std::optional<scene::Rectangle> b = stageBoxOf(client, window, other);
        if (!a || !b)
            return app::PlayerScript::Status::Waiting;
        // Strict comparisons let boxes touch: one from x 0 to 50 and another starting at 50 are
        // apart.
        if (a->x < b->x + b->width && b->x < a->x + a->width && a->y < b->y + b->height && b->y < a->y + a->height) {
            why = window + "'s " + one + " (" + std::to_string(a->x) + ", " + std::to_string(a->y) + ", " +
                  std::to_string(a->width) + " x " + std::to_string(a->height) + ") meets " + other + " (" +
                  std::to_string(b->x) + ", " + std::to_string(b->y) + ", " + std::to_string(b->width) + " x " +
                  std::to_string(b->height) + ")";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    };
}

// Climbs from the target's parent to the root and checks the target's box against each clip on the
// way, because an outer container can cut what an inner one leaves whole.
app::PlayerScript::Step shownWhole(std::string_view windowName, std::string path)
{
    return [window = std::string(windowName), path = std::move(path)](app::ClientApp& client, std::string& why) {
        scene::DisplayObject* target = shownChild(client, window, path);
        const std::optional<scene::Rectangle> box = stageBoxOf(client, window, path);
        if (!target || !box)
            return app::PlayerScript::Status::Waiting;
        for (scene::DisplayObject* above = target->parent(); above; above = above->parent()) {
            auto* sprite = dynamic_cast<scene::Sprite*>(above);
            const scene::Rectangle* clip = sprite ? sprite->clipRect() : nullptr;
            if (!clip)
                continue;
            // A clip is given in its own sprite's coordinates, so both corners are converted
            // before they are compared with the target's stage box.
            const scene::Point from = above->localToGlobal({clip->x, clip->y});
            const scene::Point to = above->localToGlobal({clip->x + clip->width, clip->y + clip->height});
            // Half a pixel of rounding either way is no cut.
            if (box->x < from.x - 0.5 || box->y < from.y - 0.5 || box->x + box->width > to.x + 0.5 ||
                box->y + box->height > to.y + 0.5) {
                why = window + "'s " + path + " (" + std::to_string(box->y) + " to " +
                      std::to_string(box->y + box->height) + " down) is cut by the clip of " + above->name() + " (" +
                      std::to_string(from.y) + " to " + std::to_string(to.y) + " down)";
                return app::PlayerScript::Status::Failed;
            }
        }
        return app::PlayerScript::Status::Done;
    };
}

} // namespace kv::test
