/*
 * Cuts a reference into its two parts once, at construction; "a#" leaves a frame name that is
 * present but empty, unlike "a", which has none.
 */
#include "engine/texture/KvTextureFrameUrd.h"

namespace kv::engine {

KvTextureFrameUrd::KvTextureFrameUrd(std::optional<std::string_view> frameUrd)
{
    if (!frameUrd || frameUrd->empty())
        return;
    const std::string_view text = *frameUrd;
    const auto first = text.find('#');
    m_res = std::string(text.substr(0, first));
    if (first == std::string_view::npos)
        return;
    const std::string_view rest = text.substr(first + 1);
    m_frameName = std::string(rest.substr(0, rest.find('#')));
}

} // namespace kv::engine
