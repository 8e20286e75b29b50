// Mounts one partition of an image in the foreground through a device that silently loses every
// write after write K, the way a power cut loses what had not reached the disk; for the tests of
// copies into a mount. K = 0 loses nothing. At the end it prints how many writes the device saw.
//   tessivar_montar_com_corte IMAGE MOUNTPOINT PART K
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "disk/DispositivoArquivo.h"
#include "disk/DispositivoFalho.h"
#include "fuse/Montagem.h"
#include "pfs/particao/THDD.h"
#include "texto/TextosFalha.h"

using namespace tessivar;

namespace {

// The failures on stderr, as the command line words them.
class RelatorStderr : public Relator {
  public:
    void Falhou(const Falha& f) override { std::fprintf(stderr, "ERRO: %s\n", TextoDaFalha(f).c_str()); }
    void Avisou(const Falha& f) override { std::fprintf(stderr, "aviso: %s\n", TextoDaFalha(f).c_str()); }
    void Informou(const Falha& f) override { std::fprintf(stderr, "%s\n", TextoDaFalha(f).c_str()); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "uso: %s IMAGEM PONTO PARTIÇÃO K\n", argv[0]);
        return 2;
    }
    RelatorStderr relator;
    auto base = DispositivoArquivo::Abrir(argv[1], Acesso::LeituraEscrita);
    if (!base) {
        relator.Falhou(base.falha());
        return 1;
    }
    auto falho = std::make_unique<DispositivoFalho>(**base);
    DispositivoFalho& corte = *falho;
    if (const uint64_t k = std::strtoull(argv[4], nullptr, 10); k > 0) corte.CortarAposGravacao(k);
    THDD hdd(relator);
    if (!hdd.AbrirDispositivo(std::move(falho), Midia::Imagem)) return 1;
    montagem::OpcoesMontagem o;
    o.pontoDeMontagem = argv[2];
    o.sistema.particao = argv[3];
    o.primeiroPlano = true;
    const Status s = montagem::Montar(hdd, o, relator);
    if (!s) relator.Falhou(s.falha());
    std::printf("gravações: %llu\n", static_cast<unsigned long long>(corte.Gravacoes()));
    return s ? 0 : 1;
}
