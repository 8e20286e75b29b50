#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "disk/Resultado.h"

namespace tessivar {

// Positioned I/O of whole sectors on a disk or an image. Every implementation refuses, with a
// failure, a transfer that is not sector-aligned or that leaves the device: nothing is ever
// transferred partly.
class Dispositivo {
  public:
    Dispositivo() = default;
    Dispositivo(const Dispositivo&) = delete;
    Dispositivo& operator=(const Dispositivo&) = delete;
    virtual ~Dispositivo() = default;

    // Length in bytes.
    virtual uint64_t Tamanho() const = 0;
    // Whole sectors at a byte position that is a multiple of the sector size: the buffer's
    // length is a whole number of sectors, and all of it is transferred or none.
    virtual Status LerSetores(uint64_t posicao, std::span<std::byte> destino) = 0;
    virtual Status GravarSetores(uint64_t posicao, std::span<const std::byte> origem) = 0;
    // Makes every write done so far durable before any later one.
    virtual Status Descarregar() = 0;
    // Where the device came from, for messages.
    virtual std::string Nome() const = 0;
    // Says that these bytes (a file's contents) are read next, in order, so that a device that
    // can read ahead does so for reads inside them; other reads are not affected. Only a hint:
    // nothing is checked, transferred or reported.
    virtual void Antecipar(uint64_t /*posicao*/, uint64_t /*bytes*/) {}
    // Whether reading these bytes costs less than moving past them, for a reader that wants the
    // bytes on both sides of them: true on a spinning disk whose bytes are not in memory, where a
    // short read is cheaper than a seek; false where nothing has to move. Unknown counts as a
    // spinning disk.
    virtual bool AtravessarCompensa(uint64_t /*posicao*/, uint64_t /*bytes*/) { return true; }
    // Copies up to `bytes` from `posicao` (inside the device: checked) into the open PC file
    // `fdDestino`, at its offset, inside the kernel, without the bytes passing through this
    // program; how many were copied. Fewer (none where the kernel cannot copy between the two:
    // the device is not a file, the files lie on different file systems…) when the copy stopped
    // for any reason: the caller reads and writes the rest itself, and a failure then says which
    // side failed.
    virtual Resultado<uint64_t> CopiarParaArquivo(uint64_t /*posicao*/, uint64_t /*bytes*/, int /*fdDestino*/) {
        return uint64_t{0};
    }

  protected:
    // The common check of every transfer.
    enum class Operacao { Leitura, Gravacao };
    Status VerificarTransferencia(Operacao operacao, uint64_t posicao, size_t bytes) const;
};

}  // namespace tessivar
