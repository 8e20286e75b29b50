// Before a partition's first change in a session, its structures are checked: where they
// disagree, nothing is written and the refusal says why; where they agree, what the pass found
// keeps allocation off every owned zone.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "pc/AdicaoPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/Registros.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

using Zona = std::pair<uint32_t, uint8_t>;

// A partition with two files and a folder holding a file, and where each lies.
class AntesDeMudar : public ::testing::Test {
  public:
    void SetUp() override {
        disco_ = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {k128MiB}}});
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("alvo.bin", BytesAleatorios(20000, 1))));
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("outro.bin", BytesAleatorios(9000, 2))));
        ASSERT_TRUE(p->Raiz()->CriarPasta("pasta"));
        auto pasta = p->Raiz()->Subpasta(*p->Raiz()->Procurar("pasta"));
        ASSERT_TRUE(p->LerPasta(*pasta));
        ASSERT_TRUE(AdicionarArquivo(*pasta, ArquivoTemporario("dentro.bin", BytesAleatorios(100, 3))));
        dentro_ = {pasta->Procurar("dentro.bin")->Inode, pasta->Procurar("dentro.bin")->SubParticao};
        inicio_ = p->InicioPedaco(0);
        raiz_ = {p->Raiz()->Inode, p->Raiz()->SubParticao};
        for (const char* nome : {"alvo.bin", "outro.bin", "pasta"}) {
            const TEntrada* e = p->Raiz()->Procurar(nome);
            zonas_[nome] = {e->Inode, e->SubParticao};
        }
    }

    uint64_t Posicao(Zona z) const {
        EXPECT_EQ(z.second, 0);
        return inicio_ + uint64_t{z.first} * kBytesZona;
    }
    PfsInode Inode(Zona z) const {
        PfsInode i{};
        EXPECT_TRUE(disco_->LerSetores(Posicao(z), BytesDe(i)));
        return i;
    }
    // The first data zone of an inode.
    Zona Dados(Zona z) const {
        const PfsInode i = Inode(z);
        return {i.segments[1].zone, i.segments[1].sub};
    }
    void MudarInode(Zona z, const std::function<void(PfsInode&)>& f) {
        PfsInode i = Inode(z);
        f(i);
        PfsChecksum(i);
        ASSERT_TRUE(disco_->GravarSetores(Posicao(z), BytesDe(i)));
    }
    // Points alvo.bin's first data run at another zone (its size kept within one zone).
    void DadosDoAlvoEm(Zona outra) {
        MudarInode(zonas_["alvo.bin"], [&](PfsInode& i) {
            i.segments[1] = PfsSegment::De(outra.first, outra.second, 1);
            i.size = 8192;
            i.zoneCount = 2;
        });
    }
    void MudarBit(uint32_t zona, bool usado) {
        const uint64_t pos = Posicao({Layout::kZonaBitmapPrincipal, 0}) + zona / 8 / 512 * 512;
        std::array<uint8_t, 512> setor{};
        ASSERT_TRUE(disco_->LerSetores(pos, std::as_writable_bytes(std::span(setor))));
        MarcarBit(setor, zona % 4096, usado);
        ASSERT_TRUE(disco_->GravarSetores(pos, std::as_bytes(std::span(setor))));
    }

    std::unique_ptr<DispositivoMemoria> disco_;
    uint64_t inicio_ = 0;
    Zona raiz_, dentro_;
    std::map<std::string, Zona> zonas_;
};

// Each change a user asks for, on a mounted partition.
struct Mudanca {
    const char* nome;
    std::function<Status(TParticao&)> fazer;
};
const Mudanca kMudancas[] = {
    {"put", [](TParticao& p) { return AdicionarArquivo(*p.Raiz(), ArquivoTemporario("novo", BytesAleatorios(30000, 9))); }},
    {"rm", [](TParticao& p) { return ExcluirArvore(*p.Raiz(), *p.Raiz()->Procurar("alvo.bin")); }},
    {"mkdir", [](TParticao& p) { return p.Raiz()->CriarPasta("nova"); }},
    {"mv", [](TParticao& p) { return p.Raiz()->RenomearEntrada(*p.Raiz()->Procurar("outro.bin"), "o.bin"); }},
};

TEST_F(AntesDeMudar, EstruturasQueDiscordamDeixamAParticaoSomenteLeituraSemGravarNada) {
    struct Caso {
        const char* nome;
        std::function<void(AntesDeMudar&)> dano;
        const char* desacordo;
    };
    const Caso casos[] = {
        {"dados sobre o inode da raiz", [](AntesDeMudar& t) { t.DadosDoAlvoEm(t.raiz_); },
         "a zona 530 da sub-partição 0 é de /alvo.bin (dados) e de outro dono"},
        {"dados sobre os de outro arquivo",
         [](AntesDeMudar& t) { t.DadosDoAlvoEm(t.Dados(t.zonas_["outro.bin"])); }, "é de /outro.bin (dados)"},
        {"dados sobre o inode de uma subpasta", [](AntesDeMudar& t) { t.DadosDoAlvoEm(t.zonas_["pasta"]); },
         "é de /pasta (inode) e de outro dono"},
        {"bitmap zerado",
         [](AntesDeMudar& t) {
             const std::vector<std::byte> zeros(kBytesZona);
             ASSERT_TRUE(t.disco_->GravarSetores(t.Posicao({Layout::kZonaBitmapPrincipal, 0}), zeros));
         },
         "a zona 0 da sub-partição 0 está livre no bitmap, mas é da estrutura da partição"},
        {"inode da raiz livre no bitmap", [](AntesDeMudar& t) { t.MudarBit(t.raiz_.first, false); },
         "a zona 530 da sub-partição 0 está livre no bitmap"},
        {"inode de um arquivo de uma subpasta livre no bitmap",
         [](AntesDeMudar& t) { t.MudarBit(t.dentro_.first, false); },
         "está livre no bitmap, mas é de /pasta/dentro.bin (inode)"},
        {"superbloco com um diário de 15 zonas",
         [](AntesDeMudar& t) {
             PfsSuperblock sb{};
             const uint64_t pos = t.Posicao({Layout::kZonaSuperbloco, 0});
             ASSERT_TRUE(t.disco_->LerSetores(pos, BytesDe(sb)));
             sb.logArea.count = 15;
             ASSERT_TRUE(t.disco_->GravarSetores(pos, BytesDe(sb)));
         },
         "o superbloco: o superbloco põe o diário na zona 514 da sub-partição 0 (15 zonas)"},
    };
    for (const Caso& c : casos) {
        for (const Mudanca& m : kMudancas) {
            SetUp();
            SCOPED_TRACE(std::string(c.nome) + ", " + m.nome);
            c.dano(*this);
            const auto antes = disco_->Copia();
            Montagem sessao(*disco_);
            TParticao* p = sessao.Particao("+P");
            ASSERT_NE(p, nullptr) << sessao.relator->Todas();
            const Status s = m.fazer(*p);
            ASSERT_FALSE(s);
            EXPECT_EQ(s.falha().ClasseDaFalha(), Classe::SomenteLeitura) << s.falha();
            EXPECT_NE(TextoDaFalha(s.falha()).find(c.desacordo), std::string::npos) << s.falha();
            EXPECT_NE(TextoDaFalha(s.falha()).find("check --repair"), std::string::npos) << s.falha();
            EXPECT_EQ(p->Estado(), EstadoParticao::SomenteLeitura);
            EXPECT_TRUE(disco_->IgualA(*antes));
        }
    }
}

// A session that reads only what it names (the command line's, a mount's) has not read the file
// whose zones a deleted file's runs lie over: before its first free the pass reads every file's
// inode too, and the delete is refused with nothing written. Adds still run on the first pass.
TEST_F(AntesDeMudar, ApagarSoDepoisDeLerOsInodesDeTodosOsArquivos) {
    const struct {
        const char* nome;
        std::function<Zona(AntesDeMudar&)> dono;
        const char* desacordo;
    } casos[] = {
        {"outro arquivo da raiz", [](AntesDeMudar& t) { return t.Dados(t.zonas_["outro.bin"]); }, "/outro.bin"},
        {"arquivo de uma subpasta", [](AntesDeMudar& t) { return t.Dados(t.dentro_); }, "/pasta/dentro.bin"},
    };
    const std::function<Status(TParticao&)> liberam[] = {
        [](TParticao& p) {
            auto loc = LocalizarEntrada(p, "/alvo.bin");
            return loc ? ExcluirArvore(*loc->pasta, *loc->entrada) : Status(loc.falha());
        },
        [](TParticao& p) {
            auto raiz = AbrirPasta(p, "/", ModoLeitura::SobDemanda);
            return raiz ? AdicionarArquivoPc(**raiz, ArquivoTemporario("alvo.bin", BytesAleatorios(10, 6)),
                                             Existente::Substituir)
                        : Status(raiz.falha());
        },
    };
    for (const auto& c : casos) {
        for (const auto& liberar : liberam) {
            SetUp();
            SCOPED_TRACE(c.nome);
            DadosDoAlvoEm(c.dono(*this));
            const auto antes = disco_->Copia();
            Montagem sessao(*disco_);
            TParticao* p = sessao.hdd->ProcurarParticao("+P");
            ASSERT_TRUE(p->Montar(ModoLeitura::SobDemanda));
            // An add needs only the first pass, which does not read the files.
            ASSERT_TRUE(p->Raiz()->CriarPasta("nova")) << sessao.relator->Todas();
            const auto depoisDoAdd = disco_->Copia();
            const Status s = liberar(*p);
            ASSERT_FALSE(s);
            EXPECT_EQ(s.falha().ClasseDaFalha(), Classe::SomenteLeitura) << s.falha();
            EXPECT_NE(TextoDaFalha(s.falha()).find(c.desacordo), std::string::npos) << s.falha();
            EXPECT_TRUE(disco_->IgualA(*depoisDoAdd));
            EXPECT_FALSE(disco_->IgualA(*antes));
        }
    }
}

// What the pass cannot see or what costs only space does not stop a change: a leak, an inode that
// cannot be trusted (it owns nothing it could name).
TEST_F(AntesDeMudar, VazamentoEInodeIlegivelNaoImpedemMudancas) {
    const std::function<void(AntesDeMudar&)> danos[] = {
        [](AntesDeMudar& t) { t.MudarBit(5000, true); },
        [](AntesDeMudar& t) {
            PfsInode i = t.Inode(t.zonas_["outro.bin"]);
            i.magic = 0;
            ASSERT_TRUE(t.disco_->GravarSetores(t.Posicao(t.zonas_["outro.bin"]), BytesDe(i)));
        },
    };
    for (const auto& dano : danos) {
        for (const Mudanca& m : {kMudancas[0], kMudancas[1], kMudancas[2]}) {
            SetUp();
            SCOPED_TRACE(m.nome);
            dano(*this);
            Montagem sessao(*disco_);
            TParticao* p = sessao.Particao("+P");
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(m.fazer(*p)) << sessao.relator->Todas();
        }
    }
}

// The pass runs once: a second change of the session reads what it would read with no pass at
// all.
TEST_F(AntesDeMudar, SegundaMudancaDaSessaoNaoConfereDeNovo) {
    uint64_t leituras[2] = {};
    for (const bool conferida : {true, false}) {
        SetUp();
        Montagem sessao(*disco_);
        TParticao* p = sessao.hdd->ProcurarParticao("+P");
        if (!conferida) p->DispensarConferencia();
        ASSERT_TRUE(p->Montar());
        ASSERT_TRUE(p->Raiz()->CriarPasta("primeira"));
        const uint64_t antes = disco_->Leituras();
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("segundo", BytesAleatorios(100000, 4))));
        leituras[conferida ? 0 : 1] = disco_->Leituras() - antes;
    }
    EXPECT_EQ(leituras[0], leituras[1]);
}

// Zones the pass found owned are never handed out, even by a bitmap that no longer shows them.
TEST_F(AntesDeMudar, AlocacaoEvitaZonasPossuidasQueOBitmapMostraLivres) {
    Montagem sessao(*disco_);
    TParticao* p = sessao.Particao("+P");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Raiz()->CriarPasta("primeira"));  // the pass runs here
    const std::vector<std::byte> zeros(kBytesZona);
    ASSERT_TRUE(disco_->GravarSetores(Posicao({Layout::kZonaBitmapPrincipal, 0}), zeros));
    p->DescartarEstadoMontado();  // memory reads the zeroed bitmap again
    ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("novo", BytesAleatorios(100000, 5))));
    const TEntrada* novo = p->Raiz()->Procurar("novo");
    ASSERT_NE(novo, nullptr);
    const PfsInode i = Inode({novo->Inode, novo->SubParticao});
    std::vector<PfsSegment> seus{i.location};
    for (uint32_t e = 1; e < i.segmentCount; ++e) seus.push_back(i.segments[e]);
    const auto dentro = [](uint32_t z, const PfsSegment& s) { return z >= s.zone && z < s.zone + s.count; };
    for (const PfsSegment& s : seus) {
        ASSERT_EQ(s.sub, 0);
        EXPECT_GE(s.zone, Layout::ZonasUsadasPrincipal(uint64_t{k128MiB} * 512));
        for (const auto& [nome, z] : zonas_) {
            EXPECT_FALSE(dentro(z.first, s)) << nome;
            EXPECT_FALSE(dentro(Dados(z).first, s)) << nome;
        }
    }
}

}  // namespace
