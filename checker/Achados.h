#pragma once

// What the walk of a partition finds, in the terms a repair acts on: the places and the owners,
// beside the findings of the report.

#include <cstdint>
#include <string>

#include "checker/Verificador.h"
#include "disk/Falha.h"
#include "pfs/zonas/LeituraInodes.h"

namespace tessivar {

// A claimant of zones: the layout's structures, or one part (its own record, its data, an extra
// descriptor) of an inode.
struct DonoZonas {
    Parte parte = Parte::Estrutura;
    LocalInode inode;  // the owning inode (not for the structures)
};

// Receives what the walk finds, each with the place the report gives it.
class ObservadorVerificacao {
  public:
    virtual ~ObservadorVerificacao() = default;
    // The record at byte `posicao` of folder `pasta`'s data names an inode that cannot be trusted.
    virtual void RegistroInconfiavel(LocalInode /*pasta*/, uint32_t /*posicao*/, const Lugar& /*lugar*/) {}
    // Folder `pasta`'s records could not all be read (its data unreadable or too large, or a record
    // not valid): what it names beyond them is not known.
    virtual void PastaIncompleta(LocalInode /*pasta*/, const Lugar& /*lugar*/) {}
    // Folder `pasta` holds more than one record named `nome`.
    virtual void NomeRepetido(LocalInode /*pasta*/, const std::string& /*nome*/, const Lugar& /*lugar*/) {}
    // The ".." of folder `pasta` does not name `pai`, the folder it is reached from.
    virtual void PaiErrado(LocalInode /*pasta*/, LocalInode /*pai*/, const Lugar& /*lugar*/) {}
    // Zones [zona, zona + quantidade) of piece `sub`, already `anterior`'s, are claimed by `novo`;
    // the paths of the entries that own them (empty for the structures).
    virtual void ZonasDuplas(uint8_t /*sub*/, uint64_t /*zona*/, uint64_t /*quantidade*/,
                             const DonoZonas& /*anterior*/, const DonoZonas& /*novo*/,
                             const std::string& /*caminhoAnterior*/, const std::string& /*caminhoNovo*/) {}
};

}  // namespace tessivar
