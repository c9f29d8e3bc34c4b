/*
 * Keeps no words of its own: each call looks up the lists of the run that is current at that
 * moment, so results change with the run. Read calls made without a run return the text or an
 * empty list, and only init leaves a log entry.
 */
#include "base/WordFilter.h"

#include "base/BaseServices.h"
#include "platform/Log.h"

namespace kv::base {
namespace {

// The run's lists; null without a run.
ForbiddenWords* runWords()
{
    BaseServices* run = BaseServices::current();
    return run ? &run->forbiddenWords() : nullptr;
}

} // namespace

void WordFilter::init(const std::vector<std::string>& words)
{
    if (ForbiddenWords* lists = runWords())
        lists->init(words);
    else
        platform::logWarning("WordFilter.init: no run to hold the words; ignored");
}

void WordFilter::clearAll()
{
    // Without a run there is nothing to forget, so the call silently does nothing.
    if (ForbiddenWords* lists = runWords())
        lists->clear();
}

std::string WordFilter::replaceText(std::string_view text)
{
    const ForbiddenWords* lists = runWords();
    return lists ? lists->replaceText(text) : std::string(text);
}

bool WordFilter::isUnlawful(std::string_view str, bool /*enabledRemoteCheck2*/)
{
    const ForbiddenWords* lists = runWords();
    return lists && lists->isUnlawful(str);
}

std::string WordFilter::replaceHTML(std::string_view html)
{
    const ForbiddenWords* lists = runWords();
    return lists ? lists->replaceHTML(html) : std::string(html);
}

const std::vector<std::string>& WordFilter::firstWordArr()
{
    // The function returns a reference, so the empty answer must outlive the call.
    static const std::vector<std::string> none;
    const ForbiddenWords* lists = runWords();
    return lists ? lists->firstWordArr() : none;
}

const std::map<std::string, std::vector<std::string>>& WordFilter::filter()
{
    static const std::map<std::string, std::vector<std::string>> none;
    const ForbiddenWords* lists = runWords();
    // With a run the map comes from that run's lists; do not hold the reference across a change of
    // run.
    return lists ? lists->filter() : none;
}

} // namespace kv::base
