/*
 * Opens the disk a command names and leads from there to its partitions, folders and entries. The
 * constructor arms the signals, resolves the path and opens the disk; callers check Aberta before
 * they go further. Lookups report their own failures through the shared relator_.
 */
#include "cli/Sessao.h"

#include "cli/DiscoDoComando.h"
#include "cli/Sinais.h"
#include "cli/TextosCli.h"
#include "disk/NomesParticao.h"
#include "pfs/particao/TPasta.h"
#include "texto/Legivel.h"

namespace tessivar::cli {

// Splits at the first colon only: "A:/b:c" gives partition "A" and path "/b:c", and "A:" gives the
// root.
Alvo LerAlvo(std::string_view texto) {
    const size_t dois = texto.find(':');
    if (dois == std::string_view::npos) return {std::string(texto), "/"};
    Alvo a{std::string(texto.substr(0, dois)), std::string(texto.substr(dois + 1))};
    if (a.caminho.empty()) a.caminho = "/";
    return a;
}

// relator_ is declared before hdd_, so it already exists when hdd_ is built on it.
Sessao::Sessao(const std::string& disco, Acesso acesso) : hdd_(relator_) {
    InterromperComSinais(hdd_);
    const auto caminho = DiscoDoComando(disco, acesso, relator_);
    // Without a path Abrir is not called; DiscoDoComando has already said why.
    aberta_ = caminho && hdd_.Abrir(*caminho, acesso);
    if (!aberta_ && hdd_.Recusa() == RecusaAbertura::DiscoVazio)
        relator_.Falhou(std::move(Falha(Codigo::DiscoSoZeros).Arquivo(disco)));
}

TParticao* Sessao::Particao(const std::string& nome) {
    // As typed, then as it was stored: cut to what a header holds, with the "+" of a user
    // partition.
    TParticao* p = hdd_.ProcurarParticao(nome);
    if (!p) p = hdd_.ProcurarParticao(CortarNaFronteira(nome, kApaMaxNome));
    // An empty name is kept out, as completing it could turn it into another name.
    if (!p && !nome.empty()) p = hdd_.ProcurarParticao(NomeParticao(nome));
    if (!p) relator_.Falhou(Falha(Codigo::ParticaoInexistente).Particao(nome).Arquivo(hdd_.Caminho()));
    return p;
}

TParticao* Sessao::ParticaoMontada(const std::string& nome, ModoLeitura raiz) {
    TParticao* p = Particao(nome);
    // A null p skips this test, since Particao has already reported it.
    if (p && !p->EhPfs()) {
        relator_.Falhou(Falha(Codigo::ParticaoSemPfs).Particao(p->Nome()).Valor(p->Tipo()));
        return nullptr;
    }
    return p && p->Montar(raiz) ? p : nullptr;
}

std::unique_ptr<TPasta> Sessao::Pasta(TParticao& p, const std::string& caminho, ModoLeitura modo) {
    auto pasta = AbrirPasta(p, caminho, modo);
    if (!pasta) {
        relator_.Falhou(pasta.falha());
        return nullptr;
    }
    return std::move(*pasta);
}

std::optional<EntradaLocalizada> Sessao::Entrada(TParticao& p, const std::string& caminho) {
    auto loc = LocalizarEntrada(p, caminho);
    if (!loc) {
        relator_.Falhou(loc.falha());
        return std::nullopt;
    }
    return std::move(*loc);
}

}  // namespace tessivar::cli
