#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "disk/PfsTime.h"
#include "disk/Resultado.h"
#include "pfs/particao/TPasta.h"

namespace tessivar {

class TParticao;
class PastaMontada;

// What a file-system front end needs of a mounted partition's files, beyond adding whole PC
// files: reads and writes at an offset, truncation, moving an entry between folders and setting
// times. A file is named by its inode (zona, sub). Each change goes through the partition's log
// like the others: new zones are written before anything names them, the inode, bitmaps and
// folders in rounds of the log; bytes written over a file's existing content go straight to their
// place, as the console writes them. The reads, writes and truncations here are each one change
// of their own; pfs/ArquivoAberto.h keeps a file open over many.

// Up to `destino.size()` bytes of the file's content from `deslocamento`: fewer at its end, none
// past it. The count read.
Resultado<size_t> LerArquivoEm(TParticao& p, uint32_t zona, uint8_t sub, uint64_t deslocamento,
                               std::span<std::byte> destino);

// Writes the bytes at `deslocamento`, the file growing when they pass its end (reading as zeros
// between its old end and them); its modification time set to now.
Status GravarArquivoEm(TParticao& p, uint32_t zona, uint8_t sub, uint64_t deslocamento,
                       std::span<const std::byte> origem);

// Makes the file `tamanho` bytes long: the zones past it freed, or zeros added.
Status TruncarArquivo(TParticao& p, uint32_t zona, uint8_t sub, uint64_t tamanho);

// Sets the three times of an inode (a file's or a folder's), as their fields are named.
Status DefinirTempos(TParticao& p, uint32_t zona, uint8_t sub, const PfsTime& modificacao,
                     const PfsTime& criacao, const PfsTime& terceiro);

// Moves the record `nome` of the folder `de` into the folder `para` (of the same partition) as
// `novoNome`, in one round: the record added to its new folder (or given its new name) and removed
// from the old, and for a folder its ".." naming the new parent. A folder cannot go inside itself.
// An entry named `novoNome` in `para` is refused (Codigo::NomeExistente), or with
// Existente::Substituir replaced in that round by an entry of the same kind (a folder only when it
// is empty), its zones freed right after.
Status MoverRegistro(TParticao& p, PastaMontada& de, std::string_view nome, PastaMontada& para,
                     std::string_view novoNome, Existente existente);

// Moves the entry at the path `origem` to the path `destino` (a free name in an existing folder of
// the same partition), in one round: the record added to its new folder and removed from the old,
// and for a folder its ".." naming the new parent. A folder cannot go inside itself.
Status MoverEntrada(TParticao& p, std::string_view origem, std::string_view destino);

}  // namespace tessivar
