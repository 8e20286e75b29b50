#pragma once

// The APA chain in memory, changed the way the console changes it: placing a piece (reusing
// "__empty" space by halving it, or appending behind the last piece) and deleting one (cutting
// the end of the chain, or leaving "__empty" space merged with its neighbours). Every change
// records the header writes that make it on the disk, in the order they must reach it: each one
// leaves a chain that a walk from sector 0 reads whole.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "disk/ApaHeader.h"
#include "disk/Resultado.h"

namespace tessivar {

// A header met on the walk of the APA chain, whatever its name (for listings and checks).
struct CabecalhoLido {
    uint32_t setor;
    ApaHeader cabecalho;
    bool mantido;  // became a partition of the list
};

// The chain of headers as walked from sector 0.
struct Cadeia {
    std::vector<CabecalhoLido> cabecalhos;
    // Why the walk stopped before a header with `next` 0; nothing when it reached the end.
    std::optional<Falha> interrupcao;
};

// One header write, with its checksum.
struct GravacaoCabecalho {
    uint32_t setor;
    ApaHeader cabecalho;
};

class MapaApa {
  public:
    // The chain as read, on a disk of `setoresDisco` sectors. Refused when the walk did not reach
    // the end, when sector 0 is not "__mbr", or when a header lacks the magic or names another
    // sector as its start: changes are placed from those fields.
    static Resultado<MapaApa> De(const Cadeia& cadeia, uint64_t setoresDisco, const PfsTime& agora);

    const std::vector<ApaHeader>& Cabecalhos() const { return cadeia_; }
    const std::vector<GravacaoCabecalho>& Gravacoes() const { return gravacoes_; }
    // The sectors new pieces may use: the disk, up to what the map describes.
    uint32_t SetoresUteis() const { return setoresUteis_; }
    uint32_t MaiorPedaco() const { return maiorPedaco_; }

    // The header at `setor`; null when the chain has none there.
    const ApaHeader* Procurar(uint32_t setor) const;
    ApaHeader& Cabecalho(uint32_t setor);

    // Places a piece of `setores` (128 MiB × 2^k) and writes its header: `modelo` with its place
    // and links filled in. Its start; a failure when the disk has no room for it.
    Resultado<uint32_t> Colocar(uint32_t setores, const ApaHeader& modelo);
    // Places the largest allowed piece that `restantes` sectors hold; when it finds no room, the
    // next smaller size, down to 128 MiB. The piece; a failure (nothing placed) when none fits.
    Resultado<PedacoApa> ColocarMaior(uint64_t restantes, const ApaHeader& modelo);
    // Deletes the piece whose header lies at `setor` (any but sector 0's); refused when the chain
    // has no header there.
    Status Excluir(uint32_t setor);
    // Records a write of the header at `setor` as it is now.
    void Gravar(uint32_t setor);

  private:
    MapaApa(std::vector<ApaHeader> cadeia, uint64_t setoresDisco, const PfsTime& agora);

    std::optional<size_t> Indice(uint32_t setor) const;
    std::optional<size_t> VazioParaReuso(uint32_t setores) const;
    void Dividir(size_t i);
    Resultado<uint32_t> Anexar(uint32_t setores, const ApaHeader& modelo);
    void AnexarCabecalho(ApaHeader h);
    // The header after index i gets i's start as its `prev` (sector 0's, when i is the last).
    void Religar(size_t i);
    void CortarFim();
    void TornarVazio(size_t i);
    ApaHeader Vazio(uint64_t inicio, uint64_t setores) const;

    std::vector<ApaHeader> cadeia_;
    uint32_t setoresUteis_;
    uint32_t maiorPedaco_;
    PfsTime agora_;
    std::vector<GravacaoCabecalho> gravacoes_;
};

}  // namespace tessivar
