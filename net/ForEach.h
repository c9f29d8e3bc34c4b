/*
 * Applies a macro to each item of an argument list entirely during preprocessing, which is how the
 * record macros in net/FieldTable.h turn one list of field tuples into members, table bindings and
 * scanner types. The list is counted first, the count is pasted onto a name prefix to select a
 * chain macro, and that macro handles one item and passes the rest to the next lower number. Items
 * come out in the order given, with nothing put between them, so a macro that needs commas must
 * supply its own, as KV_FIELD_BINDING_ and KV_FIELD_BODY_ do. An empty list expands to nothing.
 */
#pragma once

// KV_FOR_EACH(M, a, b, c) expands to `M a M b M c`: each argument, usually a parenthesised tuple, becomes
// the argument list of M. Up to 64 arguments; a longer list does not compile.
// A fixed chain rather than recursion through deferred expansion: the preprocessor scans each argument a
// few times instead of a few hundred, which the catalogue's headers, included widely, would pay for.
#define KV_FOR_EACH(M, ...) __VA_OPT__(KV_FOR_EACH_CAT_(KV_FOR_EACH_N, KV_FOR_EACH_COUNT_(__VA_ARGS__))(M, __VA_ARGS__))

// The extra step lets the count expand before it is pasted, because operands of ## are not
// macro-expanded. Pasting directly would join the prefix to the name KV_FOR_EACH_COUNT_ rather
// than to a number such as 3.
#define KV_FOR_EACH_CAT_(a, b) KV_FOR_EACH_CAT2_(a, b)
#define KV_FOR_EACH_CAT2_(a, b) a##b
// Puts the descending numbers after the caller's items, so each item pushes them one place to the
// right and the 65th argument overall equals the item count. With three items, 62 numbers are
// needed to reach place 65, and the 62nd is 3. A parenthesised tuple counts as one item, since its
// inner commas do not separate arguments. An empty list would count as 1, which is why KV_FOR_EACH
// guards it with __VA_OPT__.
#define KV_FOR_EACH_COUNT_(...)                                                                                        \
    KV_FOR_EACH_PICK_(__VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, \
                      43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20,  \
                      19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
// Yields its 65th argument, `n`, and drops the rest. The 64 placeholders must match the first
// number in the list above.
#define KV_FOR_EACH_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20,   \
                          _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38,    \
                          _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56,    \
                          _57, _58, _59, _60, _61, _62, _63, _64, n, ...)                                              \
    n

// Ends the chain. `M x` becomes a call of M only when `x` is parenthesised.
#define KV_FOR_EACH_N1(M, x) M x
// Each link has its own name because a macro is not expanded again inside its own expansion. For
// the same reason M's own body cannot use KV_FOR_EACH.
#define KV_FOR_EACH_N2(M, x, ...) M x KV_FOR_EACH_N1(M, __VA_ARGS__)
#define KV_FOR_EACH_N3(M, x, ...) M x KV_FOR_EACH_N2(M, __VA_ARGS__)
#define KV_FOR_EACH_N4(M, x, ...) M x KV_FOR_EACH_N3(M, __VA_ARGS__)
#define KV_FOR_EACH_N5(M, x, ...) M x KV_FOR_EACH_N4(M, __VA_ARGS__)
#define KV_FOR_EACH_N6(M, x, ...) M x KV_FOR_EACH_N5(M, __VA_ARGS__)
#define KV_FOR_EACH_N7(M, x, ...) M x KV_FOR_EACH_N6(M, __VA_ARGS__)
#define KV_FOR_EACH_N8(M, x, ...) M x KV_FOR_EACH_N7(M, __VA_ARGS__)
#define KV_FOR_EACH_N9(M, x, ...) M x KV_FOR_EACH_N8(M, __VA_ARGS__)
#define KV_FOR_EACH_N10(M, x, ...) M x KV_FOR_EACH_N9(M, __VA_ARGS__)
#define KV_FOR_EACH_N11(M, x, ...) M x KV_FOR_EACH_N10(M, __VA_ARGS__)
#define KV_FOR_EACH_N12(M, x, ...) M x KV_FOR_EACH_N11(M, __VA_ARGS__)
#define KV_FOR_EACH_N13(M, x, ...) M x KV_FOR_EACH_N12(M, __VA_ARGS__)
#define KV_FOR_EACH_N14(M, x, ...) M x KV_FOR_EACH_N13(M, __VA_ARGS__)
#define KV_FOR_EACH_N15(M, x, ...) M x KV_FOR_EACH_N14(M, __VA_ARGS__)
#define KV_FOR_EACH_N16(M, x, ...) M x KV_FOR_EACH_N15(M, __VA_ARGS__)
#define KV_FOR_EACH_N17(M, x, ...) M x KV_FOR_EACH_N16(M, __VA_ARGS__)
#define KV_FOR_EACH_N18(M, x, ...) M x KV_FOR_EACH_N17(M, __VA_ARGS__)
#define KV_FOR_EACH_N19(M, x, ...) M x KV_FOR_EACH_N18(M, __VA_ARGS__)
#define KV_FOR_EACH_N20(M, x, ...) M x KV_FOR_EACH_N19(M, __VA_ARGS__)
#define KV_FOR_EACH_N21(M, x, ...) M x KV_FOR_EACH_N20(M, __VA_ARGS__)
#define KV_FOR_EACH_N22(M, x, ...) M x KV_FOR_EACH_N21(M, __VA_ARGS__)
#define KV_FOR_EACH_N23(M, x, ...) M x KV_FOR_EACH_N22(M, __VA_ARGS__)
#define KV_FOR_EACH_N24(M, x, ...) M x KV_FOR_EACH_N23(M, __VA_ARGS__)
#define KV_FOR_EACH_N25(M, x, ...) M x KV_FOR_EACH_N24(M, __VA_ARGS__)
#define KV_FOR_EACH_N26(M, x, ...) M x KV_FOR_EACH_N25(M, __VA_ARGS__)
#define KV_FOR_EACH_N27(M, x, ...) M x KV_FOR_EACH_N26(M, __VA_ARGS__)
#define KV_FOR_EACH_N28(M, x, ...) M x KV_FOR_EACH_N27(M, __VA_ARGS__)
#define KV_FOR_EACH_N29(M, x, ...) M x KV_FOR_EACH_N28(M, __VA_ARGS__)
#define KV_FOR_EACH_N30(M, x, ...) M x KV_FOR_EACH_N29(M, __VA_ARGS__)
#define KV_FOR_EACH_N31(M, x, ...) M x KV_FOR_EACH_N30(M, __VA_ARGS__)
#define KV_FOR_EACH_N32(M, x, ...) M x KV_FOR_EACH_N31(M, __VA_ARGS__)
#define KV_FOR_EACH_N33(M, x, ...) M x KV_FOR_EACH_N32(M, __VA_ARGS__)
#define KV_FOR_EACH_N34(M, x, ...) M x KV_FOR_EACH_N33(M, __VA_ARGS__)
#define KV_FOR_EACH_N35(M, x, ...) M x KV_FOR_EACH_N34(M, __VA_ARGS__)
#define KV_FOR_EACH_N36(M, x, ...) M x KV_FOR_EACH_N35(M, __VA_ARGS__)
#define KV_FOR_EACH_N37(M, x, ...) M x KV_FOR_EACH_N36(M, __VA_ARGS__)
#define KV_FOR_EACH_N38(M, x, ...) M x KV_FOR_EACH_N37(M, __VA_ARGS__)
#define KV_FOR_EACH_N39(M, x, ...) M x KV_FOR_EACH_N38(M, __VA_ARGS__)
#define KV_FOR_EACH_N40(M, x, ...) M x KV_FOR_EACH_N39(M, __VA_ARGS__)
#define KV_FOR_EACH_N41(M, x, ...) M x KV_FOR_EACH_N40(M, __VA_ARGS__)
#define KV_FOR_EACH_N42(M, x, ...) M x KV_FOR_EACH_N41(M, __VA_ARGS__)
#define KV_FOR_EACH_N43(M, x, ...) M x KV_FOR_EACH_N42(M, __VA_ARGS__)
#define KV_FOR_EACH_N44(M, x, ...) M x KV_FOR_EACH_N43(M, __VA_ARGS__)
#define KV_FOR_EACH_N45(M, x, ...) M x KV_FOR_EACH_N44(M, __VA_ARGS__)
#define KV_FOR_EACH_N46(M, x, ...) M x KV_FOR_EACH_N45(M, __VA_ARGS__)
#define KV_FOR_EACH_N47(M, x, ...) M x KV_FOR_EACH_N46(M, __VA_ARGS__)
#define KV_FOR_EACH_N48(M, x, ...) M x KV_FOR_EACH_N47(M, __VA_ARGS__)
#define KV_FOR_EACH_N49(M, x, ...) M x KV_FOR_EACH_N48(M, __VA_ARGS__)
#define KV_FOR_EACH_N50(M, x, ...) M x KV_FOR_EACH_N49(M, __VA_ARGS__)
#define KV_FOR_EACH_N51(M, x, ...) M x KV_FOR_EACH_N50(M, __VA_ARGS__)
#define KV_FOR_EACH_N52(M, x, ...) M x KV_FOR_EACH_N51(M, __VA_ARGS__)
#define KV_FOR_EACH_N53(M, x, ...) M x KV_FOR_EACH_N52(M, __VA_ARGS__)
#define KV_FOR_EACH_N54(M, x, ...) M x KV_FOR_EACH_N53(M, __VA_ARGS__)
#define KV_FOR_EACH_N55(M, x, ...) M x KV_FOR_EACH_N54(M, __VA_ARGS__)
#define KV_FOR_EACH_N56(M, x, ...) M x KV_FOR_EACH_N55(M, __VA_ARGS__)
#define KV_FOR_EACH_N57(M, x, ...) M x KV_FOR_EACH_N56(M, __VA_ARGS__)
#define KV_FOR_EACH_N58(M, x, ...) M x KV_FOR_EACH_N57(M, __VA_ARGS__)
#define KV_FOR_EACH_N59(M, x, ...) M x KV_FOR_EACH_N58(M, __VA_ARGS__)
#define KV_FOR_EACH_N60(M, x, ...) M x KV_FOR_EACH_N59(M, __VA_ARGS__)
#define KV_FOR_EACH_N61(M, x, ...) M x KV_FOR_EACH_N60(M, __VA_ARGS__)
#define KV_FOR_EACH_N62(M, x, ...) M x KV_FOR_EACH_N61(M, __VA_ARGS__)
#define KV_FOR_EACH_N63(M, x, ...) M x KV_FOR_EACH_N62(M, __VA_ARGS__)
// Raising the limit takes a further link here, a further placeholder in KV_FOR_EACH_PICK_ and a
// higher first number in KV_FOR_EACH_COUNT_, all together.
#define KV_FOR_EACH_N64(M, x, ...) M x KV_FOR_EACH_N63(M, __VA_ARGS__)
