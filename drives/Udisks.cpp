/*
 * Lists udisks2's whole block devices and has it open one of them, handing back a descriptor. A
 * single GetManagedObjects answer feeds the listing, which filters it and joins each block to its
 * drive. An opening asks for that listing anew and searches it by device number for the object to
 * call, so no object path is kept between calls. Errors come back as Falha values, with D-Bus
 * error names sorted into dismissed, refused and other.
 */
#include "drives/Udisks.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace tessivar {

namespace {

constexpr const char* kServico = "org.freedesktop.UDisks2";
constexpr const char* kBloco = "org.freedesktop.UDisks2.Block";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";
// How long a question to the user (the administrator's password) may take; a call that may not
// ask anything is answered at once.
constexpr uint64_t kEsperaPerguntaUs = 300'000'000;
// Ten seconds, in the microseconds that sd_bus_call takes; the wait for a question is 300 seconds.
constexpr uint64_t kEsperaUs = 10'000'000;

// `interfaces` must hold kBloco, or at() throws; BlocosUdisks checks that first. The drive is
// found by object path in the same answer, and when it is not there its fields keep their
// defaults.
BlocoUdisks Bloco(const std::string& objeto, const InterfacesDbus& interfaces, const ObjetosDbus& objetos) {
    const PropriedadesDbus& b = interfaces.at(kBloco);
    BlocoUdisks bloco;
    bloco.objeto = objeto;
    bloco.caminho = Texto(b, "Device");
    bloco.dispositivo = Numero(b, "DeviceNumber");
    bloco.sistema = Verdade(b, "HintSystem");
    const auto drive = objetos.find(Texto(b, "Drive"));
    if (drive == objetos.end()) return bloco;
    const auto propriedades = drive->second.find(kDrive);
    if (propriedades == drive->second.end()) return bloco;
    const PropriedadesDbus& d = propriedades->second;
    bloco.fabricante = Texto(d, "Vendor");
    bloco.modelo = Texto(d, "Model");
    bloco.serie = Texto(d, "Serial");
    bloco.conexao = Texto(d, "ConnectionBus");
    bloco.removivel = Verdade(d, "Removable");
    return bloco;
}

// The block object of the device number among udisks2's.
Resultado<BlocoUdisks> BlocoDoDispositivo(ConexaoDbus& conexao, const std::string& caminho,
                                          uint64_t dispositivo) {
    auto blocos = BlocosUdisks(conexao);
    if (!blocos)
        return PrecisaDoAdministrador(caminho,
                                      std::move(Falha(Codigo::UdisksNaoRespondeu).Causa(blocos.falha())));
    // Partitions and devices hinted as ignored are already out of this list, so their numbers end
    // in UdisksNaoConhece.
    for (const BlocoUdisks& b : *blocos)
        if (b.dispositivo == dispositivo) return b;
    return PrecisaDoAdministrador(caminho, Falha(Codigo::UdisksNaoConhece));
}

// `r` must be a negative errno: without a message in `erro` the text comes from strerror(-r), so
// -ENOMEM gives "Cannot allocate memory".
Falha FalhaDeAbrir(const std::string& caminho, const BlocoUdisks& bloco, const sd_bus_error& erro, int r) {
    const std::string motivo = erro.message ? erro.message : std::strerror(-r);
    if (sd_bus_error_has_name(&erro, "org.freedesktop.UDisks2.Error.NotAuthorizedDismissed"))
        return std::move(Falha(Codigo::PermissaoFechada).Arquivo(caminho));
    if (sd_bus_error_has_names(&erro, "org.freedesktop.UDisks2.Error.NotAuthorized",
                               "org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain"))
        return std::move(
            Falha(Codigo::PermissaoNegada).Arquivo(caminho).Nome(AcaoDeAbrir(bloco)).Motivo(motivo));
    return std::move(Falha(Codigo::UdisksNaoAbriu).Arquivo(caminho).Motivo(motivo));
}

}  // namespace

Falha PrecisaDoAdministrador(const std::string& caminho, Falha motivo) {
    return std::move(Falha(Codigo::PrecisaDoAdministrador).Arquivo(caminho).Causa(std::move(motivo)));
}

Resultado<std::vector<BlocoUdisks>> BlocosUdisks(ConexaoDbus& conexao) {
    auto objetos = conexao.ObjetosGerenciados(kServico, "/org/freedesktop/UDisks2");
    if (!objetos) return objetos.falha();
    std::vector<BlocoUdisks> blocos;
    for (const auto& [objeto, interfaces] : *objetos) {
        const auto b = interfaces.find(kBloco);
        // The answer also holds objects that are no block device, such as the drives that Bloco
        // looks up.
        if (b == interfaces.end() || interfaces.count("org.freedesktop.UDisks2.Partition")) continue;
        if (Verdade(b->second, "HintIgnore")) continue;
        blocos.push_back(Bloco(objeto, interfaces, *objetos));
    }
    return blocos;
}

std::string AcaoDeAbrir(const BlocoUdisks& bloco) {
    return bloco.sistema ? "org.freedesktop.udisks2.open-device-system"
                         : "org.freedesktop.udisks2.open-device";
}

Resultado<int> AbrirPeloUdisks(ConexaoDbus& conexao, const std::string& caminho, uint64_t dispositivo,
                               Acesso acesso, Interacao interacao, bool exclusivo) {
    auto bloco = BlocoDoDispositivo(conexao, caminho, dispositivo);
    if (!bloco) return bloco.falha();
    sd_bus* bus = conexao.Bus();
    // Must come before the message is created, which takes the flag from the bus at that moment.
    // It is set either way on each call, since the connection keeps what an earlier opening chose.
    sd_bus_set_allow_interactive_authorization(bus, interacao == Interacao::Permitida);
    sd_bus_message* pedido = nullptr;
    sd_bus_message* resposta = nullptr;
    sd_bus_error erro{};  // empty, as SD_BUS_ERROR_NULL makes it in C
    const int32_t flags = exclusivo ? O_EXCL : 0;
    int r =
        sd_bus_message_new_method_call(bus, &pedido, kServico, bloco->objeto.c_str(), kBloco, "OpenDevice");
    // From here each step runs only if `r` is still good, so every path reaches the cleanup. The 2
    // counts the option entries that follow it and has to change with them.
    if (r >= 0)
        r = sd_bus_message_append(pedido, "sa{sv}", acesso == Acesso::LeituraEscrita ? "rw" : "r", 2, "flags",
                                  "i", flags, "auth.no_user_interaction", "b",
                                  interacao == Interacao::Nenhuma);
    if (r >= 0)
        r = sd_bus_call(bus, pedido, interacao == Interacao::Permitida ? kEsperaPerguntaUs : kEsperaUs, &erro,
                        &resposta);
    int fd = -1;
    if (r >= 0) r = sd_bus_message_read_basic(resposta, 'h', &fd);
    // The descriptor belongs to the reply: a copy of it outlives it.
    if (r >= 0 && (fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 3)) < 0) r = -errno;
    // Built before the cleanup below, because FalhaDeAbrir still reads the message inside `erro`.
    // On success the caller owns the descriptor and closes it.
    Resultado<int> resultado =
        r < 0 ? Resultado<int>(FalhaDeAbrir(caminho, *bloco, erro, r)) : Resultado<int>(fd);
    sd_bus_message_unref(pedido);
    sd_bus_message_unref(resposta);
    sd_bus_error_free(&erro);
    return resultado;
}

}  // namespace tessivar
