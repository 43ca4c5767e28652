#pragma once
// The arguments of one script line, taken from the front or from the back. A PATH or TEXT
// that starts with a double quote runs to the closing quote, with \" \\ \n \t inside
// standing for a quote, a backslash, a line break and a tab; otherwise an argument taken
// from the front ends at the next space, and one that is "the rest" keeps its inner spaces.
// Missing or malformed arguments throw ScriptUsageError naming the argument.
#include <string>
#include <string_view>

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
    long Count(const char* name);
    // The last word, which must be `yes` or `no`: whether it is `yes`.
    bool LastChoice(const char* yes, const char* no);
    // Throws unless every argument has been taken.
    void End() const;

    // The text in quotes, escaped as a script would write it.
    static std::string Quote(std::string_view text);
    // The text without the spaces, tabs and line ends around it.
    static std::string_view Trim(std::string_view text);

private:
    static double ToNumber(const std::string& word, const char* name);
    std::string Quoted(const char* name);

    std::string_view rest_;
};
