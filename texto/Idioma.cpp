#include "texto/Idioma.h"

#include <atomic>
#include <cstdlib>
#include <string>

namespace tessivar {

namespace {

std::atomic<Idioma> idiomaAtual{Idioma::Portugues};

// The value of an environment variable, empty when it is unset.
std::string_view Variavel(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? std::string_view(v) : std::string_view();
}

// The locale name the desktop asks for messages in, in gettext's order of precedence.
std::string_view LocaleDeMensagens() {
    std::string_view lista = Variavel("LANGUAGE");
    if (!lista.empty()) return lista.substr(0, lista.find(':'));
    for (const char* nome : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string_view v = Variavel(nome);
        if (!v.empty()) return v;
    }
    return {};
}

}  // namespace

Idioma IdiomaDoAmbiente() {
    std::string_view locale = LocaleDeMensagens();
    return locale.substr(0, 2) == "pt" ? Idioma::Portugues : Idioma::Ingles;
}

std::optional<Idioma> IdiomaDeCodigo(std::string_view codigo) {
    if (codigo == "pt") return Idioma::Portugues;
    if (codigo == "en") return Idioma::Ingles;
    return std::nullopt;
}

std::string_view CodigoDoIdioma(Idioma idioma) {
    return idioma == Idioma::Portugues ? "pt" : "en";
}

void DefinirIdioma(Idioma idioma) {
    idiomaAtual.store(idioma);
}

Idioma IdiomaAtual() {
    return idiomaAtual.load();
}

}  // namespace tessivar
