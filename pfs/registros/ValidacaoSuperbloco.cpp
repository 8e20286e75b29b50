#include "pfs/registros/ValidacaoSuperbloco.h"

#include <bit>

#include <fmt/format.h>

#include "pfs/particao/TParticao.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/ValidacaoInode.h"

namespace tessivar {

namespace {

void Pedacos(const TParticao& p, Violacoes& v) {
    for (int k = 0; k <= p.QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const uint64_t bytes = p.BytesPedaco(sub);
        const uint64_t minimo =
            sub == 0 ? Layout::ZonaDadosRaiz(bytes) + 1 : Layout::ZonasUsadasSub(bytes) + 1;
        if (bytes / kBytesZona >= minimo) continue;
        v.push_back(
            {Regra::PfsLayout,
             fmt::format("o pedaço {} tem {} zonas; um sistema de arquivos PFS precisa de pelo menos {}", k,
                         bytes / kBytesZona, minimo),
             true});
    }
}

void Lugares(const TParticao& p, const PfsSuperblock& sb, Violacoes& v) {
    const uint32_t log = Layout::ZonaLog(p.BytesPedaco(0)), raiz = Layout::ZonaRaiz(p.BytesPedaco(0));
    if (!DiarioNoLugar(p, sb))
        v.push_back({Regra::PfsDiario,
                     fmt::format("o diário do PFS (zona {} da sub-partição {}) fica fora da partição",
                                 static_cast<uint32_t>(sb.logArea.zone), sb.logArea.sub),
                     false});
    if (sb.logArea.zone != log || sb.logArea.sub != 0 || sb.logArea.count != Layout::kZonasLog)
        v.push_back(
            {Regra::PfsLayout,
             fmt::format("o superbloco põe o diário na zona {} da sub-partição {} ({} zonas); o layout o "
                         "põe na zona {} da sub-partição 0 ({} zonas)",
                         static_cast<uint32_t>(sb.logArea.zone), sb.logArea.sub,
                         static_cast<uint16_t>(sb.logArea.count), log, Layout::kZonasLog),
             false});
    if (sb.root.zone != raiz || sb.root.sub != 0)
        v.push_back(
            {Regra::PfsLayout,
             fmt::format("o superbloco põe a raiz na zona {} da sub-partição {}; o layout a põe na zona {} "
                         "da sub-partição 0",
                         static_cast<uint32_t>(sb.root.zone), sb.root.sub, raiz),
             false});
}

// Zone sizes the console mounts: a power of two from 2 KiB to 128 KiB. Of those, this tool reads
// only the 8 KiB zones that every console format writes.
void TamanhoZona(const PfsSuperblock& sb, Violacoes& v) {
    const uint32_t z = sb.zoneSize;
    if (z < kMenorZonaConsole || z > kMaiorZonaConsole || !std::has_single_bit(z)) {
        v.push_back({Regra::PfsSuperbloco,
                     fmt::format("zonas de {} bytes; o console só monta zonas de uma potência de dois de {} "
                                 "a {} bytes e recusa a partição",
                                 z, kMenorZonaConsole, kMaiorZonaConsole),
                     true});
        return;
    }
    if (z != kBytesZona)
        v.push_back({Regra::PfsSuperbloco,
                     fmt::format("zonas de {} bytes; este programa só lê partições de zonas de {} bytes", z,
                                 kBytesZona),
                     true});
}

}  // namespace

bool DiarioNoLugar(const TParticao& p, const PfsSuperblock& sb) {
    return sb.logArea.sub == 0 && sb.logArea.zone > Layout::kZonaSuperbloco &&
           p.PosicaoZonas(sb.logArea.zone, 0, Layout::kZonasLog).operator bool();
}

void ValidarSuperbloco(const TParticao& p, const PfsSuperblock& sb, Violacoes& v) {
    if (sb.magic != kPfsSuperMagic) {
        v.push_back(
            {Regra::PfsSuperbloco, "não contém um sistema de arquivos PFS (assinatura ausente)", true});
        return;
    }
    if (sb.version > kPfsVersaoMaxima)
        v.push_back({Regra::PfsSuperbloco,
                     fmt::format("versão {} do PFS; o console não monta versões acima de {}",
                                 static_cast<uint32_t>(sb.version), kPfsVersaoMaxima),
                     true});
    TamanhoZona(sb, v);
    Pedacos(p, v);
    if (!ZonaDeRegistro(p, sb.root.zone, sb.root.sub))
        v.push_back({Regra::PfsLayout,
                     fmt::format("a pasta raiz (zona {}, sub-partição {}) fica fora da partição",
                                 static_cast<uint32_t>(sb.root.zone), sb.root.sub),
                     true});
    if (sb.subCount != p.QtdSub())
        v.push_back(
            {Regra::PfsSubParticoes,
             fmt::format("o sistema de arquivos abrange {} sub-partições, mas o mapa APA lista {}: {}",
                         static_cast<uint32_t>(sb.subCount), p.QtdSub(),
                         sb.subCount < p.QtdSub()
                             ? "o console formatará as outras como vazias na próxima montagem"
                             : "o console recusa a partição"),
             // The console mounts a partition whose count is below the map's (and rewrites the
             // rest as empty); one above it, it refuses.
             sb.subCount > p.QtdSub()});
    Lugares(p, sb, v);
}

}  // namespace tessivar
