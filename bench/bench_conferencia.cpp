// The check a partition's structures get before its first change in a session, against a check of
// the whole partition: on a 128 GiB partition holding 50,000 files in 500 folders, what a fresh
// process that adds one 1 MiB file spends beyond the same add into an empty partition of that
// size, against a check of the full one; and a second add in the same session against the same
// add with no check before it. Prints figures; asserts nothing about time.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "bench/Exigir.h"
#include "checker/Verificador.h"
#include "disk/NovaImagem.h"
#include "pfs/diario/Lote.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"

using namespace tessivar;
using tessivar::bench::Exigir;
namespace fs = std::filesystem;

namespace {

using Relogio = std::chrono::steady_clock;
constexpr uint64_t kDisco = 140ull << 30;
constexpr int64_t kParticao = int64_t{128} << 30;
constexpr int kPastas = 500, kArquivosPorPasta = 100;

// Content made in memory: `tamanho` bytes of a pseudo-random stream.
class Fonte final : public FonteConteudo {
  public:
    Fonte(uint64_t tamanho, uint32_t semente) : tamanho_(tamanho), g_(semente) {}
    uint64_t Tamanho() const override { return tamanho_; }
    PfsTime Modificacao() const override { return PfsTimeAgora(); }
    Status LerSeguintes(std::span<std::byte> destino) override {
        for (std::byte& b : destino) b = static_cast<std::byte>(g_());
        return Ok();
    }

  private:
    uint64_t tamanho_;
    std::minstd_rand g_;
};

AbrirFonte De(uint64_t tamanho, uint32_t semente) {
    return [=]() -> Resultado<std::unique_ptr<FonteConteudo>> {
        return std::unique_ptr<FonteConteudo>(std::make_unique<Fonte>(tamanho, semente));
    };
}

TParticao& Montada(THDD& hdd, const std::string& imagem) {
    Exigir(hdd.Abrir(imagem), "abrir a imagem");
    TParticao* p = hdd.ProcurarParticao("+P");
    if (!p) std::exit(1);
    Exigir(p->Montar(ModoLeitura::NomesETipos), "montar +P");
    return *p;
}

// A new sparse image with +P of 128 GiB and its folder /pasta000; with `cheia`, 500 folders of
// 100 files of 100 to 4,000 bytes each, written in few rounds of the log.
void NovaImagem(const std::string& imagem, bool cheia) {
    fs::remove(imagem);
    Exigir(CriarImagem(imagem, kDisco), "criar a imagem");
    {
        THDD hdd;
        Exigir(hdd.Abrir(imagem), "abrir a imagem");
        Exigir(hdd.CriarParticao("+P", kParticao), "criar +P");
    }
    THDD hdd;
    TParticao& p = Montada(hdd, imagem);
    std::mt19937 g(7);
    Lote lote(p);
    for (int k = 0; k < (cheia ? kPastas : 1); ++k) {
        char nome[16];
        std::snprintf(nome, sizeof nome, "pasta%03d", k);
        Exigir(p.Raiz()->CriarPasta(nome), "criar uma pasta");
        auto pasta = p.Raiz()->Subpasta(*p.Raiz()->Procurar(nome));
        Exigir(p.LerPasta(*pasta, ModoLeitura::NomesETipos), "ler a pasta");
        for (int i = 0; cheia && i < kArquivosPorPasta; ++i) {
            char arquivo[20];
            std::snprintf(arquivo, sizeof arquivo, "arq%03d.bin", i);
            const Lote::Marca marca = lote.Marcar();
            const auto tamanho = std::uniform_int_distribution<uint64_t>(100, 4000)(g);
            Exigir(AdicionarArquivoDe(*pasta, arquivo, De(tamanho, static_cast<uint32_t>(g())),
                                      Existente::Recusar),
                   "adicionar");
            Exigir(lote.ConfirmarSeCheio(marca), "gravar uma rodada");
        }
    }
    Exigir(lote.Confirmar(), "gravar a última rodada");
}

// Seconds that `f` takes in a process of its own (nothing of this one's state carried over).
double EmOutroProcesso(const std::function<void()>& f) {
    int canal[2];
    if (::pipe(canal) != 0) std::exit(1);
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        const auto t0 = Relogio::now();
        f();
        const double s = std::chrono::duration<double>(Relogio::now() - t0).count();
        if (::write(canal[1], &s, sizeof s) != sizeof s) std::_Exit(1);
        std::_Exit(0);
    }
    ::close(canal[1]);
    double s = -1;
    const bool lido = ::read(canal[0], &s, sizeof s) == sizeof s;
    ::close(canal[0]);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    if (!lido || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) std::exit(1);
    return s;
}

// The best of `n` runs.
double Melhor(int n, const std::function<double(int)>& medir) {
    double m = 1e9;
    for (int i = 0; i < n; ++i) m = std::min(m, medir(i));
    return m;
}

// A fresh session adding one 1 MiB file to /pasta000.
double Acrescentar(const std::string& imagem, int i) {
    return EmOutroProcesso([&] {
        THDD hdd;
        TParticao& p = Montada(hdd, imagem);
        auto pasta = p.Raiz()->Subpasta(*p.Raiz()->Procurar("pasta000"));
        Exigir(p.LerPasta(*pasta, ModoLeitura::NomesETipos), "ler /pasta000");
        Exigir(AdicionarArquivoDe(*pasta, "novo" + std::to_string(i), De(1 << 20, 3), Existente::Recusar),
               "adicionar 1 MiB");
    });
}

// Prints the time of the second of two adds of one session, the first made with the check before it
// or without.
void SegundaMudanca(const std::string& imagem, int i, bool conferida) {
    (void)EmOutroProcesso([&] {
        THDD hdd;
        Exigir(hdd.Abrir(imagem), "abrir a imagem");
        TParticao& p = *hdd.ProcurarParticao("+P");
        if (!conferida) p.DispensarConferencia();
        Exigir(p.Montar(ModoLeitura::NomesETipos), "montar +P");
        auto pasta = p.Raiz()->Subpasta(*p.Raiz()->Procurar("pasta000"));
        Exigir(p.LerPasta(*pasta, ModoLeitura::NomesETipos), "ler /pasta000");
        const std::string base = (conferida ? "c" : "s") + std::to_string(i);
        Exigir(AdicionarArquivoDe(*pasta, base + "a", De(1 << 20, 4), Existente::Recusar), "primeira");
        const auto t0 = Relogio::now();
        Exigir(AdicionarArquivoDe(*pasta, base + "b", De(1 << 20, 5), Existente::Recusar), "segunda");
        const double s = std::chrono::duration<double>(Relogio::now() - t0).count();
        std::printf("    %s: %.1f ms\n", conferida ? "com a conferência na primeira" : "sem conferência",
                    s * 1e3);
        std::fflush(stdout);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path pasta =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessivar-bench-conferencia";
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const std::string cheia = (pasta / "cheia.img").string(), vazia = (pasta / "vazia.img").string();
    NovaImagem(cheia, true);
    NovaImagem(vazia, false);

    const double naCheia = Melhor(5, [&](int i) { return Acrescentar(cheia, i); });
    const double naVazia = Melhor(5, [&](int i) { return Acrescentar(vazia, i); });
    const double verificar = Melhor(3, [&](int) {
        return EmOutroProcesso([&] {
            THDD hdd;
            Exigir(hdd.Abrir(cheia, Acesso::SomenteLeitura), "abrir a imagem");
            OpcoesVerificacao o;
            o.somente = hdd.ProcurarParticao("+P");
            const RelatorioVerificacao r = VerificarDisco(hdd, o);
            if (!r.Limpo()) std::exit(1);
        });
    });
    const double conferencia = naCheia - naVazia;
    std::printf(
        "partição de 128 GiB com %d arquivos em %d pastas: acrescentar 1 MiB %.1f ms (vazia: %.1f ms); a "
        "conferência antes da primeira mudança soma %.1f ms; check da partição %.1f ms; razão %.2f (meta <= "
        "0.5)\n",
        kPastas * kArquivosPorPasta, kPastas, naCheia * 1e3, naVazia * 1e3, conferencia * 1e3,
        verificar * 1e3, conferencia / verificar);
    std::printf("  uma segunda mudança de 1 MiB na mesma sessão (três vezes cada):\n");
    std::fflush(stdout);
    for (const bool conferida : {true, false})
        for (int i = 0; i < 3; ++i) SegundaMudanca(cheia, i, conferida);
    std::printf(
        "  a conferência lê o superbloco, cada pasta e o inode de cada pasta e de cada arquivo que a sessão "
        "lê;\n"
        "  o que ela não vê (dados de arquivos que a sessão não lê sobre os de outro, ou livres no bitmap)\n"
        "  fica para o check.\n");
    fs::remove_all(pasta);
    return 0;
}
