/*
 * Converts a folder's data between raw bytes and a list of records. Reading goes sector by sector:
 * AnalisarPasta cuts the data, PercorrerSetor checks each record head and hands it to a callback,
 * and the callback copies the used ones out. Each sector is judged alone, so damage in one does
 * not hide the records of the next. Writing packs the records in list order and stretches the last
 * one of each sector, so that the lengths in a sector add up to exactly 512 and the reader's walk
 * ends on its edge.
 */
#include "pfs/registros/RegistrosPasta.h"

#include <cstring>

#include "disk/Bytes.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

std::optional<Falha> PercorrerSetor(std::span<const std::byte> setor, size_t numero,
                                    const std::function<void(size_t, const PfsDirEntry&)>& visitar) {
    size_t pos = 0;
    while (pos < setor.size()) {
        if (setor.size() - pos < sizeof(PfsDirEntry))
            return Falha(Codigo::RegistroCortado).Setor(numero).Posicao(pos);
        const auto e = RegistroDe<PfsDirEntry>(setor.subspan(pos));
        const uint32_t comprimento = e.lengthAndKind & 0xFFF;
        // The smallest length that passes is 8, for an empty name, so a zero length is refused and
        // `pos` moves forward on each pass. The callback runs only after these checks, which lets
        // it read the name bytes without testing bounds again.
        if (comprimento % 4 != 0 || comprimento < ComprimentoRegistro(e.nameLength) ||
            comprimento > setor.size() - pos)
            return Falha(Codigo::RegistroInvalido)
                .Setor(numero)
                .Posicao(pos)
                .Valor(comprimento)
                .Bytes(e.nameLength);
        visitar(pos, e);
        pos += comprimento;
    }
    return std::nullopt;
}

namespace {

// Reads the records of one sector; a record that is not valid is reported and the rest skipped.
void AnalisarSetor(std::span<const std::byte> setor, size_t numero, LeituraPasta& r) {
    auto problema = PercorrerSetor(setor, numero, [&](size_t pos, const PfsDirEntry& e) {
        if (!RegistroUsado(e)) return;
        const auto* nome = reinterpret_cast<const char*>(setor.data() + pos + sizeof(PfsDirEntry));
        r.registros.push_back(
            {e.inode, e.sub, static_cast<uint8_t>(e.lengthAndKind >> 12), std::string(nome, e.nameLength)});
        // The position counts from the start of the folder's data, not of the sector: sector 2,
        // offset 24 gives 1048.
        r.posicoes.push_back(static_cast<uint32_t>(numero * kBytesSetor + pos));
    });
    if (problema) r.problemas.push_back(std::move(*problema));
}

// The caller provides room for `comprimento` bytes and a name of at most kMaxNome. The length has
// to fit in 12 bits, because the kind sits right above it. Bytes between the name and the end of
// the record are left as they were.
void EscreverRegistro(std::span<std::byte> destino, const RegistroPasta& reg, uint32_t comprimento) {
    PfsDirEntry e{};
    e.inode = reg.inode;
    e.sub = reg.sub;
    e.nameLength = static_cast<uint8_t>(reg.nome.size());
    e.lengthAndKind = static_cast<uint16_t>(comprimento | (uint32_t{reg.kind} << 12));
    std::memcpy(destino.data(), &e, sizeof e);
    std::memcpy(destino.data() + sizeof e, reg.nome.data(), reg.nome.size());
}

// Changes the length of the record at `pos`, keeping its kind.
void Estender(std::span<std::byte> dados, size_t pos, uint32_t comprimento) {
    auto e = RegistroDe<PfsDirEntry>(dados.subspan(pos));
    e.lengthAndKind = static_cast<uint16_t>((e.lengthAndKind & 0xF000) | comprimento);
    std::memcpy(dados.data() + pos, &e, sizeof e);
}

}  // namespace

LeituraPasta AnalisarPasta(std::span<const std::byte> dados) {
    LeituraPasta r;
    for (size_t s = 0; s * kBytesSetor < dados.size(); ++s) {
        const size_t inicio = s * kBytesSetor;
        AnalisarSetor(dados.subspan(inicio, std::min<size_t>(kBytesSetor, dados.size() - inicio)), s, r);
    }
    return r;
}

std::vector<std::byte> SerializarPasta(std::span<const RegistroPasta> registros, uint64_t tamanhoMinimo) {
    std::vector<std::byte> dados;
    size_t inicioSetor = 0, pos = 0, ultimo = 0;
    bool temRegistro = false;
    dados.resize(kBytesSetor);
    for (const RegistroPasta& reg : registros) {
        const uint32_t comprimento = ComprimentoRegistro(reg.nome.size());
        // With the last record at 492 and 12 bytes long, `pos` is 504; another 12 would reach 516,
        // so the one at 492 grows to 20 and the new one opens the next sector. The longest record
        // takes 264 bytes, so the first always fits and `ultimo` names a real record here.
        if (pos - inicioSetor + comprimento > kBytesSetor) {
            Estender(dados, ultimo, static_cast<uint32_t>(inicioSetor + kBytesSetor - ultimo));
            inicioSetor += kBytesSetor;
            pos = inicioSetor;
            dados.resize(inicioSetor + kBytesSetor);
        }
        EscreverRegistro(std::span(dados).subspan(pos), reg, comprimento);
        ultimo = pos;
        temRegistro = true;
        pos += comprimento;
    }
    // The final sector is closed in the same way. With no records the blank sector is dropped, so
    // the loop below gives it a valid unused record if the minimum size calls for it.
    if (temRegistro)
        Estender(dados, ultimo, static_cast<uint32_t>(inicioSetor + kBytesSetor - ultimo));
    else
        dados.clear();
    const size_t tamanho = std::max<size_t>(dados.size(), ArredondarPara(tamanhoMinimo, kBytesSetor));
    for (size_t s = dados.size(); s < tamanho; s += kBytesSetor) {
        dados.resize(s + kBytesSetor);
        EscreverRegistro(std::span(dados).subspan(s), RegistroPasta{}, kBytesSetor);
    }
    return dados;
}

}  // namespace tessivar
