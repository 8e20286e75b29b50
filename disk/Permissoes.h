#pragma once

// Which partitions may be renamed, formatted or removed: the one place that decides it, for the
// core's operations and for the front ends that would rather not ask a question first.

#include <cstdint>
#include <optional>
#include <string_view>

#include "disk/Falha.h"

namespace tessivar {

enum class Mudanca { Renomear, Formatar, Remover, Redimensionar };

// Why the partition refuses that change; nothing when it allows it. The console refuses to rename
// or remove a partition whose name begins with "__"; its own partitions (__mbr, __net, __system,
// __sysconf, __common) are never formatted, grown or shrunk here, nor a partition that does not
// hold PFS.
std::optional<Falha> MotivoRecusa(std::string_view nome, uint16_t tipo, Mudanca m);

}  // namespace tessivar
