#pragma once

#include <cstdint>
#include <string>

#include "disk/Dispositivo.h"

namespace tessivar {

// Writes an empty APA map on a device: only the "__mbr" header (128 MiB), its ring closed on
// itself; nothing else is touched.
Status InicializarMapa(Dispositivo& d);

// Makes a new, sparse image file of `bytes` holding an empty APA map. An existing file is never
// overwritten.
Status CriarImagem(const std::string& caminho, uint64_t bytes);

}  // namespace tessivar
