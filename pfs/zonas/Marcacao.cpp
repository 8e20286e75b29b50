// Marking zones across the bitmaps of a partition's pieces.
#include <algorithm>

#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

namespace {
// A piece without a bitmap becomes a failure that names it, so the functions below can dereference
// the result without a null check of their own.
Resultado<TFPS_Bitmap*> Bitmap(TParticao& p, uint8_t sub) {
    TFPS_Bitmap* b = p.Bitmap(sub);
    if (!b) return Falha(Codigo::BitmapIndisponivel).Sub(sub).Particao(p.Nome());
    return b;
}

// Calls `f` with the bitmap of every piece that some of the runs lie in.
template <class F>
Status ParaCadaBitmap(TParticao& p, std::span<const PfsSegment> zonas, F f) {
    // All runs are checked before a bitmap is touched: a run in a piece beyond the last would
    // match no turn of the loop below and be passed over in silence.
    for (const PfsSegment& s : zonas)
        if (s.sub > p.QtdSub())
            return Falha(Codigo::SubInexistente).Sub(s.sub).Particao(p.Nome()).Quantidade(p.QtdSub());
    // QtdSub() is itself a valid index: with 2, pieces 0, 1 and 2 are visited.
    for (int k = 0; k <= p.QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const bool temZonas = std::any_of(zonas.begin(), zonas.end(),
                                          [&](const PfsSegment& s) { return s.sub == sub && s.count > 0; });
        if (!temZonas) continue;
        auto b = Bitmap(p, sub);
        if (!b) return b.falha();
        // The first failure ends the walk; what `f` did to the bitmaps of lower pieces is not
        // undone here.
        TS_PROPAGAR(f(**b));
    }
    return Ok();
}

}  // namespace

// Each bitmap gets the whole list and picks out the runs of its own piece.
Status MarcarZonasParticao(TParticao& p, std::span<const PfsSegment> zonas, bool usado) {
    return ParaCadaBitmap(p, zonas, [&](TFPS_Bitmap& b) { return b.MarcarZonas(zonas, usado); });
}

Status ReservarZonasParticao(TParticao& p, std::span<const PfsSegment> zonas, bool reservar) {
    return ParaCadaBitmap(p, zonas, [&](TFPS_Bitmap& b) { return b.Reservar(zonas, reservar); });
}

// The runs come out by piece and, within a piece, by ascending zone.
Resultado<std::vector<PfsSegment>> ListarLivresParticao(TParticao& p) {
    std::vector<PfsSegment> lista;
    for (int k = 0; k <= p.QtdSub(); ++k) {
        auto b = Bitmap(p, static_cast<uint8_t>(k));
        if (!b) return b.falha();
        TS_PROPAGAR((*b)->ListarLivres(lista));
    }
    return lista;
}

// Zones that are blocked, owned or reserved are left out, so this can be less than the clear bits
// in the bitmaps.
Resultado<uint64_t> ZonasDisponiveis(TParticao& p) {
    uint64_t n = 0;
    for (int k = 0; k <= p.QtdSub(); ++k) {
        auto b = Bitmap(p, static_cast<uint8_t>(k));
        if (!b) return b.falha();
        auto d = (*b)->ContarDisponiveis();
        if (!d) return d.falha();
        n += *d;
    }
    return n;
}

std::vector<PfsSegment> ZonasDoInode(const PfsInode& inode, const SegmentosInode& segmentos) {
    std::vector<PfsSegment> zonas{PfsSegment::De(inode.location.zone, inode.location.sub, 1)};
    zonas.insert(zonas.end(), segmentos.dados.begin(), segmentos.dados.end());
    zonas.insert(zonas.end(), segmentos.descritores.begin(), segmentos.descritores.end());
    return zonas;
}

}  // namespace tessivar
