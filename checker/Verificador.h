#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pfs/registros/Regras.h"

namespace tessivar {

class THDD;
class TParticao;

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
    // "Nenhum problema encontrado (mapa APA verificado e 2 partições verificadas)."; warnings and notes are
    // counted after it.
    std::string Resumo() const;
};

// Checks the disk's partition map and the file systems of its partitions. Reads only: nothing is
// written, whatever the disk's access, and the partition objects of `hdd` are left as they are (a
// pending PFS log is read through, as the console will see the partition once it replays it).
RelatorioVerificacao VerificarDisco(THDD& hdd, const OpcoesVerificacao& opcoes = {});

}  // namespace tessivar
