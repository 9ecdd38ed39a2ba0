/*
 * Checks which keys may go into the timer's editor and which whole texts could have been typed
 * there. Tables of rows feed JudgeTypedKey, which takes the text so far and one key, and
 * IsTypeableTime, which takes a complete text. A randomized test ties the two together: the answer
 * for a whole text must equal what TypedOneByOne finds by judging it key by key. The last test
 * pins the exception raised by a text that cannot be read as an integer.
 */
#include "TypedKey.h"
#include "Exceptions.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

namespace timer {
namespace {

struct Typed {
    const char* name;
    // The editor's content before the key arrives; the key itself is not part of it.
    const char* text;
    char key;
    TypedKey verdict;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const Typed& t, std::ostream* os) {
    *os << t.name;
}

class AKeyTypedIntoTheEditor : public testing::TestWithParam<Typed> {};

TEST_P(AKeyTypedIntoTheEditor, IsJudgedOnTheWholeTextWithItAppended) {
    EXPECT_EQ(JudgeTypedKey(GetParam().text, GetParam().key), GetParam().verdict);
}

// Two rows mark the digit limit: after "123456789" a tenth digit is refused, yet after
// "123456789s" a digit still goes in, because digits behind the seconds letter are dropped.
// Backspace passes even after the invalid "1h1h", so a bad text can still be corrected.
INSTANTIATE_TEST_SUITE_P(
    Keys, AKeyTypedIntoTheEditor,
    testing::Values(Typed{"a second unit letter", "2m30s", 'm', TypedKey::Swallow},
                    Typed{"a digit after seconds", "2m30s", '5', TypedKey::Insert},
                    Typed{"a colon after a unit letter", "1h", ':', TypedKey::Swallow},
                    Typed{"a unit letter after a colon", "1:30", 'h', TypedKey::Swallow},
                    Typed{"a tenth plain digit", "123456789", '0', TypedKey::Swallow},
                    Typed{"a digit dropped after seconds", "123456789s", '1', TypedKey::Insert},
                    Typed{"a first digit", "", '7', TypedKey::Insert},
                    Typed{"a unit letter alone", "", 'm', TypedKey::Insert},
                    Typed{"an upper case unit letter", "5", 'M', TypedKey::Swallow},
                    Typed{"a blank", "5", ' ', TypedKey::Swallow},
                    Typed{"escape", "5", '\x1b', TypedKey::Swallow},
                    Typed{"a character outside the single byte range", "5", '\x7f',
                          TypedKey::Swallow},
                    Typed{"backspace into an invalid text", "1h1h", '\b', TypedKey::Insert},
                    Typed{"enter", "2m30s", '\r', TypedKey::EndEntry}),
    [](const auto& info) { return RowLabel(info.param.name); });

struct Typeable {
    const char* name;
    const char* text;
    bool typeable;
};

void PrintTo(const Typeable& t, std::ostream* os) {
    *os << t.name;
}

class ATextTypedIntoTheEmptyEditor : public testing::TestWithParam<Typeable> {};

TEST_P(ATextTypedIntoTheEmptyEditor, IsTakenAsItIsOnlyWhenEveryCharacterGoesIn) {
    EXPECT_EQ(IsTypeableTime(GetParam().text), GetParam().typeable);
}

// The zeros are refused for their number, not their value: the plain start before the s is already
// too long. The backspace row is false although the key filter lets backspace through, because it
// removes a character instead of joining the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ATextTypedIntoTheEmptyEditor,
    testing::Values(Typeable{"unit letters", "2m30s", true}, Typeable{"colons", "1:02:03", true},
                    Typeable{"a unit letter alone", "h", true}, Typeable{"empty", "", false},
                    Typeable{"a repeated unit letter", "1h1h", false},
                    Typeable{"a blank the filter swallows", "1 2s", false},
                    Typeable{"a start the filter swallows", "0000000000s", false},
                    Typeable{"a backspace, which edits", "5h\b", false},
                    Typeable{"enter, which ends the entry", "5\r", false}),
    [](const auto& info) { return RowLabel(info.param.name); });

struct LongText {
    const char* name;
    // Owned as a string, since the rows build their text at run time.
    std::string text;
    bool typeable;
};

void PrintTo(const LongText& t, std::ostream* os) {
    *os << t.name;
}

class ALongTextTypedIntoTheEmptyEditor : public testing::TestWithParam<LongText> {};

// Judged in one pass: the judge that read every start of the text again took minutes on these.
TEST_P(ALongTextTypedIntoTheEmptyEditor, IsJudgedLikeAShortOne) {
    EXPECT_EQ(IsTypeableTime(GetParam().text), GetParam().typeable);
}

constexpr std::size_t kMillion = 1'000'000;

// The rows come as contrasts: endless nines pass after "1s" but not after "0s", and endless zeros
// pass behind a colon but not as a plain number.
INSTANTIATE_TEST_SUITE_P(Texts, ALongTextTypedIntoTheEmptyEditor,
                         testing::Values(LongText{"digits dropped after seconds",
                                                  "1s" + std::string(kMillion, '9'), true},
                                         LongText{"digits after zero seconds, too many seconds",
                                                  "0s" + std::string(kMillion, '9'), false},
                                         LongText{"leading zeros of a colon field",
                                                  "1:" + std::string(kMillion, '0') + "5", true},
                                         LongText{"a plain start too long",
                                                  std::string(kMillion, '0') + "s", false},
                                         LongText{"a unit letter repeated at the end",
                                                  "1h" + std::string(kMillion, '0') + "h", false}),
                         [](const auto& info) { return RowLabel(info.param.name); });

// What the editor would do with the text typed into it, character by character: each judged
// on the whole text before it.
bool TypedOneByOne(std::string_view text) {
    // The loop below would run zero times and return true for an empty text, while IsTypeableTime
    // answers false for it.
    if (text.empty()) {
        return false;
    }
    // For "2m" the calls are ("", '2') and then ("2", 'm').
    for (std::size_t typed = 0; typed < text.size(); ++typed) {
        // JudgeTypedKey answers Insert for backspace, so it has to be ruled out separately here.
        if (text[typed] == '\b' ||
            JudgeTypedKey(text.substr(0, typed), text[typed]) != TypedKey::Insert) {
            return false;
        }
    }
    return true;
}

TEST(ATextTypedIntoTheEmptyEditor, IsTakenExactlyWhenTypingItKeyByKeyWouldTakeIt) {
    // Mostly the characters that may go in, so that many texts get far; sometimes others.
    const std::string_view often = "0123456789:hms";
    const std::string_view rarely = "09 +-$x.H\b\r";
    // The fixed seed gives the same texts in every run, so a mismatch can be reproduced.
    std::mt19937 random(20261215);
    for (int round = 0; round < 100'000; ++round) {
        // Lengths run from 0 to 23, so the empty text is drawn too.
        std::string text(random() % 24, '\0');
        for (char& c : text) {
            c = random() % 16 == 0 ? rarely[random() % rarely.size()]
                                   : often[random() % often.size()];
        }
        ASSERT_EQ(IsTypeableTime(text), TypedOneByOne(text)) << "'" << text << "'";
    }
}

// A pasted text that is no integer cannot be tested without the conversion error, which the
// key handler does not catch.
TEST(AKeyTypedIntoTheEditor, AfterAPastedTextThatIsNoIntegerRaisesTheConversionError) {
    try {
        JudgeTypedKey("abc", '1');
        // Reached only if nothing was thrown; an exception of another type fails the test as well.
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        // The message quotes "abc1", which shows that the key was appended before the conversion.
        EXPECT_STREQ(error.what(), "'abc1' is not a valid integer value");
    }
}

} // namespace
} // namespace timer
