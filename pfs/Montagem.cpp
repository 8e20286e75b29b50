// Mounting a partition: the superblock, the bitmaps, the logs and the root folder; its sizes.
#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"
#include "pfs/Layout.h"
#include "pfs/Registros.h"
#include "pfs/TFPS_Bitmap.h"
#include "pfs/TPasta.h"
#include "pfs/TextosTamanho.h"

namespace tessivar {

// Defined here, where the folder and bitmap types it owns are complete.
TParticao::TParticao(THDD& hdd, uint64_t inicio, std::string nome, uint64_t comprimento)
    : HDD(hdd), Inicio(inicio), Nome(std::move(nome)), Comprimento(comprimento) {}

TParticao::~TParticao() = default;

namespace {

// Whether the superblock describes a file system this system can read, and where its parts lie.
Status VerificarSuperbloco(const TParticao& p, const PfsSuperblock& sb) {
    if (sb.magic != kPfsSuperMagic) return Falha{"não contém um sistema de arquivos PFS (assinatura ausente)"};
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
        return fmt::format("o sistema de arquivos de {} abrange {} sub-partições, mas o mapa APA lista {}; nada será "
                           "gravado nela",
                           p.Nome, static_cast<uint32_t>(sb.subCount), p.QtdSub);
    if (sb.logArea.sub != 0 || !p.PosicaoZonas(sb.logArea.zone, 0, 1))
        return fmt::format("o diário do PFS de {} fica fora da partição; nada será gravado nela", p.Nome);
    std::array<std::byte, 1024> log{};
    if (auto s = p.LerPedaco(0, uint64_t{sb.logArea.zone} * kBytesZona, log); !s)
        return fmt::format("o diário do PFS de {} não pode ser lido ({}); nada será gravado nela", p.Nome, s.falha().texto);
    const auto magic = RegistroDe<U32>(log);
    const auto entradas = RegistroDe<U16>(std::span(log).subspan(4));
    if (magic == kPfsLogMagic && entradas > 0)
        return fmt::format("o diário do PFS de {} tem {} blocos pendentes: monte a partição no console para que ele "
                           "os reaplique; nada será gravado nela",
                           p.Nome, static_cast<uint16_t>(entradas));
    return {};
}

}  // namespace

bool TParticao::Montar() {
    if (montagemFeita_) return Raiz != nullptr;
    montagemFeita_ = true;
    if (Estado() == EstadoParticao::Indisponivel) {
        Relatar(Falha{fmt::format("A partição {} não pode ser montada: {}", Nome, Motivo())});
        return false;
    }
    std::array<std::byte, 1024> bloco{};
    PfsSuperblock sb{};
    Status s = LerPedaco(0, uint64_t{Layout::kZonaSuperbloco} * kBytesZona, bloco);
    if (s) {
        sb = RegistroDe<PfsSuperblock>(bloco);
        s = VerificarSuperbloco(*this, sb);
    }
    if (!s) {
        DefinirEstado(EstadoParticao::Indisponivel, s.falha().texto);
        Relatar(Falha{fmt::format("A partição {} não pode ser montada: {}", Nome, s.falha().texto)});
        return false;
    }
    ZonaLog = sb.logArea.zone;
    ZonasBitmapPrincipal = Layout::ZonasBitmap(Comprimento);
    // The main bitmap always begins at zone 513, whatever the superblock's offset 8 says.
    Bitmaps[0] = std::make_unique<TFPS_Bitmap>(*this, Layout::kZonaBitmapPrincipal, 0);
    for (int k = 1; k <= QtdSub; ++k)
        Bitmaps[k] = std::make_unique<TFPS_Bitmap>(*this, Layout::kZonaBitmapSub, static_cast<uint8_t>(k));

    const std::string motivo = MotivoSomenteLeitura(*this, sb);
    if (motivo.empty()) {
        DefinirEstado(EstadoParticao::Montada, {});
    } else {
        DefinirEstado(EstadoParticao::SomenteLeitura, motivo);
        if (!HDD.SomenteLeitura()) HDD.Relato().Aviso(fmt::format("{} aberta somente para leitura: {}", Nome, motivo));
    }
    Raiz = std::make_unique<TPasta>(*this, sb.root.zone, "Root", sb.root.sub, "/");
    if (!LerPasta(*Raiz) && Raiz->Quantidade() < 2) {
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

std::string TParticao::TextoTamanhoLivre() { return TextoLivre(TamanhoLivre()); }

std::string TParticao::TextoTamanhoTotal() const { return TextoTotal(TamanhoTotal()); }

}  // namespace tessivar
