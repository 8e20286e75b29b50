#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tessivar::teste {

// SHA-256 of some bytes, as lower-case hex (to compare with the fixture's manifest).
class Sha256 {
  public:
    Sha256();
    void Acrescentar(std::span<const std::byte> bytes);
    std::string Hex();

  private:
    void Bloco(const uint8_t* p);
    uint32_t h_[8];
    uint8_t pendente_[64];
    size_t qtdPendente_ = 0;
    uint64_t total_ = 0;
};

std::string Sha256Hex(std::span<const std::byte> bytes);

}  // namespace tessivar::teste
