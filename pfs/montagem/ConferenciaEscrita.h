#pragma once

#include "disk/Resultado.h"

namespace tessivar {

class TParticao;

// What a change of a mounted partition relies on, checked with the disk checker's rules before
// the partition's first change in a session: the superblock, then a walk of every folder from the
// root (each folder's inode and data, and the inode zone each of its records names), claiming
// their zones in the partition's PosseZonas (pfs/PosseZonas.h), which holds the layout's
// structures and every inode the session has read; what is owned is compared with the bitmaps. A
// disagreement leaves the partition read-only (PosseZonas says why). The inodes of files are read
// only when the session reads them: their data runs are checked then, not by this walk.
//
// A failure when the walk could not be made (the superblock or a bitmap could not be read); a
// folder that cannot be read only hides what lies below it, as it does from the console.
Status ConferirEstruturas(TParticao& p);

// Before the first zones of the session are freed (a delete, a replace, a truncation): the same
// walk reading every file's inode as well and claiming its runs, so that no zone another file
// still holds is freed with the one deleted. Adds alone do not need it: allocation hands out
// only zones the bitmap says are free and nothing the session saw owns.
Status ConferirArquivos(TParticao& p);

}  // namespace tessivar
