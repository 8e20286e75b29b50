#include "disk/DispositivoArquivo.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace tessivar {

namespace {
std::string Motivo(int erro) {
    return std::strerror(erro);
}
}  // namespace

Resultado<std::unique_ptr<DispositivoArquivo>> DispositivoArquivo::Abrir(const std::string& caminho,
                                                                         Acesso acesso) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0) return Falha{fmt::format("{}: {}", caminho, Motivo(errno))};
    const bool bloco = S_ISBLK(st.st_mode);
    if (!bloco && !S_ISREG(st.st_mode))
        return Falha{fmt::format("{}: não é um arquivo de imagem nem um dispositivo de bloco", caminho)};

    int flags = (acesso == Acesso::LeituraEscrita ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if (bloco) flags |= O_EXCL;  // refused while the system has the device mounted
    const int fd = ::open(caminho.c_str(), flags);
    if (fd < 0) {
        const int e = errno;
        return Falha{fmt::format("{}: {}", caminho, e == EBUSY ? TravaDisco::TextoEmUso() : Motivo(e))};
    }
    auto trava = TravaDisco::Travar(
        fd, caminho, acesso == Acesso::LeituraEscrita ? TipoTrava::Exclusiva : TipoTrava::Compartilhada);
    if (!trava) {
        ::close(fd);
        return trava.falha();
    }
    uint64_t tamanho = 0;
    if (bloco) {
        if (::ioctl(fd, BLKGETSIZE64, &tamanho) != 0) {
            const int e = errno;
            ::close(fd);
            return Falha{fmt::format("{}: tamanho do dispositivo ilegível: {}", caminho, Motivo(e))};
        }
    } else {
        if (::fstat(fd, &st) != 0) {
            const int e = errno;
            ::close(fd);
            return Falha{fmt::format("{}: {}", caminho, Motivo(e))};
        }
        tamanho = static_cast<uint64_t>(st.st_size);
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    return std::unique_ptr<DispositivoArquivo>(
        new DispositivoArquivo(fd, std::move(*trava), caminho, tamanho, bloco));
}

DispositivoArquivo::~DispositivoArquivo() {
    ::close(fd_);
}

Status DispositivoArquivo::Ler(uint64_t posicao, std::span<std::byte> destino) {
    TS_PROPAGAR(VerificarTransferencia("leitura", posicao, destino.size()));
    size_t feito = 0;
    while (feito < destino.size()) {
        const ssize_t n =
            ::pread(fd_, destino.data() + feito, destino.size() - feito, static_cast<off_t>(posicao + feito));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            return Falha{
                fmt::format("leitura na posição {} de {}: {}", posicao + feito, caminho_, Motivo(errno))};
        if (n == 0)
            return Falha{fmt::format("leitura na posição {} de {}: fim inesperado do arquivo",
                                     posicao + feito, caminho_)};
        feito += static_cast<size_t>(n);
    }
    return Ok();
}

Status DispositivoArquivo::Gravar(uint64_t posicao, std::span<const std::byte> origem) {
    TS_PROPAGAR(VerificarTransferencia("gravação", posicao, origem.size()));
    size_t feito = 0;
    while (feito < origem.size()) {
        const ssize_t n =
            ::pwrite(fd_, origem.data() + feito, origem.size() - feito, static_cast<off_t>(posicao + feito));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            return Falha{fmt::format("gravação na posição {} de {}: {}", posicao + feito, caminho_,
                                     n < 0 ? Motivo(errno) : "nada foi gravado")};
        feito += static_cast<size_t>(n);
    }
    return Ok();
}

void DispositivoArquivo::Antecipar(uint64_t posicao, uint64_t bytes) {
    // The kernel reads these pages in the background, whatever the random advice of the open.
    if (posicao >= tamanho_) return;
    bytes = std::min(bytes, tamanho_ - posicao);
    ::posix_fadvise(fd_, static_cast<off_t>(posicao), static_cast<off_t>(bytes), POSIX_FADV_WILLNEED);
}

Status DispositivoArquivo::Descarregar() {
    if (::fdatasync(fd_) != 0) return Falha{fmt::format("descarga de {}: {}", caminho_, Motivo(errno))};
    return Ok();
}

}  // namespace tessivar
