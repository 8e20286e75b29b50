#include "cli/Sessao.h"

#include <fmt/format.h>

namespace tessivar::cli {

Alvo LerAlvo(std::string_view texto) {
    const size_t dois = texto.find(':');
    if (dois == std::string_view::npos) return {std::string(texto), "/"};
    Alvo a{std::string(texto.substr(0, dois)), std::string(texto.substr(dois + 1))};
    if (a.caminho.empty()) a.caminho = "/";
    return a;
}

bool Sessao::Abrir(const std::string& disco, Acesso acesso, bool todasPfs) {
    hdd_.TodasPfs = todasPfs;
    return hdd_.Abrir(disco, acesso);
}

TParticao* Sessao::Particao(const std::string& nome) {
    TParticao* p = hdd_.ProcurarParticao(nome);
    if (!p && !nome.empty() && nome[0] != '+') p = hdd_.ProcurarParticao("+" + nome);
    if (!p) {
        relator_.Erro(fmt::format("A partição {} não existe em {}", nome, hdd_.Caminho()));
        return nullptr;
    }
    return p->Montar() ? p : nullptr;
}

}  // namespace tessivar::cli
