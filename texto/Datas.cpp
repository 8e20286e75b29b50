/*
 * Converts a DataHora, days counted from 1899-12-30 with the time of day as the fraction, into
 * calendar fields and text. CamposDe does the arithmetic and the text functions format its result.
 * Only DataHoraIso shows the seconds and ignores the chosen language.
 */
#include "texto/Datas.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "texto/Idioma.h"

namespace tessivar {

namespace {
constexpr std::chrono::sys_days kEpoca = std::chrono::sys_days{std::chrono::year{1899} / 12 / 30};
}  // namespace

std::string TextoDataHora(const CamposDataHora& c) {
    if (IdiomaAtual() == Idioma::Ingles)
        return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", c.ano, c.mes, c.dia, c.hora, c.minuto);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", c.dia, c.mes, c.ano, c.hora, c.minuto);
}

CamposDataHora CamposDe(DataHora d) {
    using namespace std::chrono;
    const double dias = std::trunc(d);
    // The fraction counts forward from midnight even when the days are negative: -1.25 is
    // 1899-12-29 at 06:00.
    double fracao = std::fabs(d - dias);
    long segundos = std::lround(fracao * 86400.0);
    long diasInteiros = static_cast<long>(dias);
    // Rounding can reach a whole day: 1.999999 gives 86400 seconds, which must become day 2 at
    // 00:00 rather than hour 24.
    if (segundos >= 86400) {
        segundos -= 86400;
        ++diasInteiros;
    }
    const year_month_day data{kEpoca + days{diasInteiros}};
    return CamposDataHora{static_cast<int>(data.year()),
                          static_cast<unsigned>(data.month()),
                          static_cast<unsigned>(data.day()),
                          static_cast<unsigned>(segundos / 3600),
                          static_cast<unsigned>(segundos / 60 % 60),
                          static_cast<unsigned>(segundos % 60)};
}

std::string TextoDataHora(DataHora d) {
    return TextoDataHora(CamposDe(d));
}

std::string DataHoraIso(DataHora d) {
    const CamposDataHora c = CamposDe(d);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.ano, c.mes, c.dia, c.hora, c.minuto,
                       c.segundo);
}

}  // namespace tessivar
