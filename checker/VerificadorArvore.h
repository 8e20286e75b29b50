#pragma once

#include <cstdint>

namespace tessivar {

class TParticao;
class Coleta;
class MapaZonas;
class ObservadorVerificacao;

// Walks the folders from the root inode at (zona, sub): every inode reached is checked, every
// folder's records are read sector by sector and its "." and ".." compared with where it lies;
// the zones of every trusted inode are recorded in `zonas` with the path that owns them.
// `observador`, when given, also hears what a repair acts on.
void VerificarArvore(TParticao& p, uint32_t zona, uint8_t sub, MapaZonas& zonas, Coleta& c,
                     ObservadorVerificacao* observador = nullptr);

}  // namespace tessivar
