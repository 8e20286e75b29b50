#include "fuse/Erros.h"

#include <cerrno>

namespace tessivar::montagem {

int ErroDe(const Falha& f) {
    switch (f.codigo) {
        case Codigo::Cancelado:
            return EINTR;
        case Codigo::SemEspaco:
            return ENOSPC;
        case Codigo::NomeExistente:
            return EEXIST;
        case Codigo::NomeInvalido:
            return EINVAL;
        case Codigo::NaoEncontrado:
            return ENOENT;
        case Codigo::Dispositivo:
            // What the PC's system said of the transfer, when it said something.
            return f.erro != 0 ? f.erro : EIO;
        case Codigo::SomenteLeitura:
            return EROFS;
        case Codigo::Recusado:
            return EPERM;
        case Codigo::SemPermissao:
            return EACCES;
        case Codigo::Danificado:
        case Codigo::DiarioPendente:
        case Codigo::Geral:
            break;
    }
    return EIO;
}

}  // namespace tessivar::montagem
