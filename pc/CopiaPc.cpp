// Copying entries out to PC files.
#include "pc/CopiaPc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <utility>

#include <fmt/format.h>

#include "pc/Descritor.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Inodes.h"
#include "pfs/zonas/Conteudo.h"

namespace tessivar {

namespace {

std::string Onde(const TEntrada& e) {
    return fmt::format("{} em {}", e.Nome, e.Particao->Nome());
}

// A name beside the target that the copy is made under, short whatever the target's length (a
// name may be as long as names can be): ".tessivar-", at most 32 bytes of the name, a random part.
std::string NomeTemporario(const std::string& nome) {
    thread_local std::mt19937_64 sorteio{std::random_device{}()};
    return fmt::format(".tessivar-{}.{:08x}", nome.substr(0, 32), sorteio() & 0xFFFFFFFFu);
}

// Makes something under a free temporary name with `criar` (0, or the error number); the name.
Resultado<std::string> CriarTemporario(const std::string& nome, const std::string& caminho,
                                       const std::function<int(const std::string&)>& criar) {
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        std::string temporario = NomeTemporario(nome);
        const int erro = criar(temporario);
        if (erro == 0) return temporario;
        if (erro != EEXIST)
            return FalhaDoSistema(fmt::format("não foi possível criar {}: {}", caminho, std::strerror(erro)),
                                  erro);
    }
    return Falha{fmt::format("não foi possível criar {}: nenhum nome temporário livre", caminho)};
}

Falha NomeTomado(const std::string& caminho) {
    return Falha{fmt::format("{} já existe no PC; nada foi gravado", caminho), Codigo::NomeExistente};
}

// Whether the PC name may receive the copy, looked at without following it.
Status ConferirAlvo(const PastaPc& pasta, const std::string& nome, SobreNome sobre,
                    const std::string& caminho) {
    struct stat st {};
    if (::fstatat(pasta.fd, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        const int erro = errno;
        if (erro == ENOENT) return Ok();
        return FalhaDoSistema(fmt::format("{}: {}", caminho, std::strerror(erro)), erro);
    }
    if (sobre == SobreNome::Livre) return NomeTomado(caminho);
    if (S_ISDIR(st.st_mode))
        return Falha{fmt::format("{} é uma pasta do PC; nada foi gravado", caminho), Codigo::NomeExistente};
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return Falha{fmt::format("{} existe e não é um arquivo comum; nada foi gravado", caminho),
                     Codigo::NomeExistente};
    return Ok();
}

// Gives the temporary entry the target's name: over a PC file or link there (Substituir), or
// only while the name is free (Livre: a name taken since it was looked at is not replaced).
Status PorNoLugar(const PastaPc& pasta, const std::string& temporario, const std::string& nome,
                  SobreNome sobre, const std::string& caminho) {
    int erro = 0;
    if (sobre == SobreNome::Substituir) {
        if (::renameat(pasta.fd, temporario.c_str(), pasta.fd, nome.c_str()) == 0) return Ok();
        erro = errno;
    } else {
        if (::renameat2(pasta.fd, temporario.c_str(), pasta.fd, nome.c_str(), RENAME_NOREPLACE) == 0)
            return Ok();
        erro = errno;
        if (erro == EINVAL || erro == ENOSYS) {
            // A file system without an exclusive rename: a second link is made only on a free name.
            if (::linkat(pasta.fd, temporario.c_str(), pasta.fd, nome.c_str(), 0) == 0) {
                ::unlinkat(pasta.fd, temporario.c_str(), 0);
                return Ok();
            }
            erro = errno;
        }
        if (erro == EEXIST) return NomeTomado(caminho);
    }
    return FalhaDoSistema(fmt::format("não foi possível gravar {}: {}", caminho, std::strerror(erro)), erro);
}

// A PC file being written under a temporary name in its folder; removed unless put in place.
class ArquivoTemporario {
  public:
    ArquivoTemporario(const PastaPc& pasta, std::string caminho)
        : pasta_(pasta), caminho_(std::move(caminho)) {}
    ~ArquivoTemporario() {
        fd_ = Descritor();
        if (!nome_.empty() && !colocado_) ::unlinkat(pasta_.fd, nome_.c_str(), 0);
    }
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;

    // A new file; the kernel gives it the permissions the umask leaves of 0666.
    Status Criar(const std::string& nome) {
        auto temporario = CriarTemporario(nome, caminho_, [this](const std::string& t) {
            const int fd =
                ::openat(pasta_.fd, t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0) return errno;
            fd_ = Descritor(fd);
            return 0;
        });
        if (!temporario) return temporario.falha();
        nome_ = *temporario;
        return Ok();
    }
    Status Escrever(std::span<const std::byte> bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_.fd(), bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int erro = n < 0 ? errno : EIO;
                return FalhaDeTransferencia(
                    fmt::format("falha ao gravar {}: {}", caminho_, std::strerror(erro)), erro);
            }
            bytes = bytes.subspan(static_cast<size_t>(n));
        }
        return Ok();
    }
    // Closes the file with the modification time given (when there is one) and puts it in place.
    Status Concluir(std::optional<int64_t> modificacao, const std::string& nome, SobreNome sobre) {
        if (modificacao) {
            const timespec tempos[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(*modificacao), 0}};
            (void)::futimens(fd_.fd(), tempos);
        }
        if (::close(fd_.Soltar()) != 0) {
            const int erro = errno;
            return FalhaDeTransferencia(fmt::format("falha ao fechar {}: {}", caminho_, std::strerror(erro)),
                                        erro);
        }
        TS_PROPAGAR(PorNoLugar(pasta_, nome_, nome, sobre, caminho_));
        colocado_ = true;
        return Ok();
    }

  private:
    const PastaPc& pasta_;
    std::string caminho_;
    std::string nome_;
    Descritor fd_;
    bool colocado_ = false;
};

Status CopiarArquivo(TEntrada& e, const PastaPc& pasta, const std::string& nome, SobreNome sobre,
                     const std::string& caminho, const Progresso& progresso) {
    auto inode = CarregarInode(*e.Particao, e.Inode, e.SubParticao);
    if (!inode) return EmContexto(Onde(e), inode.falha());
    auto segmentos = LerSegmentos(*e.Particao, *inode);
    if (!segmentos) return EmContexto(Onde(e), segmentos.falha());
    ArquivoTemporario arquivo(pasta, caminho);
    TS_PROPAGAR(arquivo.Criar(nome));
    const auto escrever = [&](std::span<const std::byte> b) { return arquivo.Escrever(b); };
    if (auto s = LerDados(*e.Particao, *inode, *segmentos, escrever, progresso); !s)
        return EmContexto("copiando " + Onde(e), s.falha());
    return arquivo.Concluir(SegundosDe(inode->modifiedTime), nome, sobre);
}

// A link copied out as a PC symbolic link, made under a temporary name and put in place.
Status CopiarLink(const TEntrada& e, const PastaPc& pasta, const std::string& nome, SobreNome sobre,
                  const std::string& caminho) {
    auto temporario = CriarTemporario(nome, caminho, [&](const std::string& t) {
        return ::symlinkat(e.Alvo.c_str(), pasta.fd, t.c_str()) == 0 ? 0 : errno;
    });
    if (!temporario) return temporario.falha();
    Status s = PorNoLugar(pasta, *temporario, nome, sobre, caminho);
    if (!s) ::unlinkat(pasta.fd, temporario->c_str(), 0);
    return s;
}

}  // namespace

Status CopiarParaPcEm(TEntrada& e, const PastaPc& pasta, const std::string& nome, SobreNome sobre,
                      const Progresso& progresso) {
    const ExclusaoDisco exclusao(e.Particao->Disco());
    if (e.Tipo != TipoEntrada::Link && e.Tipo != TipoEntrada::Arquivo)
        return Falha{"A Entrada selecionada dever ser um arquivo !", Codigo::Recusado};
    const std::string caminho = JuntarCaminho(pasta.caminho, nome);
    TS_PROPAGAR(ConferirAlvo(pasta, nome, sobre, caminho));
    if (e.Tipo == TipoEntrada::Link) return CopiarLink(e, pasta, nome, sobre, caminho);
    return CopiarArquivo(e, pasta, nome, sobre, caminho, progresso);
}

Status CopiarParaPc(TEntrada& e, const std::string& caminho, const Progresso& progresso) {
    const ExclusaoDisco exclusao(e.Particao->Disco());
    const size_t barra = caminho.find_last_of('/');
    const std::string pasta = barra == std::string::npos ? "." : barra == 0 ? "/" : caminho.substr(0, barra);
    const std::string nome = barra == std::string::npos ? caminho : caminho.substr(barra + 1);
    const Descritor fd(::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Aberto()) {
        const int erro = errno;
        return FalhaDoSistema(fmt::format("não foi possível criar {}: {}", caminho, std::strerror(erro)),
                              erro);
    }
    return CopiarParaPcEm(e, PastaPc{fd.fd(), pasta}, nome, SobreNome::Substituir, progresso);
}

Status CopiarParaArquivo(TEntrada& e, const std::string& caminho, const Progresso& progresso) {
    if (auto s = CopiarParaPc(e, caminho, progresso); !s) return e.Particao->Relatar(s.falha());
    return Ok();
}

}  // namespace tessivar
