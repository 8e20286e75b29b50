#pragma once

// udisks2, the desktop's service for storage devices, over the system bus: the block devices it
// knows and the opening of one of them on the user's behalf (OpenDevice), which asks polkit
// whether the user may.

#include <cstdint>
#include <string>
#include <vector>

#include "disk/Acesso.h"
#include "disk/Resultado.h"
#include "drives/Dbus.h"

namespace tessivar {

// A block device that is no partition, as udisks2 describes it, with what its drive says.
struct BlocoUdisks {
    std::string objeto;        // its object path
    std::string caminho;       // "/dev/sdb"
    uint64_t dispositivo = 0;  // its device number
    bool sistema = false;      // udisks2's hint: opening it asks for the "-system" action
    // From its drive (empty for a loop device, which has none):
    std::string fabricante;
    std::string modelo;
    std::string serie;
    std::string conexao;  // the drive's bus as udisks2 names it: "usb", "sdio", "ieee1394" or empty
    bool removivel = false;
};

// The block devices udisks2 knows that are no partition and that it does not ask to be hidden;
// a failure when it does not run.
Resultado<std::vector<BlocoUdisks>> BlocosUdisks(ConexaoDbus& conexao);

// Whether udisks2 may ask the user (for the administrator's password) before it answers.
enum class Interacao { Permitida, Nenhuma };

// The refusal of a device that only the administrator may open here, and why udisks2 could not
// ask for the permission.
Falha PrecisaDoAdministrador(const std::string& caminho, Falha motivo);

// The polkit action that opening the device asks for.
std::string AcaoDeAbrir(const BlocoUdisks& bloco);

// A descriptor of the block device whose device number is `dispositivo` (named `caminho` in
// messages), opened by udisks2's OpenDevice for `acesso`, exclusively unless only its sector 0
// is read (`exclusivo` false). A refusal of the permission is Codigo::SemPermissao, the question
// dismissed by the user Codigo::Cancelado.
Resultado<int> AbrirPeloUdisks(ConexaoDbus& conexao, const std::string& caminho, uint64_t dispositivo,
                               Acesso acesso, Interacao interacao, bool exclusivo = true);

}  // namespace tessivar
