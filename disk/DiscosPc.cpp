/*
 * Builds the records of the drive list from sysfs and tells which disks the running system lives
 * on. LerEstadoSistema is called first, once per listing: it indexes every block device by number
 * and name, then follows the system's file systems down to whole disks. LerDiscoSysfs takes that
 * state and fills one record per name, reading sector 0 of the device for the PS2 marker. Most
 * attributes that are missing give an empty text or zero instead of an error, and a size of zero
 * drops the drive.
 */
#include "disk/DiscosPc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "disk/ApaHeader.h"
#include "disk/Setor0.h"

namespace tessivar {

namespace fs = std::filesystem;

namespace {

// A device reached at this depth is taken as a disk itself, which also ends the recursion if the
// links ever form a circle.
constexpr int kMaxNiveis = 8;  // device mapper over device mapper, at most

// Trims the end first: "  ab " becomes "  ab", then "ab". A text of blanks is emptied by the first
// erase, and the min turns the second search's npos into 0.
std::string SemEspacos(std::string t) {
    const auto fim = t.find_last_not_of(" \t\r\n");
    t.erase(fim == std::string::npos ? 0 : fim + 1);
    t.erase(0, std::min(t.size(), t.find_first_not_of(" \t\r\n")));
    return t;
}

// The first line of a small sysfs file, without the spaces around it; empty when it is not there.
std::string LerAtributo(const fs::path& arquivo) {
    std::ifstream f(arquivo);
    std::string linha;
    std::getline(f, linha);
    return SemEspacos(linha);
}

// "8:16" as the kernel's dev_t; 0 when it is not that.
uint64_t LerNumero(const fs::path& arquivo) {
    unsigned maior = 0, menor = 0;
    char dois = 0;
    std::istringstream t(LerAtributo(arquivo));
    // "8:16" gives major 8 and minor 16. Zero serves as the failure value, which Indexar removes
    // from its index.
    if (!(t >> maior >> dois >> menor) || dois != ':') return 0;
    return makedev(maior, menor);
}

// The unit serial number page of a SCSI or SATA device (page 0x80): a 4-byte header whose last
// two bytes give the length of the text that follows.
std::string SerieVpd(const fs::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[1]) != 0x80) return {};
    const size_t tamanho =
        static_cast<size_t>(static_cast<uint8_t>(bytes[2]) << 8 | static_cast<uint8_t>(bytes[3]));
    // The length the page declares is capped by what the file holds: bytes 0x00 0x14 announce 20
    // characters, but a file of 16 bytes yields 12.
    std::string texto = bytes.substr(4, std::min(tamanho, bytes.size() - 4));
    texto.erase(std::find(texto.begin(), texto.end(), '\0'), texto.end());
    return SemEspacos(texto);
}

// The plain text attributes come first and the first that is not empty wins; the binary page is
// read when neither gives a serial.
std::string Serie(const fs::path& pasta) {
    for (const char* nome : {"device/serial", "serial"})
        if (std::string s = LerAtributo(pasta / nome); !s.empty()) return s;
    return SerieVpd(pasta / "device/vpd_pg80");
}

// The maker and the model; the maker "ATA" that SATA disks show through the SCSI layer says
// nothing and is left out, as is the number a virtio device gives. SD cards give a name only.
std::string Modelo(const fs::path& pasta) {
    std::string fabricante = LerAtributo(pasta / "device/vendor");
    std::string modelo = LerAtributo(pasta / "device/model");
    if (modelo.empty()) modelo = LerAtributo(pasta / "device/name");
    if (fabricante == "ATA" || fabricante.empty() || fabricante.rfind("0x", 0) == 0) return modelo;
    return modelo.empty() ? fabricante : fabricante + " " + modelo;
}

// Every device of sysBlock by its device number and by its name, partitions too, each leading to
// the whole device it belongs to.
struct IndiceDispositivos {
    std::map<uint64_t, std::string> porNumero;
    std::map<std::string, std::string> porNome;
};

IndiceDispositivos Indexar(const RaizesSistema& raizes) {
    IndiceDispositivos indice;
    std::error_code erro;
    for (const auto& e : fs::directory_iterator(raizes.sysBlock, erro)) {
        const std::string inteiro = e.path().filename().string();
        indice.porNumero[LerNumero(e.path() / "dev")] = inteiro;
        indice.porNome[inteiro] = inteiro;
        std::error_code erroParte;
        for (const auto& parte : fs::directory_iterator(e.path(), erroParte)) {
            // Subfolders such as "queue" have no "partition" file and are passed over; "sda1" has
            // one and is entered as leading to "sda".
            if (!fs::exists(parte.path() / "partition", erroParte)) continue;
            indice.porNumero[LerNumero(parte.path() / "dev")] = inteiro;
            indice.porNome[parte.path().filename().string()] = inteiro;
        }
    }
    // Devices whose number could not be read all landed on key 0; without this, looking up 0 would
    // find an arbitrary disk.
    indice.porNumero.erase(0);
    return indice;
}

// The whole disks below the device `nome`: itself, or for a device made of others (device
// mapper, RAID) the disks of each of them.
void DiscosAbaixo(const RaizesSistema& raizes, const IndiceDispositivos& indice, const std::string& nome,
                  int nivel, std::set<std::string>& discos) {
    std::error_code erro;
    const fs::path escravos = fs::path(raizes.sysBlock) / nome / "slaves";
    bool composto = false;
    if (nivel < kMaxNiveis && fs::is_directory(escravos, erro)) {
        for (const auto& e : fs::directory_iterator(escravos, erro)) {
            // A component may be a partition: a mapper device over "sda2" leads through the index
            // to "sda". Two partitions of one disk give a single entry, since the result is a set.
            const auto achado = indice.porNome.find(e.path().filename().string());
            if (achado == indice.porNome.end()) continue;
            composto = true;
            DiscosAbaixo(raizes, indice, achado->second, nivel + 1, discos);
        }
    }
    // A device with no component known to the index counts as a disk itself, so the result is
    // never empty.
    if (!composto) discos.insert(nome);
}

std::vector<uint64_t> DispositivosDoSistema() {
    std::vector<uint64_t> numeros;
    for (const char* pasta : {"/", "/boot", "/boot/efi", "/usr"}) {
        struct stat st {};
        // The kernel gives major 0 to file systems without a block device of their own, such as
        // tmpfs; such a number leads to no disk.
        if (::stat(pasta, &st) == 0 && major(st.st_dev) != 0) numeros.push_back(st.st_dev);
    }
    return numeros;
}

// The device numbers that mountinfo lists (its third field, "major:minor").
std::set<uint64_t> Montados(const std::string& montagens) {
    std::set<uint64_t> numeros;
    std::ifstream f(montagens);
    std::string linha;
    while (std::getline(f, linha)) {
        std::istringstream campos(linha);
        std::string id, pai, numero;
        unsigned maior = 0, menor = 0;
        // A line whose third field is not two numbers joined by a colon is skipped, and the rest
        // are still read.
        if (campos >> id >> pai >> numero && std::sscanf(numero.c_str(), "%u:%u", &maior, &menor) == 2)
            numeros.insert(makedev(maior, menor));
    }
    return numeros;
}

}  // namespace

// The whole name must match: "sda" and "nvme0n1" pass, while "sda1", "nvme0n1p1" and "dm-0" do
// not. The pattern is built once, at the first call.
bool EhDiscoInteiro(const std::string& nome) {
    static const std::regex padrao(
        R"((sd[a-z]+|vd[a-z]+|hd[a-z]+|xvd[a-z]+|nvme[0-9]+n[0-9]+|mmcblk[0-9]+|loop[0-9]+))");
    return std::regex_match(nome, padrao);
}

EstadoSistema LerEstadoSistema(const RaizesSistema& raizes) {
    EstadoSistema estado;
    const IndiceDispositivos indice = Indexar(raizes);
    for (uint64_t numero : raizes.dispositivosSistema.value_or(DispositivosDoSistema())) {
        const auto achado = indice.porNumero.find(numero);
        if (achado != indice.porNumero.end())
            DiscosAbaixo(raizes, indice, achado->second, 0, estado.discosSistema);
    }
    // A second pass adds the number of the disk and of each of its partitions, mounted or not:
    // with / on 8:2 of "sda", 8:0 and 8:1 count as the system's too.
    for (const auto& [numero, disco] : indice.porNumero)
        if (estado.discosSistema.count(disco)) estado.numerosSistema.insert(numero);
    estado.montados = Montados(raizes.montagens);
    return estado;
}

bool EhDiscoDoSistema(const std::string& caminho, const RaizesSistema& raizes) {
    struct stat st {};
    // An image file or a path that cannot be examined answers false. The lookup below uses
    // st_rdev, the device the node stands for, since st_dev would be the file system holding the
    // node.
    if (::stat(caminho.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) return false;
    return LerEstadoSistema(raizes).numerosSistema.count(st.st_rdev) > 0;
}

std::vector<std::string> NomesDeDiscos(const RaizesSistema& raizes) {
    std::vector<std::string> nomes;
    std::error_code erro;
    for (const auto& e : fs::directory_iterator(raizes.sysBlock, erro)) {
        const std::string nome = e.path().filename().string();
        if (EhDiscoInteiro(nome)) nomes.push_back(nome);
    }
    // Folder order is unspecified, so the names are sorted as text: "sdaa" comes before "sdb".
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// The order of the tests matters because one path can hold several of these parts: USB and SATA
// disks also pass through a "/host" folder, so the general SCSI test comes last.
Barramento BarramentoDoCaminho(const std::string& pastaDispositivo, const std::string& nome) {
    const auto tem = [&](const char* parte) { return pastaDispositivo.find(parte) != std::string::npos; };
    if (nome.rfind("loop", 0) == 0) return Barramento::Loop;
    if (tem("/usb")) return Barramento::Usb;
    if (tem("/nvme")) return Barramento::Nvme;
    if (tem("/mmc")) return Barramento::Mmc;
    if (tem("/ata")) return Barramento::Sata;
    if (tem("/virtio")) return Barramento::Virtio;
    if (tem("/host")) return Barramento::Scsi;
    return Barramento::Desconhecido;
}

std::optional<DiscoListado> LerDiscoSysfs(const RaizesSistema& raizes, const std::string& nome,
                                          const EstadoSistema& estado) {
    const fs::path pasta = fs::path(raizes.sysBlock) / nome;
    DiscoListado d;
    d.nome = nome;
    d.caminho = (fs::path(raizes.dev) / nome).string();
    // A missing or unreadable size leaves the count at 0, and the drive is then left out. A size
    // of 1953525168 sectors gives 1000204886016 bytes.
    d.bytes = [&] {
        std::istringstream t(LerAtributo(pasta / "size"));  // in 512-byte sectors, whatever the sector size
        uint64_t setores = 0;
        t >> setores;
        return setores * 512;
    }();
    if (d.bytes == 0) return std::nullopt;
    d.dispositivo = LerNumero(pasta / "dev");
    std::error_code erro;
    // The entry under sysBlock is a link; resolving it gives the path that names the buses. If
    // that fails the path is empty, and a drive other than a loop device gets Desconhecido.
    d.barramento = BarramentoDoCaminho(fs::canonical(pasta, erro).string(), nome);
    if (d.barramento == Barramento::Loop) {
        d.modelo = LerAtributo(pasta / "loop/backing_file");
        // Number 0 means the device number could not be read, so it is not looked up among the
        // mounted ones.
        if (d.modelo.empty() || (d.dispositivo != 0 && estado.montados.count(d.dispositivo)))
            return std::nullopt;
    } else {
        d.modelo = Modelo(pasta);
        d.serie = Serie(pasta);
    }
    d.removivel = LerAtributo(pasta / "removable") == "1";
    d.sistema = estado.discosSistema.count(nome) > 0;
    // Read after the checks that drop a drive, so a device left out of the list is not opened
    // here.
    d.ps2 = LerMarcaPs2(d.caminho);
    return d;
}

// Reads from position 0 with pread, which leaves the descriptor's own offset alone. A short read
// continues where it stopped and an interrupted one is retried. A read error means unknown, while
// a device too short for the header is a plain no.
MarcaPs2 LerMarcaPs2(int fd) {
    ApaHeader h{};
    const auto bytes = BytesDe(h);
    size_t lidos = 0;
    while (lidos < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + lidos, bytes.size() - lidos, static_cast<off_t>(lidos));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return MarcaPs2::Desconhecida;
        if (n == 0) return MarcaPs2::Nao;  // shorter than the map's first header
        lidos += static_cast<size_t>(n);
    }
    return Classificar(h) == ConteudoSetor0::MapaApa ? MarcaPs2::Sim : MarcaPs2::Nao;
}

MarcaPs2 LerMarcaPs2(const std::string& caminho) {
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    // Failing to open, often for lack of permission, says nothing of the content, hence unknown
    // and not a no.
    if (fd < 0) return MarcaPs2::Desconhecida;
    const MarcaPs2 marca = LerMarcaPs2(fd);
    ::close(fd);
    return marca;
}

void OrdenarDiscos(std::vector<DiscoListado>& discos) {
    std::stable_sort(discos.begin(), discos.end(), [](const DiscoListado& a, const DiscoListado& b) {
        // Unknown ranks with no: "sda" without a map, "sdb" with one and "sdc" unread come out as
        // sdb, sda, sdc.
        const bool ps2a = a.ps2 == MarcaPs2::Sim, ps2b = b.ps2 == MarcaPs2::Sim;
        return ps2a != ps2b ? ps2a : a.nome < b.nome;
    });
}

}  // namespace tessivar
