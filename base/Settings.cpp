#include "base/Settings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "scene/events/SceneUtils.h"

namespace kv::base {
namespace {

Settings& currentSettings()
{
    static Settings settings;
    return settings;
}

std::string flatten(const rapidjson::Value& object, const std::string& prefix, Settings& out)
{
    for (const auto& member : object.GetObject()) {
        const std::string name = prefix + std::string(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value& value = member.value;
        if (value.IsString())
            out.set(name, std::string(value.GetString(), value.GetStringLength()));
        else if (value.IsNumber())
            out.set(name, value.GetDouble());
        else if (value.IsBool())
            out.set(name, value.GetBool() ? 1.0 : 0.0);
        else if (value.IsObject()) {
            std::string error = flatten(value, name + ".", out);
            if (!error.empty())
                return error;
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
    document.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.data(), text.size());
    if (document.HasParseError())
        return std::string("settings are not valid JSON (") + rapidjson::GetParseError_En(document.GetParseError()) +
               " at offset " + std::to_string(document.GetErrorOffset()) + ")";
    if (!document.IsObject())
        return "settings must be a JSON object";
    Settings parsed;
    std::string error = flatten(document, "", parsed);
    if (!error.empty())
        return error;
    out = std::move(parsed);
    return {};
}

std::string Settings::load(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "cannot read the settings file " + path.string();
    std::ostringstream text;
    text << file.rdbuf();
    Settings parsed;
    std::string error = parse(text.str(), parsed);
    if (!error.empty())
        return path.string() + ": " + error;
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
    return scene::toText(std::get<double>(found->second));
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
