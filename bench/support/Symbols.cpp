#include "bench/support/Symbols.h"

#include <dlfcn.h>
#include <elf.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kv::bench {
namespace {

// addr2line wants file offsets for position-independent files and addresses for fixed ones.
bool fixedAddresses(const char* file)
{
    FILE* elf = std::fopen(file, "rb");
    if (!elf)
        return false;
    Elf64_Ehdr header{};
    const bool read = std::fread(&header, sizeof header, 1, elf) == 1;
    std::fclose(elf);
    return read && header.e_type == ET_EXEC;
}

} // namespace

std::string moduleOf(void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return "";
    const char* slash = std::strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}

std::map<void*, std::vector<std::string>> symbolize(const std::vector<void*>& wanted)
{
    std::map<void*, std::vector<std::string>> names;
    std::map<std::string, std::vector<void*>> byFile;
    for (void* address : wanted)
        if (!names.count(address)) {
            Dl_info info{};
            names[address] = {"??"};
            if (dladdr(address, &info) && info.dli_fname) {
                byFile[info.dli_fname].push_back(address);
                // Without line tables the nearest exported symbol is most often another function: not named.
                names[address] = {"?? (" + moduleOf(address) + ")"};
            }
        }
    for (const auto& [file, addresses] : byFile) {
        const std::string path = file.empty() ? "/proc/self/exe" : file;
        const bool fixed = fixedAddresses(path.c_str());
        std::string command = "addr2line -a -i -f -C -e '" + path + "'";
        for (void* address : addresses) {
            Dl_info info{};
            dladdr(address, &info);
            // A return address: the call is the byte before it.
            const auto at = reinterpret_cast<std::uintptr_t>(address) - 1;
            const auto base = fixed ? 0 : reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            char hex[32];
            std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(at - base));
            command += hex;
        }
        FILE* out = popen(command.c_str(), "r");
        if (!out)
            continue;
        // Each address's group starts with the address itself (-a), then a function and a place per frame.
        char function[4096];
        char line[4096];
        std::size_t next = 0;
        std::vector<std::string>* frames = nullptr;
        std::vector<std::string> found;
        bool known = false; // a line table placed one of them; a bare symbol is most often another function
        const auto keep = [&] {
            if (frames && known)
                *frames = found;
            found.clear();
            known = false;
        };
        while (std::fgets(function, sizeof function, out)) {
            function[std::strcspn(function, "\n")] = 0;
            if (std::strncmp(function, "0x", 2) == 0) {
                keep();
                frames = next < addresses.size() ? &names[addresses[next++]] : nullptr;
                continue;
            }
            if (!std::fgets(line, sizeof line, out))
                break;
            line[std::strcspn(line, "\n")] = 0;
            const char* slash = std::strrchr(line, '/');
            known = known || std::strncmp(line, "??", 2) != 0;
            found.push_back(std::string(function) + " (" + (slash ? slash + 1 : line) + ")");
        }
        keep();
        pclose(out);
    }
    return names;
}

} // namespace kv::bench
