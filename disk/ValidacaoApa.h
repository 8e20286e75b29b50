#pragma once

// The rules of one APA header and of the APA log, shared by the map's reader, the map's changes
// and the checker, so that they cannot disagree. Each caller words what it found its own way.

#include <cstddef>
#include <cstdint>
#include <span>

#include "disk/ApaHeader.h"
#include "disk/Bytes.h"

namespace tessivar {

// What breaks a rule in a header read at sector `setor` of a disk of `setoresDisco` sectors.
struct DefeitosCabecalhoApa {
    bool semAssinatura = false;  // no "APA" magic: the console's walk stops there; nothing else is judged
    bool somaErrada = false;     // its checksum does not match: the console stops there too
    bool inicioErrado = false;   // its `start` is not the sector it was read from
    bool pedacoVazio = false;    // length 0
    bool foraDoDisco = false;    // its piece goes past the end of the disk
    bool tabelaGrande = false;   // more sub-partitions than the table holds
};
DefeitosCabecalhoApa ValidarCabecalhoApa(const ApaHeader& h, uint32_t setor, uint64_t setoresDisco);

// The entries the APA log (sector 8) holds for the console to copy back over the headers at its
// next start; 0 when the log is clean.
uint32_t EntradasPendentesDiarioApa(std::span<const std::byte, kBytesSetor> setor);

}  // namespace tessivar
