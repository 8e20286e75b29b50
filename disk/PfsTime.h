#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "disk/Bytes.h"

namespace tessivar {

// The 8-byte timestamp of APA headers and PFS inodes, in local time.
struct PfsTime {
    uint8_t reserved;
    uint8_t second;
    uint8_t minute;
    uint8_t hour;
    uint8_t day;
    uint8_t month;
    U16 year;  // the full year, e.g. 2004
};
static_assert(sizeof(PfsTime) == 8);
static_assert(offsetof(PfsTime, day) == 4 && offsetof(PfsTime, year) == 6);

// The PC's local clock now, whole seconds.
PfsTime PfsTimeAgora();
// A moment of the PC's clock (seconds since 1970) as a local-time stamp.
PfsTime PfsTimeDe(int64_t segundos);
// A stamp, read as local time, in seconds since 1970; nothing when it is not a valid date.
std::optional<int64_t> SegundosDe(const PfsTime& t);

// Date-times in memory: days since 30 December 1899 00:00, the time of day as the fraction.
using DataHora = double;

// The date-time of a stamp; nothing when the stamp is not a valid date and time.
std::optional<DataHora> ParaDataHora(const PfsTime& t);

}  // namespace tessivar
