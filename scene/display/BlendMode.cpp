/*
 * Maps blend-mode names to pairs of source and destination factors. Lookup and registration share
 * one pair of static tables, so a registered mode is visible to every later lookup.
 */
#include "scene/display/BlendMode.h"

namespace kv::scene {

using platform::BlendFactor;

// Built on the first call and changeable afterwards. Premultiplied colours already contain their
// alpha, so "normal" takes the source by ONE there: at alpha 0.5, a straight 0.8 is scaled to 0.4,
// while a premultiplied 0.4 is used as it is.
BlendMode::Table* BlendMode::blendFactors()
{
    // Index 0: straight alpha; index 1: premultiplied alpha. The program's modes: code registers them.
    static Table tables[2] = {
        {
            {"none", {BlendFactor::ONE, BlendFactor::ZERO}},
            {"normal", {BlendFactor::SOURCE_ALPHA, BlendFactor::ONE_MINUS_SOURCE_ALPHA}},
            {"add", {BlendFactor::SOURCE_ALPHA, BlendFactor::DESTINATION_ALPHA}},
            {"multiply", {BlendFactor::DESTINATION_COLOR, BlendFactor::ONE_MINUS_SOURCE_ALPHA}},
            {"screen", {BlendFactor::SOURCE_ALPHA, BlendFactor::ONE}},
            {"erase", {BlendFactor::ZERO, BlendFactor::ONE_MINUS_SOURCE_ALPHA}},
            {"below", {BlendFactor::ONE_MINUS_DESTINATION_ALPHA, BlendFactor::DESTINATION_ALPHA}},
        },
        {
            {"none", {BlendFactor::ONE, BlendFactor::ZERO}},
            {"normal", {BlendFactor::ONE, BlendFactor::ONE_MINUS_SOURCE_ALPHA}},
            {"add", {BlendFactor::ONE, BlendFactor::ONE}},
            {"multiply", {BlendFactor::DESTINATION_COLOR, BlendFactor::ONE_MINUS_SOURCE_ALPHA}},
            {"screen", {BlendFactor::ONE, BlendFactor::ONE_MINUS_SOURCE_COLOR}},
            {"erase", {BlendFactor::ZERO, BlendFactor::ONE_MINUS_SOURCE_ALPHA}},
            {"below", {BlendFactor::ONE_MINUS_DESTINATION_ALPHA, BlendFactor::DESTINATION_ALPHA}},
        },
    };
    return tables;
}

const BlendMode::Factors& BlendMode::getBlendFactors(std::string_view mode, bool premultipliedAlpha)
{
    const Table& table = blendFactors()[premultipliedAlpha ? 1 : 0];
    // The table's transparent comparison finds a string_view without building a string.
    auto it = table.find(mode);
    if (it == table.end())
        throw base::ArgumentError("Invalid blend mode");
    // The reference points into the table, so registering the same name again changes what it
    // shows.
    return it->second;
}

void BlendMode::registerMode(const std::string& name, BlendFactor sourceFactor, BlendFactor destFactor,
                             bool premultipliedAlpha)
{
    Table* tables = blendFactors();
    tables[premultipliedAlpha ? 1 : 0][name] = {sourceFactor, destFactor};
    Table& other = tables[premultipliedAlpha ? 0 : 1];
    // A new name works for both kinds of alpha at once, while re-registering "add" as
    // premultiplied leaves its straight entry alone.
    if (other.find(name) == other.end())
        other[name] = {sourceFactor, destFactor};
}

} // namespace kv::scene
