// Growing and shrinking a partition: sub-partitions added or taken away in the map, their bitmaps
// and the superblocks' count, in an order that leaves a readable partition at every cut.
#include "pfs/montagem/Redimensionar.h"

#include <cstring>
#include <vector>

#include "disk/Permissoes.h"
#include "pfs/montagem/Formato.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/Registros.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

namespace {

constexpr uint64_t kPosicaoSuperbloco = uint64_t{Layout::kZonaSuperbloco} * kBytesZona;

}  // namespace

Resultado<uint64_t> ZonasEmUso(TParticao& p, uint8_t sub) {
    const uint64_t bytes = p.BytesPedaco(sub), zonas = bytes / kBytesZona;
    std::vector<uint8_t> bits(ArredondarPara(Layout::BytesBitmap(bytes), kBytesSetor));
    TS_PROPAGAR(p.LerPedaco(sub, uint64_t{Layout::kZonaBitmapSub} * kBytesZona,
                            std::as_writable_bytes(std::span(bits))));
    uint64_t usadas = 0;
    for (uint64_t z = Layout::ZonasUsadasSub(bytes); z < zonas; ++z) usadas += BitUsado(bits, z);
    return usadas;
}

bool AumentoPendente(TParticao& p, uint32_t contadas) {
    if (contadas >= p.QtdSub()) return false;
    for (uint32_t k = contadas + 1; k <= p.QtdSub(); ++k) {
        const auto emUso = ZonasEmUso(p, static_cast<uint8_t>(k));
        if (!emUso || *emUso != 0) return false;
    }
    return true;
}

Status GravarQtdSubNoSuperbloco(TParticao& p, uint32_t quantidade) {
    std::array<std::byte, 2 * kBytesSetor> bloco{};
    TS_PROPAGAR(p.LerPedaco(0, kPosicaoSuperbloco, bloco));
    for (size_t copia = 0; copia < 2; ++copia) {
        PfsSuperblock sb = RegistroDe<PfsSuperblock>(std::span(bloco).subspan(copia * kBytesSetor));
        sb.subCount = quantidade;
        std::memcpy(bloco.data() + copia * kBytesSetor, &sb, sizeof sb);
    }
    return p.GravarMeta(0, kPosicaoSuperbloco, bloco);
}

Status ConcluirAumento(TParticao& p, uint32_t contadas) {
    for (uint32_t k = contadas + 1; k <= p.QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        TS_PROPAGAR(p.GravarDados(sub, uint64_t{Layout::kZonaBitmapSub} * kBytesZona,
                                  BitmapSubFormato(p.BytesPedaco(sub))));
    }
    TS_PROPAGAR(p.Disco().Descarregar());
    return GravarQtdSubNoSuperbloco(p, p.QtdSub());
}

namespace {

// Why the partition's size cannot be changed now, reported in `contexto`; ok when it can. It is
// mounted for that (a mount that fails says so itself).
Status PodeRedimensionar(TParticao& p, const Contexto& contexto) {
    if (auto motivo = MotivoRecusa(p, Mudanca::Redimensionar))
        return p.Relatar(EmContexto(contexto, *motivo));
    TS_PROPAGAR(p.Montar());
    if (Status s = p.Alteravel(); !s) return p.Relatar(EmContexto(contexto, s.falha()));
    return Ok();
}

// The bitmap of each new sub-partition, written before any header names its piece.
Status GravarBitmapsNovos(THDD& hdd, const std::vector<PedacoApa>& novos) {
    for (const PedacoApa& s : novos)
        TS_PROPAGAR(hdd.GravarSetores(
            uint64_t{s.inicio} * kBytesSetor + uint64_t{Layout::kZonaBitmapSub} * kBytesZona,
            BitmapSubFormato(uint64_t{s.setores} * kBytesSetor)));
    return hdd.Descarregar();
}

std::vector<uint64_t> Tamanhos(const std::vector<PedacoApa>& pedacos) {
    std::vector<uint64_t> t;
    for (const PedacoApa& s : pedacos) t.push_back(uint64_t{s.setores} * kBytesSetor);
    return t;
}

}  // namespace

Resultado<AumentoFeito> THDD::AumentarParticao(TParticao& p, int64_t bytes) {
    const ExclusaoDisco exclusao(*this);
    const Contexto contexto = std::move(Contexto(Etapa::AumentarParticao).Particao(p.Nome()));
    auto relatar = [&](const Falha& motivo) { return p.Relatar(EmContexto(contexto, motivo)); };
    TS_PROPAGAR(PodeRedimensionar(p, contexto));
    const auto setor = static_cast<uint32_t>(p.InicioPedaco(0) / kBytesSetor);
    auto plano = PlanejarAumento(setor, p.Nome(), bytes);
    if (!plano) return relatar(plano.falha());
    const uint32_t contadas = p.QtdSub();
    // The new pieces' bitmaps in free space, then the map one header at a time (each cut leaves a
    // sub-partition named but not counted, or counted by the map only: the console's own grow
    // before its next mount), then the superblocks' count in one round of the log.
    if (Status s = GravarBitmapsNovos(*this, plano->novos); !s) return relatar(s.falha());
    if (Status s = GravarCabecalhos(plano->cabecalhos); !s) return relatar(s.falha());
    const uint32_t total = contadas + static_cast<uint32_t>(plano->novos.size());
    if (Status s = GravarQtdSubNoSuperbloco(p, total); !s)
        return relatar(EmContexto(
            std::move(Contexto(Etapa::AumentoIncompleto).Sub(contadas + 1).OutraSub(total)), s.falha()));
    AumentoFeito feito;
    feito.novos = plano->novos;
    feito.bytesAntes = p.TamanhoTotal();
    feito.bytesDepois = feito.bytesAntes;
    for (const PedacoApa& s : feito.novos) feito.bytesDepois += uint64_t{s.setores} * kBytesSetor;
    feito.parada = plano->parada;
    feito.motivoParada = plano->motivoParada;
    return feito;
}

Resultado<uint64_t> THDD::ReduzirParticao(TParticao& p, int64_t bytes) {
    const ExclusaoDisco exclusao(*this);
    const Contexto contexto = std::move(Contexto(Etapa::ReduzirParticao).Particao(p.Nome()));
    auto relatar = [&](const Falha& motivo) { return p.Relatar(EmContexto(contexto, motivo)); };
    TS_PROPAGAR(PodeRedimensionar(p, contexto));
    // The last sub-partitions that add up to the size asked.
    uint64_t somados = 0;
    int k = p.QtdSub();
    std::vector<PedacoApa> saem;
    while (k >= 1 && somados < static_cast<uint64_t>(bytes)) {
        saem.push_back({static_cast<uint32_t>(p.InicioPedaco(static_cast<uint8_t>(k)) / kBytesSetor),
                        static_cast<uint32_t>(p.BytesPedaco(static_cast<uint8_t>(k)) / kBytesSetor)});
        somados += p.BytesPedaco(static_cast<uint8_t>(k--));
    }
    if (bytes <= 0 || somados != static_cast<uint64_t>(bytes)) {
        std::vector<uint64_t> possiveis;
        uint64_t soma = 0;
        for (int j = p.QtdSub(); j >= 1; --j) {
            soma += p.BytesPedaco(static_cast<uint8_t>(j));
            possiveis.push_back(soma);
        }
        if (possiveis.empty()) return relatar(Falha(Codigo::ReducaoSemSubs));
        return relatar(Falha(Codigo::ReducaoForaDasSomas)
                           .Bytes(static_cast<uint64_t>(std::max<int64_t>(bytes, 0)))
                           .Tamanhos(std::move(possiveis)));
    }
    uint64_t emUso = 0;
    for (int j = k + 1; j <= p.QtdSub(); ++j) {
        auto zonas = ZonasEmUso(p, static_cast<uint8_t>(j));
        if (!zonas) return relatar(zonas.falha());
        emUso += *zonas;
    }
    if (emUso > 0)
        return relatar(Falha(Codigo::SubsEmUso).Tamanhos(Tamanhos(saem)).Bytes(emUso * kBytesZona));
    const auto setor = static_cast<uint32_t>(p.InicioPedaco(0) / kBytesSetor);
    // Headers a cut left behind go first; then each sub-partition as the console takes one away:
    // the superblocks' count, then the map's, then the piece.
    if (Status s = RemoverSubsNaoContadas(setor, p.Nome()); !s) return relatar(s.falha());
    for (int j = p.QtdSub(); j > k; --j) {
        if (Status s = GravarQtdSubNoSuperbloco(p, static_cast<uint32_t>(j - 1)); !s)
            return relatar(s.falha());
        if (Status s = RetirarUltimaSub(setor, p.Nome()); !s) return relatar(s.falha());
    }
    return p.TamanhoTotal() - somados;
}

}  // namespace tessivar
