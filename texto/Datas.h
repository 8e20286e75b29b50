#pragma once

#include <string>

#include "disk/PfsTime.h"

namespace tessivar {

// A date and time of day to the minute, as it is shown.
struct CamposDataHora {
    int ano = 1899;
    unsigned mes = 12, dia = 30, hora = 0, minuto = 0, segundo = 0;
};

// In the chosen language's order: "dd/mm/yyyy hh:nn" in Portuguese, "yyyy-mm-dd hh:nn" in English.
std::string TextoDataHora(const CamposDataHora& c);
std::string TextoDataHora(DataHora d);
// The fields of a date-time, to the second.
CamposDataHora CamposDe(DataHora d);
// ISO 8601 to the second, in the local time the disk holds (no offset): "2027-01-02T19:01:59".
std::string DataHoraIso(DataHora d);

}  // namespace tessivar
