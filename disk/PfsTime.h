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

// Date-times in memory: days since 30 December 1899 00:00, the time of day as the fraction.
using DataHora = double;

// The date-time of a stamp; nothing when the stamp is not a valid date and time.
std::optional<DataHora> ParaDataHora(const PfsTime& t);
// "dd/mm/yyyy hh:nn".
std::string TextoDataHora(DataHora d);

}  // namespace tessivar
