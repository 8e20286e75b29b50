/*
 * Works out what each placeholder stands for. The field name picks the branch: composed values
 * such as causes, lists and owners first, then strings, which are made legible, then numbers,
 * which are written in the placeholder's format or choose a word form. The constant lists decide
 * which placeholders are valid, so a new field or format has to be added both there and where it
 * is turned into text. Terms take a shorter path, with their values given by name instead of read
 * from a failure.
 */
#include "texto/Valores.h"

#include <cassert>
#include <optional>

#include <fmt/format.h>

#include "texto/Campos.h"
#include "texto/Legivel.h"
#include "texto/Numero.h"
#include "texto/Tabela.h"
#include "texto/TextosFalha.h"

namespace tessivar {

namespace {

constexpr std::string_view kTextos[] = {"particao", "caminho", "nome", "arquivo", "outro", "motivo"};
constexpr std::string_view kNumeros[] = {"setor",       "zona",       "ate",
                                         "outroSetor",  "outroAte",   "sub",
                                         "outraZona",   "outraSub",   "posicao",
                                         "indice",      "bytes",      "bytesNecessarios",
                                         "bytesLivres", "quantidade", "outraQuantidade",
                                         "maximo",      "valor",      "esperado",
                                         "modo"};
// Each name here needs its branch in FormatarNumero; without one a placeholder would pass as valid
// and then stop at the assert there.
constexpr std::string_view kFormatosDeNumero[] = {"mb",      "mb2",  "kb",   "tamanho",
                                                  "setores", "hex4", "hex8", "tipo"};
// A list of sizes, in MB: "128, 256" or "128 + 128".
constexpr std::string_view kFormatosDeLista[] = {"mbs", "mbmais"};

template <class Lista>
bool Contem(const Lista& lista, std::string_view v) {
    for (std::string_view x : lista)
        if (x == v) return true;
    return false;
}

std::string FormatarNumero(uint64_t v, std::string_view formato, Idioma idioma) {
    constexpr double kMiB = 1024.0 * 1024.0;
    const double mib = static_cast<double>(v) / kMiB;
    if (formato.empty()) return std::to_string(v);
    // Cuts to whole MiB, where "mb2" rounds to two decimals: 1572864 bytes give "1" here and 1.50
    // MB there. This form has no unit or separators, so the text around it supplies the unit.
    if (formato == "mb") return std::to_string(v >> 20);
    if (formato == "mb2") return FormatarN(mib, 2) + " MB";
    if (formato == "kb") return std::to_string(v / 1024);
    // The unit changes at 1024 MiB: 512 MiB reads as 512 MB and 1536 MiB as 1.5 GB.
    if (formato == "tamanho")
        return mib >= 1024 ? FormatarN(mib / 1024, 1) + " GB" : FormatarN(mib, 0) + " MB";
    if (formato == "setores") return std::to_string(v / 512);
    if (formato == "hex4") return fmt::format("0x{:04X}", v);
    if (formato == "hex8") return fmt::format("0x{:08X}", v);
    if (formato == "tipo") return TextoTipoApa(static_cast<uint16_t>(v), idioma);
    // An unknown format stops a build with asserts; with NDEBUG the plain decimal number is
    // written.
    assert(false && "formato desconhecido");
    return std::to_string(v);
}

Termo NomeDaParte(Parte p, bool comArtigo) {
    switch (p) {
        case Parte::Estrutura:
            return comArtigo ? Termo::ParteEstruturaArtigo : Termo::ParteEstrutura;
        case Parte::Registro:
            return comArtigo ? Termo::ParteRegistroArtigo : Termo::ParteRegistro;
        case Parte::Dados:
            return comArtigo ? Termo::ParteDadosArtigo : Termo::ParteDados;
        case Parte::Descritor:
            return comArtigo ? Termo::ParteDescritorArtigo : Termo::ParteDescritor;
        // A part that is not set shares the inode's words.
        case Parte::Inode:
        case Parte::Nenhuma:
            break;
    }
    return comArtigo ? Termo::ParteInodeArtigo : Termo::ParteInode;
}

// An owner of zones: the structures, or a part of the entry at a path, or else of the inode at
// (zona, sub). `de`: as it follows "de" in a Portuguese sentence ("é de /a (dados)", "é da estrutura").
std::string Dono(Parte parte, const std::string& caminho, uint64_t zona, uint32_t sub, bool de,
                 Idioma idioma) {
    // The structures belong to no entry, so path, zone and sub are ignored. Their texts have no
    // placeholders and are taken as they are.
    if (parte == Parte::Estrutura)
        return std::string(TextoDoTermo(de ? Termo::DonoEstruturaDe : Termo::ParteEstrutura, idioma));
    // The part's name is the form without an article even when `de` is set; only the template
    // around it changes.
    std::string nomeParte(TextoDoTermo(NomeDaParte(parte, false), idioma));
    if (caminho.empty())
        return PreencherTermo(de ? Termo::DonoInodeDe : Termo::DonoInode, idioma,
                              {{"zona", zona}, {"sub", uint64_t{sub}}, {"parte", std::move(nomeParte)}});
    return PreencherTermo(de ? Termo::DonoDe : Termo::Dono, idioma,
                          {{"caminho", Legivel(caminho)}, {"parte", std::move(nomeParte)}});
}

// The word that agrees with the count: "{quantidade|zona|zonas}".
std::string_view Forma(const Marcador& m, uint64_t n) {
    // Only 1 takes the first form, so 0 reads as a plural. Both forms have to exist, which
    // MarcadorValido ensures by asking for exactly two.
    return n == 1 ? m.formas[0] : m.formas[1];
}

std::string Lista(const std::vector<uint64_t>& tamanhos, std::string_view formato) {
    std::string r;
    for (const uint64_t t : tamanhos) {
        if (!r.empty()) r += formato == "mbmais" ? " + " : ", ";
        r += std::to_string(t >> 20);
    }
    return r;
}

template <class Eu>
std::string Valor(const ArgumentosFalha<Eu>& a, const Marcador& m, Idioma idioma, std::string_view causa) {
    assert(MarcadorValido(m));
    // The cause is finished text whose own values were already made legible. Passing it through
    // Legivel again would turn the line breaks between details into \x0A.
    if (m.campo == "causa") return std::string(causa);
    if (m.campo == "tamanhos") return Lista(a.tamanhos, m.formato);
    if (m.campo == "lista") {
        std::string r;
        for (const std::string& t : a.lista) r += (r.empty() ? "" : ", ") + Legivel(t);
        return r;
    }
    if (m.campo == "erro") return TextoDoErro(a.erro, idioma);
    if (m.campo == "parte")
        return std::string(TextoDoTermo(NomeDaParte(a.parte, m.formato == "artigo"), idioma));
    if (m.campo == "dono")
        return Dono(a.parte, a.caminho, a.outraZona, a.outraSub, m.formato == "de", idioma);
    if (m.campo == "outroDono") return Dono(a.outraParte, a.outro, 0, 0, m.formato == "de", idioma);
    // A null pointer means the field is not one of the strings, and the search goes on among the
    // numbers.
    if (const std::string* t = TextoDoCampo(a, m.campo)) return Legivel(*t);
    // A number the failure does not hold is taken as 0.
    const uint64_t n = NumeroDoCampo(a, m.campo).value_or(0);
    if (!m.formas.empty()) return std::string(Forma(m, n));
    return FormatarNumero(n, m.formato, idioma);
}

}  // namespace

bool MarcadorValido(const Marcador& m) {
    // A number takes either a format or exactly two word forms: "bytes:mb" and
    // "quantidade|zona|zonas" pass, "quantidade|zona" does not. No other field may have forms.
    if (Contem(kNumeros, m.campo))
        return m.formas.empty() ? m.formato.empty() || Contem(kFormatosDeNumero, m.formato)
                                : m.formato.empty() && m.formas.size() == 2;
    if (!m.formas.empty()) return false;
    // The list of sizes has to name its format; a bare "{tamanhos}" is refused.
    if (m.campo == "tamanhos") return Contem(kFormatosDeLista, m.formato);
    if (m.campo == "lista") return m.formato.empty();
    if (m.campo == "parte") return m.formato.empty() || m.formato == "artigo";
    if (m.campo == "dono" || m.campo == "outroDono") return m.formato.empty() || m.formato == "de";
    return m.formato.empty() && (Contem(kTextos, m.campo) || m.campo == "causa" || m.campo == "erro" ||
                                 m.campo == "dono" || m.campo == "outroDono");
}

// This overload and the next give the template its two argument types, so its body can stay
// private to this file.
std::string ValorDoCampo(const ArgumentosFalha<Falha>& a, const Marcador& m, Idioma idioma,
                         std::string_view causa) {
    return Valor(a, m, idioma, causa);
}

std::string ValorDoCampo(const ArgumentosFalha<Contexto>& a, const Marcador& m, Idioma idioma,
                         std::string_view causa) {
    return Valor(a, m, idioma, causa);
}

std::string PreencherTermo(Termo t, Idioma idioma,
                           const std::vector<std::pair<std::string_view, ValorDeTermo>>& valores) {
    return Preencher(TextoDoTermo(t, idioma), [&](const Marcador& m) -> std::string {
        for (const auto& [nome, valor] : valores) {
            // The values are searched in order and the first pair with the field's name wins.
            if (nome != m.campo) continue;
            if (const auto* n = std::get_if<uint64_t>(&valor))
                return m.formas.empty() ? FormatarNumero(*n, m.formato, idioma) : std::string(Forma(m, *n));
            // Strings go in unchanged, with any format ignored. Callers make raw names legible
            // beforehand, since a value may also be composed text with line breaks to keep.
            return std::get<std::string>(valor);
        }
        // A field without a value stops a build with asserts; with NDEBUG it is left empty.
        assert(false && "termo sem o valor de um campo");
        return {};
    });
}

}  // namespace tessivar
