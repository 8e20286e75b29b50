#pragma once

namespace tessivar {

class TParticao;
class Coleta;

// The file system of one partition: the pieces against the layout, the superblock, the PFS log,
// then the walk from the root and the zones against the bitmaps. The partition object is only
// read for its place on the disk; the checking works on a copy of it. False when the partition
// could not be checked past its superblock.
bool VerificarParticao(const TParticao& particao, Coleta& c);

}  // namespace tessivar
