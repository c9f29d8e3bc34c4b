/*
 * Looks up the run's texts by section and key, cleans them and fills their numbered placeholders
 * from parameters. LanguagePack does the work on the document it keeps, while the static
 * DiversityManager calls find the current run's pack on each call and forward to it. Until init
 * hands over a document every text reads as empty; init also routes the utilities' language lookup
 * here, and clearAll takes it off again.
 */
#include "ui/text/DiversityManager.h"

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/Numbers.h"

#include <algorithm>
#include <vector>

namespace kv::ui {

std::string LanguagePack::getString(std::string_view name, std::string_view subName,
                                    std::span<const std::string> varStr) const
{
    // A document whose root is not an object reads like a missing one.
    if (!m_config || !m_config->IsObject())
        return "";
    std::string text = base::JSONUtil::getStr(m_config.get(), {name, subName}, "");
    std::erase(text, '\r');
    std::erase(text, '\t');
    // Without parameters the placeholders stay in the text as written.
    if (varStr.empty())
        return text;
    // One pass over the template: a parameter (a name from the server, say) that looks like a placeholder is
    // copied as it is, never filled in its turn. Each placeholder is filled where it first occurs.
    std::string out;
    out.reserve(text.size());
    std::vector<bool> used(varStr.size(), false);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t at = text.find("_%", pos);
        if (at == std::string::npos)
            break;
        std::size_t end = at + 2;
        std::size_t index = 0;
        // At most six digits are read, so the index stays at 999999 or below and cannot overflow.
        while (end < text.size() && end - at < 2 + 6 && text[end] >= '0' && text[end] <= '9')
            index = index * 10 + static_cast<std::size_t>(text[end++] - '0');
        const bool mark = end > at + 2 && end < text.size() && text[end] == '_';
        // A rejected mark gives up only its leading underscore, as its closing one may open the
        // next: with one parameter, "_%9_%0_" keeps "_%9" and then fills "_%0_".
        if (!mark || index >= varStr.size() || used[index]) {
            out.append(text, pos, at + 1 - pos);
            pos = at + 1;
            continue;
        }
        used[index] = true;
        out.append(text, pos, at - pos);
        out.append(varStr[index]);
        pos = end + 1;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

std::string LanguagePack::getRandomName(std::int32_t) const
{
    std::vector<std::string> parts;
    for (std::string_view suffix : {"_1", "_2", "_3"}) {
        std::string key = "randomNameSex" + std::string(suffix);
        std::string listText = getString("CreateRolePage", key);
        std::vector<std::string> list;
        std::size_t start = 0;
        // An empty text still yields one empty entry, so the list is never empty and size() - 1
        // below cannot wrap.
        for (;;) {
            std::size_t comma = listText.find(',', start);
            list.push_back(listText.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        double draw = std::clamp(base::Environment::random(), 0.0, 1.0);
        // With 4 names a draw of 0.5 picks index 2; a draw of 1.0 gives 4 and is capped to 3, the
        // last.
        auto index = static_cast<std::size_t>(
            std::min(draw * static_cast<double>(list.size()), static_cast<double>(list.size() - 1)));
        parts.push_back(list[index]);
    }
    // The three parts fill "_%0_", "_%1_" and "_%2_" of the name template, in suffix order.
    return getString("CreateRolePage", "randomName", parts);
}

void DiversityManager::init(std::shared_ptr<const rapidjson::Document> config)
{
    LanguagePack::ofRun().setDocument(std::move(config));
    // The lambda captures no pack, so a pack replaced later is used without registering again.
    base::Environment::setLanguageLookup(
        [](std::string_view section, std::string_view key, std::span<const std::string> args) {
            return getString(section, key, args);
        });
}

const rapidjson::Value* DiversityManager::diversityStrConfig()
{
    LanguagePack* pack = LanguagePack::ofRunIfAny();
    return pack ? pack->document() : nullptr;
}

std::string DiversityManager::getString(std::string_view name, std::string_view subName,
                                        std::span<const std::string> varStr)
{
    LanguagePack* pack = LanguagePack::ofRunIfAny();
    return pack ? pack->getString(name, subName, varStr) : std::string();
}

std::string DiversityManager::getRandomName(std::int32_t sex)
{
    LanguagePack* pack = LanguagePack::ofRunIfAny();
    // Without a pack the draws still happen, as with an empty one.
    return pack ? pack->getRandomName(sex) : LanguagePack().getRandomName(sex);
}

void DiversityManager::clearAll()
{
    if (LanguagePack* pack = LanguagePack::ofRunIfAny())
        pack->clear();
    base::Environment::setLanguageLookup(nullptr);
}

} // namespace kv::ui
