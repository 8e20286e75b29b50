#pragma once

namespace tessivar {

// The rule a record breaks. One value for each thing the records are checked against, so that the
// reader, the disk checker and their callers (and tests) tell problems apart without reading
// their texts.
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
    ApaSubPendente,   // a sub-partition header its main's table names past its count (a cut grow)
    ApaDiario,        // the APA log at sector 8 holds entries
    ApaNomeRepetido,  // two partitions of the same name
    ApaForaDoPadrao,  // a piece the console would not make: not a power of two, or off its size
    // The file system of a partition.
    PfsSuperbloco,    // no superblock magic, or a version above what consoles mount
    PfsSubParticoes,  // superblock sub-partition count against the APA count
    PfsAumento,       // a superblock that counts fewer sub-partitions than the map, the others empty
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

}  // namespace tessivar
