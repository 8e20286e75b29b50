#pragma once

// The disk that a fuzz input describes, and the seeds that describe known disks.
//
// Byte 0 of an input holds flags; the rest is read in one of two ways:
// - over the base image (bit 4 clear): a 64 MiB disk, formatted, with files, folders, a folder
//   whose inode lies in a sub-partition and a file that continues in an extra segment
//   descriptor. The bytes are laid one after the other over its metadata (APA headers, the APA
//   log, superblocks, bitmaps, PFS logs, inodes, folder data, descriptors), in a fixed order;
//   what they do not reach stays as it was.
// - as sectors (bit 4 set): byte 1 gives the disk's size in steps of 128 MiB (at most 8 GiB), then
//   records of a little-endian u32 sector number (taken modulo the disk's sectors) and the 512
//   bytes of that sector, over a disk of zeros.
// Bits 0 to 2 store right checksums after the bytes are laid: in the APA headers, in the inodes
// and descriptors, in the PFS log headers (each only where the record's magic is found), so that
// changed fields get past the checksum checks. Bit 3 opens the disk as an image file; without it,
// as a physical drive, whose first header is given the "APA" magic and the name "__mbr" (the
// door a physical drive must pass).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "disk/DispositivoMemoria.h"
#include "disk/Relator.h"
#include "pfs/particao/THDD.h"

namespace tessivar::fuzz {

inline constexpr uint8_t kSomaApa = 1, kSomaInodes = 2, kSomaDiario = 4, kComoImagem = 8, kSetores = 16;
inline constexpr uint8_t kTodasAsSomas = kSomaApa | kSomaInodes | kSomaDiario;

// Keeps nothing: the fuzz targets only care that nothing breaks.
class RelatorMudo : public Relator {
  public:
    void Falhou(const Falha&) override { ++erros; }
    void Avisou(const Falha&) override {}
    void Informou(const Falha&) override {}
    int erros = 0;
};

struct DiscoFuzz {
    std::unique_ptr<DispositivoMemoria> disco;
    Midia midia = Midia::Fisico;
};
DiscoFuzz DiscoDaEntrada(std::span<const uint8_t> entrada);

// A piece of a disk that holds metadata, and what kind of record starts it.
struct Janela {
    enum class Tipo : uint8_t { Cabecalho, Inode, Diario, Outro };
    uint64_t posicao;
    uint32_t bytes;
    Tipo tipo;
};
// The metadata of an open disk: its chain of headers, the APA log, and for each partition the
// superblock, bitmaps, log, and the inodes and data of its folders (at most `maxEntradas` entries
// of each folder, and every file with extra descriptors).
std::vector<Janela> JanelasDeMetadados(THDD& hdd, size_t maxEntradas);

// The base image, built once, and its windows in the order inputs are laid over them.
const DispositivoMemoria& ImagemBase();
const std::vector<Janela>& JanelasBase();

// An input that gives the base image as it is (with these flags).
std::vector<uint8_t> SementeBase(uint8_t flags);
// An input that gives the disk's metadata as sectors.
std::vector<uint8_t> SementeSetores(Dispositivo& d, const std::vector<Janela>& janelas, uint8_t flags);

// A PC folder with files for the writing target to add: "pequeno" (100 bytes), "vazio" (0 bytes),
// "medio" (20000 bytes).
const std::string& PastaDeArquivos();

}  // namespace tessivar::fuzz
