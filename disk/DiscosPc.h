#pragma once

// The PC's drives as the drive list shows them, from what the kernel tells through sysfs: the
// record of a drive, the parts of it that sysfs gives, and the order of the list.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tessivar {

// The bus a drive hangs on, as the kernel's device tree shows it.
enum class Barramento { Desconhecido, Usb, Sata, Nvme, Scsi, Virtio, Mmc, Loop };

// Whether a drive holds a PS2 disk: the APA map's magic and "__mbr" at sector 0. Desconhecida
// while sector 0 could not be read (reading it may need the administrator's permission).
enum class MarcaPs2 { Desconhecida, Sim, Nao };

// One whole disk of the PC.
struct DiscoListado {
    std::string caminho;       // "/dev/sdb"
    std::string nome;          // the kernel's name: "sdb"
    uint64_t bytes = 0;        // its size
    uint64_t dispositivo = 0;  // its device number, as the kernel's dev_t
    std::string modelo;        // vendor and model; a loop device's backing file
    std::string serie;         // its serial number; empty where unknown
    Barramento barramento = Barramento::Desconhecido;
    bool removivel = false;
    MarcaPs2 ps2 = MarcaPs2::Desconhecida;
    bool sistema = false;  // the PC's running system lives on it
};

// Where the drive list looks; tests replace them with a fake tree.
struct RaizesSistema {
    std::string sysBlock = "/sys/block";
    std::string dev = "/dev";
    std::string montagens = "/proc/self/mountinfo";
    // The device numbers of the file systems the PC runs from; unset: those of /, /boot,
    // /boot/efi and /usr.
    std::optional<std::vector<uint64_t>> dispositivosSistema;
    // Whether the system's storage service is asked first (where it runs, it knows more than
    // sysfs); a fake tree turns it off.
    bool perguntarServico = true;
};

// What a listing needs to know of the whole system, read once for all its drives.
struct EstadoSistema {
    std::set<std::string> discosSistema;  // kernel names of the whole disks the system lives on
    std::set<uint64_t> numerosSistema;    // the device numbers of those disks and their partitions
    std::set<uint64_t> montados;          // device numbers of what is mounted
};
EstadoSistema LerEstadoSistema(const RaizesSistema& raizes);

// Whether the block device at `caminho` is the PC's system disk or one of its partitions.
bool EhDiscoDoSistema(const std::string& caminho, const RaizesSistema& raizes = {});

// Whether the list considers a device of that kernel name: disks (SATA, SCSI, USB, NVMe,
// virtio, SD cards) and loop devices; no partitions, RAM or device-mapper devices.
bool EhDiscoInteiro(const std::string& nome);

// The kernel names of the devices under raizes.sysBlock that the list considers, in name order.
std::vector<std::string> NomesDeDiscos(const RaizesSistema& raizes);

// The whole disk `nome` as the list shows it, from sysfs, its PS2 marker read from its device
// when the user may read it; nullopt for a drive the list leaves out (no medium, a loop device
// without a file or mounted by the system).
std::optional<DiscoListado> LerDiscoSysfs(const RaizesSistema& raizes, const std::string& nome,
                                          const EstadoSistema& estado);

// The bus from the folder of the device in the kernel's tree (what sysfs's link points to).
Barramento BarramentoDoCaminho(const std::string& pastaDispositivo, const std::string& nome);

// Whether the device open at `fd` holds a PS2 disk.
MarcaPs2 LerMarcaPs2(int fd);
// The same for the device at `caminho`, opened for reading only.
MarcaPs2 LerMarcaPs2(const std::string& caminho);

// PS2 disks first, then the others; each group in name order.
void OrdenarDiscos(std::vector<DiscoListado>& discos);

}  // namespace tessivar
