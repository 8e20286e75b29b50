#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "disk/Falha.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

inline constexpr size_t kMaxNome = 255;  // the name length is one byte

// One record of a folder's data.
struct RegistroPasta {
    uint32_t inode = 0;
    uint8_t sub = 0;
    uint8_t kind = 0;  // bits 12-15 of lengthAndKind
    std::string nome;
};

// Walks the records of one sector of folder data in order, calling `visitar` with each record's
// place in the sector and its head. A record that is not valid (its length not a multiple of 4,
// shorter than its name needs, or past the sector's end) ends the walk: the problem is returned.
std::optional<Falha> PercorrerSetor(std::span<const std::byte> setor, size_t numero,
                                    const std::function<void(size_t, const PfsDirEntry&)>& visitar);

// Whether a record is in use: unused ones (inode 0 or an empty name) are skipped by readers.
inline bool RegistroUsado(const PfsDirEntry& e) {
    return e.inode != 0 && e.nameLength != 0;
}

// A folder's records read sector by sector. Unused records (inode 0 or empty name) are skipped;
// a record that is not valid is reported and the rest of its sector skipped.
struct LeituraPasta {
    std::vector<RegistroPasta> registros;
    std::vector<uint32_t> posicoes;  // where each record lies in the data
    std::vector<Falha> problemas;
};
LeituraPasta AnalisarPasta(std::span<const std::byte> dados);

// The records packed into 512-byte sectors in list order, no record crossing a sector: a record
// that does not fit in the rest of a sector extends the previous one to the sector's end. The
// result is at least `tamanhoMinimo` bytes rounded up to whole sectors; sectors without records
// hold one unused record of 512 bytes.
std::vector<std::byte> SerializarPasta(std::span<const RegistroPasta> registros, uint64_t tamanhoMinimo);

// The length of a record for a name: 8 + name, rounded up to 4.
constexpr uint32_t ComprimentoRegistro(size_t bytesNome) {
    return static_cast<uint32_t>((8 + bytesNome + 3) / 4 * 4);
}

}  // namespace tessivar
