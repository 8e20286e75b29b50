/*
 * Checks disk sizes, makes sparse image files and writes the empty map on a file or a device.
 * CriarImagem runs the chain: create the file, open it as a device, initialise its map, and remove
 * the file if either of the last two fails. The creation functions do not apply the 4 GiB minimum
 * or the map's maximum, so callers check the size beforehand.
 */
#include "disk/NovaImagem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "disk/ApaHeader.h"
#include "disk/DispositivoArquivo.h"
#include "disk/Setor0.h"
#include "disk/TamanhosPedaco.h"

namespace tessivar {

namespace {

constexpr uint64_t kMaxBytesMapa = uint64_t{kMaxSetoresMapa} * kBytesSetor;

// Writes zeros over `bytes` at `posicao` unless they are zero already.
Status Zerar(Dispositivo& d, uint64_t posicao, size_t bytes) {
    std::vector<std::byte> atual(bytes);
    // Reading first also keeps a new image sparse: its holes read as zeros, so nothing is written
    // into them.
    TS_PROPAGAR(d.LerSetores(posicao, atual));
    if (std::all_of(atual.begin(), atual.end(), [](std::byte b) { return b == std::byte{0}; })) return Ok();
    std::fill(atual.begin(), atual.end(), std::byte{0});
    return d.GravarSetores(posicao, atual);
}

}  // namespace

Status VerificarTamanhoInicializavel(uint64_t bytes) {
    if (bytes < kMinimoInicializavel)
        return Falha(Codigo::DiscoPequeno).Bytes(bytes).Maximo(kMinimoInicializavel);
    if (bytes > kMaxBytesMapa) return Falha(Codigo::DiscoGrandeDemais).Bytes(bytes).Maximo(kMaxBytesMapa);
    return Ok();
}

Resultado<uint64_t> BytesNovaImagem(int64_t megabytes) {
    // A negative size is reported as 0 bytes, since the failure carries an unsigned figure.
    if (megabytes <= 0 || megabytes % 128 != 0)
        return Falha(Codigo::TamanhoNaoMultiplo)
            .Bytes(static_cast<uint64_t>(std::max<int64_t>(megabytes, 0)) << 20);
    // Compared in MiB, before the shift, so that a huge request cannot overflow. The map's limit
    // is 2,097,028 MiB; the failure names 2,097,024, the largest multiple of 128 below it.
    if (static_cast<uint64_t>(megabytes) > (kMaxBytesMapa >> 20))
        return Falha(Codigo::ImagemGrandeDemais)
            .Bytes(static_cast<uint64_t>(megabytes) << 20)
            .Maximo(kMaxBytesMapa >> 27 << 27);
    const uint64_t bytes = static_cast<uint64_t>(megabytes) << 20;
    TS_PROPAGAR(VerificarTamanhoInicializavel(bytes));
    return bytes;
}

Status EscreverMapaVazio(Dispositivo& d, const PfsTime& agora) {
    TS_PROPAGAR(Zerar(d, uint64_t{kPrimeiroSetorVazio} * kBytesSetor, 2 * kBytesSetor));
    // The bound keeps both sectors inside the disk. A 256 MiB device has 524,288 sectors, so 8192
    // and 270336 are visited and 532480 is not.
    for (uint64_t s = 8192; (s + 2) * kBytesSetor <= d.Tamanho(); s += kSetores128MiB)
        TS_PROPAGAR(Zerar(d, s * kBytesSetor, 2 * kBytesSetor));
    std::array<std::byte, kBytesSetor> diario{};
    U32 magic;
    magic = kMagicDiarioApa;
    std::memcpy(diario.data(), &magic, sizeof magic);
    TS_PROPAGAR(d.GravarSetores(uint64_t{kSetorDiarioApa} * kBytesSetor, diario));
    // Everything else is flushed before sector 0 is written: a cut before that point leaves the
    // old sector 0 in place, not a new map over old superblocks.
    TS_PROPAGAR(d.Descarregar());
    const ApaHeader mbr = CabecalhoMbr(agora);
    TS_PROPAGAR(d.GravarSetores(0, BytesDe(mbr)));
    return d.Descarregar();
}

Status InicializarMapa(Dispositivo& d) {
    if (d.Tamanho() < uint64_t{kSetoresMbr} * kBytesSetor * 2)
        return Falha(Codigo::DispositivoPequeno).Arquivo(d.Nome());
    return EscreverMapaVazio(d, PfsTimeAgora());
}

Status CriarArquivoImagem(const std::string& caminho, uint64_t bytes) {
    if (bytes % kBytesSetor != 0) return Falha(Codigo::ImagemNaoMultiplo).Bytes(bytes);
    // O_EXCL makes the call fail when the path exists, so the unlink below only concerns a file
    // created here.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int e = errno;
        return FalhaDoSistema(Codigo::ArquivoNaoCriado, caminho, e);
    }
    const bool ok = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    // Kept before close and unlink, which may change errno; it has a meaning only when ftruncate
    // failed.
    const int e = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(caminho.c_str());
        return FalhaDoSistema(Codigo::ImagemSemTamanho, caminho, e).Bytes(bytes);
    }
    return Ok();
}

Status CriarImagem(const std::string& caminho, uint64_t bytes) {
    // A failure here returns before the unlink below, so a file that already stood at the path is
    // kept.
    TS_PROPAGAR(CriarArquivoImagem(caminho, bytes));
    auto d = DispositivoArquivo::Abrir(caminho, Acesso::LeituraEscrita);
    Status s = d ? InicializarMapa(**d) : Status(d.falha());
    // An image that could not be given its map is not left behind.
    if (!s) ::unlink(caminho.c_str());
    return s;
}

}  // namespace tessivar
