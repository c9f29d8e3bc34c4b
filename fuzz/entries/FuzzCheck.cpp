/*
 * Reports a broken invariant by ending the process, holds the switch for pending faults, and
 * compares two values by walking them together. The comparison settles numbers first, then
 * requires equal kinds, and calls itself for the items of arrays and objects, handing the number
 * rule down.
 */
#include "fuzz/entries/FuzzCheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kv::fuzz {
namespace {

bool g_passOverPendingFaults = true;

} // namespace

void setPassOverPendingFaults(bool pass) { g_passOverPendingFaults = pass; }

bool passOverPendingFaults() { return g_passOverPendingFaults; }

void fuzzCheck(bool holds, const char* invariant)
{
    if (holds)
        return;
    // Standard error is unbuffered, so the message is out before abort(), which need not flush
    // streams.
    std::fprintf(stderr, "fuzz invariant broken: %s\n", invariant);
    std::abort();
}

bool sameValue(const base::Value& a, const base::Value& b, bool numbersByValue)
{
    using Kind = base::Value::Kind;
    // Without numbersByValue, integer 1 and double 1.0 skip this branch and differ by kind below.
    if (a.isNumber() && b.isNumber() && (numbersByValue || a.kind() == b.kind())) {
        // Compared as integers because doubles cannot tell 9007199254740993 from 9007199254740992.
        if (a.isInteger() && b.isInteger())
            return a.toInt64() == b.toInt64();
        const double x = a.toNumber();
        const double y = b.toNumber();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case Kind::ByteArray: {
        const auto x = a.byteArray();
        const auto y = b.byteArray();
        return (!x && !y) || (x && y && *x == *y);
    }
    case Kind::Array: {
        const auto x = a.arrayItems();
        const auto y = b.arrayItems();
        if (!x || !y)
            return !x && !y;
        if (x->size() != y->size())
            return false;
        for (std::size_t i = 0; i < x->size(); ++i) {
            if (!sameValue((*x)[i], (*y)[i], numbersByValue))
                return false;
        }
        return true;
    }
    case Kind::Object: {
        const auto x = a.objectEntries();
        const auto y = b.objectEntries();
        if (!x || !y)
            return !x && !y;
        if (x->className != y->className || x->size() != y->size())
            return false;
        // Entries are compared by position, so the same members in another order count as
        // different.
        const auto& left = x->entries();
        const auto& right = y->entries();
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (left[i].first != right[i].first || !sameValue(left[i].second, right[i].second, numbersByValue))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace kv::fuzz
