#include "profile/HttpDate.h"

#include <array>
#include <limits>

namespace {

constexpr std::array<std::string_view, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> kLongDays = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads the text left to right; any mismatch leaves it failed.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && rest_.empty(); }

    Reader& Lit(std::string_view s) {
        if (ok_ && rest_.starts_with(s))
            rest_.remove_prefix(s.size());
        else
            ok_ = false;
        return *this;
    }
    // Exactly n decimal digits.
    Reader& Digits(int n, int& out) {
        out = 0;
        for (int i = 0; i < n; ++i) {
            if (!ok_ || rest_.empty() || rest_[0] < '0' || rest_[0] > '9') {
                ok_ = false;
                return *this;
            }
            out = out * 10 + (rest_[0] - '0');
            rest_.remove_prefix(1);
        }
        return *this;
    }
    // One of the names; its index in out.
    template <size_t N>
    Reader& OneOf(const std::array<std::string_view, N>& names, int& out) {
        if (ok_)
            for (size_t i = 0; i < N; ++i)
                if (rest_.starts_with(names[i])) {
                    rest_.remove_prefix(names[i].size());
                    out = static_cast<int>(i);
                    return *this;
                }
        ok_ = false;
        return *this;
    }
    Reader& Time(int& h, int& m, int& s) {
        return Digits(2, h).Lit(":").Digits(2, m).Lit(":").Digits(2, s);
    }
    bool Peek(char c) const { return ok_ && !rest_.empty() && rest_[0] == c; }

private:
    std::string_view rest_;
    bool ok_ = true;
};

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Sun, 06 Nov 1994 08:49:37 GMT
bool ReadImfFixdate(std::string_view text, Fields& f) {
    int name = 0;
    Reader r(text);
    r.OneOf(kDays, name).Lit(", ").Digits(2, f.day).Lit(" ").OneOf(kMonths, f.month).Lit(" ");
    r.Digits(4, f.year).Lit(" ").Time(f.hour, f.minute, f.second).Lit(" GMT");
    return r.atEnd();
}

// Sunday, 06-Nov-94 08:49:37 GMT
bool ReadRfc850(std::string_view text, Fields& f, int nowYear) {
    int name = 0;
    Reader r(text);
    r.OneOf(kLongDays, name).Lit(", ").Digits(2, f.day).Lit("-").OneOf(kMonths, f.month);
    r.Lit("-").Digits(2, f.year).Lit(" ").Time(f.hour, f.minute, f.second).Lit(" GMT");
    if (!r.atEnd()) return false;
    f.year += nowYear - nowYear % 100;
    if (f.year > nowYear + 50)
        f.year -= 100;
    else if (f.year <= nowYear - 50)
        f.year += 100;
    return true;
}

// Sun Nov  6 08:49:37 1994 (a one-digit day is padded with a space)
bool ReadAsctime(std::string_view text, Fields& f) {
    int name = 0;
    Reader r(text);
    r.OneOf(kDays, name).Lit(" ").OneOf(kMonths, f.month).Lit(" ");
    if (r.Peek(' '))
        r.Lit(" ").Digits(1, f.day);
    else
        r.Digits(2, f.day);
    r.Lit(" ").Time(f.hour, f.minute, f.second).Lit(" ").Digits(4, f.year);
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
    text = Trimmed(text);
    std::tm nowTm{};
    if (!gmtime_r(&now, &nowTm)) return std::nullopt;
    Fields f;
    if (!ReadImfFixdate(text, f) && !ReadRfc850(text, f, nowTm.tm_year + 1900) &&
        !ReadAsctime(text, f))
        return std::nullopt;
    // 23:59:60 is a leap second; it reads as the first second of the next minute.
    if (f.day < 1 || f.day > DaysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 ||
        f.second > 60)
        return std::nullopt;

    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    return static_cast<int64_t>(timegm(&tm));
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
