#pragma once

// Partition names as they can be stored: the kind a name gives its partition, the 31 bytes a
// header holds, and the bytes no name may carry.

#include <optional>
#include <string>
#include <string_view>

#include "disk/Resultado.h"

namespace tessivar {

// The kinds of partition a user may make. The console's programs find theirs by name: its
// applications' partitions begin with "PP.", the PS1 games partition is "__.POPS" (or
// "__.POPS0" to "__.POPS9"); any other partition of the user's begins with "+".
enum class TipoParticao { Usuario, Aplicativo, Pops };

// "user", "app", "pops", as the command line names the kinds; nothing for any other word.
std::optional<TipoParticao> TipoDeTexto(std::string_view texto);
// The kind a stored name belongs to: "PP." and "__.POPS…" names are theirs; every other name is
// treated as a user partition's.
TipoParticao TipoDoNome(std::string_view nome);

// A name as it will be stored, and whether it had to be shortened to fit.
struct NomePreparado {
    std::string nome;
    bool encurtado = false;
};

// The name a partition of that kind gets from what the user typed: a user partition's gets "+"
// in front when it lacks one; an application's must begin with "PP."; a PS1 games partition's
// must be "__.POPS" or "__.POPS0" to "__.POPS9". A name longer than 31 bytes is cut at the last
// character boundary that fits (never inside a UTF-8 sequence). Refused (Codigo::NomeInvalido):
// a name empty after its prefix, or holding a control byte or "/".
Resultado<NomePreparado> PrepararNomeParticao(std::string_view digitado, TipoParticao tipo);

// The name a user partition gets from a name typed without checks, as lookups take it: "+" put
// in front when missing, then cut to 31 bytes at a character boundary; empty stays empty.
std::string NomeParticao(std::string_view digitado);

// The first `bytes` bytes of a name, or fewer: the cut never splits a UTF-8 sequence.
std::string CortarNaFronteira(std::string_view nome, size_t bytes);

}  // namespace tessivar
