#pragma once

#include <map>
#include <string>
#include <vector>

// Names for return addresses of recorded call stacks: each address's functions, innermost first (code inlined
// into its caller names the inlined functions too), as "function (file:line)", or the library's symbol where
// the library has no line tables: "?? (library)". One addr2line run per file; call it only where allocating is
// harmless.
namespace kv::bench {
std::map<void*, std::vector<std::string>> symbolize(const std::vector<void*>& addresses);
// The file an address lies in, its last path component ("" when unknown).
std::string moduleOf(void* address);
} // namespace kv::bench
