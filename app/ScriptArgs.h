#pragma once
// The arguments of one script line, taken from the front or from the back. A PATH or TEXT
// that starts with a double quote runs to the closing quote, with \" \\ \n \t inside
// standing for a quote, a backslash, a line break and a tab; otherwise an argument taken
// from the front ends at the next space, and one that is "the rest" keeps its inner spaces.
// Missing or malformed arguments throw ScriptUsageError naming the argument.
#include <string>
#include <string_view>

#include "app/Comparison.h"

class ScriptArgs {
public:
    explicit ScriptArgs(std::string_view text);

    bool empty() const { return rest_.empty(); }
    // The first argument.
    std::string Word(const char* name);
    // The last word, never quoted (a number, on/off, down/up).
    std::string LastWord(const char* name);
    // Everything that is left, as one argument; RestAsWritten keeps its quotes.
    std::string Rest(const char* name);
    std::string RestAsWritten(const char* name);
    // The first word as a finite number, or as a whole number from 0.
    double Number(const char* name) { return ToNumber(Word(name), name); }
    // The last word as a number within a float's range.
    float LastFloat(const char* name);
    // The first (or the last) word as a whole number from 0.
    long Count(const char* name) { return ToCount(Word(name), name); }
    long LastCount(const char* name) { return ToCount(LastWord(name), name); }
    // The last word, which must be `yes` or `no`: whether it is `yes`.
    bool LastChoice(const char* yes, const char* no);
    // The last words as a comparison of `count` numbers (Comparison.h): "V..", "= V..",
    // "< V..", "> V.." or "~ V.. TOL"; `_` for a value that asks nothing when `count` > 1.
    Comparison LastComparison(int count);
    // Whether the text left starts as a comparison does ("= ", "~ ", "< ", "> ").
    bool StartsWithComparison() const;
    // Throws unless every argument has been taken.
    void End() const;

    // The text in quotes, escaped as a script would write it.
    static std::string Quote(std::string_view text);
    // The text without the spaces, tabs and line ends around it.
    static std::string_view Trim(std::string_view text);

private:
    static double ToNumber(const std::string& word, const char* name);
    static long ToCount(const std::string& word, const char* name);
    std::string Quoted(const char* name);

    std::string_view rest_;
};
