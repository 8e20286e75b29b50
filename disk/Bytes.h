#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace tessivar {

inline constexpr uint32_t kBytesSetor = 512;  // unit of every disk transfer
inline constexpr uint32_t kBytesZona = 8192;  // PFS allocation unit (16 sectors)
inline constexpr uint32_t kSetoresZona = kBytesZona / kBytesSetor;

// A little-endian unsigned field of an on-disk record. It stores its bytes as they lie on the
// disk, so a record made of such fields has alignment 1 and exactly its on-disk size, and the
// host's byte order never matters.
template <class T>
struct Le {
    static_assert(std::is_unsigned_v<T>);
    std::array<uint8_t, sizeof(T)> b{};

    constexpr operator T() const {
        T v = 0;
        for (size_t i = sizeof(T); i-- > 0;) v = static_cast<T>((v << 8) | b[i]);
        return v;
    }
    constexpr Le& operator=(T v) {
        for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
        return *this;
    }
};
using U16 = Le<uint16_t>;
using U32 = Le<uint32_t>;
using U64 = Le<uint64_t>;
static_assert(sizeof(U16) == 2 && sizeof(U32) == 4 && sizeof(U64) == 8 && alignof(U64) == 1);

// The bytes of a record, for reading it from or writing it to a buffer.
template <class R>
std::span<std::byte, sizeof(R)> BytesDe(R& r) {
    static_assert(std::is_trivially_copyable_v<R> && alignof(R) == 1);
    return std::span<std::byte, sizeof(R)>(reinterpret_cast<std::byte*>(&r), sizeof(R));
}
template <class R>
std::span<const std::byte, sizeof(R)> BytesDe(const R& r) {
    static_assert(std::is_trivially_copyable_v<R> && alignof(R) == 1);
    return std::span<const std::byte, sizeof(R)>(reinterpret_cast<const std::byte*>(&r), sizeof(R));
}

// A record copied out of a buffer that holds at least its size.
template <class R>
R RegistroDe(std::span<const std::byte> origem) {
    R r{};
    std::memcpy(&r, origem.data(), sizeof(R));
    return r;
}

// Sum of the 255 little-endian words after word 0 of a 1024-byte record, modulo 2^32: the
// checksum rule of APA headers and PFS inodes.
uint32_t SomaPalavras(std::span<const std::byte, 1024> registro);

constexpr uint64_t ArredondarPara(uint64_t v, uint64_t passo) {
    return (v + passo - 1) / passo * passo;
}

}  // namespace tessivar
