/*
 * Reads an entry's contents, either into memory or into a file on the PC. Both paths load the
 * inode, resolve its segments and let LerDados feed the bytes to a callback. Helpers return
 * failures with the entry's name as context, and the public methods report them and return false.
 */
#include "pfs/TEntrada.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"
#include "pfs/Conteudo.h"
#include "pfs/Inodes.h"
#include "pfs/TextosTamanho.h"

namespace tessivar {

namespace {

std::string Onde(const TEntrada& e) {
    return fmt::format("{} em {}", e.Nome, e.Particao->Nome);
}

// A PC file being written; removed again unless the copy completes.
class ArquivoPc {
  public:
    explicit ArquivoPc(std::string caminho) : caminho_(std::move(caminho)) {}
    ~ArquivoPc() {
        if (fd_ >= 0) ::close(fd_);
        // The criado_ test matters when open fails: whatever already lies at that path is then
        // left alone. Once open succeeds, an existing file has been truncated and is removed too
        // if the copy fails.
        if (!completo_ && criado_) ::unlink(caminho_.c_str());
    }
    Status Criar() {
        fd_ = ::open(caminho_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0)
            return Falha{fmt::format("não foi possível criar {}: {}", caminho_, std::strerror(errno))};
        criado_ = true;
        return Ok();
    }
    Status Escrever(std::span<const std::byte> bytes) {
        while (!bytes.empty()) {
            // write may take fewer bytes than asked, so the loop goes on with the remainder. A
            // call interrupted by a signal is repeated, while a result of zero counts as failure
            // and cannot loop forever.
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Falha{fmt::format("falha ao gravar {}: {}", caminho_, std::strerror(errno))};
            bytes = bytes.subspan(static_cast<size_t>(n));
        }
        return Ok();
    }
    Status Concluir() {
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the same descriptor again even
        // when close fails.
        fd_ = -1;
        if (::close(fd) != 0)
            return Falha{fmt::format("falha ao fechar {}: {}", caminho_, std::strerror(errno))};
        // Set only after close succeeds, since close can still report a write error; until then
        // the destructor removes the file.
        completo_ = true;
        return Ok();
    }

  private:
    std::string caminho_;
    int fd_ = -1;
    bool criado_ = false, completo_ = false;
};

Status Copiar(TEntrada& e, const std::string& caminho, const Progresso& progresso) {
    auto inode = CarregarInode(*e.Particao, e.Inode, e.SubParticao);
    if (!inode) return EmContexto(Onde(e), inode.falha());
    auto segmentos = LerSegmentos(*e.Particao, *inode);
    if (!segmentos) return EmContexto(Onde(e), segmentos.falha());
    // Created only once the inode and segments are known to be readable, so an entry that fails
    // earlier neither creates nor truncates a PC file.
    ArquivoPc arquivo(caminho);
    TS_PROPAGAR(arquivo.Criar());
    const auto escrever = [&](std::span<const std::byte> b) { return arquivo.Escrever(b); };
    if (auto s = LerDados(*e.Particao, *inode, *segmentos, escrever, progresso); !s)
        return EmContexto("copiando " + Onde(e), s.falha());
    return arquivo.Concluir();
}

}  // namespace

bool TEntrada::LerConteudo(std::vector<std::byte>& destino) {
    auto inode = CarregarInode(*Particao, Inode, SubParticao);
    if (!inode) {
        Particao->Relatar(EmContexto(Onde(*this), inode.falha()));
        return false;
    }
    auto segmentos = LerSegmentos(*Particao, *inode);
    if (!segmentos) {
        Particao->Relatar(EmContexto(Onde(*this), segmentos.falha()));
        return false;
    }
    const auto acrescentar = [&](std::span<const std::byte> b) {
        // Appends without clearing, so what destino held before stays in front, and a read that
        // fails midway leaves the bytes received so far.
        destino.insert(destino.end(), b.begin(), b.end());
        return Ok();
    };
    if (auto s = LerDados(*Particao, *inode, *segmentos, acrescentar, {}); !s) {
        Particao->Relatar(EmContexto(Onde(*this), s.falha()));
        return false;
    }
    return true;
}

bool TEntrada::CopiarParaArquivo(const std::string& caminho, const Progresso& progresso) {
    if (Tipo != kTipoArquivo) {
        Particao->HDD.Relato().Erro("A Entrada selecionada dever ser um arquivo !");
        return false;
    }
    if (auto s = Copiar(*this, caminho, progresso); !s) {
        Particao->Relatar(s.falha());
        return false;
    }
    return true;
}

std::string TEntrada::TextoTamanho() const {
    return TextoTamanhoEntrada(Tamanho);
}

}  // namespace tessivar
