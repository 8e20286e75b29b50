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

Contexto Onde(Etapa etapa, const TEntrada& e) {
    return std::move(Contexto(etapa).Nome(e.Nome).Particao(e.Particao->Nome()));
}

// A name beside the target that the copy is made under, short whatever the target's length (a
// name may be as long as names can be): ".tessivar-", at most 32 bytes of the name, a random part.
std::string NomeTemporario(const std::string& nome) {
    thread_local std::mt19937_64 sorteio{std::random_device{}()};
    return fmt::format(".tessivar-{}.{:08x}", nome.substr(0, 32), sorteio() & 0xFFFFFFFFu);
}

// Makes something under a free temporary name with `criar` (0, or the error number); the name.
// `naoCriado` names the failure of `criar`.
Resultado<std::string> CriarTemporario(const std::string& nome, const std::string& caminho, Codigo naoCriado,
                                       const std::function<int(const std::string&)>& criar) {
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        std::string temporario = NomeTemporario(nome);
        const int erro = criar(temporario);
        if (erro == 0) return temporario;
        if (erro != EEXIST) return FalhaDoSistema(naoCriado, caminho, erro);
    }
    return Falha(Codigo::SemNomeTemporario).Arquivo(caminho);
}

Falha NomeTomado(const std::string& caminho) {
    return std::move(Falha(Codigo::NomeTomadoNoPc).Arquivo(caminho));
}

// Whether the PC name may receive the copy, looked at without following it.
Status ConferirAlvo(const PastaPc& pasta, const std::string& nome, SobreNome sobre,
                    const std::string& caminho) {
    struct stat st {};
    if (::fstatat(pasta.fd, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        const int erro = errno;
        if (erro == ENOENT) return Ok();
        return FalhaDoSistema(Codigo::ItemPcIlegivel, caminho, erro);
    }
    if (sobre == SobreNome::Livre) return NomeTomado(caminho);
    if (S_ISDIR(st.st_mode)) return Falha(Codigo::PastaNoPc).Arquivo(caminho);
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return Falha(Codigo::ExisteNaoEhArquivoComum).Arquivo(caminho);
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
    return FalhaDoSistema(Codigo::ArquivoNaoSubstituido, caminho, erro);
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
        auto temporario =
            CriarTemporario(nome, caminho_, Codigo::ArquivoNaoCriado, [this](const std::string& t) {
                const int fd = ::openat(pasta_.fd, t.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
                if (fd < 0) return errno;
                fd_ = Descritor(fd);
                return 0;
            });
        if (!temporario) return temporario.falha();
        nome_ = *temporario;
        return Ok();
    }
    int Fd() const { return fd_.fd(); }
    Status Escrever(std::span<const std::byte> bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_.fd(), bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int erro = n < 0 ? errno : EIO;
                return FalhaDoSistema(Codigo::ArquivoNaoGravado, caminho_, erro);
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
            return FalhaDoSistema(Codigo::ArquivoNaoFechado, caminho_, erro);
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
    if (!inode) return EmContexto(Onde(Etapa::Entrada, e), inode.falha());
    auto segmentos = LerSegmentos(*e.Particao, *inode);
    if (!segmentos) return EmContexto(Onde(Etapa::Entrada, e), segmentos.falha());
    ArquivoTemporario arquivo(pasta, caminho);
    TS_PROPAGAR(arquivo.Criar(nome));
    const auto escrever = [&](std::span<const std::byte> b) { return arquivo.Escrever(b); };
    if (auto s = CopiarDados(*e.Particao, *inode, *segmentos, arquivo.Fd(), escrever, progresso); !s)
        return EmContexto(Onde(Etapa::Copiando, e), s.falha());
    return arquivo.Concluir(SegundosDe(inode->modifiedTime), nome, sobre);
}

// A link copied out as a PC symbolic link, made under a temporary name and put in place.
Status CopiarLink(const TEntrada& e, const PastaPc& pasta, const std::string& nome, SobreNome sobre,
                  const std::string& caminho) {
    auto temporario = CriarTemporario(nome, caminho, Codigo::LinkNaoCriado, [&](const std::string& t) {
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
        return Falha(Codigo::EntradaNaoEhArquivo);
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
        return FalhaDoSistema(Codigo::ArquivoNaoCriado, caminho, erro);
    }
    return CopiarParaPcEm(e, PastaPc{fd.fd(), pasta}, nome, SobreNome::Substituir, progresso);
}

Status CopiarParaArquivo(TEntrada& e, const std::string& caminho, const Progresso& progresso) {
    if (auto s = CopiarParaPc(e, caminho, progresso); !s) return e.Particao->Relatar(s.falha());
    return Ok();
}

}  // namespace tessivar
