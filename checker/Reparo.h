#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checker/Verificador.h"
#include "disk/Resultado.h"

namespace tessivar {

class THDD;
class TParticao;

// One line of a repair's report: what was mended, or what was not and why. No text: the front
// ends word it.
struct LinhaReparo {
    bool reparado;
    Lugar lugar;
    // What changed (a Reparado… code), or why nothing did (a failure, a NaoReparado… or SemReparo…
    // code).
    Falha feito;
    // For a finding the repair left as it is: what the check found there (`feito` says why).
    std::optional<Falha> achado;
};

struct OpcoesReparo {
    // Only this partition's file system (the APA map is always repaired); null: every partition.
    const TParticao* somente = nullptr;
    // Where the undo file goes; empty: the default place (disk/ArquivoDesfazer.h).
    std::string desfazer;
};

struct RelatorioReparo {
    std::vector<LinhaReparo> linhas;  // the repairs made and those that failed, then what is left
    std::string desfazer;             // the undo file written; empty when nothing was changed
    RelatorioVerificacao depois;      // the check of the disk after the repair
    uint64_t Reparados() const;
};

// Mends what the disk checker finds and knows how to mend, each change through the PFS log (or,
// for the APA map, as the map's changes are written):
// - on the APA map, sector 0's `prev` that does not name the last header, and a header whose
//   checksum alone is wrong;
// - a superblock that counts fewer sub-partitions than the map: the map's count;
// - a folder record naming an inode that cannot be trusted: the record removed; a folder whose ".."
//   is wrong: corrected; more records of one name in a folder: the later ones renamed "nome (2)";
// - zones owned twice: the later owner's data copied into new zones (when there is room for each of
//   its runs); a sound inode that no folder names, in zones marked used: linked into /lost+found
//   (made when missing) as "#ZONE";
// - then the bitmaps: owned zones marked, zones marked that nothing owns freed.
// Before the first write, every sector the repair will write is saved to the undo file, which is
// flushed first. The disk is checked again afterwards; what is still found is listed as not
// repaired, with why. A partition whose PFS log holds entries, or that does not mount, is left as
// it is. Refused when the disk is read-only.
Resultado<RelatorioReparo> RepararDisco(THDD& hdd, const OpcoesReparo& opcoes = {});

// Why a finding of that rule is left as it is: a SemReparo… code.
Codigo MotivoSemReparo(Regra r);
// Whether the repair mends findings of that rule (some of them: see RepararDisco).
bool Reparavel(Regra r);
// Whether a check found something the repair may mend.
bool TemReparavel(const RelatorioVerificacao& r);

}  // namespace tessivar
