// Reads of folders, of the partition tree and of the disk checker on a simulated spinning disk
// (ModeloDisco), so that the figures do not depend on the machine: the old order (one read per
// inode, in record order) beside the new one (disk order, merged through small gaps). Prints
// figures; asserts nothing about time.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include <fmt/format.h>

#include "bench/Exigir.h"
#include "checker/Verificador.h"
#include "disk/DispositivoContador.h"
#include "disk/DispositivoMemoria.h"
#include "disk/DispositivoSimulado.h"
#include "disk/NovaImagem.h"
#include "pc/AdicaoPc.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/zonas/LeituraInodes.h"
#include "texto/TextosFalha.h"

using namespace tessivar;
namespace fs = std::filesystem;

namespace {

using tessivar::bench::Exigir;

// Builds disks in memory, runs the same reads on a simulated disk under two ways of grouping inode
// reads, and prints the simulated times side by side. Disco or a sample image gives the memory
// device; Duas hands it to Medir twice, which opens it read-only through the simulator, lets
// `preparar` run uncounted and then counts `medir`. The grouping is set outside the THDD, so Medir
// sets it before opening and puts the default back afterwards. Parar ends the process with status
// 1, so the removal of the scratch folder at the end of main is then not reached.
[[noreturn]] void Parar(const std::string& texto) {
    std::fprintf(stderr, "%s\n", texto.c_str());
    std::exit(1);
}

// A PC file of `bytes` zero bytes (sparse), to be added.
std::string ArquivoPc(const fs::path& pasta, const std::string& nome, uint64_t bytes) {
    const fs::path caminho = pasta / nome;
    { std::ofstream(caminho, std::ios::binary | std::ios::trunc); }
    // resize_file needs an existing path, hence the empty file made first; truncating it drops
    // what an earlier file of that name held, so the whole length reads as zeros.
    fs::resize_file(caminho, bytes);
    return caminho.string();
}

// Adds `n` files named prefixo0, prefixo1... with the sizes `tamanho` gives.
void Encher(TPasta& destino, const fs::path& pc, const std::string& prefixo, int n,
            const std::function<uint64_t(int)>& tamanho) {
    for (int i = 0; i < n; ++i) {
        const std::string nome = ArquivoPc(pc, prefixo + std::to_string(i), tamanho(i));
        if (!AdicionarArquivo(destino, nome)) Parar(fmt::format("não foi possível adicionar {}", nome));
        // Removed at each turn, so these files take up the PC's disk one at a time, however large
        // `n` is.
        fs::remove(nome);
    }
}

// A disk in memory with one formatted partition, open for changes through `fazer`.
std::unique_ptr<DispositivoMemoria> Disco(const std::string& particao, int64_t bytes,
                                          const std::function<void(TParticao&)>& fazer) {
    // The THDDs below own a wrapper around this device, not the device, so it outlives them and
    // goes to the caller with what they wrote.
    auto d = std::make_unique<DispositivoMemoria>(40ull << 30);
    if (!InicializarMapa(*d)) Parar("mapa");
    {
        // This THDD is closed before the disk is opened again: the partition that `fazer` gets is
        // found from what was written to the disk, and the two are not open together.
        THDD hdd;
        Exigir(hdd.AbrirDispositivo(std::make_unique<DispositivoContador>(*d), Midia::Imagem), "abrir");
        if (!hdd.CriarParticao(particao, bytes)) Parar("partição " + particao);
    }
    THDD outro;
    Exigir(outro.AbrirDispositivo(std::make_unique<DispositivoContador>(*d), Midia::Imagem), "abrir");
    TParticao* p = outro.ProcurarParticao(particao);
    if (!p || !p->Montar()) Parar("montagem de " + particao);
    // `p` belongs to `outro`, which is closed on return, so `fazer` must not keep the reference.
    fazer(*p);
    return d;
}

// What the simulated disk counted while `medir` ran (after `preparar`), with that grouping.
struct Medida {
    double msBusca = 0, msTransferencia = 0;
    uint64_t buscas = 0, transferencias = 0;
    double Ms() const { return msBusca + msTransferencia; }
};

Medida Medir(DispositivoMemoria& d, const AgrupamentoLeitura& agrupamento,
             const std::function<void(THDD&)>& preparar, const std::function<void(THDD&)>& medir) {
    DefinirAgrupamento(agrupamento);
    DispositivoSimulado simulado(d);
    {
        // Closed at the end of this block, before the totals are read and the grouping is put
        // back; `simulado` is declared outside because it must outlive the device that refers to
        // it.
        THDD hdd;
        Exigir(
            hdd.AbrirDispositivo(std::make_unique<DispositivoContador>(static_cast<Dispositivo&>(simulado)),
                                 Midia::Imagem, Acesso::SomenteLeitura),
            "abrir");
        preparar(hdd);
        // The counters restart here, which leaves the opening of the disk and the reads of
        // `preparar` out of the figures.
        simulado.Zerar();
        medir(hdd);
    }
    DefinirAgrupamento(AgrupamentoPadrao());
    return {simulado.MsBusca(), simulado.MsTransferencia(), simulado.Buscas(), simulado.Transferencias()};
}

std::string Texto(const Medida& m) {
    return fmt::format(
        "{:.0f} ms ({:.0f} ms de busca em {} buscas + {:.0f} ms de transferência; {} leituras)", m.Ms(),
        m.msBusca, m.buscas, m.msTransferencia, m.transferencias);
}

// Both ratios are old over new: 300 ms against 50 ms prints 6.0, and a figure below 1 means the
// new order is slower. The floor of 1e-9 ms keeps the second division defined when the new order
// spent no time seeking.
void Comparar(const std::string& oque, const Medida& antiga, const Medida& nova) {
    std::printf(
        "%s:\n  ordem antiga: %s\n  ordem nova:   %s\n  %.1f× menos tempo simulado, %.1f× menos tempo de "
        "busca "
        "(meta >= 5)\n",
        oque.c_str(), Texto(antiga).c_str(), Texto(nova).c_str(), antiga.Ms() / nova.Ms(),
        antiga.msBusca / std::max(nova.msBusca, 1e-9));
}

// Old and new of `medir`.
void Duas(const std::string& oque, DispositivoMemoria& d, const std::function<void(THDD&)>& preparar,
          const std::function<void(THDD&)>& medir) {
    // Both runs open the same unchanged device afresh, so they face the same bytes. The callbacks
    // run twice: what they capture must be set again by `preparar` or be meant to add up.
    const Medida antiga = Medir(d, kUmDeCadaVez, preparar, medir);
    const Medida nova = Medir(d, AgrupamentoPadrao(), preparar, medir);
    Comparar(oque, antiga, nova);
}

TParticao& Montada(THDD& hdd, const std::string& nome, ModoLeitura raiz = ModoLeitura::NomesETipos) {
    TParticao* p = hdd.ProcurarParticao(nome);
    if (!p || !p->Montar(raiz)) Parar("montagem de " + nome);
    return *p;
}

// The partition tree as the window builds it when it mounts: the partition, its root read as
// `modo` says, and a node for each folder of the root. The reads that touched an entry's inode.
uint64_t InodesLidosPelaArvore(DispositivoMemoria& d, ModoLeitura modo) {
    DispositivoContador contador(d);
    THDD hdd;
    // The cast picks the constructor that wraps a device; a plain `contador` would match the copy
    // constructor instead, and its own list would miss the reads.
    Exigir(hdd.AbrirDispositivo(std::make_unique<DispositivoContador>(static_cast<Dispositivo&>(contador)),
                                Midia::Imagem, Acesso::SomenteLeitura),
           "abrir");
    TParticao& p = Montada(hdd, "+LISTA", modo);
    int nos = 0;
    // Starts at 2 because the first two entries are not ones that Listagens added; `nos` must
    // reach 3, one for each of its folders a, b and c.
    for (int i = 2; i < p.Raiz()->Quantidade(); ++i)
        if (p.Raiz()->Entrada(i).Tipo == TipoEntrada::Pasta)
            nos += p.Raiz()->Subpasta(p.Raiz()->Entrada(i)) != nullptr;
    // Copied before the full read below, which goes through the same counter and would otherwise
    // be counted too.
    const auto leituras = contador.Leituras();
    // The root is read whole here just to learn where the inode of every entry lies.
    TPasta completa(p, p.Raiz()->Inode, "Root", p.Raiz()->SubParticao, "/");
    if (!p.LerPasta(completa) || nos != 3) Parar("árvore");
    uint64_t lidos = 0;
    for (int i = 2; i < completa.Quantidade(); ++i) {
        // Counts pairs of a read and an inode whose byte ranges overlap, with the ends left out.
        // For an inode at 4096, a read of 1024 bytes at 3072 stops at 4096 and does not count,
        // while one of 8192 bytes at 0 does, and counts again for an inode at 5120.
        const uint64_t inode = p.EnderecoZona(completa.Entrada(i).Inode, completa.Entrada(i).SubParticao);
        for (const Transferencia& t : leituras)
            lidos += t.posicao < inode + 1024 && inode < t.posicao + t.bytes;
    }
    return lidos;
}

void Listagens(const fs::path& pc) {
    // A root of 2,000 files and 3 folders, as this system writes them.
    auto d = Disco("+LISTA", 1024ll << 20, [&](TParticao& p) {
        for (const char* nome : {"a", "b", "c"}) Exigir(p.Raiz()->CriarPasta(nome), "criar a pasta");
        Encher(*p.Raiz(), pc, "jogo_", 2000, [](int) { return 100; });
    });
    Duas(
        "listar uma pasta de 2000 arquivos (ls -l, a lista da janela)", *d,
        [](THDD& hdd) { Montada(hdd, "+LISTA"); },
        [](THDD& hdd) {
            TParticao& p = *hdd.ProcurarParticao("+LISTA");
            // A new TPasta on the root's inode, so that the full listing is read inside the
            // measured part; the mount read names and types only. The 2005 entries are 2000 files,
            // 3 folders and the 2 that come first.
            TPasta raiz(p, p.Raiz()->Inode, "Root", p.Raiz()->SubParticao, "/");
            if (!p.LerPasta(raiz) || raiz.Quantidade() != 2005) Parar("listagem");
        });
    std::printf(
        "árvore da janela ao montar a partição de 2000 arquivos na raiz: %llu leituras de inode "
        "(lendo a raiz inteira, como antes: %llu)\n",
        static_cast<unsigned long long>(InodesLidosPelaArvore(*d, ModoLeitura::NomesETipos)),
        static_cast<unsigned long long>(InodesLidosPelaArvore(*d, ModoLeitura::Completa)));
}

// Every folder of the console-made sample, each read whole.
void Amostra(const fs::path& pasta, const std::string& fixtures) {
    const std::string origem = fixtures + "/sample.img.zst";
    // The sample is optional: without it, or when zstd fails, this measure is left out and the
    // others still run.
    if (fixtures.empty() || !fs::exists(origem)) {
        std::printf("pastas do disco do console: amostra ausente (%s), medida omitida\n", origem.c_str());
        return;
    }
    const std::string imagem = (pasta / "sample.img").string();
    if (std::system(fmt::format("zstd -q -d --sparse -f '{}' -o '{}'", origem, imagem).c_str()) != 0)
        return (void)std::printf("pastas do disco do console: zstd falhou, medida omitida\n");
    auto d = DispositivoMemoria::DeArquivo(imagem);
    // Removed before the result is checked, so that a failed load does not leave the unpacked
    // image behind.
    fs::remove(imagem);
    if (!d) Parar(TextoDaFalha(d.falha()));
    const auto lerTodas = [](THDD& hdd) {
        for (const char* nome : {"+SAMPLE", "+TINY"}) {
            TParticao& p = Montada(hdd, nome);
            std::vector<std::unique_ptr<TPasta>> fila;
            fila.push_back(std::make_unique<TPasta>(p, p.Raiz()->Inode, "Root", p.Raiz()->SubParticao, "/"));
            // Walks the tree with a stack: the last folder pushed is read next, so a folder's
            // subfolders are read before its remaining siblings.
            while (!fila.empty()) {
                auto lida = std::move(fila.back());
                fila.pop_back();
                if (!p.LerPasta(*lida)) Parar("pasta " + lida->Caminho);
                for (int i = 2; i < lida->Quantidade(); ++i)
                    if (lida->Entrada(i).Tipo == TipoEntrada::Pasta)
                        fila.push_back(lida->Subpasta(lida->Entrada(i)));
            }
        }
    };
    const auto montar = [](THDD& hdd) {
        Montada(hdd, "+SAMPLE");
        Montada(hdd, "+TINY");
    };
    Duas("ler cada pasta do disco do console (+SAMPLE e +TINY, 8 pastas)", **d, montar, lerTodas);
    // Lives outside the callbacks because `preparar` opens the folder, names and types only, and
    // `medir` reads it whole; finding the path is thus not counted.
    std::unique_ptr<TPasta> many;
    Duas(
        "ler a pasta many/ do disco do console (112 entradas)", **d,
        [&](THDD& hdd) {
            montar(hdd);
            auto achada = AbrirPasta(*hdd.ProcurarParticao("+SAMPLE"), "/many", ModoLeitura::NomesETipos);
            if (!achada) Parar("many");
            many = std::move(*achada);
        },
        [&](THDD& hdd) {
            if (!hdd.ProcurarParticao("+SAMPLE")->LerPasta(*many)) Parar("many");
            // Dropped while `hdd` is still open, since the folder was opened on a partition of
            // that THDD; the second run opens its own.
            many.reset();
        });
}

// 12,000 files in 6 folders, most of one zone, some larger, as a user copies folders in.
void Verificacao(const fs::path& pc) {
    auto d = Disco("+VERIF", 2048ll << 20, [&](TParticao& p) {
        // A fixed seed, with the sizes taken straight from the generator, gives the same files at
        // every run.
        std::mt19937 g(5);
        for (int k = 0; k < 6; ++k) {
            const std::string nome = "pasta" + std::to_string(k);
            if (!p.Raiz()->CriarPasta(nome)) Parar(nome);
            auto pasta = AbrirPasta(p, "/" + nome);
            if (!pasta) Parar(nome);
            Encher(**pasta, pc, "f", 2000, [&](int) -> uint64_t {
                // Of 100 draws about 85 give 1 to 8192 bytes, 10 give 8192 to 65535 and 5 give
                // 65536 to 524287. A draw of 90, for instance, falls in the middle group.
                const auto sorte = g() % 100;
                return sorte < 85 ? 1 + g() % 8192 : sorte < 95 ? 8192 + g() % 57344 : 65536 + g() % 458752;
            });
        }
    });
    // Adds up the findings of the old and the new order, so a problem seen by either run stops the
    // bench below.
    uint64_t problemas = 0;
    Duas(
        "verificar (check) uma partição de 12000 arquivos em 6 pastas", *d, [](THDD&) {},
        [&](THDD& hdd) {
            OpcoesVerificacao o;
            // Looked up inside the callback because each run has its own THDD, and the pointer
            // must name a partition of the one being checked.
            o.somente = hdd.ProcurarParticao("+VERIF");
            problemas += VerificarDisco(hdd, o).Total();
        });
    if (problemas != 0) Parar(fmt::format("a verificação achou {} problemas", problemas));
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path pasta =
        argc > 1 && *argv[1] ? fs::path(argv[1]) : fs::temp_directory_path() / "tessivar-bench-leituras";
    const std::string fixtures = argc > 2 ? argv[2] : "";
    // The whole folder is deleted here and again at the end, so the first argument must name a
    // scratch folder.
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const ModeloDisco modelo;
    std::printf(
        "disco simulado: %.1f ms por reposicionamento + %.1f ms pelo curso inteiro, %.0f MB/s; lacuna lida "
        "em vez de buscar: até %llu bytes\n",
        modelo.msPosicionar, modelo.msCursoInteiro, modelo.bytesPorMs / 1000,
        static_cast<unsigned long long>(modelo.LacunaVantajosa()));
    Listagens(pasta);
    Amostra(pasta, fixtures);
    Verificacao(pasta);
    fs::remove_all(pasta);
    return 0;
}
