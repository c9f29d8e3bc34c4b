/*
 * Reads the process's CPU clock and memory figures from the Linux kernel and glibc, and joins them
 * with what the client itself knows of its GPU textures and loaded resources. A recursive walk
 * over the display tree records one drawing place per GPU texture id; the printed account then
 * uses that record to label textures that neither the ui nor the engine claims. The scene graph,
 * window system, engine and resource manager are looked up at the time of the call and may be
 * null, in which case their part stays zero or is left out. No state is kept here between calls,
 * so the figures are snapshots.
 */
#include "bench/ClientFrameSupport.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "app/ClientApp.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/effect/KvEffect.h"
#include "engine/texture/KvTextureManager.h"
#include "engine/texture/TextureStore.h"
#include "platform/gpu/GlesContext.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Image.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/filters/FragmentFilter.h"
#include "scene/text/TextField.h"
#include "scene/textures/ConcreteTexture.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/icon/UIIconManager.h"

namespace kv::bench::client {

namespace {

// The first characters of a text, cut at a character's start.
std::string snippet(const std::string& text)
{
    // The limit is 24 bytes, not characters, so a text in a multi-byte script shows fewer
    // characters.
    std::size_t end = std::min<std::size_t>(text.size(), 24);
    // UTF-8 continuation bytes have the form 10xxxxxx, so the cut moves back until it stands on a
    // character's first byte. With one ASCII letter followed by three-byte characters, byte 24 is
    // the last byte of the character that starts at 22; the cut goes 24, 23, 22 and that character
    // is dropped whole.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + (end < text.size() ? "..." : "");
}

// Notes what the object itself draws from, then recurses into its children with the same onStage
// flag. The windows pointer may be null; then no container matches it and only the stage's
// children give their names as windows.
void noteTextures(scene::DisplayObject& object, bool onStage, const std::string& window, const scene::Sprite* windows,
                  TexturesSeen& seen)
{
    const auto note = [&](const std::shared_ptr<scene::Texture>& texture, const std::string& what) {
        // Textures are recorded by their root, so several regions of one atlas count as the one
        // GPU texture they share.
        scene::ConcreteTexture* root = texture ? texture->root() : nullptr;
        if (!root || !root->base())
            return;
        // The first place found for a texture stays. The one exception is a place on the stage,
        // which replaces one off it, so an entry marked off stage means no walk so far met the
        // texture on the stage.
        auto [it, fresh] = seen.try_emplace(root->base().id);
        if (fresh || (onStage && !it->second.onStage))
            it->second = {onStage, what, window};
    };
    // The field first: its image child then finds the texture named.
    if (auto* field = dynamic_cast<scene::TextField*>(&object); field && field->image())
        note(field->image()->texture(), std::string(field->underFlattenedSprite() ? "flattened " : "") + "text \"" +
                                            snippet(field->text()) + "\"");
    if (auto* image = dynamic_cast<scene::Image*>(&object))
        note(image->texture(), "image " + object.name());
    if (auto* batch = dynamic_cast<scene::QuadBatch*>(&object))
        note(batch->texture(), "batch " + object.name());
    // A filter draws through textures of its own, which no Image or QuadBatch among the children
    // would lead to, so its passes and its cached batch are noted here.
    if (const std::shared_ptr<scene::FragmentFilter>& filter = object.filter()) {
        for (const std::shared_ptr<scene::Texture>& pass : filter->passTextures())
            note(pass, "filter pass of " + object.name());
        if (filter->cachedBatch())
            note(filter->cachedBatch()->texture(), "filter cache of " + object.name());
    }
    if (auto* container = dynamic_cast<scene::DisplayObjectContainer*>(&object))
        for (std::int32_t i = 0; i < container->numChildren(); ++i) {
            scene::DisplayObject* child = container->getChildAt(i);
            // The window name changes only directly below the stage or the ui sprite and is
            // inherited further down. If the ui sprite is a child of the stage, its subtree first
            // carries the sprite's name, then each window below it takes over with its own.
            const bool top = container == windows || dynamic_cast<scene::Stage*>(container);
            noteTextures(*child, onStage, top ? child->name() : window, windows, seen);
        }
}

} // namespace

double processMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    // Seconds and nanoseconds both become milliseconds: 1 s and 500,000,000 ns give 1,500. The
    // value counts from the process's start, so a cost is the difference of two readings.
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The first two fields of statm are the total and the resident size, both in pages. If the
    // file cannot be read, resident stays 0 and so does the result.
    statm >> pages >> resident;
    // Takes a page as 4,096 bytes: 25,600 resident pages give 100 MiB.
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

MemoryParts memoryParts(app::ClientApp& client)
{
    MemoryParts parts;
    std::ifstream rollup("/proc/self/smaps_rollup");
    double rss = 0;
    double anonymous = 0;
    for (std::string line; std::getline(rollup, line);) {
        // The result is in MiB despite the name: the kernel writes kB, and "Rss: 204800 kB" gives
        // 200. strtod skips the blanks after the colon and stops at the unit.
        const auto kib = [&line] { return std::strtod(line.c_str() + line.find(':') + 1, nullptr) / 1024.0; };
        if (line.rfind("Rss:", 0) == 0)
            rss = kib();
        else if (line.rfind("Anonymous:", 0) == 0)
            anonymous = kib();
    }
    // Resident pages that are not anonymous are backed by files. Without the rollup file both
    // terms are 0, and so is this.
    parts.files = rss - anonymous;
    const struct mallinfo2 heap = mallinfo2();
    // glibc gives large blocks mappings of their own, which uordblks does not count, so hblkhd is
    // added to get the whole heap in use.
    parts.heap = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    scene::SceneGraph* graph = client.sceneGraph();
    // With no scene graph, or a device context of another type, both texture figures stay 0.
    if (auto* gles = graph ? dynamic_cast<platform::GlesContext*>(graph->deviceContext()) : nullptr) {
        parts.textures = static_cast<double>(gles->textureBytes()) / (1024.0 * 1024.0);
        parts.textureCount = static_cast<double>(gles->textureCount());
    }
    if (engine::KvEng* eng = engine::KvEng::current())
        for (const engine::TextureStore::Held& held : eng->textures().heldTextures())
            parts.engineTextures += held.width * held.height * 4 / (1024.0 * 1024.0);
    return parts;
}

TexturesSeen texturesSeen(app::ClientApp& client)
{
    TexturesSeen seen;
    ui::WindowSystem* windows = ui::WindowSystem::current();
    const scene::Sprite* uiSprite = windows ? windows->uiSprite() : nullptr;
    scene::SceneGraph* graph = client.sceneGraph();
    // The stage is walked before the closed windows, so a texture shared by both is reported where
    // it is visible.
    if (scene::Stage* stage = graph ? graph->stage() : nullptr)
        noteTextures(*stage, true, "stage", uiSprite, seen);
    if (windows)
        for (const auto& [name, window] : windows->builtWindows())
            if (!window->stage())
                noteTextures(*window, false, "closed " + name, uiSprite, seen);
    return seen;
}

// Where the GPU textures and the resources' content go, largest first, on stderr: the account behind the
// figures above. A texture neither the ui's atlases nor the engine's handles own goes by the tag its maker gave
// it and by where it is drawn (on the stage, in a window off it, or reached from neither).
void printMemoryAccount(app::ClientApp& client)
{
    constexpr double kMiB = 1024.0 * 1024.0;
    // Keyed by GPU texture id. The text's first word, "ui" or "engine", serves further down as the
    // kind the texture is summed under, so it must stay a single word followed by a space.
    std::map<std::uint32_t, std::string> owners;
    // Where a handle of the two managers the account can reach stands: live with its uses, or buffered.
    const auto managerState = [](const char* name, engine::KvTextureManager* manager, const std::string& res) {
        if (!manager)
            return std::string();
        if (manager->hasKvTexture(res))
            return std::string(" ") + name + " uses " + std::to_string(manager->useCount(res));
        const std::deque<std::string> buffered = manager->bufferedIds();
        return std::find(buffered.begin(), buffered.end(), res) == buffered.end()
                   ? std::string()
                   : std::string(" ") + name + " buffered";
    };
    engine::KvTextureManager* icons = ui::WindowSystem::current() ? &ui::UIIconManager::iconTextureManager() : nullptr;
    // The built windows that list each atlas, those on the stage marked: a use no shown window's list explains is
    // held by a drawer of its own (on the stage or not).
    std::map<std::string, std::string> listedBy;
    // An atlas listed by a window "bag" on the stage and a window "shop" off it ends up as " bag*
    // shop".
    if (ui::WindowSystem* windows = ui::WindowSystem::current())
        for (const auto& [name, window] : windows->builtWindows())
            for (const std::string& res : window->uiTextureResList())
                listedBy[res] += " " + name + (window->stage() ? "*" : "");
    if (ui::WindowResources* resources = ui::WindowSystem::resourcesIfAny())
        for (const ui::UiTextureStore::Made& made : resources->textures().made())
            if (made.gpuTexture)
                owners[made.gpuTexture] = "ui " + made.res + " (uses " + std::to_string(int(made.uses)) +
                                          "; listed by" + (listedBy.contains(made.res) ? listedBy[made.res] : " none") +
                                          ")";
    // Runs after the ui's atlases, so a texture known to both ends up with the engine's entry,
    // where "lent by ui" can still tell of the loan.
    if (engine::KvEng* eng = engine::KvEng::current())
        for (const engine::TextureStore::Held& held : eng->textures().heldTextures())
            if (held.gpuTexture)
                owners[held.gpuTexture] = "engine " + held.res + " (handles " + std::to_string(held.handles) + ")" +
                                          (held.lent ? " lent by ui" : "") + managerState("icons", icons, held.res) +
                                          managerState("shared", &eng->textures().sharedManager(), held.res);
    scene::SceneGraph* graph = client.sceneGraph();
    if (auto* gles = graph ? dynamic_cast<platform::GlesContext*>(graph->deviceContext()) : nullptr) {
        std::vector<platform::GlesContext::TextureInfo> live = gles->liveTextures();
        // Largest first, so the capped list at the end of this block drops only the smallest
        // textures.
        std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
        const TexturesSeen seen = texturesSeen(client);
        // The kind a texture is summed under, and what the list says of it.
        const auto ownerOf =
            [&](const platform::GlesContext::TextureInfo& texture) -> std::pair<std::string, std::string> {
            // An owner outranks the drawing place: an owned texture is never labelled on stage,
            // off stage or unreached.
            if (auto it = owners.find(texture.handle.id); it != owners.end())
                return {it->second.substr(0, it->second.find(' ')), it->second};
            const auto drawn = seen.find(texture.handle.id);
            const std::string state = drawn == seen.end()     ? "unreached"
                                      : drawn->second.onStage ? "on stage"
                                                              : "off stage";
            // A texture without a tag that no walk reached becomes "other, unreached". Tag and
            // state together form the kind, so one tag can fill up to three rows.
            const std::string kind = std::string(texture.tag ? texture.tag : "other") + ", " + state;
            return {kind,
                    drawn == seen.end() ? kind : kind + ": " + drawn->second.what + " in " + drawn->second.window};
        };
        std::map<std::string, std::pair<double, int>> kinds;
        for (const auto& texture : live) {
            auto& sum = kinds[ownerOf(texture).first];
            sum.first += texture.bytes / kMiB;
            sum.second += 1;
        }
        for (const auto& [kind, sum] : kinds)
            std::fprintf(stderr, "[memory] GPU %-28s %7.2f MiB in %d textures\n", kind.c_str(), sum.first, sum.second);
        // The textures no atlas or handle owns, by the window they are drawn in.
        std::map<std::string, std::pair<double, int>> byWindow;
        for (const auto& texture : live) {
            if (owners.contains(texture.handle.id))
                continue;
            const auto drawn = seen.find(texture.handle.id);
            // One window gets a row for each kind drawn in it; textures reached from nowhere
            // gather under "-".
            auto& sum = byWindow[(drawn == seen.end() ? std::string("-") : drawn->second.window) + " (" +
                                 ownerOf(texture).first + ")"];
            sum.first += texture.bytes / kMiB;
            sum.second += 1;
        }
        // The map is ordered by name, so its sums are copied into pairs with the size first, which
        // std::greater then sorts from the largest down.
        std::vector<std::pair<double, std::string>> windowsBySize;
        for (const auto& [name, sum] : byWindow)
            windowsBySize.emplace_back(sum.first, name + " in " + std::to_string(sum.second) + " textures");
        std::sort(windowsBySize.begin(), windowsBySize.end(), std::greater<>());
        for (std::size_t i = 0; i < windowsBySize.size() && i < 30; ++i)
            std::fprintf(stderr, "[memory]   %6.2f MiB %s\n", windowsBySize[i].first, windowsBySize[i].second.c_str());
        for (std::size_t i = 0; i < live.size() && i < 60; ++i)
            std::fprintf(stderr, "[memory]   %6.2f MiB %5dx%-5d %s\n", live[i].bytes / kMiB, live[i].width,
                         live[i].height, ownerOf(live[i]).second.c_str());
    }
    // The windows on the screen, so a texture counted by a shown window is told from one a closed window keeps.
    if (ui::WindowSystem* windows = ui::WindowSystem::current(); windows && windows->uiSprite()) {
        std::string shown;
        for (std::int32_t i = 0; i < windows->uiSprite()->numChildren(); ++i)
            shown += " " + windows->uiSprite()->getChildAt(i)->name();
        std::fprintf(stderr, "[memory] windows shown:%s\n", shown.c_str());
    }
    // The anonymous memory by kind: the heap the allocator took from the system and what of it is free, and the
    // rest (the driver's own mappings, stacks).
    const struct mallinfo2 heap = mallinfo2();
    // Taken is the sum of in use and free, for example 120 = 90 + 30. The mapped blocks come on
    // top of it.
    std::fprintf(stderr, "[memory] allocator: %.2f MiB taken, %.2f MiB in use, %.2f MiB free in it, %.2f MiB mapped\n",
                 static_cast<double>(heap.arena) / kMiB, static_cast<double>(heap.uordblks) / kMiB,
                 static_cast<double>(heap.fordblks) / kMiB, static_cast<double>(heap.hblkhd) / kMiB);
    {
        std::ifstream smaps("/proc/self/smaps");
        std::map<std::string, double> rss;
        // The mapped files by path, so the libraries' share can be judged.
        std::map<std::string, double> files;
        std::string kind;
        std::string file;
        for (std::string line; std::getline(smaps, line);) {
            // Tells a mapping's header from its attribute lines. A hex digit alone is not enough,
            // as "Anonymous:" also starts with one; the dash after the start address, at index 12
            // for a 12-digit address, decides it.
            if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
                // "start-end perms offset dev inode [path]"
                std::size_t field = 0;
                // Each round moves to the start of the next field, so five rounds pass the
                // addresses, permissions, offset, device and inode and land on the path. A mapping
                // without a path runs out of text and leaves npos. The path is taken to the line's
                // end, so blanks in it survive.
                std::size_t pos = 0;
                for (; field < 5 && pos != std::string::npos; ++field)
                    pos = line.find_first_not_of(' ', line.find(' ', pos));
                const std::string path = pos == std::string::npos ? "" : line.substr(pos);
                // Bracketed names such as "[heap]" stay kinds of their own. The kind and file set
                // here hold for the attribute lines that follow, until the next header.
                kind = path.empty() ? "anonymous" : path[0] == '[' ? path : "file";
                file = kind == "file" ? path : "";
            } else if (line.rfind("Rss:", 0) == 0) {
                const double mib = std::strtod(line.c_str() + 4, nullptr) / 1024.0;
                // Counts a file mapping's privately modified pages under "file", while memoryParts
                // takes them out as anonymous, so the two file figures need not agree.
                rss[kind] += mib;
                if (!file.empty())
                    files[file] += mib;
            }
        }
        for (const auto& [name, mib] : rss)
            std::fprintf(stderr, "[memory] resident %-12s %7.2f MiB\n", name.c_str(), mib);
        std::vector<std::pair<double, std::string>> byFile;
        for (const auto& [path, mib] : files)
            byFile.emplace_back(mib, path);
        std::sort(byFile.begin(), byFile.end(), std::greater<>());
        for (std::size_t i = 0; i < byFile.size() && i < 20; ++i)
            std::fprintf(stderr, "[memory]   file %7.2f MiB %s\n", byFile[i].first, byFile[i].second.c_str());
    }
    base::ResourceManager* manager = base::ResourceManager::instance();
    if (!manager)
        return;
    std::map<const base::ResourceRecord*, std::string> bags;
    // A record in the bags "common" and "town" gets "common,town".
    for (const auto& [name, bag] : manager->bagMap())
        for (const base::ResourceRecordPtr& record : bag->resourceArray())
            bags[record.get()] += (bags[record.get()].empty() ? "" : ",") + name;
    std::vector<std::pair<double, const base::ResourceRecord*>> held;
    double total = 0;
    for (const base::ResourceRecordPtr& record : manager->resourceArray()) {
        double bytes = 0;
        // The first content found counts, in the order bytes, image, text; a record holding more
        // than one is measured by the first alone.
        if (const auto data = record->bytes())
            bytes = static_cast<double>(data->size());
        else if (const auto image = record->image())
            bytes = static_cast<double>(image->pixels.size());
        else if (const std::string* text = record->text())
            bytes = static_cast<double>(text->size());
        // Records without content are left out of the list, and so out of the printed record
        // count.
        if (bytes > 0)
            held.emplace_back(bytes, record.get());
        total += bytes;
    }
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "[memory] resources' content %.2f MiB in %zu records, %zu bags\n", total / kMiB, held.size(),
                 manager->bagMap().size());
    // The total above covers every record; only this list is capped. A record in no bag prints
    // empty brackets.
    for (std::size_t i = 0; i < held.size() && i < 40; ++i)
        std::fprintf(stderr, "[memory]   %6.2f MiB %s [%s]\n", held[i].first / kMiB, held[i].second->id.c_str(),
                     bags[held[i].second].c_str());
}

bool startOn(const World& world, test::PlayerWalk& walk, benchmark::State& state)
{
    // SkipWithError marks the benchmark as failed but does not leave the calling function, so the
    // caller has to return when it gets false.
    if (!world.started()) {
        state.SkipWithError("the world program did not start");
        return false;
    }
    walk.useWorldAt(world.url());
    walk.startClient();
    return true;
}

} // namespace kv::bench::client
