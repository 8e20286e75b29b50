#include "fuse/Montagem.h"

#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuse/Operacoes.h"
#include "pfs/particao/THDD.h"

namespace tessivar::montagem {

namespace {

// A value for libfuse's "-o" list: its separators and escapes taken literally, so that a disk's
// path never adds an option.
std::string Escapar(const std::string& valor) {
    std::string r;
    for (char c : valor) {
        if (c == ',' || c == '\\') r += '\\';
        r += c;
    }
    return r;
}

struct SessaoFuse {
    fuse_session* se = nullptr;
    bool montada = false;
    bool sinais = false;
    ~SessaoFuse() {
        if (!se) return;
        if (montada) fuse_session_unmount(se);
        if (sinais) fuse_remove_signal_handlers(se);
        fuse_session_destroy(se);
    }
};

// Answers the kernel one request at a time. Between requests, when nothing comes for a moment,
// the batches waiting are written. Ends when the mount goes away or a signal asks.
int Servir(fuse_session* se, SistemaArquivos& sistema) {
    fuse_buf buf{};
    int resultado = 0;
    const int fd = fuse_session_fd(se);
    while (!fuse_session_exited(se)) {
        const auto espera = sistema.Espera();
        const int ms = espera == std::chrono::milliseconds::max() ? -1 : static_cast<int>(espera.count());
        pollfd pfd{fd, POLLIN, 0};
        const int prontos = ::poll(&pfd, 1, ms);
        if (prontos < 0 && errno == EINTR) continue;
        if (prontos < 0) {
            resultado = -errno;
            break;
        }
        if (prontos == 0) {
            sistema.GravarPendentes();
            continue;
        }
        const int lido = fuse_session_receive_buf(se, &buf);
        if (lido == -EINTR || lido == -EAGAIN) continue;
        if (lido <= 0) {
            resultado = lido;
            break;
        }
        fuse_session_process_buf(se, &buf);
    }
    std::free(buf.mem);
    return resultado;
}

}  // namespace

Status Montar(THDD& hdd, const OpcoesMontagem& o, Relator& relator) {
    SistemaArquivos sistema(hdd, o.sistema);
    TS_PROPAGAR(sistema.Preparar());
    const bool somenteLeitura = sistema.SomenteLeitura();
    std::string opcoes = "fsname=" + Escapar(hdd.Caminho()) + ",subtype=tessivar,default_permissions";
    if (somenteLeitura) opcoes += ",ro";
    std::vector<std::string> textos{"tessivar-cli", "-o", opcoes};
    if (o.depurar) textos.push_back("-d");
    std::vector<char*> argv;
    for (std::string& t : textos) argv.push_back(t.data());
    fuse_args args = FUSE_ARGS_INIT(static_cast<int>(argv.size()), argv.data());
    const fuse_lowlevel_ops operacoes = OperacoesFuse();
    SessaoFuse sessao;
    sessao.se = fuse_session_new(&args, &operacoes, sizeof operacoes, &sistema);
    fuse_opt_free_args(&args);
    if (!sessao.se) return Falha(Codigo::SessaoFuseNaoIniciada);
    if (fuse_set_signal_handlers(sessao.se) != 0) return Falha(Codigo::SinaisFuse);
    sessao.sinais = true;
    if (fuse_session_mount(sessao.se, o.pontoDeMontagem.c_str()) != 0)
        return Falha(Codigo::NaoMontadoEm).Arquivo(hdd.Caminho()).Outro(o.pontoDeMontagem);
    sessao.montada = true;
    relator.Informou(Falha(Codigo::MontadoEm).Arquivo(hdd.Caminho()).Outro(o.pontoDeMontagem));
    if (somenteLeitura) relator.Avisou(sistema.MotivoSomenteLeitura());
    std::fflush(nullptr);
    // From here on the process may be the one left in the background, holding the disk.
    if (fuse_daemonize(o.primeiroPlano ? 1 : 0) != 0) return Falha(Codigo::SegundoPlano);
    const int servido = Servir(sessao.se, sistema);
    // Nothing reaches the tree after this; then the disk is left clean.
    fuse_session_unmount(sessao.se);
    sessao.montada = false;
    Status fim = sistema.Encerrar();
    if (fim && servido < 0) fim = FalhaDoSistema(Codigo::PedidosIlegiveis, o.pontoDeMontagem, -servido);
    return fim;
}

}  // namespace tessivar::montagem
