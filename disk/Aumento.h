#pragma once

// Growing and shrinking a partition in the APA map the way the console does: sub-partitions added
// behind its last one (each placed as a new piece is), or its last ones taken away. Its data is
// never moved.

#include <cstdint>
#include <string>
#include <vector>

#include "disk/ApaHeader.h"
#include "disk/MapaApa.h"
#include "disk/Resultado.h"

namespace tessivar {

// Why a grow added less than was asked.
enum class ParadaAumento {
    Nenhuma,
    DiscoCheio,  // no piece of 128 MiB or more finds room
    LimiteSubs,  // the partition has the 64 sub-partitions a table holds
};

// The sub-partitions a grow adds and the header writes that add them.
struct PlanoAumento {
    std::vector<PedacoApa> novos;               // in index order
    uint32_t primeiroIndice = 0;                // the index of novos[0]
    std::vector<GravacaoCabecalho> cabecalhos;  // in the order they must reach the disk
    ParadaAumento parada = ParadaAumento::Nenhuma;
    std::optional<Falha> motivoParada;  // what stopped it, when it stopped short
};

// The plan for growing the partition whose main header is at `principal` by `setores` (a multiple
// of 128 MiB) on a map in memory, which the plan changes. Each new sub-partition is the largest
// allowed piece that what is left holds (smaller where the free space is in holes); the main
// header names it in its table before its header is written and counts it after. A
// sub-partition header a cut left behind (the next index, naming this main piece, not counted)
// is taken back first, when what is asked holds it. It stops short at a full disk or at 64
// sub-partitions; a failure when it can add nothing.
Resultado<PlanoAumento> PlanejarAumentoNoMapa(MapaApa& mapa, uint32_t principal, uint64_t setores);

// The headers of sub-partitions of the main piece at `principal` that its table does not count
// (left by a cut while a grow, a shrink or a removal wrote them), from the highest index down.
std::vector<uint32_t> SubParticoesNaoContadas(const MapaApa& mapa, uint32_t principal);

}  // namespace tessivar
