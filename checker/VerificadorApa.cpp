// Checking the APA map: the headers of the chain, their ring, their pieces and the APA log.
#include "checker/VerificadorApa.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>

#include <fmt/format.h>

#include "checker/VerificadorColeta.h"
#include "disk/Setor0.h"
#include "disk/TamanhosPedaco.h"
#include "disk/ValidacaoApa.h"
#include "pfs/particao/THDD.h"

namespace tessivar {

namespace {

std::string OndeSetor(const CabecalhoLido& c) {
    const std::string nome = c.cabecalho.Nome();
    return nome.empty() ? fmt::format("setor {}", c.setor)
                        : fmt::format("setor {} ({})", c.setor, Legivel(nome));
}

// A piece of the disk as a header names it.
struct Faixa {
    uint64_t inicio, fim;  // sectors, fim excluded
    const CabecalhoLido* dono;
};

// The fields of one header that do not depend on the others.
void VerificarCabecalho(const CabecalhoLido& c, const DefeitosCabecalhoApa& d, uint64_t setoresDisco,
                        Coleta& col) {
    const ApaHeader& h = c.cabecalho;
    if (d.somaErrada)
        col.Adicionar(
            Regra::ApaSoma, OndeSetor(c),
            fmt::format("soma de verificação do cabeçalho APA errada (gravada 0x{:08X}, calculada 0x{:08X})",
                        static_cast<uint32_t>(h.checksum), SomaPalavras(BytesDe(h))));
    if (d.inicioErrado)
        col.Adicionar(Regra::ApaInicio, OndeSetor(c),
                      fmt::format("o cabeçalho diz começar no setor {}", static_cast<uint32_t>(h.start)));
    if (d.pedacoVazio)
        col.Adicionar(Regra::ApaForaDoDisco, OndeSetor(c), "o pedaço tem comprimento 0");
    else if (d.foraDoDisco)
        col.Adicionar(
            Regra::ApaForaDoDisco, OndeSetor(c),
            fmt::format("o pedaço de {} setores vai até o setor {}, além do fim do disco ({} setores)",
                        static_cast<uint32_t>(h.length), uint64_t{c.setor} + h.length, setoresDisco));
    if (d.tabelaGrande)
        col.Adicionar(Regra::ApaTabelaSub, OndeSetor(c),
                      fmt::format("{} sub-partições; a tabela guarda no máximo {}",
                                  static_cast<uint32_t>(h.subCount), kApaMaxSubs));
}

// `prev` names the header before; sector 0's names the last one of the chain.
void VerificarAnel(const std::vector<const CabecalhoLido*>& validos, const Cadeia& cadeia, Coleta& col) {
    const auto& cs = cadeia.cabecalhos;
    for (size_t i = 1; i < cs.size(); ++i) {
        if (cs[i].cabecalho.magic != kApaMagic) continue;
        if (cs[i].cabecalho.prev != cs[i - 1].setor)
            col.Adicionar(Regra::ApaAnel, OndeSetor(cs[i]),
                          fmt::format("`prev` é {}, mas o cabeçalho anterior na cadeia está no setor {}",
                                      static_cast<uint32_t>(cs[i].cabecalho.prev), cs[i - 1].setor));
    }
    // A walk that stopped early does not know the last header.
    if (!cadeia.interrupcao.empty() || validos.empty() || validos.front()->setor != 0) return;
    const CabecalhoLido& zero = cs.front();
    if (zero.cabecalho.prev != cs.back().setor)
        col.Adicionar(Regra::ApaAnel, OndeSetor(zero),
                      fmt::format("`prev` do setor 0 é {}, mas o último cabeçalho da cadeia está no setor {}",
                                  static_cast<uint32_t>(zero.cabecalho.prev), cs.back().setor));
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
            col.Adicionar(
                Regra::ApaSobreposicao, OndeSetor(*f.dono),
                fmt::format("o pedaço (setores {} a {}) cobre parte do pedaço do {} (setores {} a {})",
                            f.inicio, f.fim - 1, OndeSetor(*maior->dono), maior->inicio, maior->fim - 1));
        if (!maior || f.fim > maior->fim) maior = &f;
    }
}

// Entry k of a main header's table against the header of the sub-partition it names.
void VerificarEntradaSub(const CabecalhoLido& principal, uint32_t k,
                         const std::map<uint32_t, const CabecalhoLido*>& porSetor, uint64_t setoresDisco,
                         Coleta& col) {
    const ApaSub& e = principal.cabecalho.subs[k - 1];
    const std::string onde = fmt::format("{}, sub-partição {}", OndeSetor(principal), k);
    if (e.length == 0 || uint64_t{e.start} + e.length > setoresDisco) {
        col.Adicionar(
            Regra::ApaForaDoDisco, onde,
            fmt::format("a tabela dá {} setores no setor {}, fora do disco ({} setores)",
                        static_cast<uint32_t>(e.length), static_cast<uint32_t>(e.start), setoresDisco));
        return;
    }
    const auto it = porSetor.find(e.start);
    if (it == porSetor.end()) {
        col.Adicionar(Regra::ApaTabelaSub, onde,
                      fmt::format("a tabela nomeia o setor {}, mas a cadeia não tem um cabeçalho válido ali",
                                  static_cast<uint32_t>(e.start)));
        return;
    }
    const ApaHeader& s = it->second->cabecalho;
    auto diverge = [&](const char* campo, uint32_t naSub, uint32_t esperado) {
        if (naSub != esperado)
            col.Adicionar(
                Regra::ApaTabelaSub, OndeSetor(*it->second),
                fmt::format("o cabeçalho da sub-partição {} de {} tem {} {}, e a tabela da principal pede {}",
                            k, Legivel(principal.cabecalho.Nome()), campo, naSub, esperado));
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
                col.Adicionar(
                    Regra::ApaSubPendente, OndeSetor(*c),
                    fmt::format(
                        "a sub-partição {} de {} está na tabela da principal, mas fora da contagem (um "
                        "aumento ou uma redução interrompidos): seu espaço fica sem uso até que "
                        "`grow` a acrescente ou `shrink` a retire",
                        static_cast<uint32_t>(h.subIndex), Legivel(principal->second->cabecalho.Nome())));
                continue;
            }
        }
        col.Adicionar(
            Regra::ApaTabelaSub, OndeSetor(*c),
            fmt::format("cabeçalho de sub-partição (principal no setor {}) que nenhuma tabela lista",
                        static_cast<uint32_t>(h.mainStart)));
    }
}

// Sector 0 as the console's own checks see it: without them it refuses every partition.
void VerificarSetor0(THDD& hdd, const Cadeia& cadeia, Coleta& col) {
    if (cadeia.cabecalhos.empty() || cadeia.cabecalhos[0].cabecalho.Nome() != "__mbr") return;
    std::array<std::byte, 2 * kBytesSetor> setores6e7{};
    if (auto s = hdd.LerSetores(uint64_t{kPrimeiroSetorVazio} * kBytesSetor, setores6e7); !s) {
        col.Adicionar(Regra::ApaSetor0, "setores 6 e 7", "não podem ser lidos: " + s.falha().texto);
        return;
    }
    for (std::string& r : RecusasDoConsole(cadeia.cabecalhos[0].cabecalho, setores6e7))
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
        col.Adicionar(
            Regra::ApaForaDoPadrao, OndeSetor(*c),
            fmt::format("pedaço de {} setores no setor {}: o console só faz pedaços de 128 MB × 2^k "
                        "que começam num múltiplo do próprio tamanho, e não reaproveitará este "
                        "espaço como os seus",
                        setores, c->setor));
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
                          fmt::format("outra partição tem o mesmo nome, no setor {}", it->second->setor));
    }
}

// Entries in the APA log mean the console lost power while writing headers.
void VerificarDiarioApa(THDD& hdd, Coleta& col) {
    if (hdd.Tamanho() < (kSetorDiarioApa + 1) * kBytesSetor) return;
    std::array<std::byte, kBytesSetor> setor{};
    if (auto s = hdd.LerSetores(uint64_t{kSetorDiarioApa} * kBytesSetor, setor); !s) {
        col.Adicionar(Regra::ApaDiario, "setor 8", "o diário APA não pode ser lido: " + s.falha().texto);
        return;
    }
    if (const uint32_t quantidade = EntradasPendentesDiarioApa(setor); quantidade > 0)
        col.Adicionar(
            Regra::ApaDiario, "setor 8",
            fmt::format("o diário APA tem {} por reaplicar, que o console copiará sobre os cabeçalhos",
                        Quantos(quantidade, "entrada", "entradas")));
}

}  // namespace

void VerificarMapaApa(THDD& hdd, Coleta& col) {
    const Cadeia cadeia = hdd.LerCadeia();
    if (!cadeia.interrupcao.empty()) col.Adicionar(Regra::ApaCadeia, "mapa APA", cadeia.interrupcao);
    const uint64_t setoresDisco = hdd.Tamanho() / kBytesSetor;
    std::vector<const CabecalhoLido*> validos;
    for (const CabecalhoLido& c : cadeia.cabecalhos) {
        const DefeitosCabecalhoApa d = ValidarCabecalhoApa(c.cabecalho, c.setor, setoresDisco);
        // The console stops at a header without its magic; its other fields mean nothing.
        if (d.semAssinatura) {
            col.Adicionar(Regra::ApaAssinatura, OndeSetor(c), "cabeçalho sem a assinatura \"APA\"");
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
