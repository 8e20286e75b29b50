#include "drives/Unidades.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "disk/DiscoApa.h"
#include "drives/Udisks.h"

namespace tessivar {

namespace {

// What is known of a drive's sector 0 that could not be read directly: found when it was opened,
// or asked of udisks2 once. A device number names another drive once the size differs.
struct MarcaLembrada {
    uint64_t bytes = 0;
    MarcaPs2 marca = MarcaPs2::Desconhecida;
};
std::map<uint64_t, MarcaLembrada> g_marcas;

std::string Juntos(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return b.empty() ? a : a + " " + b;
}

// Sector 0 read through udisks2, never asking the user anything; the answer is remembered, so
// that a drive is asked once.
MarcaPs2 MarcaPeloUdisks(ConexaoDbus& conexao, const DiscoListado& d) {
    const auto lembrada = g_marcas.find(d.dispositivo);
    if (lembrada != g_marcas.end() && lembrada->second.bytes == d.bytes) return lembrada->second.marca;
    MarcaPs2 marca = MarcaPs2::Desconhecida;
    auto fd =
        AbrirPeloUdisks(conexao, d.caminho, d.dispositivo, Acesso::SomenteLeitura, Interacao::Nenhuma, false);
    if (fd) {
        marca = LerMarcaPs2(*fd);
        ::close(*fd);
    }
    g_marcas[d.dispositivo] = {d.bytes, marca};
    return marca;
}

// The drive from sysfs, with what udisks2 knows better: the maker, model and serial number udev
// read from the drive, whether it is removable (a USB disk is, though the kernel's flag says
// not), its bus where udisks2 names it.
std::optional<DiscoListado> DoUdisks(const RaizesSistema& raizes, const EstadoSistema& estado,
                                     const BlocoUdisks& b) {
    const std::string nome = std::filesystem::path(b.caminho).filename().string();
    if (!EhDiscoInteiro(nome)) return std::nullopt;
    auto d = LerDiscoSysfs(raizes, nome, estado);
    if (!d) return std::nullopt;
    d->caminho = b.caminho;
    if (d->barramento != Barramento::Loop) {
        if (const std::string modelo = Juntos(b.fabricante, b.modelo); !modelo.empty()) d->modelo = modelo;
        if (!b.serie.empty()) d->serie = b.serie;
        d->removivel = d->removivel || b.removivel;
    }
    if (b.conexao == "usb") d->barramento = Barramento::Usb;
    if (b.conexao == "sdio") d->barramento = Barramento::Mmc;
    return d;
}

std::optional<std::vector<DiscoListado>> ListarPeloUdisks(const RaizesSistema& raizes) {
    auto conexao = ConexaoDbus::Sistema();
    if (!conexao) return std::nullopt;
    auto blocos = BlocosUdisks(*conexao);
    if (!blocos) return std::nullopt;
    const EstadoSistema estado = LerEstadoSistema(raizes);
    std::vector<DiscoListado> discos;
    for (const BlocoUdisks& b : *blocos) {
        auto d = DoUdisks(raizes, estado, b);
        if (!d) continue;
        if (d->ps2 == MarcaPs2::Desconhecida && ::access(d->caminho.c_str(), R_OK) != 0 &&
            (errno == EACCES || errno == EPERM))
            d->ps2 = MarcaPeloUdisks(*conexao, *d);
        discos.push_back(std::move(*d));
    }
    return discos;
}

}  // namespace

std::vector<DiscoListado> ListarUnidades(const RaizesSistema& raizes) {
    std::optional<std::vector<DiscoListado>> discos;
    if (raizes.perguntarServico) discos = ListarPeloUdisks(raizes);
    if (!discos) discos = DiscoApa::Discos(raizes);
    // What this process found when it opened a drive stands where sector 0 could not be read.
    for (DiscoListado& d : *discos) {
        const auto lembrada = g_marcas.find(d.dispositivo);
        if (d.ps2 == MarcaPs2::Desconhecida && lembrada != g_marcas.end() &&
            lembrada->second.bytes == d.bytes)
            d.ps2 = lembrada->second.marca;
    }
    OrdenarDiscos(*discos);
    return std::move(*discos);
}

void LembrarMarcaPs2(const DiscoListado& disco, MarcaPs2 marca) {
    if (disco.dispositivo != 0) g_marcas[disco.dispositivo] = {disco.bytes, marca};
}

Resultado<std::string> ResolverDisco(const std::string& texto, const RaizesSistema& raizes) {
    struct stat st {};
    if (texto.empty() || ::stat(texto.c_str(), &st) == 0) return texto;
    std::vector<std::string> caminhos;
    for (const DiscoListado& d : ListarUnidades(raizes))
        if (!d.serie.empty() && d.serie == texto) caminhos.push_back(d.caminho);
    if (caminhos.size() == 1) return caminhos[0];
    // Neither a file nor a serial: opening it says that there is no such file.
    if (caminhos.empty()) return texto;
    return Falha(Codigo::SerieRepetida).Arquivo(texto).Lista(std::move(caminhos));
}

}  // namespace tessivar
