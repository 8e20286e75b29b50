// The repair of a disk: the APA map's headers and every partition's file system, planned in
// memory, saved to an undo file, then written.
#include "checker/Reparo.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <fmt/format.h>

#include "checker/ReparoParticao.h"
#include "checker/VerificadorColeta.h"
#include "disk/ArquivoDesfazer.h"
#include "disk/ValidacaoApa.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

std::string LinhaReparo::Linha() const {
    return fmt::format("{}: {}: {}", reparado ? "reparado" : "não reparado", onde, texto);
}

uint64_t RelatorioReparo::Reparados() const {
    uint64_t n = 0;
    for (const LinhaReparo& l : linhas) n += l.reparado;
    return n;
}

namespace {

// Headers of the chain whose checksum alone is wrong, and sector 0's `prev` when it does not name
// the last header: the writes that mend them.
std::vector<GravacaoCabecalho> PlanejarMapa(THDD& hdd, std::vector<LinhaReparo>& linhas) {
    std::vector<GravacaoCabecalho> gravacoes;
    const auto& cadeia = hdd.Cabecalhos();
    if (cadeia.empty()) return gravacoes;
    const uint64_t setores = hdd.Tamanho() / kBytesSetor;
    for (const CabecalhoLido& c : cadeia) {
        ApaHeader h = c.cabecalho;
        const std::string onde =
            c.setor == 0 ? "setor 0 (__mbr)" : fmt::format("setor {} ({})", c.setor, Legivel(h.Nome()));
        std::vector<std::string> feito;
        if (c.setor == 0 && h.prev != cadeia.back().setor) {
            feito.push_back(fmt::format("o prev passou a nomear o último cabeçalho, no setor {} (nomeava o {})",
                                        cadeia.back().setor, static_cast<uint32_t>(h.prev)));
            h.prev = cadeia.back().setor;
        }
        const DefeitosCabecalhoApa d = ValidarCabecalhoApa(c.cabecalho, c.setor, setores);
        const bool soSoma =
            d.somaErrada && !d.semAssinatura && !d.inicioErrado && !d.pedacoVazio && !d.foraDoDisco && !d.tabelaGrande;
        if (soSoma) feito.push_back("a soma de verificação, a única coisa errada no cabeçalho, foi corrigida");
        if (feito.empty()) continue;
        ApaChecksum(h);
        gravacoes.push_back({c.setor, h});
        for (std::string& t : feito) linhas.push_back({true, onde, std::move(t)});
    }
    return gravacoes;
}

std::string CaminhoDesfazer(const THDD& hdd, const OpcoesReparo& opcoes) {
    if (!opcoes.desfazer.empty()) return opcoes.desfazer;
    const std::string caminho = CaminhoDesfazerPadrao(hdd.Caminho(), hdd.EhImagem());
    std::error_code erro;
    std::filesystem::create_directories(std::filesystem::path(caminho).parent_path(), erro);
    return caminho;
}

// What is still found after the repair, each with why it was not mended (unless a line of the
// repair already says why for that place).
void Restantes(const RelatorioVerificacao& depois, std::vector<LinhaReparo>& linhas) {
    std::set<std::string> explicados;
    for (const LinhaReparo& l : linhas)
        if (!l.reparado) explicados.insert(l.onde);
    for (const Problema& p : depois.problemas)
        if (p.Peso() == Gravidade::Problema && !explicados.count(p.onde))
            linhas.push_back({false, p.onde, fmt::format("{} ({})", p.texto, MotivoSemReparo(p.regra))});
}

}  // namespace

Resultado<RelatorioReparo> RepararDisco(THDD& hdd, const OpcoesReparo& opcoes) {
    if (hdd.SomenteLeitura())
        return Falha{"O disco não pode ser reparado: " + hdd.MotivoSomenteLeitura(), Codigo::SomenteLeitura};
    RelatorioReparo r;
    const std::vector<GravacaoCabecalho> mapa = PlanejarMapa(hdd, r.linhas);
    std::vector<std::unique_ptr<ReparoParticao>> particoes;
    std::vector<Faixa> faixas;
    for (const GravacaoCabecalho& g : mapa) faixas.push_back({uint64_t{g.setor} * kBytesSetor, sizeof(ApaHeader)});
    for (int i = 0; i < hdd.Quantidade(); ++i) {
        const TParticao& p = hdd.Particao(i);
        if (!p.EhPfs() || (opcoes.somente && opcoes.somente != &p)) continue;
        auto reparo = std::make_unique<ReparoParticao>(p, r.linhas);
        reparo->Planejar();
        if (!reparo->Muda()) continue;
        const auto suas = reparo->Faixas();
        faixas.insert(faixas.end(), suas.begin(), suas.end());
        particoes.push_back(std::move(reparo));
    }
    if (!faixas.empty()) {
        r.desfazer = CaminhoDesfazer(hdd, opcoes);
        if (Status s = GravarDesfazer(hdd, hdd.Caminho(), r.desfazer, faixas); !s)
            return EmContexto(fmt::format("O disco não foi reparado: o arquivo de desfazer {} não pôde ser gravado",
                                          r.desfazer),
                              s.falha());
        const auto falhou = [&](const Status& s) {
            return EmContexto(fmt::format("O reparo parou no meio ({} o desfaz)", r.desfazer), s.falha());
        };
        for (auto& p : particoes)
            if (Status s = p->Gravar(); !s) return falhou(s);
        if (Status s = hdd.GravarCabecalhos(mapa); !s) return falhou(s);
        // Without this, undoing still works; it only no longer notices later changes.
        (void)ConcluirDesfazer(hdd, r.desfazer);
    }
    OpcoesVerificacao verificacao;
    verificacao.somente = opcoes.somente;
    r.depois = VerificarDisco(hdd, verificacao);
    Restantes(r.depois, r.linhas);
    return r;
}

bool Reparavel(Regra r) {
    switch (r) {
        case Regra::ApaSoma:
        case Regra::ApaAnel:
        case Regra::PfsSubParticoes:
        case Regra::PfsAumento:
        case Regra::InodeIlegivel:
        case Regra::InodeAssinatura:
        case Regra::InodeSoma:
        case Regra::InodeLocal:
        case Regra::PastaPontos:
        case Regra::PastaNomeDuplicado:
        case Regra::ZonaDupla:
        case Regra::ZonaNaoMarcada:
        case Regra::ZonaVazada:
            return true;
        default:
            return false;
    }
}

bool TemReparavel(const RelatorioVerificacao& r) {
    return std::any_of(r.problemas.begin(), r.problemas.end(),
                       [](const Problema& p) { return p.Peso() != Gravidade::Nota && Reparavel(p.regra); });
}

std::string MotivoSemReparo(Regra r) {
    switch (r) {
        case Regra::ApaSoma:
            return "o cabeçalho tem outros campos errados além da soma";
        case Regra::ApaAnel:
            return "só o prev do setor 0 é reparado";
        case Regra::ApaDiario:
            return "o diário APA tem entradas: ligue o disco no console para que ele as reaplique";
        case Regra::ApaSubPendente:
        case Regra::PfsAumento:
            return "um aumento interrompido é completado por uma alteração qualquer da partição";
        case Regra::ApaAssinatura:
        case Regra::ApaCadeia:
        case Regra::ApaSetor0:
        case Regra::ApaInicio:
        case Regra::ApaForaDoDisco:
        case Regra::ApaSobreposicao:
        case Regra::ApaTabelaSub:
        case Regra::ApaNomeRepetido:
        case Regra::ApaForaDoPadrao:
            return "do mapa APA só a soma de um cabeçalho e o prev do setor 0 são reparados";
        case Regra::PfsSubParticoes:
            return "um superbloco que conta mais sub-partições que o mapa não é reparado; o console recusa a "
                   "partição";
        case Regra::PfsSuperbloco:
        case Regra::PfsLayout:
            return "do superbloco só o número de sub-partições é reparado";
        case Regra::PfsDiario:
            return "o diário do PFS não é mudado pelo reparo";
        case Regra::InodeIlegivel:
        case Regra::InodeAssinatura:
        case Regra::InodeSoma:
        case Regra::InodeLocal:
            return "o registro que nomeia o inode não pôde ser removido";
        case Regra::InodeTipo:
        case Regra::InodeSegmento:
        case Regra::InodeContagem:
        case Regra::InodeTamanho:
        case Regra::InodeDescritor:
        case Regra::InodeLink:
            return "um inode que pode ser lido não é mudado pelo reparo";
        case Regra::PastaRegistro:
        case Regra::PastaTamanho:
        case Regra::PastaNome:
        case Regra::PastaTipo:
        case Regra::PastaPontos:
            return "registros de pasta desse tipo não são reparados";
        case Regra::PastaNomeDuplicado:
            return "a pasta não pôde ser mudada";
        case Regra::ZonaDupla:
            return "só os dados do segundo dono são copiados, quando há lugar para eles";
        case Regra::ZonaNaoMarcada:
        case Regra::ZonaVazada:
        case Regra::BitmapIlegivel:
            return "o bitmap não pôde ser mudado";
    }
    return "não é reparado";
}

}  // namespace tessivar
