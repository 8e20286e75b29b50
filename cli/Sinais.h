#pragma once

namespace tessivar {
class THDD;
}

namespace tessivar::cli {

// SIGINT and SIGTERM end a command cleanly: the first asks the disk's copy in progress to stop
// (the file being copied is abandoned, nothing partial is left), a second one ends the program
// at once.
void InterromperComSinais(THDD& hdd);
// The signal that asked for the stop; 0 when none came.
int SinalRecebido();
// The exit status of a command stopped by a signal: 128 + its number (130 for SIGINT, 143 for
// SIGTERM).
int StatusDoSinal();

}  // namespace tessivar::cli
