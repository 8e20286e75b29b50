/*
 * Judges how costly a read will be: whether the device behind a descriptor is rotational, and
 * whether a byte range is already in the page cache. The constructor settles the first through
 * sysfs; EmCache checks the second per call, over a mapping kept until destruction. Failed lookups
 * give the slow answer: rotational, not cached.
 */
#include "disk/CustoLeitura.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace tessivar {

bool BlocoRotacional(uint64_t dispositivo, const char* raizSys) {
    const std::string base =
        fmt::format("{}/dev/block/{}:{}", raizSys, major(dispositivo), minor(dispositivo));
    // A partition has no queue of its own: its disk's is one folder up.
    for (const char* fila : {"/queue/rotational", "/../queue/rotational"}) {
        std::ifstream f(base + fila);
        int valor = 1;
        if (f >> valor) return valor != 0;
    }
    return true;
}

CustoLeitura::CustoLeitura(int fd, uint64_t tamanho) : fd_(fd), tamanho_(tamanho), rotacional_(true) {
    struct stat st {};
    // For a device node st_rdev is the disk itself; st_dev would be the filesystem holding the
    // node.
    if (::fstat(fd, &st) == 0) rotacional_ = BlocoRotacional(S_ISBLK(st.st_mode) ? st.st_rdev : st.st_dev);
}

CustoLeitura::~CustoLeitura() {
    if (mapa_) ::munmap(mapa_, tamanho_);
}

bool CustoLeitura::EmCache(uint64_t posicao, uint64_t bytes) {
    if (!mapaTentado_) {
        // Set before the attempt, so a failed mmap is not retried.
        mapaTentado_ = true;
        void* m = tamanho_ ? ::mmap(nullptr, tamanho_, PROT_READ, MAP_SHARED, fd_, 0) : MAP_FAILED;
        if (m != MAP_FAILED) mapa_ = m;
    }
    if (!mapa_ || bytes == 0 || posicao >= tamanho_) return false;
    static const uint64_t pagina = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    // mincore needs a page-aligned start. With 4096-byte pages, 4000 bytes at 5000 give desde
    // 4096, ate 9000 and two entries.
    const uint64_t desde = posicao / pagina * pagina;
    const uint64_t ate = std::min(posicao + bytes, tamanho_);
    std::vector<unsigned char> residentes((ate - desde + pagina - 1) / pagina);
    if (::mincore(static_cast<char*>(mapa_) + desde, ate - desde, residentes.data()) != 0) return false;
    return std::all_of(residentes.begin(), residentes.end(), [](unsigned char r) { return (r & 1) != 0; });
}

}  // namespace tessivar
