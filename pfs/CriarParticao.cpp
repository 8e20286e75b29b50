// Creating a partition: its headers and an empty file system on every piece, linked behind the
// last header of the chain.
#include <cstring>

#include <fmt/format.h>

#include "disk/THDD.h"
#include "pfs/Formato.h"
#include "pfs/Layout.h"

namespace tessivar {

namespace {

constexpr uint64_t k4MiB = 4u << 20;

// A sub-partition's first bytes: its header, the rest of zone 0 zeroed, and its bitmap.
std::vector<std::byte> InicioSub(const ApaHeader& h) {
    const uint64_t bytes = uint64_t{h.length} * 512;
    const auto bitmap = BitmapSubFormato(bytes);
    std::vector<std::byte> b(kBytesZona + bitmap.size());
    std::memcpy(b.data(), &h, sizeof h);
    std::memcpy(b.data() + kBytesZona, bitmap.data(), bitmap.size());
    return b;
}

// The main piece's first bytes: its header, zeros up to 4 MiB, then the format image.
std::vector<std::byte> InicioPrincipal(const ApaHeader& h) {
    const auto imagem = ImagemPrincipal(uint64_t{h.length} * 512, static_cast<uint8_t>(h.subCount));
    std::vector<std::byte> b(k4MiB + imagem.size());
    std::memcpy(b.data(), &h, sizeof h);
    std::memcpy(b.data() + k4MiB, imagem.data(), imagem.size());
    return b;
}

}  // namespace

bool THDD::CriarParticao(const std::string& nome, int64_t tamanho) {
    if (NomeParticao(nome).empty()) return false;
    if (!PodeAlterarMapa()) return false;
    auto plano = PlanejarParticao(nome, tamanho);
    if (!plano) {
        relator_.Erro(
            fmt::format("A partição {} não foi criada: {}", NomeParticao(nome), plano.falha().texto));
        return false;
    }
    const std::string acao = fmt::format("criando a partição {}", plano->nome);
    // The new pieces first, while nothing names them; then the link from the old last header,
    // which makes the partition part of the chain; then sector 0's `prev`.
    for (size_t j = plano->novos.size(); j-- > 1;) {
        const ApaHeader& sub = plano->novos[j];
        if (auto s = GravarEm(uint64_t{sub.start} * 512, InicioSub(sub)); !s) {
            relator_.Erro(EmContexto(acao, s.falha()).texto);
            return false;
        }
    }
    const ApaHeader& h = plano->novos[0];
    Status s = GravarEm(uint64_t{h.start} * 512, InicioPrincipal(h));
    if (s) s = Descarregar();
    if (s) s = GravarEm(uint64_t{plano->ultimo.start} * 512, BytesDe(plano->ultimo));
    if (s) s = Descarregar();
    if (!s) {
        relator_.Erro(EmContexto(acao, s.falha()).texto);
        return false;
    }
    if (plano->setor0) {
        s = GravarEm(0, BytesDe(*plano->setor0));
        if (s) s = Descarregar();
        if (!s) {
            relator_.Erro(
                EmContexto(acao + " (o anel de cabeçalhos ficou sem o novo último)", s.falha()).texto);
            return false;
        }
    }
    return true;
}

}  // namespace tessivar
