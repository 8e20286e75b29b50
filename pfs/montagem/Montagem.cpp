// Mounting a partition: the superblock, the bitmaps, the logs and the root folder; its sizes.
#include "pfs/diario/Diario.h"
#include "pfs/diario/Lote.h"
#include "pfs/montagem/Redimensionar.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/Registros.h"
#include "pfs/registros/ValidacaoSuperbloco.h"
#include "pfs/zonas/PosseZonas.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

// Defined here, where the folder and bitmap types it owns are complete.
TParticao::TParticao(THDD& hdd, const ParticaoApa& apa)
    : hdd_(hdd), apa_(apa), pastas_(std::make_unique<PastasMontadas>()) {}

TParticao::~TParticao() = default;

std::unique_ptr<TParticao> TParticao::MesmosPedacos() const {
    return std::make_unique<TParticao>(hdd_, apa_);
}

void TParticao::DescartarEstadoMontado() {
    for (auto& b : bitmaps_)
        if (b) b->Descartar();
    pastas_->Descartar();
}

void TParticao::LoteGravado() {
    for (auto& b : bitmaps_)
        if (b) b->LiberarBloqueios();
}

namespace {

// Why changes must not be written to a mounted partition; nothing when they may. A grow that has
// not reached the superblock yet is no reason: the mount finishes it.
std::optional<Falha> MotivoSomenteLeitura(TParticao& p, const PfsSuperblock& sb, const Violacoes& v) {
    if (p.Disco().SomenteLeitura()) return p.Disco().MotivoSomenteLeitura();
    for (const Violacao& x : v)
        if (x.regra == Regra::PfsSubParticoes && !AumentoPendente(p, sb.subCount))
            return EmContexto(std::move(Contexto(Etapa::NadaSeraGravadoNela).Particao(p.Nome())), x.achado);
    return std::nullopt;
}

// A failure that keeps the partition from being written, said of the partition.
Falha NadaSeraGravado(const TParticao& p, const Falha& f) {
    return EmContexto(std::move(Contexto(Etapa::NadaSeraGravadoEm).Particao(p.Nome())), f);
}

// The superblock, and what it breaks that still lets the partition be read.
struct SuperblocoLido {
    PfsSuperblock sb;
    Violacoes violacoes;
};

Resultado<SuperblocoLido> LerSuperbloco(TParticao& p) {
    std::array<std::byte, 1024> bloco{};
    TS_PROPAGAR(p.LerPedaco(0, uint64_t{Layout::kZonaSuperbloco} * kBytesZona, bloco));
    SuperblocoLido r{RegistroDe<PfsSuperblock>(bloco), {}};
    ValidarSuperbloco(p, r.sb, r.violacoes);
    if (const Violacao* impede = PrimeiraQueImpede(r.violacoes)) return impede->achado;
    return r;
}

}  // namespace

Status TParticao::PrepararEscrita(bool& podeGravar) {
    // What reads see beyond the disk comes from the log as it is now.
    sobreposicao_.reset();
    auto sb = LerSuperbloco(*this);
    if (!sb) return sb.falha();
    std::optional<Falha> motivo = MotivoSomenteLeitura(*this, sb->sb, sb->violacoes);
    // A repair writes nothing before its undo file: a pending log or grow is left as it is.
    if (!motivo && paraReparo_) motivo = Falha(Codigo::MontadaParaReparo).Particao(Nome());
    if (!DiarioNoLugar(*this, sb->sb)) {
        if (!motivo) motivo = Falha(Codigo::DiarioForaDaParticao).Particao(Nome());
    } else {
        zonaLog_ = sb->sb.logArea.zone;
        // Every round of the log is written where the superblock says: only where the layout puts
        // it, never over zones a damaged superblock could name.
        if (!motivo && ZonaLog() != Layout::ZonaLog(BytesPedaco(0)))
            motivo = Falha(Codigo::DiarioForaDoLayout)
                         .Particao(Nome())
                         .Zona(ZonaLog())
                         .Esperado(Layout::ZonaLog(BytesPedaco(0)));
        // A log that holds entries is replayed before anything else is read, as the console does.
        if (auto s = PrepararDiario(*this, !motivo); !s) {
            if (!motivo) motivo = NadaSeraGravado(*this, s.falha());
        }
    }
    if (!motivo) {
        // The log may have named the superblock: its count is judged as it is now.
        sb = LerSuperbloco(*this);
        if (!sb) return sb.falha();
        motivo = MotivoSomenteLeitura(*this, sb->sb, sb->violacoes);
    }
    // Sub-partitions the map added and the superblock does not count yet become the file
    // system's, as the console's mount makes them.
    if (!motivo && sb->sb.subCount < QtdSub())
        if (auto s = ConcluirAumento(*this, sb->sb.subCount); !s) motivo = NadaSeraGravado(*this, s.falha());
    podeGravar = !motivo;
    DefinirEstado(podeGravar ? EstadoParticao::Montada : EstadoParticao::SomenteLeitura, motivo);
    return Ok();
}

Status TParticao::Montar(ModoLeitura raiz) {
    const ExclusaoDisco exclusao(Disco());
    const auto naoMontada = [&] {
        Falha motivo = Motivo().value_or(EhPfs() ? Falha(Codigo::RaizIlegivel)
                                                 : Falha(Codigo::SemSistemaPfs).Valor(Tipo()));
        return EmContexto(std::move(Contexto(Etapa::MontarParticao).Particao(Nome())), std::move(motivo));
    };
    // A partition is mounted once; later calls say how that went, without a second message.
    if (montagemFeita_) return Raiz() ? Ok() : Status(naoMontada());
    montagemFeita_ = true;
    // Partitions of other types are only listed: nothing to mount and nothing to report.
    if (!EhPfs()) return naoMontada();
    if (Estado() == EstadoParticao::Indisponivel) return Relatar(naoMontada());
    bool podeGravar = false;
    Status s = PrepararEscrita(podeGravar);
    // The log may have named the superblock: it is read again.
    auto sb = s ? LerSuperbloco(*this) : Resultado<SuperblocoLido>(s.falha());
    if (!sb) {
        DefinirEstado(EstadoParticao::Indisponivel, sb.falha());
        return Relatar(EmContexto(std::move(Contexto(Etapa::MontarParticao).Particao(Nome())), sb.falha()));
    }
    if (!podeGravar && !hdd_.SomenteLeitura() && !paraReparo_)
        hdd_.Relato().Avisou(
            EmContexto(std::move(Contexto(Etapa::AbertaSomenteLeitura).Particao(Nome())), *Motivo()));
    // The main bitmap always begins at zone 513, whatever the superblock's offset 8 says.
    bitmaps_[0] = std::make_unique<TFPS_Bitmap>(*this, Layout::kZonaBitmapPrincipal, 0);
    for (int k = 1; k <= QtdSub(); ++k)
        bitmaps_[k] = std::make_unique<TFPS_Bitmap>(*this, Layout::kZonaBitmapSub, static_cast<uint8_t>(k));
    const PfsSegment lugarRaiz = sb->sb.root;
    raiz_ = std::make_unique<TPasta>(*this, lugarRaiz.zone, "Root", lugarRaiz.sub, "/");
    Raiz()->Pai =
        std::pair{static_cast<uint32_t>(lugarRaiz.zone), lugarRaiz.sub};  // the root is its own parent
    if (Status lida = LerPasta(*Raiz(), raiz); !lida && Raiz()->Quantidade() < 2) {
        DefinirEstado(EstadoParticao::Indisponivel, Falha(Codigo::RaizIlegivel));
        raiz_.reset();
        return lida;
    }
    return Ok();
}

Status TParticao::MontarParaReparo() {
    paraReparo_ = true;
    DispensarConferencia();
    return Montar();
}

int64_t TParticao::TamanhoLivre() {
    const ExclusaoDisco exclusao(Disco());
    int64_t livre = static_cast<int64_t>(TamanhoTotal());
    for (int k = 0; k <= QtdSub(); ++k) {
        if (!bitmaps_[k]) return 0;
        auto usadas = bitmaps_[k]->ContarUsadas();
        if (!usadas) {
            Relatar(usadas.falha());
            livre -= static_cast<int64_t>(BytesPedaco(static_cast<uint8_t>(k)));
            continue;
        }
        livre -= int64_t{*usadas} * kBytesZona;
    }
    return livre;
}

}  // namespace tessivar
