/*
 * Tests a partition's superblock against its pieces and the expected layout, appending what it
 * finds to the caller's list. A wrong magic ends the check at once. After that, piece sizes, root,
 * sub-partition count and log position are examined in turn, and one finding does not stop the
 * next test. Nothing is returned, so the outcome is known only from what was appended.
 */
#include "pfs/ValidacaoSuperbloco.h"

#include "pfs/Layout.h"
#include "pfs/TParticao.h"
#include "pfs/ValidacaoInode.h"

namespace tessivar {

namespace {

void Pedacos(const TParticao& p, Violacoes& v) {
    for (int k = 0; k <= p.QtdSub; ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const uint64_t bytes = p.BytesPedaco(sub);
        // The piece must hold one zone more than the layout's figure for it: if that figure is 10,
        // a piece of 10 whole zones is reported and one of 11 passes. The division drops a partial
        // zone at the end.
        const uint64_t minimo =
            sub == 0 ? Layout::ZonaDadosRaiz(bytes) + 1 : Layout::ZonasUsadasSub(bytes) + 1;
        if (bytes / kBytesZona >= minimo) continue;
        v.push_back({Regra::PfsLayout,
                     Falha(Codigo::PfsPedacoPequeno).Sub(sub).Quantidade(bytes / kBytesZona).Esperado(minimo),
                     true});
    }
}

void Lugares(const TParticao& p, const PfsSuperblock& sb, Violacoes& v) {
    const uint32_t log = Layout::ZonaLog(p.Comprimento), raiz = Layout::ZonaRaiz(p.Comprimento);
    // The two log tests are independent, so a log with `sub` 1 is reported by both, while one that
    // is inside the partition but at another zone than `log` is reported only by the second.
    if (!DiarioNoLugar(p, sb))
        v.push_back({Regra::PfsDiario,
                     Falha(Codigo::PfsDiarioForaDaParticao).Zona(sb.logArea.zone).Sub(sb.logArea.sub),
                     false});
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

}  // namespace

// Tests the full kZonasLog zones from the log's start, not the count the superblock gives; a wrong
// count is left to the layout test in Lugares.
bool DiarioNoLugar(const TParticao& p, const PfsSuperblock& sb) {
    return sb.logArea.sub == 0 && sb.logArea.zone > Layout::kZonaSuperbloco &&
           p.PosicaoZonas(sb.logArea.zone, 0, Layout::kZonasLog).operator bool();
}

void ValidarSuperbloco(const TParticao& p, const PfsSuperblock& sb, Violacoes& v) {
    // Without the magic the other fields mean nothing, so no further finding is derived from them.
    if (sb.magic != kPfsSuperMagic) {
        v.push_back({Regra::PfsSuperbloco, Falha(Codigo::SemPfs), true});
        return;
    }
    if (sb.version > kPfsVersaoMaxima)
        v.push_back({Regra::PfsSuperbloco,
                     Falha(Codigo::VersaoPfs).Valor(sb.version).Maximo(kPfsVersaoMaxima), true});
    Pedacos(p, v);
    if (!ZonaDeRegistro(p, sb.root.zone, sb.root.sub))
        v.push_back(
            {Regra::PfsLayout, Falha(Codigo::RaizForaDaParticao).Zona(sb.root.zone).Sub(sb.root.sub), true});
    // The code depends on the direction: a superblock count of 1 with 3 sub-partitions gives
    // SubParticoesAMais, 3 with 1 gives SubParticoesDivergem.
    if (sb.subCount != p.QtdSub)
        v.push_back({Regra::PfsSubParticoes,
                     Falha(sb.subCount < p.QtdSub ? Codigo::SubParticoesAMais : Codigo::SubParticoesDivergem)
                         .Valor(sb.subCount)
                         .Quantidade(p.QtdSub),
                     false});
    Lugares(p, sb, v);
}

}  // namespace tessivar
