/*
 * Saves the present bytes of chosen disk ranges in a PC file, so that they can be written back
 * after a change. GravarDesfazer, called before the change, stores them as records behind a header
 * that becomes valid only once the records are flushed. ConcluirDesfazer, called after it, adds a
 * checksum of what those ranges then hold. AplicarDesfazer checks the disk, the file and that
 * later content before it writes anything. Percorrer is the walk over the records that the last
 * two share.
 */
#include "disk/ArquivoDesfazer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

namespace tessivar {

namespace {

// The first byte is not zero, so a header still full of zeros cannot pass for a valid one.
constexpr std::array<uint8_t, 8> kMagicDesfazer{'T', 'S', 'V', 'U', 'N', 'D', 'O', 0};
constexpr uint32_t kVersaoDesfazer = 1;
// Both the size at which the writer cuts records and the largest the reader accepts; lowering it
// would make the reader refuse files already written with larger records.
constexpr uint64_t kMaiorRegistro = 1 << 20;

// FNV-1a, 64 bits: what tells a whole file from one cut short or changed.
class Fnv {
  public:
    // The state carries over between calls, so a record's head and bytes fed separately give the
    // same value as fed together. The order of the bytes matters.
    void Acrescentar(std::span<const std::byte> bytes) {
        for (const std::byte b : bytes) h_ = (h_ ^ static_cast<uint8_t>(b)) * 0x100000001b3ull;
    }
    uint64_t Valor() const { return h_; }

  private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

// A PC file opened for the undo file, closed when the object goes.
class Arquivo {
  public:
    Arquivo(const std::string& caminho, int flags) : caminho_(caminho) {
        // O_NOFOLLOW refuses a symbolic link as the last part of the path. The mode counts only
        // when the file is created, and leaves disk contents readable by their owner alone.
        fd_ = ::open(caminho.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
        // A constructor cannot return a failure, so errno is kept here before another call changes
        // it. Aberto reports it and has to be asked before the file is used.
        erro_ = fd_ < 0 ? errno : 0;
    }
    ~Arquivo() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Arquivo(const Arquivo&) = delete;
    Arquivo& operator=(const Arquivo&) = delete;

    // The failure of the open, `codigo` naming what the file was opened for.
    Status Aberto(Codigo codigo) const {
        if (fd_ >= 0) return Ok();
        return FalhaDoSistema(codigo, caminho_, erro_);
    }
    Status Escrever(uint64_t posicao, std::span<const std::byte> bytes) {
        // pwrite may write less than asked: if 1000 of 4096 bytes go out, the next turn writes the
        // other 3096 at posicao + 1000.
        for (size_t feito = 0; feito < bytes.size();) {
            const ssize_t n = ::pwrite(fd_, bytes.data() + feito, bytes.size() - feito,
                                       static_cast<off_t>(posicao + feito));
            if (n < 0 && errno == EINTR) continue;
            // Zero counts as a failure too, or the loop could turn for ever without progress.
            if (n <= 0) return Erro(Codigo::DesfazerNaoGravado);
            feito += static_cast<size_t>(n);
        }
        return Ok();
    }
    // False at the end of the file (nothing read); a failure for a file that ends midway.
    Resultado<bool> Ler(uint64_t posicao, std::span<std::byte> bytes) {
        size_t feito = 0;
        while (feito < bytes.size()) {
            const ssize_t n =
                ::pread(fd_, bytes.data() + feito, bytes.size() - feito, static_cast<off_t>(posicao + feito));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Erro(Codigo::DesfazerNaoLido);
            if (n == 0) break;
            feito += static_cast<size_t>(n);
        }
        // For 512 bytes asked, 0 read gives false, 100 gives DesfazerCortado and 512 gives true.
        // An empty span would also give false, so callers must not take that for the end of the
        // file.
        if (feito == 0) return false;
        if (feito < bytes.size()) return Falha(Codigo::DesfazerCortado).Arquivo(caminho_);
        return true;
    }
    Status Descarregar() {
        if (::fdatasync(fd_) != 0) return Erro(Codigo::DesfazerNaoGravado);
        return Ok();
    }

  private:
    Falha Erro(Codigo codigo) const {
        // Copied first, since building the failure may change errno.
        const int e = errno;
        return FalhaDoSistema(codigo, caminho_, e);
    }

    std::string caminho_;
    int fd_ = -1;
    int erro_ = 0;
};

// The ranges sorted, joined where they touch, and cut into records of at most 1 MiB.
Resultado<std::vector<Faixa>> Registros(std::vector<Faixa> faixas, uint64_t tamanhoDisco) {
    // One bad range refuses them all. The length is compared with the space left after the
    // position, not added to it, so huge values cannot wrap round.
    for (const Faixa& f : faixas)
        if (f.posicao % kBytesSetor != 0 || f.bytes % kBytesSetor != 0 || f.posicao > tamanhoDisco ||
            f.bytes > tamanhoDisco - f.posicao)
            return Falha(Codigo::FaixaForaDoDisco).Posicao(f.posicao).Bytes(f.bytes);
    std::sort(faixas.begin(), faixas.end(),
              [](const Faixa& a, const Faixa& b) { return a.posicao < b.posicao; });
    std::vector<Faixa> juntas;
    for (const Faixa& f : faixas) {
        if (f.bytes == 0) continue;
        // Sorted by position, a range can only meet the last one joined. {0, 1024} and {512, 1024}
        // become {0, 1536}, and {1536, 512} then touches it and makes {0, 2048}. The maximum keeps
        // the longer end when one range lies inside another. No sector is thus saved twice.
        if (!juntas.empty() && f.posicao <= juntas.back().posicao + juntas.back().bytes) {
            Faixa& u = juntas.back();
            u.bytes = std::max(u.posicao + u.bytes, f.posicao + f.bytes) - u.posicao;
            continue;
        }
        juntas.push_back(f);
    }
    std::vector<Faixa> r;
    // A range of 2.5 MiB at 0 becomes records of 1, 1 and 0.5 MiB at 0, 1 MiB and 2 MiB.
    for (const Faixa& f : juntas)
        for (uint64_t feito = 0; feito < f.bytes; feito += kMaiorRegistro)
            r.push_back({f.posicao + feito, std::min(kMaiorRegistro, f.bytes - feito)});
    return r;
}

// Flushes the folder, because a new file's name lives there and flushing the file alone need not
// preserve it. A bare file name has no parent path and stands for the current folder.
Status DescarregarPasta(const std::string& caminho) {
    const std::string pasta = std::filesystem::path(caminho).parent_path().string();
    const int fd = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Ok();  // the file itself is flushed; its folder could not be opened
    const bool ok = ::fsync(fd) == 0;
    // Saved before close, which may overwrite it.
    const int e = errno;
    ::close(fd);
    if (!ok) return FalhaDoSistema(Codigo::DesfazerNaoGravado, caminho, e);
    return Ok();
}

Resultado<CabecalhoDesfazer> LerCabecalho(Arquivo& a, const std::string& caminho) {
    CabecalhoDesfazer c{};
    auto lido = a.Ler(0, BytesDe(c));
    if (!lido) return lido.falha();
    // An empty file and one whose writing stopped before the final header both end here; a file
    // shorter than the header has already failed in Ler.
    if (!*lido || c.magic != kMagicDesfazer || c.versao != kVersaoDesfazer)
        return Falha(Codigo::DesfazerInvalido).Arquivo(caminho);
    return c;
}

// Each record's head and bytes in file order, checked against the header and the disk; `visitar`
// gets its range and bytes. The file's checksum is verified at the end.
template <class Visitar>
Status Percorrer(Arquivo& a, const std::string& caminho, const CabecalhoDesfazer& c, uint64_t tamanhoDisco,
                 Visitar&& visitar) {
    std::vector<std::byte> buffer;
    Fnv soma;
    uint64_t posicao = sizeof c, n = 0;
    for (;;) {
        RegistroDesfazer r{};
        auto lido = a.Ler(posicao, BytesDe(r));
        if (!lido) return lido.falha();
        // Ending exactly between two records is the normal end; ending inside a head is a failure
        // of Ler.
        if (!*lido) break;
        const uint64_t p = r.posicao, bytes = r.bytes;
        // Tested before the buffer is sized, so a damaged length cannot ask for a huge allocation.
        // Zero is refused as well, since Ler would answer it like the end of the file.
        if (p % kBytesSetor != 0 || bytes % kBytesSetor != 0 || bytes == 0 || bytes > kMaiorRegistro ||
            p > tamanhoDisco || bytes > tamanhoDisco - p)
            return Falha(Codigo::DesfazerRegistroFora).Arquivo(caminho).Indice(n).Posicao(p).Bytes(bytes);
        buffer.resize(bytes);
        auto dados = a.Ler(posicao + sizeof r, buffer);
        if (!dados) return dados.falha();
        if (!*dados) return Falha(Codigo::DesfazerCortado).Arquivo(caminho);
        // Head first, then bytes, as GravarDesfazer summed them.
        soma.Acrescentar(BytesDe(r));
        soma.Acrescentar(buffer);
        // The visitor runs before the file's checksum is known, so one that writes to the disk
        // needs an earlier complete pass. The span points into a buffer the next record reuses.
        TS_PROPAGAR(visitar(Faixa{p, bytes}, std::span<const std::byte>(buffer)));
        posicao += sizeof r + bytes;
        ++n;
    }
    if (n != c.registros || soma.Valor() != c.soma) return Falha(Codigo::DesfazerIncompleto).Arquivo(caminho);
    return Ok();
}

}  // namespace

Resultado<uint64_t> ImpressaoDisco(DiscoApa& disco) {
    std::array<std::byte, 1024> inicio{};
    TS_PROPAGAR(disco.LerSetores(0, inicio));
    Fnv h;
    // Skips the checksum, magic, next and prev of the header in sector 0. Its prev names the last
    // partition header and the checksum covers the whole header, so both change when the end of
    // the chain moves, though the disk is the same.
    h.Acrescentar(std::span(inicio).subspan(16));
    return h.Valor();
}

Status GravarDesfazer(DiscoApa& disco, const std::string& nomeDisco, const std::string& caminho,
                      std::vector<Faixa> faixas) {
    const ExclusaoDisco exclusao(disco);
    auto registros = Registros(std::move(faixas), disco.Tamanho());
    if (!registros) return registros.falha();
    auto impressao = ImpressaoDisco(disco);
    if (!impressao) return impressao.falha();
    // O_EXCL makes an existing file a failure, never overwritten. Ranges and fingerprint were
    // dealt with first, so an error there leaves no file behind.
    Arquivo a(caminho, O_WRONLY | O_CREAT | O_EXCL);
    TS_PROPAGAR(a.Aberto(Codigo::DesfazerNaoCriado));
    CabecalhoDesfazer c{};
    TS_PROPAGAR(a.Escrever(0, BytesDe(c)));  // zeros until the records are all there
    Fnv soma;
    std::vector<std::byte> buffer;
    uint64_t posicao = sizeof c;
    for (const Faixa& f : *registros) {
        RegistroDesfazer r{};
        r.posicao = f.posicao;
        r.bytes = f.bytes;
        buffer.resize(f.bytes);
        TS_PROPAGAR(disco.LerSetores(f.posicao, buffer));
        soma.Acrescentar(BytesDe(r));
        soma.Acrescentar(buffer);
        TS_PROPAGAR(a.Escrever(posicao, BytesDe(r)));
        TS_PROPAGAR(a.Escrever(posicao + sizeof r, buffer));
        posicao += sizeof r + f.bytes;
    }
    // The records must reach storage before the valid header, or a power cut could leave a header
    // that vouches for missing data.
    TS_PROPAGAR(a.Descarregar());
    c.magic = kMagicDesfazer;
    c.versao = kVersaoDesfazer;
    c.tamanhoDisco = disco.Tamanho();
    c.impressaoDisco = *impressao;
    c.registros = registros->size();
    c.soma = soma.Valor();
    // The last byte stays zero from the initialisation, so a longer name is cut but still
    // terminated.
    std::strncpy(c.disco.data(), nomeDisco.c_str(), c.disco.size() - 1);
    TS_PROPAGAR(a.Escrever(0, BytesDe(c)));
    TS_PROPAGAR(a.Descarregar());
    return DescarregarPasta(caminho);
}

// To be called after the changes. It reads the ranges the file lists, ignores the old bytes saved
// there and sums what the disk holds now, in file order.
Status ConcluirDesfazer(DiscoApa& disco, const std::string& caminho) {
    Arquivo a(caminho, O_RDWR);
    TS_PROPAGAR(a.Aberto(Codigo::DesfazerNaoAbre));
    auto c = LerCabecalho(a, caminho);
    if (!c) return c.falha();
    Fnv depois;
    std::vector<std::byte> atual;
    const auto medir = [&](const Faixa& f, std::span<const std::byte>) -> Status {
        atual.resize(f.bytes);
        TS_PROPAGAR(disco.LerSetores(f.posicao, atual));
        depois.Acrescentar(atual);
        return Ok();
    };
    TS_PROPAGAR(Percorrer(a, caminho, *c, disco.Tamanho(), medir));
    c->depoisConhecido = 1;
    c->somaDepois = depois.Valor();
    // The checksum in `soma` covers only the records, so rewriting the header leaves it valid. The
    // walk has succeeded by now, so a damaged file is not marked.
    TS_PROPAGAR(a.Escrever(0, BytesDe(*c)));
    return a.Descarregar();
}

Resultado<Desfeito> AplicarDesfazer(DiscoApa& disco, const std::string& caminho) {
    const ExclusaoDisco exclusao(disco);
    Arquivo a(caminho, O_RDONLY);
    TS_PROPAGAR(a.Aberto(Codigo::DesfazerNaoAbre));
    auto c = LerCabecalho(a, caminho);
    if (!c) return c.falha();
    Desfeito d;
    // The length is bounded by the field, in case the file's name has no terminating zero.
    d.disco.assign(c->disco.data(), strnlen(c->disco.data(), c->disco.size()));
    auto impressao = ImpressaoDisco(disco);
    if (!impressao) return impressao.falha();
    if (c->tamanhoDisco != disco.Tamanho() || c->impressaoDisco != *impressao)
        return Falha(Codigo::DesfazerOutroDisco)
            .Arquivo(caminho)
            .Nome(d.disco)
            .Bytes(c->tamanhoDisco)
            .Esperado(disco.Tamanho());
    // Everything is checked before the first byte is written back.
    Fnv depois;
    std::vector<std::byte> atual;
    const auto medir = [&](const Faixa& f, std::span<const std::byte>) -> Status {
        // Without a sum from ConcluirDesfazer there is nothing to compare, but the walk still
        // checks the file itself.
        if (!c->depoisConhecido) return Ok();
        atual.resize(f.bytes);
        TS_PROPAGAR(disco.LerSetores(f.posicao, atual));
        depois.Acrescentar(atual);
        return Ok();
    };
    TS_PROPAGAR(Percorrer(a, caminho, *c, disco.Tamanho(), medir));
    // The ranges changed after ConcluirDesfazer, and writing back would destroy that newer
    // content. Applying the same file twice also stops here, unless old and new bytes were equal.
    if (c->depoisConhecido && depois.Valor() != c->somaDepois)
        return Falha(Codigo::DesfazerDiscoMudou).Arquivo(caminho);
    const auto devolver = [&](const Faixa& f, std::span<const std::byte> bytes) -> Status {
        d.bytes += f.bytes;
        return disco.GravarSetores(f.posicao, bytes);
    };
    // The second walk reads the file again, now writing each record as it comes.
    TS_PROPAGAR(Percorrer(a, caminho, *c, disco.Tamanho(), devolver));
    TS_PROPAGAR(disco.Descarregar());
    return d;
}

// Only builds the path. The folder is not created here, and GravarDesfazer does not create it
// either.
std::string CaminhoDesfazerPadrao(const std::string& disco, bool imagem) {
    namespace fs = std::filesystem;
    std::error_code erro;
    if (imagem) {
        const std::string base = disco + ".tessivar-undo";
        std::string caminho = base;
        // The first free name of hd.img.tessivar-undo, hd.img.tessivar-undo.2, then .3 and so on.
        // Links are not followed, so a dangling one counts as taken, as it does for the exclusive
        // open.
        for (int n = 2; fs::symlink_status(caminho, erro).type() != fs::file_type::not_found; ++n)
            caminho = base + "." + std::to_string(n);
        return caminho;
    }
    const char* dados = std::getenv("XDG_DATA_HOME");
    const char* casa = std::getenv("HOME");
    // A variable set to nothing counts as unset; with neither usable, the folder is relative to
    // the current one.
    const fs::path pasta = dados && *dados ? fs::path(dados) / "tessivar"
                           : casa && *casa ? fs::path(casa) / ".local/share/tessivar"
                                           : fs::path("tessivar");
    const std::time_t agora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&agora, &local);
    char quando[32];
    std::strftime(quando, sizeof quando, "%Y%m%d-%H%M%S", &local);
    // /dev/sdb gives "sdb-", the local date and time to the second, and the suffix.
    return (pasta / fmt::format("{}-{}.tessivar-undo", fs::path(disco).filename().string(), quando)).string();
}

}  // namespace tessivar
