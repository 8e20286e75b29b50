/*
 * Turns each input into a disk, runs part of the system over it and aborts when a promise is
 * broken. One target reads everything, one compares the checker's verdict with what a full read
 * reports, and one writes between two checks. All get their disk from DiscoDaEntrada and share the
 * same walk over partitions, folders and files. Failures of single reads and writes are mostly
 * ignored, because refusing a damaged disk is a proper answer; what counts is a contradiction
 * between two results.
 */
#include "fuzz/Alvos.h"
#include "pc/AdicaoPc.h"
#include "texto/TextosNucleo.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <set>

#include "checker/Verificador.h"
#include "disk/DispositivoFalho.h"
#include "fuzz/Entrada.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Inodes.h"
#include "pfs/zonas/Conteudo.h"
#include "texto/TextosVerificacao.h"

namespace tessivar::fuzz {

namespace {

constexpr uint64_t kMaxBytesLidos = 32ull << 20;  // per input: reading more proves nothing new
// Limits the folders walked in one partition, whatever the input makes of its tree.
constexpr size_t kMaxPastas = 4096;

[[noreturn]] void Falhar(const std::string& porque) {
    std::fprintf(stderr, "fuzz: %s\n", porque.c_str());
    std::abort();
}

// Reads a file's content the way a copy to the PC does, without keeping it, up to what is left of
// the budget. Runs that LerSegmentos accepted give exactly the file's size.
void LerArquivo(TParticao& p, TEntrada& e, uint64_t& lidos) {
    // An inode or segment list that is refused ends the file quietly; only a read that claims
    // success is held to its size.
    auto inode = CarregarInode(p, e.Inode, e.SubParticao);
    if (!inode) return;
    auto segmentos = LerSegmentos(p, *inode);
    if (!segmentos) return;
    // Two ways of reading get exercised: 20000 bytes go through LerConteudo, 70000 through
    // LerDados. Once fewer than 65536 bytes of the budget are left, small files take the second
    // way too, as it can stop midway.
    if (inode->size <= 65536 && lidos + 65536 <= kMaxBytesLidos) {
        std::vector<std::byte> conteudo;
        if (e.LerConteudo(conteudo) && conteudo.size() != inode->size)
            Falhar("LerConteudo leu outro tamanho");
        lidos += conteudo.size();
        return;
    }
    const uint64_t limite = kMaxBytesLidos - lidos;
    uint64_t recebidos = 0;
    const auto contar = [&](std::span<const std::byte> b) -> Status {
        recebidos += b.size();
        // The failure is only a means to stop LerDados; `ok` is then false and the size is not
        // compared.
        if (recebidos > limite) return Falha(Codigo::Externo).Motivo("o limite de leitura desta entrada acabou");
        return Ok();
    };
    const bool ok = LerDados(p, *inode, *segmentos, contar, [] {}).operator bool();
    // Capped, so that this path can't push `lidos` past the budget and make the next subtraction
    // wrap around.
    lidos += std::min(recebidos, limite);
    if (ok && recebidos != inode->size) Falhar("LerDados leu outro tamanho");
}

// Every folder from the root (each once), every file in them; the free space.
void Percorrer(TParticao& p) {
    // Goes breadth first. Folders are known by sub-partition and inode, so a folder that contains
    // itself or is named twice is queued once and the walk ends.
    if (!p.Montar() || !p.Raiz()) return;
    std::deque<std::unique_ptr<TPasta>> fila;
    fila.push_back(std::make_unique<TPasta>(p, p.Raiz()->Inode, "Root", p.Raiz()->SubParticao, "/"));
    std::set<std::pair<uint8_t, uint32_t>> vistas{{p.Raiz()->SubParticao, p.Raiz()->Inode}};
    uint64_t lidos = 0;
    for (size_t n = 0; !fila.empty() && n < kMaxPastas; ++n) {
        std::unique_ptr<TPasta> pasta = std::move(fila.front());
        fila.pop_front();
        (void)p.LerPasta(*pasta);
        // Starts past "." and "..". The result of LerPasta is ignored, so whatever entries a
        // damaged folder did yield are still walked.
        for (int i = 2; i < pasta->Quantidade(); ++i) {
            TEntrada& e = pasta->Entrada(i);
            (void)TextoTamanho(e);
            if (e.Tipo == TipoEntrada::Arquivo) LerArquivo(p, e, lidos);
            if (e.Tipo == TipoEntrada::Pasta && vistas.insert({e.SubParticao, e.Inode}).second)
                fila.push_back(pasta->Subpasta(e));
        }
    }
    (void)p.TamanhoLivre();
    (void)TextoTamanhoLivre(p);
    (void)TextoTamanhoTotal(p);
}

void PercorrerTudo(THDD& hdd) {
    for (int i = 0; i < hdd.Quantidade(); ++i) Percorrer(hdd.Particao(i));
}

std::string Linhas(const RelatorioVerificacao& r) {
    std::string t;
    for (const Problema& p : r.problemas) t += LinhaDoProblema(p) + "\n";
    return t;
}

// Checks a copy, which leaves the caller's disk as it was for the steps that follow. A disk that
// does not open gives an empty report.
RelatorioVerificacao VerificarCopia(const DispositivoMemoria& d, Midia midia) {
    RelatorMudo relator;
    THDD hdd(relator);
    if (!hdd.AbrirDispositivo(d.Copia(), midia, Acesso::SomenteLeitura)) return {};
    return VerificarDisco(hdd);
}

// The first entry from index 2 on of that kind; null when there is none.
TEntrada* Primeira(TPasta& pasta, TipoEntrada tipo) {
    for (int i = 2; i < pasta.Quantidade(); ++i)
        if (pasta.Entrada(i).Tipo == tipo) return &pasta.Entrada(i);
    return nullptr;
}

// Every writing operation once, on what the partition holds.
void Operar(TParticao& p) {
    // Results are ignored, since a damaged disk may refuse any of these; Escrever judges the
    // outcome afterwards. Entries are looked up anew before each step, because the step before
    // changes the list they point into.
    const std::string& pc = PastaDeArquivos();
    TPasta& raiz = *p.Raiz();
    (void)AdicionarArquivo(raiz, pc + "/pequeno");
    (void)raiz.CriarPasta("nova pasta");
    if (TEntrada* pasta = Primeira(raiz, TipoEntrada::Pasta)) {
        auto sub = raiz.Subpasta(*pasta);
        if (p.LerPasta(*sub)) {
            (void)AdicionarArquivo(*sub, pc + "/medio");
            (void)sub->CriarPasta("dentro");
        }
    }
    // A long name, so that the new record may not fit where the old one was.
    if (TEntrada* arquivo = Primeira(raiz, TipoEntrada::Arquivo))
        (void)raiz.RenomearEntrada(*arquivo, std::string(200, 'r'));
    (void)AdicionarArquivo(raiz, pc + "/vazio", {}, Existente::Substituir);
    if (TEntrada* arquivo = Primeira(raiz, TipoEntrada::Arquivo)) (void)raiz.ExcluirEntrada(*arquivo);
    (void)p.LerPasta(raiz);
    if (TEntrada* pasta = Primeira(raiz, TipoEntrada::Pasta)) (void)ExcluirArvore(raiz, *pasta);
}

}  // namespace

void AbrirEPercorrer(std::span<const uint8_t> entrada) {
    DiscoFuzz d = DiscoDaEntrada(entrada);
    RelatorMudo relator;
    THDD hdd(relator);
    if (!hdd.AbrirDispositivo(std::move(d.disco), d.midia, Acesso::SomenteLeitura)) return;
    (void)hdd.Tamanho();
    (void)hdd.EspacoLivre();
    PercorrerTudo(hdd);
}

void Verificar(std::span<const uint8_t> entrada) {
    DiscoFuzz d = DiscoDaEntrada(entrada);
    const auto r = VerificarCopia(*d.disco, d.midia);
    for (const Problema& p : r.problemas)
        if (LinhaDoProblema(p).find('\n') != std::string::npos)
            Falhar("uma linha do relatório tem uma quebra: " + LinhaDoProblema(p));
    if (ResumoDaVerificacao(r).empty()) Falhar("resumo vazio");
    // With problems found there is no promise about reading, so the comparison ends here. The disk
    // itself is moved into `hdd` only after this point.
    if (!r.Limpo()) return;
    RelatorMudo relator;
    THDD hdd(relator);
    if (!hdd.AbrirDispositivo(std::move(d.disco), d.midia, Acesso::SomenteLeitura)) return;
    PercorrerTudo(hdd);
    if (relator.erros > 0)
        Falhar("o verificador não achou nada, mas a leitura relatou " + std::to_string(relator.erros) +
               " falhas");
}

void Escrever(std::span<const uint8_t> entrada) {
    DiscoFuzz d = DiscoDaEntrada(entrada);
    // Must be asked before the first write, as the writes below land in this same disk.
    const bool limpo = VerificarCopia(*d.disco, d.midia).Limpo();
    {
        // The block makes the first THDD go away before the second opens the disk, so the second
        // reads only what reached the device. DispositivoFalho wraps the disk without owning it,
        // which keeps `d.disco` usable for both.
        RelatorMudo relator;
        THDD hdd(relator);
        if (!hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(*d.disco), d.midia)) return;
        for (int i = 0; i < hdd.Quantidade(); ++i) {
            TParticao& p = hdd.Particao(i);
            if (p.Montar() && p.Raiz() && p.Estado() == EstadoParticao::Montada) Operar(p);
        }
    }
    {
        RelatorMudo relator;
        THDD hdd(relator);
        if (!hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(*d.disco), d.midia)) return;
        PercorrerTudo(hdd);
    }
    // Writing is not expected to repair a disk, so one that had problems before is not held to a
    // clean result.
    if (!limpo) return;
    const auto depois = VerificarCopia(*d.disco, d.midia);
    if (!depois.Limpo()) Falhar("o disco estava limpo e as gravações deixaram:\n" + Linhas(depois));
}

}  // namespace tessivar::fuzz
