#include "app/ScriptArgs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "app/ScriptError.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string_view ScriptArgs::Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// rest_ is a view into the caller's text, which must outlive this object; the arguments handed out
// are copies.
ScriptArgs::ScriptArgs(std::string_view text) : rest_(Trim(text)) {}

std::string ScriptArgs::Word(const char* name) {
    if (rest_.empty()) throw ScriptUsageError(std::string("missing ") + name);
    if (rest_.front() == '"') return Quoted(name);
    size_t end = 0;
    while (end < rest_.size() && !IsSpace(rest_[end]))
        ++end;
    std::string word(rest_.substr(0, end));
    rest_ = Trim(rest_.substr(end));
    return word;
}

// Scans back to the last space and ignores quotes. From `Canvas/Paint Bar 0.5` it takes 0.5 and
// leaves `Canvas/Paint Bar` for Rest.
std::string ScriptArgs::LastWord(const char* name) {
    if (rest_.empty()) throw ScriptUsageError(std::string("missing ") + name);
    size_t start = rest_.size();
    while (start > 0 && !IsSpace(rest_[start - 1]))
        --start;
    std::string word(rest_.substr(start));
    rest_ = Trim(rest_.substr(0, start));
    return word;
}

std::string ScriptArgs::Rest(const char* name) {
    if (rest_.empty()) throw ScriptUsageError(std::string("missing ") + name);
    if (rest_.front() == '"') {
        std::string text = Quoted(name);
        // A quoted argument must be the whole rest; `"Buy" now` is refused instead of dropping
        // "now".
        if (!rest_.empty()) throw ScriptUsageError(std::string("more after the quoted ") + name);
        return text;
    }
    return RestAsWritten(name);
}

float ScriptArgs::LastFloat(const char* name) {
    const std::string word = LastWord(name);
    const double v = ToNumber(word, name);
    // Tested while still a double: 1e39 is finite there, but converting it to float would be
    // undefined.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        throw ScriptUsageError(std::string(name) +
                               " is beyond the range of a float: " + Quote(word));
    return static_cast<float>(v);
}

long ScriptArgs::ToCount(const std::string& word, const char* name) {
    long n = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc() || end != word.data() + word.size() || n < 0)
        throw ScriptUsageError(std::string(name) + " must be a whole number from 0, not " +
                               Quote(word));
    return n;
}

bool ScriptArgs::LastChoice(const char* yes, const char* no) {
    const std::string name = std::string(yes) + "|" + no;
    const std::string word = LastWord(name.c_str());
    if (word == yes) return true;
    if (word == no) return false;
    throw ScriptUsageError("expected " + name + ", not " + Quote(word));
}

double ScriptArgs::ToNumber(const std::string& word, const char* name) {
    double v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v))
        throw ScriptUsageError(std::string(name) + " must be a number, not " + Quote(word));
    return v;
}

std::string ScriptArgs::RestAsWritten(const char* name) {
    if (rest_.empty()) throw ScriptUsageError(std::string("missing ") + name);
    std::string text(rest_);
    rest_ = {};
    return text;
}

Comparison ScriptArgs::LastComparison(int count) {
    // The last count + 2 words at most, last first, to see which form the line takes.
    ScriptArgs ahead = *this;
    std::vector<std::string> last;
    for (int i = 0; i < count + 2 && !ahead.empty(); ++i)
        last.push_back(ahead.LastWord("VALUE"));
    const auto wordAt = [&](int fromEnd) {
        return fromEnd < int(last.size()) ? last[fromEnd] : "";
    };
    Comparison c;
    int taken = count;
    if (wordAt(count + 1) == "~") {
        c.op = Comparison::Op::Within;
        taken = count + 2;
    } else if (const std::string op = wordAt(count); op == "=" || op == "<" || op == ">") {
        c.op = op == "="   ? Comparison::Op::Equal
               : op == "<" ? Comparison::Op::Below
                           : Comparison::Op::Above;
        taken = count + 1;
    }
    if (c.op == Comparison::Op::Within) {
        c.tolerance = ToNumber(LastWord("TOL"), "TOL");
        if (c.tolerance < 0) throw ScriptUsageError("TOL must not be below 0");
    }
    c.values.resize(count);
    for (int i = count - 1; i >= 0; --i) {
        const std::string word = LastWord("VALUE");
        if (word == "_" && count > 1) continue;
        c.values[i] = ToNumber(word, "VALUE");
    }
    if (taken > count) LastWord("the comparison");
    return c;
}

bool ScriptArgs::StartsWithComparison() const {
    return rest_.size() > 1 &&
           (rest_[0] == '=' || rest_[0] == '~' || rest_[0] == '<' || rest_[0] == '>') &&
           IsSpace(rest_[1]);
}

void ScriptArgs::End() const {
    if (!rest_.empty())
        throw ScriptUsageError("unexpected " + Quote(rest_) + " at the end of the line");
}

// Expects rest_ to start with the opening quote, which i = 1 steps over. A backslash before a
// character other than the four known ones is kept as it stands.
std::string ScriptArgs::Quoted(const char* name) {
    std::string text;
    size_t i = 1;
    for (; i < rest_.size() && rest_[i] != '"'; ++i) {
        char c = rest_[i];
        if (c == '\\' && i + 1 < rest_.size()) {
            const char next = rest_[i + 1];
            if (next == '"' || next == '\\') {
                c = next;
                ++i;
            } else if (next == 'n' || next == 't') {
                c = next == 'n' ? '\n' : '\t';
                ++i;
            }
        }
        text += c;
    }
    // The loop ran out without meeting a quote. An escaped quote does not close the text, so
    // `"abc\"` ends here too.
    if (i == rest_.size()) throw ScriptUsageError(std::string("no closing quote in ") + name);
    const std::string_view after = rest_.substr(i + 1);
    // `"A"B` would otherwise be read as two arguments with no space between them.
    if (!after.empty() && !IsSpace(after.front()))
        throw ScriptUsageError(std::string("text straight after the closing quote of ") + name);
    rest_ = Trim(after);
    return text;
}

// The reverse of Quoted: it escapes the same four characters, so text from an error message can be
// pasted back into a script.
std::string ScriptArgs::Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}
