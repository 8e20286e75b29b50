/*
 * Checks a superblock against the partition that holds it and against the layout computed from the
 * sizes of its pieces. ValidarSuperbloco drives the checks and adds findings to the caller's list.
 * Faults that keep the file system from being read are marked as blocking, while a log or root
 * that is merely away from its usual place is only noted.
 */
#include "pfs/registros/ValidacaoSuperbloco.h"

#include <bit>

#include "pfs/particao/TParticao.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/ValidacaoInode.h"

namespace tessivar {

namespace {

void Pedacos(const TParticao& p, Violacoes& v) {
    for (int k = 0; k <= p.QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const uint64_t bytes = p.BytesPedaco(sub);
        // Zones count from 0, so a main piece whose root data lies in zone n needs n + 1 zones. A
        // sub-partition needs one zone beyond those its own records use. The division below rounds
        // down, so a partial zone at the end does not count.
        const uint64_t minimo =
            sub == 0 ? Layout::ZonaDadosRaiz(bytes) + 1 : Layout::ZonasUsadasSub(bytes) + 1;
        if (bytes / kBytesZona >= minimo) continue;
        v.push_back({Regra::PfsLayout,
                     Falha(Codigo::PfsPedacoPequeno).Sub(sub).Quantidade(bytes / kBytesZona).Esperado(minimo),
                     true});
    }
}

void Lugares(const TParticao& p, const PfsSuperblock& sb, Violacoes& v) {
    const uint32_t log = Layout::ZonaLog(p.BytesPedaco(0)), raiz = Layout::ZonaRaiz(p.BytesPedaco(0));
    if (!DiarioNoLugar(p, sb))
        v.push_back({Regra::PfsDiario,
                     Falha(Codigo::PfsDiarioForaDaParticao).Zona(sb.logArea.zone).Sub(sb.logArea.sub),
                     false});
    // This is apart from the check above, and one log can fail both: a log in a sub-partition is
    // neither in an accepted place nor where the layout puts it.
    if (sb.logArea.zone != log || sb.logArea.sub != 0 || sb.logArea.count != Layout::kZonasLog)
        v.push_back({Regra::PfsLayout,
                     Falha(Codigo::PfsDiarioForaDoLayout)
                         .Zona(sb.logArea.zone)
                         .Sub(sb.logArea.sub)
                         .Quantidade(sb.logArea.count)
                         .OutraZona(log)
                         .Maximo(Layout::kZonasLog),
                     false});
    if (sb.root.zone != raiz || sb.root.sub != 0)
        v.push_back({Regra::PfsLayout,
                     Falha(Codigo::RaizForaDoLayout).Zona(sb.root.zone).Sub(sb.root.sub).OutraZona(raiz),
                     false});
}

// Zone sizes the console mounts: a power of two from 2 KiB to 128 KiB. Of those, this tool reads
// only the 8 KiB zones that every console format writes.
void TamanhoZona(const PfsSuperblock& sb, Violacoes& v) {
    const uint32_t z = sb.zoneSize;
    // A size of 3000 is within the limits but not a power of two, so it is refused here. 4096
    // passes and is reported below instead, so a size gives at most one finding.
    if (z < kMenorZonaConsole || z > kMaiorZonaConsole || !std::has_single_bit(z)) {
        v.push_back(
            {Regra::PfsSuperbloco,
             Falha(Codigo::ZonaDeTamanhoRecusado).Bytes(z).Valor(kMenorZonaConsole).Maximo(kMaiorZonaConsole),
             true});
        return;
    }
    if (z != kBytesZona)
        v.push_back(
            {Regra::PfsSuperbloco, Falha(Codigo::ZonaDeTamanhoNaoLido).Bytes(z).Esperado(kBytesZona), true});
}

}  // namespace

bool DiarioNoLugar(const TParticao& p, const PfsSuperblock& sb) {
    // The span tested is the layout's log length, not the count stored in the superblock; a wrong
    // count is left to Lugares.
    return sb.logArea.sub == 0 && sb.logArea.zone > Layout::kZonaSuperbloco &&
           p.PosicaoZonas(sb.logArea.zone, 0, Layout::kZonasLog).operator bool();
}

void ValidarSuperbloco(const TParticao& p, const PfsSuperblock& sb, Violacoes& v) {
    // Without the magic the other fields mean nothing, so this is the only early return. Later
    // checks all run, and one call can report several problems.
    if (sb.magic != kPfsSuperMagic) {
        v.push_back({Regra::PfsSuperbloco, Falha(Codigo::SemPfs), true});
        return;
    }
    if (sb.version > kPfsVersaoMaxima)
        v.push_back({Regra::PfsSuperbloco,
                     Falha(Codigo::VersaoPfs).Valor(sb.version).Maximo(kPfsVersaoMaxima), true});
    TamanhoZona(sb, v);
    Pedacos(p, v);
    // A root outside the partition blocks reading; one inside it but off the layout is only noted
    // by Lugares.
    if (!ZonaDeRegistro(p, sb.root.zone, sb.root.sub))
        v.push_back(
            {Regra::PfsLayout, Falha(Codigo::RaizForaDaParticao).Zona(sb.root.zone).Sub(sb.root.sub), true});
    // With 3 sub-partitions in the map, a stored count of 1 is noted and reading goes on, while a
    // count of 4 blocks it.
    if (sb.subCount != p.QtdSub())
        v.push_back(
            {Regra::PfsSubParticoes,
             Falha(sb.subCount < p.QtdSub() ? Codigo::SubParticoesAMais : Codigo::SubParticoesDivergem)
                 .Valor(sb.subCount)
                 .Quantidade(p.QtdSub()),
             // The console mounts a partition whose count is below the map's (and rewrites the
             // rest as empty); one above it, it refuses.
             sb.subCount > p.QtdSub()});
    Lugares(p, sb, v);
}

}  // namespace tessivar
