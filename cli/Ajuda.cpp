/*
 * Gives CLI11's help and usage errors in the program's chosen language, and finds that language in
 * the raw arguments. The formatter keeps CLI11's own layout steps and swaps labels and kinds of
 * value, while TextoDoErroDeUso matches the parser's English message against patterns and carries
 * the captured names into a translated sentence. The labels are fixed when a FormatoAjuda is
 * built, so the language has to be set before that; IdiomaPedido needs only argv, no parser, and
 * can run first.
 */
#include "cli/Ajuda.h"

#include <algorithm>
#include <regex>
#include <string_view>

#include "cli/TextosCli.h"

namespace tessivar::cli {

// CLI11 looks labels up by these English keys, so each key must keep CLI11's spelling; a label it
// cannot find here is printed in English.
FormatoAjuda::FormatoAjuda() {
    label("Usage", Frase(TextoCli::RotuloUso));
    label("OPTIONS", Frase(TextoCli::RotuloOpcoesUso));
    label("SUBCOMMAND", Frase(TextoCli::RotuloComandoUso));
    label("SUBCOMMANDS", Frase(TextoCli::RotuloComandoUso));
    label("Positionals", Frase(TextoCli::RotuloArgumentos));
    label("REQUIRED", Frase(TextoCli::RotuloObrigatorio));
    label("Needs", Frase(TextoCli::RotuloPrecisa));
    label("Excludes", Frase(TextoCli::RotuloExclui));
    column_width(32);
}

std::string FormatoAjuda::make_option_opts(const CLI::Option* opcao) const {
    std::string r = CLI::Formatter::make_option_opts(opcao);
    // The kind of value comes first: " TEXT", " TEXT:{a,b}", " INT".
    for (const auto& [tipo, rotulo] : {std::pair{std::string_view(" TEXT"), TextoCli::RotuloTexto},
                                       std::pair{std::string_view(" INT"), TextoCli::RotuloNumero}}) {
        if (r.compare(0, tipo.size(), tipo) != 0) continue;
        // The kind must end here, at a space, a colon or the end of the text, so that a longer
        // word with the same beginning is left alone. For " TEXT:{a,b}" the character at 5 is ':',
        // and the four letters after the space are replaced.
        const char depois = r.size() > tipo.size() ? r[tipo.size()] : ' ';
        if (depois == ' ' || depois == ':') r.replace(1, tipo.size() - 1, Frase(rotulo));
        break;
    }
    return r;
}

std::string FormatoAjuda::make_option(const CLI::Option* opcao, bool posicional) const {
    const std::string nome = "  " + make_option_name(opcao, posicional) + make_option_opts(opcao);
    const std::string descricao = make_option_desc(opcao);
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx): "é" is two bytes but one
    // column.
    const size_t largura = static_cast<size_t>(std::count_if(
        nome.begin(), nome.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    std::string r = nome;
    if (!descricao.empty()) {
        const std::string margem(column_width_, ' ');
        // With a column of 32, a name 20 wide gets 12 spaces; one 32 wide or more sends the
        // description to the next line, under the same column.
        r += largura < column_width_ ? std::string(column_width_ - largura, ' ') : "\n" + margem;
        for (const char c : descricao) {
            r += c;
            if (c == '\n') r += margem;
        }
    }
    return r + "\n";
}

std::string TextoDoErroDeUso(const CLI::ParseError& e) {
    struct Forma {
        std::regex padrao;
        TextoCli texto;
        // How many captures go to the text; -2 means two, swapped.
        int valores;
    };
    // The messages of CLI11 (2.x) for the mistakes this program's line can have.
    static const Forma kFormas[] = {
        {std::regex("A subcommand is required"), TextoCli::FaltaComando, 0},
        {std::regex("(.+) is required"), TextoCli::FaltaArgumento, 1},
        {std::regex("The following argument was not expected: (.*)"), TextoCli::ArgumentoAMais, 1},
        {std::regex("The following arguments were not expected: (.*)"), TextoCli::ArgumentosAMais, 1},
        {std::regex("Could not convert: (.+) = (.*)"), TextoCli::ValorNaoConverte, 2},
        {std::regex("The value (.*) is not an allowed value for (.+)"), TextoCli::ValorNaoConverte, -2},
        {std::regex("(.+): (.*) not in (\\{.*\\})"), TextoCli::ValorForaDaLista, 3},
        {std::regex("(.+): [0-9]+ required .* missing"), TextoCli::FaltaValor, 1},
        {std::regex("(.+): too many inputs for a flag"), TextoCli::OpcaoSemValor, 1},
        {std::regex("(.+) requires (.+)"), TextoCli::OpcaoPrecisa, 2},
        {std::regex("(.+) excludes (.+)"), TextoCli::OpcaoExclui, 2},
    };
    // The match results point into this string, so it has to outlive them.
    const std::string mensagem = e.what();
    std::smatch m;
    // The first match wins, so the order matters: "(.+) is required" would also accept the message
    // about a missing subcommand.
    for (const Forma& f : kFormas) {
        if (!std::regex_match(mensagem, m, f.padrao)) continue;
        switch (f.valores) {
            case 0:
                return Frase(f.texto);
            case 1:
                return Frase(f.texto, m.str(1));
            case 2:
                return Frase(f.texto, m.str(1), m.str(2));
            case -2:  // the value first, then the option: in the text's order
                return Frase(f.texto, m.str(2), m.str(1));
            default:
                return Frase(f.texto, m.str(1), m.str(2), m.str(3));
        }
    }
    return mensagem;
}

std::optional<Idioma> IdiomaPedido(int argc, const char* const* argv) {
    constexpr std::string_view kOpcao = "--lang";
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") break;
        if (a == kOpcao) return i + 1 < argc ? IdiomaDeCodigo(argv[i + 1]) : std::nullopt;
        if (a.substr(0, kOpcao.size() + 1) == "--lang=") return IdiomaDeCodigo(a.substr(kOpcao.size() + 1));
    }
    return std::nullopt;
}

}  // namespace tessivar::cli
