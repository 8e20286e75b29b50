#include "disk/TravaDisco.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

namespace tessivar {

namespace {

constexpr int kMaxNiveis = 8;  // loop devices over loop devices, at most

// The sysfs folder of the whole disk that a block device is or is a partition of.
std::string PastaDoDisco(dev_t dispositivo) {
    const std::string pasta = fmt::format("/sys/dev/block/{}:{}", major(dispositivo), minor(dispositivo));
    std::error_code erro;
    return std::filesystem::exists(pasta + "/partition", erro) ? pasta + "/.." : pasta;
}

// The whole disk that a block device is or is a partition of.
dev_t DiscoInteiro(dev_t dispositivo) {
    std::ifstream f(PastaDoDisco(dispositivo) + "/dev");
    unsigned maior = 0, menor = 0;
    char doisPontos = 0;
    if (f >> maior >> doisPontos >> menor && doisPontos == ':') return makedev(maior, menor);
    return dispositivo;
}

// The file behind a loop device (or behind the loop device a partition belongs to), as sysfs
// names it; empty for any other block device.
std::string ArquivoDoLoop(dev_t dispositivo) {
    std::ifstream f(PastaDoDisco(dispositivo) + "/loop/backing_file");
    std::string linha;
    std::getline(f, linha);
    return linha;
}

// Whether `arquivo` is the file the loop device `fd` reads, by its device and inode numbers.
// A partition of a loop device answers the question for its whole disk too; when the driver
// cannot be asked, the name sysfs gave is taken as it is.
bool EhOArquivoDoLoop(int fd, int arquivo) {
    struct stat st {};
    if (::fstat(arquivo, &st) != 0) return false;
    loop_info64 info{};
    if (::ioctl(fd, LOOP_GET_STATUS64, &info) != 0) return true;
    return info.lo_device == static_cast<uint64_t>(st.st_dev) &&
           info.lo_inode == static_cast<uint64_t>(st.st_ino);
}

// flock without waiting, except on a block device: udev holds a shared lock on one for the few
// milliseconds it probes it after a change (after every close of a descriptor that wrote, such as
// the last command's), and gives way to an exclusive lock; a holder still there after a second is
// another program.
int Trancar(int fd, int operacao) {
    struct stat st {};
    const bool bloco = ::fstat(fd, &st) == 0 && S_ISBLK(st.st_mode);
    for (int tentativa = 0;; ++tentativa) {
        if (::flock(fd, operacao | LOCK_NB) == 0) return 0;
        if (errno != EWOULDBLOCK || !bloco || tentativa == 50) return -1;
        ::usleep(20'000);
    }
}

// The loop devices whose backing file is the file `st` describes, as sysfs names them.
std::vector<std::string> LoopsDoArquivo(const struct stat& st) {
    std::vector<std::string> loops;
    std::error_code erro;
    for (const auto& e : std::filesystem::directory_iterator("/sys/block", erro)) {
        const std::string nome = e.path().filename().string();
        if (nome.rfind("loop", 0) != 0) continue;
        std::ifstream f(e.path() / "loop" / "backing_file");
        std::string atras;
        if (!std::getline(f, atras) || atras.empty()) continue;
        struct stat sa {};
        if (::stat(atras.c_str(), &sa) == 0 && sa.st_dev == st.st_dev && sa.st_ino == st.st_ino)
            loops.push_back("/dev/" + nome);
    }
    return loops;
}

Falha Ocupado(const std::string& caminho, const std::string& mesmoDisco) {
    if (mesmoDisco.empty()) return std::move(Falha(Codigo::DiscoOcupado).Arquivo(caminho));
    return std::move(Falha(Codigo::DiscoOcupadoPor).Arquivo(caminho).Outro(mesmoDisco));
}

}  // namespace

TravaDisco& TravaDisco::operator=(TravaDisco&& outra) noexcept {
    if (this != &outra) {
        Soltar();
        fds_ = std::move(outra.fds_);
        outra.fds_.clear();
    }
    return *this;
}

TravaDisco::~TravaDisco() {
    Soltar();
}

void TravaDisco::Soltar() {
    for (int fd : fds_) ::close(fd);
    fds_.clear();
}

Resultado<TravaDisco> TravaDisco::Travar(int fd, const std::string& caminho, TipoTrava tipo) {
    TravaDisco t;
    TS_PROPAGAR(t.Prender(fd, caminho, tipo, 0));
    return t;
}

Status TravaDisco::Prender(int fd, const std::string& caminho, TipoTrava tipo, int nivel, uint64_t origem) {
    if (Trancar(fd, tipo == TipoTrava::Exclusiva ? LOCK_EX : LOCK_SH) != 0) {
        const int e = errno;
        ocupado_ = e == EWOULDBLOCK;
        if (ocupado_) return Ocupado(caminho, "");
        return FalhaDoSistema(Codigo::ErroDoSistema, caminho, e);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || nivel >= kMaxNiveis) return Ok();
    if (S_ISREG(st.st_mode)) return PrenderLoops(fd, caminho, tipo, origem);
    if (!S_ISBLK(st.st_mode)) return Ok();
    const std::string atras = ArquivoDoLoop(st.st_rdev);
    if (atras.empty()) return Ok();
    struct stat sa {};
    if (::stat(atras.c_str(), &sa) != 0) return Ok();  // gone: sysfs says "(deleted)"
    const int flags = O_RDONLY | O_CLOEXEC | (S_ISBLK(sa.st_mode) ? O_EXCL : 0);
    const int b = ::open(atras.c_str(), flags);
    if (b < 0) {
        ocupado_ = errno == EBUSY;
        if (ocupado_) return Ocupado(caminho, atras);
        return Ok();  // not ours to open: nothing more can be locked
    }
    fds_.push_back(b);
    if (!EhOArquivoDoLoop(fd, b)) return Ok();  // another file took that name since
    if (auto s = Prender(b, atras, tipo, nivel + 1, DiscoInteiro(st.st_rdev)); !s)
        return ocupado_ ? Ocupado(caminho, atras)
                        : EmContexto(std::move(Contexto(Etapa::NoArquivo).Arquivo(caminho)), s.falha());
    return Ok();
}

}  // namespace tessivar

namespace tessivar {

// A file is the disk of every loop device it backs: one that the system has mounted (or that
// another program holds exclusively, or one of whose partitions is so held) refuses the file as it
// refuses itself. A writer keeps each such device held for as long as it has the file open, so
// that the system cannot mount it meanwhile; a reader only looks.
Status TravaDisco::PrenderLoops(int fd, const std::string& caminho, TipoTrava tipo, uint64_t origem) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Ok();
    for (const std::string& loop : LoopsDoArquivo(st)) {
        struct stat sl {};
        if (::stat(loop.c_str(), &sl) != 0 || (origem != 0 && sl.st_rdev == origem)) continue;
        const int l = ::open(loop.c_str(), O_RDONLY | O_CLOEXEC | O_EXCL);
        if (l < 0) {
            ocupado_ = errno == EBUSY;
            if (ocupado_) return Falha(Codigo::DiscoEmUsoPor).Arquivo(caminho).Outro(loop);
            continue;  // gone since, or not ours to open
        }
        if (!EhOArquivoDoLoop(l, fd) || tipo == TipoTrava::Compartilhada) {
            ::close(l);
            continue;
        }
        fds_.push_back(l);
    }
    return Ok();
}

}  // namespace tessivar
