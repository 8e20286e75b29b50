// Damage on the disk is reported with where it was found and the thing refused; copying out
// never leaves a partial file or writes outside the chosen folder.
#include <gtest/gtest.h>

#include <cerrno>

#include <fstream>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "pc/AdicaoPc.h"
#include "pc/CopiaPc.h"
#include "pc/NomesPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/operacoes/OperacoesArquivo.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/Nomes.h"
#include "pfs/registros/Registros.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// A partition with a file and a folder holding a file.
class Danos : public ::testing::Test {
  protected:
    void SetUp() override {
        disco_ = DiscoFormatado(2ull << 30, {{"+P", k128MiB, {k128MiB}}});
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        conteudo_ = BytesAleatorios(20000, 3);
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("alvo.bin", conteudo_)));
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("outro.bin", BytesAleatorios(100, 4))));
        ASSERT_TRUE(p->Raiz()->CriarPasta("pasta"));
        const TEntrada* e = p->Raiz()->Procurar("alvo.bin");
        alvo_ = {e->Inode, e->SubParticao};
        const TEntrada* d = p->Raiz()->Procurar("pasta");
        pasta_ = {d->Inode, d->SubParticao};
    }

    uint64_t PosicaoZona(std::pair<uint32_t, uint8_t> z) {
        Montagem m(*disco_);
        return m.hdd->Particao(0).EnderecoZona(z.first, z.second);
    }
    // Changes the target's inode and, unless asked not to, fixes its checksum.
    void MudarInode(std::pair<uint32_t, uint8_t> z, const std::function<void(PfsInode&)>& f,
                    bool somaCerta = true) {
        const uint64_t pos = PosicaoZona(z);
        PfsInode i{};
        ASSERT_TRUE(disco_->LerSetores(pos, BytesDe(i)));
        f(i);
        if (somaCerta) PfsChecksum(i);
        ASSERT_TRUE(disco_->GravarSetores(pos, BytesDe(i)));
    }

    // Marks zones of the main piece used in its bitmap.
    void MarcarNoBitmap(const std::vector<uint32_t>& zonas) {
        for (uint32_t z : zonas) {
            const uint64_t pos = PosicaoZona({Layout::kZonaBitmapPrincipal, 0}) + z / 8 / 512 * 512;
            std::array<uint8_t, 512> setor{};
            ASSERT_TRUE(disco_->LerSetores(pos, std::as_writable_bytes(std::span(setor))));
            MarcarBit(setor, z % 4096, true);
            ASSERT_TRUE(disco_->GravarSetores(pos, std::as_bytes(std::span(setor))));
        }
    }

    std::unique_ptr<DispositivoMemoria> disco_;
    std::vector<std::byte> conteudo_;
    std::pair<uint32_t, uint8_t> alvo_, pasta_;
};

TEST_F(Danos, InodeDeEntradaRuimEhRelatadoComOCaminhoEAEntradaRecusada) {
    struct Caso {
        const char* nome;
        std::function<void(PfsInode&)> dano;
        bool somaCerta;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"assinatura", [](PfsInode& i) { i.magic = 0x12345678; }, true, "assinatura de inode ausente"},
        {"soma", [](PfsInode& i) { i.size = 1; }, false, "soma de verificação errada"},
        {"segmento_fora_da_sub", [](PfsInode& i) { i.segments[1] = PfsSegment::De(16380, 1, 100); }, true,
         "fora da sub-partição 1"},
        {"sub_inexistente", [](PfsInode& i) { i.segments[1].sub = 9; }, true, "sub-partição 9 inexistente"},
        {"contagem_alem_do_inode", [](PfsInode& i) { i.segmentCount = 200; }, true, "segmentCount 200"},
        {"zonas_de_menos", [](PfsInode& i) { i.size = 1u << 20; }, true, "precisa de 128 zonas"},
    };
    for (const Caso& c : casos) {
        SetUp();
        SCOPED_TRACE(c.nome);
        MudarInode(alvo_, c.dano, c.somaCerta);
        Montagem m(*disco_, Midia::Imagem, Acesso::SomenteLeitura);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        TEntrada* e = p->Raiz()->Procurar("alvo.bin");
        ASSERT_NE(e, nullptr);
        std::vector<std::byte> lido;
        const bool leu = e->Tipo == TipoEntrada::Arquivo && e->LerConteudo(lido);
        EXPECT_FALSE(leu);
        EXPECT_TRUE(m.relator->Contem(c.mensagem)) << m.relator->Todas();
        EXPECT_TRUE(m.relator->Contem("+P")) << m.relator->Todas();
        // The rest of the folder is still there.
        ASSERT_NE(p->Raiz()->Procurar("outro.bin"), nullptr);
        std::vector<std::byte> outro;
        EXPECT_TRUE(p->Raiz()->Procurar("outro.bin")->LerConteudo(outro));
    }
}

TEST_F(Danos, InodeIlegivelNaoEhMostradoMasSobreviveAUmaRegravacao) {
    MudarInode(alvo_, [](PfsInode& i) { i.magic = 0; });
    {
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(m.relator->Contem("entrada /alvo.bin de +P")) << m.relator->Todas();
        EXPECT_EQ(p->Raiz()->Procurar("alvo.bin")->Tipo, TipoEntrada::Ilegivel);
        EXPECT_FALSE(p->Raiz()->ExcluirEntrada(*p->Raiz()->Procurar("alvo.bin")));
        ASSERT_TRUE(p->Raiz()->CriarPasta("nova"));  // rewrites the root
    }
    Montagem m(*disco_);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->Raiz()->Procurar("alvo.bin"), nullptr);
    ASSERT_NE(p->Raiz()->Procurar("nova"), nullptr);
}

TEST_F(Danos, RegistroInvalidoDeixaAPastaDanificadaELidaSoAteEle) {
    // The root's data: "." 12, ".." 12, then "alvo.bin" at 24; break its length.
    Montagem leitura(*disco_);
    TParticao& p0 = leitura.hdd->Particao(0);
    ASSERT_TRUE(p0.Montar());
    const uint64_t dados = p0.EnderecoZona(p0.Raiz()->Inode + 1, 0);
    leitura.hdd->Fechar();
    std::array<std::byte, 512> setor{};
    ASSERT_TRUE(disco_->LerSetores(dados, setor));
    const uint16_t ruim = 0x2000 | 6;
    std::memcpy(setor.data() + 24 + 6, &ruim, 2);
    ASSERT_TRUE(disco_->GravarSetores(dados, setor));
    const auto antes = disco_->Copia();

    Montagem m(*disco_);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Raiz()->Danificada);
    EXPECT_TRUE(m.relator->Contem("pasta / de +P: registros inválidos")) << m.relator->Todas();
    EXPECT_TRUE(m.relator->Contem("setor 0, byte 24"));
    EXPECT_EQ(p->Raiz()->Procurar("outro.bin"), nullptr);  // the rest of the bad sector is skipped
    EXPECT_FALSE(p->Raiz()->CriarPasta("x"));
    EXPECT_FALSE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("y", BytesAleatorios(1, 1))));
    EXPECT_TRUE(disco_->IgualA(*antes));
}

TEST_F(Danos, PastaSobreAsEstruturasDoSistemaNaoEhRegravada) {
    // "pasta"'s records copied into a zone of the log area, and its inode pointed there.
    uint32_t dados = 0;
    MudarInode(pasta_, [&](PfsInode& i) {
        dados = i.segments[1].zone;
        i.segments[1].zone = 520;
    });
    std::vector<std::byte> zona(8192);
    ASSERT_TRUE(disco_->LerSetores(PosicaoZona({dados, pasta_.second}), zona));
    ASSERT_TRUE(disco_->GravarSetores(PosicaoZona({520, 0}), zona));
    const auto antes = disco_->Copia();
    // Refused by the check before the first change and, were that check not made, by the folder's
    // own check of its runs.
    for (const auto& [conferida, mensagem] :
         {std::pair{true, "a zona 520 da sub-partição 0 é de /pasta (dados) e de outro dono"},
          std::pair{false, "pertence às estruturas do sistema de arquivos"}}) {
        Montagem m(*disco_);
        TParticao* p = m.hdd->ProcurarParticao("+P");
        if (!conferida) p->DispensarConferencia();
        ASSERT_TRUE(p->Montar());
        auto pasta = AbrirPasta(*p, "/pasta");
        ASSERT_TRUE(pasta) << m.relator->Todas();
        EXPECT_FALSE((*pasta)->CriarPasta("x"));
        EXPECT_TRUE(m.relator->Contem(mensagem)) << m.relator->Todas();
        EXPECT_TRUE(disco_->IgualA(*antes));
    }
}

// A file whose inode puts a run over the bitmap may still be listed, but no change of it writes
// there or frees that zone: the disk stays as it was.
TEST_F(Danos, ArquivoSobreAsEstruturasNaoEhMudadoNemLiberado) {
    const struct {
        const char* nome;
        std::function<Status(TParticao&, TPasta&, std::pair<uint32_t, uint8_t>)> mudanca;
    } casos[] = {
        {"excluir",
         [](TParticao&, TPasta& raiz, auto) { return ExcluirArvore(raiz, *raiz.Procurar("alvo.bin")); }},
        {"substituir",
         [](TParticao&, TPasta& raiz, auto) {
             return AdicionarArquivo(raiz, ArquivoTemporario("alvo.bin", BytesAleatorios(10, 5)), {},
                                     Existente::Substituir);
         }},
        {"gravar no meio",
         [](TParticao& p, TPasta&, auto z) {
             return GravarArquivoEm(p, z.first, z.second, 100, BytesAleatorios(10, 6));
         }},
        {"truncar", [](TParticao& p, TPasta&, auto z) { return TruncarArquivo(p, z.first, z.second, 0); }},
    };
    for (const auto& c : casos) {
        SetUp();
        SCOPED_TRACE(c.nome);
        MudarInode(alvo_, [](PfsInode& i) {
            i.segments[1] = PfsSegment::De(Layout::kZonaBitmapPrincipal, 0, 1);
            i.size = 8192;
            i.zoneCount = 2;
        });
        const auto antes = disco_->Copia();
        for (const bool conferida : {true, false}) {
            Montagem m(*disco_);
            TParticao* p = m.hdd->ProcurarParticao("+P");
            if (!conferida) p->DispensarConferencia();
            ASSERT_TRUE(p->Montar());
            ASSERT_NE(p->Raiz()->Procurar("alvo.bin"), nullptr);
            const Status s = c.mudanca(*p, *p->Raiz(), alvo_);
            ASSERT_FALSE(s);
            // The check before the first change sees the run over the bitmap; the inode's own check
            // refuses to write or free there.
            const Falha& f = Origem(s.falha());
            if (conferida) {
                EXPECT_EQ(s.falha().ClasseDaFalha(), Classe::SomenteLeitura) << TextoDaFalha(s.falha());
                EXPECT_EQ(f.codigo, Codigo::PosseZonaDupla) << TextoDaFalha(s.falha());
                EXPECT_EQ(f.caminho, "/alvo.bin");
            } else {
                EXPECT_EQ(s.falha().codigo, Codigo::ParteSobreEstruturas) << TextoDaFalha(s.falha());
                EXPECT_EQ(s.falha().ClasseDaFalha(), Classe::Danificado);
                EXPECT_EQ(s.falha().parte, Parte::Dados);
            }
            EXPECT_EQ(f.zona, Layout::kZonaBitmapPrincipal) << TextoDaFalha(s.falha());
            EXPECT_TRUE(disco_->IgualA(*antes));
        }
    }
}

// An extra descriptor whose entry 0 names another zone (here the superblock's) is written back
// to the zone its chain reached, with entry 0 put right; the superblock is left alone.
TEST_F(Danos, DescritorComEntradaZeroErradaVoltaAoSeuLugar) {
    ASSERT_EQ(alvo_.second, 0);
    const auto superbloco = PfsSegment::De(Layout::kZonaSuperbloco, 0, 1);
    const auto descritor = PfsSegment::De(alvo_.first + 1, 0, 1);  // a zone the file owns
    // 113 runs in the inode, the last one just before a used zone (so that growth takes a new
    // run), and an extra descriptor that holds no run yet.
    // The runs are marked used, and so is the zone after the last, which keeps it from growing.
    std::vector<uint32_t> runs;
    for (uint32_t k = 0; k < 113; ++k) runs.push_back(2000 + 2 * k);
    MarcarNoBitmap(runs);
    MarcarNoBitmap({runs.back() + 1});
    MudarInode(alvo_, [&](PfsInode& i) {
        for (uint32_t k = 0; k < 113; ++k) i.segments[1 + k] = PfsSegment::De(runs[k], 0, 1);
        i.size = 113 * 8192;
        i.segmentCount = 115;
        i.zoneCount = 115;
        i.descriptorCount = 2;
        i.nextDescriptor = i.lastDescriptor = descritor;
    });
    PfsDescritor d{};
    d.magic = kPfsDescritorMagic;
    d.location = d.prevDescriptor = PfsSegment::De(alvo_.first, 0, 1);
    d.segments[0] = superbloco;
    PfsChecksum(d);
    ASSERT_TRUE(disco_->GravarSetores(PosicaoZona({descritor.zone, 0}), BytesDe(d)));
    std::vector<std::byte> sb(8192), sbDepois(8192);
    ASSERT_TRUE(disco_->LerSetores(PosicaoZona({superbloco.zone, 0}), sb));
    {
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(TruncarArquivo(*p, alvo_.first, alvo_.second, 114 * 8192)) << m.relator->Todas();
    }
    ASSERT_TRUE(disco_->LerSetores(PosicaoZona({superbloco.zone, 0}), sbDepois));
    EXPECT_EQ(sb, sbDepois);
    PfsDescritor lido{};
    ASSERT_TRUE(disco_->LerSetores(PosicaoZona({descritor.zone, 0}), BytesDe(lido)));
    EXPECT_EQ(lido.segments[0].zone, descritor.zone);
    EXPECT_GT(lido.segments[1].count, 0);  // the new run went into the descriptor
}

// A superblock that moves the log away from the layout's place (here over file data) leaves the
// partition read-only: a round of the log is never written where a damaged superblock says.
TEST_F(Danos, DiarioForaDoLugarDoLayoutDeixaAParticaoSomenteLeitura) {
    const uint64_t pos = PosicaoZona({Layout::kZonaSuperbloco, 0});
    PfsSuperblock sb{};
    ASSERT_TRUE(disco_->LerSetores(pos, BytesDe(sb)));
    sb.logArea = PfsSegment::De(alvo_.first, 0, Layout::kZonasLog);
    ASSERT_TRUE(disco_->GravarSetores(pos, BytesDe(sb)));
    ASSERT_TRUE(disco_->GravarSetores(pos + 512, BytesDe(sb)));
    const auto antes = disco_->Copia();
    Montagem m(*disco_);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Estado(), EstadoParticao::SomenteLeitura);
    ASSERT_TRUE(p->Motivo());
    EXPECT_EQ(p->Motivo()->codigo, Codigo::DiarioForaDoLayout);
    EXPECT_EQ(p->Motivo()->zona, alvo_.first);
    const Status s = p->Raiz()->CriarPasta("nova");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.falha().ClasseDaFalha(), Classe::SomenteLeitura);
    EXPECT_TRUE(disco_->IgualA(*antes));
}

TEST_F(Danos, CopiaParaOPcFalhaComMensagem) {
    Montagem m(*disco_, Midia::Imagem, Acesso::SomenteLeitura);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    TEntrada* e = p->Raiz()->Procurar("alvo.bin");
    const std::string pasta = PastaTemporaria();
    // The PC folder does not exist.
    EXPECT_FALSE(CopiarParaArquivo(*e, pasta + "/nao/existe.bin"));
    EXPECT_TRUE(m.relator->Contem("não foi possível criar"));
    // The PC file cannot be written.
    if (std::filesystem::exists("/dev/full")) {
        m.relator->Limpar();
        EXPECT_FALSE(CopiarParaArquivo(*e, "/dev/full"));
        EXPECT_TRUE(m.relator->Contem("/dev/full existe e não é um arquivo comum")) << m.relator->Todas();
    }
    // A folder entry is refused with its message.
    m.relator->Limpar();
    EXPECT_FALSE(CopiarParaArquivo(*p->Raiz()->Procurar("pasta"), pasta + "/pasta"));
    EXPECT_TRUE(m.relator->Contem("A Entrada selecionada dever ser um arquivo !"));
    EXPECT_FALSE(std::filesystem::exists(pasta + "/pasta"));
}

// A read that fails mid-copy leaves no partial file, and a PC file of the same name as it was.
TEST_F(Danos, LeituraDoDiscoQueFalhaNaoDeixaNadaParcialNemTocaNoArquivoDoPc) {
    const std::string pasta = PastaTemporaria();
    const std::string destino = pasta + "/alvo.bin";
    DispositivoFalho falho(*disco_);
    Montagem c(falho, Midia::Imagem, Acesso::SomenteLeitura);
    TEntrada* alvo = c.Particao("+P")->Raiz()->Procurar("alvo.bin");
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "sobre um arquivo do PC" : "arquivo novo");
        std::filesystem::remove(destino);
        if (existe) std::ofstream(destino) << "do usuário";
        falho.FalharLeitura(falho.Leituras() + 2);  // the inode is read first, the content second
        EXPECT_FALSE(CopiarParaArquivo(*alvo, destino));
        ASSERT_FALSE(c.relator->falhas.empty()) << c.relator->Todas();
        EXPECT_EQ(c.relator->falhas.back().codigo, Codigo::LeituraFalhou) << c.relator->Todas();
        EXPECT_EQ(c.relator->falhas.back().erro, EIO);
        EXPECT_EQ(std::filesystem::exists(destino), existe);
        if (existe) {
            std::ifstream lido(destino);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), "do usuário");
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), existe ? 1 : 0)
            << "nenhum arquivo temporário fica na pasta";
    }
}

TEST(NomesNoPc, NomesQueSairiamDaPastaSaoRecusados) {
    for (const char* nome : {"..", ".", "a/b", "../x", ""})
        EXPECT_FALSE(CaminhoNoPc("/tmp/dest", nome)) << nome;
    auto ok = CaminhoNoPc("/tmp/dest", "jogo .iso");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, "/tmp/dest/jogo .iso");
    EXPECT_EQ(*CaminhoNoPc("/tmp/dest/", "a"), "/tmp/dest/a");
}

}  // namespace
