#pragma once

#include <cstdint>

namespace tessivar {

// What a read costs on the medium under an open file or block device, for readers that choose
// between reading through a gap and moving past it.
class CustoLeitura {
  public:
    // Learns the medium of the open descriptor `fd` of `tamanho` bytes: whether the block device
    // under it (or that it is) reports itself rotational. A medium that cannot be told is taken
    // as rotational, where reading a short gap never costs more than a seek.
    CustoLeitura(int fd, uint64_t tamanho);
    ~CustoLeitura();
    CustoLeitura(const CustoLeitura&) = delete;
    CustoLeitura& operator=(const CustoLeitura&) = delete;

    bool Rotacional() const { return rotacional_; }
    // Whether every byte of [posicao, posicao + bytes) is in the page cache, so that a read of them
    // moves no head. Unknown counts as not cached.
    bool EmCache(uint64_t posicao, uint64_t bytes);
    // Whether reading these bytes costs less than moving past them: on a rotational medium whose
    // bytes are not in the page cache, a seek costs more than a short read.
    bool AtravessarCompensa(uint64_t posicao, uint64_t bytes) {
        return rotacional_ && !EmCache(posicao, bytes);
    }

  private:
    int fd_;
    uint64_t tamanho_;
    bool rotacional_;
    // A read-only mapping of the whole file, made at the first question and only ever asked
    // which of its pages are resident (mincore); never read through.
    void* mapa_ = nullptr;
    bool mapaTentado_ = false;
};

// Whether the block device numbered `dispositivo` (a dev_t), or the disk it is a partition of,
// reports itself rotational under `raizSys` (/sys in use); nothing known counts as rotational.
bool BlocoRotacional(uint64_t dispositivo, const char* raizSys = "/sys");

}  // namespace tessivar
