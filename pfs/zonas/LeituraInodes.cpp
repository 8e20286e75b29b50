#include "pfs/zonas/LeituraInodes.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "disk/ModeloDisco.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"

namespace tessivar {

namespace {

constexpr uint64_t kBytesInode = sizeof(PfsInode);

AgrupamentoLeitura& Atual() {
    static AgrupamentoLeitura a = AgrupamentoPadrao();
    return a;
}

}  // namespace

AgrupamentoLeitura AgrupamentoPadrao() {
    return {2048, ModeloDisco{}.LacunaVantajosa(), 1ull << 20};
}

void DefinirAgrupamento(const AgrupamentoLeitura& a) {
    Atual() = a;
}

const AgrupamentoLeitura& Agrupamento() {
    return Atual();
}

LeitorInodes::LeitorInodes(TParticao& p, std::vector<LocalInode> locais)
    : p_(p), locais_(std::move(locais)), agrupamento_(Agrupamento()) {
    agrupamento_.janela = std::max<size_t>(agrupamento_.janela, 1);
    agrupamento_.maiorLeitura = std::max(agrupamento_.maiorLeitura, kBytesInode);
}

Resultado<PfsInode> LeitorInodes::Inode(size_t i) {
    const BlocoInode& b = Bloco(i);
    if (!b.lugar) return b.lugar.falha();
    return ConferirInode(p_, locais_[i].zona, locais_[i].sub, b.leitura, b.inode);
}

const BlocoInode& LeitorInodes::Bloco(size_t i) {
    const size_t inicio = i / agrupamento_.janela * agrupamento_.janela;
    if (inicio != inicioJanela_) LerJanela(inicio);
    return janela_[i - inicio];
}

uint64_t LeitorInodes::Deslocamento(size_t k) const {
    return uint64_t{locais_[inicioJanela_ + k].zona} * kBytesZona;
}

void LeitorInodes::LerJanela(size_t inicio) {
    inicioJanela_ = inicio;
    const size_t fim = std::min(locais_.size(), inicio + agrupamento_.janela);
    // The blocks are reused from window to window: every inode that may be read is copied over
    // whole, so only the outcomes start again.
    janela_.resize(fim - inicio);
    for (BlocoInode& b : janela_) {
        b.lugar = Ok();
        b.leitura = Ok();
    }
    std::vector<size_t> ordem;  // the window's inodes that may be read, in disk order
    for (size_t k = 0; k < janela_.size(); ++k) {
        const LocalInode& l = locais_[inicio + k];
        janela_[k].lugar = LugarDeInode(p_, l.zona, l.sub);
        if (janela_[k].lugar) ordem.push_back(k);
    }
    const auto posicao = [&](size_t k) {
        const LocalInode& l = locais_[inicio + k];
        return p_.EnderecoZona(l.zona, l.sub);
    };
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return posicao(a) < posicao(b); });
    std::optional<Grupo> anterior;
    for (size_t a = 0; a < ordem.size(); a = anterior->fim) {
        anterior = Agrupar(ordem, a, anterior ? &*anterior : nullptr);
        LerGrupo(ordem, *anterior);
    }
}

// The inodes from ordem[primeiro] on that one read takes. A read that follows one of the same
// piece closely begins where that one ended, so that the disk goes on without repositioning.
LeitorInodes::Grupo LeitorInodes::Agrupar(const std::vector<size_t>& ordem, size_t primeiro,
                                          const Grupo* anterior) const {
    const uint8_t sub = locais_[inicioJanela_ + ordem[primeiro]].sub;
    const uint64_t inicio = Deslocamento(ordem[primeiro]);
    Grupo g{sub, inicio, inicio + kBytesInode, primeiro, primeiro + 1};
    if (anterior && anterior->sub == sub && inicio >= anterior->ate &&
        inicio + kBytesInode - anterior->ate <= agrupamento_.maiorLeitura &&
        Atravessar(sub, anterior->ate, inicio))
        g.desde = anterior->ate;
    for (; g.fim < ordem.size(); ++g.fim) {
        const size_t k = ordem[g.fim];
        const uint64_t d = Deslocamento(k);
        if (locais_[inicioJanela_ + k].sub != sub || d + kBytesInode - g.desde > agrupamento_.maiorLeitura ||
            (d > g.ate && !Atravessar(sub, g.ate, d)))
            break;
        g.ate = std::max(g.ate, d + kBytesInode);
    }
    return g;
}

// Whether one read takes the gap [desde, ate) of piece `sub` with the inodes on both sides: only
// a short gap, and only where moving past it costs more than reading it (a spinning disk whose
// bytes are not in memory).
bool LeitorInodes::Atravessar(uint8_t sub, uint64_t desde, uint64_t ate) const {
    if (ate - desde > agrupamento_.lacuna) return false;
    return ate == desde || p_.Disco().AtravessarCompensa(p_.InicioPedaco(sub) + desde, ate - desde);
}

void LeitorInodes::LerGrupo(const std::vector<size_t>& ordem, const Grupo& g) {
    buffer_.resize(g.ate - g.desde);
    const Status lido = p_.LerPedaco(g.sub, g.desde, buffer_);
    for (size_t j = g.primeiro; j < g.fim; ++j) {
        BlocoInode& b = janela_[ordem[j]];
        const uint64_t d = Deslocamento(ordem[j]);
        if (lido)
            std::memcpy(&b.inode, buffer_.data() + (d - g.desde), kBytesInode);
        else  // each inode alone, for its own outcome: a bad sector between two spoils neither
            b.leitura = p_.LerPedaco(g.sub, d, BytesDe(b.inode));
    }
}

}  // namespace tessivar
