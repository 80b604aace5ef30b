// Strict UTF-8 decoding: good text passes unchanged, every maximal ill-formed subpart becomes
// one U+FFFD. libutfcpp is the independent judge of which byte strings are well formed.
#include <gtest/gtest.h>
#include <utf8.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/text/Utf8.h"

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

bool OnlyScalarValues(const std::u32string& s) {
    return std::none_of(s.begin(), s.end(),
                        [](char32_t c) { return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF); });
}

// Well formed exactly when libutfcpp says so, and then with its code points.
void ExpectAgreesWithLibutfcpp(const std::string& bytes, const std::u32string& decoded) {
    const bool wellFormed = utf8::is_valid(bytes.begin(), bytes.end());
    EXPECT_TRUE(OnlyScalarValues(decoded)) << testing::PrintToString(bytes);
    EXPECT_EQ(engine::EncodeUtf8(decoded) == bytes, wellFormed) << testing::PrintToString(bytes);
    if (wellFormed) {
        std::u32string theirs;
        utf8::utf8to32(bytes.begin(), bytes.end(), std::back_inserter(theirs));
        EXPECT_EQ(decoded, theirs);
    }
}

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, GivesTheCodePointsOrOneReplacementPerBadSubpart) {
    const DecodeCase& c = GetParam();
    const std::u32string decoded = engine::DecodeUtf8(c.bytes);
    EXPECT_EQ(decoded, c.expected);
    ExpectAgreesWithLibutfcpp(c.bytes, decoded);
}

// "\x41" and the like stand for letters right after a hex escape.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Decoding,
    ::testing::Values(
        DecodeCase{"ascii", "Best: 12", U"Best: 12"},
        DecodeCase{"nul_kept", std::string("a\0b", 3), {U'a', 0, U'b'}},
        DecodeCase{"two_byte", "\xC3\xA9", U"\u00E9"}, DecodeCase{"three_byte", "\xE4\xBD\xA0", U"\u4F60"},
        DecodeCase{"four_byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        DecodeCase{"range_edges",
                   "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F"
                   "\xBF\xBF",
                   U"\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF"},
        DecodeCase{"replacement_in_the_text", "\xEF\xBF\xBD", U"\uFFFD"},
        DecodeCase{"lone_continuations", "\x80\xBF", U"\uFFFD\uFFFD"},
        DecodeCase{"overlong_two_byte", "\x61\xC0\xAF\x62", U"a\uFFFD\uFFFDb"},
        DecodeCase{"overlong_three_byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"overlong_four_byte", "\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"surrogates", "\xED\xA0\x80\xED\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"past_u10ffff", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"never_lead_bytes", "\xF5\x80\xFE\xFF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"cut_short_at_the_end", "\xE4\xBD", U"\uFFFD"},
        DecodeCase{"cut_short_four", "\xF0\x9F\x98", U"\uFFFD"},
        DecodeCase{"cut_short_before_ascii", "\xF0\x9F\x98\x61", U"\uFFFDa"},
        DecodeCase{"cut_short_before_a_lead", "\xE4\xE4\xBD\xA0", U"\uFFFD\u4F60"},
        DecodeCase{"one_continuation_too_many", "\xC3\xA9\x80", U"\u00E9\uFFFD"},
        // The standard's own examples of maximal subparts.
        DecodeCase{"truncated_sequences", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
                   U"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
        DecodeCase{"non_shortest_forms", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41",
                   U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDA"},
        DecodeCase{"surrogate_forms", "\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41",
                   U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDA"},
        DecodeCase{"beyond_the_range", "\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42",
                   U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDA\uFFFD\uFFFDB"},
        DecodeCase{"mixed_truncations", "\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41",
                   U"\uFFFD\uFFFD\uFFFD\uFFFDA"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Every string of up to three bytes, and four-byte strings built from the bytes at the edges of
// the ranges: the decoder and libutfcpp agree on what is well formed and on its code points.
TEST(Utf8, AgreesWithLibutfcppOnEveryShortByteString) {
    const auto check = [](const std::string& s) { ExpectAgreesWithLibutfcpp(s, engine::DecodeUtf8(s)); };
    for (int a = 0; a < 256; ++a) {
        check(Bytes({a}));
        for (int b = 0; b < 256; ++b) {
            check(Bytes({a, b}));
            if (a < 0x80) continue;  // an ASCII lead adds nothing the two-byte strings miss
            for (int c = 0; c < 256; ++c) {
                // Only the verdict here: sixteen million expectations would swamp a failure's report.
                const std::string s = Bytes({a, b, c});
                const std::u32string d = engine::DecodeUtf8(s);
                if (!OnlyScalarValues(d) ||
                    (engine::EncodeUtf8(d) == s) != utf8::is_valid(s.begin(), s.end()))
                    ADD_FAILURE() << testing::PrintToString(s);
            }
        }
    }
    const int edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xE0, 0xF4, 0xFF};
    for (int lead = 0xF0; lead <= 0xF4; ++lead)
        for (int b : edges)
            for (int c : edges)
                for (int d : edges) check(Bytes({lead, b, c, d}));
}

TEST(Utf8, EncodingWritesOnlyScalarValues) {
    EXPECT_EQ(engine::EncodeUtf8(U"\u4F60\U0001F600"), "\xE4\xBD\xA0\xF0\x9F\x98\x80");
    EXPECT_EQ(engine::EncodeUtf8(std::u32string{0xD800, U'a', 0x110000}),
              "\xEF\xBF\xBD"
              "a\xEF\xBF\xBD");
}

}  // namespace
