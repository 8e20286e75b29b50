// Many small files: adding 2,000 files of 1-64 KiB to one folder and deleting them, side by side
// with cp -r and rm -r followed by a flush of what they wrote, on an 8 GiB and on a 256 GiB
// partition; then 30,000 files into one folder (the time per file at the start and at the end,
// and the peak memory). Prints figures; asserts nothing about time.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "disk/NovaImagem.h"
#include "pc/EnvioPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "texto/TextosFalha.h"

using namespace tessivar;
namespace fs = std::filesystem;

namespace {

using Relogio = std::chrono::steady_clock;

double Segundos(const std::function<void()>& f) {
    const auto t0 = Relogio::now();
    f();
    return std::chrono::duration<double>(Relogio::now() - t0).count();
}

void Sistema(const std::string& cmd) {
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "falhou: %s\n", cmd.c_str());
        std::exit(1);
    }
}

// `n` files of `minimo` to `maximo` bytes in a new PC folder.
void CriarArquivos(const fs::path& pasta, int n, size_t minimo, size_t maximo) {
    fs::create_directories(pasta);
    std::mt19937 g(7);
    std::vector<char> bytes(maximo);
    for (int i = 0; i < n; ++i) {
        const size_t tamanho = std::uniform_int_distribution<size_t>(minimo, maximo)(g);
        for (size_t j = 0; j < tamanho; ++j) bytes[j] = static_cast<char>(g());
        char nome[32];
        std::snprintf(nome, sizeof nome, "arquivo_%05d.bin", i);
        std::ofstream(pasta / nome, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(tamanho));
    }
}

// What `sync` does after cp and rm, for the file system that holds `pasta` only (a system-wide
// sync would also wait for whatever else the machine is writing).
void Descarregar(const fs::path& pasta) {
    const int fd = ::open(pasta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::exit(1);
    ::syncfs(fd);
    ::close(fd);
}

// A new sparse image of `disco` bytes with one partition +P of `particao` bytes.
void NovaImagem(const std::string& imagem, uint64_t disco, int64_t particao) {
    fs::remove(imagem);
    if (auto s = CriarImagem(imagem, disco); !s) {
        std::fprintf(stderr, "%s\n", TextoDaFalha(s.falha()).c_str());
        std::exit(1);
    }
    THDD hdd;
    if (!hdd.Abrir(imagem) || !hdd.CriarParticao("+P", particao)) std::exit(1);
}

TParticao& Montada(THDD& hdd, const std::string& imagem) {
    if (!hdd.Abrir(imagem)) std::exit(1);
    TParticao* p = hdd.ProcurarParticao("+P");
    if (!p || !p->Montar()) std::exit(1);
    return *p;
}

struct Tempos {
    double adicionar = 1e9, excluir = 1e9;
};

// The best of three adds of the PC folder into +P's root, each followed by the delete of it.
Tempos AdicionarEExcluir(const std::string& imagem, const fs::path& origem) {
    Tempos t;
    for (int i = 0; i < 3; ++i) {
        {
            THDD hdd;
            TParticao& p = Montada(hdd, imagem);
            t.adicionar = std::min(t.adicionar, Segundos([&] {
                                       if (!AdicionarDoPc(*p.Raiz(), origem.string(), Existente::Recusar))
                                           std::exit(1);
                                   }));
        }
        THDD hdd;
        TParticao& p = Montada(hdd, imagem);
        t.excluir = std::min(t.excluir, Segundos([&] {
                                 TEntrada* e = p.Raiz()->Procurar(origem.filename().string());
                                 if (!e || !ExcluirArvore(*p.Raiz(), *e)) std::exit(1);
                             }));
    }
    return t;
}

Tempos Referencia(const fs::path& origem, const fs::path& destino) {
    Tempos t;
    for (int i = 0; i < 3; ++i) {
        fs::remove_all(destino);
        t.adicionar = std::min(t.adicionar, Segundos([&] {
                                   Sistema("cp -r '" + origem.string() + "' '" + destino.string() + "'");
                                   Descarregar(destino);
                               }));
        t.excluir = std::min(t.excluir, Segundos([&] {
                                 Sistema("rm -r '" + destino.string() + "'");
                                 Descarregar(destino.parent_path());
                             }));
    }
    return t;
}

// 30,000 files into one folder, in a child process so that its peak memory is its own: the mean
// time per file of the first and of the last 2,000, and the peak resident size in KiB.
void TrintaMil(const fs::path& pasta) {
    constexpr int kArquivos = 30000, kAmostra = 2000;
    const fs::path origem = pasta / "trinta";
    CriarArquivos(origem, kArquivos, 512, 2048);
    const std::string imagem = (pasta / "trinta.img").string();
    NovaImagem(imagem, 16ull << 30, 2048ll << 20);
    const pid_t filho = ::fork();
    if (filho == 0) {
        THDD hdd;
        TParticao& p = Montada(hdd, imagem);
        std::vector<Relogio::time_point> fins;
        fins.reserve(kArquivos + 1);
        fins.push_back(Relogio::now());
        ObservadorEnvio o;
        o.fim = [&] { fins.push_back(Relogio::now()); };
        if (!AdicionarDoPc(*p.Raiz(), origem.string(), Existente::Recusar, o) || fins.size() != kArquivos + 1)
            std::_Exit(1);
        const auto media = [&](size_t de) {
            return std::chrono::duration<double>(fins[de + kAmostra] - fins[de]).count() / kAmostra;
        };
        const double primeiros = media(0), ultimos = media(kArquivos - kAmostra);
        std::printf(
            "30000 arquivos numa pasta: %.3f ms por arquivo nos primeiros 2000, %.3f ms nos últimos 2000; "
            "razão %.2f (meta <= 1.5)\n",
            primeiros * 1e3, ultimos * 1e3, ultimos / primeiros);
        std::fflush(stdout);
        std::_Exit(0);
    }
    int estado = 0;
    rusage uso{};
    ::wait4(filho, &estado, 0, &uso);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) std::exit(1);
    std::printf("  memória máxima: %.1f MiB (meta <= 64)\n", static_cast<double>(uso.ru_maxrss) / 1024.0);
    fs::remove(imagem);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path pasta = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessivar-bench-muitos";
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const fs::path origem = pasta / "pequenos";
    CriarArquivos(origem, 2000, 1024, 65536);
    const Tempos ref = Referencia(origem, pasta / "copia-cp");
    std::printf("cp -r de 2000 arquivos e descarga: %.3f s; rm -r e descarga: %.3f s\n", ref.adicionar,
                ref.excluir);

    const std::string imagem = (pasta / "disco.img").string();
    double adicionar8 = 0;
    for (const auto& [rotulo, disco, particao] : {std::tuple{"8 GiB", 16ull << 30, int64_t{8} << 30},
                                                  std::tuple{"256 GiB", 300ull << 30, int64_t{256} << 30}}) {
        NovaImagem(imagem, disco, particao);
        const Tempos t = AdicionarEExcluir(imagem, origem);
        std::printf(
            "partição de %s: adicionar %.3f s, razão %.2f de cp -r (meta <= 2); rm -r %.3f s, razão %.2f de "
            "rm -r "
            "(meta <= 2)\n",
            rotulo, t.adicionar, t.adicionar / ref.adicionar, t.excluir, t.excluir / ref.excluir);
        if (adicionar8 == 0)
            adicionar8 = t.adicionar;
        else
            std::printf("  256 GiB contra 8 GiB: razão %.2f (meta <= 1.3)\n", t.adicionar / adicionar8);
    }
    fs::remove(imagem);
    std::fflush(stdout);
    TrintaMil(pasta);
    fs::remove_all(pasta);
    return 0;
}
