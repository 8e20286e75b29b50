#pragma once

// Sector 0 of a PS2 disk ("__mbr") as the console writes it when it initialises a disk, and the
// checks by which it accepts a disk as formatted.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "disk/ApaHeader.h"
#include "disk/Falha.h"

namespace tessivar {

inline constexpr uint32_t kSetoresMbr = 0x40000;  // the "__mbr" piece: 128 MiB
// The 32 bytes at offset 256, without a terminator, that the console requires.
inline constexpr std::string_view kAssinaturaConsole = "Sony Computer Entertainment Inc.";
static_assert(kAssinaturaConsole.size() == 32);
inline constexpr size_t kPosicaoAssinatura = 256;
inline constexpr size_t kPosicaoVersaoMbr = 288;  // u32 2
inline constexpr size_t kPosicaoCriadoMbr = 296;  // the creation time again
// The two password fields of a console-made "__mbr".
inline constexpr std::array<uint8_t, 8> kSenhaMbr = {0x8B, 0xBD, 0x61, 0x61, 0x7B, 0x39, 0xFF, 0xA5};
// The console's APA log at sector 8; sectors 6 and 7 must hold zeros after their first word.
inline constexpr uint32_t kSetorDiarioApa = 8;
inline constexpr uint32_t kMagicDiarioApa = 0x4150414C;  // "LAPA" on the disk
inline constexpr uint32_t kPrimeiroSetorVazio = 6;

// The "__mbr" header of a newly initialised disk, alone in its chain (next 0, prev 0).
ApaHeader CabecalhoMbr(const PfsTime& criado);

// What sector 0 holds: the APA magic and the name "__mbr"; nothing but zeros; anything else.
enum class ConteudoSetor0 { MapaApa, Zerado, Outro };
ConteudoSetor0 Classificar(const ApaHeader& setor0);

// Why the console would refuse the disk as not formatted, looking at what its checksum check
// does not cover: the signature at 256 and sectors 6 and 7 (`setores6e7`, 1024 bytes). Empty
// when it accepts them.
std::vector<Falha> RecusasDoConsole(const ApaHeader& setor0, std::span<const std::byte> setores6e7);

}  // namespace tessivar
