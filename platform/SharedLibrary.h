#pragma once

#include <string>

namespace kv::platform {

// A shared library opened while the program runs, when a feature first needs it, instead of by the loader at
// start. It stays open for the process's life: its functions may still run on other threads until the end.
class SharedLibrary {
public:
    // `file` is what the dynamic loader looks for (a soname); `name` stands for the library in errors.
    SharedLibrary(const char* file, std::string name);

    // Sets `function` to the library's `symbol`, or to null when it has none (kept as the error).
    template <class Function>
    void find(Function*& function, const char* symbol)
    {
        function = reinterpret_cast<Function*>(lookUp(symbol));
    }

    // Why the library or one of the symbols looked up is missing (the first problem); empty when none is.
    const std::string& error() const { return m_error; }

private:
    void* lookUp(const char* symbol);

    void* m_handle = nullptr;
    std::string m_name;
    std::string m_error;
};

} // namespace kv::platform
