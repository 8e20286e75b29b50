// Checking one partition's file system: layout, superblock and log, then its tree and zones.
#include "checker/VerificadorPfs.h"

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
    const Lugar onde = Lugar::DoDiario(p.Nome(), p.ZonaLog());
    if (!d) {
        c.Adicionar(Regra::PfsDiario, onde, Falha(Codigo::PfsDiarioIlegivel).Causa(d.falha()));
        return;
    }
    if (!d->valido) {
        c.Adicionar(Regra::PfsDiario, onde, Falha(Codigo::PfsDiarioInvalido));
        return;
    }
    if (d->entradas == 0) return;
    c.Adicionar(Regra::PfsDiario, onde, Falha(Codigo::PfsDiarioComEntradas).Quantidade(d->entradas));
    for (const Falha& r : d->recusadas)
        c.Adicionar(Regra::PfsDiario, onde, Falha(Codigo::PfsDiarioRecusado).Causa(r));
    // What the replay would change: each logged block whose copy differs from the disk.
    for (const auto& [chave, bloco] : d->blocos) {
        Bloco noDisco{};
        if (!p.Disco().LerSetores(p.InicioPedaco(chave.sub) + uint64_t{chave.setor} * kBytesSetor, noDisco) ||
            noDisco == bloco)
            continue;
        c.Adicionar(Regra::PfsDiario, onde,
                    Falha(Codigo::PfsReplayMuda)
                        .Setor(chave.setor)
                        .Sub(chave.sub)
                        .Zona(chave.setor / kSetoresZona)
                        .Posicao(chave.setor % kSetoresZona / 2));
    }
    p.Sobrepor(SobreposicaoDiario{d->blocos});
}

// The superblock read before and after the log stands over the disk; false when there is no file
// system to check.
bool VerificarSuperbloco(TParticao& p, PfsSuperblock& sb, Coleta& c) {
    const Lugar onde = Lugar::DoSuperbloco(p.Nome());
    auto lido = LerSuperbloco(p);
    if (lido && lido->magic == kPfsSuperMagic) VerificarDiario(p, *lido, c);
    if (lido) lido = LerSuperbloco(p);
    if (!lido) {
        c.Adicionar(Regra::PfsSuperbloco, onde, Falha(Codigo::SuperblocoIlegivel).Causa(lido.falha()));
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
            c.Adicionar(Regra::PfsAumento, onde,
                        Falha(Codigo::AumentoPendente).Valor(sb.subCount).Quantidade(p.QtdSub()));
            continue;
        }
        c.Adicionar(x.regra, daParticao ? Lugar::DaParticao(p.Nome()) : onde, x.achado);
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
