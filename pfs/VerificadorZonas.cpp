// Zone ownership against the bitmaps.
#include "pfs/VerificadorZonas.h"

#include <fmt/format.h>

#include "pfs/Layout.h"
#include "pfs/TFPS_Bitmap.h"
#include "pfs/VerificadorColeta.h"

namespace tessivar {

namespace {

// Keeps, for each piece of a partition, an array naming the owner of each zone, and holds it
// against the piece's bitmap on disk. The constructor claims the structure zones, callers then get
// a number from NovoDono and claim runs with Reivindicar, and CompararComBitmaps must come last,
// since it takes an unclaimed zone for an unused one. Findings go to the Coleta passed in: doubly
// owned zones during the claims, disagreements with the bitmap during the comparison.
constexpr MapaZonas::Dono kEstrutura = 1;

// Zones the layout keeps for the piece's own structures: zone 0 (and for the main piece the first
// 4 MiB, the superblock, the bitmap and the log) up to the root folder.
uint64_t ZonasDaEstrutura(const TParticao& p, uint8_t sub) {
    const uint64_t bytes = p.BytesPedaco(sub);
    return sub == 0 ? Layout::ZonaRaiz(bytes) : Layout::ZonasUsadasSub(bytes);
}

// Zones a format marks used whether or not anything owns them: marked and unowned there is no leak.
uint64_t ZonasReservadas(const TParticao& p, uint8_t sub) {
    const uint64_t bytes = p.BytesPedaco(sub);
    return sub == 0 ? Layout::ZonasUsadasPrincipal(bytes) : Layout::ZonasUsadasSub(bytes);
}

}  // namespace

MapaZonas::MapaZonas(const TParticao& p) : p_(p) {
    // An owner's number is its index in donos_, so the order of these two calls matters: the
    // structure's description has to land at index 1, which is kEstrutura. NovoDono therefore
    // hands out numbers from 2 on.
    donos_.push_back([] { return std::string("ninguém"); });
    donos_.push_back([] { return std::string("estrutura da partição (cabeçalho, superbloco, bitmap, diário)"); });
    for (int k = 0; k <= p.QtdSub; ++k) {
        const auto sub = static_cast<uint8_t>(k);
        auto& z = Pedaco(sub);
        std::fill_n(z.begin(), std::min<uint64_t>(z.size(), ZonasDaEstrutura(p, sub)), kEstrutura);
    }
}

std::vector<MapaZonas::Dono>& MapaZonas::Pedaco(uint8_t sub) {
    auto& z = zonas_[sub];
    // Sized on first use, one entry a zone; later calls return the same array with the claims made
    // so far.
    if (z.empty()) z.assign(p_.ZonasPedaco(sub), kLivre);
    return z;
}

MapaZonas::Dono MapaZonas::NovoDono(std::function<std::string()> descrever) {
    donos_.push_back(std::move(descrever));
    return static_cast<Dono>(donos_.size() - 1);
}

void MapaZonas::Reivindicar(Dono dono, const PfsSegment& run, Coleta& c) {
    auto& z = Pedaco(run.sub);
    // The sum is made in 64 bits so that zone + count cannot wrap, and is cut at the end of the
    // piece so that the loop stays inside the array.
    const uint64_t fim = std::min<uint64_t>(uint64_t{run.zone} + run.count, z.size());
    // Zones already owned, reported a stretch with the same earlier owner at a time.
    uint64_t inicio = 0, quantidade = 0;
    Dono anterior = kLivre;
    auto relatar = [&] {
        if (quantidade == 0) return;
        c.Adicionar(Regra::ZonaDupla, OndeZonas(p_, run.sub, inicio, quantidade),
                    fmt::format("dois donos: {} e {}", Descrever(anterior), Descrever(dono)));
        quantidade = 0;
    };
    // A zone keeps its first owner. If 5 owns zones 10 and 11 and 6 owns zone 12, claiming 10 to
    // 13 reports 10 with length 2, then 12 with length 1, and takes only zone 13. One owner
    // claiming a zone twice is reported too.
    for (uint64_t i = run.zone; i < fim; ++i) {
        if (z[i] == kLivre) {
            relatar();
            z[i] = dono;
            continue;
        }
        if (quantidade > 0 && z[i] != anterior) relatar();
        if (quantidade == 0) {
            inicio = i;
            anterior = z[i];
        }
        ++quantidade;
    }
    // Reports a stretch that runs up to the end of the claim, which no later zone has closed.
    relatar();
}

void MapaZonas::CompararComBitmaps(TParticao& p, Coleta& c) {
    for (int k = 0; k <= p.QtdSub; ++k) CompararPedaco(p, static_cast<uint8_t>(k), c);
}

void MapaZonas::CompararPedaco(TParticao& p, uint8_t sub, Coleta& c) {
    TFPS_Bitmap bitmap(p, sub == 0 ? Layout::kZonaBitmapPrincipal : Layout::kZonaBitmapSub, sub);
    auto bits = bitmap.Carregar();
    // An unreadable bitmap ends the comparison for this piece only; the caller goes on with the
    // next one.
    if (!bits) {
        c.Adicionar(Regra::BitmapIlegivel, OndePedaco(p, sub), bits.falha().texto);
        return;
    }
    const auto& z = Pedaco(sub);
    const uint64_t comBit = std::min<uint64_t>(bitmap.Zonas(), z.size()), reservadas = ZonasReservadas(p, sub);
    uint64_t vazadas = 0, primeiraVazada = 0;
    // Owned zones shown as free, a stretch of one owner at a time.
    uint64_t inicio = 0, quantidade = 0;
    Dono dono = kLivre;
    auto relatar = [&] {
        if (quantidade == 0) return;
        c.Adicionar(Regra::ZonaNaoMarcada, OndeZonas(p, sub, inicio, quantidade),
                    fmt::format("livre no bitmap, mas em uso: {}", Descrever(dono)));
        quantidade = 0;
    };
    for (uint64_t i = 0; i < z.size(); ++i) {
        // Zones past what the bitmap covers count as unmarked, so an owned one there is reported;
        // testing i first keeps BitUsado within the bits loaded.
        const bool marcada = i < comBit && BitUsado(*bits, i);
        if (z[i] != kLivre && !marcada) {
            if (quantidade > 0 && z[i] != dono) relatar();
            if (quantidade == 0) {
                inicio = i;
                dono = z[i];
            }
            ++quantidade;
            continue;
        }
        relatar();
        // The increment stands last so that it runs only for a leaked zone. With 800 reserved
        // zones and unowned marked zones 700, 900 and 950, the count ends at 2 and the first is
        // 900.
        if (z[i] == kLivre && marcada && i >= reservadas && vazadas++ == 0) primeiraVazada = i;
    }
    relatar();
    if (vazadas == 1)
        c.Adicionar(Regra::ZonaVazada, OndePedaco(p, sub),
                    fmt::format("1 zona marcada como usada no bitmap que nada usa (vazamento): a zona {}", primeiraVazada));
    else if (vazadas > 1)
        c.Adicionar(Regra::ZonaVazada, OndePedaco(p, sub),
                    fmt::format("{} zonas marcadas como usadas no bitmap que nada usa (vazamento); a primeira é a zona {}",
                                vazadas, primeiraVazada));
}

}  // namespace tessivar
