/*
 * Writes, reads and replays a partition's metadata log, so that a change of several blocks
 * survives a cut between writes. GravarRodada puts copies in the log, then the header that names
 * them, then the blocks in place, and finally a clean header. At the mount, PrepararDiario has
 * LerDiario check what was left there, then either replays it or lays its blocks over later reads
 * through Sobrepor. The flushes between steps carry the guarantee: a header must not reach the
 * disk before its copies, nor a clean one before the blocks in place.
 */
#include "pfs/diario/Diario.h"

#include <cstring>
#include <functional>

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

namespace {

constexpr uint32_t kSetoresPrincipaisReservados = 8192;  // the first 4 MiB of the main piece

uint64_t PosicaoDiario(const TParticao& p) {
    return p.InicioPedaco(0) + uint64_t{p.ZonaLog()} * kBytesZona;
}

// Sectors are widened to 64 bits before the multiplication, since from sector 8388608 on the byte
// offset no longer fits in 32.
uint64_t PosicaoBloco(const TParticao& p, const ChaveBloco& c) {
    return p.InicioPedaco(c.sub) + uint64_t{c.setor} * 512;
}

Status Gravar(TParticao& p, uint64_t posicao, std::span<const std::byte> bytes) {
    return p.Disco().GravarSetores(posicao, bytes);
}

Status Descarregar(TParticao& p) {
    return p.Disco().Descarregar();
}

// The blocks in place, runs of neighbouring blocks in one transfer each.
Status GravarNoLugar(TParticao& p, const Blocos& blocos) {
    std::vector<std::byte> corrida;
    uint64_t inicio = 0;
    // The map orders blocks by piece, then sector, so neighbours come one after the other. Sectors
    // 100 and 102 of one piece are 1024 bytes apart and share a transfer; a following 106 leaves a
    // gap, so the run is written and a new one starts.
    for (auto it = blocos.begin(); it != blocos.end(); ++it) {
        const uint64_t pos = PosicaoBloco(p, it->first);
        if (!corrida.empty() && pos != inicio + corrida.size()) {
            TS_PROPAGAR(Gravar(p, inicio, corrida));
            corrida.clear();
        }
        if (corrida.empty()) inicio = pos;
        corrida.insert(corrida.end(), it->second.begin(), it->second.end());
    }
    if (!corrida.empty()) TS_PROPAGAR(Gravar(p, inicio, corrida));
    return Ok();
}

}  // namespace

// The sum starts at byte 8, leaving out the magic, the count and the checksum itself, so only the
// entries must be final before it is taken. A sum of 0x20001 is stored as 0x0001. The clean header
// has only zeros there, which makes its zero checksum right.
uint16_t SomaDiario(const CabecalhoDiario& c) {
    const auto bytes = BytesDe(c);
    uint32_t soma = 0;
    for (size_t i = 8; i < bytes.size(); i += 4) soma += RegistroDe<U32>(bytes.subspan(i));
    return static_cast<uint16_t>(soma & 0xFFFF);
}

CabecalhoDiario DiarioLimpo() {
    CabecalhoDiario c{};
    c.magic = kPfsLogMagic;
    return c;
}

Status GravarRodada(TParticao& p, const Blocos& blocos) {
    if (blocos.empty()) return Ok();
    // Refused before anything is written: the header has no room for more entries, and splitting a
    // round is up to the caller.
    if (blocos.size() > kEntradasDiario)
        return Falha(Codigo::RodadaGrandeDemais)
            .Quantidade(blocos.size())
            .Particao(p.Nome())
            .Maximo(kEntradasDiario);
    CabecalhoDiario c = DiarioLimpo();
    std::vector<std::byte> copias;
    copias.reserve(blocos.size() * sizeof(Bloco));
    int i = 0;
    for (const auto& [chave, bloco] : blocos) {
        c.entries[i].sector = chave.setor;
        c.entries[i].sub = chave.sub;
        // Copies follow the two header sectors, two sectors each: entry 0 is at 2, entry 126 at
        // 254, ending exactly at the log's 256 sectors. The order must match the one in which
        // `copias` is filled.
        c.entries[i].logSector = static_cast<uint16_t>(2 + 2 * i);
        copias.insert(copias.end(), bloco.begin(), bloco.end());
        ++i;
    }
    c.count = static_cast<uint16_t>(blocos.size());
    c.checksum = SomaDiario(c);
    const uint64_t diario = PosicaoDiario(p);
    const Contexto onde = std::move(Contexto(Etapa::GravandoDiario).Particao(p.Nome()));
    // Before the header is written the round never happened; from then on the log may hold it, and
    // the next mount completes the change.
    auto antes = [&](const Status& s) { return EmContexto(onde, s.falha()); };
    auto depois = [&](const Status& s) {
        return Falha(Codigo::DiarioPendente).Causa(EmContexto(onde, s.falha()));
    };
    if (Status s = Gravar(p, diario + 1024, copias); !s) return antes(s);
    // The copies must be on the disk before a header names them, or a replay could copy stale log
    // contents over good metadata.
    if (Status s = Descarregar(p); !s) return antes(s);
    // Even a failed write may have left the header on the disk, so from here on errors are
    // reported as DiarioPendente.
    if (Status s = Gravar(p, diario, BytesDe(c)); !s) return depois(s);
    const CabecalhoDiario limpo = DiarioLimpo();
    // The order matters: the header is flushed before any block is touched in place, and the
    // blocks are flushed before the clean header drops the only other copy of them.
    const std::function<Status()> passos[] = {
        [&] { return Descarregar(p); }, [&] { return GravarNoLugar(p, blocos); },
        [&] { return Descarregar(p); }, [&] { return Gravar(p, diario, BytesDe(limpo)); },
        [&] { return Descarregar(p); }};
    for (const auto& passo : passos)
        if (Status s = passo(); !s) return depois(s);
    return Ok();
}

Resultado<DiarioLido> LerDiario(TParticao& p) {
    std::vector<std::byte> area(kSetoresDiario * 512);
    if (auto s = p.Disco().LerSetores(PosicaoDiario(p), area); !s)
        return EmContexto(std::move(Contexto(Etapa::LendoDiario).Particao(p.Nome())), s.falha());
    const auto c = RegistroDe<CabecalhoDiario>(area);
    DiarioLido d;
    const CabecalhoDiario limpo = DiarioLimpo();
    // The whole header is compared, so one with count 0 but leftover entries is not clean and will
    // be reset by a replay.
    d.limpo = std::memcmp(&c, &limpo, sizeof c) == 0;
    d.valido = c.magic == kPfsLogMagic && c.checksum == SomaDiario(c);
    d.entradas = c.count;
    if (!d.valido || d.limpo) return d;
    // `entradas` keeps the count as read, while the loop stops at the 127 entries the header can
    // hold.
    const int n = std::min<int>(c.count, kEntradasDiario);
    for (int i = 0; i < n; ++i) {
        const EntradaDiario& e = c.entries[i];
        // The key holds 8 bits: capping makes a `sub` of 256 become 255 instead of wrapping to 0,
        // the main piece.
        const ChaveBloco chave{static_cast<uint8_t>(std::min<uint16_t>(e.sub, 255)), e.sector};
        std::optional<Falha> recusa;
        // The piece's existence is tested first because a later test asks for its size. The end
        // may touch the piece's end: in a piece of 1 MiB, sector 2046 is accepted and 2048
        // refused. A copy may start at log sectors 2 to 254, so that it overlaps neither the
        // header nor the log's end.
        if (e.sub > p.QtdSub())
            recusa = Falha(Codigo::DiarioSubInexistente).Indice(i).Sub(e.sub).Particao(p.Nome());
        else if (e.sub == 0 && e.sector < kSetoresPrincipaisReservados)
            recusa = Falha(Codigo::DiarioSetorReservado).Indice(i).Setor(e.sector);
        else if (e.sub > 0 && e.sector < 2)
            recusa = Falha(Codigo::DiarioCabecalhoApa).Indice(i).Sub(e.sub);
        else if (uint64_t{e.sector} * 512 + 1024 > p.BytesPedaco(chave.sub))
            recusa = Falha(Codigo::DiarioAlemDoPedaco).Indice(i).Sub(chave.sub);
        else if (e.logSector < 2 || uint32_t{e.logSector} + 2 > kSetoresDiario)
            recusa = Falha(Codigo::DiarioCopiaFora).Indice(i).Setor(e.logSector);
        if (recusa) {
            d.recusadas.push_back(std::move(*recusa));
            continue;
        }
        Bloco b;
        std::memcpy(b.data(), area.data() + uint64_t{e.logSector} * 512, b.size());
        d.blocos[chave] = b;  // a later entry for the same block wins, as a replay in order gives
    }
    return d;
}

// Refused entries are not looked at here; the caller must decide about them first. A log that is
// invalid or has no entries is only reset, and the result is 0.
Resultado<int> ReaplicarDiario(TParticao& p, const DiarioLido& d) {
    if (d.limpo) return 0;
    // The blocks in entry order would give the same bytes: each block is written once, with the
    // copy of its last entry.
    if (d.valido && d.entradas > 0) {
        TS_PROPAGAR(GravarNoLugar(p, d.blocos));
        // Flushed before the log is reset, so a cut in between leaves the log intact and the
        // replay can simply run again.
        TS_PROPAGAR(Descarregar(p));
    }
    TS_PROPAGAR(Gravar(p, PosicaoDiario(p), BytesDe(DiarioLimpo())));
    TS_PROPAGAR(Descarregar(p));
    return d.valido && d.entradas > 0 ? static_cast<int>(d.blocos.size()) : 0;
}

}  // namespace tessivar

namespace tessivar {

// Success means the log was clean, was replayed or reset, or was kept for reading because writing
// is not allowed. With refused entries it fails even then, after laying the accepted blocks over
// reads.
Status PrepararDiario(TParticao& p, bool podeGravar) {
    auto d = LerDiario(p);
    if (!d) return d.falha();
    if (d->limpo) return Ok();
    for (const Falha& r : d->recusadas)
        p.Disco().Relato().Avisou(EmContexto(std::move(Contexto(Etapa::DiarioDe).Particao(p.Nome())), r));
    // A log the console would not replay whole is not replayed here either: what it says is read
    // through, and nothing is written to the partition.
    if (!d->recusadas.empty()) {
        if (d->valido && d->entradas > 0) p.Sobrepor(SobreposicaoDiario{d->blocos});
        return Falha(Codigo::DiarioRecusado).Particao(p.Nome());
    }
    if (!podeGravar) {
        if (d->valido && d->entradas > 0) p.Sobrepor(SobreposicaoDiario{d->blocos});
        return Ok();
    }
    auto aplicados = ReaplicarDiario(p, *d);
    if (!aplicados) {
        // Some blocks may be in place, some not: reads see the log's copies of them all.
        p.Sobrepor(SobreposicaoDiario{d->blocos});
        return aplicados.falha();
    }
    // An invalid or empty log that was merely reset gives 0 and is not announced.
    if (*aplicados > 0)
        p.Disco().Relato().Informou(
            Falha(Codigo::DiarioReaplicado).Particao(p.Nome()).Quantidade(*aplicados));
    return Ok();
}

}  // namespace tessivar

namespace tessivar {

// Merges into what is already laid over the partition: a block given again replaces the earlier
// copy, and the others stay.
void TParticao::Sobrepor(const SobreposicaoDiario& blocos) {
    if (!sobreposicao_) sobreposicao_ = std::make_unique<SobreposicaoDiario>();
    for (const auto& [chave, bloco] : blocos.blocos) sobreposicao_->blocos[chave] = bloco;
}

}  // namespace tessivar
