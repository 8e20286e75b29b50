// The disk checker: nothing on the disks this system writes, and each kind of damage found on a
// disk that has exactly that damage (a formatted disk with files, then one field patched).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "checker/Verificador.h"
#include "checker/VerificadorColeta.h"
#include "checker/VerificadorZonas.h"
#include "pc/AdicaoPc.h"
#include "pfs/diario/Diario.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/RegistrosPasta.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "tests/apoio/Apoio.h"
#include "texto/Legivel.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// A zone by its piece.
struct Zona {
    // Counted from the start of the piece that `sub` names, not from the start of the disk.
    uint32_t zona = 0;
    // 0 is the main piece, 1 the first sub-partition.
    uint8_t sub = 0;
};

// The disk every case starts from: +P (a main piece and a sub-partition) with files, a folder whose
// inode lies in the sub-partition and a file in it; +Q empty and without sub-partitions; +F, small,
// with a file spread over so many runs that it continues in an extra segment descriptor.
struct Base {
    // Shared by all the tests, so a test that damages the disk works on a Copia() of it.
    std::unique_ptr<DispositivoMemoria> disco;
    // Positions of APA headers, in sectors of 512 bytes counted from the start of the disk.
    uint32_t setorMbr = 0, setorP = 0, setorSubP = 0, setorQ = 0;
    // Where the pieces begin, in bytes, ready to be added to a zone's offset.
    uint64_t inicioP = 0, inicioSubP = 0, inicioF = 0;
    // Zones of inodes, but for `descritor`, which is the extra descriptor of `fragmentado`. These
    // last two lie in +F and the others in +P, so their positions need a different base.
    Zona arquivo, vazio, pasta, dentro, fragmentado, descritor;
    uint32_t raizP = 0;  // zone of +P's root inode

    // Byte position of a zone on the disk. Any piece other than 0 is taken as +P's sub-partition,
    // so for +F this holds only because +F has a single piece. Zone 700 of +P's main piece is
    // 134217728 + 700 * 8192 = 139952128.
    uint64_t Posicao(const Zona& z, uint64_t inicioPedaco0) const {
        return (z.sub == 0 ? inicioPedaco0 : inicioSubP) + uint64_t{z.zona} * kBytesZona;
    }
    uint64_t PosicaoP(const Zona& z) const { return Posicao(z, inicioP); }
};

// Finds the zone of an entry's inode by its path. It aborts on failure, since ASSERT needs a
// function that returns void and no test means anything on a half-built base.
Zona ZonaDe(TParticao& p, const std::string& caminho) {
    auto e = LocalizarEntrada(p, caminho);
    if (!e) std::abort();
    return {e->entrada->Inode, e->entrada->SubParticao};
}

// Writes +P's contents and then notes where the inodes landed. The places are read back from the
// partition because the allocator chooses them.
void PreencherP(TParticao& p, Base& b) {
    if (!AdicionarArquivo(*p.Raiz(), ArquivoTemporario("arquivo.bin", BytesAleatorios(20000, 1))) ||
        !AdicionarArquivo(*p.Raiz(), ArquivoTemporario("vazio", {})))
        std::abort();
    // The folder goes to the sub-partition: the main piece's free zones are taken while it is made.
    std::vector<PfsSegment> principal;
    // This list must be taken before anything is marked: the same runs are released afterwards, so
    // zones that were already in use stay marked.
    if (!p.Bitmap(0)->ListarLivres(principal)) std::abort();
    // The conditions run from left to right: mark the main piece full, create the folder, release
    // the runs. Without the first step the folder could land in the main piece, and the cases that
    // count on its sub-partition being 1 would test nothing.
    if (!MarcarZonasParticao(p, principal, true) || !p.Raiz()->CriarPasta("pasta") ||
        !MarcarZonasParticao(p, principal, false))
        std::abort();
    auto pasta = AbrirPasta(p, "/pasta");
    if (!pasta || !AdicionarArquivo(*(*pasta), ArquivoTemporario("dentro", BytesAleatorios(100, 2))))
        std::abort();
    b.arquivo = ZonaDe(p, "/arquivo.bin");
    b.vazio = ZonaDe(p, "/vazio");
    b.pasta = ZonaDe(p, "/pasta");
    b.dentro = ZonaDe(p, "/pasta/dentro");
    b.raizP = p.Raiz()->Inode;
}

// 240 files of three zones, the rest of the piece filled, every other small file deleted: the
// free space is 120 runs of three zones, and a file of 350 zones needs an extra descriptor.
void PreencherF(TParticao& p, Base& b) {
    // Two zones of data and one for the inode make the three zones of each file.
    const auto pequeno = BytesAleatorios(2 * kBytesZona, 3);
    for (int i = 0; i < 240; ++i)
        if (!AdicionarArquivo(*p.Raiz(), ArquivoTemporario("p" + std::to_string(i), pequeno))) std::abort();
    std::vector<PfsSegment> livres;
    // The size of the next file is taken from livres[0] alone, so the free space has to be one
    // single run.
    if (!p.Bitmap(0)->ListarLivres(livres) || livres.size() != 1) std::abort();
    // One zone less than the run, left for the file's own inode, so that the piece ends up full.
    if (!AdicionarArquivo(*p.Raiz(),
                          ArquivoTemporario("cheio", BytesAleatorios((livres[0].count - 1) * kBytesZona, 4))))
        std::abort();
    // Only the odd files go. The even ones between them keep the freed runs from joining into
    // longer ones.
    for (int i = 1; i < 240; i += 2)
        if (!p.Raiz()->ExcluirEntrada(*p.Raiz()->Procurar("p" + std::to_string(i)))) std::abort();
    // 350 zones of data and the inode need at least 117 of the 120 free runs of three zones.
    if (!AdicionarArquivo(*p.Raiz(), ArquivoTemporario("fragmentado", BytesAleatorios(350 * kBytesZona, 5))))
        std::abort();
    b.fragmentado = ZonaDe(p, "/fragmentado");
    auto i = CarregarInode(p, b.fragmentado.zona, b.fragmentado.sub);
    // Makes sure that the file really continues in a second descriptor; the cases on descriptors
    // have nothing to damage otherwise.
    if (!i || i->nextDescriptor.zone == 0) std::abort();
    b.descritor = {i->nextDescriptor.zone, i->nextDescriptor.sub};
}

// Built once, at the first call, and kept for the whole run. The const does not reach through the
// unique_ptr: a write to *disco would compile and would change the base for every later test.
const Base& ABase() {
    static const Base base = [] {
        Base b;
        // The disk has 2097152 sectors. The pieces of 262144 sectors put +P at 262144, its
        // sub-partition at 524288, +Q at 786432 and +F at 1048576, the sectors that the expected
        // texts name.
        b.disco =
            DiscoFormatado(1ull << 30, {{"+P", k128MiB, {k128MiB}}, {"+Q", k128MiB, {}}, {"+F", 32768, {}}});
        // Holds a reference to the disk, not to `b`. The disk is on the heap, so it stays where it
        // is when `b` is returned.
        Montagem m(*b.disco);
        TParticao* p = m.Particao("+P");
        TParticao* f = m.Particao("+F");
        if (!p || !f) std::abort();
        PreencherP(*p, b);
        PreencherF(*f, b);
        // InicioPedaco counts bytes, while the APA fields and messages count sectors.
        b.setorP = static_cast<uint32_t>(p->InicioPedaco(0) / 512);
        b.setorSubP = static_cast<uint32_t>(p->InicioPedaco(1) / 512);
        b.setorQ = static_cast<uint32_t>(m.hdd->ProcurarParticao("+Q")->InicioPedaco(0) / 512);
        b.inicioP = p->InicioPedaco(0);
        b.inicioSubP = p->InicioPedaco(1);
        b.inicioF = f->InicioPedaco(0);
        return b;
    }();
    return base;
}

// Opens the disk read-only and checks it. If it does not open, the report comes back empty, and an
// empty report looks clean, so a test that expects a clean disk must also check the number of
// partitions.
RelatorioVerificacao Verificar(Dispositivo& d) {
    Montagem m(d, Midia::Imagem, Acesso::SomenteLeitura);
    if (!m.aberto) return {};
    return VerificarDisco(*m.hdd);
}

// The rules broken, notes left out (a damaged length also makes a piece the console would not make).
std::set<Regra> Regras(const RelatorioVerificacao& r) {
    // A set, so a rule broken several times counts once: the cases state which rules are broken,
    // not how often.
    std::set<Regra> s;
    for (const Problema& p : r.problemas)
        if (p.Peso() != Gravidade::Nota) s.insert(p.regra);
    return s;
}

// The whole report as text, one problem per line and the summary last, to explain a failed
// expectation.
std::string Linhas(const RelatorioVerificacao& r) {
    std::string t;
    for (const Problema& p : r.problemas) t += LinhaDoProblema(p) + "\n";
    return t + ResumoDaVerificacao(r);
}

// Whether to store a right checksum after changing a record.
enum class Soma { Corrigir, Manter };

// Reads one record at a byte position, lets `f` change it and writes it back. By default the
// checksum is made right again, so the checker sees the changed field alone and not a wrong sum as
// well. With Manter the old sum stays, which is how the checksum cases make their damage.
template <class R>
void Mudar(Dispositivo& d, uint64_t pos, const std::function<void(R&)>& f, Soma soma = Soma::Corrigir) {
    R r{};
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(d.LerSetores(pos, BytesDe(r)));
    f(r);
    if (soma == Soma::Corrigir) {
        // Chosen at compile time, so the branch for the other kind of record is not instantiated.
        // Every record that is not an APA header gets the PFS sum.
        if constexpr (std::is_same_v<R, ApaHeader>)
            ApaChecksum(r);
        else
            PfsChecksum(r);
    }
    ASSERT_TRUE(d.GravarSetores(pos, BytesDe(r)));
}

void MudarCabecalho(Dispositivo& d, uint32_t setor, const std::function<void(ApaHeader&)>& f,
                    Soma s = Soma::Corrigir) {
    // Widened before the multiplication: in 32 bits the product would wrap from sector 8388608 on.
    Mudar<ApaHeader>(d, uint64_t{setor} * 512, f, s);
}
// `pos` is a byte position on the disk, from PosicaoP for +P or from Posicao with inicioF for +F.
void MudarInode(Dispositivo& d, uint64_t pos, const std::function<void(PfsInode&)>& f,
                Soma s = Soma::Corrigir) {
    Mudar<PfsInode>(d, pos, f, s);
}
// Changes the superblock of +P. It does not go through Mudar, which would store a checksum in the
// record after the change.
void MudarSuperbloco(Dispositivo& d, const Base& b, const std::function<void(PfsSuperblock&)>& f) {
    const uint64_t pos = b.inicioP + uint64_t{Layout::kZonaSuperbloco} * kBytesZona;
    PfsSuperblock sb{};
    ASSERT_TRUE(d.LerSetores(pos, BytesDe(sb)));
    f(sb);
    ASSERT_TRUE(d.GravarSetores(pos, BytesDe(sb)));
}
// The record at byte `deslocamento` of the first sector of a folder's data.
void MudarRegistro(Dispositivo& d, uint64_t dados, size_t deslocamento,
                   const std::function<void(PfsDirEntry&)>& f) {
    std::array<std::byte, 512> setor{};
    ASSERT_TRUE(d.LerSetores(dados, setor));
    // The record is copied out, changed and copied back, as the buffer is plain bytes. Only the
    // fixed part is rewritten; the name that follows it stays.
    auto e = RegistroDe<PfsDirEntry>(std::span(setor).subspan(deslocamento));
    f(e);
    std::memcpy(setor.data() + deslocamento, &e, sizeof e);
    ASSERT_TRUE(d.GravarSetores(dados, setor));
}
// Changes the name bytes (not the length) of the root record of +P named `nome`.
void MudarNomeNaRaiz(Dispositivo& d, const Base& b, const std::string& nome, const std::string& novo) {
    PfsInode raiz{};
    ASSERT_TRUE(d.LerSetores(b.PosicaoP({b.raizP, 0}), BytesDe(raiz)));
    // Entry 0 of the segments is the inode's own zone, so a folder's data begins at entry 1.
    const uint64_t dados = b.PosicaoP({raiz.segments[1].zone, raiz.segments[1].sub});
    std::array<std::byte, 512> setor{};
    ASSERT_TRUE(d.LerSetores(dados, setor));
    // `registros` and `posicoes` run in parallel: position i is the byte in the sector where
    // record i begins. Only the first sector of the root is searched.
    const LeituraPasta l = AnalisarPasta(setor);
    for (size_t i = 0; i < l.registros.size(); ++i) {
        if (l.registros[i].nome != nome) continue;
        // The record keeps its length fields, so a name of another size would be cut or would run
        // into the next record.
        ASSERT_EQ(novo.size(), nome.size());
        std::memcpy(setor.data() + l.posicoes[i] + sizeof(PfsDirEntry), novo.data(), novo.size());
        ASSERT_TRUE(d.GravarSetores(dados, setor));
        return;
    }
    // Reached when the loop ends without finding the name, so a case that damaged nothing does not
    // pass unnoticed.
    FAIL() << nome << " não está na raiz";
}

// Sets or clears one bit of +P's main bitmap.
void MudarBit(Dispositivo& d, const Base& b, uint32_t zona, bool usado) {
    // Each zone has one bit, so a sector of the bitmap covers 4096 zones. For zone 5000 the byte
    // is 625, which lies in the sector at byte 512 of the bitmap, and the bit within that sector
    // is 5000 % 4096 = 904.
    const uint64_t pos =
        b.inicioP + uint64_t{Layout::kZonaBitmapPrincipal} * kBytesZona + zona / 8 / 512 * 512;
    std::array<std::byte, 512> setor{};
    ASSERT_TRUE(d.LerSetores(pos, setor));
    auto bits = std::span(reinterpret_cast<uint8_t*>(setor.data()), setor.size());
    MarcarBit(bits, zona % 4096, usado);
    ASSERT_TRUE(d.GravarSetores(pos, setor));
}
// Where a folder's first data zone lies.
uint64_t DadosDaPasta(Dispositivo& d, const Base& b, const Zona& pasta) {
    // EXPECT and not ASSERT, because this function returns a value.
    PfsInode i{};
    EXPECT_TRUE(d.LerSetores(b.PosicaoP(pasta), BytesDe(i)));
    // The data may lie in either piece, so the segment's own `sub` is used and not the folder's.
    return b.PosicaoP({i.segments[1].zone, i.segments[1].sub});
}
// A log of one entry for +P: the block at `setor` of piece 0, its copy `copia`.
void GravarDiario(Dispositivo& d, const Base& b, uint32_t setor, const std::array<std::byte, 1024>& copia) {
    // For a piece of this size the log begins at zone 514, the zone that the expected messages
    // name.
    const uint64_t log = b.inicioP + uint64_t{Layout::ZonaLog(uint64_t{k128MiB} * 512)} * kBytesZona;
    CabecalhoDiario c = DiarioLimpo();
    c.count = 1;
    c.entries[0].sector = setor;
    // Counted in sectors from the start of the log: two sectors are the 1024 bytes after which the
    // copy is written below.
    c.entries[0].logSector = 2;
    // Computed last, once the count and the entry are in place; a sum taken earlier would not
    // match the header that is written.
    c.checksum = SomaDiario(c);
    ASSERT_TRUE(d.GravarSetores(log, BytesDe(c)));
    ASSERT_TRUE(d.GravarSetores(log + 1024, copia));
}

TEST(Verificador, ODiscoBaseEstaLimpo) {
    const auto r = Verificar(*ABase().disco);
    EXPECT_TRUE(r.Limpo()) << Linhas(r);
    // Tells a clean disk from one that did not open, whose empty report would also be clean.
    EXPECT_EQ(r.particoes, 3);
    // The exact text also shows that there are no warnings or notes, which Limpo() does not count.
    EXPECT_EQ(ResumoDaVerificacao(r),
              "Nenhum problema encontrado (mapa APA verificado e 3 partições verificadas).");
}

// One damage per case, and the rules it breaks: the damaged thing's own rule, and a leak where
// the damage leaves zones marked that no trusted inode owns any more (an inode that cannot be
// trusted owns nothing).
struct Caso {
    const char* nome;
    // Receives a private copy of the disk, and the base only to know where things are.
    std::function<void(Dispositivo&, const Base&)> dano;
    // The exact set: a rule missing from the report and a rule too many both fail the case.
    std::set<Regra> esperado;
    const char* onde;  // in the line of the first problem
};

// Built once and used by two tests, one for the checker and one for the reader, so a new case is
// tried on both.
const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        {"assinatura APA",
         [](Dispositivo& d, const Base& b) {
             // The checksum is stored again, so the signature is the only thing wrong.
             MudarCabecalho(d, b.setorQ, [](ApaHeader& h) { h.magic = 0; });
         },
         {Regra::ApaAssinatura},
         "setor 786432 (+Q)"},
        {"soma APA",
         [](Dispositivo& d, const Base& b) {
             // A reserved byte changes and the old checksum stays, so nothing but the sum is
             // wrong.
             MudarCabecalho(
                 d, b.setorQ, [](ApaHeader& h) { h.reserved[5] = 1; }, Soma::Manter);
         },
         {Regra::ApaSoma},
         "setor 786432 (+Q)"},
        {"next além do disco",
         [](Dispositivo& d, const Base& b) {
             // Far beyond the 2097152 sectors of the disk. The chain cannot go on from here, so
             // the map as a whole is named and not one header.
             MudarCabecalho(d, b.setorQ, [](ApaHeader& h) { h.next = 0x7FFFFFFF; });
         },
         {Regra::ApaCadeia},
         "mapa APA"},
        {"next que volta",
         [](Dispositivo& d, const Base& b) {
             // +P was already visited, so following the chain would go round without end.
             MudarCabecalho(d, b.setorQ, [&](ApaHeader& h) { h.next = b.setorP; });
         },
         {Regra::ApaCadeia},
         "mapa APA"},
        {"prev do setor 0",
         [](Dispositivo& d, const Base& b) {
             // `prev` of sector 0 must name the last header of the chain, which is +F's and not
             // +Q's.
             MudarCabecalho(d, 0, [&](ApaHeader& h) { h.prev = b.setorQ; });
         },
         {Regra::ApaAnel},
         "setor 0 (__mbr)"},
        {"prev de +Q",
         [](Dispositivo& d, const Base& b) {
             // The header before +Q is that of +P's sub-partition, at sector 524288, not +P's main
             // header.
             MudarCabecalho(d, b.setorQ, [&](ApaHeader& h) { h.prev = b.setorP; });
         },
         {Regra::ApaAnel},
         "setor 786432 (+Q)"},
        {"start de +Q",
         [](Dispositivo& d, const Base& b) {
             MudarCabecalho(d, b.setorQ, [](ApaHeader& h) { h.start = h.start + 16; });
         },
         {Regra::ApaInicio},
         "setor 786432 (+Q)"},
        {"+Q além do disco",
         [](Dispositivo& d, const Base& b) {
             // 8 * 262144 is the length of the whole disk. From sector 786432 it runs past the end
             // and also covers +F, hence the two rules.
             MudarCabecalho(d, b.setorQ, [](ApaHeader& h) { h.length = 8 * k128MiB; });
         },
         {Regra::ApaForaDoDisco, Regra::ApaSobreposicao},
         "setor 786432 (+Q)"},
        {"sub-partição além do disco",
         [](Dispositivo& d, const Base& b) {
             // The damage is in the table of +P's main header, so the line names sector 262144.
             // Entry 0 of the table is sub-partition 1, since piece 0 is the main one.
             MudarCabecalho(d, b.setorP, [](ApaHeader& h) { h.subs[0].length = 8 * k128MiB; });
         },
         {Regra::ApaForaDoDisco},
         "setor 262144 (+P), sub-partição 1"},
        {"__mbr sobre +P",
         [](Dispositivo& d, const Base&) {
             // The piece of __mbr now ends 16 sectors inside +P. The overlap is reported on the
             // later piece.
             MudarCabecalho(d, 0, [](ApaHeader& h) { h.length = h.length + 16; });
         },
         {Regra::ApaSobreposicao},
         "setor 262144 (+P)"},
        {"subIndex",
         [](Dispositivo& d, const Base& b) {
             // The three cases from here each make the sub-partition's header disagree with its
             // main partition: in its index, in the sector of the main header, and in its length.
             MudarCabecalho(d, b.setorSubP, [](ApaHeader& h) { h.subIndex = 2; });
         },
         {Regra::ApaTabelaSub},
         "setor 524288"},
        {"mainStart",
         [](Dispositivo& d, const Base& b) {
             MudarCabecalho(d, b.setorSubP, [](ApaHeader& h) { h.mainStart = 16; });
         },
         {Regra::ApaTabelaSub},
         "setor 524288"},
        {"length da sub-partição",
         [](Dispositivo& d, const Base& b) {
             MudarCabecalho(d, b.setorSubP, [](ApaHeader& h) { h.length = h.length - 16; });
         },
         {Regra::ApaTabelaSub},
         "setor 524288"},
        {"sub-partição que nenhuma tabela lista",
         [](Dispositivo& d, const Base& b) {
             // The reverse: +Q claims to belong to +P, whose table does not list it.
             MudarCabecalho(d, b.setorQ, [&](ApaHeader& h) { h.mainStart = b.setorP; });
         },
         {Regra::ApaTabelaSub},
         "setor 786432 (+Q)"},
        {"assinatura do console no setor 0",
         [](Dispositivo& d, const Base&) {
             // Changes byte 287 through the raw bytes of the header. The message names the start
             // of the block it belongs to, byte 256.
             MudarCabecalho(d, 0, [](ApaHeader& h) { BytesDe(h)[256 + 31] = std::byte{'_'}; });
         },
         {Regra::ApaSetor0},
         "setor 0 (__mbr): o bloco do byte 256"},
        {"dados no setor 7",
         [](Dispositivo& d, const Base&) {
             std::array<std::byte, 512> s{};
             s[0] = std::byte{1};  // the first word may hold anything
             s[100] = std::byte{1};
             ASSERT_TRUE(d.GravarSetores(7 * 512, s));
         },
         {Regra::ApaSetor0},
         "o setor 7 tem dados no byte 100"},
        {"nome repetido",
         [](Dispositivo& d, const Base& b) {
             // The line shows the name as it now stands on the disk, so +Q appears as +P, and it
             // points to the earlier holder of the name.
             MudarCabecalho(d, b.setorQ, [](ApaHeader& h) { h.DefinirNome("+P"); });
         },
         {Regra::ApaNomeRepetido},
         "setor 786432 (+P): outra partição tem o mesmo nome, no setor 262144"},
        {"diário APA",
         [](Dispositivo& d, const Base&) {
             // A log header that is not empty; 262144 is the sector of +P's header.
             std::array<std::byte, 512> s{};
             const uint32_t cabecalho[] = {0x4150414C, 1, 262144};
             std::memcpy(s.data(), cabecalho, sizeof cabecalho);
             ASSERT_TRUE(d.GravarSetores(8 * 512, s));
         },
         {Regra::ApaDiario},
         "setor 8"},
        {"assinatura do superbloco",
         [](Dispositivo& d, const Base& b) {
             MudarSuperbloco(d, b, [](PfsSuperblock& sb) { sb.magic = 0; });
         },
         {Regra::PfsSuperbloco},
         "+P, superbloco"},
        {"versão do superbloco",
         [](Dispositivo& d, const Base& b) {
             MudarSuperbloco(d, b, [](PfsSuperblock& sb) { sb.version = 4; });
         },
         {Regra::PfsSuperbloco},
         "+P, superbloco"},
        {"sub-partições do superbloco",
         [](Dispositivo& d, const Base& b) {
             // Fewer pieces than the map lists and, in the next case, more: the same rule with two
             // different consequences, so the messages are compared and not only the rule.
             MudarSuperbloco(d, b, [](PfsSuperblock& sb) { sb.subCount = 0; });
         },
         {Regra::PfsSubParticoes},
         "+P, superbloco: o sistema de arquivos abrange 0 sub-partições, mas o mapa APA lista 1: o console "
         "formatará as outras como vazias"},
        {"mais sub-partições no superbloco que no mapa",
         [](Dispositivo& d, const Base& b) {
             MudarSuperbloco(d, b, [](PfsSuperblock& sb) { sb.subCount = 2; });
         },
         {Regra::PfsSubParticoes},
         "mas o mapa APA lista 1: o console recusa a partição"},
        {"zonas de 0 bytes",
         [](Dispositivo& d, const Base& b) {
             // Zero is not a power of two, so the console would not mount it either.
             MudarSuperbloco(d, b, [](PfsSuperblock& sb) { sb.zoneSize = 0; });
         },
         {Regra::PfsSuperbloco},
         "+P, superbloco: zonas de 0 bytes; o console só monta zonas de uma potência de dois de 2048 a "
         "131072 bytes"},
        {"zonas de 0xFFFFFFFF bytes",
         [](Dispositivo& d, const Base& b) {
             // The message must show the value unsigned, 4294967295 and not -1.
             MudarSuperbloco(d, b, [](PfsSuperblock& sb) { sb.zoneSize = 0xFFFFFFFF; });
         },
         {Regra::PfsSuperbloco},
         "+P, superbloco: zonas de 4294967295 bytes"},
        {"zonas de 4 KiB",
         [](Dispositivo& d, const Base& b) {
             // 4096 is a size the console takes, so this case needs a message of its own: the
             // limit here is the program's.
             MudarSuperbloco(d, b, [](PfsSuperblock& sb) { sb.zoneSize = 4096; });
         },
         {Regra::PfsSuperbloco},
         "+P, superbloco: zonas de 4096 bytes; este programa só lê partições de zonas de 8192 bytes"},
        {"diário com 15 zonas",
         [](Dispositivo& d, const Base& b) {
             // The log takes the 16 zones from 514 to 529, so a count of 15 breaks the layout.
             MudarSuperbloco(d, b, [](PfsSuperblock& sb) { sb.logArea.count = 15; });
         },
         {Regra::PfsLayout},
         "+P"},
        {"cabeçalho do diário",
         [](Dispositivo& d, const Base& b) {
             // A sector of zeros over the log's header, whose signature and sum are then gone.
             const uint64_t log = b.inicioP + uint64_t{Layout::ZonaLog(uint64_t{k128MiB} * 512)} * kBytesZona;
             std::array<std::byte, 512> s{};
             ASSERT_TRUE(d.GravarSetores(log, s));
         },
         {Regra::PfsDiario},
         "+P, diário do PFS na zona 514"},
        {"diário pendente",
         [](Dispositivo& d, const Base& b) {
             std::array<std::byte, 1024> sb{};
             // The logged copy equals the superblock already on the disk, so replaying it would
             // change nothing: a pending log is reported for being pending.
             ASSERT_TRUE(d.LerSetores(b.inicioP + 512ull * kBytesZona, sb));
             GravarDiario(d, b, 512 * kSetoresZona, sb);
         },
         {Regra::PfsDiario},
         "+P, diário do PFS na zona 514"},
        {"assinatura de inode",
         [](Dispositivo& d, const Base& b) {
             // An inode without its signature is not trusted, so the zones of the file stay marked
             // in the bitmap with no owner. That is the leak expected beside the damage in many of
             // the cases below.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.magic = 0; });
         },
         {Regra::InodeAssinatura, Regra::ZonaVazada},
         "+P:/arquivo.bin"},
        {"soma de inode",
         [](Dispositivo& d, const Base& b) {
             MudarInode(
                 d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.unused1008[0] = 1; }, Soma::Manter);
         },
         {Regra::InodeSoma, Regra::ZonaVazada},
         "+P:/arquivo.bin"},
        {"location de inode",
         [](Dispositivo& d, const Base& b) {
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.location.zone = i.location.zone + 1; });
         },
         {Regra::InodeLocal, Regra::ZonaVazada},
         "+P:/arquivo.bin"},
        {"registro que nomeia uma zona fora da partição",
         [](Dispositivo& d, const Base& b) {
             // The records "." and ".." take 12 bytes each, so the folder's third record,
             // "dentro", begins at byte 24. Its real inode is no longer named by anything, and its
             // zones leak.
             MudarRegistro(d, DadosDaPasta(d, b, b.pasta), 12 + 12,
                           [](PfsDirEntry& e) { e.inode = 0x00FFFFFF; });
         },
         {Regra::InodeIlegivel, Regra::ZonaVazada},
         "+P:/pasta/dentro"},
        {"mode sem tipo",
         [](Dispositivo& d, const Base& b) {
             // Permission bits alone, without a file type. The inode still owns its zones, so
             // there is no leak.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.mode = 0x01FF; });
         },
         {Regra::InodeTipo},
         "+P:/arquivo.bin"},
        {"segmento fora do pedaço",
         [](Dispositivo& d, const Base& b) {
             // 16383 is the last zone of a piece of 128 MiB, and the run of three zones that holds
             // 20000 bytes would pass its end.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.segments[1].zone = 16383; });
         },
         {Regra::InodeSegmento, Regra::ZonaVazada},
         "+P:/arquivo.bin"},
        {"segmento numa sub-partição que não existe",
         [](Dispositivo& d, const Base& b) {
             // +P has pieces 0 and 1 only.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.segments[1].sub = 2; });
         },
         {Regra::InodeSegmento, Regra::ZonaVazada},
         "+P:/arquivo.bin"},
        {"entrada 0 que não é o inode",
         [](Dispositivo& d, const Base& b) {
             // Entry 0 describes the inode's own zone. It holds no data, so the zones of the file
             // keep their owner.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.segments[0].zone = 700; });
         },
         {Regra::InodeSegmento},
         "+P:/arquivo.bin"},
        {"zoneCount",
         [](Dispositivo& d, const Base& b) {
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.zoneCount = i.zoneCount + 1; });
         },
         {Regra::InodeContagem},
         "+P:/arquivo.bin"},
        {"descriptorCount",
         [](Dispositivo& d, const Base& b) {
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.descriptorCount = 2; });
         },
         {Regra::InodeContagem},
         "+P:/arquivo.bin"},
        {"segmentCount 0 num arquivo vazio",
         [](Dispositivo& d, const Base& b) {
             // Even an empty file counts entry 0, so the right value here is 1.
             MudarInode(d, b.PosicaoP(b.vazio), [](PfsInode& i) { i.segmentCount = 0; });
         },
         {Regra::InodeContagem},
         "+P:/vazio"},
        {"segmentCount que conta uma entrada vazia",
         [](Dispositivo& d, const Base& b) {
             // The file uses two entries, the inode's and one run of data; the third is empty.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.segmentCount = 3; });
         },
         {Regra::InodeContagem},
         "+P:/arquivo.bin"},
        {"tamanho maior que as zonas",
         [](Dispositivo& d, const Base& b) {
             // 40000 bytes need five zones of 8192, and the 20000 bytes of the file gave it three.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.size = 40000; });
         },
         {Regra::InodeTamanho},
         "+P:/arquivo.bin"},
        // Found by fuzz_abrir: a size near 2^64 once wrapped around in the count of the zones it needs.
        {"tamanho perto de 2^64",
         [](Dispositivo& d, const Base& b) {
             // A count that rounds up by adding 8191 first would wrap to 7361 and find that no
             // zone is needed.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.size = UINT64_MAX - 829; });
         },
         {Regra::InodeTamanho},
         "+P:/arquivo.bin"},
        {"offset 24 sem a própria zona",
         [](Dispositivo& d, const Base& b) {
             // A file without extra descriptors names its own inode as the last one.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.lastDescriptor.zone = 0; });
         },
         {Regra::InodeDescritor},
         "+P:/arquivo.bin"},
        {"descritor que segmentCount não conta",
         [](Dispositivo& d, const Base& b) {
             // The inode now points to a further descriptor, although its segmentCount ends within
             // the inode itself.
             MudarInode(d, b.PosicaoP(b.arquivo),
                        [](PfsInode& i) { i.nextDescriptor = PfsSegment::De(700, 0, 1); });
         },
         {Regra::InodeDescritor},
         "+P:/arquivo.bin"},
        {"assinatura do descritor",
         [](Dispositivo& d, const Base& b) {
             // The descriptor is not trusted, so the runs listed in it lose their owner and leak.
             // It lies in +F, hence inicioF as the base.
             Mudar<PfsDescritor>(d, b.Posicao(b.descritor, b.inicioF), [](PfsDescritor& x) { x.magic = 0; });
         },
         {Regra::InodeDescritor, Regra::ZonaVazada},
         "+F:/fragmentado"},
        {"descritor anterior",
         [](Dispositivo& d, const Base& b) {
             Mudar<PfsDescritor>(d, b.Posicao(b.descritor, b.inicioF),
                                 [](PfsDescritor& x) { x.prevDescriptor.zone = 5; });
         },
         {Regra::InodeDescritor},
         "+F:/fragmentado"},
        {"último descritor",
         [](Dispositivo& d, const Base& b) {
             // The inode says that the chain ends at itself, while nextDescriptor still leads to
             // the second one.
             MudarInode(d, b.Posicao(b.fragmentado, b.inicioF),
                        [](PfsInode& i) { i.lastDescriptor = i.location; });
         },
         {Regra::InodeDescritor},
         "+F:/fragmentado"},
        {"descritor que é o próprio inode",
         [](Dispositivo& d, const Base& b) {
             // The chain turns back before the second descriptor is reached, so its runs have no
             // owner and leak.
             MudarInode(d, b.Posicao(b.fragmentado, b.inicioF),
                        [](PfsInode& i) { i.nextDescriptor = i.location; });
         },
         {Regra::InodeDescritor, Regra::ZonaVazada},
         "+F:/fragmentado"},
        {"cadeia de descritores em ciclo",
         [](Dispositivo& d, const Base& b) {
             // Entry 0 of a descriptor is its own zone, so it now follows itself. Its runs were
             // already read by then, so nothing leaks, unlike in the case before.
             Mudar<PfsDescritor>(d, b.Posicao(b.descritor, b.inicioF),
                                 [](PfsDescritor& x) { x.nextDescriptor = x.segments[0]; });
         },
         {Regra::InodeDescritor},
         "+F:/fragmentado"},
        {"segmentCount além dos descritores",
         [](Dispositivo& d, const Base& b) {
             MudarInode(d, b.Posicao(b.fragmentado, b.inicioF),
                        [](PfsInode& i) { i.segmentCount = i.segmentCount + 123; });
         },
         {Regra::InodeContagem},
         "+F:/fragmentado"},
        {"registro que não fecha o setor",
         [](Dispositivo& d, const Base& b) {
             // The folder's last record ends 8 bytes short of the sector's end.
             MudarRegistro(d, DadosDaPasta(d, b, b.pasta), 24,
                           [](PfsDirEntry& e) { e.lengthAndKind = e.lengthAndKind - 8; });
         },
         {Regra::PastaRegistro},
         "+P:/pasta"},
        {"registro que cruza o setor",
         [](Dispositivo& d, const Base& b) {
             // The record now runs 4 bytes past the end of the sector and cannot be read, so
             // "dentro" is lost and its zones leak. In the case before, the record was short but
             // still readable.
             MudarRegistro(d, DadosDaPasta(d, b, b.pasta), 24,
                           [](PfsDirEntry& e) { e.lengthAndKind = e.lengthAndKind + 4; });
         },
         {Regra::PastaRegistro, Regra::ZonaVazada},
         "+P:/pasta"},
        {"\".\" errado",
         [](Dispositivo& d, const Base& b) {
             // The folder's inode lies in sub-partition 1, so "." must name piece 1.
             MudarRegistro(d, DadosDaPasta(d, b, b.pasta), 0, [](PfsDirEntry& e) { e.sub = 0; });
         },
         {Regra::PastaPontos},
         "+P:/pasta"},
        {"\"..\" errado",
         [](Dispositivo& d, const Base& b) {
             // The second record begins at byte 12. It must name the root, which is the parent
             // folder, and here it names a file.
             MudarRegistro(d, DadosDaPasta(d, b, b.pasta), 12,
                           [&](PfsDirEntry& e) { e.inode = b.arquivo.zona; });
         },
         {Regra::PastaPontos},
         "+P:/pasta"},
        {"pasta grande demais",
         [](Dispositivo& d, const Base& b) {
             // One byte field breaks three rules: the folder passes the limit, its size passes its
             // zones, and as it is not read, the file inside it leaks.
             MudarInode(d, b.PosicaoP(b.pasta), [](PfsInode& i) { i.size = kMaxBytesPasta + 512; });
         },
         {Regra::PastaTamanho, Regra::InodeTamanho, Regra::ZonaVazada},
         "+P:/pasta"},
        {"inode nomeado por dois registros",
         [](Dispositivo& d, const Base& b) {
             // "dentro" now leads to the inode of arquivo.bin, which gets two owners, while the
             // inode that "dentro" had before has none.
             MudarRegistro(d, DadosDaPasta(d, b, b.pasta), 24, [&](PfsDirEntry& e) {
                 e.inode = b.arquivo.zona;
                 e.sub = b.arquivo.sub;
             });
         },
         {Regra::ZonaDupla, Regra::ZonaVazada},
         "+P:/pasta/dentro"},
        {"dados sobre os de outro arquivo",
         [](Dispositivo& d, const Base& b) {
             PfsInode outro{};
             ASSERT_TRUE(d.LerSetores(b.PosicaoP(b.arquivo), BytesDe(outro)));
             // Both pieces of the address are copied, as the two files may lie in different ones.
             // The zone that "dentro" used before is left without an owner.
             MudarInode(d, b.PosicaoP(b.dentro), [&](PfsInode& i) {
                 i.segments[1].zone = outro.segments[1].zone;
                 i.segments[1].sub = outro.segments[1].sub;
             });
         },
         {Regra::ZonaDupla, Regra::ZonaVazada},
         "+P, zona"},
        {"dados sobre o superbloco",
         [](Dispositivo& d, const Base& b) {
             // The run of three zones falls on 512 to 514, which hold the superblock, the bitmap
             // and the start of the log.
             MudarInode(d, b.PosicaoP(b.arquivo), [](PfsInode& i) { i.segments[1].zone = 512; });
         },
         {Regra::ZonaDupla, Regra::ZonaVazada},
         "+P, zonas 512 a 514 da sub-partição 0"},
        {"nome repetido numa pasta",
         [](Dispositivo& d, const Base& b) { MudarNomeNaRaiz(d, b, "pasta", "vazio"); },
         {Regra::PastaNomeDuplicado},
         "+P:/: o nome \"vazio\" aparece em 2 registros"},
        {"nome com barra",
         [](Dispositivo& d, const Base& b) { MudarNomeNaRaiz(d, b, "vazio", "va/io"); },
         {Regra::PastaNome},
         "+P:/va/io"},
        {"tipo do registro diferente do inode",
         [](Dispositivo& d, const Base& b) {
             PfsInode raiz{};
             ASSERT_TRUE(d.LerSetores(b.PosicaoP({b.raizP, 0}), BytesDe(raiz)));
             // Byte 24 of the root's data is the first record after "." and "..", that of
             // arquivo.bin.
             MudarRegistro(d, b.PosicaoP({raiz.segments[1].zone, raiz.segments[1].sub}), 24,
                           [](PfsDirEntry& e) {
                               // The low 12 bits hold the record's length and must stay, or the
                               // records after it would be read from the wrong place. Only the
                               // kind above them changes.
                               e.lengthAndKind = static_cast<uint16_t>((e.lengthAndKind & 0xFFF) | 0x1000);
                           });
         },
         {Regra::PastaTipo},
         "+P:/arquivo.bin"},
        {"link sem fim do destino",
         [](Dispositivo& d, const Base& b) {
             MudarInode(d, b.PosicaoP(b.vazio), [](PfsInode& i) {
                 i.mode = kModoLink | 0x1FF;
                 // The field is filled up to and including the byte kept for the terminator, so
                 // the target has no end. The record in the root still says file, which breaks
                 // PastaTipo too.
                 auto bytes = BytesDe(i).subspan(kInicioAlvoLink, kMaxAlvoLink + 1);
                 std::fill(bytes.begin(), bytes.end(), std::byte{'x'});
             });
         },
         {Regra::InodeLink, Regra::PastaTipo},
         "+P:/vazio"},
        {"inode livre no bitmap",
         [](Dispositivo& d, const Base& b) { MudarBit(d, b, b.arquivo.zona, false); },
         {Regra::ZonaNaoMarcada},
         "+P, zona"},
        {"bitmap da estrutura livre",
         [](Dispositivo& d, const Base& b) { MudarBit(d, b, 513, false); },
         {Regra::ZonaNaoMarcada},
         "+P, zona 513 da sub-partição 0"},
        {"zona marcada sem dono",
         [](Dispositivo& d, const Base& b) { MudarBit(d, b, 5000, true); },
         {Regra::ZonaVazada},
         "+P"},
    };
    return casos;
}

TEST(Verificador, CadaDanoEhEncontradoComOndeFoiVisto) {
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each case, so damages do not add up.
        const auto d = ABase().disco->Copia();
        c.dano(*d, ABase());
        const auto r = Verificar(*d);
        EXPECT_EQ(Regras(r), c.esperado) << Linhas(r);
        // Fatal, unlike the check above, because the search below is dereferenced.
        ASSERT_FALSE(r.problemas.empty());
        // The set is ordered by the value of the enumeration, so begin() is its lowest rule,
        // whatever order the case was written in. Only that rule's place is compared with `onde`.
        const auto primeiro = std::find_if(r.problemas.begin(), r.problemas.end(),
                                           [&](const Problema& p) { return p.regra == *c.esperado.begin(); });
        EXPECT_NE(LinhaDoProblema(*primeiro).find(c.onde), std::string::npos) << LinhaDoProblema(*primeiro);
        // A warning alone leaves the disk clean: the summary counts it apart.
        const bool soAvisos = std::all_of(c.esperado.begin(), c.esperado.end(),
                                          [](Regra x) { return GravidadeDe(x) == Gravidade::Aviso; });
        EXPECT_EQ(r.Limpo(), soAvisos);
        // A find that returns 0 means that the summary begins with "Nenhum".
        EXPECT_EQ(ResumoDaVerificacao(r).find("Nenhum") == 0, soAvisos) << ResumoDaVerificacao(r);
        if (soAvisos) {
            // The full stop belongs to the search: it shows that no notes follow the one warning.
            EXPECT_NE(ResumoDaVerificacao(r).find("Também: 1 aviso."), std::string::npos)
                << ResumoDaVerificacao(r);
        }
    }
}

// Whether the reader refuses the entry at the path, or flags it (a warning on it or on what it
// holds, a folder read as damaged).
bool RecusaOuMarca(TParticao& p, const std::string& caminho) {
    // Looks at a folder that was already read: its own damage mark and warnings, then those of
    // each entry in it.
    const auto marcada = [](const TPasta& pasta) {
        if (pasta.Danificada || !pasta.Avisos.empty()) return true;
        for (const auto& e : pasta.Entradas)
            if (!e->Avisos.empty() || e->Tipo == TipoEntrada::Ilegivel) return true;
        return false;
    };
    // The root has no entry in a parent folder to look up, so it is read directly. A failed read
    // counts as refused, and the short circuit then skips the marks.
    if (caminho == "/") return !p.LerPasta(*p.Raiz()) || marcada(*p.Raiz());
    auto loc = LocalizarEntrada(p, caminho);
    // An entry that cannot be reached is refused as well.
    if (!loc) return true;
    TEntrada& e = *loc->entrada;
    if (!e.Avisos.empty() || e.Tipo == TipoEntrada::Ilegivel) return true;
    if (e.Tipo == TipoEntrada::Arquivo) {
        // An entry may look sound in the listing and fail only when its contents are read, so the
        // file is read whole.
        std::vector<std::byte> lido;
        return !e.LerConteudo(lido);
    }
    // Anything that is neither file nor folder and carries no mark counts as accepted.
    if (e.Tipo != TipoEntrada::Pasta) return false;
    auto sub = loc->pasta->Subpasta(e);
    return !p.LerPasta(*sub) || marcada(*sub);
}

// What the checker finds in an entry, the reader refuses or flags on that entry: both apply the
// same rules to each record. (Zones owned twice or leaked need the whole disk: only the checker.)
TEST(Verificador, OLeitorRecusaOuMarcaCadaEntradaQueOVerificadorAcusa) {
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nome);
        const auto d = ABase().disco->Copia();
        c.dano(*d, ABase());
        const auto r = Verificar(*d);
        // A second mount, apart from the one inside Verificar, so the reader works from the disk
        // and not from objects the checker has used.
        Montagem m(*d, Midia::Imagem, Acesso::SomenteLeitura);
        for (const Problema& prob : r.problemas) {
            const bool deZonas = prob.regra == Regra::ZonaDupla || prob.regra == Regra::ZonaNaoMarcada ||
                                 prob.regra == Regra::ZonaVazada;
            // Only problems that name a path can be compared with the reader. Warnings, notes and
            // damage to the map or to a partition's structure have no entry to look up.
            if (prob.Peso() != Gravidade::Problema || prob.lugar.tipo != TipoLugar::Caminho || deZonas)
                continue;
            // The report names the partition, and the object is looked up by that name in this
            // mount.
            TParticao* p = m.hdd->ProcurarParticao(prob.lugar.particao);
            // A partition that does not mount is refused whole.
            if (!p || !p->Montar()) continue;
            EXPECT_TRUE(RecusaOuMarca(*p, prob.lugar.caminho)) << LinhaDoProblema(prob);
        }
    }
}

// The log's blocks stand over the disk: a damage that a pending log repairs is not one, and a
// damaged block in the log is one, as the console will see the partition once it replays it.
TEST(Verificador, LeAParticaoComoODiarioPendenteADeixara) {
    const Base& b = ABase();
    std::array<std::byte, 1024> bom{}, ruim{};
    ASSERT_TRUE(b.disco->LerSetores(b.PosicaoP(b.arquivo), bom));
    ruim = bom;
    // One bit flipped with the stored sum left as it was.
    ruim[1000] ^= std::byte{1};  // a checksum that no longer matches
    // Log entries count sectors from the start of piece 0, so this needs arquivo.bin's inode to
    // lie in the main piece.
    const uint32_t setor = b.arquivo.zona * kSetoresZona;

    const auto consertado = b.disco->Copia();
    // The damage is on the disk and the good block in the log. The only rule left is the one for
    // the pending log itself.
    ASSERT_TRUE(consertado->GravarSetores(b.PosicaoP(b.arquivo), ruim));
    GravarDiario(*consertado, b, setor, bom);
    const auto r1 = Verificar(*consertado);
    EXPECT_EQ(Regras(r1), std::set<Regra>{Regra::PfsDiario}) << Linhas(r1);
    // It says what the replay would change: the one block that differs from the disk.
    const std::string muda =
        "o replay mudaria o bloco do setor " + std::to_string(setor) + " da sub-partição 0";
    EXPECT_NE(Linhas(r1).find(muda), std::string::npos) << Linhas(r1);
    // Searches again from just after the first match: a second block listed as changed would fail
    // here.
    EXPECT_EQ(Linhas(r1).find("o replay mudaria", Linhas(r1).find(muda) + 1), std::string::npos)
        << Linhas(r1);

    const auto estragado = b.disco->Copia();
    // Now the disk is good and the log holds the bad block, so the inode fails its sum as it would
    // after the replay, and its zones leak.
    GravarDiario(*estragado, b, setor, ruim);
    const auto r2 = Verificar(*estragado);
    EXPECT_EQ(Regras(r2), (std::set<Regra>{Regra::PfsDiario, Regra::InodeSoma, Regra::ZonaVazada}))
        << Linhas(r2);
}

// A disk opened for writing, with a log that a mount would replay: the check writes nothing and
// leaves the partition objects as they were.
TEST(Verificador, NaoGravaNadaNemMudaAsParticoes) {
    const Base& b = ABase();
    const auto d = b.disco->Copia();
    std::array<std::byte, 1024> sb{};
    ASSERT_TRUE(d->LerSetores(b.inicioP + 512ull * kBytesZona, sb));
    GravarDiario(*d, b, 512 * kSetoresZona, sb);
    // Taken after the log is written and before the mount, so a write by the mount would show as
    // well as one by the check.
    const auto antes = d->Copia();
    // The log was written through the same device, and those writes must not be counted.
    d->ZerarContadores();
    Montagem m(*d);
    ASSERT_TRUE(m.aberto);
    const auto r = VerificarDisco(*m.hdd);
    EXPECT_EQ(Regras(r), std::set<Regra>{Regra::PfsDiario}) << Linhas(r);
    EXPECT_EQ(d->Gravacoes(), 0u);
    EXPECT_TRUE(d->IgualA(*antes));
    // The checker must not leave its work on the shared object: not mounted, with no overlay of
    // log blocks and no root read.
    TParticao* p = m.hdd->ProcurarParticao("+P");
    EXPECT_EQ(p->Estado(), EstadoParticao::Desmontada);
    EXPECT_EQ(p->Sobreposicao(), nullptr);
    EXPECT_EQ(p->Raiz(), nullptr);
}

TEST(Verificador, SoAParticaoPedidaTemOSistemaDeArquivosVerificado) {
    const Base& b = ABase();
    const auto d = b.disco->Copia();
    // One damage inside +F's file system and one in the APA map, to tell apart what the choice of
    // a partition leaves out.
    MudarInode(*d, b.Posicao(b.fragmentado, b.inicioF), [](PfsInode& i) { i.zoneCount = 1; });
    MudarCabecalho(*d, b.setorQ, [](ApaHeader& h) { h.prev = 0; });
    Montagem m(*d, Midia::Imagem, Acesso::SomenteLeitura);
    OpcoesVerificacao o;
    o.somente = m.hdd->ProcurarParticao("+P");
    const auto soP = VerificarDisco(*m.hdd, o);
    // The map is checked whole even when one partition is chosen, so the damage to +Q's header
    // appears in both runs, while +F's inode appears only when +F is chosen.
    EXPECT_EQ(Regras(soP), std::set<Regra>{Regra::ApaAnel}) << Linhas(soP);
    EXPECT_EQ(soP.particoes, 1);
    o.somente = m.hdd->ProcurarParticao("+F");
    const auto soF = VerificarDisco(*m.hdd, o);
    EXPECT_EQ(Regras(soF), (std::set<Regra>{Regra::ApaAnel, Regra::InodeContagem})) << Linhas(soF);
}

// Runs that reach over several earlier owners and the gaps between them: each stretch is reported
// with its earlier owner, the gaps become the new owner's, and the bitmap is compared stretch by
// stretch.
TEST(Verificador, ZonasDeVariosDonos) {
    // The claims below are made in memory only. The bitmap on the disk still shows those zones as
    // free, which produces the second half of the expected lines.
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    Montagem m(*d, Midia::Imagem, Acesso::SomenteLeitura);
    TParticao& p = *m.hdd->ProcurarParticao("+P");
    RelatorioVerificacao r;
    Coleta c(r);
    // The map already holds the partition's own structures as an owner, as the claim on zone 528
    // shows.
    MapaZonas zonas(p);
    const auto a = zonas.NovoDono([] { return MapaZonas::Descricao{Parte::Inode, "/a"}; });
    const auto b = zonas.NovoDono([] { return MapaZonas::Descricao{Parte::Dados, "/b"}; });
    const auto x = zonas.NovoDono([] { return MapaZonas::Descricao{Parte::Descritor, "/c"}; });
    zonas.Reivindicar(a, PfsSegment::De(700, 0, 5), c);
    zonas.Reivindicar(b, PfsSegment::De(710, 0, 2), c);
    // Zones 698 to 714 reach over /a's 700 to 704 and /b's 710 to 711. Those stay with their first
    // owners, and /c gets 698 to 699, 705 to 709 and 712 to 714.
    zonas.Reivindicar(x, PfsSegment::De(698, 0, 17), c);
    // Ends exactly at the piece's last zone, 16383, to try the upper limit.
    zonas.Reivindicar(x, PfsSegment::De(16380, 0, 4), c);
    zonas.Reivindicar(a, PfsSegment::De(528, 0, 3), c);  // over the log's last zones and the root's
    zonas.CompararComBitmaps(p, c);
    std::vector<std::string> linhas;
    for (const Problema& problema : r.problemas) linhas.push_back(LinhaDoProblema(problema));
    // The order is part of the test: conflicts come as the claims were made, then the bitmap's
    // differences by rising zone. Zone 530, the root's, is marked as used on the disk and so is
    // not among the latter.
    const std::vector<std::string> esperado = {
        "+P, zonas 700 a 704 da sub-partição 0: dois donos: /a (inode) e /c (descritor de segmentos)",
        "+P, zonas 710 a 711 da sub-partição 0: dois donos: /b (dados) e /c (descritor de segmentos)",
        "+P, zonas 528 a 529 da sub-partição 0: dois donos: estrutura da partição (cabeçalho, superbloco, "
        "bitmap, diário) e /a (inode)",
        "+P, zonas 698 a 699 da sub-partição 0: livre no bitmap, mas em uso: /c (descritor de segmentos)",
        "+P, zonas 700 a 704 da sub-partição 0: livre no bitmap, mas em uso: /a (inode)",
        "+P, zonas 705 a 709 da sub-partição 0: livre no bitmap, mas em uso: /c (descritor de segmentos)",
        "+P, zonas 710 a 711 da sub-partição 0: livre no bitmap, mas em uso: /b (dados)",
        "+P, zonas 712 a 714 da sub-partição 0: livre no bitmap, mas em uso: /c (descritor de segmentos)",
        "+P, zonas 16380 a 16383 da sub-partição 0: livre no bitmap, mas em uso: /c (descritor de segmentos)",
    };
    EXPECT_EQ(linhas, esperado);
}

TEST(Verificador, ODiscoDoConsoleEstaLimpo) {
    const std::string imagem = ImagemConsole();
    // The sample image may be absent, and the test is then skipped rather than failed.
    if (imagem.empty()) GTEST_SKIP() << "o disco de exemplo do console (shared/fixtures) não está disponível";
    // Declared before the THDD that refers to it, so it is destroyed after it.
    RelatorGravador relator;
    THDD hdd(relator);
    ASSERT_TRUE(hdd.Abrir(imagem, Acesso::SomenteLeitura));
    const auto r = VerificarDisco(hdd);
    EXPECT_TRUE(r.Limpo()) << Linhas(r);
    // The number of partitions in that image; it also shows that the check went through them.
    EXPECT_EQ(r.particoes, 6);
    EXPECT_TRUE(relator.mensagens.empty()) << relator.Todas();
}

TEST(Verificador, ResumoELimiteDeLinhas) {
    struct Contagem {
        uint64_t problemas;
        int particoes;
        const char* resumo;
    };
    // The words must agree with the count: 0 and 2 partitions take the plural, 1 the singular. The
    // last row passes the limit by 5: 2000 are listed and 2005 counted.
    for (const Contagem& c :
         {Contagem{0, 1, "Nenhum problema encontrado (mapa APA verificado e 1 partição verificada)."},
          Contagem{1, 0, "1 problema encontrado (mapa APA verificado e 0 partições verificadas)."},
          Contagem{3, 2, "3 problemas encontrados (mapa APA verificado e 2 partições verificadas)."},
          Contagem{RelatorioVerificacao::kMaxProblemas + 5, 2,
                   "2005 problemas encontrados, 5 deles não listados (mapa APA verificado e 2 partições "
                   "verificadas)."}}) {
        RelatorioVerificacao r;
        r.particoes = c.particoes;
        Coleta coleta(r);
        for (uint64_t i = 0; i < c.problemas; ++i)
            coleta.Adicionar(Regra::ZonaVazada, Lugar::DaParticao("+P"), Falha(Codigo::ZonaVazada).Zona(i));
        EXPECT_EQ(ResumoDaVerificacao(r), c.resumo);
        // The total goes on counting after the list is full, and so does not equal
        // problemas.size() in the last row.
        EXPECT_EQ(r.Total(), c.problemas);
        EXPECT_EQ(r.problemas.size(), std::min<uint64_t>(c.problemas, RelatorioVerificacao::kMaxProblemas));
        EXPECT_EQ(r.Limpo(), c.problemas == 0);
    }
}

// Warnings and notes are listed, marked, and counted apart: they never make a disk unclean.
TEST(Verificador, AvisosENotasNaoSaoProblemas) {
    struct Contagens {
        int problemas, avisos, notas;
        const char* resumo;
    };
    // The rows cover the singular and plural of warnings and notes, each alone and both together.
    // A kind with a count of zero is left out of the summary.
    for (const Contagens& c :
         {Contagens{0, 1, 2,
                    "Nenhum problema encontrado (mapa APA verificado e 1 partição verificada). Também: 1 "
                    "aviso e 2 notas."},
          Contagens{
              0, 0, 1,
              "Nenhum problema encontrado (mapa APA verificado e 1 partição verificada). Também: 1 nota."},
          Contagens{
              2, 3, 0,
              "2 problemas encontrados (mapa APA verificado e 1 partição verificada). Também: 3 avisos."}}) {
        RelatorioVerificacao r;
        r.particoes = 1;
        Coleta coleta(r);
        // Each loop uses a rule of a different weight, and that weight decides in which count the
        // entry falls.
        for (int i = 0; i < c.problemas; ++i)
            coleta.Adicionar(Regra::ApaSoma, Lugar::NoSetor(9),
                             Falha(Codigo::ApaSomaErrada).Valor(1).Esperado(0x2A));
        for (int i = 0; i < c.avisos; ++i)
            coleta.Adicionar(Regra::ApaAnel, Lugar::NoSetor(0, "__mbr"),
                             Falha(Codigo::ApaPrevDoSetor0).Valor(5).Esperado(7));
        for (int i = 0; i < c.notas; ++i)
            coleta.Adicionar(Regra::ApaForaDoPadrao, Lugar::NoSetor(5, "", 2),
                             Falha(Codigo::ApaInicioErrado).Valor(4));
        EXPECT_EQ(ResumoDaVerificacao(r), c.resumo);
        EXPECT_EQ(r.Limpo(), c.problemas == 0);
        // The total leaves out warnings and notes, although they are in the same list.
        EXPECT_EQ(r.Total(), static_cast<uint64_t>(c.problemas));
        for (const Problema& p : r.problemas) {
            // The weight picks the expected line: warnings and notes carry a prefix, problems
            // none. The sums are padded to eight hexadecimal digits, so 0x2A reads 0x0000002A.
            const std::string esperado =
                p.Peso() == Gravidade::Aviso ? "aviso: setor 0 (__mbr): `prev` do setor 0 é 5, mas o último "
                                               "cabeçalho da cadeia está no setor 7"
                : p.Peso() == Gravidade::Nota ? "nota: setores 5 e 6: o cabeçalho diz começar no setor 4"
                                              : "setor 9: soma de verificação do cabeçalho APA errada "
                                                "(gravada 0x00000001, calculada 0x0000002A)";
            EXPECT_EQ(LinhaDoProblema(p), esperado);
        }
    }
}

TEST(Verificador, TextosDoDiscoFicamNumaLinha) {
    // Control characters become \x and two upper-case digits, the byte 7F included, while letters
    // stay as they are.
    EXPECT_EQ(Legivel("a\nb\x01\x7F"), "a\\x0Ab\\x01\\x7F");
    const Base& b = ABase();
    const auto d = b.disco->Copia();
    // Gives the entry a problem, so that its path, with the changed name, appears in the report.
    MudarRegistro(*d, DadosDaPasta(*d, b, b.pasta), 24, [](PfsDirEntry& e) { e.inode = 0x00FFFFFF; });
    // "dentro" renamed to "de\ntro" in place: same length.
    std::array<std::byte, 512> setor{};
    const uint64_t dados = DadosDaPasta(*d, b, b.pasta);
    ASSERT_TRUE(d->LerSetores(dados, setor));
    // The record begins at byte 24 and its name 8 bytes later, so this is the third letter, the
    // "n" of "dentro".
    setor[24 + 8 + 2] = std::byte{'\n'};
    ASSERT_TRUE(d->GravarSetores(dados, setor));
    const auto r = Verificar(*d);
    ASSERT_FALSE(r.problemas.empty());
    EXPECT_EQ(TextoDoLugar(r.problemas[0].lugar, Idioma::Portugues), "+P:/pasta/de\\x0Atro");
    // The report prints one problem per line, so a line break taken from the disk must not get
    // into any of them.
    for (const Problema& p : r.problemas)
        EXPECT_EQ(LinhaDoProblema(p).find('\n'), std::string::npos) << LinhaDoProblema(p);
}

}  // namespace
