#include "pfs/zonas/PosseZonas.h"

#include <fmt/format.h>

#include "pfs/registros/Layout.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

namespace {

uint64_t Chave(uint32_t zona, uint8_t sub) {
    return uint64_t{sub} << 32 | zona;
}

}  // namespace

// Who claims a run, for the text of a disagreement.
struct PosseZonas::Dono {
    const std::string* caminho;  // the path of an entry; null when not known
    PfsSegment inode;            // its inode's zone (unused for the structures)
    const char* oque;            // "inode", "dados", "descritor de segmentos", or the structures
    bool estrutura = false;

    // "de /a.bin (dados)", "do inode da zona 700 da sub-partição 0 (dados)", "da estrutura da
    // partição".
    std::string Texto() const {
        if (estrutura) return oque;
        if (caminho) return fmt::format("de {} ({})", *caminho, oque);
        return fmt::format("do inode da zona {} da sub-partição {} ({})", static_cast<uint32_t>(inode.zone),
                           inode.sub, oque);
    }
};

void PosseZonas::Discordar(std::string texto) {
    desacordo_ = std::move(texto);
    p_.DefinirEstado(EstadoParticao::SomenteLeitura,
                     fmt::format("suas estruturas não concordam: {}; nada será gravado nela nesta sessão (a "
                                 "verificação do disco com reparo, \"check --repair\", conserta o que puder)",
                                 desacordo_));
}

bool PosseZonas::Reivindicar(const PfsSegment& run, uint64_t quantidade, const Dono& dono) {
    if (!desacordo_.empty()) return false;
    if (quantidade == 0) return true;
    if (run.sub > p_.QtdSub() || !p_.Bitmap(run.sub)) {
        Discordar(fmt::format("{} a sub-partição {} não tem bitmap", dono.Texto(), run.sub));
        return false;
    }
    // The layout's structures are always marked: a format marks them.
    auto conflito = p_.Bitmap(run.sub)->Reivindicar(run.zone, quantidade, comparando_ || dono.estrutura);
    if (!conflito) {
        Discordar(fmt::format("o bitmap da sub-partição {} não pôde ser lido ({})", run.sub,
                              conflito.falha().texto));
        return false;
    }
    if (!*conflito) return true;
    const auto [zona, livre] = **conflito;
    Discordar(livre ? fmt::format("a zona {} da sub-partição {} está livre no bitmap, mas é {}", zona, run.sub,
                                  dono.Texto())
                    : fmt::format("a zona {} da sub-partição {} é {} e de outro dono", zona, run.sub,
                                  dono.Texto()));
    return false;
}

void PosseZonas::Estrutura() {
    for (int k = 0; k <= p_.QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const uint64_t zonas =
            std::min<uint64_t>(p_.ZonasPedaco(sub), Layout::ZonasDaEstrutura(sub, p_.BytesPedaco(sub)));
        if (!Reivindicar(PfsSegment::De(0, sub, 0), zonas, Dono{nullptr, {}, "da estrutura da partição", true}))
            return;
    }
}

void PosseZonas::Inode(const PfsInode& inode, const SegmentosInode& segmentos, const std::string* caminho) {
    const uint32_t zona = inode.location.zone;
    const uint8_t sub = inode.location.sub;
    auto [it, novo] = vistos_.try_emplace(Chave(zona, sub), Visto::Inode);
    if (!novo && it->second == Visto::Inode) return;
    const bool proprio = novo;  // a record may have claimed its own zone already
    it->second = Visto::Inode;
    const PfsSegment local = PfsSegment::De(zona, sub, 1);
    if (proprio && !Reivindicar(local, 1, Dono{caminho, local, "inode"})) return;
    for (const PfsSegment& s : segmentos.dados)
        if (!Reivindicar(s, s.count, Dono{caminho, local, "dados"})) return;
    for (const PfsSegment& s : segmentos.descritores)
        if (!Reivindicar(s, 1, Dono{caminho, local, "descritor de segmentos"})) return;
}

void PosseZonas::Registro(uint32_t zona, uint8_t sub, const std::string& caminho) {
    if (!vistos_.try_emplace(Chave(zona, sub), Visto::Registro).second) return;
    const PfsSegment local = PfsSegment::De(zona, sub, 1);
    (void)Reivindicar(local, 1, Dono{&caminho, local, "inode"});
}

void PosseZonas::Comparar() {
    comparando_ = true;
    for (int k = 0; k <= p_.QtdSub() && desacordo_.empty(); ++k) {
        auto livre = p_.Bitmap(static_cast<uint8_t>(k))->PossuidaLivre();
        if (!livre)
            Discordar(fmt::format("o bitmap da sub-partição {} não pôde ser lido ({})", k, livre.falha().texto));
        else if (*livre)
            Discordar(fmt::format("a zona {} da sub-partição {} está livre no bitmap, mas está em uso", **livre, k));
    }
}

}  // namespace tessivar
