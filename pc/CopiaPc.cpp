// Copying entries out to PC files.
#include "pc/CopiaPc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/zonas/Conteudo.h"

namespace tessivar {

namespace {

Contexto Onde(Etapa etapa, const TEntrada& e) {
    return std::move(Contexto(etapa).Nome(e.Nome).Particao(e.Particao->Nome()));
}

// A PC file being written: the bytes go to a temporary file beside the target, which replaces
// the target only once it is complete. A failure or an interruption leaves the target as it was
// (a PC file of that name stays untouched) and no partial file.
class ArquivoPc {
  public:
    explicit ArquivoPc(std::string caminho) : caminho_(std::move(caminho)) {}
    ~ArquivoPc() {
        if (fd_ >= 0) ::close(fd_);
        if (!completo_ && !temporario_.empty()) ::unlink(temporario_.c_str());
    }
    Status Criar() {
        // A device, a FIFO or a socket of that name is not replaced by a file.
        struct stat st {};
        if (::lstat(caminho_.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return Falha(Codigo::ExisteNaoEhArquivoComum).Arquivo(caminho_);
        const size_t barra = caminho_.find_last_of('/');
        const std::string pasta = barra == std::string::npos ? "" : caminho_.substr(0, barra + 1);
        const std::string nome = barra == std::string::npos ? caminho_ : caminho_.substr(barra + 1);
        // A short temporary name: the target's may already be as long as names can be.
        std::string modelo =
            pasta + ".tessivar-" + nome.substr(0, std::min<size_t>(nome.size(), 32)) + ".XXXXXX";
        fd_ = ::mkostemp(modelo.data(), O_CLOEXEC);
        if (fd_ < 0) {
            const int erro = errno;
            return FalhaDoSistema(Codigo::ArquivoNaoCriado, caminho_, erro);
        }
        temporario_ = modelo;
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        (void)::fchmod(fd_, 0666 & ~mascara);
        return Ok();
    }
    Status Escrever(std::span<const std::byte> bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int erro = errno;
                return FalhaDoSistema(Codigo::ArquivoNaoGravado, caminho_, erro);
            }
            bytes = bytes.subspan(static_cast<size_t>(n));
        }
        return Ok();
    }
    // Closes the file with the modification time given (when there is one) and puts it in place.
    Status Concluir(std::optional<int64_t> modificacao) {
        if (modificacao) {
            const timespec tempos[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(*modificacao), 0}};
            (void)::futimens(fd_, tempos);
        }
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) {
            const int erro = errno;
            return FalhaDoSistema(Codigo::ArquivoNaoFechado, caminho_, erro);
        }
        if (::rename(temporario_.c_str(), caminho_.c_str()) != 0) {
            const int erro = errno;
            return FalhaDoSistema(Codigo::ArquivoNaoSubstituido, caminho_, erro);
        }
        completo_ = true;
        return Ok();
    }

  private:
    std::string caminho_;
    std::string temporario_;
    int fd_ = -1;
    bool completo_ = false;
};

Status Copiar(TEntrada& e, const std::string& caminho, const Progresso& progresso) {
    auto inode = CarregarInode(*e.Particao, e.Inode, e.SubParticao);
    if (!inode) return EmContexto(Onde(Etapa::Entrada, e), inode.falha());
    auto segmentos = LerSegmentos(*e.Particao, *inode);
    if (!segmentos) return EmContexto(Onde(Etapa::Entrada, e), segmentos.falha());
    ArquivoPc arquivo(caminho);
    TS_PROPAGAR(arquivo.Criar());
    const auto escrever = [&](std::span<const std::byte> b) { return arquivo.Escrever(b); };
    if (auto s = LerDados(*e.Particao, *inode, *segmentos, escrever, progresso); !s)
        return EmContexto(Onde(Etapa::Copiando, e), s.falha());
    return arquivo.Concluir(SegundosDe(inode->modifiedTime));
}

}  // namespace

namespace {

// A link copied out as a PC symbolic link, made under a temporary name and put in place.
Status CopiarLink(const TEntrada& e, const std::string& caminho) {
    for (unsigned n = 0;; ++n) {
        const std::string temporario = fmt::format("{}.tessivar-link.{}", caminho, n);
        if (::symlink(e.Alvo.c_str(), temporario.c_str()) != 0) {
            if (errno == EEXIST && n < 100) continue;
            const int erro = errno;
            return FalhaDoSistema(Codigo::LinkNaoCriado, caminho, erro);
        }
        if (::rename(temporario.c_str(), caminho.c_str()) != 0) {
            const int erro = errno;
            ::unlink(temporario.c_str());
            return FalhaDoSistema(Codigo::ArquivoNaoSubstituido, caminho, erro);
        }
        return Ok();
    }
}

}  // namespace

Status CopiarParaPc(TEntrada& e, const std::string& caminho, const Progresso& progresso) {
    if (e.Tipo == kTipoLink) return CopiarLink(e, caminho);
    if (e.Tipo != kTipoArquivo) return Falha(Codigo::EntradaNaoEhArquivo);
    return Copiar(e, caminho, progresso);
}

Status CopiarParaArquivo(TEntrada& e, const std::string& caminho, const Progresso& progresso) {
    if (auto s = CopiarParaPc(e, caminho, progresso); !s) return e.Particao->Relatar(s.falha());
    return Ok();
}

}  // namespace tessivar
