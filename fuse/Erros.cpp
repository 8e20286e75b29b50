/*
 * Turns a failure of the core into the errno that the mount answers. The specific code at the
 * failure's origin is tried first, then its broader class, and EIO is left for the rest. No path
 * returns 0, which a FUSE error reply would take as success.
 */
#include "fuse/Erros.h"

#include <cerrno>

namespace tessivar::montagem {

int ErroDe(const Falha& f) {
    // The kinds that have an error number of their own.
    switch (Origem(f).codigo) {
        case Codigo::NomeLongo:
            return ENAMETOOLONG;
        case Codigo::NaoEhPasta:
            return ENOTDIR;
        case Codigo::EhPasta:
        case Codigo::EntradaNaoEhArquivo:
            return EISDIR;
        case Codigo::PastaNaoVazia:
            return ENOTEMPTY;
        default:
            break;
    }
    switch (f.ClasseDaFalha()) {
        case Classe::Cancelado:
            return EINTR;
        case Classe::SemEspaco:
            return ENOSPC;
        case Classe::NomeExistente:
            return EEXIST;
        case Classe::NomeInvalido:
            return EINVAL;
        case Classe::NaoEncontrado:
            return ENOENT;
        // An origin whose `erro` is ENODEV answers ENODEV; one whose `erro` is 0 answers EIO.
        case Classe::Dispositivo:
            // What the PC's system said of the transfer, when it said something.
            return Origem(f).erro != 0 ? Origem(f).erro : EIO;
        case Classe::SomenteLeitura:
            return EROFS;
        case Classe::Recusado:
            return EPERM;
        case Classe::SemPermissao:
            return EACCES;
        case Classe::Danificado:
        case Classe::DiarioPendente:
        case Classe::Geral:
            break;
    }
    return EIO;
}

}  // namespace tessivar::montagem
