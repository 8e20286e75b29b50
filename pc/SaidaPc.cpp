// Copying entries out to a PC folder, folders with everything below them.
#include "pc/SaidaPc.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>

#include <fmt/format.h>

#include "pc/CopiaPc.h"
#include "pc/Descritor.h"
#include "pc/NomesPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Nomes.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

namespace {

bool EhArquivo(const TEntrada& e) {
    return e.Tipo == TipoEntrada::Arquivo || e.Tipo == TipoEntrada::Link;
}

// Reports, through the entry's partition, a failure of the entry at its path in `pasta`.
void Relatar(const TPasta& pasta, const TEntrada& e, Falha f) {
    if (f.caminho.empty()) f.caminho = pasta.CaminhoDe(e.Nome);
    e.Particao->Relatar(std::move(f));
}

class Planejador {
  public:
    explicit Planejador(PlanoSaida& plano) : plano_(plano) {}

    // The chosen entries of `pasta`, copied into the folder step `pai`. Of two records of one
    // name only the first is copied: the console serves that one.
    void Entradas(TPasta& pasta, const std::vector<TEntrada*>& entradas, int pai) {
        std::unordered_map<std::string, const TEntrada*> primeiras;
        for (const TEntrada& e : pasta.Filhas()) primeiras.emplace(e.Nome, &e);
        for (TEntrada* e : entradas) {
            if (const auto it = primeiras.find(e->Nome); it != primeiras.end() && it->second != e) {
                Falhou(pasta, *e,
                       std::move(Falha(Codigo::RegistroRepetido)
                                     .Nome(e->Nome)
                                     .Caminho(pasta.Caminho)
                                     .Particao(e->Particao->Nome())));
                continue;
            }
            Entrada(pasta, *e, pai);
        }
    }

  private:
    void Entrada(TPasta& pasta, TEntrada& e, int pai) {
        if (auto s = ValidarNomeLocal(e.Nome); !s) return Falhou(pasta, e, s.falha());
        if (EhArquivo(e)) {
            plano_.passos.push_back({&e, pai});
            ++plano_.arquivos;
            if (e.Tipo == TipoEntrada::Arquivo) plano_.bytes += static_cast<uint64_t>(e.Tamanho);
            return;
        }
        if (e.Tipo != TipoEntrada::Pasta)
            return Falhou(pasta, e,
                          std::move(Falha(Codigo::EntradaIlegivelNaoCopiada)
                                        .Caminho(pasta.CaminhoDe(e.Nome))
                                        .Particao(e.Particao->Nome())));
        auto sub = pasta.Subpasta(e);
        if (!visitadas_.Visitar(*sub))
            return Falhou(
                pasta, e,
                std::move(Falha(Codigo::PastaRevisitada).Caminho(sub->Caminho).Particao(e.Particao->Nome())));
        // A folder that cannot be read is reported by the read; what it lists is still copied.
        if (!e.Particao->LerPasta(*sub)) ++plano_.falhas;
        const int indice = static_cast<int>(plano_.passos.size());
        plano_.passos.push_back({&e, pai});
        TPasta& lida = *plano_.pastas.emplace_back(std::move(sub));
        std::vector<TEntrada*> filhas;
        for (TEntrada& f : lida.Filhas()) filhas.push_back(&f);
        Entradas(lida, filhas, indice);
    }

    void Falhou(const TPasta& pasta, const TEntrada& e, Falha f) {
        Relatar(pasta, e, std::move(f));
        ++plano_.falhas;
    }

    PlanoSaida& plano_;
    PastasVisitadas visitadas_;
};

// What holds a PC name in a folder, without following it; nothing when the name is free.
Resultado<std::optional<ExistenteNoPc>> NoPc(const PastaPc& pasta, const std::string& nome) {
    struct stat st {};
    if (::fstatat(pasta.fd, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        const int erro = errno;
        if (erro == ENOENT) return std::optional<ExistenteNoPc>();
        return FalhaDoSistema(Codigo::ItemPcIlegivel, JuntarCaminho(pasta.caminho, nome), erro);
    }
    return std::optional<ExistenteNoPc>(ExistenteNoPc{JuntarCaminho(pasta.caminho, nome), S_ISDIR(st.st_mode),
                                                      static_cast<uint64_t>(st.st_size),
                                                      static_cast<int64_t>(st.st_mtim.tv_sec)});
}

// A name free in the PC folder, made from `nome` as the add keeps both files.
std::string NomeLivreNoPc(const PastaPc& pasta, const std::string& nome) {
    return NomeLivre(nome, [&](const std::string& n) {
        struct stat st {};
        return ::fstatat(pasta.fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
    });
}

// A folder step as the copy left it: open to receive what is below it, or not (and why).
struct PastaFeita {
    int indice;
    PastaPc pasta{-1, {}};
    Descritor fd;
    bool pulada = false;  // by the caller's choice; else, when not open, it failed
};

class Execucao {
  public:
    Execucao(const PlanoSaida& plano, Existente existente, const ObservadorSaida& o)
        : plano_(plano), existente_(existente), o_(o) {}

    ResumoSaida Executar(const std::string& destino) {
        if (plano_.passos.empty()) return r_;
        TParticao& particao = *plano_.passos.front().entrada->Particao;
        const ExclusaoDisco exclusao(particao.Disco());
        Descritor raiz(::open(destino.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!raiz.Aberto()) {
            const int erro = errno;
            particao.Relatar(FalhaDoSistema(Codigo::PastaPcNaoAbre, destino, erro));
            r_.naoCopiados = plano_.arquivos;
            return r_;
        }
        const PastaPc pastaRaiz{raiz.fd(), destino};
        for (size_t i = 0; i < plano_.passos.size(); ++i) {
            const PlanoSaida::Passo& passo = plano_.passos[i];
            TEntrada& e = *passo.entrada;
            if (particao.Disco().Interrompido()) {
                r_.cancelado = true;
                r_.naoCopiados += ArquivosDesde(i);
                break;
            }
            // The folder step it goes into is the last one made that is still open to it.
            while (!feitas_.empty() && feitas_.back().indice != passo.pai) feitas_.pop_back();
            const PastaFeita* pai = feitas_.empty() ? nullptr : &feitas_.back();
            if (pai && !pai->fd.Aberto()) {
                if (EhArquivo(e)) ++(pai->pulada ? r_.pulados : r_.naoCopiados);
                if (!EhArquivo(e))
                    feitas_.push_back({static_cast<int>(i), {-1, {}}, Descritor(), pai->pulada});
                continue;
            }
            const PastaPc onde = pai ? pai->pasta : pastaRaiz;
            if (EhArquivo(e)) {
                if (!CopiarArquivo(onde, e)) {
                    r_.naoCopiados += ArquivosDesde(i + 1);
                    break;
                }
            } else {
                CriarPasta(onde, e, static_cast<int>(i));
            }
        }
        return r_;
    }

  private:
    uint64_t ArquivosDesde(size_t i) const {
        uint64_t n = 0;
        for (; i < plano_.passos.size(); ++i) n += EhArquivo(*plano_.passos[i].entrada) ? 1 : 0;
        return n;
    }

    Existente Escolher(const TEntrada& e, const ExistenteNoPc& pc) {
        if (todos_) return *todos_;
        if (!o_.conflito) return existente_;
        const RespostaConflito resposta = o_.conflito(ConflitoSaida{e, pc});
        if (resposta.paraTodos) todos_ = resposta.escolha;
        return resposta.escolha;
    }

    void Falhou(const TEntrada& e, Falha f) {
        e.Particao->Relatar(std::move(f));
        ++r_.falhas;
    }

    // False when the copy was cancelled: nothing more is copied.
    bool CopiarArquivo(const PastaPc& pasta, TEntrada& e) {
        std::string nome = e.Nome;
        SobreNome sobre = SobreNome::Livre;
        auto existente = NoPc(pasta, nome);
        if (!existente) {
            Falhou(e, existente.falha());
            return true;
        }
        if (*existente) {
            switch (Escolher(e, **existente)) {
                case Existente::Pular:
                    ++r_.pulados;
                    return true;
                case Existente::ManterOsDois:
                    nome = NomeLivreNoPc(pasta, nome);
                    break;
                case Existente::Substituir:
                    sobre = SobreNome::Substituir;
                    break;
                case Existente::Recusar:
                    break;  // the copy fails on the taken name
            }
        }
        if (o_.copiar && !o_.copiar(e, JuntarCaminho(pasta.caminho, nome))) {
            ++r_.deixados;
            return true;
        }
        if (o_.inicio)
            o_.inicio(e, e.Tipo == TipoEntrada::Arquivo ? ZonasPara(static_cast<uint64_t>(e.Tamanho)) : 0);
        const Status s = CopiarParaPcEm(e, pasta, nome, sobre, o_.passo);
        if (o_.fim) o_.fim();
        if (s) {
            ++r_.copiados;
            return true;
        }
        if (s.falha().codigo == Codigo::Cancelado) {
            r_.cancelado = true;
            r_.naoCopiados += 1;
            return false;
        }
        Falhou(e, s.falha());
        return true;
    }

    // Makes (or finds) the PC folder of a folder step and keeps it open for what is below it.
    void CriarPasta(const PastaPc& pasta, const TEntrada& e, int indice) {
        PastaFeita feita{indice, {-1, {}}, Descritor(), false};
        std::string nome = e.Nome;
        auto existente = NoPc(pasta, nome);
        if (!existente) {
            Falhou(e, existente.falha());
        } else if (*existente && !(*existente)->pasta) {
            // A file, a link or a special file holds the name: never replaced by a folder, never
            // followed.
            switch (Escolher(e, **existente)) {
                case Existente::Pular:
                    feita.pulada = true;
                    break;
                case Existente::ManterOsDois:
                    nome = NomeLivreNoPc(pasta, nome);
                    Abrir(pasta, e, nome, feita);
                    break;
                case Existente::Substituir:
                case Existente::Recusar:
                    Falhou(e, std::move(Falha(Codigo::NaoEhPastaNoPc).Arquivo((*existente)->caminho)));
                    break;
            }
        } else {
            Abrir(pasta, e, nome, feita);
        }
        feitas_.push_back(std::move(feita));
    }

    // A PC folder of that name, made when there is none, opened without following a link.
    void Abrir(const PastaPc& pasta, const TEntrada& e, const std::string& nome, PastaFeita& feita) {
        const std::string caminho = JuntarCaminho(pasta.caminho, nome);
        const bool feitaAgora = ::mkdirat(pasta.fd, nome.c_str(), 0777) == 0;
        if (!feitaAgora && errno != EEXIST) {
            const int erro = errno;
            Falhou(e, FalhaDoSistema(Codigo::PastaPcNaoCriada, caminho, erro));
            return;
        }
        Descritor fd(::openat(pasta.fd, nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.Aberto()) {
            const int erro = errno;
            Falhou(e, FalhaDoSistema(Codigo::PastaPcNaoAbre, caminho, erro));
            return;
        }
        if (feitaAgora) ++r_.pastas;
        feita.pasta = PastaPc{fd.fd(), caminho};
        feita.fd = std::move(fd);
    }

    const PlanoSaida& plano_;
    Existente existente_;
    const ObservadorSaida& o_;
    std::optional<Existente> todos_;
    std::vector<PastaFeita> feitas_;
    ResumoSaida r_;
};

}  // namespace

PlanoSaida PlanejarSaida(TPasta& origem, const std::vector<TEntrada*>& entradas) {
    const ExclusaoDisco exclusao(origem.Particao->Disco());
    PlanoSaida plano;
    Planejador(plano).Entradas(origem, entradas, -1);
    return plano;
}

ResumoSaida ExecutarSaida(const PlanoSaida& plano, const std::string& destino, Existente existente,
                          const ObservadorSaida& observador) {
    ResumoSaida r = Execucao(plano, existente, observador).Executar(destino);
    r.falhas += plano.falhas;
    return r;
}

ResumoSaida CopiarParaPasta(TPasta& origem, const std::vector<TEntrada*>& entradas,
                            const std::string& destino, Existente existente,
                            const ObservadorSaida& observador) {
    const ExclusaoDisco exclusao(origem.Particao->Disco());
    return ExecutarSaida(PlanejarSaida(origem, entradas), destino, existente, observador);
}

}  // namespace tessivar
