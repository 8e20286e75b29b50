#include "cli/Sessao.h"

#include <fmt/format.h>

#include "cli/Sinais.h"
#include "pfs/TPasta.h"

namespace tessivar::cli {

Alvo LerAlvo(std::string_view texto) {
    const size_t dois = texto.find(':');
    if (dois == std::string_view::npos) return {std::string(texto), "/"};
    Alvo a{std::string(texto.substr(0, dois)), std::string(texto.substr(dois + 1))};
    if (a.caminho.empty()) a.caminho = "/";
    return a;
}

Sessao::Sessao(const std::string& disco, Acesso acesso, bool todasPfs) : hdd_(relator_) {
    hdd_.TodasPfs = todasPfs;
    InterromperComSinais(hdd_);
    aberta_ = hdd_.Abrir(disco, acesso);
}

TParticao* Sessao::Particao(const std::string& nome) {
    TParticao* p = hdd_.ProcurarParticao(nome);
    if (!p && !nome.empty() && nome[0] != '+') p = hdd_.ProcurarParticao("+" + nome);
    if (!p) relator_.Erro(fmt::format("A partição {} não existe em {}", nome, hdd_.Caminho()));
    return p;
}

TParticao* Sessao::ParticaoMontada(const std::string& nome, ModoLeitura raiz) {
    TParticao* p = Particao(nome);
    return p && p->Montar(raiz) ? p : nullptr;
}

std::unique_ptr<TPasta> Sessao::Pasta(TParticao& p, const std::string& caminho) {
    auto pasta = AbrirPasta(p, caminho);
    if (!pasta) {
        relator_.Erro(pasta.falha().texto);
        return nullptr;
    }
    return std::move(*pasta);
}

std::optional<EntradaLocalizada> Sessao::Entrada(TParticao& p, const std::string& caminho) {
    auto loc = LocalizarEntrada(p, caminho);
    if (!loc) {
        relator_.Erro(loc.falha().texto);
        return std::nullopt;
    }
    return std::move(*loc);
}

}  // namespace tessivar::cli
