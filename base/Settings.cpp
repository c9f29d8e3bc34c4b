#include "base/Settings.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "platform/ValueText.h"

namespace kv::base {
namespace {

Settings& currentSettings()
{
    // The process's settings file, read once at start-up (the local world reads the same one).
    static Settings settings;
    return settings;
}

// Iterative, with one name buffer cut back to each level's prefix: linear in the size of the document.
std::string flatten(const rapidjson::Value& root, Settings& out)
{
    struct Level {
        rapidjson::Value::ConstMemberIterator next;
        rapidjson::Value::ConstMemberIterator end;
        std::size_t prefixLength;
    };
    std::vector<Level> levels{{root.MemberBegin(), root.MemberEnd(), 0}};
    std::string name;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        const auto& member = *level.next++;
        name.resize(level.prefixLength);
        name.append(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value& value = member.value;
        if (value.IsString()) {
            out.set(name, std::string(value.GetString(), value.GetStringLength()));
        } else if (value.IsNumber()) {
            out.set(name, value.GetDouble());
        } else if (value.IsBool()) {
            out.set(name, value.GetBool() ? 1.0 : 0.0);
        } else if (value.IsObject()) {
            if (levels.size() >= JSONUtil::kMaxDepth)
                return "settings nest deeper than " + std::to_string(JSONUtil::kMaxDepth) + " levels";
            name += '.';
            levels.push_back({value.MemberBegin(), value.MemberEnd(), name.size()});
        } else if (!value.IsNull()) {
            return "setting \"" + name + "\" must be a text, a number or an object";
        }
    }
    return {};
}

} // namespace

std::string Settings::parse(std::string_view text, Settings& out)
{
    rapidjson::Document document;
    if (std::string error = JSONUtil::parse(document, text, JSONUtil::Comments | JSONUtil::TrailingCommas);
        !error.empty())
        return "settings are not valid JSON (" + error + ")";
    if (!document.IsObject())
        return "settings must be a JSON object";
    Settings parsed;
    std::string error = flatten(document, parsed);
    if (!error.empty())
        return error;
    out = std::move(parsed);
    return {};
}

std::string Settings::load(const std::filesystem::path& path)
{
    // Checked before opening: reading a FIFO or a device would block or never end.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return "cannot read the settings file " + path.string();
    if (std::filesystem::is_directory(status))
        return path.string() + " is a directory, not a settings file";
    if (!std::filesystem::is_regular_file(status)) {
        const char* kind = std::filesystem::is_fifo(status)             ? "a FIFO"
                           : std::filesystem::is_character_file(status) ? "a character device"
                           : std::filesystem::is_block_file(status)     ? "a block device"
                           : std::filesystem::is_socket(status)         ? "a socket"
                                                                        : "not a regular file";
        return path.string() + " is " + kind + ", not a settings file";
    }
    const std::string tooLarge = path.string() + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxFileBytes)
        return tooLarge;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "cannot read the settings file " + path.string();
    // Room for the measured size and a byte more, not for the cap: the file is small, and untouched room still
    // costs page faults. A file that grew since it was measured is read on, up to one byte past the cap.
    std::string text;
    std::size_t room = (error ? kMaxFileBytes : std::min<std::size_t>(size, kMaxFileBytes)) + 1;
    while (file) {
        const std::size_t had = text.size();
        text.resize(room);
        file.read(text.data() + had, static_cast<std::streamsize>(room - had));
        text.resize(had + static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMaxFileBytes)
            break;
        room = std::min(room * 2, kMaxFileBytes + 1);
    }
    if (text.size() > kMaxFileBytes)
        return tooLarge;
    Settings parsed;
    std::string failure = parse(text, parsed);
    if (!failure.empty())
        return path.string() + ": " + failure;
    setCurrent(std::move(parsed));
    return {};
}

const Settings& Settings::current() { return currentSettings(); }

void Settings::setCurrent(Settings settings) { currentSettings() = std::move(settings); }

std::string Settings::getString(std::string_view name, std::string_view defValue) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return std::string(defValue);
    if (const auto* text = std::get_if<std::string>(&found->second))
        return *text;
    return platform::toText(std::get<double>(found->second));
}

double Settings::getNumber(std::string_view name, double defValue) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return defValue;
    if (const auto* number = std::get_if<double>(&found->second))
        return *number;
    const std::string& text = std::get<std::string>(found->second);
    const double number = text.empty() ? NAN : JSONUtil::textToNumber(text);
    return std::isnan(number) ? defValue : number;
}

std::int32_t Settings::getInt(std::string_view name, std::int32_t defValue) const
{
    const double number = getNumber(name, static_cast<double>(defValue));
    return toInt32(number);
}

std::vector<std::string> Settings::namesWithPrefix(std::string_view prefix) const
{
    std::vector<std::string> names;
    for (auto it = m_values.lower_bound(prefix); it != m_values.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->first);
    return names;
}

} // namespace kv::base
