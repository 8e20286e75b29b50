// The commands that only read: drives, parts, ls, get, df.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "cli/Barra.h"
#include "cli/Comandos.h"
#include "cli/Sinais.h"
#include "pc/CopiaPc.h"
#include "pc/NomesPc.h"
#include "drives/Unidades.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Nomes.h"
#include "pfs/registros/Registros.h"
#include "texto/Datas.h"
#include "texto/Discos.h"
#include "texto/Legivel.h"
#include "texto/TextosFalha.h"
#include "texto/TextosNucleo.h"

namespace tessivar::cli {

namespace {

void Linha(const std::string& texto) {
    std::fputs((texto + "\n").c_str(), stdout);
}

// A name from the disk as printed: on a terminal, control bytes are shown escaped (as `ls`
// does), so that a name cannot send escape sequences to it.
std::string NomeParaSaida(const std::string& nome) {
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return terminal ? Legivel(nome) : nome;
}

char LetraTipo(const TEntrada& e) {
    switch (e.Tipo) {
        case kTipoPasta:
            return 'd';
        case kTipoArquivo:
            return 'f';
        case kTipoLink:
            return 'l';
        default:
            return '?';
    }
}

void LinhaEntrada(const TEntrada& e, bool longo) {
    const std::string nome = NomeParaSaida(e.Nome);
    if (!longo) {
        Linha(e.Tipo == kTipoPasta ? nome + "/" : nome);
        return;
    }
    const std::string mostrado = e.Tipo == kTipoLink ? nome + " -> " + NomeParaSaida(e.Alvo) : nome;
    Linha(fmt::format("{} {:>12} {:>12} {} {} {}", LetraTipo(e), e.Tipo == kTipoPasta ? 0 : e.Tamanho,
                      e.Tipo == kTipoArquivo ? TextoTamanho(e) : "-", TextoDataHora(e.Criacao),
                      TextoDataHora(e.Modificacao), mostrado));
}

void ListarPasta(TPasta& pasta, bool longo) {
    for (int i = 2; i < pasta.Quantidade(); ++i) LinhaEntrada(pasta.Entrada(i), longo);
}

// Sizes and dates are read only for the long listing.
ModoLeitura ModoDaListagem(bool longo) {
    return longo ? ModoLeitura::Completa : ModoLeitura::NomesETipos;
}

Falha JaVisitada(const TParticao& p, const TPasta& pasta) {
    return std::move(Falha(Codigo::PastaRevisitada).Caminho(pasta.Caminho).Particao(p.Nome()));
}

bool ListarRecursivo(TParticao& p, TPasta& pasta, bool longo, PastasVisitadas& visitadas) {
    if (!visitadas.Visitar(pasta)) {
        p.Relatar(JaVisitada(p, pasta));
        return false;
    }
    Linha(fmt::format("{}:{}:", p.Nome(), NomeParaSaida(pasta.Caminho)));
    ListarPasta(pasta, longo);
    bool ok = true;
    for (int i = 2; i < pasta.Quantidade(); ++i) {
        if (pasta.Entrada(i).Tipo != kTipoPasta) continue;
        auto sub = pasta.Subpasta(pasta.Entrada(i));
        ok = p.LerPasta(*sub, ModoDaListagem(longo)) && ok;
        Linha("");
        if (sub->Quantidade() >= 2) ok = ListarRecursivo(p, *sub, longo, visitadas) && ok;
    }
    return ok;
}

// Copies a folder's content into an existing PC folder, as `cp -r` would.
class Copia {
  public:
    Copia(TParticao& p, RelatorCli& r) : p_(p), relator_(r), barra_(SaidaEhTerminal()) {}

    bool Arquivo(TEntrada& e, const std::filesystem::path& destino) {
        barra_.Iniciar(e.Nome, ZonasPara(static_cast<uint64_t>(e.Tamanho)));
        const Status s = CopiarParaPc(e, destino.string(), [this] { barra_.Avancar(); });
        barra_.Terminar();
        if (s) {
            ++copiados_;
            return true;
        }
        p_.Relatar(s.falha());
        return false;
    }

    bool Pasta(TPasta& pasta, const std::filesystem::path& destino) {
        if (!visitadas_.Visitar(pasta)) {
            relator_.Falhou(JaVisitada(p_, pasta));
            return false;
        }
        bool ok = true;
        for (int i = 2; i < pasta.Quantidade() && !p_.Disco().Interrompido(); ++i)
            ok = Entrada(pasta, pasta.Entrada(i), destino) && ok;
        return ok;
    }

    uint64_t Copiados() const { return copiados_; }

    bool Entrada(TPasta& pasta, TEntrada& e, const std::filesystem::path& destino) {
        const auto caminho = CaminhoNoPc(destino.string(), e.Nome);
        if (!caminho) {
            relator_.Erro(fmt::format("{} de {} não foi copiado: {}", pasta.CaminhoDe(e.Nome), p_.Nome(),
                                      TextoDaFalha(caminho.falha())));
            return false;
        }
        const std::filesystem::path alvo = *caminho;
        if (e.Tipo == kTipoArquivo || e.Tipo == kTipoLink) return Arquivo(e, alvo);
        if (e.Tipo != kTipoPasta) {
            relator_.Erro(fmt::format("{} de {} não foi copiado: a entrada não pode ser lida",
                                      pasta.CaminhoDe(e.Nome), p_.Nome()));
            return false;
        }
        std::error_code erro;
        std::filesystem::create_directory(alvo, erro);
        if (erro) {
            relator_.Erro(
                fmt::format("não foi possível criar a pasta {}: {}", alvo.string(), erro.message()));
            return false;
        }
        auto sub = pasta.Subpasta(e);
        const bool lida = static_cast<bool>(p_.LerPasta(*sub));
        return Pasta(*sub, alvo) && lida;
    }

  private:
    TParticao& p_;
    RelatorCli& relator_;
    Barra barra_;
    PastasVisitadas visitadas_;
    uint64_t copiados_ = 0;
};

}  // namespace

int CmdDrives(bool json) {
    const std::vector<DiscoListado> discos = ListarUnidades();
    if (json) {
        EscritorJson escritor;
        DiscosEmJson(escritor, discos);
        Linha(escritor.Texto());
        return kSucesso;
    }
    for (const auto& d : discos) Linha(fmt::format("{}\t{}", d.caminho, NomeParaSaida(DescricaoDoDisco(d))));
    return kSucesso;
}

namespace {

// What a listed partition is: "usuário", "sistema" (its name begins with "__"), or its type.
std::string Tipo(const TParticao& p) {
    if (!p.EhPfs()) return TextoTipoApa(p.Tipo());
    return p.EhSistema() ? "sistema" : "usuário";
}

// What the other headers of the chain are.
std::string Marca(const ApaHeader& h, uint32_t setor) {
    if (setor == 0) return "[mapa]";
    if (h.EhVazio()) return "[livre]";
    if (h.flags == 1)
        return fmt::format("[sub-partição {} de {}]", static_cast<uint32_t>(h.subIndex),
                           static_cast<uint32_t>(h.mainStart));
    return "[outro]";
}

}  // namespace

int CmdParts(const std::string& disco, const Opcoes& o) {
    Sessao s(disco, Acesso::SomenteLeitura);
    if (!s.Aberta()) return kFalha;
    size_t indice = 0;
    for (const auto& c : s.Hdd().Cabecalhos()) {
        if (c.mantido) {
            TParticao& p = s.Hdd().Particao(static_cast<int>(indice++));
            Linha(fmt::format("{}\t{}\t{}\t{}\t{}\t{}", NomeParaSaida(p.Nome()), c.setor, p.BytesPedaco(0),
                              static_cast<int>(p.QtdSub()), TextoTamanhoTotal(p), Tipo(p)));
        } else if (o.todas) {
            const auto& h = c.cabecalho;
            Linha(fmt::format("{}\t{}\t{}\t{}\t-\t{}", h.Nome().empty() ? "-" : NomeParaSaida(h.Nome()),
                              c.setor, uint64_t{h.length} * 512, static_cast<uint32_t>(h.subCount) & 0xFF,
                              Marca(h, c.setor)));
        }
    }
    return kSucesso;
}

int CmdLs(const std::string& disco, const std::string& alvoTexto, bool longo, bool recursivo) {
    Sessao s(disco, Acesso::SomenteLeitura);
    const Alvo alvo = LerAlvo(alvoTexto);
    // The folder listed is read on its own: mounting reads none of the root's entries.
    TParticao* p = s.Aberta() ? s.ParticaoMontada(alvo.particao) : nullptr;
    if (!p) return kFalha;
    const ModoLeitura modo = ModoDaListagem(longo);
    auto pasta = AbrirPasta(*p, alvo.caminho, modo);
    if (!pasta) {
        // A file's path lists that file.
        auto loc = LocalizarEntrada(*p, alvo.caminho);
        if (!loc || loc->entrada->Tipo == kTipoPasta) {
            s.Relato().Falhou(pasta.falha());
            return kFalha;
        }
        LinhaEntrada(*loc->entrada, longo);
        return kSucesso;
    }
    PastasVisitadas visitadas;
    const bool ok =
        recursivo ? ListarRecursivo(*p, **pasta, longo, visitadas) : (ListarPasta(**pasta, longo), true);
    return ok && s.Relato().Erros() == 0 ? kSucesso : kFalha;
}

int CmdGet(const std::string& disco, const std::string& alvoTexto, const std::string& destino) {
    Sessao s(disco, Acesso::SomenteLeitura);
    const Alvo alvo = LerAlvo(alvoTexto);
    TParticao* p = s.Aberta() ? s.ParticaoMontada(alvo.particao) : nullptr;
    if (!p) return kFalha;
    std::error_code erro;
    std::filesystem::create_directories(destino, erro);
    if (!std::filesystem::is_directory(destino)) {
        s.Erro(fmt::format("{} não é uma pasta do PC", destino));
        return kFalha;
    }
    Copia copia(*p, s.Relato());
    bool ok;
    if (NormalizarCaminho(alvo.caminho) == "/") {
        auto raiz = s.Pasta(*p, "/", ModoLeitura::Completa);
        if (!raiz) return kFalha;
        ok = copia.Pasta(*raiz, destino);
    } else {
        auto loc = s.Entrada(*p, alvo.caminho);
        if (!loc) return kFalha;
        ok = copia.Entrada(*loc->pasta, *loc->entrada, destino);
    }
    if (SinalRecebido()) {
        s.Erro(fmt::format("interrompido: {} arquivo(s) copiados; o que estava em cópia foi descartado",
                           copia.Copiados()));
        return StatusDoSinal();
    }
    return ok && s.Relato().Erros() == 0 ? kSucesso : kFalha;
}

int CmdDf(const std::string& disco) {
    Sessao s(disco, Acesso::SomenteLeitura);
    if (!s.Aberta()) return kFalha;
    for (int i = 0; i < s.Hdd().Quantidade(); ++i) {
        TParticao& p = s.Hdd().Particao(i);
        if (!p.EhPfs()) {
            Linha(fmt::format("{}\t{}: sem sistema de arquivos PFS", NomeParaSaida(p.Nome()), TextoTipoApa(p.Tipo())));
            continue;
        }
        if (!p.Montar()) {
            Linha(fmt::format("{}\tindisponível: {}", NomeParaSaida(p.Nome()),
                              p.Motivo() ? TextoDaFalha(*p.Motivo()) : std::string()));
            continue;
        }
        const uint64_t total = p.TamanhoTotal();
        const int64_t livre = p.TamanhoLivre();
        Linha(fmt::format("{}\t{}\t{}\t{}\t{}\t{}", NomeParaSaida(p.Nome()), total,
                          static_cast<int64_t>(total) - livre, livre, TextoTamanhoTotal(p),
                          TextoTamanhoLivre(p)));
    }
    return s.Relato().Erros() == 0 ? kSucesso : kFalha;
}

}  // namespace tessivar::cli
