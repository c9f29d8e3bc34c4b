#pragma once
// What the seed writer's files share: the corpus writer and the byte helpers.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/ByteArrayEx.h"

namespace kv::fuzz::seeds {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SeedWriter {
public:
    explicit SeedWriter(fs::path root)
        : m_root(std::move(root))
    {
    }

    // Empties the target's folder first, so a seed dropped from this program leaves the corpus too.
    void target(std::string_view name)
    {
        m_dir = m_root / name;
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    // Adds to the target's folder without emptying it: for a corpus partly kept by hand.
    void into(std::string_view name)
    {
        m_dir = m_root / name;
        fs::create_directories(m_dir);
    }
    // Writes a kept crash input, fuzz/regressions/<target>/<name-of-fault>, beside the corpus folder.
    void regression(std::string_view target, std::string_view name, std::string_view text) const
    {
        const fs::path dir = m_root.parent_path() / "regressions" / target;
        fs::create_directories(dir);
        std::ofstream out(dir / name, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out)
            throw std::runtime_error("cannot write " + (dir / name).string());
    }

    void seed(std::string_view name, std::span<const std::uint8_t> bytes) const
    {
        std::ofstream out(m_dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + (m_dir / name).string());
    }
    void seed(std::string_view name, std::string_view text) const
    {
        seed(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

private:
    fs::path m_root;
    fs::path m_dir;
};

inline Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
inline std::string text(const kv::net::ByteArrayEx& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.bytes().data()), bytes.length());
}

} // namespace kv::fuzz::seeds
