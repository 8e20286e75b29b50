// Choosing zones: first fit, gathering, what is refused, and files continued in extra descriptors.
#include <gtest/gtest.h>

#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Inodes.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// A 128 MiB partition whose only free zones are the given runs {zone, count}.
class Fragmentada : public ::testing::Test {
  protected:
    // The order counts: the first mark takes the data area whole (128 MiB / 8192 = 16384 zones, so
    // 532 to 16383), and only then are the given runs cleared. Runs must start at zone 532 or
    // later, as the zones below hold what the format wrote. An empty list leaves the partition
    // full.
    void Preparar(const std::vector<std::pair<uint32_t, uint16_t>>& livres) {
        disco_ = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
        m_ = std::make_unique<Montagem>(*disco_);
        p_ = m_->Particao("+P");
        ASSERT_NE(p_, nullptr);
        // Everything past what the format marks (zones 0 to 531).
        ASSERT_TRUE(MarcarZonasParticao(*p_, std::vector{PfsSegment::De(532, 0, 16384 - 532)}, true));
        std::vector<PfsSegment> runs;
        for (auto [z, n] : livres) runs.push_back(PfsSegment::De(z, 0, n));
        ASSERT_TRUE(MarcarZonasParticao(*p_, runs, false));
    }
    // Takes the size of the content alone; the zone for the inode is added by the choice itself.
    // Choosing marks nothing, so a test can call it again and find the same zones free. On failure
    // it records the message and returns an empty Alocacao, so the comparisons that follow still
    // run.
    Alocacao Escolher(uint64_t tamanho) {
        auto r = EscolherZonas(*p_, tamanho);
        EXPECT_TRUE(r) << (r ? "" : TextoDaFalha(r.falha()));
        return r ? *r : Alocacao{};
    }
    std::unique_ptr<DispositivoMemoria> disco_;
    // Declared after disco_ so that it is destroyed first, since the mount is built over that
    // device.
    std::unique_ptr<Montagem> m_;
    TParticao* p_ = nullptr;
};

// Reduces segments to {zone, count} so that they compare with a plain list; the partition here has
// no sub-partitions to tell apart.
std::vector<std::pair<uint32_t, uint16_t>> Runs(const std::vector<PfsSegment>& s) {
    std::vector<std::pair<uint32_t, uint16_t>> r;
    for (const auto& x : s) r.push_back({x.zone, x.count});
    return r;
}

TEST_F(Fragmentada, SemCorridaQueCaibaUsaAsMaisLongasEmOrdemDoDisco) {
    Preparar({{1000, 2}, {2000, 5}, {3000, 9}});
    const Alocacao a = Escolher(11 * 8192);  // N = 12: the 9 and the 5 hold it
    EXPECT_EQ(static_cast<uint32_t>(a.inode.zone), 2000u);
    // The inode takes zone 2000, which leaves 4 of that run's 5 zones; the other 7 data zones come
    // from the run at 3000. 1 + 4 + 7 = 12, and the run of 2 at 1000 stays unused.
    EXPECT_EQ(Runs(a.dados), (std::vector<std::pair<uint32_t, uint16_t>>{{2001, 4}, {3000, 7}}));
    // One segment for the inode's own zone and one for each of the two data runs.
    EXPECT_EQ(MontarInode(a, 11 * 8192).inode.segmentCount, 3u);
}

// Free runs of one and two zones are used too: a file is refused only when the free zones
// cannot hold it.
TEST_F(Fragmentada, CorridasDeUmaEDuasZonasSaoUsadas) {
    Preparar({{1000, 1}, {1002, 2}, {1005, 2}, {1008, 2}});
    const Alocacao a = Escolher(5 * 8192);  // N = 6 of the 7 free zones
    // The three runs of two zones already make 6, so the single zone at 1000 is passed over
    // although it comes first on the disk.
    EXPECT_EQ(static_cast<uint32_t>(a.inode.zone), 1002u);
    EXPECT_EQ(Runs(a.dados), (std::vector<std::pair<uint32_t, uint16_t>>{{1003, 1}, {1005, 2}, {1008, 2}}));
    auto r = EscolherZonas(*p_, 7 * 8192);  // N = 8
    ASSERT_FALSE(r);
    EXPECT_EQ(r.falha().ClasseDaFalha(), Classe::SemEspaco);
    // The size needed counts the inode's zone too: 7 for the data and 1 more.
    EXPECT_EQ(r.falha().bytesNecessarios, 8u * 8192);
    EXPECT_EQ(r.falha().bytesLivres, 7u * 8192);
    // 7 * 8192 = 57344 bytes, or 0.0547 MB, shown with two decimals.
    EXPECT_NE(TextoDaFalha(r.falha()).find("0.05 MB livres"), std::string::npos) << TextoDaFalha(r.falha());
}

TEST_F(Fragmentada, OInodeMontadoNomeiaAsZonasEMarcarInodeMarcaAsSuas) {
    Preparar({{1000, 2}, {2000, 5}, {3000, 9}});
    const Alocacao a = Escolher(11 * 8192);
    ASSERT_TRUE(a.descritores.empty());
    const PfsInode inode = MontarInode(a, 11 * 8192).inode;
    EXPECT_EQ(static_cast<uint32_t>(inode.location.zone), 2000u);
    EXPECT_EQ(inode.segmentCount, 3u);
    EXPECT_EQ(inode.zoneCount, 12u);
    EXPECT_EQ(static_cast<uint32_t>(inode.segments[2].zone), 3000u);
    EXPECT_EQ(inode.segments[2].count, 7);
    const int64_t livre = p_->TamanhoLivre();
    ASSERT_TRUE(p_->Bitmap(0)->MarcarInode(inode, true));
    // Marking covers the inode's own zone as well as the 11 of data, and clearing the same inode
    // must give back exactly that amount.
    EXPECT_EQ(livre - p_->TamanhoLivre(), 12 * 8192);
    ASSERT_TRUE(p_->Bitmap(0)->MarcarInode(inode, false));
    EXPECT_EQ(p_->TamanhoLivre(), livre);
}

TEST_F(Fragmentada, PrimeiraCorridaQueCabeEhUsadaInteira) {
    Preparar({{1000, 2}, {2000, 14}, {3000, 40}});
    // An empty file still needs one zone for its inode, so even the run of 2 serves and there are
    // no data segments.
    const Alocacao vazio = Escolher(0);
    EXPECT_EQ(static_cast<uint32_t>(vazio.inode.zone), 1000u);
    EXPECT_TRUE(vazio.dados.empty());
    // 100000 / 8192 rounds up to 13, so N = 14: the run at 1000 is too short, the one at 2000 fits
    // exactly, and the longer one at 3000 is not touched.
    const Alocacao a = Escolher(100000);  // 13 data zones and the inode
    EXPECT_EQ(static_cast<uint32_t>(a.inode.zone), 2000u);
    EXPECT_EQ(Runs(a.dados), (std::vector<std::pair<uint32_t, uint16_t>>{{2001, 13}}));
}

TEST_F(Fragmentada, ArquivoQueNaoCabeDaUmaMensagemComOsTamanhos) {
    Preparar({{1000, 1}, {1002, 2}, {1005, 2}, {1008, 2}});
    EXPECT_FALSE(AdicionarArquivo(*p_->Raiz(), ArquivoTemporario("x", BytesAleatorios(8 * 8192, 1))));
    ASSERT_EQ(m_->relator->mensagens.size(), 1u) << m_->relator->Todas();
    const std::string& texto = m_->relator->mensagens[0].texto;
    // rfind with position 0 matches only at the start, so this checks how the message begins, not
    // merely that it holds the text.
    EXPECT_EQ(texto.rfind("Não foi possível alocar blocos para adição do novo arquivo.\nPor favor cheque o "
                          "tamanho do arquivo!\n",
                          0),
              0u)
        << texto;
    // 8 data zones and the inode are 73728 bytes (0.07 MB) against 7 free zones, 57344 bytes (0.05
    // MB).
    EXPECT_NE(texto.find("x a / de +P: são necessários 0.07 MB e +P tem 0.05 MB livres"), std::string::npos)
        << texto;
}

TEST_F(Fragmentada, DiscoCheioDaUmaMensagemENadaEhGravado) {
    Preparar({});
    // Copied after the zones were marked, so the comparison below sees only what the refused
    // addition might write.
    const auto antes = disco_->Copia();
    EXPECT_FALSE(AdicionarArquivo(*p_->Raiz(), ArquivoTemporario("x", BytesAleatorios(10, 1))));
    ASSERT_EQ(m_->relator->mensagens.size(), 1u) << m_->relator->Todas();
    EXPECT_NE(m_->relator->mensagens[0].texto.find("tem 0.00 MB livres"), std::string::npos);
    EXPECT_TRUE(disco_->IgualA(*antes));
    // Cleared so that the count below belongs to the folder alone, which also needs zones and must
    // give one message of its own.
    m_->relator->Limpar();
    EXPECT_FALSE(p_->Raiz()->CriarPasta("p"));
    EXPECT_EQ(m_->relator->mensagens.size(), 1u);
}

TEST_F(Fragmentada, ArquivoDeMaisDe113CorridasContinuaEmDescritorExtra) {
    std::vector<std::pair<uint32_t, uint16_t>> livres;
    // Runs of 3 zones every 4 leave a used zone between neighbours, so they cannot merge into
    // longer ones.
    for (uint32_t z = 1000; z < 1000 + 4 * 300; z += 4) livres.push_back({z, 3});
    Preparar(livres);
    // The 100 bytes short leave the last zone partly filled, still 350 data zones. With the inode
    // and one extra descriptor that is 352 zones, or 118 runs of 3, more than the 113 of the
    // test's name.
    const auto conteudo = BytesAleatorios(350 * 8192 - 100, 77);
    ASSERT_TRUE(AdicionarArquivo(*p_->Raiz(), ArquivoTemporario("frag.bin", conteudo)))
        << m_->relator->Todas();
    {
        // A second mount reads the file from the disk, not from what the first one holds in
        // memory.
        Montagem outra(*disco_);
        TParticao* p = outra.Particao("+P");
        ASSERT_NE(p, nullptr);
        TEntrada* e = p->Raiz()->Procurar("frag.bin");
        ASSERT_NE(e, nullptr);
        std::vector<std::byte> lido;
        ASSERT_TRUE(e->LerConteudo(lido)) << outra.relator->Todas();
        EXPECT_EQ(lido, conteudo);
        auto inode = CarregarInode(*p, e->Inode, e->SubParticao);
        ASSERT_TRUE(inode);
        EXPECT_EQ(inode->descriptorCount, 2u);
        EXPECT_EQ(inode->zoneCount, 350u + 2);
        EXPECT_NE(inode->nextDescriptor.zone, 0u);
        // With a single extra descriptor, the next one and the last one are the same.
        EXPECT_EQ(inode->nextDescriptor.zone, inode->lastDescriptor.zone);
        auto segmentos = LerSegmentos(*p, *inode);
        ASSERT_TRUE(segmentos);
        EXPECT_EQ(segmentos->descritores.size(), 1u);
        EXPECT_EQ(segmentos->zonasDados, 350u);
        // The total spans both descriptors: the inode's own segment, the data segments and the
        // extra descriptor's segment.
        EXPECT_EQ(inode->segmentCount, 1 + segmentos->dados.size() + 1);
        // Deleting frees everything, the descriptor included.
        const int64_t livre = p->TamanhoLivre();
        ASSERT_TRUE(p->Raiz()->ExcluirEntrada(*e));
        EXPECT_EQ(p->TamanhoLivre() - livre, 352 * 8192);
    }
}

}  // namespace
