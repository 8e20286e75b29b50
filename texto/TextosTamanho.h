#pragma once

#include <cstdint>
#include <string>

namespace tessivar {

// The size texts of the file list and of the partition tree, with the locale's separators.
// An entry's size: KB, MB or GB with two decimals ("1,50KB").
std::string TextoTamanhoEntrada(int64_t bytes);
// A partition's free size: MB with two decimals, GB from 1024 MiB on.
std::string TextoLivre(int64_t bytes);
// A partition's total size: MB without decimals, GB with one from 1024 MiB on.
std::string TextoTotal(uint64_t bytes);

}  // namespace tessivar
