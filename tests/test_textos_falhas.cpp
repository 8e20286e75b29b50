// The words of the core's failures, contexts, checker findings and rules: every one has a text in
// each language, each text names exactly the values its key gives, and a failure reads as a
// sentence in either language.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <set>

#include "checker/Verificador.h"
#include "texto/Numero.h"
#include "texto/Tabela.h"
#include "texto/TextosFalha.h"
#include "texto/TextosVerificacao.h"
#include "texto/Valores.h"

using namespace tessivar;

namespace {

// Labels failed expectations. Any value but Portugues reads as "en", so a third language would
// need its own branch here.
const char* NomeIdioma(Idioma i) {
    return i == Idioma::Portugues ? "pt" : "en";
}

// Joins the names with single spaces, so that two lists compare as one string and a failure prints
// both whole. Order therefore counts: "bytes nome" and "nome bytes" differ. An empty list gives an
// empty string.
std::string Juntar(const std::vector<std::string_view>& v) {
    std::string r;
    for (std::string_view s : v) r += std::string(r.empty() ? "" : " ") + std::string(s);
    return r;
}

// Each key of the enumeration appears once in the table, with a text.
template <class Chave>
void UmTextoParaCada(std::span<const TextoDe<Chave>> textos, size_t quantidade, const char* tabela,
                     Idioma idioma) {
    // Counts the rows by key number. Reading a key that has no row creates a zero, so a missing
    // text fails below with "tem 0 textos" instead of throwing.
    std::map<size_t, int> vezes;
    for (const auto& t : textos) {
        ++vezes[static_cast<size_t>(t.chave)];
        EXPECT_FALSE(t.texto.empty())
            << tabela << " " << static_cast<size_t>(t.chave) << " " << NomeIdioma(idioma);
    }
    for (size_t k = 0; k < quantidade; ++k)
        EXPECT_EQ(vezes[k], 1) << tabela << " " << k << " tem " << vezes[k] << " textos em "
                               << NomeIdioma(idioma);
    // The loop above looks only at keys below `quantidade`. A row whose key number lies beyond
    // them is caught here: with three keys, rows 0, 1, 2 and 7 pass the loop, but the size is 4.
    EXPECT_EQ(textos.size(), quantidade) << tabela << " " << NomeIdioma(idioma);
}

// The four enumerations can be walked from 0 to their quantity, so each table is checked against
// its own enumeration, in each language.
TEST(TextosDasFalhas, CadaChaveTemUmTextoEmCadaIdioma) {
    for (const Idioma i : {Idioma::Portugues, Idioma::Ingles}) {
        const Tabela& t = TabelaDe(i);
        UmTextoParaCada(t.codigos, kQuantidadeCodigos, "código", i);
        UmTextoParaCada(t.etapas, kQuantidadeEtapas, "etapa", i);
        UmTextoParaCada(t.regras, kQuantidadeRegras, "regra", i);
        UmTextoParaCada(t.termos, kQuantidadeTermos, "termo", i);
    }
    // System errors are keyed by errno and have no range to walk, so the two languages are
    // compared with each other: an errno with a text in only one of them fails.
    std::set<int> pt, en;
    for (const auto& e : TabelaPortugues().erros) pt.insert(e.erro);
    for (const auto& e : TabelaIngles().erros) en.insert(e.erro);
    EXPECT_EQ(pt, en);
}

// The placeholders of one text against the fields its key lists; `causa` is required.
void ConferirMarcadores(std::string_view texto, std::string_view argumentos, bool comCausa,
                        const std::string& onde) {
    for (const Marcador& m : Marcadores(texto))
        EXPECT_TRUE(MarcadorValido(m)) << onde << ": {" << m.campo << (m.formato.empty() ? "" : ":")
                                       << m.formato << "} em \"" << texto << "\"";
    // The key's argument list is the reference. A step's text must also hold its cause, which the
    // list of arguments does not name.
    std::vector<std::string_view> esperados = CamposDaLista(argumentos);
    if (comCausa) {
        esperados.push_back("causa");
        // The comparison below depends on order, so the appended "causa" has to be moved to its
        // sorted place: "nome particao" becomes "causa nome particao".
        std::sort(esperados.begin(), esperados.end());
    }
    // Equality works both ways: a value the text forgets and a value its key does not give both
    // fail here.
    EXPECT_EQ(Juntar(CamposDe(texto)), Juntar(esperados)) << onde << ": \"" << texto << "\"";
}

// Walks every code, step and term in both languages. Codes and steps go through
// ConferirMarcadores, the steps with their cause required; terms are compared by field names
// alone.
TEST(TextosDasFalhas, CadaTextoNomeiaOsValoresDaSuaChave) {
    for (const Idioma i : {Idioma::Portugues, Idioma::Ingles}) {
        for (size_t k = 0; k < kQuantidadeCodigos; ++k) {
            // The cast relies on the enumeration running without gaps from 0 to its quantity, as
            // the counting in UmTextoParaCada does too.
            const auto c = static_cast<Codigo>(k);
            ConferirMarcadores(TextoDoCodigo(c, i), ArgumentosDoCodigo(c), false,
                               std::string(NomeDoCodigo(c)) + " " + NomeIdioma(i));
        }
        for (size_t k = 0; k < kQuantidadeEtapas; ++k) {
            const auto e = static_cast<Etapa>(k);
            ConferirMarcadores(TextoDaEtapa(e, i), ArgumentosDaEtapa(e), true,
                               std::string(NomeDaEtapa(e)) + " " + NomeIdioma(i));
        }
        for (size_t k = 0; k < kQuantidadeTermos; ++k) {
            const auto t = static_cast<Termo>(k);
            const std::string_view texto = TextoDoTermo(t, i);
            EXPECT_EQ(Juntar(CamposDe(texto)), Juntar(CamposDaLista(ArgumentosDoTermo(t))))
                << NomeDoTermo(t) << " " << NomeIdioma(i) << ": \"" << texto << "\"";
        }
    }
}

// The check above catches what it is meant to: a text that names a value its code does not give,
// or leaves one out, or uses a format no value takes.
TEST(TextosDasFalhas, AConferenciaDosMarcadoresRecusaOErrado) {
    // The text leaves out `maximo`, so the two lists must differ.
    EXPECT_NE(Juntar(CamposDe("o nome {nome} tem {bytes} bytes")),
              Juntar(CamposDaLista("nome bytes maximo")));
    // The opposite error: the text uses `zona`, which the list does not give.
    EXPECT_NE(Juntar(CamposDe("{nome}: {zona}")), Juntar(CamposDaLista("nome")));
    // A field used twice counts once, and neither the plural forms after the bars nor the format
    // after the colon count as fields.
    EXPECT_EQ(Juntar(CamposDe("{quantidade} {quantidade|zona|zonas} e {bytes:mb} MB")),
              Juntar(CamposDaLista("bytes quantidade")));
    // Each string holds exactly one marker, which `front()` needs. They cover an unknown unit, a
    // size format on a name, an unknown field, one plural form where two are needed, and a format
    // that `erro` does not take.
    for (const char* ruim : {"{bytes:km}", "{nome:mb}", "{inexistente}", "{quantidade|zona}", "{erro:hex4}"})
        EXPECT_FALSE(MarcadorValido(Marcadores(ruim).front())) << ruim;
}

// One failure with its whole expected text in each language, compared exactly, line breaks
// included. `nome` is printed when a comparison fails.
struct CasoTexto {
    const char* nome;
    Falha falha;
    const char* pt;
    const char* en;
};

// Builds the failures anew on each call. std::move passes the result of a chain of setters as an
// rvalue, and the case is built from it before the temporary dies at the end of the statement.
std::vector<CasoTexto> Casos() {
    std::vector<CasoTexto> c;
    c.push_back({"um código com os seus valores",
                 std::move(Falha(Codigo::NomeLongo).Nome("abc").Bytes(300).Maximo(255)),
                 "o nome \"abc\" tem 300 bytes; o máximo é 255",
                 "the name \"abc\" is 300 bytes long; at most 255 fit"});
    // 3 << 30 bytes read as "3,0 GB" or "3.0 GB", so a GB here is 2^30 bytes and the decimal mark
    // comes from the separators set before the text is made.
    c.push_back(
        {"tamanhos com os separadores do idioma",
         std::move(Falha(Codigo::ImagemIncompleta)
                       .Arquivo("/tmp/ps2.img")
                       .Bytes(3ull << 30)
                       .BytesNecessarios(4ull << 30)),
         "/tmp/ps2.img: a imagem parece incompleta (termina em 3,0 GB; o mapa de partições dela precisa de pelo menos 4,0 GB)",
         "/tmp/ps2.img: the image seems incomplete (it ends at 3.0 GB; its partition map needs at least 4.0 GB)"});
    // The inner EmContexto wraps the failure first and the outer one wraps that, so the outermost
    // step reads first. Sub(0) must still be printed: zero is a value, not an absent one.
    c.push_back(
        {"contextos, de fora para dentro, e o erro do sistema",
         EmContexto(std::move(Contexto(Etapa::Adicionar).Nome("b").Caminho("/").Particao("+P")),
                    EmContexto(std::move(Contexto(Etapa::GravandoInode).Zona(700).Sub(0).Particao("+P")),
                               Falha(Codigo::GravacaoFalhou).Arquivo("disco").Posicao(512).Erro(EIO))),
         "Não foi possível adicionar b a / de +P: gravando o inode da zona 700 da sub-partição 0 de +P: "
         "gravação na posição 512 de disco: erro de entrada/saída",
         "Cannot add b to / on +P: writing the inode at zone 700 of sub-partition 0 of +P: writing disco at "
         "offset 512: input/output error"});
    // The cause stands where the text puts it, here before the message and on a line of its own,
    // not after a colon as in the case above.
    c.push_back(
        {"uma causa dentro do texto e palavras que concordam com a contagem",
         std::move(Falha(Codigo::DiarioPendente)
                       .Causa(std::move(Falha(Codigo::DiarioReaplicado).Particao("+P").Quantidade(1)))),
         "diário do PFS reaplicado em +P: 1 blocos\na alteração pode ter sido registrada no diário do PFS: "
         "nesse "
         "caso ela será completada quando o disco for montado de novo",
         "PFS log of +P replayed: 1 block\nthe change may have reached the PFS log: if so, it will be "
         "completed "
         "when the disk is mounted again"});
    // Details are separated by line breaks, so a line break inside the folder's name must come out
    // as \x0A or it would look like another detail.
    c.push_back(
        {"os detalhes, um por linha, e nomes do disco legíveis",
         EmContexto(std::move(Contexto(Etapa::PastaDe).Caminho("/a\nb").Particao("+P")),
                    Falha(Codigo::RegistrosInvalidos)
                        .Detalhe(std::move(Falha(Codigo::RegistroCortado).Setor(0).Posicao(500)))
                        .Detalhe(std::move(Falha(Codigo::RegistroCortado).Setor(2).Posicao(24)))),
         "pasta /a\\x0Ab de +P: registros inválidos; a pasta não será alterada\nsetor 0, byte 500: registro "
         "cortado no fim do setor\nsetor 2, byte 24: registro cortado no fim do setor",
         "folder /a\\x0Ab on +P: invalid records; the folder will not be changed\nsector 0, byte 500: a "
         "record "
         "cut off at the end of the sector\nsector 2, byte 24: a record cut off at the end of the sector"});
    // The type value is shown as words, "HDL game", and not as a number.
    c.push_back({"um tipo APA e um erro sem texto próprio",
                 std::move(Falha(Codigo::ParticaoSemPfs).Particao("+J").Valor(0x1337)),
                 "A partição +J não tem um sistema de arquivos PFS (jogo HDL)",
                 "Partition +J holds no PFS file system (HDL game)"});
    // This expects no text for errno 4095, so the number itself is shown.
    c.push_back({"um erro do sistema desconhecido",
                 std::move(Falha(Codigo::ErroDoSistema).Arquivo("x").Erro(4095)), "x: erro 4095 do sistema",
                 "x: system error 4095"});
    // This step's text ends its own line before the cause. The space before the "!" in Portuguese
    // is part of the expected bytes.
    c.push_back({"o texto do console, byte a byte",
                 EmContexto(Contexto(Etapa::AbrindoDisco),
                            Falha(Codigo::ErroDoSistema).Arquivo("/dev/sdz").Erro(ENOENT)),
                 "Falha no acesso ao dispositivo !\n/dev/sdz: arquivo ou pasta inexistente",
                 "Cannot open the disk!\n/dev/sdz: no such file or directory"});
    return c;
}

TEST(TextosDasFalhas, UmaFalhaSeLeEmCadaIdioma) {
    for (const CasoTexto& c : Casos()) {
        // The separators are state outside the failure, so they must be set before each text:
        // asking for a language does not choose them, and the sizes would otherwise keep the last
        // language's decimal mark.
        DefinirSeparadores(SeparadoresDoIdioma(Idioma::Portugues));
        EXPECT_EQ(TextoDaFalha(c.falha, Idioma::Portugues), c.pt) << c.nome;
        DefinirSeparadores(SeparadoresDoIdioma(Idioma::Ingles));
        EXPECT_EQ(TextoDaFalha(c.falha, Idioma::Ingles), c.en) << c.nome;
    }
    // Puts default separators back for the tests that run later in this process. The checks above
    // are EXPECT, so a failed one does not skip this.
    DefinirSeparadores({});
}

TEST(TextosDasFalhas, OsLugaresDoVerificadorEmCadaIdioma) {
    const struct {
        Lugar lugar;
        const char* pt;
        const char* en;
    } casos[] = {
        {Lugar::DoMapa(), "mapa APA", "APA map"},
        {Lugar::NoSetor(4, "+P"), "setor 4 (+P)", "sector 4 (+P)"},
        {Lugar::NoSetor(6, "", 2), "setores 6 e 7", "sectors 6 and 7"},
        {[] {
             // NoSetor is called without a piece here, so the sub-partition is set on the finished
             // place.
             Lugar l = Lugar::NoSetor(2048, "+P");
             l.sub = 3;
             return l;
         }(),
         "setor 2048 (+P), sub-partição 3", "sector 2048 (+P), sub-partition 3"},
        {Lugar::DaParticao("+P", 1), "+P, sub-partição 1", "+P, sub-partition 1"},
        {Lugar::DoDiario("+P", 514), "+P, diário do PFS na zona 514", "+P, PFS log at zone 514"},
        {Lugar::DasZonas("+P", 1, 700, 4), "+P, zonas 700 a 703 da sub-partição 1",
         "+P, zones 700 to 703 of sub-partition 1"},
        {Lugar::DoCaminho("+P", "/a\tb"), "+P:/a\\x09b", "+P:/a\\x09b"},
    };
    // Runs are given as first and count but read as first and last: 700 with 4 zones is "700 a
    // 703", and sector 6 with 2 is "6 e 7".
    for (const auto& c : casos) {
        EXPECT_EQ(TextoDoLugar(c.lugar, Idioma::Portugues), c.pt);
        EXPECT_EQ(TextoDoLugar(c.lugar, Idioma::Ingles), c.en);
    }
    // A report filled by hand, so the words are tested without a disk. Its one entry breaks a rule
    // that is a warning, so the summary still says that no problems were found.
    RelatorioVerificacao r;
    r.particoes = 2;
    r.problemas.push_back(
        {Regra::ApaAnel, Lugar::NoSetor(0, "__mbr"), Falha(Codigo::ApaPrevDoSetor0).Valor(5).Esperado(7)});
    EXPECT_EQ(LinhaDoProblema(r.problemas[0], Idioma::Ingles),
              "warning: sector 0 (__mbr): `prev` of sector 0 is 5, but the last header of the chain is at "
              "sector 7");
    EXPECT_EQ(ResumoDaVerificacao(r, Idioma::Ingles),
              "No problems found (APA map and 2 partitions checked). Also: 1 warning.");
    EXPECT_EQ(ResumoDaVerificacao(r, Idioma::Portugues),
              "Nenhum problema encontrado (mapa APA verificado e 2 partições verificadas). Também: 1 aviso.");
}

}  // namespace
