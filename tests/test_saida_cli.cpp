// What the command line prints besides the core's texts: its own words in each language, its
// tables, and its JSON (bytes from a disk kept, failures with their values under fixed keys).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "cli/Tabela.h"
#include "cli/TextosCli.h"
#include "disk/Falha.h"
#include "texto/FalhaJson.h"
#include "texto/Json.h"
#include "texto/Legivel.h"

using namespace tessivar;
using namespace tessivar::cli;

namespace {

// The values a text takes, as (index, format): "{}" counts up, "{1}" names its own; "{{" is a
// brace. Empty when the text is not a valid format.
std::optional<std::set<std::pair<int, std::string>>> Campos(std::string_view t) {
    std::set<std::pair<int, std::string>> r;
    int seguinte = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '}') {
            if (i + 1 < t.size() && t[i + 1] == '}') {
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (t[i] != '{') continue;
        if (i + 1 < t.size() && t[i + 1] == '{') {
            ++i;
            continue;
        }
        const size_t fim = t.find('}', i);
        if (fim == std::string_view::npos) return std::nullopt;
        const std::string_view campo = t.substr(i + 1, fim - i - 1);
        const size_t dois = campo.find(':');
        const std::string_view indice = campo.substr(0, dois);
        const std::string formato(dois == std::string_view::npos ? "" : campo.substr(dois));
        r.emplace(indice.empty() ? seguinte++ : std::stoi(std::string(indice)), formato);
        i = fim;
    }
    return r;
}

TEST(TextosCli, CadaTextoNasDuasLinguasComOsMesmosValores) {
    for (size_t i = 0; i < kQuantidadeTextosCli; ++i) {
        const auto t = static_cast<TextoCli>(i);
        const std::string_view pt = ModeloCli(t, Idioma::Portugues), en = ModeloCli(t, Idioma::Ingles);
        SCOPED_TRACE(std::string(NomeDoTextoCli(t)));
        EXPECT_FALSE(pt.empty());
        EXPECT_FALSE(en.empty());
        const auto camposPt = Campos(pt), camposEn = Campos(en);
        ASSERT_TRUE(camposPt && camposEn) << pt << " | " << en;
        EXPECT_EQ(*camposPt, *camposEn) << pt << " | " << en;
    }
}

TEST(TextosCli, NoIdiomaEscolhido) {
    DefinirIdioma(Idioma::Ingles);
    EXPECT_EQ(Frase(TextoCli::ComoDesfazer, "d.img", "d.img.tessivar-undo"),
              "To undo the repair: tessivar-cli undo d.img d.img.tessivar-undo");
    DefinirIdioma(Idioma::Portugues);
    EXPECT_EQ(Frase(TextoCli::MarcaSub, 2, 4194304), "[sub-partição 2 de 4194304]");
}

// On a terminal the columns line up by characters (a header with "Ç" and "Õ" is as wide as it
// reads), numbers to the right, and a row with fewer cells runs its last one on; into a pipe the
// same cells are separated by tabs, with no header.
TEST(Tabela, AlinhadaNoTerminalSeparadaPorTabulacaoNoCano) {
    DefinirIdioma(Idioma::Portugues);
    using A = Tabela::Alinhamento;
    Tabela t({{TextoCli::ColunaNome}, {TextoCli::ColunaSubs, A::Direita}, {TextoCli::ColunaTipo}});
    t.Linha({"+ação", "12", "usuário"});
    t.Linha({"__net", "0", "sistema"});
    t.Linha({"+LONGA", "indisponível: uma mensagem mais larga que as colunas"});
    EXPECT_EQ(t.Texto(true),
              "NOME    SUB-PARTIÇÕES  TIPO\n"
              "+ação              12  usuário\n"
              "__net               0  sistema\n"
              "+LONGA  indisponível: uma mensagem mais larga que as colunas\n");
    EXPECT_EQ(t.Texto(false),
              "+ação\t12\tusuário\n__net\t0\tsistema\n+LONGA\tindisponível: uma mensagem mais larga que as "
              "colunas\n");
}

struct CasoBytes {
    std::string entrada;
    std::string saida;
};

class JsonBytes : public ::testing::TestWithParam<CasoBytes> {};

// A name from a disk keeps every byte: the ones that are not UTF-8 come back as \udcXX.
TEST_P(JsonBytes, ByteInvalidoEscapado) {
    EscritorJson json;
    json.Bytes(GetParam().entrada);
    EXPECT_EQ(json.Texto(), "\"" + GetParam().saida + "\"");
}

INSTANTIATE_TEST_SUITE_P(Casos, JsonBytes,
                         ::testing::Values(CasoBytes{"ação", "ação"}, CasoBytes{"a\xff", "a\\udcff"},
                                           CasoBytes{"\xE2\x82", "\\udce2\\udc82"},
                                           CasoBytes{"\xC0\xAF", "\\udcc0\\udcaf"},  // overlong "/"
                                           CasoBytes{"\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},
                                           CasoBytes{"\"\\\x01", "\\\"\\\\\\u0001"}));

class NomeLegivel : public ::testing::TestWithParam<CasoBytes> {};

// What a terminal would obey (C0 and C1 controls, DEL) and bytes that are not UTF-8 are shown as
// \xNN; letters of any script are kept.
TEST_P(NomeLegivel, SeguroNumTerminal) {
    EXPECT_EQ(Legivel(GetParam().entrada), GetParam().saida);
}

INSTANTIATE_TEST_SUITE_P(Casos, NomeLegivel,
                         ::testing::Values(CasoBytes{"ação 日本", "ação 日本"},
                                           CasoBytes{"\x1b[2Jx\x7f", "\\x1B[2Jx\\x7F"},
                                           CasoBytes{"\xC2\x9B"
                                                     "31m",
                                                     "\\xC2\\x9B"
                                                     "31m"},                   // C1 CSI
                                           CasoBytes{"\xC2\xA0", "\xC2\xA0"},  // no-break space
                                           CasoBytes{"n\xff\xfe", "n\\xFF\\xFE"},
                                           CasoBytes{"\xE2\x82", "\\xE2\\x82"},
                                           CasoBytes{"\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"}));

// Every value a code or a step names has a key of its own in JSON.
TEST(FalhaJson, TodoCampoTemChave) {
    auto conferir = [](std::string_view nome, std::string_view campos) {
        while (!campos.empty()) {
            const size_t fim = campos.find(' ');
            const std::string_view campo = campos.substr(0, fim);
            if (!campo.empty() && campo != "causa") {
                EXPECT_TRUE(ChaveJsonDoCampo(campo)) << nome << ": " << campo;
            }
            campos.remove_prefix(fim == std::string_view::npos ? campos.size() : fim + 1);
        }
    };
    for (size_t i = 0; i < kQuantidadeCodigos; ++i)
        conferir(NomeDoCodigo(static_cast<Codigo>(i)), ArgumentosDoCodigo(static_cast<Codigo>(i)));
    for (size_t i = 0; i < kQuantidadeEtapas; ++i)
        conferir(NomeDaEtapa(static_cast<Etapa>(i)), ArgumentosDaEtapa(static_cast<Etapa>(i)));
}

// Only the values its code names (not the sector set on it), the steps around it with theirs, and
// the text; the values keep a name's bytes, the text shows them escaped.
TEST(FalhaJson, CodigoValoresContextoETexto) {
    const Falha f =
        EmContexto(std::move(Contexto(Etapa::GravandoInode).Zona(700).Sub(1).Particao("+P")),
                   std::move(Falha(Codigo::NomeLongo).Nome("n\xff").Bytes(300).Maximo(255).Setor(9)));
    EscritorJson json;
    FalhaEmJson(json, f, Idioma::Ingles);
    EXPECT_EQ(
        json.Texto(),
        R"({"code":"NomeLongo","values":{"name":"n\udcff","bytes":300,"maximum":255},)"
        R"("context":[{"step":"GravandoInode","values":{"zone":700,"sub":1,"partition":"+P"}}],)"
        R"("text":"writing the inode at zone 700 of sub-partition 1 of +P: the name \"n\\xFF\" is 300 bytes )"
        R"(long; at most 255 fit"})");
}

}  // namespace
