/*
 * Scales byte counts by steps of 1024 and picks the unit from the value before it is rounded.
 */
#include "texto/TextosTamanho.h"

#include "texto/Numero.h"

namespace tessivar {

std::string TextoTamanhoEntrada(int64_t bytes) {
    double v = static_cast<double>(bytes) / 1024;
    // The limit is tested before rounding: 1048575 bytes are 1023.999 KB, so they stay in KB and
    // print as 1,024.00KB with the default separators.
    if (v < 1024) return FormatarN(v, 2) + "KB";
    v /= 1024;
    if (v < 1024) return FormatarN(v, 2) + "MB";
    return FormatarN(v / 1024, 2) + "GB";
}

std::string TextoLivre(int64_t bytes) {
    const double mib = static_cast<double>(bytes) / 1024 / 1024;
    return mib >= 1024 ? FormatarN(mib / 1024, 2) + "GB" : FormatarN(mib, 2) + "MB";
}

std::string TextoTotal(uint64_t bytes) {
    const double mib = static_cast<double>(bytes) / 1024 / 1024;
    return mib >= 1024 ? FormatarN(mib / 1024, 1) + "GB" : FormatarN(mib, 0) + "MB";
}

}  // namespace tessivar
