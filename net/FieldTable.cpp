#include "net/FieldTable.h"

namespace kv::net {

FieldTable::FieldTable(std::string_view classPath, const FieldTable* base, std::initializer_list<FieldBinding> own,
                       BodyScanFn bodyScanner)
    : m_classPath(classPath)
    , m_bodyScanner(base && !base->m_bindings.empty() ? nullptr : bodyScanner)
{
    const auto dot = m_classPath.rfind('.');
    m_qualifiedName =
        dot == std::string::npos ? m_classPath : m_classPath.substr(0, dot) + "::" + m_classPath.substr(dot + 1);
    if (base)
        m_bindings = base->m_bindings;
    m_bindings.insert(m_bindings.end(), own.begin(), own.end());
    m_scanners.reserve(m_bindings.size());
    m_definitions.reserve(m_bindings.size());
    for (const auto& binding : m_bindings) {
        m_scanners.push_back(binding.scan);
        m_definitions.push_back(binding.field.getDefinition());
    }
}

std::string_view FieldTable::simpleName() const
{
    const auto dot = m_classPath.rfind('.');
    return dot == std::string::npos ? std::string_view(m_classPath) : std::string_view(m_classPath).substr(dot + 1);
}

void throwFieldMismatch(const Field& field)
{
    throw std::logic_error("field \"" + field.getDefinition() + "\" does not fit the C++ type of its member");
}

} // namespace kv::net
