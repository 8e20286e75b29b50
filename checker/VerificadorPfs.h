#pragma once

namespace tessivar {

class TParticao;
class Coleta;

// The file system of one partition: the pieces against the layout, the superblock, the PFS log,
// then the walk from the root and the zones against the bitmaps. The partition object is only
// read for its place on the disk; the checking works on a copy of it. False when it was not
// checked at all (a piece outside the disk, which the map's check reports); a superblock that
// stops the walk is a finding of a checked partition.
bool VerificarParticao(const TParticao& particao, Coleta& c);

}  // namespace tessivar
