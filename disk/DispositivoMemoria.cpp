/*
 * Keeps a disk as a map from page number to page, where a missing page reads as zeros. Reads and
 * writes are cut at page borders by one shared walker, and a page enters the map only when
 * something other than zeros is written to it or loaded from a file. Comparing, loading and saving
 * rest on two rules: a stored page has the full page length, even the disk's last one, and a
 * missing page equals a page of zeros.
 */
#include "disk/DispositivoMemoria.h"

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace tessivar {

DispositivoMemoria::DispositivoMemoria(uint64_t tamanho, std::string nome)
    : tamanho_(tamanho), nome_(std::move(nome)) {}

namespace {

// Walks a transfer page by page: `trecho` gets the page's number, the offset inside it, the
// offset inside the transfer and the byte count.
template <class Trecho>
void PorPagina(uint64_t posicao, size_t bytes, uint64_t pagina, Trecho trecho) {
    for (size_t feito = 0; feito < bytes;) {
        const uint64_t p = posicao + feito;
        const uint64_t dentro = p % pagina;
        // Stops at the page's end or the transfer's, whichever is nearer. With pages of 65536
        // bytes, 1024 bytes at 65024 become 512 at offset 65024 of page 0 and 512 at offset 0 of
        // page 1.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(pagina - dentro, bytes - feito));
        trecho(p / pagina, static_cast<size_t>(dentro), feito, n);
        feito += n;
    }
}

}  // namespace

Status DispositivoMemoria::LerSetores(uint64_t posicao, std::span<std::byte> destino) {
    TS_PROPAGAR(VerificarTransferencia(Operacao::Leitura, posicao, destino.size()));
    ++leituras_;
    PorPagina(posicao, destino.size(), kPagina, [&](uint64_t numero, size_t dentro, size_t feito, size_t n) {
        const auto it = paginas_.find(numero);
        if (it == paginas_.end())
            std::memset(destino.data() + feito, 0, n);
        else
            std::memcpy(destino.data() + feito, it->second.data() + dentro, n);
    });
    return Ok();
}

Status DispositivoMemoria::GravarSetores(uint64_t posicao, std::span<const std::byte> origem) {
    TS_PROPAGAR(VerificarTransferencia(Operacao::Gravacao, posicao, origem.size()));
    ++gravacoes_;
    PorPagina(posicao, origem.size(), kPagina, [&](uint64_t numero, size_t dentro, size_t feito, size_t n) {
        const auto trecho = origem.subspan(feito, n);
        // A page never written reads as zeros already.
        if (!paginas_.contains(numero) &&
            std::all_of(trecho.begin(), trecho.end(), [](std::byte b) { return b == std::byte{0}; }))
            return;
        // Zeros for a page already stored also get here, since they must replace its old bytes.
        Pagina& pagina = paginas_[numero];
        // A page just added by `operator[]` is empty: it gets its full length in zeros, so the
        // bytes around this piece still read as zero.
        if (pagina.empty()) pagina.assign(kPagina, std::byte{0});
        std::memcpy(pagina.data() + dentro, trecho.data(), n);
    });
    return Ok();
}

Status DispositivoMemoria::Descarregar() {
    ++descargas_;
    return Ok();
}

std::unique_ptr<DispositivoMemoria> DispositivoMemoria::Copia() const {
    auto c = std::make_unique<DispositivoMemoria>(tamanho_, nome_);
    // The counters are not copied: the new disk's start from zero.
    c->paginas_ = paginas_;
    return c;
}

bool DispositivoMemoria::IgualA(const DispositivoMemoria& outro) const {
    if (tamanho_ != outro.tamanho_) return false;
    static const Pagina zeros(kPagina, std::byte{0});
    auto contido = [](const DispositivoMemoria& a, const DispositivoMemoria& b) {
        for (const auto& [indice, pagina] : a.paginas_) {
            const auto it = b.paginas_.find(indice);
            const Pagina& outra = it == b.paginas_.end() ? zeros : it->second;
            if (pagina != outra) return false;
        }
        return true;
    };
    // Both directions are needed: the first pass misses pages stored only in `outro`, which must
    // then be all zeros.
    return contido(*this, outro) && contido(outro, *this);
}

}  // namespace tessivar

namespace tessivar {

Resultado<std::unique_ptr<DispositivoMemoria>> DispositivoMemoria::DeArquivo(const std::string& caminho) {
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int erro = errno;
        return FalhaDoSistema(Codigo::ArquivoNaoAbre, caminho, erro);
    }
    const off_t fim = ::lseek(fd, 0, SEEK_END);
    auto d = std::make_unique<DispositivoMemoria>(static_cast<uint64_t>(fim), caminho);
    std::vector<std::byte> pagina(kPagina);
    off_t pos = 0;
    bool ok = fim >= 0;
    while (ok && pos < fim) {
        const off_t dados = ::lseek(fd, pos, SEEK_DATA);
        if (dados < 0) break;  // only a hole is left
        const off_t buraco = ::lseek(fd, dados, SEEK_HOLE);
        // Starts at the border of the page that holds the first data byte, because pages are
        // stored whole: data found at 70000 is read from 65536.
        for (off_t p = dados / static_cast<off_t>(kPagina) * static_cast<off_t>(kPagina); ok && p < buraco;
             p += static_cast<off_t>(kPagina)) {
            const size_t n = static_cast<size_t>(std::min<off_t>(static_cast<off_t>(kPagina), fim - p));
            ok = ::pread(fd, pagina.data(), n, p) == static_cast<ssize_t>(n);
            if (std::any_of(pagina.begin(), pagina.begin() + static_cast<std::ptrdiff_t>(n),
                            [](std::byte b) { return b != std::byte{0}; })) {
                Pagina& destino = d->paginas_[static_cast<uint64_t>(p) / kPagina];
                destino.assign(pagina.begin(), pagina.end());
                // `pagina` is reused, so past a short last page it may still hold the previous
                // page's bytes.
                if (n < kPagina)
                    std::fill(destino.begin() + static_cast<std::ptrdiff_t>(n), destino.end(), std::byte{0});
            }
        }
        pos = buraco;
    }
    const int erro = errno;
    ::close(fd);
    if (!ok) return FalhaDoSistema(Codigo::ArquivoNaoLido, caminho, erro);
    return d;
}

Status DispositivoMemoria::SalvarEm(const std::string& caminho) const {
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int erro = errno;
        return FalhaDoSistema(Codigo::ArquivoNaoCriado, caminho, erro);
    }
    // Sets the full length first, so pages never written stay holes that read as zeros.
    bool ok = ::ftruncate(fd, static_cast<off_t>(tamanho_)) == 0;
    for (const auto& [indice, pagina] : paginas_) {
        const uint64_t pos = indice * kPagina;
        // The last page is cut at the disk's end: with 102400 bytes, page 1 starts at 65536 and
        // 36864 are written.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(kPagina, tamanho_ - pos));
        ok = ok && ::pwrite(fd, pagina.data(), n, static_cast<off_t>(pos)) == static_cast<ssize_t>(n);
    }
    const int erro = errno;
    // `close` stands first in the condition so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) return FalhaDoSistema(Codigo::ArquivoNaoGravado, caminho, erro);
    return Ok();
}

}  // namespace tessivar
