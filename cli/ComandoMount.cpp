// mount: the disk's partitions as folders of the PC, until unmounted.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "cli/Comandos.h"
#include "cli/RelatorCli.h"
#include "cli/TextosCli.h"
#include "fuse/Montagem.h"
#include "pfs/particao/THDD.h"
#include "texto/Legivel.h"
#include "texto/TextosFalha.h"

namespace tessivar::cli {

int CmdMount(const std::string& disco, const std::string& ponto, const OpcoesMount& o) {
    RelatorCli relator;
    bool somenteLeitura = false;
    // Options are judged before the disk is touched. "rw" is accepted but changes nothing, so "ro"
    // wins in whatever order the two come.
    for (const std::string& opcao : o.opcoes) {
        if (opcao == "ro")
            somenteLeitura = true;
        else if (opcao != "rw") {
            relator.Erro(Frase(TextoCli::OpcaoDeMontagem, Legivel(opcao)));
            return kUsoErrado;
        }
    }
    // A disk that this user cannot write is mounted for reading, and the mount says so.
    if (!somenteLeitura && ::access(disco.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
        // Kept at once, since building the message may change errno. Failures other than EACCES
        // and EROFS, such as a missing file, do not lead here; they are left for Abrir to meet.
        const int erro = errno;
        relator.Aviso(Frase(TextoCli::NaoPodeSerGravado, Legivel(disco), TextoDoErro(erro, IdiomaAtual())));
        somenteLeitura = true;
    }
    THDD hdd(relator);
    if (!hdd.Abrir(disco, somenteLeitura ? Acesso::SomenteLeitura : Acesso::LeituraEscrita)) return kFalha;
    montagem::OpcoesMontagem m;
    m.pontoDeMontagem = ponto;
    m.sistema.particao = o.particao;
    m.sistema.todas = o.todas;
    m.primeiroPlano = o.primeiroPlano;
    m.depurar = o.depurar;
    // Montar works on `hdd` and `relator` by reference, so both must stay alive until it returns.
    if (Status s = montagem::Montar(hdd, m, relator); !s) {
        relator.Falhou(s.falha());
        return kFalha;
    }
    return kSucesso;
}

}  // namespace tessivar::cli
