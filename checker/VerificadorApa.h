#pragma once

namespace tessivar {

class THDD;
class Coleta;

// The APA map: every header of the chain (magic, checksum, own start, piece inside the disk), the
// ring of `next` and `prev`, pieces that overlap, sub-partition tables against the sub-partition
// headers, and the APA log at sector 8.
void VerificarMapaApa(THDD& hdd, Coleta& c);

}  // namespace tessivar
