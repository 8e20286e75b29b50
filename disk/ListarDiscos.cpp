// The PC's physical drives, from the kernel's list of block devices.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include <fmt/format.h>

#include "disk/DiscoApa.h"

namespace tessivar {

namespace {

// Whole-disk devices only: no partitions, loop, RAM or device-mapper devices.
bool EhDiscoInteiro(const std::string& nome) {
    static const std::regex padrao(R"((sd[a-z]+|vd[a-z]+|hd[a-z]+|nvme[0-9]+n[0-9]+|mmcblk[0-9]+))");
    return std::regex_match(nome, padrao);
}

uint64_t TamanhoSysfs(const std::filesystem::path& dir) {
    std::ifstream f(dir / "size");  // in 512-byte sectors, whatever the device's sector size
    uint64_t setores = 0;
    f >> setores;
    return setores * 512;
}

bool PodeAbrir(const std::string& caminho) {
    const int fd = ::open(caminho.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

std::vector<DiscoListado> DiscoApa::Discos(const RaizesSistema& raizes) {
    std::vector<std::string> nomes;
    std::error_code erro;
    for (const auto& e : std::filesystem::directory_iterator(raizes.sysBlock, erro)) {
        const std::string nome = e.path().filename().string();
        if (EhDiscoInteiro(nome)) nomes.push_back(nome);
    }
    std::sort(nomes.begin(), nomes.end());
    if (nomes.size() > 10) nomes.resize(10);  // drive numbers are single digits

    std::vector<DiscoListado> discos;
    for (size_t i = 0; i < nomes.size(); ++i) {
        const std::string caminho = (std::filesystem::path(raizes.dev) / nomes[i]).string();
        if (!PodeAbrir(caminho)) continue;
        const uint64_t bytes = TamanhoSysfs(std::filesystem::path(raizes.sysBlock) / nomes[i]);
        discos.push_back({static_cast<int>(i), bytes, caminho});
    }
    return discos;
}

}  // namespace tessivar
