#pragma once

#include <cstdint>
#include <string>

namespace timer {

// A duration text read one character at a time. After each character, Seconds() is what
// ParseTime gives for the text read so far, so that every start of a long text is judged in
// one pass, in time proportional to its length.
class DurationReader {
public:
    void Add(char c);
    // The seconds, or kRejected; the plain form may raise the conversion error.
    std::int32_t Seconds() const;

private:
    // "m:ss" or "h:mm:ss": any non-digit separates fields, at most two separators.
    struct ColonForm {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::uint64_t current = 0;
        int separators = 0;
        void Add(char c);
        std::int32_t Seconds() const;
    };
    // "1h30m", "90s", "2m30": each unit letter at most once, in any order; other characters
    // are skipped without ending the number being read.
    struct LetterForm {
        struct Unit {
            std::uint64_t value = 0;
            int count = 0;
        };
        Unit hours;
        Unit minutes;
        Unit seconds;
        std::uint64_t current = 0;
        bool repeated = false;
        void Add(char c);
        std::int32_t Seconds() const;
    };

    ColonForm colon_;
    LetterForm letters_;
    bool hasColon_ = false;
    bool hasUnitLetter_ = false;
    std::size_t length_ = 0;
    // The start of the text, as much of it as a plain text may have and one character more.
    std::string plainStart_;
};

} // namespace timer
