// Zone ownership against the bitmaps.
#include "checker/VerificadorZonas.h"

#include "checker/VerificadorColeta.h"
#include "pfs/registros/Layout.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

namespace {

constexpr MapaZonas::Dono kEstrutura = 0;

// Zones the layout keeps for the piece's own structures: zone 0 (and for the main piece the first
// 4 MiB, the superblock, the bitmap and the log) up to the root folder.
uint64_t ZonasDaEstrutura(const TParticao& p, uint8_t sub) {
    return Layout::ZonasDaEstrutura(sub, p.BytesPedaco(sub));
}

// Zones a format marks used whether or not anything owns them: marked and unowned there is no leak.
uint64_t ZonasReservadas(const TParticao& p, uint8_t sub) {
    const uint64_t bytes = p.BytesPedaco(sub);
    return sub == 0 ? Layout::ZonasUsadasPrincipal(bytes) : Layout::ZonasUsadasSub(bytes);
}

// Consecutive zones with the same owner, reported as one line when the stretch ends.
class Faixa {
  public:
    template <class Relatar>
    void Acrescentar(uint64_t zona, uint64_t quantidade, MapaZonas::Dono dono, Relatar&& relatar) {
        if (quantidade_ > 0 && (dono != dono_ || inicio_ + quantidade_ != zona)) Fechar(relatar);
        if (quantidade_ == 0) {
            inicio_ = zona;
            dono_ = dono;
        }
        quantidade_ += quantidade;
    }
    template <class Relatar>
    void Fechar(Relatar&& relatar) {
        if (quantidade_ > 0) relatar(inicio_, quantidade_, dono_);
        quantidade_ = 0;
    }

  private:
    uint64_t inicio_ = 0, quantidade_ = 0;
    MapaZonas::Dono dono_ = 0;
};

}  // namespace

MapaZonas::MapaZonas(const TParticao& p) : p_(p) {
    donos_.push_back([] { return Descricao{Parte::Estrutura, {}}; });
    quem_.push_back({});
    for (int k = 0; k <= p.QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const uint64_t zonas = std::min(p.ZonasPedaco(sub), ZonasDaEstrutura(p, sub));
        if (zonas > 0) trechos_[sub].emplace(0, Trecho{zonas, kEstrutura});
    }
}

MapaZonas::Dono MapaZonas::NovoDono(std::function<Descricao()> descrever, DonoZonas quem) {
    donos_.push_back(std::move(descrever));
    quem_.push_back(quem);
    return static_cast<Dono>(donos_.size() - 1);
}

void MapaZonas::Reivindicar(Dono dono, const PfsSegment& run, Coleta& c) {
    Trechos& m = trechos_[run.sub];
    const uint64_t fim = std::min<uint64_t>(uint64_t{run.zone} + run.count, p_.ZonasPedaco(run.sub));
    uint64_t pos = run.zone;
    // The first run of another owner that reaches into this one.
    auto it = m.upper_bound(pos);
    if (it != m.begin() && std::prev(it)->second.fim > pos) --it;
    // Zones already owned, a stretch with the same earlier owner at a time.
    Faixa duplas;
    auto relatar = [&](uint64_t inicio, uint64_t quantidade, Dono anterior) {
        const Descricao a = Descrever(anterior), b = Descrever(dono);
        c.Adicionar(Regra::ZonaDupla, Lugar::DasZonas(p_.Nome(), run.sub, inicio, quantidade),
                    Falha(Codigo::ZonaComDoisDonos)
                        .ComParte(a.parte)
                        .Caminho(a.caminho)
                        .OutraParte(b.parte)
                        .Outro(b.caminho));
        if (observador_)
            observador_->ZonasDuplas(run.sub, inicio, quantidade, quem_[anterior], quem_[dono], a.caminho,
                                     b.caminho);
    };
    while (pos < fim) {
        if (it == m.end() || it->first >= fim) {
            m.emplace(pos, Trecho{fim, dono});
            break;
        }
        if (it->first > pos) {
            m.emplace(pos, Trecho{it->first, dono});
            pos = it->first;
        }
        const uint64_t ate = std::min(fim, it->second.fim);
        duplas.Acrescentar(pos, ate - pos, it->second.dono, relatar);
        pos = ate;
        ++it;
    }
    duplas.Fechar(relatar);
}

uint64_t MapaZonas::Reservadas(uint8_t sub, std::span<const uint8_t> bits) const {
    const uint64_t zonas = p_.ZonasPedaco(sub);
    const uint64_t comBit = std::min<uint64_t>(Layout::BytesBitmap(p_.BytesPedaco(sub)) * 8, zonas);
    auto marcada = [&](uint64_t z) { return z < comBit && z / 8 < bits.size() && BitUsado(bits, z); };
    const uint64_t reservadas = ZonasReservadas(p_, sub);
    // Earlier versions of this tool formatted main pieces with zones 0 to 640 marked: all of them
    // still marked and none owned is that format, not a leak.
    if (sub != 0 || reservadas >= Layout::kZonasMarcadasAntes || zonas < Layout::kZonasMarcadasAntes)
        return reservadas;
    for (uint64_t z = reservadas; z < Layout::kZonasMarcadasAntes; ++z)
        if (!marcada(z)) return reservadas;
    const auto depois = trechos_[0].lower_bound(reservadas);
    const bool semDono = (depois == trechos_[0].end() || depois->first >= Layout::kZonasMarcadasAntes) &&
                         (depois == trechos_[0].begin() || std::prev(depois)->second.fim <= reservadas);
    return semDono ? Layout::kZonasMarcadasAntes : reservadas;
}

void MapaZonas::CompararComBitmaps(TParticao& p, Coleta& c) {
    for (int k = 0; k <= p.QtdSub(); ++k) CompararPedaco(p, static_cast<uint8_t>(k), c);
}

void MapaZonas::CompararPedaco(TParticao& p, uint8_t sub, Coleta& c) {
    TFPS_Bitmap bitmap(p, sub == 0 ? Layout::kZonaBitmapPrincipal : Layout::kZonaBitmapSub, sub);
    auto bits = bitmap.Carregar();
    if (!bits) {
        c.Adicionar(Regra::BitmapIlegivel, Lugar::DaParticao(p.Nome(), sub),
                    Falha(Codigo::BitmapIlegivel).Causa(bits.falha()));
        return;
    }
    const uint64_t zonas = p.ZonasPedaco(sub), comBit = std::min(bitmap.Zonas(), zonas);
    auto marcada = [&](uint64_t z) { return z < comBit && BitUsado(*bits, z); };
    const uint64_t reservadas = Reservadas(sub, *bits);
    uint64_t vazadas = 0, primeiraVazada = 0;
    auto livres = [&](uint64_t de, uint64_t ate) {
        for (uint64_t z = std::max(de, reservadas); z < ate; ++z)
            if (marcada(z) && vazadas++ == 0) primeiraVazada = z;
    };
    // Owned zones shown as free, a stretch of one owner at a time.
    Faixa semMarca;
    auto relatar = [&](uint64_t inicio, uint64_t quantidade, Dono dono) {
        const Descricao d = Descrever(dono);
        c.Adicionar(Regra::ZonaNaoMarcada, Lugar::DasZonas(p.Nome(), sub, inicio, quantidade),
                    Falha(Codigo::ZonaLivreEmUso).ComParte(d.parte).Caminho(d.caminho));
    };
    uint64_t pos = 0;
    for (const auto& [inicio, t] : trechos_[sub]) {
        livres(pos, inicio);
        for (uint64_t z = inicio; z < t.fim; ++z)
            if (!marcada(z)) semMarca.Acrescentar(z, 1, t.dono, relatar);
        pos = t.fim;
    }
    livres(pos, zonas);
    semMarca.Fechar(relatar);
    if (vazadas == 1)
        c.Adicionar(Regra::ZonaVazada, Lugar::DaParticao(p.Nome(), sub),
                    Falha(Codigo::ZonaVazada).Zona(primeiraVazada));
    else if (vazadas > 1)
        c.Adicionar(Regra::ZonaVazada, Lugar::DaParticao(p.Nome(), sub),
                    Falha(Codigo::ZonasVazadas).Quantidade(vazadas).Zona(primeiraVazada));
}

}  // namespace tessivar
