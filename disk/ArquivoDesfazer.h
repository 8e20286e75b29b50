#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/Bytes.h"
#include "disk/DiscoApa.h"
#include "disk/Resultado.h"

namespace tessivar {

// An undo file: the sectors that a change of a disk is about to write, as they were before it,
// so that the change can be taken back. The file is written whole and flushed before the disk is
// touched, its header last: a file cut short never passes its checksum. It is a PC file of its
// own, never written over one that exists.
//
// Layout (little-endian): a 512-byte header, then records, each a 16-byte head (position and
// length in bytes, both multiples of 512; a length of at most 1 MiB) followed by the bytes.
struct CabecalhoDesfazer {
    std::array<uint8_t, 8> magic;  // "TSVUNDO" and a zero byte
    U32 versao;                    // 1
    U32 depoisConhecido;           // 1 once the change was done and `somaDepois` written
    U64 tamanhoDisco;              // bytes of the disk the file was made for
    U64 impressaoDisco;            // ImpressaoDisco of that disk
    U64 registros;
    U64 soma;                     // FNV-1a of every record (head and bytes), in file order
    U64 somaDepois;               // FNV-1a of the same ranges of the disk after the change
    std::array<char, 456> disco;  // the disk's path, for people; zero-terminated
};
static_assert(sizeof(CabecalhoDesfazer) == 512);
static_assert(offsetof(CabecalhoDesfazer, tamanhoDisco) == 16 && offsetof(CabecalhoDesfazer, soma) == 40);
static_assert(offsetof(CabecalhoDesfazer, disco) == 56);

struct RegistroDesfazer {
    U64 posicao;
    U64 bytes;
};
static_assert(sizeof(RegistroDesfazer) == 16);

// A range of the disk that a change will write, in bytes (whole sectors).
struct Faixa {
    uint64_t posicao;
    uint64_t bytes;
};

// What names a disk for its undo files: a hash of bytes 16 to 1023 of its first KiB (the map's
// sector 0 without its checksum and its `prev`, the fields a repair may mend: its name, the
// console's signature and its time of creation).
Resultado<uint64_t> ImpressaoDisco(DiscoApa& disco);

// Saves the ranges of the disk as they are now into a new undo file at `caminho` (refused when
// the path exists), made for that disk; the ranges may overlap. Flushed when it returns.
Status GravarDesfazer(DiscoApa& disco, const std::string& nomeDisco, const std::string& caminho,
                      std::vector<Faixa> faixas);
// Once the change is done: records in the file what the ranges now hold, so that undoing refuses
// a disk changed since.
Status ConcluirDesfazer(DiscoApa& disco, const std::string& caminho);

// What undoing did.
struct Desfeito {
    std::string disco;  // the path the file names
    uint64_t bytes = 0;
};
// Writes the saved sectors back. Refused, with nothing written, for a file made for another disk
// (its size or its fingerprint differ: Codigo::Recusado), for a disk changed since the change the
// file undoes (Codigo::Recusado), and for a file that is not a whole undo file (Codigo::Danificado).
Resultado<Desfeito> AplicarDesfazer(DiscoApa& disco, const std::string& caminho);

// Where an undo file goes by default: beside an image, "IMAGE.tessivar-undo" (".2", ".3"… added
// while the name is taken); for a device, in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share, then "tessivar"), named after the device and the time.
std::string CaminhoDesfazerPadrao(const std::string& disco, bool imagem);

}  // namespace tessivar
