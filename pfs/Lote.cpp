/*
 * Collects metadata writes as 1024-byte blocks in ordered groups and hands them to the log in
 * rounds. Guardar changes the open group, always the last in grupos_; FecharGrupo seals it and
 * opens the next; Confirmar and ConfirmarAte write through Gravar. A batch made while the
 * partition already has one forwards to it, so only the outermost gathers blocks. Sobrepor lays
 * the pending blocks over what a read brought.
 */
#include "pfs/Lote.h"

#include <cstring>
#include <set>

#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"
#include "pfs/Diario.h"

namespace tessivar {

void SobreporBlocos(const Blocos& blocos, uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino) {
    if (blocos.empty()) return;
    const uint64_t fim = deslocamento + destino.size();
    // Keys count 512-byte sectors, so the offset is rounded down to the sector where its block
    // begins. For 1024 bytes at 1536 the search starts at sector 2: the block at 1024 gives its
    // last 512 bytes, the block at 2048 its first 512.
    auto it = blocos.lower_bound({sub, static_cast<uint32_t>(deslocamento / 1024 * 2)});
    for (; it != blocos.end() && it->first.sub == sub; ++it) {
        const uint64_t inicioBloco = uint64_t{it->first.setor} * 512;
        if (inicioBloco >= fim) break;
        const uint64_t de = std::max(inicioBloco, deslocamento), ate = std::min(inicioBloco + 1024, fim);
        if (de >= ate) continue;
        std::memcpy(destino.data() + (de - deslocamento), it->second.data() + (de - inicioBloco), ate - de);
    }
}

// An inner batch keeps a bare pointer to the outer one, so it must not outlive it.
Lote::Lote(TParticao& p) : p_(p), externo_(p.LoteAberto) {
    if (!externo_) p.LoteAberto = this;
}

Lote::~Lote() {
    if (externo_) return;
    p_.LoteAberto = nullptr;
    // Changes that never reached the disk: what memory holds of the partition is read again.
    if (!Vazio()) p_.DescartarEstadoMontado();
}

bool Lote::Vazio() const {
    if (externo_) return externo_->Vazio();
    for (const Grupo& g : grupos_)
        if (!g.blocos.empty()) return false;
    return true;
}

void Lote::Sobrepor(uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino) const {
    if (externo_) return externo_->Sobrepor(sub, deslocamento, destino);
    // Oldest group first, so where two groups hold the same block the later copy ends on top.
    for (const Grupo& g : grupos_) SobreporBlocos(g.blocos, sub, deslocamento, destino);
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
            Bloco bloco;
            if (const Bloco* anterior = Anterior(chave))
                bloco = *anterior;
            else
                TS_PROPAGAR(p_.LerPedaco(sub, b, bloco));
            // FecharGrupo compares against this copy, so every block in the group needs one.
            grupo.originais.emplace(chave, bloco);
            it = grupo.blocos.emplace(chave, bloco).first;
        }
        // For 1000 bytes at 1500, the block at 1024 takes 548 bytes from its offset 476, and the
        // block at 2048 takes the other 452 from its start.
        const uint64_t de = std::max(b, deslocamento), ate = std::min(b + 1024, fim);
        std::memcpy(it->second.data() + (de - b), bytes.data() + (de - deslocamento), ate - de);
    }
    return Ok();
}

void Lote::FecharGrupo(Divisao d) {
    if (externo_) return externo_->FecharGrupo(d);
    Grupo& g = grupos_.back();
    std::erase_if(g.blocos, [&](const auto& par) { return g.originais.at(par.first) == par.second; });
    // When no block really changed, the same group stays open. Either way the last group is empty
    // on return, which Marcar relies on.
    if (g.blocos.empty()) return;
    g.divisao = d;
    grupos_.emplace_back();
}

Status Lote::VerificarGrupos() const {
    for (const Grupo& g : grupos_)
        if (g.blocos.size() > kEntradasDiario && g.divisao == Divisao::Atomica)
            return Falha{
                fmt::format("a alteração de {} precisa gravar {} blocos de uma vez; o diário guarda {}",
                            p_.Nome, g.blocos.size(), kEntradasDiario)};
    return Ok();
}

void Lote::DepoisDeFalhar(const Blocos& rodada) {
    if (!p_.Sobreposicao) p_.Sobreposicao = std::make_unique<SobreposicaoDiario>();
    for (const auto& [chave, bloco] : rodada) p_.Sobreposicao->blocos[chave] = bloco;
    p_.DefinirEstado(
        EstadoParticao::SomenteLeitura,
        fmt::format("uma gravação em {} falhou no meio de uma alteração; o diário do PFS a completará "
                    "quando o disco for montado de novo",
                    p_.Nome));
}

const Bloco* Lote::Anterior(const ChaveBloco& chave) const {
    // Starts just below the open group and goes down, so the newest closed copy wins: with 3
    // groups it looks at 1, then 0; with one group it finds nothing.
    for (size_t g = grupos_.size() - 1; g-- > 0;)
        if (auto it = grupos_[g].blocos.find(chave); it != grupos_[g].blocos.end()) return &it->second;
    return nullptr;
}

// The mark is the index of the empty open group, so every group below it came before the mark.
Lote::Marca Lote::Marcar() {
    if (externo_) return externo_->Marcar();
    FecharGrupo(Divisao::Atomica);
    return grupos_.size() - 1;
}

void Lote::Desfazer(Marca m) {
    if (externo_) return externo_->Desfazer(m);
    if (m >= grupos_.size()) return;
    // With mark 2 and four groups, groups 0 and 1 stay and the rest go, the open one included; a
    // fresh open group then follows them.
    grupos_.resize(m);
    grupos_.emplace_back();
    p_.DescartarEstadoMontado();
}

size_t Lote::BlocosPendentes() const {
    if (externo_) return externo_->BlocosPendentes();
    // A block changed in several groups counts once, since it takes one place in a round.
    std::set<ChaveBloco> chaves;
    for (const Grupo& g : grupos_)
        for (const auto& par : g.blocos) chaves.insert(par.first);
    return chaves.size();
}

Status Lote::ConfirmarSeCheio(Marca inicioDoPasso) {
    if (externo_) return externo_->ConfirmarSeCheio(inicioDoPasso);
    FecharGrupo(Divisao::Atomica);
    if (BlocosPendentes() <= kEntradasDiario) return Ok();
    // The steps before this one fitted in a round: they go now; this one starts the next.
    if (inicioDoPasso > 0 && inicioDoPasso < grupos_.size()) return ConfirmarAte(inicioDoPasso);
    return Confirmar();
}

Status Lote::ConfirmarAte(Marca m) {
    if (externo_) return externo_->ConfirmarAte(m);
    FecharGrupo(Divisao::Atomica);
    // The open group is never among those erased, so grupos_ keeps at least one element for
    // back(). Erasing shifts the indices: the group at mark m becomes group 0, and older marks no
    // longer fit.
    m = std::min(m, grupos_.size() - 1);
    TS_PROPAGAR(Gravar(m));
    grupos_.erase(grupos_.begin(), grupos_.begin() + static_cast<std::ptrdiff_t>(m));
    return Ok();
}

Status Lote::Confirmar() {
    if (externo_) return Ok();  // the outer batch writes everything
    FecharGrupo(Divisao::Atomica);
    // On failure the groups stay, so the destructor finds the batch not empty and discards the
    // mounted state.
    TS_PROPAGAR(Gravar(grupos_.size()));
    grupos_.assign(1, Grupo{});
    p_.LoteGravado();
    return Ok();
}

// Writes the first `n` groups in rounds.
Status Lote::Gravar(size_t n) {
    TS_PROPAGAR(VerificarGrupos());
    bool algum = false;
    for (size_t g = 0; g < n; ++g) algum = algum || !grupos_[g].blocos.empty();
    if (!algum) return Ok();
    TS_PROPAGAR(p_.HDD.Descarregar());  // file contents reach the disk before what names them
    Blocos rodada;
    auto escrever = [&]() -> Status {
        if (auto f = GravarRodada(p_, rodada)) {
            if (f->fase == FaseRodada::CabecalhoTalvezGravado) DepoisDeFalhar(rodada);
            return f->falha;
        }
        rodada.clear();
        return Ok();
    };
    for (size_t i = 0; i < n; ++i) {
        const Grupo& g = grupos_[i];
        if (g.blocos.empty()) continue;
        size_t novos = 0;
        // Blocks already in the round need no new place. With a limit of 127, a round of 100 and a
        // group of 40 that shares 10 with it would need 130, so the round is written first.
        for (const auto& par : g.blocos) novos += rodada.count(par.first) == 0;
        // A group goes into the round only whole, unless it may be split.
        if (rodada.size() + novos > kEntradasDiario) TS_PROPAGAR(escrever());
        for (const auto& [chave, bloco] : g.blocos) {
            // Reached only by a divisible group: an atomic one fits whole after the test above,
            // because VerificarGrupos refused larger ones.
            if (rodada.size() == kEntradasDiario && !rodada.count(chave)) TS_PROPAGAR(escrever());
            rodada[chave] = bloco;
        }
    }
    TS_PROPAGAR(escrever());
    return Ok();
}

}  // namespace tessivar
