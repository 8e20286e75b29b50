#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "disk/PfsTime.h"
#include "disk/Resultado.h"
#include "pfs/zonas/InodeEditavel.h"

namespace tessivar {

class TParticao;
class PastaMontada;

// A file open for changes at any offset, its inode held in memory between them. Bytes go
// straight to the disk: over the file's content where its zones already hold it, and into zones
// reserved for it (handed to nothing else, marked nowhere) where it grows. Its inode, the marks
// of those zones and, for a new file, its folder's record reach the disk only when the changes
// are kept, together in one group of the partition's log; until then the disk still holds the
// file as it was (or no file), and a cut changes nothing that the disk names. Zones the changes
// give up (a truncation) stay the old inode's until then too, and are freed right after it.
class ArquivoAberto {
  public:
    // An existing file, its inode at (zona, sub).
    static Resultado<std::unique_ptr<ArquivoAberto>> Abrir(TParticao& p, uint32_t zona, uint8_t sub);
    // A new, empty file: its inode's zone reserved and written, named by no record until Guardar
    // gives it one.
    static Resultado<std::unique_ptr<ArquivoAberto>> Criar(TParticao& p);
    // Changes not kept are dropped.
    ~ArquivoAberto();
    ArquivoAberto(const ArquivoAberto&) = delete;
    ArquivoAberto& operator=(const ArquivoAberto&) = delete;

    TParticao& Particao() const { return p_; }
    uint32_t Zona() const { return ed_.Inode().location.zone; }
    uint8_t Sub() const { return ed_.Inode().location.sub; }
    // The inode as the changes leave it.
    const PfsInode& Inode() const { return ed_.Inode(); }
    // No record names the file yet.
    bool Novo() const { return novo_; }
    // Changes wait to be kept.
    bool Pendente() const { return pendente_; }

    // Up to `destino.size()` bytes from `deslocamento`: fewer at the end of the file, none past it.
    Resultado<size_t> Ler(uint64_t deslocamento, std::span<std::byte> destino);
    // Writes the bytes at `deslocamento`; the file grows when they pass its end (reading as zeros
    // between its old end and them), refused with nothing taken (Codigo::SemEspaco) when the
    // partition cannot hold that. The modification time is set to now.
    Status Gravar(uint64_t deslocamento, std::span<const std::byte> origem);
    // Makes the file `tamanho` bytes long: zeros added, or the zones past it given up.
    Status Truncar(uint64_t tamanho);
    // Sets the three times, as their fields are named.
    void DefinirTempos(const PfsTime& modificacao, const PfsTime& criacao, const PfsTime& terceiro);

    // Keeps the changes of a file that has a record, in one atomic group of the open batch (or of
    // a batch of its own): the zones taken marked and the inode and its descriptors written; the
    // zones given up are freed in the group after. Nothing is done when nothing changed.
    Status Guardar();
    // The same for a new file, whose record `nome` is added to `pasta` in that atomic group.
    Status Guardar(PastaMontada& pasta, const std::string& nome);
    // Drops the changes not kept: the zones reserved are handed back. Bytes written over the
    // file's own zones stay where they were written. The object is of no further use.
    void Descartar();

  private:
    ArquivoAberto(TParticao& p, InodeEditavel ed, bool novo);
    Status Manter(PastaMontada* pasta, const std::string& nome);
    Status Crescer(uint64_t zonas);
    Status Utilizavel() const;

    TParticao& p_;
    InodeEditavel ed_;
    bool novo_;
    bool pendente_ = false;
    bool descartado_ = false;
    std::vector<PfsSegment> liberar_;  // zones the inode on the disk owns that the changes gave up
};

}  // namespace tessivar
