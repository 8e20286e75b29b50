#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessivar {

class THDD;
class TParticao;

// The rule a problem breaks. One value for each thing the disk checker looks at, so that callers
// (and tests) can tell problems apart without reading their texts.
enum class Regra {
    // APA partition map.
    ApaAssinatura,    // a header without the "APA" magic
    ApaSoma,          // a header whose checksum is wrong
    ApaCadeia,        // the walk of `next` stops before a header with `next` 0
    ApaSetor0,        // sector 0 as the console refuses it: no signature, data in sectors 6 and 7
    ApaAnel,          // a `prev` that does not name the header before (sector 0: the last one)
    ApaInicio,        // a header whose `start` is not its own sector
    ApaForaDoDisco,   // a piece or a sub-partition table entry outside the disk
    ApaSobreposicao,  // two pieces that share sectors
    ApaTabelaSub,     // a sub-partition header that disagrees with its main's table
    ApaDiario,        // the APA log at sector 8 holds entries
    ApaNomeRepetido,  // two partitions of the same name
    ApaForaDoPadrao,  // a piece the console would not make: not a power of two, or off its size
    // The file system of a partition.
    PfsSuperbloco,    // no superblock magic, or a version above what consoles mount
    PfsSubParticoes,  // superblock sub-partition count against the APA count
    PfsLayout,        // pieces too small, log or root not where the layout puts them
    PfsDiario,        // the PFS log holds entries, or its header is not valid
    // Inodes and their segments.
    InodeIlegivel,    // an inode outside its piece or that cannot be read
    InodeAssinatura,  // no inode magic
    InodeSoma,        // wrong checksum
    InodeLocal,       // `location` does not name the inode's own zone
    InodeTipo,        // `mode` names no known kind
    InodeSegmento,    // a segment outside its piece, or entry 0 not the inode's own zone
    InodeContagem,    // zoneCount, segmentCount or descriptorCount wrong
    InodeTamanho,     // the size needs more zones than the segments hold
    InodeDescritor,   // a broken chain of extra segment descriptors
    InodeLink,        // a symbolic link whose target does not end inside its inode, or that owns data
    // Folders.
    PastaRegistro,       // a folder record that is not valid
    PastaPontos,         // "." or ".." missing or naming the wrong inode
    PastaTamanho,        // a folder too large to be read
    PastaNomeDuplicado,  // two records of one name in a folder: the console serves only the first
    PastaNome,           // a name with "/" or a zero byte: the console cannot reach it
    PastaTipo,           // a record's kind that disagrees with its inode's mode
    // Zones and bitmaps.
    ZonaDupla,       // a zone owned twice, or an inode named by two records
    ZonaNaoMarcada,  // an owned zone that its bitmap shows as free
    ZonaVazada,      // zones marked used that nothing owns (a leak)
    BitmapIlegivel,  // a bitmap that cannot be read
};

// How much a finding matters. Only problems make a disk unclean: a warning is a state a cut
// between two writes leaves, readable as it is; a note is something the console reads but would
// not have made (it only reuses that space less well).
enum class Gravidade { Problema, Aviso, Nota };
Gravidade GravidadeDe(Regra r);

// One finding: where it was found (sector, partition, zone, path) and what is wrong there.
struct Problema {
    Regra regra;
    std::string onde;
    std::string texto;

    Gravidade Peso() const { return GravidadeDe(regra); }
    // "onde: texto" on one line; "aviso: onde: texto" and "nota: onde: texto" for the others.
    std::string Linha() const;
};

struct OpcoesVerificacao {
    // Only this partition's file system; null: every partition of the disk's list. The APA map
    // is always checked.
    const TParticao* somente = nullptr;
};

// What a check found. Nothing in it has been shown to anyone: the front ends show the lines and
// the summary.
struct RelatorioVerificacao {
    std::vector<Problema> problemas;   // every finding, warnings and notes too
    uint64_t omitidos = 0;             // problems past the limit of kept lines, only counted
    uint64_t observacoesOmitidas = 0;  // warnings and notes past that limit
    int particoes = 0;                 // file systems checked

    static constexpr size_t kMaxProblemas = 2000;

    // No problem found (warnings and notes do not count).
    bool Limpo() const { return Total() == 0; }
    // The problems, those past the limit included.
    uint64_t Total() const;
    uint64_t Contar(Gravidade g) const;
    // "Nenhum problema encontrado (mapa APA e 2 partições verificados)."; warnings and notes are
    // counted after it.
    std::string Resumo() const;
};

// Checks the disk's partition map and the file systems of its partitions. Reads only: nothing is
// written, whatever the disk's access, and the partition objects of `hdd` are left as they are (a
// pending PFS log is read through, as the console will see the partition once it replays it).
RelatorioVerificacao VerificarDisco(THDD& hdd, const OpcoesVerificacao& opcoes = {});

}  // namespace tessivar
