#pragma once

#include <cstdint>
#include <string>

#include "disk/Dispositivo.h"
#include "disk/PfsTime.h"

namespace tessivar {

// The smallest disk initialised here: the console's own partitions take its first 2 GiB.
inline constexpr uint64_t kMinimoInicializavel = 4ull << 30;

// Whether a disk of that many bytes may be initialised: at least kMinimoInicializavel, at most
// what the map describes (0xFFFC2000 sectors); the failure names the sizes.
Status VerificarTamanhoInicializavel(uint64_t bytes);
// The bytes of a new image of `megabytes`: a positive multiple of 128 that may be initialised,
// checked before anything is multiplied.
Resultado<uint64_t> BytesNovaImagem(int64_t megabytes);

// Writes an empty console map on a device, in the console's order: sectors 6 and 7 zeroed, the
// two sectors at 8192 + k × 262144 zeroed for every k inside the disk (old superblocks at every
// 128 MiB boundary; sectors already zero are not written again), a clean APA log at sector 8,
// and "__mbr" alone in its chain. Nothing else is touched.
Status EscreverMapaVazio(Dispositivo& d, const PfsTime& agora);
// The same, made now, on a device of at least 256 MiB.
Status InicializarMapa(Dispositivo& d);

// Makes a new, sparse file of `bytes`. An existing file is never overwritten.
Status CriarArquivoImagem(const std::string& caminho, uint64_t bytes);
// A new, sparse image file holding only the empty map (no partitions).
Status CriarImagem(const std::string& caminho, uint64_t bytes);

}  // namespace tessivar
