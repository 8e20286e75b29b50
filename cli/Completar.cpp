#include "cli/Completar.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/Saida.h"
#include "cli/Sessao.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"

namespace tessivar::cli {

namespace {

// What a positional argument takes.
enum class Argumento { ArquivoPc, Particao, CaminhoDisco, Nenhum };

// By the argument's name, which a command may mean its own way; any other name (DISK, IMAGE,
// SRC, DEST, a mount point...) is a path of the PC.
Argumento ArgumentoDe(std::string_view comando, std::string_view nome) {
    struct Proprio {
        std::string_view comando, nome;
        Argumento argumento;
    };
    static constexpr Proprio kProprios[] = {
        {"ls", "PART", Argumento::CaminhoDisco},
        {"get", "SRC", Argumento::CaminhoDisco},
        {"put", "DEST", Argumento::CaminhoDisco},
    };
    for (const auto& p : kProprios)
        if (p.comando == comando && p.nome == nome) return p.argumento;
    static constexpr std::pair<std::string_view, Argumento> kNomes[] = {
        {"PART", Argumento::Particao},  {"PATH", Argumento::CaminhoDisco}, {"NAME", Argumento::Nenhum},
        {"NEWNAME", Argumento::Nenhum}, {"SIZE_MB", Argumento::Nenhum},
    };
    for (const auto& [n, a] : kNomes)
        if (n == nome) return a;
    return Argumento::ArquivoPc;
}

enum class Tipo { Palavras, Arquivos, Nada };

struct Resposta {
    Tipo tipo = Tipo::Palavras;
    std::vector<std::string> candidatos;
};

void Escrever(const Resposta& r) {
    static constexpr const char* kTipos[] = {"palavras", "arquivos", "nada"};
    auto registro = [](std::string_view s) {
        std::fwrite(s.data(), 1, s.size(), stdout);
        std::fputc('\0', stdout);
    };
    registro(kTipos[static_cast<int>(r.tipo)]);
    for (const auto& c : r.candidatos) registro(c);
}

bool ComecaCom(std::string_view texto, std::string_view inicio) {
    return texto.substr(0, inicio.size()) == inicio;
}

bool Visivel(const CLI::App* a) {
    return !a->get_group().empty();
}

// The option a word names, in the command or in a command above it that lends it its options.
const CLI::Option* Opcao(const CLI::App& comando, std::string_view palavra) {
    const std::string nome(palavra.substr(0, palavra.find('=')));
    for (const CLI::App* a = &comando; a; a = a->get_fallthrough() ? a->get_parent() : nullptr)
        if (const CLI::Option* o = a->get_option_no_throw(nome)) return o;
    return nullptr;
}

// The option the word is when it takes the next word as its value; null otherwise.
const CLI::Option* LevaValor(const CLI::App& comando, std::string_view palavra) {
    if (!ComecaCom(palavra, "--") && palavra.size() != 2) return nullptr;  // -xVALUE, or flags joined
    const CLI::Option* o = Opcao(comando, palavra);
    const bool leva = o && o->get_items_expected_max() > 0 && palavra.find('=') == std::string_view::npos;
    return leva ? o : nullptr;
}

// The values an option names in its help ("TEXT:{user,app,pops}"), each after `antes`.
Resposta Valores(const CLI::Option* o, std::string_view antes, std::string_view inicio) {
    Resposta r;
    const std::string tipo = o ? o->get_type_name() : std::string();
    const size_t abre = tipo.find(":{"), fecha = tipo.rfind('}');
    if (abre == std::string::npos || fecha == std::string::npos || fecha < abre) return {Tipo::Nada, {}};
    std::string_view lista = std::string_view(tipo).substr(abre + 2, fecha - abre - 2);
    while (!lista.empty()) {
        const std::string_view valor = lista.substr(0, lista.find(','));
        if (ComecaCom(valor, inicio)) r.candidatos.push_back(std::string(antes) + std::string(valor));
        lista.remove_prefix(std::min(lista.size(), valor.size() + 1));
    }
    return r;
}

const CLI::App* Subcomando(const CLI::App& comando, std::string_view nome) {
    const auto achados =
        comando.get_subcommands([nome](const CLI::App* a) { return Visivel(a) && a->get_name() == nome; });
    return achados.empty() ? nullptr : achados.front();
}

std::vector<const CLI::Option*> Posicionais(const CLI::App& comando) {
    return comando.get_options(
        [](const CLI::Option* o) { return o->get_positional() && !o->nonpositional(); });
}

// The words typed before the one under completion, read as the parser would read them.
struct Linha {
    const CLI::App* comando;
    std::vector<std::string> posicionais;  // those of `comando`
    bool soPosicionais = false;            // after "--"
    const CLI::Option* valorDe = nullptr;  // the word under completion is this option's value
};

Linha Ler(const CLI::App& app, std::span<char* const> anteriores) {
    Linha l{&app, {}};
    for (std::string_view w : anteriores) {
        if (l.valorDe) {
            l.valorDe = nullptr;
        } else if (!l.soPosicionais && w == "--") {
            l.soPosicionais = true;
        } else if (!l.soPosicionais && w.size() > 1 && w[0] == '-') {
            l.valorDe = LevaValor(*l.comando, w);
        } else if (const CLI::App* sub = l.posicionais.empty() ? Subcomando(*l.comando, w) : nullptr) {
            l.comando = sub;
        } else {
            l.posicionais.emplace_back(w);
        }
    }
    return l;
}

// The positional argument the next word fills, or null past the last.
const CLI::Option* PosicionalSeguinte(const CLI::App& comando, size_t preenchidos) {
    for (const CLI::Option* o : Posicionais(comando)) {
        const auto cabe = static_cast<size_t>(std::max(o->get_items_expected_max(), 1));
        if (preenchidos < cabe) return o;
        preenchidos -= cabe;
    }
    return nullptr;
}

// The word given for the argument named DISK, if one was.
std::string DiscoDaLinha(const Linha& l) {
    size_t i = 0;
    for (const CLI::Option* o : Posicionais(*l.comando)) {
        if (i >= l.posicionais.size()) break;
        if (o->get_name() == "DISK") return l.posicionais[i];
        i += static_cast<size_t>(std::max(o->get_items_expected_max(), 1));
    }
    return {};
}

// The command's options, and those of the commands above it where they reach down to it (not
// their help, which the command has of its own, nor the program's version).
Resposta Opcoes(const CLI::App& comando, std::string_view inicio) {
    Resposta r;
    for (const CLI::App* a = &comando; a; a = a->get_fallthrough() ? a->get_parent() : nullptr)
        for (const CLI::Option* o : a->get_options()) {
            if (o->get_group().empty()) continue;
            if (a != &comando && (o == a->get_help_ptr() || o == a->get_version_ptr())) continue;
            for (const auto& n : o->get_lnames())
                if (ComecaCom("--" + n, inicio)) r.candidatos.push_back("--" + n);
            for (const auto& n : o->get_snames())
                if (ComecaCom("-" + n, inicio)) r.candidatos.push_back("-" + n);
        }
    return r;
}

Resposta Comandos(const CLI::App& comando, std::string_view inicio) {
    Resposta r;
    for (const CLI::App* sub : comando.get_subcommands([](const CLI::App* a) { return Visivel(a); }))
        if (ComecaCom(sub->get_name(), inicio)) r.candidatos.push_back(sub->get_name());
    return r;
}

// A partition's name as the word would give it: the leading "+" may be left out.
std::optional<std::string> NomeQueCompleta(const std::string& nome, std::string_view inicio) {
    if (ComecaCom(nome, inicio)) return nome;
    if (!inicio.empty() && inicio[0] != '+' && ComecaCom(nome, "+") && ComecaCom(nome.substr(1), inicio))
        return nome.substr(1);
    return std::nullopt;
}

Resposta Particoes(THDD& hdd, std::string_view inicio, Argumento argumento) {
    Resposta r;
    for (int i = 0; i < hdd.Quantidade(); ++i) {
        const TParticao& p = hdd.Particao(i);
        if (argumento == Argumento::CaminhoDisco && !p.EhPfs()) continue;
        if (auto nome = NomeQueCompleta(p.Nome(), inicio))
            r.candidatos.push_back(argumento == Argumento::CaminhoDisco ? *nome + ":" : *nome);
    }
    return r;
}

// "PART:/folder/begin": the entries of /folder whose names start with "begin", folders with a
// "/" after them.
Resposta Caminhos(THDD& hdd, std::string_view palavra) {
    Resposta r;
    const Alvo alvo = LerAlvo(palavra);
    const std::string_view caminho = palavra.substr(alvo.particao.size() + 1);
    const size_t corte = caminho.rfind('/') + 1;  // 0 when there is no "/"
    const std::string_view inicio = caminho.substr(corte);
    std::string antes(palavra.substr(0, palavra.size() - inicio.size()));
    if (caminho.empty()) antes += "/";
    TParticao* p = hdd.ProcurarParticao(alvo.particao);
    if (!p && !ComecaCom(alvo.particao, "+")) p = hdd.ProcurarParticao("+" + alvo.particao);
    if (!p || !p->EhPfs() || !p->Montar(ModoLeitura::NomesETipos)) return r;
    auto lida = AbrirPasta(*p, NormalizarCaminho("/" + std::string(caminho.substr(0, corte))),
                           ModoLeitura::NomesETipos);
    if (!lida) return r;
    TPasta& t = **lida;
    for (const TEntrada& e : t.Filhas()) {
        if (ComecaCom(e.Nome, inicio))
            r.candidatos.push_back(antes + e.Nome + (e.Tipo == TipoEntrada::Pasta ? "/" : ""));
    }
    return r;
}

Resposta DoDisco(const std::string& disco, std::string_view palavra, Argumento argumento) {
    if (disco.empty()) return {};
    RelatorNulo mudo;
    THDD hdd(mudo);
    if (!hdd.Abrir(disco, Acesso::SomenteLeitura)) return {};
    if (argumento == Argumento::CaminhoDisco && palavra.find(':') != std::string_view::npos)
        return Caminhos(hdd, palavra);
    return Particoes(hdd, palavra, argumento);
}

Resposta Responder(const CLI::App& app, std::span<char* const> palavras) {
    if (palavras.empty()) return Comandos(app, "");
    const Linha l = Ler(app, palavras.first(palavras.size() - 1));
    const std::string_view atual = palavras.back();
    if (l.valorDe) return Valores(l.valorDe, "", atual);
    if (!l.soPosicionais && ComecaCom(atual, "--") && atual.find('=') != std::string_view::npos) {
        const size_t igual = atual.find('=');
        return Valores(Opcao(*l.comando, atual), atual.substr(0, igual + 1), atual.substr(igual + 1));
    }
    if (!l.soPosicionais && ComecaCom(atual, "-")) return Opcoes(*l.comando, atual);
    if (l.posicionais.empty() && !l.comando->get_subcommands(Visivel).empty())
        return Comandos(*l.comando, atual);
    const CLI::Option* o = PosicionalSeguinte(*l.comando, l.posicionais.size());
    if (!o) return {Tipo::Nada, {}};
    switch (const Argumento a = ArgumentoDe(l.comando->get_name(), o->get_name())) {
        case Argumento::ArquivoPc:
            return {Tipo::Arquivos, {}};
        case Argumento::Nenhum:
            return {Tipo::Nada, {}};
        case Argumento::Particao:
        case Argumento::CaminhoDisco:
            return DoDisco(DiscoDaLinha(l), atual, a);
    }
    return {Tipo::Nada, {}};
}

}  // namespace

int Completar(const CLI::App& app, std::span<char* const> palavras) {
    Escrever(Responder(app, palavras));
    return kSucesso;
}

}  // namespace tessivar::cli
