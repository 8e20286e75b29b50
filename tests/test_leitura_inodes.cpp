// Reading the inodes of a folder's entries: in disk order, merged through small gaps, with memory
// bounded, through the same overlays as every read, and with the outcome of reading each inode
// alone; names and kinds without inodes; file contents announced for read-ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include <fmt/format.h>

#include "checker/Verificador.h"
#include "disk/DispositivoContador.h"
#include "pc/AdicaoPc.h"
#include "pfs/diario/Diario.h"
#include "pfs/diario/Lote.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/registros/Inodes.h"
#include "pfs/zonas/LeituraInodes.h"
#include "tests/apoio/Apoio.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

constexpr uint64_t kMiB = 1ull << 20;

// Fails every read that touches one sector, as a bad sector does.
class DispositivoSetorRuim final : public Dispositivo {
  public:
    DispositivoSetorRuim(Dispositivo& base, uint64_t setor) : base_(base), setor_(setor) {}
    uint64_t Tamanho() const override { return base_.Tamanho(); }
    Status LerSetores(uint64_t posicao, std::span<std::byte> destino) override {
        const uint64_t ruim = setor_ * kBytesSetor;
        if (posicao <= ruim && ruim < posicao + destino.size()) {
            ++falhas;
            return Falha(Codigo::Externo).Motivo(fmt::format("setor {} ilegível", setor_));
        }
        return base_.LerSetores(posicao, destino);
    }
    Status GravarSetores(uint64_t posicao, std::span<const std::byte> origem) override {
        return base_.GravarSetores(posicao, origem);
    }
    Status Descarregar() override { return base_.Descarregar(); }
    std::string Nome() const override { return base_.Nome(); }
    int falhas = 0;

  private:
    Dispositivo& base_;
    uint64_t setor_;
};

// Restores the default grouping when a test ends.
struct GuardaAgrupamento {
    ~GuardaAgrupamento() { DefinirAgrupamento(AgrupamentoPadrao()); }
};

// A root of 120 files whose records are shuffled against the order of their inodes on the
// disk: a run of 80 one-zone files (inodes 16 KiB apart, more than 1 MiB of them), then small
// files mixed with 200 KiB ones (gaps wider than a seek is worth).
class LeituraInodes : public ::testing::Test {
  protected:
    void SetUp() override {
        disco_ = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < 120; ++i) {
            const size_t tamanho = i >= 80 && i % 4 == 0 ? 200 * 1024 : 100;
            const std::string nome = fmt::format("f{:03}", i);
            ASSERT_TRUE(AdicionarArquivo(
                *p->Raiz(), ArquivoTemporario(nome, BytesAleatorios(tamanho, static_cast<uint32_t>(i)))))
                << m.relator->Todas();
        }
        std::vector<RegistroPasta> regs = RegistrosDe(*p->Raiz());
        std::shuffle(regs.begin() + 2, regs.end(), std::mt19937(7));
        ASSERT_TRUE(RegravarPasta(*p, p->Raiz()->Inode, p->Raiz()->SubParticao, regs));
    }

    // The disk position of each entry's inode, in record order.
    static std::vector<uint64_t> PosicoesInodes(TParticao& p, TPasta& pasta) {
        std::vector<uint64_t> r;
        for (int i = 2; i < pasta.Quantidade(); ++i)
            r.push_back(p.EnderecoZona(pasta.Entrada(i).Inode, pasta.Entrada(i).SubParticao));
        return r;
    }

    // The reads that brought any of the inodes, in order.
    static std::vector<Transferencia> LeiturasDeInodes(const std::vector<Transferencia>& leituras,
                                                       const std::vector<uint64_t>& inodes) {
        std::vector<Transferencia> r;
        for (const Transferencia& t : leituras)
            if (std::any_of(inodes.begin(), inodes.end(),
                            [&](uint64_t i) { return i < t.posicao + t.bytes && t.posicao < i + 1024; }))
                r.push_back(t);
        return r;
    }

    std::unique_ptr<DispositivoMemoria> disco_;
};

TEST_F(LeituraInodes, EmOrdemDeDiscoJuntandoLacunasPequenasEmLeiturasDeAte1MiB) {
    DispositivoContador contador(*disco_);
    Montagem m(contador);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    std::vector<uint64_t> inodes = PosicoesInodes(*p, *p->Raiz());
    ASSERT_EQ(inodes.size(), 120u);
    ASSERT_FALSE(std::is_sorted(inodes.begin(), inodes.end()));
    std::sort(inodes.begin(), inodes.end());

    contador.Zerar();
    ASSERT_TRUE(p->LerPasta(*p->Raiz())) << m.relator->Todas();
    const std::vector<Transferencia> leituras = LeiturasDeInodes(contador.Leituras(), inodes);
    EXPECT_TRUE(std::is_sorted(leituras.begin(), leituras.end(),
                               [](const auto& a, const auto& b) { return a.posicao < b.posicao; }));
    EXPECT_LE(contador.MaiorLeitura(), kMiB);
    // Each inode comes whole from exactly one read.
    std::map<uint64_t, const Transferencia*> deQual;
    for (uint64_t i : inodes) {
        int inteiras = 0;
        for (const Transferencia& t : leituras)
            if (t.posicao <= i && i + 1024 <= t.posicao + t.bytes) ++inteiras, deQual[i] = &t;
        EXPECT_EQ(inteiras, 1) << "inode em " << i;
    }
    // Neighbours share a read unless the gap is worth a seek or the read would pass 1 MiB.
    const uint64_t lacuna = AgrupamentoPadrao().lacuna;
    int limitadas = 0;
    for (size_t k = 1; k < inodes.size(); ++k) {
        const uint64_t a = inodes[k - 1], b = inodes[k];
        const bool juntas = deQual[a] == deQual[b];
        if (b - (a + 1024) > lacuna) {
            EXPECT_FALSE(juntas) << a << " " << b;
        } else if (!juntas) {
            EXPECT_GT(b + 1024 - deQual[a]->posicao, kMiB) << a << " " << b;
            // The next read goes on where that one stopped: the disk need not reposition.
            EXPECT_EQ(deQual[b]->posicao, deQual[a]->posicao + deQual[a]->bytes);
            ++limitadas;
        }
    }
    EXPECT_GE(limitadas, 1);  // the run of one-zone files passes 1 MiB
    EXPECT_LE(leituras.size(), 20u);
    EXPECT_EQ(m.relator->mensagens.size(), 0u) << m.relator->Todas();
}

// A device where nothing has to move (an SSD, the page cache): reading through a gap never pays,
// so each inode is read alone and the reads bring no byte beyond the inodes.
class DispositivoSemBusca final : public Dispositivo {
  public:
    explicit DispositivoSemBusca(Dispositivo& base) : base_(base) {}
    uint64_t Tamanho() const override { return base_.Tamanho(); }
    Status LerSetores(uint64_t posicao, std::span<std::byte> destino) override {
        return base_.LerSetores(posicao, destino);
    }
    Status GravarSetores(uint64_t posicao, std::span<const std::byte> origem) override {
        return base_.GravarSetores(posicao, origem);
    }
    Status Descarregar() override { return base_.Descarregar(); }
    std::string Nome() const override { return base_.Nome(); }
    bool AtravessarCompensa(uint64_t, uint64_t) override { return false; }

  private:
    Dispositivo& base_;
};

TEST_F(LeituraInodes, SemBuscaNadaAlemDosInodesEhLido) {
    DispositivoSemBusca semBusca(*disco_);
    DispositivoContador contador(semBusca);
    Montagem m(contador);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    std::vector<uint64_t> inodes = PosicoesInodes(*p, *p->Raiz());
    std::sort(inodes.begin(), inodes.end());

    contador.Zerar();
    ASSERT_TRUE(p->LerPasta(*p->Raiz())) << m.relator->Todas();
    const std::vector<Transferencia> leituras = LeiturasDeInodes(contador.Leituras(), inodes);
    uint64_t bytes = 0;
    for (const Transferencia& t : leituras) bytes += t.bytes;
    // Inodes that touch (none here: each file's data follows its inode) could share a read;
    // nothing between them is read.
    EXPECT_EQ(bytes, inodes.size() * 1024);
    for (const Transferencia& t : leituras) EXPECT_EQ(t.bytes, 1024u) << t.posicao;
    EXPECT_EQ(m.relator->mensagens.size(), 0u) << m.relator->Todas();
}

TEST_F(LeituraInodes, CadaEntradaComoCarregarInodeADaria) {
    {
        // Damaged inodes and records that name places no inode can be at.
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        std::vector<RegistroPasta> regs = RegistrosDe(*p->Raiz());
        const auto inode = [&](size_t i) { return p->EnderecoZona(regs[i].inode, regs[i].sub); };
        std::vector<std::byte> setor(512);
        ASSERT_TRUE(disco_->LerSetores(inode(3), setor));
        setor[4] = std::byte{0};  // magic
        ASSERT_TRUE(disco_->GravarSetores(inode(3), setor));
        ASSERT_TRUE(disco_->LerSetores(inode(7), setor));
        setor[300] ^= std::byte{1};  // checksum
        ASSERT_TRUE(disco_->GravarSetores(inode(7), setor));
        auto outro = CarregarInode(*p, regs[20].inode, regs[20].sub);
        ASSERT_TRUE(outro);
        outro->location.zone = outro->location.zone + 1;  // says it lies elsewhere
        PfsChecksum(*outro);
        ASSERT_TRUE(disco_->GravarSetores(inode(20), BytesDe(*outro)));
        regs.push_back({4'000'000, 0, kKindArquivo, "fora"});
        regs.push_back({600, 3, kKindArquivo, "sem-sub"});
        ASSERT_TRUE(RegravarPasta(*p, p->Raiz()->Inode, p->Raiz()->SubParticao, regs));
    }
    Montagem m(*disco_);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    m.relator->Limpar();
    ASSERT_TRUE(p->LerPasta(*p->Raiz()));
    std::vector<std::string> esperadas;
    int ilegiveis = 0;
    for (int i = 2; i < p->Raiz()->Quantidade(); ++i) {
        const TEntrada& e = p->Raiz()->Entrada(i);
        auto inode = CarregarInode(*p, e.Inode, e.SubParticao);
        if (!inode) {
            esperadas.push_back(fmt::format("entrada /{} de +P: {}", e.Nome, TextoDaFalha(inode.falha())));
            EXPECT_EQ(e.Tipo, TipoEntrada::Ilegivel) << e.Nome;
            ++ilegiveis;
            continue;
        }
        EXPECT_EQ(e.Tipo, TipoEntrada::Arquivo) << e.Nome;
        EXPECT_EQ(e.Tamanho, static_cast<int64_t>(static_cast<uint64_t>(inode->size))) << e.Nome;
        EXPECT_EQ(e.Criacao, ParaDataHora(inode->createdTime).value_or(0)) << e.Nome;
    }
    EXPECT_EQ(ilegiveis, 5);
    std::vector<std::string> relatadas;
    for (const auto& msg : m.relator->mensagens) relatadas.push_back(msg.texto);
    EXPECT_EQ(relatadas, esperadas);
}

TEST_F(LeituraInodes, LeiturasPassamPelosBlocosPendentes) {
    enum class Onde { Lote, Diario };
    for (Onde onde : {Onde::Lote, Onde::Diario}) {
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        TEntrada& e = p->Raiz()->Entrada(40);
        auto inode = CarregarInode(*p, e.Inode, e.SubParticao);
        ASSERT_TRUE(inode);
        inode->size = 777;
        PfsChecksum(*inode);
        std::optional<Lote> lote;  // left without confirming: nothing reaches the disk
        if (onde == Onde::Lote) {
            lote.emplace(*p);
            ASSERT_TRUE(SalvarInode(*p, *inode));
        } else {
            Bloco bloco{};
            std::copy(BytesDe(*inode).begin(), BytesDe(*inode).end(), bloco.begin());
            p->Sobrepor(SobreposicaoDiario{{{{e.SubParticao, e.Inode * kSetoresZona}, bloco}}});
        }
        const std::string nome = e.Nome;
        ASSERT_TRUE(p->LerPasta(*p->Raiz()));
        EXPECT_EQ(p->Raiz()->Procurar(nome)->Tamanho, 777) << static_cast<int>(onde);
        EXPECT_EQ(p->Raiz()->Procurar("f000")->Tamanho, 100);
    }
}

TEST_F(LeituraInodes, SetorRuimEntreInodesNaoEstragaNenhum) {
    Montagem antes(*disco_);
    TParticao* p0 = antes.Particao("+P");
    ASSERT_NE(p0, nullptr);
    const TEntrada& vizinho = *p0->Raiz()->Procurar("f010");
    // A sector of the zone of f010's inode past the inode, inside the run of one-zone files, and
    // a sector of the inode.
    const uint64_t noInode = p0->EnderecoZona(vizinho.Inode, vizinho.SubParticao) / kBytesSetor;
    const uint64_t entre = noInode + 8;
    struct Caso {
        uint64_t setor;
        int ilegiveis;
    };
    for (const Caso& c : {Caso{entre, 0}, Caso{noInode, 1}}) {
        DispositivoSetorRuim ruim(*disco_, c.setor);
        Montagem m(ruim);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        m.relator->Limpar();
        ruim.falhas = 0;
        (void)p->LerPasta(*p->Raiz());  // what it reports is counted below
        EXPECT_GE(ruim.falhas, 1);    // the merged read met it
        int ilegiveis = 0;
        for (int i = 2; i < p->Raiz()->Quantidade(); ++i)
            ilegiveis += p->Raiz()->Entrada(i).Tipo == TipoEntrada::Ilegivel;
        EXPECT_EQ(ilegiveis, c.ilegiveis) << m.relator->Todas();
        if (c.ilegiveis == 1) {
            auto sozinho = CarregarInode(*p, vizinho.Inode, vizinho.SubParticao);
            ASSERT_FALSE(sozinho);
            EXPECT_EQ(m.relator->Todas(), "entrada /f010 de +P: " + TextoDaFalha(sozinho.falha()) + "\n");
        }
    }
}

TEST_F(LeituraInodes, NomesETiposSemLerInodesSalvoRegistroSemTipo) {
    {
        // One record without kind bits: only its inode can tell.
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        std::vector<RegistroPasta> regs = RegistrosDe(*p->Raiz());
        for (auto& r : regs)
            if (r.nome == "f050") r.kind = 0;
        ASSERT_TRUE(RegravarPasta(*p, p->Raiz()->Inode, p->Raiz()->SubParticao, regs));
    }
    DispositivoContador contador(*disco_);
    Montagem m(contador);
    TParticao* p = m.hdd->ProcurarParticao("+P");
    ASSERT_TRUE(p->Montar(ModoLeitura::NomesETipos)) << m.relator->Todas();
    const std::vector<Transferencia> daMontagem = contador.Leituras();
    TPasta& nomes = *p->Raiz();
    EXPECT_EQ(nomes.Lida, ModoLeitura::NomesETipos);
    TPasta completa(*p, nomes.Inode, "Root", nomes.SubParticao, "/");
    ASSERT_TRUE(p->LerPasta(completa));
    EXPECT_EQ(completa.Lida, ModoLeitura::Completa);
    const uint64_t semTipo = p->EnderecoZona(completa.Procurar("f050")->Inode, 0);
    const auto lidas = LeiturasDeInodes(daMontagem, PosicoesInodes(*p, completa));
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].posicao, semTipo);
    ASSERT_EQ(nomes.Entradas.size(), completa.Entradas.size());
    for (size_t i = 2; i < nomes.Entradas.size(); ++i) {
        EXPECT_EQ(nomes.Entradas[i]->Nome, completa.Entradas[i]->Nome);
        EXPECT_EQ(nomes.Entradas[i]->Tipo, completa.Entradas[i]->Tipo) << nomes.Entradas[i]->Nome;
    }
    EXPECT_EQ(nomes.Procurar("f001")->Tamanho, 0);    // not read
    EXPECT_EQ(nomes.Procurar("f050")->Tamanho, 100);  // read from its inode
    EXPECT_EQ(m.relator->mensagens.size(), 0u) << m.relator->Todas();
}

// A command that names one entry reads that entry's inode alone, whatever the folder holds; the
// entry comes back as a whole read gives it, and a name the folder lacks reads no inode.
TEST_F(LeituraInodes, UmaEntradaPeloNomeLeSoOSeuInode) {
    DispositivoContador contador(*disco_);
    Montagem m(contador);
    TParticao* p = m.hdd->ProcurarParticao("+P");
    ASSERT_TRUE(p->Montar(ModoLeitura::SobDemanda)) << m.relator->Todas();
    TPasta completa(*p, p->Raiz()->Inode, "Root", p->Raiz()->SubParticao, "/");
    ASSERT_TRUE(p->LerPasta(completa));
    const std::vector<uint64_t> inodes = PosicoesInodes(*p, completa);

    contador.Zerar();
    auto loc = LocalizarEntrada(*p, "/f085");
    ASSERT_TRUE(loc) << TextoDaFalha(loc.falha());
    const auto lidas = LeiturasDeInodes(contador.Leituras(), inodes);
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].bytes, 1024u);
    EXPECT_EQ(lidas[0].posicao, p->EnderecoZona(loc->entrada->Inode, loc->entrada->SubParticao));
    const TEntrada& esperada = *completa.Procurar("f085");
    EXPECT_EQ(loc->entrada->Tipo, esperada.Tipo);
    EXPECT_EQ(loc->entrada->Tamanho, esperada.Tamanho);
    EXPECT_EQ(loc->entrada->Modificacao, esperada.Modificacao);
    EXPECT_EQ(loc->entrada->Posicao, esperada.Posicao);
    // The folder holds only what was asked for; a second ask reads nothing more.
    EXPECT_EQ(loc->pasta->Quantidade(), 3);
    contador.Zerar();
    EXPECT_EQ(loc->pasta->Procurar("f085"), loc->entrada);
    EXPECT_EQ(loc->pasta->Procurar("nenhum"), nullptr);
    EXPECT_TRUE(LeiturasDeInodes(contador.Leituras(), inodes).empty());
    EXPECT_FALSE(LocalizarEntrada(*p, "/nenhum"));
    EXPECT_TRUE(LeiturasDeInodes(contador.Leituras(), inodes).empty());
}

// Changes through a folder read on demand see every record: a taken name is refused, a new file
// is added, a rename checks the whole folder.
TEST_F(LeituraInodes, MudancasNumaPastaSobDemanda) {
    Montagem m(*disco_);
    TParticao* p = m.hdd->ProcurarParticao("+P");
    ASSERT_TRUE(p->Montar(ModoLeitura::SobDemanda)) << m.relator->Todas();
    auto pasta = AbrirPasta(*p, "/", ModoLeitura::SobDemanda);
    ASSERT_TRUE(pasta);
    const std::string novo = ArquivoTemporario("f010", BytesAleatorios(10, 1));
    EXPECT_EQ(AdicionarArquivo(**pasta, novo, {}, Existente::Recusar).falha().ClasseDaFalha(),
              Classe::NomeExistente);
    const std::string outro = ArquivoTemporario("novo", BytesAleatorios(10, 2));
    ASSERT_TRUE(AdicionarArquivo(**pasta, outro, {}, Existente::Recusar)) << m.relator->Todas();
    TEntrada* e = (*pasta)->Procurar("f020");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE((*pasta)->RenomearEntrada(*e, "f021"));
    ASSERT_TRUE((*pasta)->RenomearEntrada(*e, "renomeado")) << m.relator->Todas();
    Montagem depois(*disco_);
    TParticao* q = depois.Particao("+P");
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q->Raiz()->Procurar("novo"), nullptr);
    EXPECT_NE(q->Raiz()->Procurar("renomeado"), nullptr);
    EXPECT_EQ(q->Raiz()->Procurar("f020"), nullptr);
    EXPECT_NE(q->Raiz()->Procurar("f021"), nullptr);
    EXPECT_EQ(q->Raiz()->Quantidade(), 2 + 121);
}

TEST_F(LeituraInodes, VerificadorAchaOMesmoEmQualquerAgrupamento) {
    {
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        std::vector<RegistroPasta> regs = RegistrosDe(*p->Raiz());
        std::vector<std::byte> setor(512);
        ASSERT_TRUE(disco_->LerSetores(p->EnderecoZona(regs[9].inode, 0), setor));
        setor[4] = std::byte{0};
        ASSERT_TRUE(disco_->GravarSetores(p->EnderecoZona(regs[9].inode, 0), setor));
        regs.push_back(regs[30]);  // one inode named twice
        regs.back().nome = "outra";
        regs.push_back({4'000'000, 0, kKindArquivo, "fora"});
        ASSERT_TRUE(RegravarPasta(*p, p->Raiz()->Inode, p->Raiz()->SubParticao, regs));
    }
    GuardaAgrupamento guarda;
    const auto linhas = [&] {
        Montagem m(*disco_, Midia::Imagem, Acesso::SomenteLeitura);
        std::vector<std::string> r;
        for (const Problema& problema : VerificarDisco(*m.hdd).problemas)
            r.push_back(LinhaDoProblema(problema));
        return r;
    };
    DefinirAgrupamento(kUmDeCadaVez);
    const auto umAUm = linhas();
    DefinirAgrupamento(AgrupamentoPadrao());
    EXPECT_EQ(linhas(), umAUm);
    EXPECT_GE(umAUm.size(), 3u);
}

TEST(Antecipacao, ConteudoDeMaisDeUmaLeituraAnunciadoAntes) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("grande", BytesAleatorios(20 * kMiB, 1))));
        ASSERT_TRUE(
            AdicionarArquivo(*p->Raiz(), ArquivoTemporario("pequeno", BytesAleatorios(900 * 1024, 2))));
    }
    DispositivoContador contador(*d);
    Montagem m(contador, Midia::Imagem, Acesso::SomenteLeitura);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    std::vector<std::byte> conteudo;
    contador.Zerar();
    ASSERT_TRUE(p->Raiz()->Procurar("pequeno")->LerConteudo(conteudo));
    EXPECT_TRUE(contador.Antecipacoes().empty());  // one read takes it all
    contador.Zerar();
    ASSERT_TRUE(p->Raiz()->Procurar("grande")->LerConteudo(conteudo));
    // The content is announced once, before it is read, and exactly: every read of it lies inside.
    const auto anuncios = contador.Antecipacoes();
    ASSERT_EQ(anuncios.size(), 1u);
    std::vector<Transferencia> lidas;
    for (const Transferencia& t : contador.Transferencias()) {
        if (t.sentido == Sentido::Antecipacao) {
            EXPECT_TRUE(lidas.empty());
        }
        if (t.sentido == Sentido::Leitura && t.bytes > 1024) lidas.push_back(t);
    }
    ASSERT_EQ(lidas.size(), 20u);
    EXPECT_EQ(anuncios[0].posicao, lidas.front().posicao);
    EXPECT_EQ(anuncios[0].posicao + anuncios[0].bytes, lidas.back().posicao + lidas.back().bytes);
    EXPECT_EQ(anuncios[0].bytes, 20 * kMiB);
}

}  // namespace
