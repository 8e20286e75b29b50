#pragma once

#define FUSE_USE_VERSION 34
#include <fuse_lowlevel.h>

namespace tessivar::montagem {

// The operations of the mount for libfuse's low-level session; the session's user data is the
// mount's tree (SistemaArquivos). Operations left out answer ENOSYS, which the kernel turns into
// "not supported" (extended attributes, locks, fallocate …).
fuse_lowlevel_ops OperacoesFuse();

}  // namespace tessivar::montagem
