#include "pfs/zonas/PosseZonas.h"

#include "pfs/registros/Layout.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

namespace {

uint64_t Chave(uint32_t zona, uint8_t sub) {
    return uint64_t{sub} << 32 | zona;
}

}  // namespace

// Who claims a run, as a disagreement names it.
struct PosseZonas::Dono {
    const std::string* caminho;  // the path of an entry; null when not known
    PfsSegment inode;            // its inode's zone (unused for the structures)
    Parte parte;                 // what of the entry the run holds, or the structures

    // A disagreement of this code that names the owner: its part, its path, or else its inode.
    Falha Sobre(Codigo c) const {
        Falha f(c);
        f.ComParte(parte).OutraZona(inode.zone).OutraSub(inode.sub);
        if (caminho) f.Caminho(*caminho);
        return f;
    }
    bool Estrutura() const { return parte == Parte::Estrutura; }
};

void PosseZonas::Discordar(Falha desacordo) {
    desacordo_ = std::move(desacordo);
    p_.DefinirEstado(EstadoParticao::SomenteLeitura, Falha(Codigo::EstruturasDiscordam).Causa(*desacordo_));
}

bool PosseZonas::Reivindicar(const PfsSegment& run, uint64_t quantidade, const Dono& dono) {
    if (desacordo_) return false;
    if (quantidade == 0) return true;
    if (run.sub > p_.QtdSub() || !p_.Bitmap(run.sub)) {
        Discordar(std::move(dono.Sobre(Codigo::PosseSemBitmap).Sub(run.sub)));
        return false;
    }
    // The layout's structures are always marked: a format marks them.
    auto conflito = p_.Bitmap(run.sub)->Reivindicar(run.zone, quantidade, comparando_ || dono.Estrutura());
    if (!conflito) {
        Discordar(std::move(Falha(Codigo::PosseBitmapIlegivel).Sub(run.sub).Causa(conflito.falha())));
        return false;
    }
    if (!*conflito) return true;
    const auto [zona, livre] = **conflito;
    Discordar(std::move(
        dono.Sobre(livre ? Codigo::PosseZonaLivre : Codigo::PosseZonaDupla).Zona(zona).Sub(run.sub)));
    return false;
}

void PosseZonas::Estrutura() {
    for (int k = 0; k <= p_.QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const uint64_t zonas =
            std::min<uint64_t>(p_.ZonasPedaco(sub), Layout::ZonasDaEstrutura(sub, p_.BytesPedaco(sub)));
        if (!Reivindicar(PfsSegment::De(0, sub, 0), zonas, Dono{nullptr, {}, Parte::Estrutura})) return;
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
    if (proprio && !Reivindicar(local, 1, Dono{caminho, local, Parte::Inode})) return;
    for (const PfsSegment& s : segmentos.dados)
        if (!Reivindicar(s, s.count, Dono{caminho, local, Parte::Dados})) return;
    for (const PfsSegment& s : segmentos.descritores)
        if (!Reivindicar(s, 1, Dono{caminho, local, Parte::Descritor})) return;
}

void PosseZonas::Registro(uint32_t zona, uint8_t sub, const std::string& caminho) {
    if (!vistos_.try_emplace(Chave(zona, sub), Visto::Registro).second) return;
    const PfsSegment local = PfsSegment::De(zona, sub, 1);
    (void)Reivindicar(local, 1, Dono{&caminho, local, Parte::Inode});
}

void PosseZonas::Comparar() {
    comparando_ = true;
    for (int k = 0; k <= p_.QtdSub() && !desacordo_; ++k) {
        auto livre = p_.Bitmap(static_cast<uint8_t>(k))->PossuidaLivre();
        if (!livre)
            Discordar(std::move(Falha(Codigo::PosseBitmapIlegivel).Sub(k).Causa(livre.falha())));
        else if (*livre)
            Discordar(std::move(Falha(Codigo::PosseEmUsoLivre).Zona(**livre).Sub(k)));
    }
}

}  // namespace tessivar
