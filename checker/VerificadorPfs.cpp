// Checking one partition's file system: layout, superblock and log, then its tree and zones.
#include "checker/VerificadorPfs.h"

#include <fmt/format.h>

#include "checker/VerificadorArvore.h"
#include "checker/VerificadorColeta.h"
#include "checker/VerificadorZonas.h"
#include "pfs/diario/Diario.h"
#include "pfs/montagem/Redimensionar.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/ValidacaoSuperbloco.h"

namespace tessivar {

namespace {

Resultado<PfsSuperblock> LerSuperbloco(TParticao& p) {
    std::array<std::byte, 1024> bloco{};
    TS_PROPAGAR(p.LerPedaco(0, uint64_t{Layout::kZonaSuperbloco} * kBytesZona, bloco));
    return RegistroDe<PfsSuperblock>(bloco);
}

// The log as the console will find it; its accepted blocks then stand over the disk for the rest
// of the check, as they will once the console replays them.
void VerificarDiario(TParticao& p, const PfsSuperblock& sb, Coleta& c) {
    // A log outside its place is one of the superblock's violations.
    if (!DiarioNoLugar(p, sb)) return;
    p.DefinirZonaLog(sb.logArea.zone);
    auto d = LerDiario(p);
    const std::string onde = fmt::format("{}, diário do PFS na zona {}", Legivel(p.Nome()), p.ZonaLog());
    if (!d) {
        c.Adicionar(Regra::PfsDiario, onde, "não pode ser lido: " + d.falha().texto);
        return;
    }
    if (!d->valido) {
        c.Adicionar(Regra::PfsDiario, onde,
                    "o cabeçalho do diário não tem a assinatura \"PFSL\" ou a soma certa");
        return;
    }
    if (d->entradas == 0) return;
    c.Adicionar(
        Regra::PfsDiario, onde,
        fmt::format("o diário tem {} por reaplicar, que o console copiará na próxima montagem; a verificação "
                    "lê a partição como ela ficará depois disso",
                    Quantos(d->entradas, "entrada", "entradas")));
    for (const std::string& r : d->recusadas)
        c.Adicionar(Regra::PfsDiario, onde, r + " (o console a recusará)");
    // What the replay would change: each logged block whose copy differs from the disk.
    for (const auto& [chave, bloco] : d->blocos) {
        Bloco noDisco{};
        if (!p.Disco().LerSetores(p.InicioPedaco(chave.sub) + uint64_t{chave.setor} * kBytesSetor, noDisco) ||
            noDisco == bloco)
            continue;
        c.Adicionar(
            Regra::PfsDiario, onde,
            fmt::format("o replay mudaria o bloco do setor {} da sub-partição {} (zona {}, KiB {})",
                        chave.setor, chave.sub, chave.setor / kSetoresZona, chave.setor % kSetoresZona / 2));
    }
    p.Sobrepor(SobreposicaoDiario{d->blocos});
}

// The superblock read before and after the log stands over the disk; false when there is no file
// system to check.
bool VerificarSuperbloco(TParticao& p, PfsSuperblock& sb, Coleta& c) {
    const std::string onde = fmt::format("{}, superbloco", Legivel(p.Nome()));
    auto lido = LerSuperbloco(p);
    if (lido && lido->magic == kPfsSuperMagic) VerificarDiario(p, *lido, c);
    if (lido) lido = LerSuperbloco(p);
    if (!lido) {
        c.Adicionar(Regra::PfsSuperbloco, onde, "não pode ser lido: " + lido.falha().texto);
        return false;
    }
    sb = *lido;
    Violacoes v;
    ValidarSuperbloco(p, sb, v);
    for (const Violacao& x : v) {
        const bool daParticao = x.regra == Regra::PfsLayout || x.regra == Regra::PfsDiario;
        // Fewer sub-partitions than the map, the others empty: a grow whose superblocks the next
        // mount writes (here or on the console), nothing lost.
        if (x.regra == Regra::PfsSubParticoes && AumentoPendente(p, sb.subCount)) {
            c.Adicionar(
                Regra::PfsAumento, onde,
                fmt::format("o sistema de arquivos abrange {} sub-partições e o mapa APA lista {}; as "
                            "outras estão vazias: a próxima montagem as acrescenta",
                            static_cast<uint32_t>(sb.subCount), p.QtdSub()));
            continue;
        }
        c.Adicionar(x.regra, daParticao ? Legivel(p.Nome()) : onde, x.texto);
    }
    return PrimeiraQueImpede(v) == nullptr;
}

}  // namespace

bool VerificarParticao(const TParticao& original, Coleta& c) {
    // Pieces outside the disk are the map's problem, reported with it.
    if (original.PedacoForaDoDisco()) return false;
    // A partition object of its own for the check: the same pieces, no state of the mounted one.
    const auto p = original.MesmosPedacos();
    PfsSuperblock sb{};
    if (!VerificarSuperbloco(*p, sb, c)) return true;
    MapaZonas zonas(*p);
    VerificarArvore(*p, sb.root.zone, sb.root.sub, zonas, c);
    zonas.CompararComBitmaps(*p, c);
    return true;
}

}  // namespace tessivar
