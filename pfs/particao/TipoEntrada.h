#pragma once

#include <cstdint>
#include <optional>

namespace tessivar {

// What an entry of a folder is: the one enumeration of kinds, for folder lists, records and
// inodes alike. The two places the disk keeps a kind, a folder record's kind bits and an
// inode's mode bits, are declared here with their conversions, and converted nowhere else.
enum class TipoEntrada : uint8_t {
    Pasta,
    Arquivo,
    Link,
    // A record whose inode cannot be trusted, or a kind the disk names that is none of the
    // others: kept so that the folder keeps it, shown neither as a file nor as a folder.
    Ilegivel,
};

// The kind bits of a folder record (bits 12-15 of its lengthAndKind).
inline constexpr uint8_t kKindPasta = 1;
inline constexpr uint8_t kKindArquivo = 2;
inline constexpr uint8_t kKindLink = 4;

// The kind in an inode's mode (the rest of the mode is its permission bits).
inline constexpr uint16_t kModoTipo = 0xF000;
inline constexpr uint16_t kModoPasta = 0x1000;
inline constexpr uint16_t kModoArquivo = 0x2000;
inline constexpr uint16_t kModoLink = 0x4000;

// The kind a record's kind bits give; nothing when they give none (the inode must say).
constexpr std::optional<TipoEntrada> TipoDoKind(uint8_t kind) {
    switch (kind) {
        case kKindPasta:
            return TipoEntrada::Pasta;
        case kKindArquivo:
            return TipoEntrada::Arquivo;
        case kKindLink:
            return TipoEntrada::Link;
        default:
            return std::nullopt;
    }
}

// The kind bits a record of that kind carries; nothing for Ilegivel, which has none of its own.
constexpr std::optional<uint8_t> KindDe(TipoEntrada tipo) {
    switch (tipo) {
        case TipoEntrada::Pasta:
            return kKindPasta;
        case TipoEntrada::Arquivo:
            return kKindArquivo;
        case TipoEntrada::Link:
            return kKindLink;
        case TipoEntrada::Ilegivel:
            break;
    }
    return std::nullopt;
}

// The kind an inode's mode gives; Ilegivel for a kind bits value none of the others has.
constexpr TipoEntrada TipoDoModo(uint16_t modo) {
    switch (modo & kModoTipo) {
        case kModoPasta:
            return TipoEntrada::Pasta;
        case kModoArquivo:
            return TipoEntrada::Arquivo;
        case kModoLink:
            return TipoEntrada::Link;
        default:
            return TipoEntrada::Ilegivel;
    }
}

static_assert(TipoDoKind(*KindDe(TipoEntrada::Link)) == TipoEntrada::Link);
static_assert(TipoDoModo(kModoArquivo | 0x1FF) == TipoEntrada::Arquivo);

}  // namespace tessivar
