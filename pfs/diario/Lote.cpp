#include "pfs/diario/Lote.h"

#include <cstring>

#include "pfs/diario/Diario.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

void SobreporBlocos(const Blocos& blocos, uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino) {
    if (blocos.empty()) return;
    const uint64_t fim = deslocamento + destino.size();
    auto it = blocos.lower_bound({sub, static_cast<uint32_t>(deslocamento / 1024 * 2)});
    for (; it != blocos.end() && it->first.sub == sub; ++it) {
        const uint64_t inicioBloco = uint64_t{it->first.setor} * 512;
        if (inicioBloco >= fim) break;
        const uint64_t de = std::max(inicioBloco, deslocamento), ate = std::min(inicioBloco + 1024, fim);
        if (de >= ate) continue;
        std::memcpy(destino.data() + (de - deslocamento), it->second.data() + (de - inicioBloco), ate - de);
    }
}

Lote::Lote(TParticao& p) : p_(p), externo_(p.LoteAberto()) {
    if (!externo_) p.lote_ = this;
}

Lote::~Lote() {
    if (externo_) return;
    p_.lote_ = nullptr;
    // Changes that never reached the disk: what memory holds of the partition is read again.
    if (!Vazio()) p_.DescartarEstadoMontado();
}

bool Lote::Vazio() const {
    if (externo_) return externo_->Vazio();
    return vista_.empty();
}

void Lote::Sobrepor(uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino) const {
    if (externo_) return externo_->Sobrepor(sub, deslocamento, destino);
    SobreporBlocos(vista_, sub, deslocamento, destino);
}

Status Lote::Guardar(uint8_t sub, uint64_t deslocamento, std::span<const std::byte> bytes) {
    if (externo_) return externo_->Guardar(sub, deslocamento, bytes);
    Grupo& grupo = grupos_.back();
    const uint64_t fim = deslocamento + bytes.size();
    for (uint64_t b = deslocamento / 1024 * 1024; b < fim; b += 1024) {
        const ChaveBloco chave{sub, static_cast<uint32_t>(b / 512)};
        auto it = grupo.blocos.find(chave);
        if (it == grupo.blocos.end()) {
            // The block as the disk (and earlier groups) hold it: the rest of a block only partly
            // written, and what tells a block that does not change.
            auto visto = vista_.find(chave);
            if (visto == vista_.end()) {
                Bloco bloco;
                TS_PROPAGAR(p_.LerPedaco(sub, b, bloco));
                visto = vista_.emplace(chave, bloco).first;
            }
            grupo.originais.emplace(chave, visto->second);
            it = grupo.blocos.emplace(chave, visto->second).first;
            ++grupos_com_[chave];
        }
        const uint64_t de = std::max(b, deslocamento), ate = std::min(b + 1024, fim);
        std::memcpy(it->second.data() + (de - b), bytes.data() + (de - deslocamento), ate - de);
        std::memcpy(vista_[chave].data() + (de - b), bytes.data() + (de - deslocamento), ate - de);
    }
    return Ok();
}

void Lote::FecharGrupo(Divisao d) {
    if (externo_) return externo_->FecharGrupo(d);
    Grupo& g = grupos_.back();
    for (auto it = g.blocos.begin(); it != g.blocos.end();) {
        if (g.originais.at(it->first) != it->second) {
            ++it;
            continue;
        }
        // Unchanged: the view already holds this content, from an earlier group or the disk.
        if (--grupos_com_[it->first] == 0) {
            grupos_com_.erase(it->first);
            vista_.erase(it->first);
        }
        it = g.blocos.erase(it);
    }
    g.originais.clear();
    if (g.blocos.empty()) return;
    g.divisao = d;
    // A group that may be split but fits in one round with the group before it (of the same
    // step) goes with it: the two then reach the disk together (a freeing with the record removal
    // that allows it, so a cut never leaves the zones marked).
    if (d == Divisao::Divisivel && grupos_.size() >= 2 && grupos_.size() - 2 >= inicioDoPasso_) {
        Grupo& anterior = grupos_[grupos_.size() - 2];
        size_t novos = 0;
        for (const auto& par : g.blocos) novos += anterior.blocos.count(par.first) == 0;
        if (anterior.blocos.size() + novos <= kEntradasDiario) {
            for (auto& [chave, bloco] : g.blocos) {
                if (anterior.blocos.count(chave)) --grupos_com_[chave];
                anterior.blocos[chave] = bloco;
            }
            g.blocos.clear();
            return;
        }
    }
    grupos_.emplace_back();
}

Status Lote::VerificarGrupos() const {
    for (const Grupo& g : grupos_)
        if (g.blocos.size() > kEntradasDiario && g.divisao == Divisao::Atomica)
            return Falha(Codigo::AlteracaoGrandeDemais)
                .Particao(p_.Nome())
                .Quantidade(g.blocos.size())
                .Maximo(kEntradasDiario);
    return Ok();
}

void Lote::DepoisDeFalhar(const Blocos& rodada) {
    p_.Sobrepor(SobreposicaoDiario{rodada});
    p_.DefinirEstado(EstadoParticao::SomenteLeitura, Falha(Codigo::GravacaoInterrompida).Particao(p_.Nome()));
}

void Lote::Retirar(size_t de, size_t ate) {
    for (size_t g = de; g < ate; ++g)
        for (const auto& [chave, bloco] : grupos_[g].blocos)
            if (--grupos_com_[chave] == 0) {
                grupos_com_.erase(chave);
                vista_.erase(chave);
            }
    grupos_.erase(grupos_.begin() + static_cast<std::ptrdiff_t>(de),
                  grupos_.begin() + static_cast<std::ptrdiff_t>(ate));
    inicioDoPasso_ = grupos_.size();  // no group before a new mark may take in a later one
}

Lote::Marca Lote::Marcar() {
    if (externo_) return externo_->Marcar();
    FecharGrupo(Divisao::Atomica);
    inicioDoPasso_ = grupos_.size() - 1;
    return inicioDoPasso_;
}

void Lote::Desfazer(Marca m) {
    if (externo_) return externo_->Desfazer(m);
    if (m >= grupos_.size()) return;
    Retirar(m, grupos_.size());
    // The blocks the dropped groups shared with earlier ones read as those left them.
    for (const Grupo& g : grupos_)
        for (const auto& [chave, bloco] : g.blocos) vista_[chave] = bloco;
    grupos_.emplace_back();
    p_.DescartarEstadoMontado();
}

std::vector<ChaveBloco> Lote::ChavesPendentes() const {
    if (externo_) return externo_->ChavesPendentes();
    std::vector<ChaveBloco> chaves;
    chaves.reserve(vista_.size());
    for (const auto& par : vista_) chaves.push_back(par.first);
    return chaves;
}

size_t Lote::BlocosPendentes() const {
    if (externo_) return externo_->BlocosPendentes();
    return vista_.size();
}

void Lote::Compactar() {
    if (grupos_.size() <= 2) return;
    Grupo& unido = grupos_[0];
    for (size_t g = 1; g + 1 < grupos_.size(); ++g)
        for (auto& [chave, bloco] : grupos_[g].blocos) {
            auto [it, novo] = unido.blocos.try_emplace(chave, bloco);
            if (!novo) {
                it->second = bloco;
                --grupos_com_[chave];
            }
        }
    unido.divisao = Divisao::Atomica;
    grupos_.erase(grupos_.begin() + 1, grupos_.end() - 1);
    inicioDoPasso_ = grupos_.size() - 1;
}

Status Lote::ConfirmarSeCheio(Marca inicioDoPasso) {
    if (externo_) return externo_->ConfirmarSeCheio(inicioDoPasso);
    FecharGrupo(Divisao::Atomica);
    if (BlocosPendentes() <= kEntradasDiario) {
        // Everything waiting fits in one round: kept as one group, memory stays at the round's size.
        Compactar();
        return Ok();
    }
    // The steps before this one fitted in a round: they go now; this one starts the next.
    if (inicioDoPasso > 0 && inicioDoPasso < grupos_.size()) {
        TS_PROPAGAR(ConfirmarAte(inicioDoPasso));
        if (BlocosPendentes() <= kEntradasDiario) return Ok();
    }
    return Confirmar();
}

Status Lote::ConfirmarAte(Marca m) {
    if (externo_) return externo_->ConfirmarAte(m);
    FecharGrupo(Divisao::Atomica);
    m = std::min(m, grupos_.size() - 1);
    TS_PROPAGAR(Gravar(m));
    Retirar(0, m);
    return Ok();
}

Status Lote::Confirmar() {
    if (externo_) return Ok();  // the outer batch writes everything
    FecharGrupo(Divisao::Atomica);
    TS_PROPAGAR(Gravar(grupos_.size()));
    grupos_.assign(1, Grupo{});
    vista_.clear();
    grupos_com_.clear();
    inicioDoPasso_ = 0;
    p_.LoteGravado();
    return Ok();
}

// Writes the first `n` groups in rounds.
Status Lote::Gravar(size_t n) {
    TS_PROPAGAR(VerificarGrupos());
    bool algum = false;
    for (size_t g = 0; g < n; ++g) algum = algum || !grupos_[g].blocos.empty();
    if (!algum) return Ok();
    // After a round that failed once its header may be in the log, the partition is read-only:
    // a new round would write its copies over those the log may still name.
    TS_PROPAGAR(p_.Alteravel());
    TS_PROPAGAR(p_.Disco().Descarregar());  // file contents reach the disk before what names them
    Blocos rodada;
    auto escrever = [&]() -> Status {
        if (Status s = GravarRodada(p_, rodada); !s) {
            // The log may hold the whole change: the next mount completes it.
            if (s.falha().codigo == Codigo::DiarioPendente) DepoisDeFalhar(rodada);
            return s;
        }
        rodada.clear();
        return Ok();
    };
    for (size_t i = 0; i < n; ++i) {
        const Grupo& g = grupos_[i];
        if (g.blocos.empty()) continue;
        size_t novos = 0;
        for (const auto& par : g.blocos) novos += rodada.count(par.first) == 0;
        // A group goes into the round only whole, unless it may be split.
        if (rodada.size() + novos > kEntradasDiario) TS_PROPAGAR(escrever());
        for (const auto& [chave, bloco] : g.blocos) {
            if (rodada.size() == kEntradasDiario && !rodada.count(chave)) TS_PROPAGAR(escrever());
            rodada[chave] = bloco;
        }
    }
    TS_PROPAGAR(escrever());
    return Ok();
}

}  // namespace tessivar
