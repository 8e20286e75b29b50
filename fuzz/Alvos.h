#pragma once

// What each fuzz target does with an input (see Entrada.h for how an input becomes a disk). Each
// stops the process with a message when the system breaks a promise it makes about any disk.

#include <cstdint>
#include <span>

namespace tessivar::fuzz {

// Opens the disk, maps it, mounts every partition, walks every folder, reads every file and
// counts the free space.
void AbrirEPercorrer(std::span<const uint8_t> entrada);

// Runs the disk checker. Its lines hold no line break; and when it finds nothing, opening and
// reading everything reports no failure either.
void Verificar(std::span<const uint8_t> entrada);

// Mounts the disk for writing, then adds, makes, renames and deletes in every partition that may
// be written, and reads everything back after a remount. When the checker found nothing before,
// it finds nothing after.
void Escrever(std::span<const uint8_t> entrada);

}  // namespace tessivar::fuzz
