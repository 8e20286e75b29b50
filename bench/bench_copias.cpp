// Copies into and out of an image file in the page cache, side by side with cp of the same
// bytes; a copy out of 1 GiB with the image out of the page cache, beside cp of a file of that
// size out of the cache too; and the reads that mounting and listing a folder of 2,000 files
// take. Prints figures; asserts nothing about time.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/Exigir.h"
#include "disk/DispositivoFalho.h"
#include "disk/DispositivoMemoria.h"
#include "disk/NovaImagem.h"
#include "pc/AdicaoPc.h"
#include "pc/CopiaPc.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Inodes.h"
#include "texto/TextosFalha.h"

using namespace tessivar;
namespace fs = std::filesystem;

namespace {

using tessivar::bench::Exigir;

double Segundos(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The best of three runs.
double Melhor(const std::function<void()>& preparar, const std::function<void()>& f) {
    double melhor = 1e9;
    for (int i = 0; i < 3; ++i) {
        preparar();
        melhor = std::min(melhor, Segundos(f));
    }
    return melhor;
}

void Sistema(const std::string& cmd) {
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "falhou: %s\n", cmd.c_str());
        std::exit(1);
    }
}

void ArquivoAleatorio(const std::string& caminho, uint64_t bytes) {
    std::ofstream f(caminho, std::ios::binary);
    std::mt19937_64 g(1);
    std::vector<uint64_t> bloco(1 << 17);
    for (uint64_t feito = 0; feito < bytes;) {
        for (auto& v : bloco) v = g();
        const uint64_t n = std::min<uint64_t>(bytes - feito, bloco.size() * 8);
        f.write(reinterpret_cast<const char*>(bloco.data()), static_cast<std::streamsize>(n));
        feito += n;
    }
}

// Writes the file's dirty pages back and drops all of its pages from the page cache, so that
// the next reads come from the disk. Only that file: the rest of the cache is left alone.
void ForaDoCache(const std::string& caminho) {
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fdatasync(fd) != 0 || ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) {
        std::fprintf(stderr, "não foi possível tirar %s do cache\n", caminho.c_str());
        std::exit(1);
    }
    ::close(fd);
}

// Copying out 1 GiB of a partition of the image with the image out of the page cache, and cp
// of a file of the same size out of the cache too: the reads come from the disk in both.
void CopiaFria(const fs::path& pasta, const std::string& imagem) {
    const std::string grande = (pasta / "grande.bin").string();
    ArquivoAleatorio(grande, 1ull << 30);
    {
        THDD hdd;
        Exigir(hdd.Abrir(imagem), "abrir");
        TParticao* p = hdd.ProcurarParticao("+BENCH");
        if (!p->Montar() || !AdicionarArquivo(*p->Raiz(), grande)) std::exit(1);
    }
    const std::string saida = (pasta / "saida-grande.bin").string(),
                      copia = (pasta / "copia-grande.bin").string();
    // Taken in turns, the best of four each: the machine's other work disturbs both alike.
    double nosso = 1e9, cp = 1e9;
    for (int i = 0; i < 4; ++i) {
        fs::remove(saida);
        ForaDoCache(imagem);
        nosso = std::min(nosso, Segundos([&] {
                             THDD hdd;
                             Exigir(hdd.Abrir(imagem, Acesso::SomenteLeitura), "abrir");
                             TParticao* p = hdd.ProcurarParticao("+BENCH");
                             Exigir(p->Montar(), "montar");
                             if (!CopiarParaArquivo(*p->Raiz()->Procurar("grande.bin"), saida)) std::exit(1);
                         }));
        fs::remove(copia);
        ForaDoCache(grande);
        cp = std::min(cp, Segundos([&] { Sistema("cp '" + grande + "' '" + copia + "'"); }));
    }
    Sistema("cmp -s '" + grande + "' '" + saida + "'");
    std::printf(
        "copiar 1 GiB para o PC com a imagem fora do cache: %.3f s; cp com a origem fora do cache: %.3f s; "
        "razão de "
        "velocidade %.2f (meta >= 0.9)\n",
        nosso, cp, cp / nosso);
    for (const std::string& f : {grande, saida, copia}) fs::remove(f);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path pasta =
        argc > 1 && *argv[1] ? fs::path(argv[1]) : fs::temp_directory_path() / "tessivar-bench";
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const std::string imagem = (pasta / "disco.img").string(), origem = (pasta / "origem.bin").string();
    constexpr uint64_t k1GiB = 1ull << 30;
    ArquivoAleatorio(origem, k1GiB);
    if (auto s = CriarImagem(imagem, 40ull << 30); !s)
        return std::fprintf(stderr, "%s\n", TextoDaFalha(s.falha()).c_str()), 1;
    {
        THDD hdd;
        if (!hdd.Abrir(imagem) || !hdd.CriarParticao("+BENCH", 4096ll << 20)) return 1;
    }

    // Adding: our copy flushes the contents before the log round that names them, so cp is timed
    // with a flush of its copy too.
    uint64_t passos = 0;
    const double adicionar = Melhor(
        [&] {
            THDD hdd;
            Exigir(hdd.Abrir(imagem), "abrir");
            TParticao* p = hdd.ProcurarParticao("+BENCH");
            Exigir(p->Montar(), "montar");
            if (TEntrada* e = p->Raiz()->Procurar("origem.bin"))
                Exigir(p->Raiz()->ExcluirEntrada(*e), "excluir");
        },
        [&] {
            THDD hdd;
            Exigir(hdd.Abrir(imagem), "abrir");
            TParticao* p = hdd.ProcurarParticao("+BENCH");
            Exigir(p->Montar(), "montar");
            passos = 0;
            if (!AdicionarArquivo(*p->Raiz(), origem, [&] { ++passos; })) std::exit(1);
        });
    const std::string copiaCp = (pasta / "copia-cp.bin").string();
    const double cpComDescarga =
        Melhor([&] { fs::remove(copiaCp); },
               [&] { Sistema("cp '" + origem + "' '" + copiaCp + "' && sync '" + copiaCp + "'"); });
    std::printf("adicionar 1 GiB: %.3f s; cp com descarga: %.3f s; razão de velocidade %.2f (meta >= 0.8)\n",
                adicionar, cpComDescarga, cpComDescarga / adicionar);
    std::printf("  Progresso chamado %llu vezes (%llu setores)\n", static_cast<unsigned long long>(passos),
                static_cast<unsigned long long>(k1GiB / 512));

    // Copying out.
    const std::string saida = (pasta / "saida.bin").string();
    const double copiarPara = Melhor([&] { fs::remove(saida); },
                                     [&] {
                                         THDD hdd;
                                         Exigir(hdd.Abrir(imagem, Acesso::SomenteLeitura), "abrir");
                                         TParticao* p = hdd.ProcurarParticao("+BENCH");
                                         Exigir(p->Montar(), "montar");
                                         if (!CopiarParaArquivo(*p->Raiz()->Procurar("origem.bin"), saida))
                                             std::exit(1);
                                     });
    const double cp =
        Melhor([&] { fs::remove(copiaCp); }, [&] { Sistema("cp '" + origem + "' '" + copiaCp + "'"); });
    Sistema("cmp -s '" + origem + "' '" + saida + "'");
    std::printf("copiar 1 GiB para o PC: %.3f s; cp: %.3f s; razão de velocidade %.2f (meta >= 0.95)\n",
                copiarPara, cp, cp / copiarPara);
    CopiaFria(pasta, imagem);

    // Mounting and listing a folder of 2,000 files, on a disk in memory whose reads are counted.
    auto memoria = std::make_unique<DispositivoMemoria>(40ull << 30);
    if (!InicializarMapa(*memoria)) return 1;
    uint32_t segmentosDaPasta = 0;
    {
        THDD criar;
        Exigir(criar.AbrirDispositivo(std::make_unique<DispositivoFalho>(*memoria), Midia::Imagem), "abrir");
        if (!criar.CriarParticao("+LISTA", 1024ll << 20)) return 1;
    }
    {
        THDD hdd;
        Exigir(hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(*memoria), Midia::Imagem), "abrir");
        TParticao* p = hdd.ProcurarParticao("+LISTA");
        Exigir(p->Montar(), "montar");
        Exigir(p->Raiz()->CriarPasta("jogos"), "criar a pasta");
        auto jogos = AbrirPasta(*p, "/jogos");
        const std::string pequeno = (pasta / "pequeno").string();
        ArquivoAleatorio(pequeno, 100);
        for (int i = 0; i < 2000; ++i) {
            const std::string nome = (pasta / ("jogo_" + std::to_string(i) + ".bin")).string();
            fs::copy_file(pequeno, nome, fs::copy_options::overwrite_existing);
            if (!AdicionarArquivo(*(*jogos), nome)) return std::fprintf(stderr, "arquivo %d\n", i), 1;
            fs::remove(nome);
        }
        auto inode = CarregarInode(*p, (*jogos)->Inode, (*jogos)->SubParticao);
        segmentosDaPasta = inode->segmentCount - 1;
    }
    DispositivoFalho contador(*memoria);
    uint64_t leituras = 0;
    const double listar = Segundos([&] {
        THDD hdd;
        Exigir(hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(static_cast<Dispositivo&>(contador)),
                                    Midia::Imagem, Acesso::SomenteLeitura),
               "abrir");
        TParticao* p = hdd.ProcurarParticao("+LISTA");
        Exigir(p->Montar(), "montar");
        const uint64_t antes = contador.Leituras();
        auto jogos = p->Raiz()->Subpasta(*p->Raiz()->Procurar("jogos"));
        Exigir(p->LerPasta(*jogos), "ler a pasta");
        leituras = contador.Leituras() - antes;
        if (jogos->Quantidade() != 2002) std::exit(1);
    });
    std::printf(
        "montar e listar uma pasta de 2000 arquivos: %.3f s; %llu leituras ao ler a pasta (limite: 2000 + %u "
        "segmentos + uma constante pequena)\n",
        listar, static_cast<unsigned long long>(leituras), segmentosDaPasta);
    fs::remove_all(pasta);
    return 0;
}
