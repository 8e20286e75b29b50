/*
 * Resolves the path to its device number with stat, then asks udisks2 for the descriptor over a
 * system bus connection opened for this one call; a failed stat or connection ends it early.
 */
#include "drives/AbridorUdisks.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "drives/Udisks.h"

namespace tessivar {

Resultado<int> AbridorUdisks::AbrirBloco(const std::string& caminho, Acesso acesso) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0) {
        const int e = errno;
        return FalhaDoSistema(Codigo::ErroDoSistema, caminho, e);
    }
    auto conexao = ConexaoDbus::Sistema();
    if (!conexao)
        return PrecisaDoAdministrador(caminho, std::move(Falha(Codigo::SemUdisks).Causa(conexao.falha())));
    return AbrirPeloUdisks(*conexao, caminho, st.st_rdev, acesso, Interacao::Permitida);
}

}  // namespace tessivar
