#pragma once

// The PC's drives as both front ends list them, and the device a command names.

#include <string>
#include <vector>

#include "disk/DiscosPc.h"
#include "disk/Resultado.h"

namespace tessivar {

// The PC's whole disks: from udisks2's objects where it runs (and raizes.perguntarServico),
// else from sysfs; PS2 disks first. A disk whose sector 0 the user may not read is asked of
// udisks2 without any question to the user: where the system's rules would ask for the
// administrator's password it is listed as not yet known, until it has been opened (see
// LembrarMarcaPs2).
std::vector<DiscoListado> ListarUnidades(const RaizesSistema& raizes = {});

// Remembers, for the next lists of this process, what opening the listed drive found at its
// sector 0.
void LembrarMarcaPs2(const DiscoListado& disco, MarcaPs2 marca);

// The disk a command names: a path (of an image or a device) as it is, else the serial number
// of one drive of the list. What is neither comes back as it is (opening it fails: no such
// file); a serial that several drives carry is a failure.
Resultado<std::string> ResolverDisco(const std::string& texto, const RaizesSistema& raizes = {});

}  // namespace tessivar
