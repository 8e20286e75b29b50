#pragma once

#include <cstddef>
#include <string_view>

namespace tessivar {

// The rule a record breaks. One value for each thing the records are checked against, so that the
// reader, the disk checker and their callers (and tests) tell problems apart without reading
// their texts.
//
// clang-format off
#define TS_REGRAS(X) \
    /* APA partition map. */                                                                                   \
    X(ApaAssinatura      ) /* a header without the "APA" magic */                                              \
    X(ApaSoma            ) /* a header whose checksum is wrong */                                              \
    X(ApaCadeia          ) /* the walk of `next` stops before a header with `next` 0 */                        \
    X(ApaSetor0          ) /* sector 0 as the console refuses it: no signature, data in sectors 6 and 7 */     \
    X(ApaAnel            ) /* a `prev` that does not name the header before (sector 0: the last one) */        \
    X(ApaInicio          ) /* a header whose `start` is not its own sector */                                  \
    X(ApaForaDoDisco     ) /* a piece or a sub-partition table entry outside the disk */                       \
    X(ApaSobreposicao    ) /* two pieces that share sectors */                                                 \
    X(ApaTabelaSub       ) /* a sub-partition header that disagrees with its main's table */                   \
    X(ApaSubPendente     ) /* a sub-partition header its main's table names past its count (a cut grow) */      \
    X(ApaDiario          ) /* the APA log at sector 8 holds entries */                                         \
    X(ApaNomeRepetido    ) /* two partitions of the same name */                                               \
    X(ApaForaDoPadrao    ) /* a piece the console would not make: not a power of two, or off its size */       \
    /* The file system of a partition. */                                                                      \
    X(PfsSuperbloco      ) /* no superblock magic, or a version above what consoles mount */                   \
    X(PfsSubParticoes    ) /* superblock sub-partition count against the APA count */                          \
    X(PfsAumento         ) /* a superblock that counts fewer sub-partitions than the map, the others empty */   \
    X(PfsLayout          ) /* pieces too small, log or root not where the layout puts them */                  \
    X(PfsDiario          ) /* the PFS log holds entries, or its header is not valid */                         \
    /* Inodes and their segments. */                                                                           \
    X(InodeIlegivel      ) /* an inode outside its piece or that cannot be read */                             \
    X(InodeAssinatura    ) /* no inode magic */                                                                \
    X(InodeSoma          ) /* wrong checksum */                                                                \
    X(InodeLocal         ) /* `location` does not name the inode's own zone */                                 \
    X(InodeTipo          ) /* `mode` names no known kind */                                                    \
    X(InodeSegmento      ) /* a segment outside its piece, or entry 0 not the inode's own zone */              \
    X(InodeContagem      ) /* zoneCount, segmentCount or descriptorCount wrong */                              \
    X(InodeTamanho       ) /* the size needs more zones than the segments hold */                              \
    X(InodeDescritor     ) /* a broken chain of extra segment descriptors */                                   \
    X(InodeLink          ) /* a symbolic link whose target does not end inside its inode, or that owns data */ \
    /* Folders. */                                                                                             \
    X(PastaRegistro      ) /* a folder record that is not valid */                                             \
    X(PastaPontos        ) /* "." or ".." missing or naming the wrong inode */                                 \
    X(PastaTamanho       ) /* a folder too large to be read */                                                 \
    X(PastaNomeDuplicado ) /* two records of one name in a folder: the console serves only the first */        \
    X(PastaNome          ) /* a name with "/" or a zero byte: the console cannot reach it */                   \
    X(PastaTipo          ) /* a record's kind that disagrees with its inode's mode */                          \
    /* Zones and bitmaps. */                                                                                   \
    X(ZonaDupla          ) /* a zone owned twice, or an inode named by two records */                          \
    X(ZonaNaoMarcada     ) /* an owned zone that its bitmap shows as free */                                   \
    X(ZonaVazada         ) /* zones marked used that nothing owns (a leak) */                                  \
    X(BitmapIlegivel     ) /* a bitmap that cannot be read */
// clang-format on

enum class Regra {
#define TS_ENUMERAR(nome) nome,
    TS_REGRAS(TS_ENUMERAR)
#undef TS_ENUMERAR
};

inline constexpr size_t kQuantidadeRegras = [] {
    size_t n = 0;
#define TS_CONTAR(nome) ++n;
    TS_REGRAS(TS_CONTAR)
#undef TS_CONTAR
    return n;
}();

// The rule's name as it is spelled here ("InodeSoma"): stable, for programs that read the command
// line's JSON.
std::string_view NomeDaRegra(Regra r);

}  // namespace tessivar
