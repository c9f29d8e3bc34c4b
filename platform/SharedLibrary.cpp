/*
 * Opens a library with dlopen and looks up its symbols, keeping the first failure as text; after a
 * failed open every lookup gives null and leaves that error alone.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace kv::platform {

// RTLD_NOW binds the library's undefined functions here, so an unresolved one fails the open
// instead of a later call.
SharedLibrary::SharedLibrary(const char* file, std::string name)
    : m_handle(dlopen(file, RTLD_NOW | RTLD_LOCAL))
    , m_name(std::move(name))
{
    if (!m_handle) {
        const char* reason = dlerror();
        m_error = "cannot open " + m_name + ": " + (reason ? reason : "unknown error");
    }
}

void* SharedLibrary::lookUp(const char* symbol)
{
    if (!m_handle)
        return nullptr;
    void* found = dlsym(m_handle, symbol);
    if (!found && m_error.empty())
        m_error = m_name + " lacks " + symbol;
    return found;
}

} // namespace kv::platform
