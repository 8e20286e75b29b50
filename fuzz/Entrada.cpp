/*
 * Turns input bytes into a disk in memory, and disks back into seed inputs. The first byte holds
 * flags that choose between two formats: bytes laid over the metadata windows of a prepared base
 * image, or a list of numbered sectors on a new disk. Checksums are put right after all bytes are
 * in place, where the flags ask for it, so that changed records can get past the checksum tests.
 * The base image, its windows and the folder of sample files are made once, on first use, and each
 * input works on its own copy of the image. The seed functions write what the disk builders read,
 * so both sides must change together.
 */
#include "fuzz/Entrada.h"
#include "pc/AdicaoPc.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "disk/ApaHeader.h"
#include "disk/DispositivoFalho.h"
#include "disk/Setor0.h"
#include "pfs/diario/Diario.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Layout.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar::fuzz {

namespace {

// 64 MiB, which is 131072 sectors; the chain written by GravarMapa ends at sector 90112, so the
// base has room to spare.
constexpr uint64_t kBytesBase = 64ull << 20;
// This and the next are counts of bytes, despite the names: the step and the upper limit of the
// disk size in ComoSetores.
constexpr uint64_t kPassoSetores = 128ull << 20;
constexpr uint64_t kMaxSetores = 8ull << 30;
constexpr uint32_t kMagicDiarioPfs = kPfsLogMagic;

// Has its own message, to tell a failed setup from a broken promise about an input.
[[noreturn]] void Impossivel(const char* oque) {
    std::fprintf(stderr, "fuzz: a imagem base não pôde ser montada: %s\n", oque);
    std::abort();
}

void Exigir(bool ok, const char* oque) {
    if (!ok) Impossivel(oque);
}
void Exigir(const Status& s, const char* oque) {
    Exigir(static_cast<bool>(s), oque);
}

// The chain of the base image: __mbr (4 MiB), +F (16 MiB and an 8 MiB sub-partition), +G (16 MiB).
void GravarMapa(DispositivoMemoria& d) {
    // Starts and lengths are in sectors, and each piece begins where the one before ends: 8192 +
    // 32768 = 40960. `sub` is the number of a sub-partition, 0 for a main one, and `principal` the
    // start of the main partition it belongs to.
    struct Pedaco {
        const char* nome;
        uint32_t inicio, setores, sub, principal;
    };
    const Pedaco pedacos[] = {{"__mbr", 0, 8192, 0, 0},
                              {"+F", 8192, 32768, 0, 0},
                              {"", 40960, 16384, 1, 8192},
                              {"+G", 57344, 32768, 0, 0}};
    constexpr size_t n = std::size(pedacos);
    for (size_t i = 0; i < n; ++i) {
        const Pedaco& p = pedacos[i];
        // Sector 0 as the console writes it, so that the base checks clean.
        ApaHeader h = i == 0 ? CabecalhoMbr(PfsTime{}) : ApaHeader{};
        h.magic = kApaMagic;
        h.DefinirNome(p.nome);
        // The last header has next 0, and the first has the last one (57344) as its prev, so the
        // chain can be followed from sector 0 both ways.
        h.next = i + 1 < n ? pedacos[i + 1].inicio : 0;
        h.prev = i == 0 ? pedacos[n - 1].inicio : pedacos[i - 1].inicio;
        h.start = p.inicio;
        h.length = p.setores;
        h.type = i == 0 ? 0x0001 : kApaTipoPfs;
        h.version = i == 0 ? 0 : kApaVersaoConsole;
        h.flags = static_cast<uint16_t>(p.sub);
        h.subIndex = p.sub;
        h.mainStart = p.principal;
        // The main header lists its sub-partition while that one points back through mainStart.
        // These numbers must match the third row of the table.
        if (std::string(p.nome) == "+F") {
            h.subCount = 1;
            h.subs[0].start = 40960;
            h.subs[0].length = 16384;
        }
        // Comes last, since the sum covers the fields set above.
        ApaChecksum(h);
        Exigir(d.GravarSetores(uint64_t{p.inicio} * 512, BytesDe(h)).operator bool(), "cabeçalho");
    }
}

std::string CriarArquivo(const std::string& pasta, const std::string& nome, size_t bytes, uint8_t valor) {
    const std::string caminho = pasta + "/" + nome;
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    const std::vector<char> conteudo(bytes, static_cast<char>(valor));
    f.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
    return caminho;
}

// +F: files in the root, a folder whose inode lies in the sub-partition, nested folders.
void PreencherF(TParticao& p, const std::string& pc) {
    Exigir(AdicionarArquivo(*p.Raiz(), pc + "/pequeno") && AdicionarArquivo(*p.Raiz(), pc + "/vazio") &&
               AdicionarArquivo(*p.Raiz(), pc + "/medio"),
           "arquivos de +F");
    std::vector<PfsSegment> principal;
    // To force the folder's inode into the sub-partition, all free zones of the main piece are
    // marked as used while the folder is made, then given back. The list must be taken before the
    // marking, as it is also what the undo works from.
    Exigir(p.Bitmap(0)->ListarLivres(principal).operator bool(), "zonas livres de +F");
    Exigir(MarcarZonasParticao(p, principal, true) && p.Raiz()->CriarPasta("pasta") &&
               MarcarZonasParticao(p, principal, false),
           "pasta na sub-partição");
    auto pasta = AbrirPasta(p, "/pasta");
    Exigir(pasta && AdicionarArquivo(*(*pasta), pc + "/pequeno") && (*pasta)->CriarPasta("sub"),
           "conteúdo da pasta");
    auto sub = AbrirPasta(p, "/pasta/sub");
    Exigir(sub && AdicionarArquivo(*(*sub), pc + "/medio") && p.Raiz()->CriarPasta("outra"), "pastas de +F");
}

// +G: small files, the rest filled, every other small file deleted, then a file spread over the
// holes, which continues in an extra segment descriptor.
void PreencherG(TParticao& p, const std::string& pc) {
    const std::string pequeno = CriarArquivo(pc, "duas_zonas", 2 * kBytesZona, 0);
    for (int i = 0; i < 236; ++i) {
        Exigir(AdicionarArquivo(*p.Raiz(), pequeno), "arquivo pequeno de +G");
        // Every add brings the same file name, so the entry just added, the last of the folder, is
        // renamed before the next one comes.
        Exigir(
            p.Raiz()->RenomearEntrada(p.Raiz()->Entrada(p.Raiz()->Quantidade() - 1), "p" + std::to_string(i)),
            "nome de +G");
    }
    std::vector<PfsSegment> livres;
    // The size of the filler is worked out from one run, so the free space must be in one piece
    // here.
    Exigir(p.Bitmap(0)->ListarLivres(livres) && livres.size() == 1, "resto de +G");
    // One zone fewer than the run, left for the file's own inode: 100 free zones would give 99 of
    // data.
    Exigir(AdicionarArquivo(*p.Raiz(), CriarArquivo(pc, "cheio", (livres[0].count - 1) * kBytesZona, 0)),
           "cheio");
    // The odd numbers go: 118 files of two data zones and an inode zone, 354 zones in all. The
    // even ones stay between the holes, so 345 zones of data have to be spread over more than a
    // hundred runs.
    for (int i = 1; i < 236; i += 2)
        Exigir(p.Raiz()->ExcluirEntrada(*p.Raiz()->Procurar("p" + std::to_string(i))), "exclusão em +G");
    Exigir(AdicionarArquivo(*p.Raiz(), CriarArquivo(pc, "fragmentado", 345 * kBytesZona, 0)), "fragmentado");
}

// The chain must be on the disk before it is opened, and each partition formatted before it is
// mounted and filled.
std::unique_ptr<DispositivoMemoria> ConstruirBase() {
    auto d = std::make_unique<DispositivoMemoria>(kBytesBase, "imagem base");
    GravarMapa(*d);
    RelatorMudo relator;
    THDD hdd(relator);
    Exigir(hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(*d), Midia::Imagem), "abrir a base");
    for (int i = 0; i < hdd.Quantidade(); ++i) Exigir(hdd.Particao(i).Formatar(), "formatar");
    TParticao* f = hdd.ProcurarParticao("+F");
    TParticao* g = hdd.ProcurarParticao("+G");
    Exigir(f && g && f->Montar() && g->Montar(), "montar");
    PreencherF(*f, PastaDeArquivos());
    PreencherG(*g, PastaDeArquivos());
    // Closed before the disk is handed over, while the device it wraps is still owned here.
    hdd.Fechar();
    return d;
}

// Collects the windows of one partition.
class Coletor {
  public:
    // Windows are appended to the caller's list. What was already seen is kept per object, so it
    // starts empty for each partition.
    Coletor(TParticao& p, size_t maxEntradas, std::vector<Janela>& j) : p_(p), max_(maxEntradas), j_(j) {}

    // Adds superblock, bitmaps, journal and then the folder tree, in that order, which is also the
    // order in which an input's bytes reach them. Without a readable superblock the partition
    // gives no windows from here.
    void Particao() {
        std::array<std::byte, 1024> bloco{};
        const uint64_t sb = uint64_t{Layout::kZonaSuperbloco} * kBytesZona;
        if (!p_.LerPedaco(0, sb, bloco)) return;
        Adicionar(p_.InicioPedaco(0) + sb, 1024, Janela::Tipo::Outro);
        const auto super = RegistroDe<PfsSuperblock>(bloco);
        // Runs up to QtdSub itself, because piece 0 is the main one and the sub-partitions follow
        // from 1. The bitmap starts at a different zone in each of the two cases.
        for (int k = 0; k <= p_.QtdSub(); ++k) {
            const auto sub = static_cast<uint8_t>(k);
            const uint32_t zona = k == 0 ? Layout::kZonaBitmapPrincipal : Layout::kZonaBitmapSub;
            // At most the first 1024 bytes of a bitmap, in whole sectors: 100 bytes give a window
            // of 512, 4096 bytes one of 1024.
            const uint64_t bytes =
                std::min<uint64_t>(1024, ArredondarPara(Layout::BytesBitmap(p_.BytesPedaco(sub)), 512));
            if (bytes > 0 && p_.PosicaoZonas(zona, sub))
                Adicionar(p_.EnderecoZona(zona, sub), static_cast<uint32_t>(bytes), Janela::Tipo::Outro);
        }
        // The journal is taken only when it lies in the main piece. Its window has a type of its
        // own, which CorrigirSomas looks at.
        if (super.logArea.sub == 0 && p_.PosicaoZonas(super.logArea.zone, 0, Layout::kZonasLog))
            Adicionar(p_.EnderecoZona(super.logArea.zone, 0), 1024, Janela::Tipo::Diario);
        Pasta(super.root.zone, super.root.sub);
    }

  private:
    // Drops a window that would pass the end of the disk or whose start is already taken, even if
    // the lengths differ. Positions come from records on the disk, so neither can be ruled out
    // beforehand.
    void Adicionar(uint64_t posicao, uint32_t bytes, Janela::Tipo t) {
        if (posicao + bytes > p_.Disco().Tamanho() || !vistas_.insert(posicao).second) return;
        j_.push_back({posicao, bytes, t});
    }

    void Inode(const PfsInode& i, const SegmentosInode& s) {
        Adicionar(p_.EnderecoZona(i.location.zone, i.location.sub), 1024, Janela::Tipo::Inode);
        for (const PfsSegment& d : s.descritores)
            Adicionar(p_.EnderecoZona(d.zone, d.sub), 1024, Janela::Tipo::Inode);
    }

    void Pasta(uint32_t zona, uint8_t sub) {
        // A folder already visited ends the recursion, so loops in the tree do no harm.
        if (!pastas_.insert({sub, zona}).second) return;
        auto dados = LerDadosPasta(p_, zona, sub);
        if (!dados) return;
        Inode(dados->inode, dados->segmentos);
        // Counts down the folder's bytes across its runs, since the last run may be only partly
        // used. A run with 6000 bytes left gives windows of 4096 and 1904.
        uint64_t resta = dados->bytes.size();
        for (const PfsSegment& run : dados->segmentos.dados) {
            const uint64_t n = std::min<uint64_t>(resta, uint64_t{run.count} * kBytesZona);
            for (uint64_t b = 0; b < n; b += 4096)
                Adicionar(p_.EnderecoZona(run.zone, run.sub) + b,
                          static_cast<uint32_t>(std::min<uint64_t>(4096, n - b)), Janela::Tipo::Outro);
            resta -= n;
        }
        size_t entradas = 0;
        std::vector<std::pair<uint32_t, uint8_t>> pastas;
        for (const RegistroPasta& r : AnalisarPasta(dados->bytes).registros) {
            if (r.nome == "." || r.nome == "..") continue;
            auto i = CarregarInode(p_, r.inode, r.sub);
            if (!i) continue;
            auto s = LerSegmentos(p_, *i);
            if (!s) continue;
            const bool pasta = TipoDe(*i) == TipoEntrada::Pasta;
            // Folders are collected and entered after this loop. Files count against max_ in each
            // folder, but one with extra descriptors is taken regardless, so the fragmented file
            // of +G gets its windows though many small files come before it.
            if (pasta)
                pastas.push_back({r.inode, r.sub});
            else if (entradas++ < max_ || !s->descritores.empty())
                Inode(*i, *s);
        }
        for (const auto& [z, s] : pastas) Pasta(z, s);
    }

    TParticao& p_;
    size_t max_;
    std::vector<Janela>& j_;
    std::set<uint64_t> vistas_;
    // Sub-partition first, then zone, because a zone number says nothing without its piece.
    std::set<std::pair<uint8_t, uint32_t>> pastas_;
};

// Stores right checksums in the records at `setor` that the flags name.
void CorrigirSomas(DispositivoMemoria& d, uint64_t posicao, Janela::Tipo tipo, uint8_t flags) {
    // `posicao` is in bytes. The record is recognised by its magic, at byte 4 for headers and
    // inodes and at byte 0 for the journal. At most one case applies, and nothing is written when
    // none does.
    std::array<std::byte, 1024> r{};
    if (posicao + r.size() > d.Tamanho() || !d.LerSetores(posicao, r)) return;
    const uint32_t magic = RegistroDe<U32>(std::span(r).subspan(4));
    const uint32_t magic0 = RegistroDe<U32>(r);
    // A journal window passes over this case and the next; the journal case goes by flag and magic
    // alone, whatever the window.
    if ((flags & kSomaApa) && tipo != Janela::Tipo::Diario && magic == kApaMagic) {
        auto h = RegistroDe<ApaHeader>(r);
        ApaChecksum(h);
        std::memcpy(r.data(), &h, sizeof h);
    } else if ((flags & kSomaInodes) && tipo != Janela::Tipo::Diario &&
               (magic == kPfsInodeMagic || magic == kPfsDescritorMagic)) {
        // Stored in the first four bytes of the record, ahead of the magic.
        const U32 soma = [&] {
            U32 v;
            v = SomaPalavras(r);
            return v;
        }();
        std::memcpy(r.data(), &soma, sizeof soma);
    } else if ((flags & kSomaDiario) && magic0 == kMagicDiarioPfs) {
        auto c = RegistroDe<CabecalhoDiario>(r);
        c.checksum = SomaDiario(c);
        std::memcpy(r.data(), &c, sizeof c);
    } else {
        return;
    }
    (void)d.GravarSetores(posicao, r);
}

// Sector 0 as a physical drive needs it: the magic and the name "__mbr".
void AbrirAPorta(DispositivoMemoria& d) {
    // Changes two fields and leaves the checksum alone, so it has to run before CorrigirSomas.
    ApaHeader h{};
    if (!d.LerSetores(0, BytesDe(h))) return;
    h.magic = kApaMagic;
    h.DefinirNome("__mbr");
    (void)d.GravarSetores(0, BytesDe(h));
}

// The input fills the windows in their order and may end anywhere: 700 bytes replace the first 700
// of a 1024-byte window and leave the rest of the base as it was.
DiscoFuzz SobreABase(std::span<const uint8_t> bytes, uint8_t flags) {
    DiscoFuzz r{ImagemBase().Copia(), (flags & kComoImagem) ? Midia::Imagem : Midia::Fisico};
    size_t feito = 0;
    std::vector<std::byte> buffer;
    for (const Janela& j : JanelasBase()) {
        if (feito >= bytes.size()) break;
        const size_t n = std::min<size_t>(j.bytes, bytes.size() - feito);
        // The device works in whole sectors, so a window of 1904 bytes is read and written as
        // 2048; the bytes beyond the window go back unchanged.
        buffer.resize(ArredondarPara(j.bytes, 512));
        // A window that can't be read uses up no input, just as SementeBase writes nothing for it;
        // otherwise later bytes would fall into the wrong windows.
        if (!r.disco->LerSetores(j.posicao, buffer)) continue;
        std::memcpy(buffer.data(), bytes.data() + feito, n);
        (void)r.disco->GravarSetores(j.posicao, buffer);
        feito += n;
    }
    if (r.midia == Midia::Fisico) AbrirAPorta(*r.disco);
    for (const Janela& j : JanelasBase()) CorrigirSomas(*r.disco, j.posicao, j.tipo, flags);
    return r;
}

// Byte 0 gives the size: 0 makes 128 MiB, 7 makes 1 GiB, and 63 or more the limit of 8 GiB. After
// it come records of 516 bytes, a sector number and its 512 bytes; an incomplete record at the end
// is ignored.
DiscoFuzz ComoSetores(std::span<const uint8_t> bytes, uint8_t flags) {
    const uint64_t tamanho = bytes.empty()
                                 ? kPassoSetores
                                 : std::min<uint64_t>((uint64_t{bytes[0]} + 1) * kPassoSetores, kMaxSetores);
    DiscoFuzz r{std::make_unique<DispositivoMemoria>(tamanho, "entrada"),
                (flags & kComoImagem) ? Midia::Imagem : Midia::Fisico};
    const uint64_t setores = tamanho / 512;
    std::vector<uint64_t> gravados;
    for (size_t pos = 1; pos + 4 + 512 <= bytes.size(); pos += 4 + 512) {
        uint32_t setor;
        std::memcpy(&setor, bytes.data() + pos, 4);
        // The remainder puts any number on the disk: 128 MiB has 262144 sectors, so 262145 becomes
        // sector 1.
        const uint64_t s = setor % setores;
        (void)r.disco->GravarSetores(s * 512, std::as_bytes(bytes.subspan(pos + 4, 512)));
        gravados.push_back(s * 512);
    }
    if (r.midia == Midia::Fisico) AbrirAPorta(*r.disco);
    // Waits until all sectors are written, because a record of 1024 bytes spans two sectors that
    // come separately in the input. What a sector holds is not known here, so both a header and a
    // journal type are tried.
    for (const uint64_t p : gravados)
        for (const auto tipo : {Janela::Tipo::Cabecalho, Janela::Tipo::Diario})
            CorrigirSomas(*r.disco, p, tipo, flags);
    return r;
}

}  // namespace

// An empty input counts as flags 0: the base image as a physical drive, with no sums corrected.
DiscoFuzz DiscoDaEntrada(std::span<const uint8_t> entrada) {
    const uint8_t flags = entrada.empty() ? 0 : entrada[0];
    const auto resto = entrada.empty() ? entrada : entrada.subspan(1);
    return (flags & kSetores) ? ComoSetores(resto, flags) : SobreABase(resto, flags);
}

// The order of the windows is part of the input format: changing it, or what is collected, makes
// existing inputs over the base mean something else.
std::vector<Janela> JanelasDeMetadados(THDD& hdd, size_t maxEntradas) {
    std::vector<Janela> j;
    for (const CabecalhoLido& c : hdd.LerCadeia().cabecalhos)
        j.push_back({uint64_t{c.setor} * 512, 1024, Janela::Tipo::Cabecalho});
    j.push_back({8 * 512, 512, Janela::Tipo::Outro});
    for (int i = 0; i < hdd.Quantidade(); ++i) {
        TParticao& p = hdd.Particao(i);
        // Such a partition gives only its header window, already added from the chain.
        if (p.Estado() == EstadoParticao::Indisponivel) continue;
        Coletor(p, maxEntradas, j).Particao();
    }
    return j;
}

// Built on the first call and shared from then on. It is const, and those who need to change it
// take a Copia.
const DispositivoMemoria& ImagemBase() {
    static const std::unique_ptr<DispositivoMemoria> base = ConstruirBase();
    return *base;
}

const std::vector<Janela>& JanelasBase() {
    static const std::vector<Janela> janelas = [] {
        RelatorMudo relator;
        THDD hdd(relator);
        Exigir(hdd.AbrirDispositivo(ImagemBase().Copia(), Midia::Imagem, Acesso::SomenteLeitura),
               "abrir a base");
        // Up to six plain files per folder, which keeps the many small files of +G from filling
        // the list.
        return JanelasDeMetadados(hdd, 6);
    }();
    return janelas;
}

std::vector<uint8_t> SementeBase(uint8_t flags) {
    // The sector flag is cleared, or DiscoDaEntrada would read these bytes as a sector list.
    std::vector<uint8_t> s{static_cast<uint8_t>(flags & ~kSetores)};
    auto d = ImagemBase().Copia();
    std::vector<std::byte> buffer;
    for (const Janela& j : JanelasBase()) {
        buffer.resize(ArredondarPara(j.bytes, 512));
        if (!d->LerSetores(j.posicao, buffer)) continue;
        const auto* b = reinterpret_cast<const uint8_t*>(buffer.data());
        // Takes the window's own bytes without the padding up to the sector, as SobreABase
        // advances by the same count.
        s.insert(s.end(), b, b + j.bytes);
    }
    return s;
}

std::vector<uint8_t> SementeSetores(Dispositivo& d, const std::vector<Janela>& janelas, uint8_t flags) {
    // The size is rounded up to steps of 128 MiB and stored less one, the reverse of ComoSetores:
    // 64 MiB gives 0, 1 GiB gives 7.
    std::vector<uint8_t> s{
        static_cast<uint8_t>(flags | kSetores),
        static_cast<uint8_t>(std::min<uint64_t>((d.Tamanho() + kPassoSetores - 1) / kPassoSetores, 256) - 1)};
    // A set, so a sector touched by several windows is written once, and in ascending order.
    std::set<uint64_t> setores;
    for (const Janela& j : janelas)
        for (uint64_t p = j.posicao / 512; p * 512 < j.posicao + j.bytes; ++p) setores.insert(p);
    std::array<std::byte, 512> setor{};
    for (const uint64_t p : setores) {
        if (!d.LerSetores(p * 512, setor)) continue;
        // Sectors of zeros are left out to keep the seed short.
        if (std::all_of(setor.begin(), setor.end(), [](std::byte b) { return b == std::byte{0}; })) continue;
        // The number is copied in the machine's byte order, the same way ComoSetores reads it
        // back.
        const auto n = static_cast<uint32_t>(p);
        const auto* b = reinterpret_cast<const uint8_t*>(&n);
        s.insert(s.end(), b, b + 4);
        const auto* c = reinterpret_cast<const uint8_t*>(setor.data());
        s.insert(s.end(), c, c + 512);
    }
    return s;
}

const std::string& PastaDeArquivos() {
    static const std::string pasta = [] {
        std::string modelo = (std::filesystem::temp_directory_path() / "tessivar-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's inside the string, so from here on `modelo` is the real path.
        Exigir(::mkdtemp(modelo.data()) != nullptr, "pasta temporária");
        CriarArquivo(modelo, "pequeno", 100, 'p');
        CriarArquivo(modelo, "vazio", 0, 0);
        CriarArquivo(modelo, "medio", 20000, 'm');
        return modelo;
    }();
    return pasta;
}

}  // namespace tessivar::fuzz
