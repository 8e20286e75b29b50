#include "disk/DispositivoArquivo.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <fmt/format.h>

#include "disk/AbridorBloco.h"
#include "disk/Bytes.h"

namespace tessivar {

namespace {

// A block device the user may not open directly: the installed service asks for the
// permission. Its descriptor must reach the very device that `caminho` named when it was looked
// at, or it is refused.
Resultado<int> AbrirComPermissao(const std::string& caminho, Acesso acesso, dev_t dispositivo) {
    AbridorBloco* abridor = AbridorInstalado();
    if (!abridor) return Falha(Codigo::PermissaoNecessaria).Arquivo(caminho);
    auto fd = abridor->AbrirBloco(caminho, acesso);
    if (!fd) return fd.falha();
    struct stat st {};
    const int modo = ::fcntl(*fd, F_GETFL) & O_ACCMODE;
    const bool outro = ::fstat(*fd, &st) != 0 || !S_ISBLK(st.st_mode) || st.st_rdev != dispositivo;
    if (outro || (acesso == Acesso::LeituraEscrita && modo != O_RDWR)) {
        ::close(*fd);
        return Falha(Codigo::ServicoAbriuOutro).Arquivo(caminho);
    }
    return *fd;
}

}  // namespace

Resultado<std::unique_ptr<DispositivoArquivo>> DispositivoArquivo::Abrir(const std::string& caminho,
                                                                         Acesso acesso) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0) {
        const int e = errno;
        return FalhaDoSistema(Codigo::ErroDoSistema, caminho, e);
    }
    const bool bloco = S_ISBLK(st.st_mode);
    if (!bloco && !S_ISREG(st.st_mode)) return Falha(Codigo::NaoEhImagemNemDispositivo).Arquivo(caminho);

    int flags = (acesso == Acesso::LeituraEscrita ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if (bloco) flags |= O_EXCL;  // refused while the system has the device mounted
    int fd = ::open(caminho.c_str(), flags);
    if (fd < 0 && bloco && (errno == EACCES || errno == EPERM)) {
        auto aberto = AbrirComPermissao(caminho, acesso, st.st_rdev);
        if (!aberto) return aberto.falha();
        fd = *aberto;
    } else if (fd < 0) {
        const int e = errno;
        return FalhaDoSistema(e == EBUSY ? Codigo::DiscoEmUso : Codigo::ErroDoSistema, caminho, e);
    }
    return Preparar(fd, caminho, acesso, bloco);
}

Resultado<std::unique_ptr<DispositivoArquivo>> DispositivoArquivo::Preparar(int fd,
                                                                            const std::string& caminho,
                                                                            Acesso acesso, bool bloco) {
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
            return FalhaDoSistema(Codigo::TamanhoIlegivel, caminho, e);
        }
    } else {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            const int e = errno;
            ::close(fd);
            return FalhaDoSistema(Codigo::ErroDoSistema, caminho, e);
        }
        tamanho = static_cast<uint64_t>(st.st_size);
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    return std::unique_ptr<DispositivoArquivo>(
        new DispositivoArquivo(fd, std::move(*trava), caminho, tamanho, bloco));
}

DispositivoArquivo::~DispositivoArquivo() {
    if (fdSequencial_ >= 0) ::close(fdSequencial_);
    ::close(fd_);
}

namespace {

// Repeats a positioned transfer until all of it is done: `parte` moves what it can of the bytes
// from an offset inside the buffer (the count left, the disk position) and returns what the
// system call returned. `falhou` names a failed call, `semAvanco` a call that moved nothing.
template <class Parte>
Status Transferir(Codigo falhou, Codigo semAvanco, uint64_t posicao, size_t bytes, const std::string& caminho,
                  Parte parte) {
    size_t feito = 0;
    while (feito < bytes) {
        const ssize_t n = parte(feito, bytes - feito, static_cast<off_t>(posicao + feito));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            return Falha(falhou).Arquivo(caminho).Posicao(posicao + feito).Erro(e);
        }
        if (n == 0) return Falha(semAvanco).Arquivo(caminho).Posicao(posicao + feito);
        feito += static_cast<size_t>(n);
    }
    return Ok();
}

}  // namespace

Status DispositivoArquivo::LerSetores(uint64_t posicao, std::span<std::byte> destino) {
    TS_PROPAGAR(VerificarTransferencia(Operacao::Leitura, posicao, destino.size()));
    const bool anunciada = posicao >= sequencialDe_ && posicao + destino.size() <= sequencialAte_;
    const int fd = anunciada && fdSequencial_ >= 0 ? fdSequencial_ : fd_;
    return Transferir(Codigo::LeituraFalhou, Codigo::FimDoArquivo, posicao, destino.size(), caminho_,
                      [&](size_t feito, size_t resto, off_t onde) {
                          return ::pread(fd, destino.data() + feito, resto, onde);
                      });
}

Status DispositivoArquivo::GravarSetores(uint64_t posicao, std::span<const std::byte> origem) {
    TS_PROPAGAR(VerificarTransferencia(Operacao::Gravacao, posicao, origem.size()));
    return Transferir(Codigo::GravacaoFalhou, Codigo::NadaGravado, posicao, origem.size(), caminho_,
                      [&](size_t feito, size_t resto, off_t onde) {
                          return ::pwrite(fd_, origem.data() + feito, resto, onde);
                      });
}

Resultado<uint64_t> DispositivoArquivo::CopiarParaArquivo(uint64_t posicao, uint64_t bytes, int fdDestino) {
    TS_PROPAGAR(VerificarTransferencia(Operacao::Leitura, posicao, ArredondarPara(bytes, kBytesSetor)));
    const bool anunciada = posicao >= sequencialDe_ && posicao + bytes <= sequencialAte_;
    const int fd = anunciada && fdSequencial_ >= 0 ? fdSequencial_ : fd_;
    uint64_t feito = 0;
    while (feito < bytes) {
        auto de = static_cast<off_t>(posicao + feito);
        const ssize_t n = ::copy_file_range(fd, &de, fdDestino, nullptr, bytes - feito, 0);
        if (n < 0 && errno == EINTR) continue;
        // Whatever stopped it (a copy the kernel cannot make, a full PC disk, a bad sector), the
        // rest is the caller's: its own read and write name what failed.
        if (n <= 0) break;
        feito += static_cast<uint64_t>(n);
    }
    return feito;
}

void DispositivoArquivo::Antecipar(uint64_t posicao, uint64_t bytes) {
    // Advice holds for a whole open file: a descriptor of its own, opened anew on the same file,
    // reads ahead while this one stays random.
    if (fdSequencial_ < 0) {
        // Opening through /proc reaches the same file even if its path was renamed meanwhile, and
        // a dup would share the advice with fd_. If it fails, reads simply stay on fd_.
        fdSequencial_ = ::open(fmt::format("/proc/self/fd/{}", fd_).c_str(), O_RDONLY | O_CLOEXEC);
        if (fdSequencial_ < 0) return;
        ::posix_fadvise(fdSequencial_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    sequencialDe_ = posicao;
    // The inner min keeps the subtraction from wrapping when posicao lies past the end. On a
    // device of 10240 bytes, 8192 announced at 4096 are cut to 6144, so the range ends at 10240.
    sequencialAte_ = posicao + std::min(bytes, tamanho_ - std::min(posicao, tamanho_));
}

bool DispositivoArquivo::AtravessarCompensa(uint64_t posicao, uint64_t bytes) {
    if (!custo_) custo_ = std::make_unique<CustoLeitura>(fd_, tamanho_);
    return custo_->AtravessarCompensa(posicao, bytes);
}

Status DispositivoArquivo::Descarregar() {
    if (::fdatasync(fd_) != 0) {
        const int e = errno;
        return Falha(Codigo::DescargaFalhou).Arquivo(caminho_).Erro(e);
    }
    return Ok();
}

}  // namespace tessivar
