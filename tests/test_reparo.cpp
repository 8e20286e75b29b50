// check --repair: each damage it mends is gone afterwards, every other file reads back as it was,
// and the undo file gives back the damaged disk byte for byte, also after a cut at any write.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "checker/Reparo.h"
#include "disk/ApaHeader.h"
#include "disk/ArquivoDesfazer.h"
#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/Registros.h"
#include "pfs/registros/RegistrosPasta.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Arvore.h"
#include "tests/apoio/Cortes.h"
#include "texto/TextosFalha.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

using Zona = std::pair<uint32_t, uint8_t>;

// A disk with +P (a main piece and a sub-partition) holding files and a folder, as it was before
// any damage, and where each thing lies.
struct Base {
    // Shared by all the tests, so it must stay undamaged: each test works on a Copia() of it.
    std::unique_ptr<DispositivoMemoria> disco;
    Arvore arvore;
    // Byte offset on the disk of +P's main piece; Posicao() counts zones from here.
    uint64_t inicio = 0;
    // The same place in sectors, where +P's APA header lies.
    uint32_t setorP = 0;
    Zona raiz;
    std::map<std::string, Zona> inodes;  // by path
};

// Built once, on the first call. Setup failures abort, because gtest's ASSERT macros need a void
// function and no test means anything without this disk. The lambda must not use Posicao() or the
// helpers built on it: they call ABase(), and re-entering a static's initialisation is undefined.
const Base& ABase() {
    static const Base base = [] {
        Base b;
        b.disco = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {k128MiB}}});
        Montagem m(*b.disco);
        TParticao* p = m.Particao("+P");
        if (!p) std::abort();
        TPasta& raiz = *p->Raiz();
        const std::pair<const char*, size_t> arquivos[] = {
            {"alvo.bin", 20000}, {"outro.bin", 9000}, {"xx1.bin", 3000}, {"xx2.bin", 4000}};
        // Each file gets its own seed, so that content ending up under the wrong name shows when
        // trees are compared.
        uint32_t semente = 1;
        for (const auto& [nome, bytes] : arquivos)
            if (!AdicionarArquivo(raiz, ArquivoTemporario(nome, BytesAleatorios(bytes, semente++))))
                std::abort();
        if (!raiz.CriarPasta("pasta")) std::abort();
        auto pasta = raiz.Subpasta(*raiz.Procurar("pasta"));
        if (!p->LerPasta(*pasta)) std::abort();
        for (const char* nome : {"dentro.bin", "orfao.bin"})
            if (!AdicionarArquivo(*pasta, ArquivoTemporario(nome, BytesAleatorios(5000, semente++))))
                std::abort();
        b.inicio = p->InicioPedaco(0);
        b.setorP = static_cast<uint32_t>(b.inicio / kBytesSetor);
        b.raiz = {raiz.Inode, raiz.SubParticao};
        for (const auto& e : raiz.Entradas) b.inodes["/" + e->Nome] = {e->Inode, e->SubParticao};
        for (const auto& e : pasta->Entradas) b.inodes["/pasta/" + e->Nome] = {e->Inode, e->SubParticao};
        // Read last, once all files and the folder exist, since this tree is what every repaired
        // disk is measured against.
        auto a = LerArvore(*p);
        if (!a) std::abort();
        b.arvore = *a;
        return b;
    }();
    return base;
}

// Turns a zone into a byte offset on the disk, counting from the main piece. It holds for
// sub-partition 0 only; another number fails the test but still returns an offset, which would
// then point into the wrong piece.
uint64_t Posicao(Zona z) {
    EXPECT_EQ(z.second, 0);
    return ABase().inicio + uint64_t{z.first} * kBytesZona;
}
// Reads the raw sectors and leaves the checksum unchecked, so it also serves for inodes already
// damaged.
PfsInode Inode(Dispositivo& d, Zona z) {
    PfsInode i{};
    EXPECT_TRUE(d.LerSetores(Posicao(z), BytesDe(i)));
    return i;
}
// The first data run of a file is segments[1], not segments[0].
Zona Dados(Dispositivo& d, const std::string& caminho) {
    const PfsInode i = Inode(d, ABase().inodes.at(caminho));
    return {i.segments[1].zone, i.segments[1].sub};
}
// Reads, changes and writes back one inode straight on the device. With somaCerta the checksum is
// renewed after f, so the inode stays readable and only its content is wrong; without it the old
// sum remains and no longer matches. A failed ASSERT in here leaves this helper only, not the test
// that called it.
void MudarInode(Dispositivo& d, Zona z, const std::function<void(PfsInode&)>& f, bool somaCerta = true) {
    PfsInode i = Inode(d, z);
    f(i);
    if (somaCerta) PfsChecksum(i);
    ASSERT_TRUE(d.GravarSetores(Posicao(z), BytesDe(i)));
}
// Points a file's first data run at another zone, its size within one zone.
void DadosEm(Dispositivo& d, const std::string& caminho, Zona outra) {
    // Only the inode is written: the bitmap is left alone, and so is the zone's other owner, which
    // now shares it. The fields must agree among themselves, or the check would find a second
    // damage: a run of 1 zone, 8192 bytes, and a zoneCount of 2, one more than the run.
    MudarInode(d, ABase().inodes.at(caminho), [&](PfsInode& i) {
        i.segments[1] = PfsSegment::De(outra.first, outra.second, 1);
        i.size = 8192;
        i.zoneCount = 2;
    });
}
// Changes the record named `nome` in the first sector of a folder's data.
void MudarRegistro(Dispositivo& d, Zona pasta, const std::string& nome,
                   const std::function<void(std::span<std::byte>, size_t)>& f) {
    const PfsInode i = Inode(d, pasta);
    const uint64_t dados = Posicao({i.segments[1].zone, i.segments[1].sub});
    std::array<std::byte, kBytesSetor> setor{};
    ASSERT_TRUE(d.LerSetores(dados, setor));
    // One sector can be parsed alone because no record crosses a sector. posicoes runs parallel to
    // registros, so f receives the sector and the offset of the matching record's header, with the
    // name 8 bytes further on.
    const LeituraPasta l = AnalisarPasta(setor);
    for (size_t k = 0; k < l.registros.size(); ++k)
        if (l.registros[k].nome == nome) {
            f(setor, l.posicoes[k]);
            ASSERT_TRUE(d.GravarSetores(dados, setor));
            // Stops at the first match; falling out of the loop means the name was not there,
            // which fails the test.
            return;
        }
    FAIL() << nome << " não está na pasta";
}
// Sets or clears the bits of zones de to ate - 1 in the main piece's bitmap, one sector read and
// written per zone. With 512-byte sectors, zone 5000 is in byte 625, so the sector at offset 512
// is taken, and its bit there is 5000 % 4096 = 904.
void MudarBits(Dispositivo& d, uint32_t de, uint32_t ate, bool usado) {
    for (uint32_t z = de; z < ate; ++z) {
        const uint64_t pos = Posicao({Layout::kZonaBitmapPrincipal, 0}) + z / 8 / kBytesSetor * kBytesSetor;
        std::array<uint8_t, kBytesSetor> setor{};
        ASSERT_TRUE(d.LerSetores(pos, std::as_writable_bytes(std::span(setor))));
        MarcarBit(setor, z % (kBytesSetor * 8), usado);
        ASSERT_TRUE(d.GravarSetores(pos, std::as_bytes(std::span(setor))));
    }
}
// Unlike MudarInode(), this never renews the checksum: f calls ApaChecksum() itself when the
// header must stay valid, and leaves it out when the wrong sum is the damage.
void MudarCabecalho(Dispositivo& d, uint32_t setor, const std::function<void(ApaHeader&)>& f) {
    ApaHeader h{};
    ASSERT_TRUE(d.LerSetores(uint64_t{setor} * kBytesSetor, BytesDe(h)));
    f(h);
    ASSERT_TRUE(d.GravarSetores(uint64_t{setor} * kBytesSetor, BytesDe(h)));
}

// A path for an undo file in a folder of the test's (each test removes the files it used).
std::string NovoCaminhoDesfazer() {
    static const std::string pasta = PastaTemporaria();
    // A new number on each call keeps one repair from meeting the undo file of another, which
    // matters where a repair runs many times.
    static int n = 0;
    return pasta + "/reparo" + std::to_string(++n) + ".tessivar-undo";
}

std::string Texto(const RelatorioReparo& r) {
    std::string t;
    for (const LinhaReparo& l : r.linhas) t += LinhaDoReparo(l) + "\n";
    return t + ResumoDaVerificacao(r.depois);
}

// One damage the repair mends; what the tree shows afterwards besides the files as they were.
struct Caso {
    const char* nome;
    // Works on the raw device, with no partition mounted, so nothing corrects or logs the change.
    std::function<void(Dispositivo&)> dano;
    const char* reparado;                           // in a line of the repair
    std::set<std::string> fora = {};                // paths gone afterwards
    // An empty path on the right stands for a folder, as for /lost+found.
    std::map<std::string, std::string> novos = {};  // new path -> the path whose content it holds
    // These are left out of the content comparison, and only their presence is checked.
    std::set<std::string> mudados = {};             // paths whose content is what the damage put there
};

// The cut test picks cases by nome and dereferences what it finds, so a name changed here must
// change there too.
const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        {"bitmap zerado",
         [](Dispositivo& d) {
             // Clears the whole bitmap zone, so the zones in use that it covers all look free.
             ASSERT_TRUE(d.GravarSetores(Posicao({Layout::kZonaBitmapPrincipal, 0}),
                                         std::vector<std::byte>(kBytesZona)));
         },
         "em uso, que o bitmap mostrava livres, foram marcadas"},
        {"zonas marcadas sem dono", [](Dispositivo& d) { MudarBits(d, 5000, 5010, true); },
         "10 zonas marcadas como usadas no bitmap, que nada usava, foram liberadas"},
        {"dados sobre o inode da raiz",
         [](Dispositivo& d) { DadosEm(d, "/alvo.bin", ABase().raiz); },
         "/alvo.bin (dados): 1 zona desde a 530, que também é de outro dono, foi copiada para a sub-partição "
         "0",
         {},
         {},
         {"/alvo.bin"}},
        {"dados sobre os de outro arquivo",
         [](Dispositivo& d) { DadosEm(d, "/alvo.bin", Dados(d, "/outro.bin")); },
         "/outro.bin (dados)",
         {},
         {},
         {"/alvo.bin"}},
        {"dados sobre o inode de uma subpasta",
         [](Dispositivo& d) { DadosEm(d, "/alvo.bin", ABase().inodes.at("/pasta")); },
         "/alvo.bin (dados)",
         {},
         {},
         {"/alvo.bin"}},
        {"inode com a soma errada",
         [](Dispositivo& d) {
             // The byte changes but the sum is not renewed, so the inode no longer counts as
             // readable. Its record is then dropped, which is why /outro.bin is expected to be
             // gone.
             MudarInode(
                 d, ABase().inodes.at("/outro.bin"), [](PfsInode& i) { i.unused1008[0] = 1; }, false);
         },
         "o registro, que nomeava um inode que não pode ser lido",
         {"/outro.bin"}},
        {"inode que nenhuma pasta nomeia",
         [](Dispositivo& d) {
             // Only the record loses its inode number; the inode and its data stay whole. The file
             // can therefore come back with its old content, named after its inode's zone.
             MudarRegistro(d, ABase().inodes.at("/pasta"), "orfao.bin",
                           [](std::span<std::byte> s, size_t pos) {
                               std::memset(s.data() + pos, 0, 4);  // inode 0: an unused record
                           });
         },
         "um inode que nenhuma pasta nomeava foi ligado em /lost+found/#",
         {"/pasta/orfao.bin"},
         {{"/lost+found", ""},
          {"/lost+found/#" + std::to_string(ABase().inodes.at("/pasta/orfao.bin").first),
           "/pasta/orfao.bin"}}},
        {"dois registros com o mesmo nome",
         [](Dispositivo& d) {
             // Overwrites the third character of the name, turning "xx2.bin" into "xx1.bin". The
             // length is unchanged, so the header needs no edit. The later record is the one
             // renamed, hence the content of /xx2.bin under "xx1 (2).bin".
             MudarRegistro(d, ABase().raiz, "xx2.bin", [](std::span<std::byte> s, size_t pos) {
                 s[pos + sizeof(PfsDirEntry) + 2] = std::byte{'1'};
             });
         },
         "o segundo registro chamado \"xx1.bin\" passou a se chamar \"xx1 (2).bin\"",
         {"/xx2.bin"},
         {{"/xx1 (2).bin", "/xx2.bin"}}},
        {"\"..\" que não nomeia a pasta de cima",
         [](Dispositivo& d) {
             // Makes ".." name /pasta itself. Only the 4 inode bytes at the record's start change,
             // and no file moves, so the expected tree is the original one.
             MudarRegistro(d, ABase().inodes.at("/pasta"), "..", [](std::span<std::byte> s, size_t pos) {
                 const uint32_t outra = ABase().inodes.at("/pasta").first;
                 std::memcpy(s.data() + pos, &outra, 4);
             });
         },
         "o registro \"..\" passou a nomear a pasta de cima"},
        {"superbloco que conta menos sub-partições que o mapa",
         [](Dispositivo& d) {
             std::array<std::byte, 1024> bloco{};
             const uint64_t pos = Posicao({Layout::kZonaSuperbloco, 0});
             ASSERT_TRUE(d.LerSetores(pos, bloco));
             // Each sector of the block holds a superblock, and all get the same count, so they
             // agree with each other and differ only from the APA map.
             for (size_t c = 0; c < bloco.size(); c += kBytesSetor) {
                 auto sb = RegistroDe<PfsSuperblock>(std::span(bloco).subspan(c));
                 sb.subCount = 0;
                 std::memcpy(bloco.data() + c, &sb, sizeof sb);
             }
             ASSERT_TRUE(d.GravarSetores(pos, bloco));
         },
         "o sistema de arquivos passa a abranger 1 sub-partição, como o mapa APA (contava 0)"},
        {"prev do setor 0",
         [](Dispositivo& d) {
             // The sum is renewed here, so the header itself is valid and the broken link is the
             // only damage.
             MudarCabecalho(d, 0, [](ApaHeader& h) {
                 h.prev = 0;
                 ApaChecksum(h);
             });
         },
         "o prev passou a nomear o último cabeçalho"},
        {"soma do cabeçalho de +P",
         [](Dispositivo& d) { MudarCabecalho(d, ABase().setorP, [](ApaHeader& h) { h.reserved[5] ^= 1; }); },
         "a soma de verificação, a única coisa errada no cabeçalho, foi corrigida"},
    };
    return casos;
}

// The tree a repaired disk must show: the files as they were, but for those the case names.
Arvore Esperada(const Caso& c) {
    // Removal comes first, so the content for the new paths is taken from the base tree: /xx2.bin
    // is already gone from this copy when "/xx1 (2).bin" needs it.
    Arvore a = ABase().arvore;
    for (const std::string& x : c.fora) a.erase(x);
    for (const auto& [novo, de] : c.novos) a[novo] = de.empty() ? No{'d', -1, {}} : ABase().arvore.at(de);
    return a;
}

// Applied to both sides of a comparison, it takes out the paths whose content cannot be predicted
// from the base.
Arvore Sem(Arvore a, const std::set<std::string>& fora) {
    for (const std::string& x : fora) a.erase(x);
    return a;
}

TEST(Reparo, CadaDanoReparadoSomeOsArquivosFicamEODesfazerDevolveODisco) {
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nome);
        const auto disco = ABase().disco->Copia();
        c.dano(*disco);
        // The undo has to bring back this damaged state, not the healthy base, so the copy is
        // taken after the damage and before the repair.
        const auto danificado = disco->Copia();
        const RelatorioVerificacao antes = Verificar(*disco);
        // Guards the test itself: a damage that the check does not report would make the clean
        // result below prove nothing. Warnings are counted apart, as Limpo() alone does not cover
        // them.
        ASSERT_FALSE(antes.Limpo() && antes.Contar(Gravidade::Aviso) == 0) << "o dano não aparece";
        const std::string desfazer = NovoCaminhoDesfazer();
        {
            // The block ends the mount before the disk is checked again, so the result below comes
            // from what is on the device and not from state held in memory.
            Montagem m(*disco);
            ASSERT_TRUE(m.aberto) << m.relator->Todas();
            OpcoesReparo o;
            o.desfazer = desfazer;
            auto r = RepararDisco(*m.hdd, o);
            ASSERT_TRUE(r) << TextoDaFalha(r.falha());
            EXPECT_NE(Texto(*r).find(c.reparado), std::string::npos) << Texto(*r);
            EXPECT_TRUE(r->depois.Limpo()) << Texto(*r);
            EXPECT_EQ(r->desfazer, desfazer);
        }
        // A second check from scratch, besides the one the repair ran itself and returned in
        // depois.
        const RelatorioVerificacao depois = Verificar(*disco);
        EXPECT_TRUE(depois.Limpo() && depois.Contar(Gravidade::Aviso) == 0) << Linhas(depois);
        Estado estado;
        ASSERT_TRUE(LerEstado(*disco, estado));
        EXPECT_EQ(Sem(estado["+P"], c.mudados), Sem(Esperada(c), c.mudados)) << Descrever(estado["+P"]);
        for (const std::string& x : c.mudados) EXPECT_TRUE(estado["+P"].count(x)) << x;
        {
            // The undo runs on a fresh mount of the repaired disk and must restore each byte,
            // including those of structures the repair only touched in passing.
            Montagem m(*disco);
            auto d = AplicarDesfazer(*m.hdd, desfazer);
            ASSERT_TRUE(d) << TextoDaFalha(d.falha());
        }
        EXPECT_TRUE(disco->IgualA(*danificado)) << "o desfazer não devolveu o disco danificado";
        std::filesystem::remove(desfazer);
    }
}

// A cut at any write of a repair leaves the damaged state or the repaired one, and the undo file,
// complete before the first write, gives back the damaged disk from there.
TEST(Reparo, CorteEmCadaGravacaoDeixaOAntesOuODepoisEODesfazerDevolveODisco) {
    for (const char* nome :
         {"bitmap zerado", "dados sobre os de outro arquivo", "dois registros com o mesmo nome",
          "inode que nenhuma pasta nomeia", "soma do cabeçalho de +P"}) {
        SCOPED_TRACE(nome);
        // Comparing through std::string matches the text; two const char* would be compared by
        // address.
        const Caso& c = *std::find_if(Casos().begin(), Casos().end(),
                                      [&](const Caso& x) { return std::string(x.nome) == nome; });
        auto danificado = ABase().disco->Copia();
        c.dano(*danificado);
        const std::string problemasAntes = Linhas(Verificar(*danificado));
        // Shared by the two lambdas below: the repair stores the path it used, and the check after
        // the cut reads it to undo that same run.
        std::string desfazer;
        ParaCadaCorte(
            *danificado,
            [&](THDD& hdd) {
                desfazer = NovoCaminhoDesfazer();
                OpcoesReparo o;
                o.desfazer = desfazer;
                auto r = RepararDisco(hdd, o);
                // The operation counts as done only if the repair returned a report and its own
                // check came out clean.
                return r && r->depois.Limpo();
            },
            [&](Modo modo, uint64_t k, bool, DispositivoMemoria& cortado) {
                SCOPED_TRACE(std::string(Nome(modo)) + " " + std::to_string(k));
                // The mount below may write to the disk when it replays the log, so it gets a
                // copy; cortado stays as the cut left it for the undo at the end.
                const auto copia = cortado.Copia();
                {
                    // Mounted once, as the console would: a round in the log is replayed.
                    Montagem m(*copia);
                    for (int i = 0; m.aberto && i < m.hdd->Quantidade(); ++i)
                        (void)m.hdd->Particao(i).Montar();
                }
                const RelatorioVerificacao r = Verificar(*copia);
                const bool reparado = r.Limpo() && r.Contar(Gravidade::Aviso) == 0;
                // Either fully repaired or with exactly the problem lines of before: a half-done
                // repair would show a different list and fail here.
                EXPECT_TRUE(reparado || Linhas(r) == problemasAntes) << Linhas(r);
                if (reparado) {
                    Estado estado;
                    ASSERT_TRUE(LerEstado(*copia, estado));
                    EXPECT_EQ(Sem(estado["+P"], c.mudados), Sem(Esperada(c), c.mudados));
                }
                Montagem m(cortado);
                auto d = AplicarDesfazer(*m.hdd, desfazer);
                // Removed before the assertion, so that a failed undo does not leave the file
                // behind.
                std::filesystem::remove(desfazer);
                ASSERT_TRUE(d) << TextoDaFalha(d.falha());
                EXPECT_TRUE(cortado.IgualA(*danificado));
            });
    }
}

// Damage the repair does not mend: nothing is written, and the report says why.
TEST(Reparo, DanoSemReparoNaoGravaNadaEDizPorque) {
    const auto disco = ABase().disco->Copia();
    // The root's third record ("alvo.bin") gets a length that is not a multiple of 4: the rest of
    // the sector cannot be read, and neither can what it names.
    MudarRegistro(*disco, ABase().raiz, "alvo.bin", [](std::span<std::byte> s, size_t pos) {
        // Kind 2 with a length of 6, stored in the last two of the 8 header bytes, hence pos + 6.
        const uint16_t ruim = 0x2000 | 6;
        std::memcpy(s.data() + pos + 6, &ruim, 2);
    });
    const auto antes = disco->Copia();
    Montagem m(*disco);
    OpcoesReparo o;
    o.desfazer = NovoCaminhoDesfazer();
    auto r = RepararDisco(*m.hdd, o);
    ASSERT_TRUE(r) << TextoDaFalha(r.falha());
    EXPECT_EQ(r->Reparados(), 0u) << Texto(*r);
    // With nothing to write there is nothing to undo: the report names no undo file, and none was
    // created at the path given.
    EXPECT_TRUE(r->desfazer.empty());
    EXPECT_FALSE(std::filesystem::exists(o.desfazer));
    const std::string t = Texto(*r);
    EXPECT_NE(t.find("não reparado: +P:/: "), std::string::npos) << t;
    EXPECT_NE(t.find("registros de pasta desse tipo não são reparados"), std::string::npos) << t;
    // Zones that look unowned may belong to files named in the unreadable part of the folder, so
    // freeing them could destroy data; they have to stay marked.
    EXPECT_NE(t.find("não foram liberadas: a pasta / não pode ser lida inteira"), std::string::npos) << t;
    EXPECT_TRUE(disco->IgualA(*antes));
}

}  // namespace
