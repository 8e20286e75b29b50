#pragma once

#include <string>
#include <vector>

#include "disk/DiscoApa.h"
#include "texto/Json.h"

namespace tessivar {

// "USB", "SATA", "NVMe"…; "?" when unknown.
std::string TextoBarramento(Barramento b);
// What the drive list says of a drive, without its path, in the language chosen:
// "[PS2] Samsung T7 (465,8GB, USB, removível, série S5TX)", the PC's system disk marked.
std::string DescricaoDoDisco(const DiscoListado& d);
// The line of a drive in the window's drive list: its description and its path.
std::string LinhaDoDisco(const DiscoListado& d);
// The drive list's lines, one per drive of the PC, from sysfs.
void ListarDiscos(std::vector<std::string>& linhas);
// The drives as a JSON list of objects: path, name, size (bytes), model, serial, bus ("usb",
// "sata", "nvme", "scsi", "virtio", "mmc", "loop" or null), removable, ps2 (true, false, or null
// while unknown) and system.
void DiscosEmJson(EscritorJson& json, const std::vector<DiscoListado>& discos);

}  // namespace tessivar
