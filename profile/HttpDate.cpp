#include "profile/HttpDate.h"

#include <array>
#include <limits>

namespace {

constexpr std::array<std::string_view, 7> kDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                   "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The index of the name the word is, whole or by its first three letters, in any letter
// case; -1 for none.
template <size_t N>
int NameIndex(const std::array<std::string_view, N>& names, std::string_view word) {
    for (size_t i = 0; i < N; ++i)
        if (SameLetters(word, names[i]) || SameLetters(word, names[i].substr(0, 3)))
            return static_cast<int>(i);
    return -1;
}

// Reads the text left to right; any mismatch leaves it failed.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && rest_.empty(); }
    bool NextIsDigit() const { return ok_ && !rest_.empty() && IsDigit(rest_[0]); }
    bool NextIs(char c) const { return ok_ && !rest_.empty() && rest_[0] == c; }

    // Any run of spaces and tabs; true if there was one.
    bool Blanks() {
        size_t n = 0;
        while (n < rest_.size() && (rest_[n] == ' ' || rest_[n] == '\t'))
            ++n;
        rest_.remove_prefix(n);
        return n > 0;
    }
    Reader& NeedBlanks() {
        if (ok_ && !Blanks()) ok_ = false;
        return *this;
    }
    Reader& Char(char c) {
        if (NextIs(c))
            rest_.remove_prefix(1);
        else
            ok_ = false;
        return *this;
    }
    // A run of min to max decimal digits.
    Reader& Number(size_t min, size_t max, int& out, size_t* digits = nullptr) {
        size_t n = 0;
        out = 0;
        while (ok_ && n < rest_.size() && IsDigit(rest_[n]) && n <= max) {
            out = out * 10 + (rest_[n] - '0');
            ++n;
        }
        if (!ok_ || n < min || n > max) {
            ok_ = false;
            return *this;
        }
        rest_.remove_prefix(n);
        if (digits) *digits = n;
        return *this;
    }
    // A word of letters.
    std::string_view Word() {
        size_t n = 0;
        while (ok_ && n < rest_.size() && IsLetter(rest_[n]))
            ++n;
        std::string_view word = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return word;
    }
    // Exactly n decimal digits, whatever follows them.
    Reader& Fixed(size_t n, int& out) {
        out = 0;
        for (size_t i = 0; i < n; ++i) {
            if (!NextIsDigit()) {
                ok_ = false;
                return *this;
            }
            out = out * 10 + (rest_[0] - '0');
            rest_.remove_prefix(1);
        }
        return *this;
    }
    void Fail() { ok_ = false; }

private:
    std::string_view rest_;
    bool ok_ = true;
};

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    size_t yearDigits = 0;
    int offsetMinutes = 0;  // east of GMT
};

// H:MM or H:MM:SS, the hour in one or two digits.
void ReadTime(Reader& r, Fields& f) {
    r.Number(1, 2, f.hour).Char(':').Number(2, 2, f.minute);
    if (r.NextIs(':')) r.Char(':').Number(2, 2, f.second);
}

void ReadYear(Reader& r, Fields& f) {
    r.Number(2, 4, f.year, &f.yearDigits);
    if (r.ok() && f.yearDigits == 3) r.Fail();
}

// GMT, UTC, UT or Z, or an offset from GMT: +HHMM, +HH:MM or +HH (or -).
void ReadZone(Reader& r, Fields& f) {
    if (r.NextIs('+') || r.NextIs('-')) {
        const int sign = r.NextIs('-') ? -1 : 1;
        r.Char(r.NextIs('-') ? '-' : '+');
        int hours = 0, minutes = 0;
        r.Fixed(2, hours);
        if (r.NextIs(':')) r.Char(':');
        if (r.NextIsDigit()) r.Fixed(2, minutes);
        if (hours > 23 || minutes > 59) r.Fail();
        f.offsetMinutes = sign * (hours * 60 + minutes);
        return;
    }
    const std::string_view zone = r.Word();
    if (!SameLetters(zone, "GMT") && !SameLetters(zone, "UTC") && !SameLetters(zone, "UT") &&
        !SameLetters(zone, "Z"))
        r.Fail();
}

// [weekday[,]] day month year time [zone], the day, month and year apart by blanks or a
// dash ("Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT"); or
// [weekday] month day time year [zone] ("Sun Nov  6 08:49:37 1994"). Without a zone the
// time is GMT, as HTTP dates are.
bool ReadDate(std::string_view text, Fields& f) {
    Reader r(text);
    f.month = -1;
    if (!r.NextIsDigit()) {
        std::string_view word = r.Word();
        if (NameIndex(kDays, word) >= 0) {  // not checked against the date, as HTTP readers do
            const bool blank = r.Blanks();
            if (r.NextIs(',')) {
                r.Char(',');
                r.Blanks();
            } else if (!blank) {
                r.Fail();
            }
            word = r.NextIsDigit() ? std::string_view() : r.Word();
        }
        if (!word.empty() && (f.month = NameIndex(kMonths, word)) < 0) r.Fail();
    }
    if (f.month < 0) {
        auto apart = [&r] {
            const bool blank = r.Blanks();
            if (r.NextIs('-')) {
                r.Char('-');
                r.Blanks();
            } else if (!blank) {
                r.Fail();
            }
        };
        r.Number(1, 2, f.day);
        apart();
        f.month = NameIndex(kMonths, r.Word());
        if (f.month < 0) r.Fail();
        apart();
        ReadYear(r, f);
        r.NeedBlanks();
        ReadTime(r, f);
    } else {
        r.NeedBlanks().Number(1, 2, f.day).NeedBlanks();
        ReadTime(r, f);
        r.NeedBlanks();
        ReadYear(r, f);
    }
    r.Blanks();
    if (!r.atEnd()) ReadZone(r, f);
    return r.atEnd();
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month0) {
    static constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month0 == 1 && IsLeap(year) ? 29 : kDaysIn[month0];
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<int64_t> HttpDate::Parse(std::string_view text, std::time_t now) {
    Fields f;
    if (!ReadDate(Trimmed(text), f)) return std::nullopt;
    if (f.yearDigits == 2) {  // the year ending in those digits nearest to now
        std::tm nowTm{};
        if (!gmtime_r(&now, &nowTm)) return std::nullopt;
        const int nowYear = nowTm.tm_year + 1900;
        f.year += nowYear - nowYear % 100;
        if (f.year > nowYear + 50)
            f.year -= 100;
        else if (f.year <= nowYear - 50)
            f.year += 100;
    }
    // 23:59:60 is a leap second; it reads as the first second of the next minute.
    if (f.year < 1 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) || f.hour > 23 ||
        f.minute > 59 || f.second > 60)
        return std::nullopt;

    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    return static_cast<int64_t>(timegm(&tm)) - int64_t{60} * f.offsetMinutes;
}

std::optional<int> HttpDate::LocalDayOfYear(int64_t secondsSince1970) {
    if (secondsSince1970 < std::numeric_limits<std::time_t>::min() ||
        secondsSince1970 > std::numeric_limits<std::time_t>::max())
        return std::nullopt;
    const auto t = static_cast<std::time_t>(secondsSince1970);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return std::nullopt;
    return tm.tm_yday + 1;
}
