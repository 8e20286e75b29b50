#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/Falha.h"
#include "pfs/registros/Regras.h"

namespace tessivar {

class THDD;
class TParticao;

// How much a finding matters. Only problems make a disk unclean: a warning is a state a cut
// between two writes leaves, readable as it is; a note is something the console reads but would
// not have made (it only reuses that space less well).
enum class Gravidade { Problema, Aviso, Nota };
Gravidade GravidadeDe(Regra r);

// Where a finding is, in the terms of the disk: a sector of the map, a partition or one of its
// pieces, its superblock or log, a run of zones, or a path.
enum class TipoLugar {
    Mapa,        // the APA map as a whole (its chain)
    Setor,       // `setores` sectors from `setor`; `particao` names the header there, if it has a
                 // name, and `sub` an entry of its sub-partition table (0: none)
    Particao,    // the partition `particao`, or its piece `sub` when not 0
    Superbloco,  // the superblock of `particao`
    DiarioPfs,   // the PFS log of `particao`, at zone `zona`
    Zonas,       // `zonas` zones from `zona` of the piece `sub` of `particao`
    Caminho,     // the entry at `caminho` of `particao`
};

struct Lugar {
    TipoLugar tipo = TipoLugar::Mapa;
    std::string particao;  // as the disk holds it
    uint32_t sub = 0;
    uint64_t setor = 0;
    uint64_t setores = 1;
    uint64_t zona = 0;
    uint64_t zonas = 1;
    std::string caminho;

    static Lugar DoMapa() { return {}; }
    static Lugar NoSetor(uint64_t setor, std::string nomeCabecalho = {}, uint64_t setores = 1);
    static Lugar DaParticao(std::string particao, uint32_t sub = 0);
    static Lugar DoSuperbloco(std::string particao);
    static Lugar DoDiario(std::string particao, uint64_t zona);
    static Lugar DasZonas(std::string particao, uint32_t sub, uint64_t zona, uint64_t zonas = 1);
    static Lugar DoCaminho(std::string particao, std::string caminho);
};

// One finding: the rule it breaks, where it was found, and what was found there (its code and the
// values it names; for a read that failed, that failure as its cause). No text: the front ends
// word it.
struct Problema {
    Regra regra;
    Lugar lugar;
    Falha achado;

    Gravidade Peso() const { return GravidadeDe(regra); }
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
};

// Checks the disk's partition map and the file systems of its partitions. Reads only: nothing is
// written, whatever the disk's access, and the partition objects of `hdd` are left as they are (a
// pending PFS log is read through, as the console will see the partition once it replays it).
RelatorioVerificacao VerificarDisco(THDD& hdd, const OpcoesVerificacao& opcoes = {});

}  // namespace tessivar
