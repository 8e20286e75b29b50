#pragma once

#include <string>
#include <string_view>

namespace tessivar {

// Bytes from the disk made fit for one line of text, safe to print on a terminal: control bytes
// (C0, DEL, and the C1 controls U+0080 to U+009F, which a terminal may obey as escapes) and every
// byte that is not part of valid UTF-8 become \xNN; everything else is kept as it is.
std::string Legivel(std::string_view bytes);

// The length of the valid UTF-8 sequence that begins at `i` (no overlong forms, no surrogates);
// 0 when none does.
size_t SequenciaUtf8(std::string_view t, size_t i);

}  // namespace tessivar
