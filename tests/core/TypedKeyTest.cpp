#include "TypedKey.h"
#include "Exceptions.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace timer {
namespace {

struct Typed {
    const char* name;
    const char* text;
    char key;
    TypedKey verdict;
};

void PrintTo(const Typed& t, std::ostream* os) {
    *os << t.name;
}

class AKeyTypedIntoTheEditor : public testing::TestWithParam<Typed> {};

TEST_P(AKeyTypedIntoTheEditor, IsJudgedOnTheWholeTextWithItAppended) {
    EXPECT_EQ(JudgeTypedKey(GetParam().text, GetParam().key), GetParam().verdict);
}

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

// A pasted text that is no integer cannot be tested without the conversion error, which the
// key handler does not catch.
TEST(AKeyTypedIntoTheEditor, AfterAPastedTextThatIsNoIntegerRaisesTheConversionError) {
    try {
        JudgeTypedKey("abc", '1');
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'abc1' is not a valid integer value");
    }
}

} // namespace
} // namespace timer
