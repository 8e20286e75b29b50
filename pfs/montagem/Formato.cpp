// The format image: an empty PFS file system laid out for a piece of any size.
#include "pfs/montagem/Formato.h"

#include <cstring>

#include "disk/Permissoes.h"
#include "pfs/diario/Lote.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Layout.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

namespace {

// Sets the bits of zones 0 to zonas - 1 and leaves the others as they are, so the buffer has to
// arrive zeroed and hold at least that many bits.
void MarcarPrimeiras(std::span<std::byte> bitmap, uint64_t zonas) {
    auto bits = std::span(reinterpret_cast<uint8_t*>(bitmap.data()), bitmap.size());
    for (uint64_t z = 0; z < zonas; ++z) MarcarBit(bits, z, true);
}

// Copies the raw bytes of a record without a bounds check: the caller guarantees room for sizeof
// registro bytes from posicao on.
template <class R>
void Colocar(std::vector<std::byte>& destino, uint64_t posicao, const R& registro) {
    std::memcpy(destino.data() + posicao, &registro, sizeof registro);
}
}  // namespace

// Fields not set here stay zero. The log and the root are placed from the main piece's length
// alone, so formatting a piece of the same length puts them in the same zones, which Formatar
// relies on when it reuses the mounted log.
PfsSuperblock SuperblocoFormato(uint64_t bytesPrincipal, uint8_t qtdSub) {
    PfsSuperblock sb{};
    sb.magic = kPfsSuperMagic;
    sb.version = 3;
    // This field receives the driver's value, not a zone number; the mount finds the main bitmap
    // through the layout's constant instead.
    sb.bitmapZone = kPfsVersaoDriver;
    sb.zoneSize = kBytesZona;
    sb.subCount = qtdSub;
    sb.logArea = PfsSegment::De(Layout::ZonaLog(bytesPrincipal), 0, Layout::kZonasLog);
    sb.root = PfsSegment::De(Layout::ZonaRaiz(bytesPrincipal), 0, 1);
    return sb;
}

PfsInode InodeRaizFormato(uint64_t bytesPrincipal, const PfsTime& agora) {
    const uint32_t zona = Layout::ZonaRaiz(bytesPrincipal);
    PfsInode r{};
    r.magic = kPfsInodeMagic;
    r.location = PfsSegment::De(zona, 0, 1);
    r.lastDescriptor = r.location;
    // The first run is the inode's own zone and the second the data zone right after it, which is
    // why zoneCount and segmentCount are both 2 for a folder with a single zone of data.
    r.segments[0] = r.location;
    r.segments[1] = PfsSegment::De(zona + 1, 0, 1);
    r.mode = 0x11FF;
    r.attributes = 0xA0;
    r.modifiedTime = r.createdTime = r.thirdTime = agora;
    // The size counts the 512 bytes of entries that DadosRaizFormato builds, not the whole data
    // zone.
    r.size = 512;
    r.zoneCount = 2;
    r.segmentCount = 2;
    r.descriptorCount = 1;
    // The checksum comes last: a field changed after it would leave the record with a sum that no
    // longer matches.
    PfsChecksum(r);
    return r;
}

// The two entries fill the 512 bytes exactly. The low 12 bits of lengthAndKind hold the entry's
// length: 0x100C gives 12 and 0x11F4 gives 500, so the second begins at 12 and ends at 512.
std::array<std::byte, 512> DadosRaizFormato(uint32_t zonaRaiz) {
    std::array<std::byte, 512> d{};
    auto registro = [&](size_t pos, const char* nome, uint8_t n, uint16_t lengthAndKind) {
        PfsDirEntry e{};
        e.inode = zonaRaiz;  // the root is its own parent
        e.nameLength = n;
        e.lengthAndKind = lengthAndKind;
        std::memcpy(d.data() + pos, &e, sizeof e);
        // The name follows the fixed record without a terminator; nameLength says where it ends,
        // and the rest of the entry stays zero.
        std::memcpy(d.data() + pos + sizeof e, nome, n);
    };
    registro(0, ".", 1, 0x100C);
    registro(12, "..", 2, 0x11F4);
    return d;
}

// Byte 0 of the image is the start of the superblock's zone, not of the piece. With the root at
// zone 600, for example, it would span zones 512 to 601, 90 in all. What is not filled in below
// stays zero.
std::vector<std::byte> ImagemPrincipal(uint64_t bytesPrincipal, uint8_t qtdSub, const PfsTime& agora) {
    const uint32_t inicio = Layout::kZonaSuperbloco, raiz = Layout::ZonaRaiz(bytesPrincipal);
    std::vector<std::byte> img(uint64_t{raiz + 2 - inicio} * kBytesZona);
    // Valid only for zones from the superblock's to the root's data zone; a lower number would
    // wrap in the unsigned subtraction.
    auto zona = [&](uint32_t z) { return uint64_t{z - inicio} * kBytesZona; };
    const PfsSuperblock sb = SuperblocoFormato(bytesPrincipal, qtdSub);
    Colocar(img, zona(Layout::kZonaSuperbloco), sb);
    Colocar(img, zona(Layout::kZonaSuperbloco) + 512, sb);
    MarcarPrimeiras(
        std::span(img).subspan(zona(Layout::kZonaBitmapPrincipal), Layout::BytesBitmap(bytesPrincipal)),
        Layout::ZonasUsadasPrincipal(bytesPrincipal));
    // A clean log is its magic followed by zeros, which the image already holds.
    U32 logLimpo;
    logLimpo = kPfsLogMagic;
    Colocar(img, zona(Layout::ZonaLog(bytesPrincipal)), logLimpo);
    Colocar(img, zona(raiz), InodeRaizFormato(bytesPrincipal, agora));
    Colocar(img, zona(raiz + 1), DadosRaizFormato(raiz));
    return img;
}

std::vector<std::byte> BitmapSubFormato(uint64_t bytesSub) {
    // Every zone of the bitmap, zero past its bits.
    std::vector<std::byte> b(uint64_t{Layout::ZonasBitmap(bytesSub)} * kBytesZona);
    MarcarPrimeiras(b, Layout::ZonasUsadasSub(bytesSub));
    return b;
}

// Only plans: nothing touches the disk here, and each returned block owns its bytes. The list
// needs at least the main piece, and a piece's position in it becomes its sub number.
EscritasFormato PlanejarFormato(std::span<const uint64_t> bytesPedacos, const PfsTime& agora) {
    const uint64_t principal = bytesPedacos[0];
    const auto imagem = ImagemPrincipal(principal, static_cast<uint8_t>(bytesPedacos.size() - 1), agora);
    // Cuts a range out of the image. The same range has two offsets: zone 513 is one zone into the
    // image but 513 zones into the piece.
    auto bloco = [&](uint32_t zona, uint64_t deslocamento, uint64_t bytes) {
        const uint64_t deImagem = uint64_t{zona - Layout::kZonaSuperbloco} * kBytesZona + deslocamento;
        const auto inicio = imagem.begin() + static_cast<std::ptrdiff_t>(deImagem);
        return BlocoFormato{0, uint64_t{zona} * kBytesZona + deslocamento,
                            std::vector<std::byte>(inicio, inicio + static_cast<std::ptrdiff_t>(bytes))};
    };
    EscritasFormato e;
    // FormatarDireto writes and flushes corpo[0] on its own before the rest, so the clearing has
    // to stay the first element.
    e.corpo.push_back(
        {0, uint64_t{Layout::kZonaSuperbloco} * kBytesZona, std::vector<std::byte>(kBytesZona)});
    e.corpo.push_back(bloco(Layout::ZonaLog(principal), 0, uint64_t{Layout::kZonasLog} * kBytesZona));
    e.corpo.push_back(bloco(Layout::ZonaDadosRaiz(principal), 0, kBytesZona));
    e.corpo.push_back(bloco(Layout::ZonaRaiz(principal), 0, kBytesZona));
    e.corpo.push_back(
        bloco(Layout::kZonaBitmapPrincipal, 0, uint64_t{Layout::ZonasBitmap(principal)} * kBytesZona));
    for (size_t k = 1; k < bytesPedacos.size(); ++k)
        e.corpo.push_back({static_cast<uint8_t>(k), uint64_t{Layout::kZonaBitmapSub} * kBytesZona,
                           BitmapSubFormato(bytesPedacos[k])});
    // Each copy is one sector, the backup in the second and the main one in the first; the rest of
    // the zone keeps the zeros of corpo[0].
    e.superblocos.push_back(bloco(Layout::kZonaSuperbloco, kBytesSetor, kBytesSetor));
    e.superblocos.push_back(bloco(Layout::kZonaSuperbloco, 0, kBytesSetor));
    return e;
}

namespace {

// The main piece first, then the sub-partitions in order, as PlanejarFormato expects.
std::vector<uint64_t> BytesDosPedacos(const TParticao& p) {
    std::vector<uint64_t> b;
    for (int k = 0; k <= p.QtdSub(); ++k) b.push_back(p.BytesPedaco(static_cast<uint8_t>(k)));
    return b;
}

// A partition without a usable file system: the format's writes as they are, the superblock last;
// a cut before it leaves a partition that holds no file system.
Status FormatarDireto(TParticao& p) {
    const auto bytes = BytesDosPedacos(p);
    const EscritasFormato e = PlanejarFormato(bytes, PfsTimeAgora());
    auto gravar = [&](const BlocoFormato& b) {
        return p.Disco().GravarSetores(p.InicioPedaco(b.sub) + b.deslocamento, b.bytes);
    };
    TS_PROPAGAR(gravar(e.corpo[0]));
    // The cleared superblock must be on the disk before anything else changes; otherwise a cut
    // could leave the old superblock naming structures already overwritten.
    TS_PROPAGAR(p.Disco().Descarregar());
    for (size_t i = 1; i < e.corpo.size(); ++i) TS_PROPAGAR(gravar(e.corpo[i]));
    for (const BlocoFormato& b : e.superblocos) {
        // Flushing before each copy puts the whole body on the disk ahead of the backup, and the
        // backup ahead of the main superblock.
        TS_PROPAGAR(p.Disco().Descarregar());
        TS_PROPAGAR(gravar(b));
    }
    return p.Disco().Descarregar();
}

// The blocks of `bytes` (at `deslocamento` of piece `sub`) that differ from the disk, into the
// open batch.
Status GuardarAlterados(TParticao& p, uint8_t sub, uint64_t deslocamento, std::span<const std::byte> bytes) {
    // Comparing with the disk keeps unchanged blocks out of the batch, so the groups take less of
    // a round's 127 blocks. The last block may be short: 2500 bytes are compared as 1024, 1024 and
    // 452.
    std::vector<std::byte> atual(bytes.size());
    TS_PROPAGAR(p.LerPedaco(sub, deslocamento, atual));
    for (size_t b = 0; b < bytes.size(); b += 1024) {
        const size_t n = std::min<size_t>(1024, bytes.size() - b);
        if (std::memcmp(atual.data() + b, bytes.data() + b, n) != 0)
            TS_PROPAGAR(p.GravarMeta(sub, deslocamento + b, bytes.subspan(b, n)));
    }
    return Ok();
}

// A mounted file system replaced through its log: the superblock and the root's two zones in
// one round (from there on the partition is the empty one), then the bitmaps in as many rounds
// as they need (until then zones are only marked more than they need to be). What nothing
// names (the rest of the superblock's zone, the log's old copies) is then written directly.
Status FormatarPeloDiario(TParticao& p) {
    const auto imagem = ImagemPrincipal(p.BytesPedaco(0), p.QtdSub(), PfsTimeAgora());
    const uint64_t base = uint64_t{Layout::kZonaSuperbloco} * kBytesZona;
    // A view into imagem, which must outlive every use of it.
    auto parte = [&](uint32_t zona, uint64_t bytes) {
        return std::span(imagem).subspan(uint64_t{zona - Layout::kZonaSuperbloco} * kBytesZona, bytes);
    };
    const uint32_t raiz = Layout::ZonaRaiz(p.BytesPedaco(0)), log = Layout::ZonaLog(p.BytesPedaco(0));
    {
        // The batch has to be open before the first GuardarAlterados, since GravarMeta's blocks
        // are collected in it.
        Lote lote(p);
        TS_PROPAGAR(GuardarAlterados(p, 0, base, parte(Layout::kZonaSuperbloco, 1024)));
        TS_PROPAGAR(GuardarAlterados(p, 0, uint64_t{raiz} * kBytesZona, parte(raiz, 2 * kBytesZona)));
        // Superblock and root must change together: a superblock naming a root not yet written, or
        // the reverse, would be a mixture of two file systems.
        lote.FecharGrupo(Divisao::Atomica);
        const uint32_t zonasBitmap = Layout::ZonasBitmap(p.BytesPedaco(0));
        TS_PROPAGAR(
            GuardarAlterados(p, 0, uint64_t{Layout::kZonaBitmapPrincipal} * kBytesZona,
                             parte(Layout::kZonaBitmapPrincipal, uint64_t{zonasBitmap} * kBytesZona)));
        for (int k = 1; k <= p.QtdSub(); ++k) {
            const auto sub = static_cast<uint8_t>(k);
            TS_PROPAGAR(GuardarAlterados(p, sub, kBytesZona, BitmapSubFormato(p.BytesPedaco(sub))));
        }
        lote.FecharGrupo(Divisao::Divisivel);
        TS_PROPAGAR(lote.Confirmar());
    }
    // Starts 1024 bytes into the zone because the superblock and its backup already went through
    // the log.
    TS_PROPAGAR(p.Disco().GravarSetores(p.InicioPedaco(0) + base + 1024,
                                        parte(Layout::kZonaSuperbloco, kBytesZona).subspan(1024)));
    // Has to follow Confirmar: the rounds pass through this same log, and clearing it earlier
    // could destroy blocks that a replay still needs.
    TS_PROPAGAR(p.Disco().GravarSetores(p.InicioPedaco(0) + uint64_t{log} * kBytesZona,
                                        parte(log, uint64_t{Layout::kZonasLog} * kBytesZona)));
    return p.Disco().Descarregar();
}

}  // namespace

// The refusals come before any write. Then the method picks the logged or the direct path, and
// whatever the outcome drops what was held in memory, so that nothing of the old file system is
// used afterwards.
Status TParticao::Formatar() {
    const ExclusaoDisco exclusao(Disco());
    const Contexto formatar = std::move(Contexto(Etapa::FormatarParticao).Particao(Nome()));
    if (auto motivo = MotivoRecusa(*this, Mudanca::Formatar)) return Relatar(EmContexto(formatar, *motivo));
    if (hdd_.SomenteLeitura()) return Relatar(EmContexto(formatar, hdd_.MotivoSomenteLeitura()));
    for (int k = 0; k <= QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        // A sub-partition needs one zone more than the format marks used, so it always has a free
        // one; the main piece needs just its used zones.
        const uint64_t minimo = k == 0 ? uint64_t{Layout::ZonasUsadasPrincipal(BytesPedaco(0))} * kBytesZona
                                       : uint64_t{Layout::ZonasUsadasSub(BytesPedaco(sub)) + 1} * kBytesZona;
        const uint64_t inicio = InicioPedaco(sub), bytes = BytesPedaco(sub);
        if (bytes < minimo || PedacoForaDoDisco() == sub)
            return Relatar(EmContexto(formatar, Falha(Codigo::PedacoPequeno)
                                                    .Particao(Nome())
                                                    .Sub(sub)
                                                    .Quantidade(bytes / kBytesSetor)
                                                    .Setor(inicio / kBytesSetor)));
    }
    // The order of the conditions matters, as PrepararEscrita fills podeGravar and sets the log's
    // zone. A failure there does not stop the format, it only selects the direct path. The log
    // must also lie where the new superblock will name it.
    bool podeGravar = false;
    const bool temDiario =
        PrepararEscrita(podeGravar) && podeGravar && ZonaLog() == Layout::ZonaLog(BytesPedaco(0));
    // With the check waived, Posse returns null, so the old file system's ownership has no say in
    // the blocks that replace it.
    DispensarConferencia();
    const Status s = temDiario ? FormatarPeloDiario(*this) : FormatarDireto(*this);
    // The bitmaps and folders held for the mount are read again from the new file system, the
    // root where the format put it, and checked before its first change.
    DescartarEstadoMontado();
    RefazerConferencia();
    // Looked at only after the reset, because a format that failed halfway may already have
    // changed the disk.
    if (!s) return Relatar(EmContexto(std::move(Contexto(Etapa::Formatando).Particao(Nome())), s.falha()));
    // Without a root folder in memory there is nothing to redirect. Otherwise the same object is
    // kept and pointed at the new root, with Inode set before Pai, which copies it.
    if (Raiz()) {
        Raiz()->Inode = Layout::ZonaRaiz(BytesPedaco(0));
        Raiz()->SubParticao = 0;
        Raiz()->Pai = std::pair{Raiz()->Inode, uint8_t{0}};
        TS_PROPAGAR(LerPasta(*Raiz()));
    }
    return Ok();
}

}  // namespace tessivar
