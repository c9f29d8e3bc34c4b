#pragma once
// JSON texts a case writes or reads, as documents.

#include <gtest/gtest.h>

#include <string_view>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"

namespace kv::test {

// The document of a JSON text; a text that does not parse fails the case.
inline rapidjson::Document json(std::string_view text)
{
    rapidjson::Document document;
    EXPECT_EQ(base::JSONUtil::parse(document, text), "") << text;
    return document;
}

} // namespace kv::test
