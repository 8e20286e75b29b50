// Checking the APA map: the headers of the chain, their ring, their pieces and the APA log.
#include "checker/VerificadorApa.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>

#include "checker/VerificadorColeta.h"
#include "disk/Setor0.h"
#include "disk/TamanhosPedaco.h"
#include "disk/ValidacaoApa.h"
#include "pfs/particao/THDD.h"

namespace tessivar {

namespace {

Lugar OndeSetor(const CabecalhoLido& c) {
    return Lugar::NoSetor(c.setor, c.cabecalho.Nome());
}

// A piece of the disk as a header names it.
struct Faixa {
    // Sums are made in 64 bits, so start plus length cannot wrap. With fim excluded, a piece of
    // 100 sectors at sector 0 has fim 100, and one beginning at sector 100 only touches it.
    uint64_t inicio, fim;  // sectors, fim excluded
    const CabecalhoLido* dono;
};

// The fields of one header that do not depend on the others.
void VerificarCabecalho(const CabecalhoLido& c, const DefeitosCabecalhoApa& d, uint64_t setoresDisco,
                        Coleta& col) {
    const ApaHeader& h = c.cabecalho;
    if (d.somaErrada)
        col.Adicionar(Regra::ApaSoma, OndeSetor(c),
                      Falha(Codigo::ApaSomaErrada).Valor(h.checksum).Esperado(SomaPalavras(BytesDe(h))));
    if (d.inicioErrado)
        col.Adicionar(Regra::ApaInicio, OndeSetor(c), Falha(Codigo::ApaInicioErrado).Valor(h.start));
    if (d.pedacoVazio)
        col.Adicionar(Regra::ApaForaDoDisco, OndeSetor(c), Falha(Codigo::ApaPedacoVazio));
    else if (d.foraDoDisco)
        col.Adicionar(Regra::ApaForaDoDisco, OndeSetor(c),
                      Falha(Codigo::ApaPedacoForaDoDisco)
                          .Quantidade(h.length)
                          .Ate(uint64_t{c.setor} + h.length)
                          .Maximo(setoresDisco));
    if (d.tabelaGrande)
        col.Adicionar(Regra::ApaTabelaSub, OndeSetor(c),
                      Falha(Codigo::ApaTabelaGrande).Quantidade(h.subCount).Maximo(kApaMaxSubs));
}

// `prev` names the header before; sector 0's names the last one of the chain.
void VerificarAnel(const std::vector<const CabecalhoLido*>& validos, const Cadeia& cadeia, Coleta& col) {
    const auto& cs = cadeia.cabecalhos;
    for (size_t i = 1; i < cs.size(); ++i) {
        if (cs[i].cabecalho.magic != kApaMagic) continue;
        if (cs[i].cabecalho.prev != cs[i - 1].setor)
            col.Adicionar(Regra::ApaAnel, OndeSetor(cs[i]),
                          Falha(Codigo::ApaPrevErrado).Valor(cs[i].cabecalho.prev).Esperado(cs[i - 1].setor));
    }
    // A walk that stopped early does not know the last header.
    if (cadeia.interrupcao || validos.empty() || validos.front()->setor != 0) return;
    const CabecalhoLido& zero = cs.front();
    if (zero.cabecalho.prev != cs.back().setor)
        col.Adicionar(Regra::ApaAnel, OndeSetor(zero),
                      Falha(Codigo::ApaPrevDoSetor0).Valor(zero.cabecalho.prev).Esperado(cs.back().setor));
}

void VerificarSobreposicoes(const std::vector<const CabecalhoLido*>& validos, Coleta& col) {
    std::vector<Faixa> faixas;
    for (const CabecalhoLido* c : validos)
        if (c->cabecalho.length > 0)
            faixas.push_back({c->setor, uint64_t{c->setor} + c->cabecalho.length, c});
    std::sort(faixas.begin(), faixas.end(),
              [](const Faixa& a, const Faixa& b) { return a.inicio < b.inicio; });
    // Each piece against the one reaching furthest among those that begin before it.
    const Faixa* maior = nullptr;
    for (const Faixa& f : faixas) {
        if (maior && f.inicio < maior->fim)
            col.Adicionar(Regra::ApaSobreposicao, OndeSetor(*f.dono),
                          Falha(maior->dono->cabecalho.Nome().empty() ? Codigo::ApaSobreposicaoAnonima
                                                                      : Codigo::ApaSobreposicao)
                              .Setor(f.inicio)
                              .Ate(f.fim - 1)
                              .Nome(maior->dono->cabecalho.Nome())
                              .OutroSetor(maior->inicio)
                              .OutroAte(maior->fim - 1));
        if (!maior || f.fim > maior->fim) maior = &f;
    }
}

// Entry k of a main header's table against the header of the sub-partition it names.
void VerificarEntradaSub(const CabecalhoLido& principal, uint32_t k,
                         const std::map<uint32_t, const CabecalhoLido*>& porSetor, uint64_t setoresDisco,
                         Coleta& col) {
    const ApaSub& e = principal.cabecalho.subs[k - 1];
    Lugar onde = OndeSetor(principal);
    onde.sub = k;
    if (e.length == 0 || uint64_t{e.start} + e.length > setoresDisco) {
        col.Adicionar(
            Regra::ApaForaDoDisco, onde,
            Falha(Codigo::ApaSubForaDoDisco).Quantidade(e.length).Setor(e.start).Maximo(setoresDisco));
        return;
    }
    const auto it = porSetor.find(e.start);
    if (it == porSetor.end()) {
        col.Adicionar(Regra::ApaTabelaSub, onde, Falha(Codigo::ApaSubSemCabecalho).Setor(e.start));
        return;
    }
    const ApaHeader& s = it->second->cabecalho;
    auto diverge = [&](const char* campo, uint32_t naSub, uint32_t esperado) {
        if (naSub != esperado)
            col.Adicionar(Regra::ApaTabelaSub, OndeSetor(*it->second),
                          Falha(Codigo::ApaSubDiverge)
                              .Sub(k)
                              .Particao(principal.cabecalho.Nome())
                              .Nome(campo)
                              .Valor(naSub)
                              .Esperado(esperado));
    };
    diverge("start", s.start, e.start);
    diverge("length", s.length, e.length);
    diverge("subIndex", s.subIndex, k);
    diverge("mainStart", s.mainStart, principal.setor);
}

void VerificarTabelas(const std::vector<const CabecalhoLido*>& validos, uint64_t setoresDisco, Coleta& col) {
    std::map<uint32_t, const CabecalhoLido*> porSetor;
    for (const CabecalhoLido* c : validos) porSetor.emplace(c->setor, c);
    std::set<uint32_t> listados;
    for (const CabecalhoLido* c : validos) {
        const uint32_t n = c->cabecalho.QtdSub();
        for (uint32_t k = 1; k <= n; ++k) {
            VerificarEntradaSub(*c, k, porSetor, setoresDisco, col);
            listados.insert(c->cabecalho.subs[k - 1].start);
        }
    }
    // A sub-partition header that names a main whose table does not list it. One the table names
    // past its count is a grow or a shrink a cut stopped between two header writes: its space is
    // unused until one of them runs again.
    for (const CabecalhoLido* c : validos) {
        if (c->cabecalho.mainStart == 0 || listados.count(c->setor)) continue;
        const ApaHeader& h = c->cabecalho;
        const auto principal = porSetor.find(h.mainStart);
        if (principal != porSetor.end() && h.flags == 1 && h.subIndex >= 1 && h.subIndex <= kApaMaxSubs &&
            h.subIndex > principal->second->cabecalho.QtdSub()) {
            const ApaSub& e = principal->second->cabecalho.subs[h.subIndex - 1];
            if (e.start == c->setor && e.length == h.length) {
                col.Adicionar(Regra::ApaSubPendente, OndeSetor(*c),
                              Falha(Codigo::ApaSubForaDaContagem)
                                  .Sub(h.subIndex)
                                  .Particao(principal->second->cabecalho.Nome()));
                continue;
            }
        }
        col.Adicionar(Regra::ApaTabelaSub, OndeSetor(*c), Falha(Codigo::ApaSubSemTabela).Setor(h.mainStart));
    }
}

// Sector 0 as the console's own checks see it: without them it refuses every partition.
void VerificarSetor0(THDD& hdd, const Cadeia& cadeia, Coleta& col) {
    if (cadeia.cabecalhos.empty() || cadeia.cabecalhos[0].cabecalho.Nome() != "__mbr") return;
    std::array<std::byte, 2 * kBytesSetor> setores6e7{};
    if (auto s = hdd.LerSetores(uint64_t{kPrimeiroSetorVazio} * kBytesSetor, setores6e7); !s) {
        col.Adicionar(Regra::ApaSetor0, Lugar::NoSetor(kPrimeiroSetorVazio, {}, 2),
                      Falha(Codigo::ApaSetoresIlegiveis).Causa(s.falha()));
        return;
    }
    for (Falha& r : RecusasDoConsole(cadeia.cabecalhos[0].cabecalho, setores6e7))
        col.Adicionar(Regra::ApaSetor0, OndeSetor(cadeia.cabecalhos[0]), std::move(r));
}

// Pieces of other sizes or places are read by the console, but it will not reuse their space as
// it reuses its own.
void VerificarPadrao(const std::vector<const CabecalhoLido*>& validos, Coleta& col) {
    for (const CabecalhoLido* c : validos) {
        const uint32_t setores = c->cabecalho.length;
        if (setores == 0 || EhPedacoDoConsole(c->setor, setores) ||
            (setores < kSetores128MiB && std::has_single_bit(setores) && c->setor % setores == 0))
            continue;
        col.Adicionar(Regra::ApaForaDoPadrao, OndeSetor(*c),
                      Falha(Codigo::ApaForaDoPadrao).Quantidade(setores).Setor(c->setor));
    }
}

void VerificarNomes(const std::vector<const CabecalhoLido*>& validos, Coleta& col) {
    std::map<std::string, const CabecalhoLido*> vistos;
    for (const CabecalhoLido* c : validos) {
        const std::string nome = c->cabecalho.Nome();
        if (nome.empty() || c->cabecalho.EhVazio()) continue;
        const auto [it, novo] = vistos.emplace(nome, c);
        if (!novo)
            col.Adicionar(Regra::ApaNomeRepetido, OndeSetor(*c),
                          Falha(Codigo::ApaNomeRepetido).Setor(it->second->setor));
    }
}

// Entries in the APA log mean the console lost power while writing headers.
void VerificarDiarioApa(THDD& hdd, Coleta& col) {
    if (hdd.Tamanho() < (kSetorDiarioApa + 1) * kBytesSetor) return;
    std::array<std::byte, kBytesSetor> setor{};
    if (auto s = hdd.LerSetores(uint64_t{kSetorDiarioApa} * kBytesSetor, setor); !s) {
        col.Adicionar(Regra::ApaDiario, Lugar::NoSetor(kSetorDiarioApa),
                      Falha(Codigo::ApaDiarioIlegivel).Causa(s.falha()));
        return;
    }
    if (const uint32_t quantidade = EntradasPendentesDiarioApa(setor); quantidade > 0)
        col.Adicionar(Regra::ApaDiario, Lugar::NoSetor(kSetorDiarioApa),
                      Falha(Codigo::ApaDiarioPendente).Quantidade(quantidade));
}

}  // namespace

void VerificarMapaApa(THDD& hdd, Coleta& col) {
    const Cadeia cadeia = hdd.LerCadeia();
    if (cadeia.interrupcao) col.Adicionar(Regra::ApaCadeia, Lugar::DoMapa(), *cadeia.interrupcao);
    const uint64_t setoresDisco = hdd.Tamanho() / kBytesSetor;
    std::vector<const CabecalhoLido*> validos;
    for (const CabecalhoLido& c : cadeia.cabecalhos) {
        const DefeitosCabecalhoApa d = ValidarCabecalhoApa(c.cabecalho, c.setor, setoresDisco);
        // The console stops at a header without its magic; its other fields mean nothing.
        if (d.semAssinatura) {
            col.Adicionar(Regra::ApaAssinatura, OndeSetor(c), Falha(Codigo::ApaSemAssinatura));
            continue;
        }
        VerificarCabecalho(c, d, setoresDisco, col);
        validos.push_back(&c);
    }
    VerificarSetor0(hdd, cadeia, col);
    VerificarAnel(validos, cadeia, col);
    VerificarSobreposicoes(validos, col);
    VerificarTabelas(validos, setoresDisco, col);
    VerificarNomes(validos, col);
    VerificarPadrao(validos, col);
    VerificarDiarioApa(hdd, col);
}

}  // namespace tessivar
