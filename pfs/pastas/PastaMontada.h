#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/pastas/IndiceNomes.h"
#include "pfs/registros/RegistrosPasta.h"
#include "pfs/zonas/InodeEditavel.h"

namespace tessivar {

class TParticao;

// A used record of a folder and where it lies in the folder's data.
struct RegistroNaPasta {
    uint32_t posicao = 0;  // byte offset in the folder's data
    RegistroPasta reg;
};

// A folder of a mounted partition as its data lies on the disk, kept for the mount: there is one
// per folder, and every change of a folder goes through it. A change edits the records where
// they lie (the console's way), writes only the sectors it changes and the folder's inode (its
// times set to now) into the open batch, and grows the folder a sector at a time, with more
// zones and, past the inode's own slots, extra segment descriptors, when no sector has room.
class PastaMontada {
  public:
    // Reads the folder whose inode is at (zona, sub).
    static Resultado<std::unique_ptr<PastaMontada>> Ler(TParticao& p, uint32_t zona, uint8_t sub);

    uint32_t Zona() const { return inode_.Inode().location.zone; }
    uint8_t Sub() const { return inode_.Inode().location.sub; }
    const PfsInode& Inode() const { return inode_.Inode(); }
    // Counts the changes: a copy read before the last change is out of date.
    uint64_t Versao() const { return versao_; }
    size_t Quantidade() const { return quantidade_; }

    // The used records in data order ("." and ".." first on a sound folder).
    std::vector<RegistroNaPasta> Registros() const { return Registros(SIZE_MAX); }
    // The first `quantos` of them.
    std::vector<RegistroNaPasta> Registros(size_t quantos) const;
    // What the records held that is not valid; such a folder is never changed.
    const std::vector<Falha>& Problemas() const { return problemas_; }
    // A failure saying why when the folder may not be changed.
    Status Alteravel() const;

    // The record of that name (not "." or ".."); nothing when there is none.
    std::optional<RegistroNaPasta> Procurar(std::string_view nome) const;
    // The used record at that position; nothing when none lies there.
    std::optional<RegistroNaPasta> Em(uint32_t posicao) const;

    // Adds a record; its position.
    Resultado<uint32_t> Inserir(TParticao& p, const RegistroPasta& r);
    Status Remover(TParticao& p, uint32_t posicao);
    // Gives the record a new name, in place when it fits there; its position afterwards.
    Resultado<uint32_t> Renomear(TParticao& p, uint32_t posicao, const std::string& nome);
    // Makes the record name another inode (a file replaced by its new version).
    Status Trocar(TParticao& p, uint32_t posicao, uint32_t inode, uint8_t sub, uint8_t kind);
    // Sets the three times of the folder's inode and writes it.
    Status Tocar(TParticao& p, const PfsTime& quando);

  private:
    PastaMontada() = default;
    Status Indexar();
    // The name of the record at a position of the data.
    std::string_view NomeNa(uint32_t posicao) const;
    void IndexarSetor(size_t setor);
    void DesindexarSetor(size_t setor);
    Status GravarSetor(TParticao& p, size_t setor);
    // One more sector at the end of the data, with the zones and descriptors it needs.
    Status Crescer(TParticao& p);

    InodeEditavel inode_;
    std::vector<std::byte> dados_;  // the data, whole sectors
    std::vector<uint16_t> folga_;   // per sector: the longest record a sector can still take
    IndiceNomes nomes_;
    std::vector<Falha> problemas_;
    std::optional<Falha> impedimento_;  // why the folder may not be changed, when it may not
    size_t quantidade_ = 0;
    uint64_t versao_ = 0;
};

}  // namespace tessivar
