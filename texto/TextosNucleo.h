#pragma once

#include <string>

namespace tessivar {

class TParticao;
class TEntrada;

// The size texts of what the core holds, as the partition tree and the file list show them.
// A partition's total size: MB without decimals, GB with one from 1024 MiB on.
std::string TextoTamanhoTotal(const TParticao& p);
// A partition's free size: MB with two decimals, GB from 1024 MiB on.
std::string TextoTamanhoLivre(TParticao& p);
// An entry's size: KB, MB or GB with two decimals ("1,50KB").
std::string TextoTamanho(const TEntrada& e);

}  // namespace tessivar
