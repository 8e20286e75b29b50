// Stamps converted to date-times, and what an entry shows when a stamp is not a valid date.
#include <gtest/gtest.h>

#include "disk/PfsTime.h"
#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Registros.h"
#include "tests/apoio/Apoio.h"
#include "texto/Datas.h"
#include "texto/Idioma.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// Narrows each value to its field's width with no range check, so an impossible date such as month
// 13 or second 60 reaches ParaDataHora as given.
PfsTime Stamp(int ano, int mes, int dia, int h, int m, int s) {
    PfsTime t{};
    t.year = static_cast<uint16_t>(ano);
    t.month = static_cast<uint8_t>(mes);
    t.day = static_cast<uint8_t>(dia);
    t.hour = static_cast<uint8_t>(h);
    t.minute = static_cast<uint8_t>(m);
    t.second = static_cast<uint8_t>(s);
    return t;
}

TEST(Datas, ConversaoETexto) {
    // The number counts days from 30/12/1899, so 01/01/1900 is day 2 and noon adds half a day:
    // 2.5.
    EXPECT_DOUBLE_EQ(*ParaDataHora(Stamp(1899, 12, 30, 0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(*ParaDataHora(Stamp(1900, 1, 1, 12, 0, 0)), 2.5);
    EXPECT_EQ(TextoDataHora(*ParaDataHora(Stamp(2004, 7, 9, 8, 1, 57))), "09/07/2004 08:01");
    EXPECT_EQ(TextoDataHora(0), "30/12/1899 00:00");
    // One field is wrong in each: 2023 has no 29 February, month 13, year 0, hour 24, minute 60,
    // second 60, and 31 April.
    for (const PfsTime& ruim :
         {Stamp(2023, 2, 29, 0, 0, 0), Stamp(2004, 13, 1, 0, 0, 0), Stamp(0, 1, 1, 0, 0, 0),
          Stamp(2004, 1, 1, 24, 0, 0), Stamp(2004, 1, 1, 0, 60, 0), Stamp(2004, 1, 1, 0, 0, 60),
          Stamp(2004, 4, 31, 0, 0, 0)})
        EXPECT_FALSE(ParaDataHora(ruim));
    EXPECT_TRUE(ParaDataHora(Stamp(2024, 2, 29, 23, 59, 59)));
}

// Each language orders the fields its own way; the minute is the last one shown.
TEST(Datas, TextoNoIdiomaEscolhido) {
    // Second 59 shows that the minute is cut, not rounded: 19:01:59 prints as 19:01. The chosen
    // language outlives the test, and the last one set gives the day-first order that
    // ConversaoETexto expects.
    const DataHora d = *ParaDataHora(Stamp(2027, 1, 2, 19, 1, 59));
    DefinirIdioma(Idioma::Ingles);
    EXPECT_EQ(TextoDataHora(d), "2027-01-02 19:01");
    DefinirIdioma(Idioma::Portugues);
    EXPECT_EQ(TextoDataHora(d), "02/01/2027 19:01");
}

// For other programs (JSON): to the second, the same in every language.
TEST(Datas, Iso8601) {
    // 19:01:59 has no exact binary form as a fraction of a day, so a conversion that cut instead
    // of rounding could print second 58.
    EXPECT_EQ(DataHoraIso(*ParaDataHora(Stamp(2027, 1, 2, 19, 1, 59))), "2027-01-02T19:01:59");
    EXPECT_EQ(DataHoraIso(*ParaDataHora(Stamp(2004, 12, 31, 23, 59, 59))), "2004-12-31T23:59:59");
}

TEST(Datas, CriacaoInvalidaZeraAsDuasModificacaoInvalidaSoEla) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    {
        // The inodes are changed on the disk behind this mount, so it ends with the block and a
        // new one reads them.
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("c", BytesAleatorios(10, 1))));
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("m", BytesAleatorios(10, 2))));
        for (const char* nome : {"c", "m"}) {
            const TEntrada* e = p->Raiz()->Procurar(nome);
            PfsInode i{};
            const uint64_t pos = p->EnderecoZona(e->Inode, e->SubParticao);
            ASSERT_TRUE(d->LerSetores(pos, BytesDe(i)));
            (nome[0] == 'c' ? i.createdTime : i.modifiedTime).month = 13;
            // Done after the edit, so that the bad month is the one thing wrong with the inode.
            PfsChecksum(i);
            ASSERT_TRUE(d->GravarSetores(pos, BytesDe(i)));
        }
    }
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    const TEntrada& c = *p->Raiz()->Procurar("c");
    // The modification stamp of "c" was left valid; it reads as zero because the creation stamp is
    // bad.
    EXPECT_EQ(c.Criacao, 0.0);
    EXPECT_EQ(c.Modificacao, 0.0);
    const TEntrada& mod = *p->Raiz()->Procurar("m");
    // Day 40000 is 06/07/2009, which a file added just now is well past.
    EXPECT_GT(mod.Criacao, 40000.0);
    EXPECT_EQ(mod.Modificacao, 0.0);
}

}  // namespace
