/*
 * Converts stamps to and from seconds since 1970, and to a day count with a fraction. The seconds
 * conversions go through the system's local time zone, while ParaDataHora uses no zone and doubles
 * as the validity check of SegundosDe.
 */
#include "disk/PfsTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace tessivar {

namespace {
constexpr std::chrono::sys_days kEpoca = std::chrono::sys_days{std::chrono::year{1899} / 12 / 30};

std::tm Local(std::time_t momento) {
    std::tm t{};
    localtime_r(&momento, &t);
    return t;
}
}  // namespace

PfsTime PfsTimeAgora() {
    return PfsTimeDe(std::time(nullptr));
}

std::optional<int64_t> SegundosDe(const PfsTime& p) {
    // mktime would normalise an impossible date, turning 31 April into 1 May, so such stamps are
    // turned away first.
    if (!ParaDataHora(p)) return std::nullopt;
    std::tm t{};
    t.tm_sec = p.second;
    t.tm_min = p.minute;
    t.tm_hour = p.hour;
    t.tm_mday = p.day;
    t.tm_mon = p.month - 1;
    t.tm_year = static_cast<uint16_t>(p.year) - 1900;
    // A negative value makes mktime work out whether daylight saving time applied on that date.
    t.tm_isdst = -1;
    const std::time_t s = std::mktime(&t);
    if (s == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(s);
}

PfsTime PfsTimeDe(int64_t segundos) {
    const std::tm t = Local(static_cast<std::time_t>(segundos));
    PfsTime p{};
    // A leap second can give 60, which ParaDataHora would reject.
    p.second = static_cast<uint8_t>(t.tm_sec > 59 ? 59 : t.tm_sec);
    p.minute = static_cast<uint8_t>(t.tm_min);
    p.hour = static_cast<uint8_t>(t.tm_hour);
    p.day = static_cast<uint8_t>(t.tm_mday);
    p.month = static_cast<uint8_t>(t.tm_mon + 1);
    p.year = static_cast<uint16_t>(t.tm_year + 1900);
    return p;
}

std::optional<DataHora> ParaDataHora(const PfsTime& t) {
    using namespace std::chrono;
    const int ano = static_cast<uint16_t>(t.year);
    if (ano < 1 || ano > 9999 || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    const year_month_day data{year{ano}, month{t.month}, day{t.day}};
    if (!data.ok()) return std::nullopt;
    // 1 January 1900 06:00 gives 2 + 0.25 = 2.25; 29 December 1899 06:00 gives -1 - 0.25 = -1.25.
    const double dias = static_cast<double>((sys_days{data} - kEpoca).count());
    const double fracao = (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
    // Before the epoch the fraction still counts forward from the day's start, as a negative
    // day count with a positive fraction.
    return dias < 0 ? dias - fracao : dias + fracao;
}

}  // namespace tessivar
