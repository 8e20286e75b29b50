// Mounting a partition: the superblock, the bitmaps, the logs and the root folder; its sizes.
#include "pfs/Diario.h"
#include "pfs/Layout.h"
#include "pfs/Lote.h"
#include "pfs/PastasMontadas.h"
#include "pfs/Registros.h"
#include "pfs/TFPS_Bitmap.h"
#include "pfs/THDD.h"
#include "pfs/TParticao.h"
#include "pfs/TPasta.h"
#include "pfs/ValidacaoSuperbloco.h"

namespace tessivar {

// Defined here, where the folder and bitmap types it owns are complete.
TParticao::TParticao(THDD& hdd, uint64_t inicio, std::string nome, uint64_t comprimento)
    : HDD(hdd),
      Inicio(inicio),
      Nome(std::move(nome)),
      Comprimento(comprimento),
      Pastas(std::make_unique<PastasMontadas>()) {}

TParticao::~TParticao() = default;

void TParticao::DescartarEstadoMontado() {
    for (auto& b : Bitmaps)
        if (b) b->Descartar();
    Pastas->Descartar();
}

void TParticao::LoteGravado() {
    for (auto& b : Bitmaps)
        if (b) b->LiberarBloqueios();
}

namespace {

// Why changes must not be written to a mounted partition; nothing when they may.
std::optional<Falha> MotivoSomenteLeitura(TParticao& p, const Violacoes& v) {
    if (p.HDD.SomenteLeitura()) return p.HDD.MotivoSomenteLeitura();
    for (const Violacao& x : v)
        if (x.regra == Regra::PfsSubParticoes)
            return EmContexto(std::move(Contexto(Etapa::NadaSeraGravadoNela).Particao(p.Nome)), x.achado);
    return std::nullopt;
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
    Sobreposicao.reset();
    auto sb = LerSuperbloco(*this);
    if (!sb) return sb.falha();
    std::optional<Falha> motivo = MotivoSomenteLeitura(*this, sb->violacoes);
    if (!DiarioNoLugar(*this, sb->sb)) {
        if (!motivo) motivo = Falha(Codigo::DiarioForaDaParticao).Particao(Nome);
    } else {
        ZonaLog = sb->sb.logArea.zone;
        // Every round of the log is written where the superblock says: only where the layout puts
        // it, never over zones a damaged superblock could name.
        if (!motivo && ZonaLog != Layout::ZonaLog(Comprimento))
            motivo = Falha(Codigo::DiarioForaDoLayout)
                         .Particao(Nome)
                         .Zona(ZonaLog)
                         .Esperado(Layout::ZonaLog(Comprimento));
        // A log that holds entries is replayed before anything else is read, as the console does.
        if (auto s = PrepararDiario(*this, !motivo); !s) {
            if (!motivo)
                motivo = EmContexto(std::move(Contexto(Etapa::NadaSeraGravadoEm).Particao(Nome)), s.falha());
        }
    }
    podeGravar = !motivo;
    DefinirEstado(podeGravar ? EstadoParticao::Montada : EstadoParticao::SomenteLeitura, motivo);
    return Ok();
}

Status TParticao::Montar(ModoLeitura raiz) {
    const auto naoMontada = [&] {
        Falha motivo = Motivo().value_or(EhPfs() ? Falha(Codigo::RaizIlegivel)
                                                 : Falha(Codigo::SemSistemaPfs).Valor(Tipo));
        return EmContexto(std::move(Contexto(Etapa::MontarParticao).Particao(Nome)), std::move(motivo));
    };
    // A partition is mounted once; later calls say how that went, without a second message.
    if (montagemFeita_) return Raiz ? Ok() : Status(naoMontada());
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
        return Relatar(EmContexto(std::move(Contexto(Etapa::MontarParticao).Particao(Nome)), sb.falha()));
    }
    if (!podeGravar && !HDD.SomenteLeitura())
        HDD.Relato().Avisou(
            EmContexto(std::move(Contexto(Etapa::AbertaSomenteLeitura).Particao(Nome)), *Motivo()));
    // The main bitmap always begins at zone 513, whatever the superblock's offset 8 says.
    Bitmaps[0] = std::make_unique<TFPS_Bitmap>(*this, Layout::kZonaBitmapPrincipal, 0);
    for (int k = 1; k <= QtdSub; ++k)
        Bitmaps[k] = std::make_unique<TFPS_Bitmap>(*this, Layout::kZonaBitmapSub, static_cast<uint8_t>(k));
    const PfsSegment lugarRaiz = sb->sb.root;
    Raiz = std::make_unique<TPasta>(*this, lugarRaiz.zone, "Root", lugarRaiz.sub, "/");
    Raiz->Pai =
        std::pair{static_cast<uint32_t>(lugarRaiz.zone), lugarRaiz.sub};  // the root is its own parent
    if (Status lida = LerPasta(*Raiz, raiz); !lida && Raiz->Quantidade() < 2) {
        DefinirEstado(EstadoParticao::Indisponivel, Falha(Codigo::RaizIlegivel));
        Raiz.reset();
        return lida;
    }
    return Ok();
}

int64_t TParticao::TamanhoLivre() {
    int64_t livre = static_cast<int64_t>(TamanhoTotal());
    for (int k = 0; k <= QtdSub; ++k) {
        if (!Bitmaps[k]) return 0;
        auto usadas = Bitmaps[k]->ContarUsadas();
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
