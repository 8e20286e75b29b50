// Big folders, each command in a process of its own as users run them: a command that names one
// entry in a folder of 30,000 beside the same command in an empty folder of the same partition;
// adding 2,000 files to a folder that holds 28,000 beside adding them to an empty one (time and
// peak memory); and the bytes that `ls -l` of 30,000 entries and the checker read from an image in
// the page cache, against the bytes of the metadata they need. Prints figures; asserts nothing
// about time.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/Exigir.h"
#include "checker/Verificador.h"
#include "disk/DispositivoArquivo.h"
#include "disk/DispositivoContador.h"
#include "disk/NovaImagem.h"
#include "pc/EnvioPc.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/PastaMontada.h"
#include "pfs/pastas/PastasMontadas.h"

using namespace tessivar;
namespace fs = std::filesystem;

namespace {

using tessivar::bench::Exigir;
constexpr uint64_t kBytesInode = 1024;

[[noreturn]] void Parar(const std::string& texto) {
    std::fprintf(stderr, "%s\n", texto.c_str());
    std::exit(1);
}

// What a child process took: its wall time and its peak resident memory.
struct Custo {
    double segundos = 0;
    long kibPico = 0;
};

// Runs tessivar-cli with the arguments, its output dropped; stops the bench when it fails.
Custo Cli(const std::vector<std::string>& argumentos) {
    std::vector<char*> argv{const_cast<char*>(TESSIVAR_CLI)};
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // What this process printed goes out first, or the child would print it again.
    std::fflush(stdout);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage uso{};
    ::wait4(pid, &status, 0, &uso);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string linha = TESSIVAR_CLI;
        for (const auto& a : argumentos) linha += " " + a;
        Parar("falhou: " + linha);
    }
    return {s, uso.ru_maxrss};
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `n` PC files of `bytes` bytes each in a new folder.
void ArquivosPc(const fs::path& pasta, int n, size_t bytes, const std::string& prefixo) {
    fs::create_directories(pasta);
    const std::vector<char> conteudo(bytes, 'x');
    for (int i = 0; i < n; ++i)
        std::ofstream(pasta / fmt::format("{}{:05}", prefixo, i), std::ios::binary)
            .write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
}

std::vector<std::string> Conteudo(const fs::path& pasta) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.push_back(e.path().string());
    std::sort(r.begin(), r.end());
    return r;
}

// A new sparse image with one partition +P of 8 GiB and the folders named, each holding the PC
// files of its folder of files (none when empty).
void Imagem(const std::string& imagem, const std::vector<std::pair<std::string, fs::path>>& pastas) {
    fs::remove(imagem);
    Exigir(CriarImagem(imagem, 16ull << 30), "criar a imagem");
    {
        THDD novo;
        Exigir(novo.Abrir(imagem), "abrir");
        Exigir(novo.CriarParticao("+P", 8ll << 30), "criar +P");
    }
    THDD hdd;
    Exigir(hdd.Abrir(imagem), "abrir");
    TParticao* p = hdd.ProcurarParticao("+P");
    if (!p) Parar("+P não foi criada");
    Exigir(p->Montar(ModoLeitura::SobDemanda), "montar");
    for (const auto& [nome, origem] : pastas) {
        Exigir(p->Raiz()->CriarPasta(nome), "criar a pasta");
        if (origem.empty()) continue;
        auto pasta = AbrirPasta(*p, "/" + nome, ModoLeitura::SobDemanda);
        if (!pasta) Parar("abrir a pasta");
        const ResumoEnvio r = AdicionarDoPc(**pasta, Conteudo(origem), Existente::Recusar, {});
        if (!r.Ok()) Parar("encher a pasta");
    }
}

// A copy of an image, written back before it is used: a command timed on it must not pay for
// the copy's dirty pages when it flushes.
void Copiar(const std::string& de, const std::string& para) {
    fs::remove(para);
    if (std::system(fmt::format("cp --sparse=always '{}' '{}' && sync '{}'", de, para, para).c_str()) != 0)
        Parar("cp");
}

// One entry named in a folder of 30,000 and in an empty one of the same partition, each command
// in turn in both, five times; the medians and their ratio.
void UmaEntrada(const std::string& imagem, const fs::path& pc) {
    const std::string umMiB = (pc / "um.bin").string();
    { std::ofstream(umMiB, std::ios::binary) << std::string(1 << 20, 'y'); }
    const fs::path saida = pc / "saida";
    struct Comando {
        const char* nome;
        std::function<std::vector<std::string>(const std::string& pasta)> argumentos;
    };
    const std::vector<Comando> comandos{
        {"put de 1 MiB",
         [&](const std::string& d) {
             return std::vector<std::string>{"put", imagem, "+P:/" + d, umMiB};
         }},
        {"get de um arquivo",
         [&](const std::string& d) {
             fs::remove_all(saida);
             return std::vector<std::string>{"get", imagem, "+P:/" + d + "/um.bin", saida.string()};
         }},
        {"mv",
         [&](const std::string& d) {
             return std::vector<std::string>{"mv", imagem, "+P:/" + d + "/um.bin", "dois.bin"};
         }},
        {"rm",
         [&](const std::string& d) {
             return std::vector<std::string>{"rm", imagem, "+P:/" + d + "/dois.bin"};
         }},
        {"mkdir",
         [&](const std::string& d) {
             return std::vector<std::string>{"mkdir", imagem, "+P:/" + d + "/nova"};
         }},
        {"rm -r",
         [&](const std::string& d) {
             return std::vector<std::string>{"rm", imagem, "+P:/" + d + "/nova", "-r"};
         }},
    };
    std::vector<std::vector<double>> grande(comandos.size()), vazia(comandos.size());
    Copiar(imagem, imagem + ".tmp");
    fs::rename(imagem + ".tmp", imagem);
    for (int vez = 0; vez < 5; ++vez)
        for (const char* pasta : {"grande", "vazia"})
            for (size_t c = 0; c < comandos.size(); ++c)
                (pasta == std::string("grande") ? grande : vazia)[c].push_back(
                    Cli(comandos[c].argumentos(pasta)).segundos);
    std::printf(
        "um comando que nomeia uma entrada, numa pasta de 30.000 e numa vazia (processo novo, mediana de "
        "5):\n");
    for (size_t c = 0; c < comandos.size(); ++c) {
        const double g = Mediana(grande[c]), v = Mediana(vazia[c]);
        std::printf("  %-18s %.1f ms contra %.1f ms: %.2f × (meta <= 3)\n", comandos[c].nome, g * 1e3,
                    v * 1e3, g / v);
    }
}

// Adding 2,000 files to a folder holding 28,000 and to an empty one, each on a fresh copy of its
// image, nine times in turn: the time and the peak memory the folder's entries add.
void PastaGrandeNumProcessoNovo(const fs::path& pasta, const std::string& cheia, const std::string& vazia,
                                const fs::path& novos) {
    const std::string trabalho = (pasta / "trabalho.img").string();
    std::vector<std::string> argumentos{"put", trabalho, "+P:/grande"};
    for (const auto& f : Conteudo(novos)) argumentos.push_back(f);
    std::vector<double> tCheia, tVazia;
    long picoCheia = 0, picoVazia = 0;
    for (int vez = 0; vez < 9; ++vez) {
        Copiar(cheia, trabalho);
        const Custo c = Cli(argumentos);
        tCheia.push_back(c.segundos);
        picoCheia = std::max(picoCheia, c.kibPico);
        Copiar(vazia, trabalho);
        const Custo v = Cli(argumentos);
        tVazia.push_back(v.segundos);
        picoVazia = std::max(picoVazia, v.kibPico);
    }
    fs::remove(trabalho);
    const double c = Mediana(tCheia), v = Mediana(tVazia);
    std::printf(
        "adicionar 2.000 arquivos a uma pasta de 28.000: %.3f s; a uma vazia: %.3f s; o que a pasta cheia "
        "acrescenta: "
        "%.2f × a adição (meta <= 0.2)\n",
        c, v, (c - v) / v);
    std::printf("  pico de memória %ld KiB contra %ld KiB: %.0f bytes por entrada da pasta (meta <= 200)\n",
                picoCheia, picoVazia, static_cast<double>(picoCheia - picoVazia) * 1024.0 / 28'000.0);
}

// The bytes read by a listing with sizes of the folder of 30,000 and by the checker, from the image
// in the page cache, against what they need: every inode they look at (1 KiB each), the data of
// the folders and the bitmaps.
void BytesDeMetadados(const std::string& imagem) {
    // A first pass brings the image's metadata into the page cache.
    {
        THDD hdd;
        Exigir(hdd.Abrir(imagem, Acesso::SomenteLeitura), "abrir");
        TParticao* p = hdd.ProcurarParticao("+P");
        Exigir(p->Montar(), "montar");
        (void)VerificarDisco(hdd);
    }
    auto arquivo = DispositivoArquivo::Abrir(imagem, Acesso::SomenteLeitura);
    if (!arquivo) Parar("abrir");
    auto dono = std::make_unique<DispositivoContador>(**arquivo);
    DispositivoContador& contador = *dono;
    THDD hdd;
    Exigir(hdd.AbrirDispositivo(std::move(dono), Midia::Imagem, Acesso::SomenteLeitura), "abrir");
    TParticao* p = hdd.ProcurarParticao("+P");
    Exigir(p->Montar(ModoLeitura::SobDemanda), "montar");
    auto grande = AbrirPasta(*p, "/grande", ModoLeitura::SobDemanda);
    if (!grande) Parar("abrir /grande");
    auto montada = p->Pastas().Obter(*p, (*grande)->Inode, (*grande)->SubParticao);
    if (!montada) Parar("ler /grande");
    const uint64_t dadosPasta = (*montada)->Inode().size;
    contador.Zerar();
    TPasta lista(*p, (*grande)->Inode, "grande", (*grande)->SubParticao, "/grande");
    Exigir(p->LerPasta(lista), "ls -l");
    const uint64_t entradas = static_cast<uint64_t>(lista.Quantidade() - 2);
    // Its entries' inodes; its own data and inode are held by the mount already.
    const uint64_t lsPrecisa = entradas * kBytesInode;
    std::printf(
        "ls -l de %llu entradas com a imagem no cache: %.1f MB lidos para %.1f MB de metadados: %.2f × (meta "
        "<= 2)\n",
        static_cast<unsigned long long>(entradas), static_cast<double>(contador.BytesLidos()) / 1e6,
        static_cast<double>(lsPrecisa) / 1e6,
        static_cast<double>(contador.BytesLidos()) / static_cast<double>(lsPrecisa));
    contador.Zerar();
    (void)VerificarDisco(hdd);
    // The checker reads every inode of the partition (the files', the two folders' and the
    // root's), every folder's data, the superblock and the bitmap.
    const uint64_t bitmap = p->ZonasPedaco(0) / 8;
    const uint64_t checkPrecisa =
        (entradas + 3) * kBytesInode + dadosPasta + 2 * kBytesSetor + kBytesInode + bitmap;
    std::printf("check com a imagem no cache: %.1f MB lidos para %.1f MB de metadados: %.2f × (meta <= 2)\n",
                static_cast<double>(contador.BytesLidos()) / 1e6, static_cast<double>(checkPrecisa) / 1e6,
                static_cast<double>(contador.BytesLidos()) / static_cast<double>(checkPrecisa));
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path pasta =
        argc > 1 && *argv[1] ? fs::path(argv[1]) : fs::temp_directory_path() / "tessivar-bench-entradas";
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const fs::path pc = pasta / "pc";
    ArquivosPc(pc / "vinte_e_oito_mil", 28'000, 100, "arquivo_");
    ArquivosPc(pc / "dois_mil", 2'000, 4096, "novo_");
    const std::string cheia = (pasta / "cheia.img").string(), vazia = (pasta / "vazia.img").string(),
                      trinta = (pasta / "trinta.img").string();
    Imagem(cheia, {{"grande", pc / "vinte_e_oito_mil"}});
    Imagem(vazia, {{"grande", {}}});
    // 30,000: the 28,000 and 2,000 more, with an empty folder beside them.
    Copiar(cheia, trinta);
    {
        THDD hdd;
        Exigir(hdd.Abrir(trinta), "abrir");
        TParticao* p = hdd.ProcurarParticao("+P");
        Exigir(p->Montar(ModoLeitura::SobDemanda), "montar");
        Exigir(p->Raiz()->CriarPasta("vazia"), "criar /vazia");
        auto grande = AbrirPasta(*p, "/grande", ModoLeitura::SobDemanda);
        if (!grande || !AdicionarDoPc(**grande, Conteudo(pc / "dois_mil"), Existente::Recusar, {}).Ok())
            Parar("encher /grande");
    }
    UmaEntrada(trinta, pc);
    PastaGrandeNumProcessoNovo(pasta, cheia, vazia, pc / "dois_mil");
    BytesDeMetadados(trinta);
    fs::remove_all(pasta);
    return 0;
}
