#pragma once

#include <memory>
#include <string_view>

namespace kv::net {

class DIYObject;
class FieldTable;

// The record classes by dotted class path. A record class is registered when a table that holds it as a
// field is first built, or explicitly with registerClass<T>() (for paths used only by dynamic reads).
class DIYUtil {
public:
    using Factory = std::shared_ptr<DIYObject> (*)();

    // Defined with the records (DIYObject.cpp): the registry itself knows them only by name.
    static const FieldTable& getParsedFieldList(const DIYObject& obj);
    // A new record of the class, or null with the trace "newObject() failed: " + path.
    static std::shared_ptr<DIYObject> newTransportableObject(std::string_view className);
    // Whether the path names a record class; the answer is kept per path (a later registration replaces a
    // kept "no").
    static bool isTransportableClass(std::string_view className);

    // The first registration of a path stays.
    static void registerClass(std::string_view classPath, Factory factory);
    template <class T>
    static void registerClass()
    {
        registerClass(T::kClassPath, &make<T>);
    }

private:
    template <class T>
    static std::shared_ptr<DIYObject> make()
    {
        return std::make_shared<T>();
    }
};

} // namespace kv::net
