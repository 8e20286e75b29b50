#pragma once

#include <string>
#include <string_view>

namespace tessivar {

// Bytes from the disk made fit for one line of text: control bytes become \xNN; everything else
// is kept as it is.
std::string Legivel(std::string_view bytes);

}  // namespace tessivar
