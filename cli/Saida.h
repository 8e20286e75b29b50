#pragma once

namespace tessivar::cli {

// Exit statuses. A failed command exits with the status of the first failure it reported.
inline constexpr int kSucesso = 0;
inline constexpr int kFalha = 1;  // any other failure
inline constexpr int kUsoErrado = 2;
inline constexpr int kNaoEncontrado = 3;   // no such partition, folder or entry
inline constexpr int kNomeExistente = 4;   // the name is taken
inline constexpr int kNomeInvalido = 5;    // a name that cannot be stored
inline constexpr int kSemEspaco = 6;       // the partition or the disk is full
inline constexpr int kRecusado = 7;        // read-only, or not allowed on that partition
inline constexpr int kDanificado = 8;      // what the disk holds is damaged or not a PS2 disk
inline constexpr int kDispositivo = 9;     // a read or write of the disk or of a PC file failed
inline constexpr int kDiarioPendente = 10;  // a write failed; the next mount completes the change

// The exit status of a failed command: that of the first failure reported in this process; 1
// when it carried no code of its own.
int StatusDaFalha();

}  // namespace tessivar::cli
