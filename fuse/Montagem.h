#pragma once

#include <string>

#include "disk/Relator.h"
#include "disk/Resultado.h"
#include "fuse/SistemaArquivos.h"

namespace tessivar {
class THDD;
}

namespace tessivar::montagem {

struct OpcoesMontagem {
    std::string pontoDeMontagem;
    OpcoesSistema sistema;
    bool primeiroPlano = false;  // stays attached to the terminal (else detaches once mounted)
    bool depurar = false;        // libfuse shows every request
};

// Mounts the disk's partitions (an open disk, held by this process) at the mount point and answers
// the kernel until the mount ends: unmounted (fusermount3 -u, umount) or told to by SIGINT,
// SIGTERM or SIGHUP. Then what waits is written and the disk flushed, and the mount point is
// left. The mount is read-only when no partition shown may be changed, and says so through
// `relator`. Unless in the foreground, the process detaches once the mount is ready: the caller
// then runs in the background process.
Status Montar(THDD& hdd, const OpcoesMontagem& o, Relator& relator);

}  // namespace tessivar::montagem
