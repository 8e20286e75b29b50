// The commands that only read: drives, parts, ls, get, df.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <fmt/format.h>

#include "cli/Barra.h"
#include "cli/Comandos.h"
#include "cli/Sinais.h"
#include "drives/Unidades.h"
#include "pc/SaidaPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Nomes.h"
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
        case TipoEntrada::Pasta:
            return 'd';
        case TipoEntrada::Arquivo:
            return 'f';
        case TipoEntrada::Link:
            return 'l';
        default:
            return '?';
    }
}

// Where a name stands among records of one folder that share it (a damaged folder).
enum class Repetido { Nao, Primeiro, Outro };

// After the name, a mark for one that another record of the folder holds too: the console opens
// only the first of them.
std::string MarcaDeRepetido(Repetido r) {
    switch (r) {
        case Repetido::Nao:
            return "";
        case Repetido::Primeiro:
            return "  [nome repetido: o console abre este]";
        case Repetido::Outro:
            return "  [nome repetido: o console não abre este]";
    }
    return "";
}

void LinhaEntrada(const TEntrada& e, bool longo, Repetido repetido = Repetido::Nao) {
    const std::string nome = NomeParaSaida(e.Nome);
    if (!longo) {
        Linha((e.Tipo == TipoEntrada::Pasta ? nome + "/" : nome) + MarcaDeRepetido(repetido));
        return;
    }
    const std::string mostrado = e.Tipo == TipoEntrada::Link ? nome + " -> " + NomeParaSaida(e.Alvo) : nome;
    Linha(fmt::format("{} {:>12} {:>12} {} {} {}{}", LetraTipo(e),
                      e.Tipo == TipoEntrada::Pasta ? 0 : e.Tamanho,
                      e.Tipo == TipoEntrada::Arquivo ? TextoTamanho(e) : "-", TextoDataHora(e.Criacao),
                      TextoDataHora(e.Modificacao), mostrado, MarcaDeRepetido(repetido)));
}

void ListarPasta(TPasta& pasta, bool longo) {
    std::map<std::string, int> vezes;
    for (const TEntrada& e : pasta.Filhas()) ++vezes[e.Nome];
    std::set<std::string> vistos;
    for (const TEntrada& e : pasta.Filhas()) {
        const Repetido r = vezes[e.Nome] < 2              ? Repetido::Nao
                           : vistos.insert(e.Nome).second ? Repetido::Primeiro
                                                          : Repetido::Outro;
        LinhaEntrada(e, longo, r);
    }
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
    for (const TEntrada& e : pasta.Filhas()) {
        if (e.Tipo != TipoEntrada::Pasta) continue;
        auto sub = pasta.Subpasta(e);
        ok = p.LerPasta(*sub, ModoDaListagem(longo)) && ok;
        Linha("");
        if (sub->Quantidade() >= 2) ok = ListarRecursivo(p, *sub, longo, visitadas) && ok;
    }
    return ok;
}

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
        if (!loc || loc->entrada->Tipo == TipoEntrada::Pasta) {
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

int CmdGet(const std::string& disco, const std::string& alvoTexto, const std::string& destino,
           Existente existente) {
    Sessao s(disco, Acesso::SomenteLeitura);
    const Alvo alvo = LerAlvo(alvoTexto);
    TParticao* p = s.Aberta() ? s.ParticaoMontada(alvo.particao) : nullptr;
    if (!p) return kFalha;
    std::error_code erro;
    std::filesystem::create_directories(destino, erro);
    if (!std::filesystem::is_directory(destino)) {
        // A name taken by something else, or a folder that could not be made.
        const bool existe = std::filesystem::exists(std::filesystem::symlink_status(destino));
        s.Relato().Falhou(existe ? std::move(Falha(Codigo::DestinoNaoEhPastaPc).Arquivo(destino))
                                 : FalhaDoSistema(Codigo::PastaPcNaoCriada, destino, erro.value()));
        return kFalha;
    }
    // The root's content goes into DEST; any other entry goes into DEST under its name.
    std::unique_ptr<TPasta> raiz;
    std::optional<EntradaLocalizada> loc;
    std::vector<TEntrada*> entradas;
    if (NormalizarCaminho(alvo.caminho) == "/") {
        raiz = s.Pasta(*p, "/", ModoLeitura::Completa);
        if (!raiz) return kFalha;
        for (TEntrada& e : raiz->Filhas()) entradas.push_back(&e);
    } else {
        loc = s.Entrada(*p, alvo.caminho);
        if (!loc) return kFalha;
        entradas.push_back(loc->entrada);
    }
    Barra barra(SaidaEhTerminal());
    ObservadorSaida observador;
    observador.inicio = [&](const TEntrada& e, uint64_t passos) { barra.Iniciar(e.Nome, passos); };
    observador.passo = [&] { barra.Avancar(); };
    observador.fim = [&] { barra.Terminar(); };
    const ResumoSaida r =
        CopiarParaPasta(raiz ? *raiz : *loc->pasta, entradas, destino, existente, observador);
    if (SinalRecebido()) {
        s.Erro(fmt::format("interrompido: {} arquivo(s) copiados; o que estava em cópia foi descartado",
                           r.copiados));
        return StatusDoSinal();
    }
    return r.Ok() && s.Relato().Erros() == 0 ? kSucesso : kFalha;
}

int CmdDf(const std::string& disco) {
    Sessao s(disco, Acesso::SomenteLeitura);
    if (!s.Aberta()) return kFalha;
    for (int i = 0; i < s.Hdd().Quantidade(); ++i) {
        TParticao& p = s.Hdd().Particao(i);
        if (!p.EhPfs()) {
            Linha(fmt::format("{}\t{}: sem sistema de arquivos PFS", NomeParaSaida(p.Nome()),
                              TextoTipoApa(p.Tipo())));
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
