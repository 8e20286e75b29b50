// The drive list from sysfs over a fake tree of the kernel's devices, and what it is shown as.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "disk/PresencaDisco.h"
#include "disk/Setor0.h"
#include "drives/Unidades.h"
#include "pfs/particao/THDD.h"
#include "tests/apoio/Apoio.h"
#include "texto/Discos.h"
#include "texto/Idioma.h"
#include "texto/Numero.h"

using namespace tessivar;
namespace fs = std::filesystem;

namespace {

// Creates the missing folders, then truncates the file, so a second call replaces the content. The
// tests change the fake tree that way, and an empty text leaves a file whose name alone matters.
void Escrever(const fs::path& arquivo, const std::string& conteudo) {
    fs::create_directories(arquivo.parent_path());
    std::ofstream(arquivo, std::ios::binary) << conteudo;
}

// A fake /sys/block, its devices' folders, /dev and mountinfo under one folder. Each device's
// folder lies where the kernel's tree would put it (the bus is read from that path) and
// /sys/block holds a link to it, as sysfs does.
struct Arvore {
    // A copy of the struct copies this path only, so both copies stand for the same tree on disk.
    fs::path raiz = teste::PastaTemporaria();
    // All the mount lines so far. Disco and Montado rewrite the whole mountinfo file from it, so a
    // disk added after a mount does not lose that mount.
    std::string montagens;

    // `sistema` holds device numbers of file systems, which may be those of partitions; it stays
    // empty when the test does not care which disk the system uses.
    RaizesSistema Raizes(std::vector<uint64_t> sistema = {}) const {
        RaizesSistema r;
        r.sysBlock = (raiz / "sys/block").string();
        r.dev = (raiz / "dev").string();
        r.montagens = (raiz / "mountinfo").string();
        r.dispositivosSistema = std::move(sistema);
        r.perguntarServico = false;
        return r;
    }

    // The device `nome` under devices/`onde`, of `setores` sectors, numbered `maior`:`menor`.
    fs::path Disco(const std::string& onde, const std::string& nome, uint64_t setores, unsigned maior,
                   unsigned menor) {
        const fs::path pasta = raiz / "sys/devices" / onde / nome;
        // sysfs counts in units of 512 bytes: 976773168 sectors are 500107862016 bytes.
        Escrever(pasta / "size", std::to_string(setores) + "\n");
        Escrever(pasta / "dev", fmt::format("{}:{}\n", maior, menor));
        Escrever(pasta / "removable", "0\n");
        fs::create_directories(raiz / "sys/block");
        // This throws if the link is already there, so a name can be added only once to a tree.
        fs::create_directory_symlink(pasta, raiz / "sys/block" / nome);
        fs::create_directories(raiz / "dev");
        // Written even with no mounts, so that the file exists for every tree that has a disk.
        Escrever(raiz / "mountinfo", montagens);
        return pasta;
    }
    // As in sysfs, a partition's folder lies inside its disk's and has a `partition` file. It gets
    // no link in the fake /sys/block, so it can be reached only through the disk.
    void Particao(const fs::path& disco, const std::string& nome, unsigned maior, unsigned menor) {
        Escrever(disco / nome / "partition", "1\n");
        Escrever(disco / nome / "dev", fmt::format("{}:{}\n", maior, menor));
    }
    // What /dev/`nome` reads: sector 0 of a PS2 disk, or anything else.
    void Conteudo(const std::string& nome, const std::string& bytes) { Escrever(raiz / "dev" / nome, bytes); }
    // Only the device number varies: Montado(7, 2) adds "30 1 7:2 / /mnt rw - ext4 /dev/x rw". The
    // other fields are filler that keeps the line in the mountinfo format.
    void Montado(unsigned maior, unsigned menor) {
        montagens += fmt::format("30 1 {}:{} / /mnt rw - ext4 /dev/x rw\n", maior, menor);
        Escrever(raiz / "mountinfo", montagens);
    }
};

// The bytes are taken with their length, since a binary header may hold zeros that would end a C
// string.
std::string SetorZeroPs2() {
    const ApaHeader mbr = CabecalhoMbr(PfsTime{});
    const auto bytes = BytesDe(mbr);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The unit serial number page as a SCSI or SATA disk gives it.
std::string PaginaSerie(const std::string& serie) {
    // The explicit length 3 keeps the zero bytes. The second byte is the page code, and the third
    // and fourth are the length, high byte first, so a serial must stay under 256 characters:
    // "S49WNP0N1234" gives 00 80 00 0C and then the text.
    return std::string("\0\x80\0", 3) + static_cast<char>(serie.size()) + serie;
}

// A PC with a USB disk holding a PS2 disk, the SATA disk the system runs from, an NVMe disk the
// user may not read, an attached loop device, and what the list leaves out.
Arvore PcDeTeste() {
    Arvore a;
    const fs::path usb = a.Disco("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block",
                                 "sdb", 976773168, 8, 16);
    // Vendor and model are padded with blanks as the kernel gives them; the list must trim both
    // and join them as "Samsung Portable SSD T5".
    Escrever(usb / "device/vendor", "Samsung \n");
    Escrever(usb / "device/model", "Portable SSD T5 \n");
    Escrever(usb / "device/vpd_pg80", PaginaSerie("S49WNP0N1234"));
    a.Conteudo("sdb", SetorZeroPs2());

    const fs::path sata =
        a.Disco("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block", "sda", 976773168, 8, 0);
    // For a SATA disk this field names the command set and not a maker, so the expected model
    // leaves it out.
    Escrever(sata / "device/vendor", "ATA     \n");
    Escrever(sata / "device/model", "WDC WD5000AAKX\n");
    a.Particao(sata, "sda1", 8, 1);
    a.Particao(sata, "sda2", 8, 2);
    // Readable content that is no PS2 header must give MarcaPs2::Nao, unlike a node that cannot be
    // read.
    a.Conteudo("sda", std::string(2048, 'x'));

    const fs::path nvme =
        a.Disco("pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0", "nvme0n1", 2000409264, 259, 0);
    Escrever(nvme / "device/model", "Samsung SSD 970 EVO\n");
    // An NVMe disk gives its serial as plain text here, not in a binary page as the USB disk does.
    Escrever(nvme / "device/serial", "S466NX0K\n");
    // No /dev/nvme0n1 here: it cannot be read.

    const fs::path loop = a.Disco("virtual/block", "loop0", 8388608, 7, 0);
    Escrever(loop / "loop/backing_file", "/imagens/ps2.img\n");
    a.Conteudo("loop0", SetorZeroPs2());
    a.Disco("virtual/block", "loop1", 0, 7, 1);  // no file behind it
    const fs::path montado = a.Disco("virtual/block", "loop2", 131072, 7, 2);
    Escrever(montado / "loop/backing_file", "/var/lib/snapd/snaps/core.snap\n");
    // loop2 has a size and a file behind it just like loop0; what sets it apart is this mount.
    a.Montado(7, 2);
    // The size of 0 stands for a reader with no medium in it. The two devices after it do have a
    // size, and must be left out for what they are.
    a.Disco("pci0000:00/0000:00:14.0/usb2/2-2/2-2:1.0/host7/target7:0:0/7:0:0:0/block", "sdc", 0, 8, 32);
    a.Disco("virtual/block", "zram0", 8388608, 252, 0);
    a.Disco("virtual/block", "dm-0", 8388608, 253, 0);
    return a;
}

TEST(Discos, ListaOsDiscosInteirosComOQueOSysfsDizDeles) {
    const Arvore a = PcDeTeste();
    // 8:2 is the partition sda2, so the system mark has to travel from a partition to the whole
    // disk that holds it.
    const auto discos = THDD::Discos(a.Raizes({makedev(8, 2)}));
    // The tree has nine devices and four are listed. The assertion stops the test here, before the
    // indexes below could run past the end.
    ASSERT_EQ(discos.size(), 4u);
    // PS2 disks first, then the others; each group in name order.
    const DiscoListado& loop = discos[0];
    EXPECT_EQ(loop.nome, "loop0");
    EXPECT_EQ(loop.modelo, "/imagens/ps2.img");
    EXPECT_EQ(loop.barramento, Barramento::Loop);
    EXPECT_EQ(loop.ps2, MarcaPs2::Sim);

    const DiscoListado& usb = discos[1];
    EXPECT_EQ(usb.nome, "sdb");
    EXPECT_EQ(usb.caminho, (a.raiz / "dev/sdb").string());
    EXPECT_EQ(usb.bytes, 976773168ull * 512);
    EXPECT_EQ(usb.dispositivo, makedev(8, 16));
    EXPECT_EQ(usb.modelo, "Samsung Portable SSD T5");
    EXPECT_EQ(usb.serie, "S49WNP0N1234");
    EXPECT_EQ(usb.barramento, Barramento::Usb);
    EXPECT_EQ(usb.ps2, MarcaPs2::Sim);
    EXPECT_FALSE(usb.sistema);

    const DiscoListado& nvme = discos[2];
    EXPECT_EQ(nvme.nome, "nvme0n1");
    EXPECT_EQ(nvme.modelo, "Samsung SSD 970 EVO");
    EXPECT_EQ(nvme.serie, "S466NX0K");
    EXPECT_EQ(nvme.barramento, Barramento::Nvme);
    // With no node to read, the answer is unknown and not "no". Unknown disks share the second
    // group with the others, so nvme0n1 comes before sda by name alone.
    EXPECT_EQ(nvme.ps2, MarcaPs2::Desconhecida);

    const DiscoListado& sata = discos[3];
    EXPECT_EQ(sata.nome, "sda");
    EXPECT_EQ(sata.modelo, "WDC WD5000AAKX");
    EXPECT_EQ(sata.barramento, Barramento::Sata);
    EXPECT_EQ(sata.ps2, MarcaPs2::Nao);
    EXPECT_TRUE(sata.sistema);
}

struct CasoSistema {
    const char* nome;
    std::vector<uint64_t> dispositivos;  // where the system's file systems are
    std::set<std::string> discos;        // the system disks found
};

class DiscoDoSistema : public ::testing::TestWithParam<CasoSistema> {};

// Each case gives the device numbers the system lives on and expects the names of the physical
// disks beneath them, through partitions and through stacked devices.
TEST_P(DiscoDoSistema, EOQueGuardaOsArquivosDoSistema) {
    Arvore a = PcDeTeste();
    // A device-mapper device over a partition of the USB disk, and a RAID over two whole disks.
    Escrever(a.raiz / "sys/devices/virtual/block/dm-0/slaves/sdb1", "");
    // The slave entry of dm-0 names only sdb1, so this folder inside sdb is what ties that name to
    // its disk.
    a.Particao(
        a.raiz / "sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb",
        "sdb1", 8, 17);
    a.Disco("virtual/block", "md0", 8388608, 9, 0);
    // In sysfs the slaves are links; here they are empty files, so only their names can lead to
    // the disks.
    Escrever(a.raiz / "sys/devices/virtual/block/md0/slaves/sda", "");
    Escrever(a.raiz / "sys/devices/virtual/block/md0/slaves/nvme0n1", "");
    EXPECT_EQ(LerEstadoSistema(a.Raizes(GetParam().dispositivos)).discosSistema, GetParam().discos);
}

// Traced: 253:0 is dm-0, whose slave sdb1 lies in sdb; 9:0 is md0, whose two slaves are both
// returned; 0:25 matches no device in the tree and gives an empty set. The case names become test
// names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, DiscoDoSistema,
                         ::testing::Values(CasoSistema{"particao", {makedev(8, 2)}, {"sda"}},
                                           CasoSistema{"disco_inteiro", {makedev(259, 0)}, {"nvme0n1"}},
                                           CasoSistema{"mapeador_sobre_particao", {makedev(253, 0)}, {"sdb"}},
                                           CasoSistema{
                                               "raid_de_dois_discos", {makedev(9, 0)}, {"sda", "nvme0n1"}},
                                           CasoSistema{"raiz_sem_dispositivo_listado", {makedev(0, 25)}, {}}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Discos, ONumeroDeSerieNomeiaODisco) {
    Arvore a = PcDeTeste();
    const RaizesSistema raizes = a.Raizes();
    auto achado = ResolverDisco("S466NX0K", raizes);
    ASSERT_TRUE(achado) << TextoDaFalha(achado.falha());
    // The path comes back although no such node exists in the fake /dev: finding the disk by
    // serial does not need it to be readable.
    EXPECT_EQ(*achado, (a.raiz / "dev/nvme0n1").string());
    // A path is a path, whatever the list holds.
    const std::string imagem = (a.raiz / "dev/sda").string();
    ASSERT_TRUE(ResolverDisco(imagem, raizes));
    EXPECT_EQ(*ResolverDisco(imagem, raizes), imagem);

    // A text that is no known serial is not a failure; it comes back unchanged, as a path would.
    auto nenhum = ResolverDisco("XYZ", raizes);
    ASSERT_TRUE(nenhum);
    EXPECT_EQ(*nenhum, "XYZ");

    // Two drives with one serial number (cheap USB cases do that) name neither.
    Escrever(
        a.raiz /
            "sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/device/vpd_pg80",
        PaginaSerie("S466NX0K"));
    // `raizes` holds only paths, so this call reads the tree again and sees the serial just
    // written for sda.
    auto dois = ResolverDisco("S466NX0K", raizes);
    ASSERT_FALSE(dois);
    EXPECT_NE(TextoDaFalha(dois.falha()).find("mais de um"), std::string::npos) << TextoDaFalha(dois.falha());
}

struct CasoLinha {
    const char* nome;
    DiscoListado disco;
    const char* pt;
    const char* en;
};

class LinhaDisco : public ::testing::TestWithParam<CasoLinha> {};

// Language and separators are set apart and outlive the call, so both are set before each
// comparison: the same size reads 465,8GB and then 465.8GB.
TEST_P(LinhaDisco, NasDuasLinguas) {
    DefinirSeparadores({".", ","});
    DefinirIdioma(Idioma::Portugues);
    EXPECT_EQ(LinhaDoDisco(GetParam().disco), GetParam().pt);
    DefinirSeparadores({",", "."});
    DefinirIdioma(Idioma::Ingles);
    EXPECT_EQ(LinhaDoDisco(GetParam().disco), GetParam().en);
    // Other tests in this process compare Portuguese messages, so the language is put back.
    DefinirIdioma(Idioma::Portugues);
}

// `nome` is left empty, which the JSON test relies on for its second disk. The size divided by
// 1024 three times is 465.76, shown as 465.8.
DiscoListado Disco(MarcaPs2 ps2, bool sistema, bool removivel, std::string serie) {
    DiscoListado d;
    d.caminho = "/dev/sdb";
    d.bytes = 500107862016;
    d.modelo = "Samsung T7";
    d.serie = std::move(serie);
    d.barramento = Barramento::Usb;
    d.removivel = removivel;
    d.ps2 = ps2;
    d.sistema = sistema;
    return d;
}

// An empty serial, a disk that is not removable and a plain "no" for PS2 each leave their part out
// of the line, with no stray comma or empty brackets.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinhaDisco,
    ::testing::Values(CasoLinha{"ps2", Disco(MarcaPs2::Sim, false, true, "S5T"),
                                "[PS2] Samsung T7 (465,8GB, USB, removível, série S5T) — /dev/sdb",
                                "[PS2] Samsung T7 (465.8GB, USB, removable, serial S5T) — /dev/sdb"},
                      CasoLinha{"desconhecida", Disco(MarcaPs2::Desconhecida, false, false, ""),
                                "[PS2: não se sabe ainda] Samsung T7 (465,8GB, USB) — /dev/sdb",
                                "[PS2: not yet known] Samsung T7 (465.8GB, USB) — /dev/sdb"},
                      CasoLinha{"sistema", Disco(MarcaPs2::Nao, true, false, ""),
                                "Samsung T7 (465,8GB, USB) — disco do sistema do PC — /dev/sdb",
                                "Samsung T7 (465.8GB, USB) — the PC's system disk — /dev/sdb"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Discos, EmJson) {
    DiscoListado d = Disco(MarcaPs2::Desconhecida, true, false, "S\"5\\T");
    d.nome = "sdb";
    d.modelo = "Caixa \x01\xff";
    EscritorJson json;
    DiscosEmJson(json, {d, Disco(MarcaPs2::Sim, false, true, "")});
    // The replacement character's bytes sit in an ordinary literal between raw ones, because a raw
    // string does not read escapes. An unknown PS2 mark is null, apart from true and false.
    EXPECT_EQ(
        json.Texto(),
        R"([{"path":"/dev/sdb","name":"sdb","size":500107862016,"model":"Caixa \u0001)"
        "\xEF\xBF\xBD"
        R"(","serial":"S\"5\\T","bus":"usb","removable":false,"ps2":null,"system":true},)"
        R"({"path":"/dev/sdb","name":"","size":500107862016,"model":"Samsung T7","serial":"","bus":"usb",)"
        R"("removable":true,"ps2":true,"system":false}])");
}

struct CasoUtf8 {
    std::string entrada;
    std::string saida;
};

class JsonUtf8 : public ::testing::TestWithParam<CasoUtf8> {};

TEST_P(JsonUtf8, TextoSempreValido) {
    EscritorJson json;
    json.Valor(GetParam().entrada);
    EXPECT_EQ(json.Texto(), "\"" + GetParam().saida + "\"");
}

INSTANTIATE_TEST_SUITE_P(Casos, JsonUtf8,
                         ::testing::Values(CasoUtf8{"ação", "ação"},
                                           CasoUtf8{"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                                           CasoUtf8{"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong "/"
                                           CasoUtf8{"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                                           CasoUtf8{"\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},
                                           CasoUtf8{"a\nb\t", "a\\u000ab\\u0009"}));

// An open block device that goes away: a device node the test makes (it needs root for that),
// over a fake sysfs folder of that device number.
TEST(Discos, PresencaDeUmDispositivoAberto) {
    if (::geteuid() != 0) GTEST_SKIP() << "fazer um nó de dispositivo de bloco precisa de root";
    const fs::path raiz = teste::PastaTemporaria();
    const std::string no = (raiz / "bloco").string();
    ASSERT_EQ(::mknod(no.c_str(), S_IFBLK | 0600, makedev(7, 250)), 0) << std::strerror(errno);
    const fs::path pasta = raiz / "sys/dev/block/7:250";
    // A size above zero and autoclear at 0 are the state of a device that is present; each step
    // below changes the tree and asks the same object again.
    Escrever(pasta / "size", "8192\n");
    Escrever(pasta / "loop/autoclear", "0\n");
    auto presenca = PresencaDisco::De(no, (raiz / "sys").string());
    ASSERT_TRUE(presenca);
    EXPECT_FALSE(presenca->Saiu());
    Escrever(pasta / "loop/autoclear", "1\n");  // detached while open
    EXPECT_TRUE(presenca->Saiu());
    // Autoclear goes back to 0 first, so that the size alone has to account for the next answer.
    Escrever(pasta / "loop/autoclear", "0\n");
    Escrever(pasta / "size", "0\n");  // its medium taken out
    EXPECT_TRUE(presenca->Saiu());
    fs::remove_all(pasta);  // unplugged
    EXPECT_TRUE(presenca->Saiu());
    EXPECT_FALSE(PresencaDisco::De((raiz / "sys/dev/block").string()));  // no block device
}

}  // namespace
