#pragma once

namespace tessivar {

// Whether a disk is opened for changes or only for reading.
enum class Acesso { LeituraEscrita, SomenteLeitura };

}  // namespace tessivar
