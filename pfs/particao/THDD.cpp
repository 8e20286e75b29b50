/*
 * Keeps the partition list built from the APA map and removes partitions from that map. LerMapa
 * discards the list and builds new TParticao objects, so pointers obtained earlier from
 * ProcurarParticao must not be used after it. The objects own nothing outside the list: it alone
 * keeps them alive.
 */
#include "pfs/particao/THDD.h"

#include "disk/Permissoes.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

THDD::THDD(Relator& relator) : DiscoApa(relator) {}

THDD::~THDD() = default;

TParticao* THDD::ProcurarParticao(const std::string& nome) {
    for (auto& p : particoes_)
        if (p->Nome() == nome) return p.get();
    return nullptr;
}

void THDD::AdicionarParticao(std::unique_ptr<TParticao> p) {
    particoes_.push_back(std::move(p));
}

Status THDD::LerMapa() {
    // Cleared before the base class reads the map, so a failed read leaves an empty list, not
    // partitions of an earlier map.
    particoes_.clear();
    TS_PROPAGAR(DiscoApa::LerMapa());
    for (const ParticaoApa& a : ParticoesApa()) {
        auto p = std::make_unique<TParticao>(*this, a);
        // The first test that matches gives the reason, so a non-PFS partition is not tested for
        // its pieces. One that matches none keeps the state it was constructed with.
        if (!p->EhPfs())
            p->DefinirEstado(EstadoParticao::Indisponivel, Falha(Codigo::SemSistemaPfs).Valor(p->Tipo()));
        else if (const auto k = p->PedacoForaDoDisco())
            // Pieces that leave the disk make a partition unusable; it is still listed.
            p->DefinirEstado(EstadoParticao::Indisponivel, Falha(Codigo::PedacoForaDoDisco)
                                                               .Sub(*k)
                                                               .Particao(p->Nome())
                                                               .Setor(p->InicioPedaco(*k) / kBytesSetor)
                                                               .Quantidade(p->BytesPedaco(*k) / kBytesSetor));
        else if (a.defeito)
            // So are pieces the map cannot vouch for: a write there could land in another partition.
            p->DefinirEstado(EstadoParticao::Indisponivel, a.defeito);
        AdicionarParticao(std::move(p));
    }
    return Ok();
}

Status THDD::RemoverParticao(TParticao& p) {
    const ExclusaoDisco exclusao(*this);
    if (auto motivo = MotivoRecusa(p, Mudanca::Remover)) {
        Falha f = EmContexto(std::move(Contexto(Etapa::RemoverParticao).Particao(p.Nome())), *motivo);
        f.particao = p.Nome();
        return Relatar(std::move(f));
    }
    // InicioPedaco multiplied the map's sector by kBytesSetor, so this division gives back exactly
    // that sector.
    return RemoverDoMapa(static_cast<uint32_t>(p.InicioPedaco(0) / kBytesSetor), p.Nome());
}

}  // namespace tessivar
