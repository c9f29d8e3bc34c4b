/*
 * Encodes every catalogued message and record, decodes the bytes and compares the two ends. Both
 * tests make three instances per class: one filled with samples, one to decode into, and one left
 * untouched to supply the defaults; checkRoundTrip compares them. A message is decoded into an
 * instance that CommandSet makes from the message code, so the registration is exercised along
 * with the fields. Records are also read back in their nested form.
 */
#include <gtest/gtest.h>

#include "net/CommandSet.h"
#include "net/DIYCommand.h"
#include "net/messages/AllMessages.h"
#include "tests/net/messages/SampleFiller.h"

namespace kv::net::messages {
namespace {

using Bytes = std::vector<std::uint8_t>;
Bytes bytesOf(const ByteArray& b) { return {b.bytes().begin(), b.bytes().end()}; }

// Fills every field, encodes, decodes into a fresh instance and checks that each field arrived and differs
// from the default, so a field that was skipped, mis-sized or sign-swapped shows by name.
void checkRoundTrip(DIYObject& filled, DIYObject& decoded, const DIYObject& fresh)
{
    test::fillSample(filled);
    ByteArrayEx body = filled.toBytes();
    const Bytes sent = bytesOf(body);
    body.setPosition(0);
    decoded.fromBytes(body);
    EXPECT_EQ(body.bytesAvailable(), 0u) << "body not read to its end";
    // Encoding the decoded object again catches a value that was read with the right length but
    // stored wrongly.
    EXPECT_EQ(bytesOf(decoded.toBytes()), sent);
    for (const auto& binding : filled.fieldTable().bindings()) {
        SCOPED_TRACE(binding.field.getDefinition());
        const Bytes arrived = test::fieldBytes(decoded, binding);
        EXPECT_EQ(arrived, test::fieldBytes(filled, binding));
        EXPECT_NE(arrived, test::fieldBytes(fresh, binding)) << "sample equals the default";
    }
}

TEST(CatalogueRoundTrip, EveryMessageWithEveryFieldSet)
{
    CommandSet commands;
    registerAllMessages(commands);
    int empty = 0;
    for (const auto& c : allMessageClasses()) {
        SCOPED_TRACE(std::string(c.classPath));
        const auto filled = std::dynamic_pointer_cast<DIYCommand>(c.create());
        // ASSERT ends the test here, because the pointers are dereferenced further down.
        ASSERT_TRUE(filled);
        const auto decoded = std::dynamic_pointer_cast<DIYCommand>(commands.newCommandClass(filled->code()));
        ASSERT_TRUE(decoded);
        const auto fresh = std::dynamic_pointer_cast<DIYCommand>(c.create());
        checkRoundTrip(*filled, *decoded, *fresh);

        if (filled->getFieldList().empty()) {
            ++empty;
            EXPECT_EQ(fresh->toBytes().length(), 0u);
            // A message without fields must also decode from a buffer that holds nothing.
            ByteArrayEx nothing;
            decoded->fromBytes(nothing);
        }
    }
    // Tied to the catalogue: adding or removing a message without fields means changing this
    // number.
    EXPECT_EQ(empty, 20);
}

TEST(CatalogueRoundTrip, EveryRecordWithEveryFieldSet)
{
    for (const auto& c : allRecordClasses()) {
        SCOPED_TRACE(std::string(c.classPath));
        const auto filled = c.create();
        const auto decoded = c.create();
        const auto fresh = c.create();
        checkRoundTrip(*filled, *decoded, *fresh);

        // Nested form: 16-bit length, then the body.
        ByteArrayEx nested;
        filled->writeTo(nested);
        nested.setPosition(0);
        const auto again = c.create();
        EXPECT_TRUE(again->readFrom(nested));
        EXPECT_EQ(bytesOf(again->toBytes()), bytesOf(filled->toBytes()));
    }
}

} // namespace
} // namespace kv::net::messages
