// Mounting a partition: the superblock, the bitmaps, the logs and the root folder; its sizes.
#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"
#include "pfs/Diario.h"
#include "pfs/Layout.h"
#include "pfs/Lote.h"
#include "pfs/PastasMontadas.h"
#include "pfs/Registros.h"
#include "pfs/TFPS_Bitmap.h"
#include "pfs/TPasta.h"
#include "pfs/TextosTamanho.h"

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

// Whether the superblock describes a file system this system can read, and where its parts lie.
Status VerificarSuperbloco(const TParticao& p, const PfsSuperblock& sb) {
    if (sb.magic != kPfsSuperMagic)
        return Falha{"não contém um sistema de arquivos PFS (assinatura ausente)"};
    if (sb.version > kPfsVersaoMaxima)
        return Falha{fmt::format("versão {} do PFS não suportada", static_cast<uint32_t>(sb.version))};
    if (p.Comprimento < uint64_t{Layout::ZonaDadosRaiz(p.Comprimento) + 1} * kBytesZona)
        return Falha{"o pedaço principal é pequeno demais para um sistema de arquivos PFS"};
    for (int k = 1; k <= p.QtdSub; ++k) {
        const uint64_t bytes = p.BytesPedaco(static_cast<uint8_t>(k));
        if (bytes < uint64_t{Layout::ZonasUsadasSub(bytes) + 1} * kBytesZona)
            return Falha{fmt::format("a sub-partição {} é pequena demais", k)};
    }
    if (auto pos = p.PosicaoZonas(sb.root.zone, sb.root.sub); !pos || sb.root.zone == 0)
        return Falha{fmt::format("a pasta raiz (zona {}, sub-partição {}) fica fora da partição",
                                 static_cast<uint32_t>(sb.root.zone), sb.root.sub)};
    return Ok();
}

// Why changes must not be written to a mounted partition; empty when they may.
std::string MotivoSomenteLeitura(TParticao& p, const PfsSuperblock& sb) {
    if (p.HDD.SomenteLeitura()) return p.HDD.MotivoSomenteLeitura();
    if (sb.subCount != p.QtdSub)
        return fmt::format(
            "o sistema de arquivos de {} abrange {} sub-partições, mas o mapa APA lista {}; nada será "
            "gravado nela",
            p.Nome, static_cast<uint32_t>(sb.subCount), p.QtdSub);
    return {};
}

// The log area: 16 zones of the main piece past the superblock.
bool DiarioNoLugar(const TParticao& p, const PfsSuperblock& sb) {
    return sb.logArea.sub == 0 && sb.logArea.zone > Layout::kZonaSuperbloco &&
           p.PosicaoZonas(sb.logArea.zone, 0, Layout::kZonasLog).operator bool();
}

Resultado<PfsSuperblock> LerSuperbloco(TParticao& p) {
    std::array<std::byte, 1024> bloco{};
    TS_PROPAGAR(p.LerPedaco(0, uint64_t{Layout::kZonaSuperbloco} * kBytesZona, bloco));
    const auto sb = RegistroDe<PfsSuperblock>(bloco);
    TS_PROPAGAR(VerificarSuperbloco(p, sb));
    return sb;
}

}  // namespace

Status TParticao::PrepararEscrita(bool& podeGravar) {
    // What reads see beyond the disk comes from the log as it is now.
    Sobreposicao.reset();
    auto sb = LerSuperbloco(*this);
    if (!sb) return sb.falha();
    std::string motivo = MotivoSomenteLeitura(*this, *sb);
    if (!DiarioNoLugar(*this, *sb)) {
        if (motivo.empty())
            motivo = fmt::format("o diário do PFS de {} fica fora da partição; nada será gravado nela", Nome);
    } else {
        ZonaLog = sb->logArea.zone;
        // A log that holds entries is replayed before anything else is read, as the console does.
        if (auto s = PrepararDiario(*this, motivo.empty()); !s) {
            if (motivo.empty()) motivo = fmt::format("{}; nada será gravado em {}", s.falha().texto, Nome);
        }
    }
    podeGravar = motivo.empty();
    DefinirEstado(podeGravar ? EstadoParticao::Montada : EstadoParticao::SomenteLeitura, motivo);
    return Ok();
}

bool TParticao::Montar(ModoLeitura raiz) {
    if (montagemFeita_) return Raiz != nullptr;
    montagemFeita_ = true;
    // Partitions of other types are only listed: nothing to mount and nothing to report.
    if (!EhPfs()) return false;
    if (Estado() == EstadoParticao::Indisponivel) {
        Relatar(Falha{fmt::format("A partição {} não pode ser montada: {}", Nome, Motivo())});
        return false;
    }
    bool podeGravar = false;
    Status s = PrepararEscrita(podeGravar);
    // The log may have named the superblock: it is read again.
    auto sb = s ? LerSuperbloco(*this) : Resultado<PfsSuperblock>(s.falha());
    if (!sb) {
        DefinirEstado(EstadoParticao::Indisponivel, sb.falha().texto);
        Relatar(Falha{fmt::format("A partição {} não pode ser montada: {}", Nome, sb.falha().texto)});
        return false;
    }
    if (!podeGravar && !HDD.SomenteLeitura())
        HDD.Relato().Aviso(fmt::format("{} aberta somente para leitura: {}", Nome, Motivo()));
    // The main bitmap always begins at zone 513, whatever the superblock's offset 8 says.
    Bitmaps[0] = std::make_unique<TFPS_Bitmap>(*this, Layout::kZonaBitmapPrincipal, 0);
    for (int k = 1; k <= QtdSub; ++k)
        Bitmaps[k] = std::make_unique<TFPS_Bitmap>(*this, Layout::kZonaBitmapSub, static_cast<uint8_t>(k));
    Raiz = std::make_unique<TPasta>(*this, sb->root.zone, "Root", sb->root.sub, "/");
    Raiz->Pai = std::pair{static_cast<uint32_t>(sb->root.zone), sb->root.sub};  // the root is its own parent
    if (!LerPasta(*Raiz, raiz) && Raiz->Quantidade() < 2) {
        DefinirEstado(EstadoParticao::Indisponivel, "a pasta raiz não pode ser lida");
        Raiz.reset();
        return false;
    }
    return true;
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

std::string TParticao::TextoTamanhoLivre() {
    return TextoLivre(TamanhoLivre());
}

std::string TParticao::TextoTamanhoTotal() const {
    return TextoTotal(TamanhoTotal());
}

}  // namespace tessivar
