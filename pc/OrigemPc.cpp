/*
 * Serves a regular PC file as sequential content: opening takes its size and modification time
 * once from the descriptor, and each read then continues where the last one stopped. Callers get
 * the object only after a successful open, so reads have a valid descriptor. Asking in total for
 * more than the recorded size fails unless the file has grown.
 */
#include "pc/OrigemPc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessivar {

namespace {

class OrigemPc final : public FonteConteudo {
  public:
    ~OrigemPc() override {
        if (fd_ >= 0) ::close(fd_);
    }
    Status Abrir(const std::string& caminho) {
        caminho_ = caminho;
        // A FIFO must not block the open, nor a link be followed to what it names.
        fd_ = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd_ < 0) {
            const int erro = errno;
            return FalhaDoSistema(Codigo::ArquivoNaoAbre, caminho, erro);
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            const int erro = errno;
            return FalhaDoSistema(Codigo::TamanhoPcIlegivel, caminho, erro);
        }
        // Tested on the open descriptor, so the file checked is the one read.
        if (!S_ISREG(st.st_mode)) return Falha(Codigo::NaoEhArquivoComum).Arquivo(caminho);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        tamanho_ = static_cast<uint64_t>(st.st_size);
        modificacao_ = PfsTimeDe(st.st_mtim.tv_sec);
        return Ok();
    }
    uint64_t Tamanho() const override { return tamanho_; }
    PfsTime Modificacao() const override { return modificacao_; }
    Status LerSeguintes(std::span<std::byte> destino) override {
        // A read may return less than asked: with 8192 bytes wanted and 5000 received, the next
        // turn asks for 3192 at offset 5000.
        size_t feito = 0;
        while (feito < destino.size()) {
            const ssize_t n = ::read(fd_, destino.data() + feito, destino.size() - feito);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                const int erro = errno;
                return FalhaDoSistema(Codigo::ArquivoNaoLido, caminho_, erro);
            }
            if (n == 0) return Falha(Codigo::ArquivoEncolheu).Arquivo(caminho_);
            feito += static_cast<size_t>(n);
        }
        return Ok();
    }

  private:
    std::string caminho_;
    int fd_ = -1;
    uint64_t tamanho_ = 0;
    PfsTime modificacao_{};
};

}  // namespace

Resultado<std::unique_ptr<FonteConteudo>> AbrirArquivoPc(const std::string& caminho) {
    auto origem = std::make_unique<OrigemPc>();
    // On failure the object is destroyed here, closing any descriptor already opened.
    TS_PROPAGAR(origem->Abrir(caminho));
    return std::unique_ptr<FonteConteudo>(std::move(origem));
}

}  // namespace tessivar
