// Reading the APA partition map: the walk of the header chain from sector 0.
#include <algorithm>
#include <set>
#include <vector>

#include "disk/DiscoApa.h"
#include "disk/Setor0.h"
#include "disk/ValidacaoApa.h"

namespace tessivar {

namespace {

// Every named main header but sector 0's and the free ones: PFS partitions, the console's own
// ones and partitions of other types alike.
bool EhParticao(const CabecalhoLido& c) {
    // The name test also drops sub-partitions, whose headers are expected to have no name; they
    // are reached through the table in their main header.
    return c.setor != 0 && c.cabecalho.magic == kApaMagic && !c.cabecalho.Nome().empty() &&
           !c.cabecalho.EhVazio();
}

// The ranges are half-open, so pieces that only touch do not overlap: for [0, 8) and [8, 12), 0 <
// 12 holds but 8 < 8 does not.
bool Sobrepoem(uint64_t a, uint64_t na, uint64_t b, uint64_t nb) {
    return a < b + nb && b < a + na;
}

std::optional<Falha> DefeitoDaParticao(const CabecalhoLido& c, const ParticaoApa& p, const Cadeia& cadeia,
                                       uint64_t setoresDisco) {
    const DefeitosCabecalhoApa d = ValidarCabecalhoApa(c.cabecalho, c.setor, setoresDisco);
    if (d.somaErrada) return Falha(Codigo::ParticaoSomaErrada).Particao(p.nome);
    if (d.inicioErrado) return Falha(Codigo::ParticaoInicioErrado).Particao(p.nome);
    std::vector<PedacoApa> pedacos{{p.setor, p.setores}};
    for (size_t k = 1; k <= p.qtdSub; ++k) {
        const PedacoApa& s = p.subParticoes[k];
        const auto cabecalho = std::find_if(cadeia.cabecalhos.begin(), cadeia.cabecalhos.end(),
                                            [&](const CabecalhoLido& h) { return h.setor == s.inicio; });
        if (s.inicio == 0 || cabecalho == cadeia.cabecalhos.end() ||
            cabecalho->cabecalho.magic != kApaMagic || cabecalho->cabecalho.length != s.setores ||
            !cabecalho->cabecalho.Nome().empty())
            return Falha(Codigo::SubParticaoForaDaCadeia).Sub(k).Particao(p.nome).Setor(s.inicio);
        pedacos.push_back(s);
    }
    for (const PedacoApa& pedaco : pedacos)
        for (const CabecalhoLido& h : cadeia.cabecalhos) {
            if (h.cabecalho.magic != kApaMagic || h.setor == pedaco.inicio) continue;
            const bool deste = std::any_of(pedacos.begin(), pedacos.end(),
                                           [&](const PedacoApa& x) { return x.inicio == h.setor; });
            if (!deste && Sobrepoem(pedaco.inicio, pedaco.setores, h.setor, h.cabecalho.length))
                return Falha(Codigo::PedacoSobreCabecalho)
                    .Particao(p.nome)
                    .Setor(pedaco.inicio)
                    .Valor(h.setor);
        }
    return std::nullopt;
}

}  // namespace

Cadeia DiscoApa::LerCadeia() {
    const ExclusaoDisco exclusao(*this);
    Cadeia c;
    ApaHeader h{};
    if (auto s = LerSetores(0, BytesDe(h)); !s) {
        c.interrupcao = Falha(Codigo::PrimeiroCabecalhoIlegivel).Causa(s.falha());
        return c;
    }
    std::set<uint32_t> visitados;
    uint32_t setor = 0;
    for (;;) {
        visitados.insert(setor);
        c.cabecalhos.push_back({setor, h, false});
        const uint32_t proximo = h.next;
        if (proximo == 0) break;
        if (visitados.count(proximo)) {
            c.interrupcao = Falha(Codigo::MapaEmCiclo).Setor(proximo).Valor(setor);
            break;
        }
        const uint64_t fimDoProximo = uint64_t{proximo} * 512 + sizeof h;
        // An image that ends before the header its map names next was cut short (a copy that did
        // not finish): said in those terms, with both sizes. Sector 0 names the chain's last
        // header: the image reaches at least past it.
        if (EhImagem() && fimDoProximo > Tamanho()) {
            const uint64_t ultimo = uint64_t{c.cabecalhos.front().cabecalho.prev} * 512 + sizeof h;
            c.interrupcao = Falha(Codigo::ImagemIncompleta)
                                .Arquivo(caminho_)
                                .Bytes(Tamanho())
                                .BytesNecessarios(std::max(fimDoProximo, ultimo));
            break;
        }
        if (auto s = LerSetores(uint64_t{proximo} * 512, BytesDe(h)); !s) {
            c.interrupcao = Falha(Codigo::CabecalhoSeguinteIlegivel).Setor(setor).Causa(s.falha());
            break;
        }
        setor = proximo;
    }
    return c;
}

Status DiscoApa::LerMapa() {
    Cadeia cadeia = LerCadeia();
    const ConteudoSetor0 conteudo =
        cadeia.cabecalhos.empty() ? ConteudoSetor0::Outro : Classificar(cadeia.cabecalhos[0].cabecalho);
    if (conteudo != ConteudoSetor0::MapaApa) {
        recusa_ = EhImagem() && conteudo == ConteudoSetor0::Zerado ? RecusaAbertura::DiscoVazio
                                                                   : RecusaAbertura::NaoEhPs2;
        Fechar();
        // An image of zeros is not an error to show: the front end offers to initialise it.
        if (recusa_ == RecusaAbertura::DiscoVazio) return Falha(Codigo::ImagemSoZeros).Arquivo(caminho_);
        return Relatar(Falha(EhImagem() ? Codigo::NaoEhDiscoPs2 : Codigo::NaoEhHddPs2));
    }
    // What was found up to a broken link is kept.
    if (cadeia.interrupcao) relator_.Avisou(*cadeia.interrupcao);
    particoesApa_.clear();
    for (CabecalhoLido& c : cadeia.cabecalhos) {
        c.mantido = EhParticao(c);
        if (!c.mantido) continue;
        const ApaHeader& h = c.cabecalho;
        ParticaoApa p{c.setor, h.Nome(), h.type, h.length, 0, {}, {}};
        // The table holds 64 sub-partitions; a larger count is cut to what it holds.
        p.qtdSub = static_cast<uint8_t>(h.QtdSub());
        for (size_t k = 1; k <= kApaMaxSubs; ++k)
            p.subParticoes[k] = {h.subs[k - 1].start, h.subs[k - 1].length};
        p.defeito = DefeitoDaParticao(c, p, cadeia, Tamanho() / kBytesSetor);
        particoesApa_.push_back(std::move(p));
    }
    cabecalhos_ = std::move(cadeia.cabecalhos);
    return Ok();
}

}  // namespace tessivar
