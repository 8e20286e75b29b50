/*
 * Follows a block device through its sysfs files, without opening the device: De records its
 * folder and autoclear flag, and Saiu reads them again.
 */
#include "disk/PresencaDisco.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>

#include <fmt/format.h>

namespace tessivar {

namespace {

// A file that cannot be read gives an empty string, which Saiu takes as gone for the size and as
// unset for the flag.
std::string Primeira(const std::string& arquivo) {
    std::ifstream f(arquivo);
    std::string linha;
    std::getline(f, linha);
    return linha;
}

}  // namespace

std::optional<PresencaDisco> PresencaDisco::De(const std::string& caminho, const std::string& sys) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) return std::nullopt;
    std::string pasta = fmt::format("{}/dev/block/{}:{}", sys, major(st.st_rdev), minor(st.st_rdev));
    const bool autoclear = Primeira(pasta + "/loop/autoclear") == "1";
    return PresencaDisco(std::move(pasta), autoclear);
}

bool PresencaDisco::Saiu() const {
    const std::string setores = Primeira(pasta_ + "/size");
    if (setores.empty() || setores == "0") return true;
    return !autoclear_ && Primeira(pasta_ + "/loop/autoclear") == "1";
}

}  // namespace tessivar
