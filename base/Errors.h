#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kv::base {

// The error kinds the client throws, each with its literal message and a numeric id. Readers that wrap others
// catch Error, prefix its message and rethrow a new one.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message = "", std::int32_t id = 0)
        : std::runtime_error(message)
        , m_id(id)
    {
    }

    std::string message() const { return what(); }
    std::int32_t errorID() const { return m_id; }

private:
    std::int32_t m_id;
};

// A read past the end of a buffer.
class EOFError : public Error {
public:
    using Error::Error;
};

class ArgumentError : public Error {
public:
    using Error::Error;
};

class RangeError : public Error {
public:
    using Error::Error;
};

class IllegalOperationError : public Error {
public:
    using Error::Error;
};

class AbstractClassError : public Error {
public:
    explicit AbstractClassError(const std::string& message = "Cannot instantiate abstract class", std::int32_t id = 0)
        : Error(message, id)
    {
    }
};

class AbstractMethodError : public Error {
public:
    explicit AbstractMethodError(const std::string& message = "Method needs to be implemented in subclass",
                                 std::int32_t id = 0)
        : Error(message, id)
    {
    }
};

// A GPU resource was needed while the root instance has no GPU context.
class MissingContextError : public Error {
public:
    explicit MissingContextError(const std::string& message = "SceneGraph context is missing", std::int32_t id = 0)
        : Error(message, id)
    {
    }
};

} // namespace kv::base
