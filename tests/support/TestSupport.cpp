#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <random>
#include <system_error>

namespace kv::test {

std::filesystem::path sourceDir()
{
    if (const char* dir = std::getenv("KV_SOURCE_DIR"))
        return dir;
    return std::filesystem::current_path();
}

std::filesystem::path fixturePath(const std::string& relative) { return sourceDir() / "tests" / "fixtures" / relative; }

TempDir::TempDir()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        m_path = std::filesystem::temp_directory_path() / ("kv-test-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(m_path, error))
            return;
    }
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace kv::test
