// The PC's whole disks, from the kernel's list of block devices.
#include "disk/DiscoApa.h"

namespace tessivar {

std::vector<DiscoListado> DiscoApa::Discos(const RaizesSistema& raizes) {
    const EstadoSistema estado = LerEstadoSistema(raizes);
    std::vector<DiscoListado> discos;
    for (const std::string& nome : NomesDeDiscos(raizes))
        if (auto d = LerDiscoSysfs(raizes, nome, estado)) discos.push_back(std::move(*d));
    OrdenarDiscos(discos);
    return discos;
}

}  // namespace tessivar
