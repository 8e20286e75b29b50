// The repair of a disk: the APA map's headers and every partition's file system, planned in
// memory, saved to an undo file, then written.
#include "checker/Reparo.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "checker/ReparoParticao.h"
#include "disk/ArquivoDesfazer.h"
#include "disk/ValidacaoApa.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

// Plans the mends of the APA headers and of the PFS partitions, writes them behind an undo file
// and reports what is left. RepararDisco drives it: PlanejarMapa and one ReparoParticao per
// partition fill the shared list of lines and give the byte ranges they will write. Those ranges
// must be saved before the first write; then come the partitions, the headers and a new check,
// whose remaining problems Restantes adds to the list. The functions at the end are plain tables
// from a rule to whether it can be mended and to why it was not.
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
        const Lugar lugar = Lugar::NoSetor(c.setor, h.Nome());
        std::vector<Falha> feito;
        // In a chain of one header the last is sector 0 itself, so its `prev` must then be 0.
        if (c.setor == 0 && h.prev != cadeia.back().setor) {
            // Keeps the new value as the sector and the old one as the value, so it has to come
            // before `prev` is overwritten.
            feito.push_back(std::move(Falha(Codigo::ReparadoPrev).Setor(cadeia.back().setor).Valor(h.prev)));
            h.prev = cadeia.back().setor;
        }
        // Checks the header as it was read, not the copy `h`, whose `prev` may have just changed
        // and no longer match its sum.
        const DefeitosCabecalhoApa d = ValidarCabecalhoApa(c.cabecalho, c.setor, setores);
        // With any other defect beside it, the wrong sum is not listed as a mend: a new sum would
        // vouch for contents already known to be wrong.
        const bool soSoma = d.somaErrada && !d.semAssinatura && !d.inicioErrado && !d.pedacoVazio &&
                            !d.foraDoDisco && !d.tabelaGrande;
        if (soSoma) feito.push_back(Falha(Codigo::ReparadoSomaApa));
        if (feito.empty()) continue;
        // Computed last, over the header with its new `prev`. A sector 0 with both faults gives
        // one write and two lines.
        ApaChecksum(h);
        gravacoes.push_back({c.setor, h});
        // Marked as mended while still only planned; this holds because RepararDisco returns a
        // failure, not the report, when a write fails.
        for (Falha& f : feito) linhas.push_back({true, lugar, std::move(f), std::nullopt});
    }
    return gravacoes;
}

std::string CaminhoDesfazer(const THDD& hdd, const OpcoesReparo& opcoes) {
    // A path the caller gives is used as it is; folders are made for the default place only. An
    // error in making them is not looked at here, and GravarDesfazer is left to report a file it
    // cannot write.
    if (!opcoes.desfazer.empty()) return opcoes.desfazer;
    const std::string caminho = CaminhoDesfazerPadrao(hdd.Caminho(), hdd.EhImagem());
    std::error_code erro;
    std::filesystem::create_directories(std::filesystem::path(caminho).parent_path(), erro);
    return caminho;
}

// What is still found after the repair, each with why it was not mended (unless a line of the
// repair already says why for that place).
void Restantes(const RelatorioVerificacao& depois, std::vector<LinhaReparo>& linhas) {
    // Compares the whole place with the lines that failed during the repair. Lines added by the
    // loop below carry `achado` and are passed over, so two findings at one place are both listed.
    const auto explicado = [&](const Lugar& l) {
        return std::any_of(linhas.begin(), linhas.end(), [&](const LinhaReparo& x) {
            return !x.reparado && !x.achado && x.lugar.tipo == l.tipo && x.lugar.particao == l.particao &&
                   x.lugar.sub == l.sub && x.lugar.setor == l.setor && x.lugar.zona == l.zona &&
                   x.lugar.caminho == l.caminho;
        });
    };
    for (const Problema& p : depois.problemas)
        if (p.Peso() == Gravidade::Problema && !explicado(p.lugar))
            linhas.push_back({false, p.lugar, Falha(MotivoSemReparo(p.regra)), p.achado});
}

}  // namespace

Resultado<RelatorioReparo> RepararDisco(THDD& hdd, const OpcoesReparo& opcoes) {
    // Held until the function returns, so it covers the planning, the writes and the check
    // afterwards.
    const ExclusaoDisco exclusao(hdd);
    if (hdd.SomenteLeitura()) return EmContexto(Contexto(Etapa::Reparando), hdd.MotivoSomenteLeitura());
    RelatorioReparo r;
    const std::vector<GravacaoCabecalho> mapa = PlanejarMapa(hdd, r.linhas);
    // Keeps the plans alive until they are written: nothing goes to the disk until every partition
    // is planned and the undo file exists.
    std::vector<std::unique_ptr<ReparoParticao>> particoes;
    std::vector<Faixa> faixas;
    for (const GravacaoCabecalho& g : mapa)
        faixas.push_back({uint64_t{g.setor} * kBytesSetor, sizeof(ApaHeader)});
    for (int i = 0; i < hdd.Quantidade(); ++i) {
        const TParticao& p = hdd.Particao(i);
        // Compares addresses, so `somente` must point to a partition of this same THDD; with
        // another pointer no file system is repaired, though the map still is.
        if (!p.EhPfs() || (opcoes.somente && opcoes.somente != &p)) continue;
        auto reparo = std::make_unique<ReparoParticao>(p, r.linhas);
        reparo->Planejar();
        // A partition with nothing to write is dropped here, but lines it has put in the report
        // stay.
        if (!reparo->Muda()) continue;
        const auto suas = reparo->Faixas();
        faixas.insert(faixas.end(), suas.begin(), suas.end());
        particoes.push_back(std::move(reparo));
    }
    // With nothing to write there is no undo file and `desfazer` stays empty; the check below
    // still runs.
    if (!faixas.empty()) {
        r.desfazer = CaminhoDesfazer(hdd, opcoes);
        // A failure here returns before anything was written to the disk.
        if (Status s = GravarDesfazer(hdd, hdd.Caminho(), r.desfazer, faixas); !s)
            return EmContexto(std::move(Contexto(Etapa::ReparoSemDesfazer).Arquivo(r.desfazer)), s.falha());
        // From here on a failure may leave some writes done, so it names the undo file that can
        // take them back.
        const auto falhou = [&](const Status& s) {
            return EmContexto(std::move(Contexto(Etapa::ReparoInterrompido).Arquivo(r.desfazer)), s.falha());
        };
        for (auto& p : particoes)
            if (Status s = p->Gravar(); !s) return falhou(s);
        if (Status s = hdd.GravarCabecalhos(mapa); !s) return falhou(s);
        // Without this, undoing still works; it only no longer notices later changes.
        (void)ConcluirDesfazer(hdd, r.desfazer);
    }
    OpcoesVerificacao verificacao;
    verificacao.somente = opcoes.somente;
    // Checks the same scope that was repaired, after all the writes, so that Restantes lists what
    // is on the disk now.
    r.depois = VerificarDisco(hdd, verificacao);
    Restantes(r.depois, r.linhas);
    return r;
}

// True means that some findings of the rule can be mended, not all, which is why MotivoSemReparo
// has a reason for these rules too. A rule not listed here counts as one that cannot be mended.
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
    // Leaves out notes alone, while Restantes lists only findings of weight Problema.
    return std::any_of(r.problemas.begin(), r.problemas.end(),
                       [](const Problema& p) { return p.Peso() != Gravidade::Nota && Reparavel(p.regra); });
}

Codigo MotivoSemReparo(Regra r) {
    // Has no default, so that a compiler that warns about unhandled enumerators points out a new
    // rule; the return after it serves values outside the list.
    switch (r) {
        case Regra::ApaSoma:
            return Codigo::SemReparoSoma;
        case Regra::ApaAnel:
            return Codigo::SemReparoPrev;
        case Regra::ApaDiario:
            return Codigo::SemReparoDiarioApa;
        case Regra::ApaSubPendente:
        case Regra::PfsAumento:
            return Codigo::SemReparoAumento;
        case Regra::ApaAssinatura:
        case Regra::ApaCadeia:
        case Regra::ApaSetor0:
        case Regra::ApaInicio:
        case Regra::ApaForaDoDisco:
        case Regra::ApaSobreposicao:
        case Regra::ApaTabelaSub:
        case Regra::ApaNomeRepetido:
        case Regra::ApaForaDoPadrao:
            return Codigo::SemReparoMapa;
        case Regra::PfsSubParticoes:
            return Codigo::SemReparoSubsAMais;
        case Regra::PfsSuperbloco:
        case Regra::PfsLayout:
            return Codigo::SemReparoSuperbloco;
        case Regra::PfsDiario:
            return Codigo::SemReparoDiarioPfs;
        case Regra::InodeIlegivel:
        case Regra::InodeAssinatura:
        case Regra::InodeSoma:
        case Regra::InodeLocal:
            return Codigo::SemReparoRegistro;
        case Regra::InodeTipo:
        case Regra::InodeSegmento:
        case Regra::InodeContagem:
        case Regra::InodeTamanho:
        case Regra::InodeDescritor:
        case Regra::InodeLink:
            return Codigo::SemReparoInode;
        case Regra::PastaRegistro:
        case Regra::PastaTamanho:
        case Regra::PastaNome:
        case Regra::PastaTipo:
        case Regra::PastaPontos:
            return Codigo::SemReparoPasta;
        case Regra::PastaNomeDuplicado:
            return Codigo::SemReparoNome;
        case Regra::ZonaDupla:
            return Codigo::SemReparoDupla;
        case Regra::ZonaNaoMarcada:
        case Regra::ZonaVazada:
        case Regra::BitmapIlegivel:
            return Codigo::SemReparoBitmap;
    }
    return Codigo::SemReparoMapa;
}

}  // namespace tessivar
