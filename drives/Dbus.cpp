/*
 * Reads replies of the system message bus into nested maps: objects by path, their interfaces, and
 * the properties of each. ObjetosGerenciados walks the reply and hands each object to
 * LerInterfaces, which reads both inner dictionaries through LerDicionario, down to LerValor for a
 * single value. Each reader that succeeds leaves the message just past what it read, which the
 * next step relies on. Values are copied out, so the maps outlive the message. Texto, Numero and
 * Verdade then look a property up without ever failing.
 */
#include "drives/Dbus.h"

#include <systemd/sd-bus.h>

#include <cstring>

#include <fmt/format.h>

namespace tessivar {

namespace {

constexpr uint64_t kEsperaUs = 10'000'000;  // a service that does not answer in 10 s is not there

// Reads one variant's value; one of another type is skipped.
int LerValor(sd_bus_message* m, ValorDbus& valor) {
    char tipo = 0;
    const char* conteudo = nullptr;
    // A variant is entered with the exact signature of its content, so that is peeked first; it
    // also picks the branch below.
    int r = sd_bus_message_peek_type(m, &tipo, &conteudo);
    if (r < 0) return r;
    r = sd_bus_message_enter_container(m, SD_BUS_TYPE_VARIANT, conteudo);
    if (r < 0) return r;
    const std::string assinatura = conteudo ? conteudo : "";
    if (assinatura == "s" || assinatura == "o") {
        const char* t = nullptr;
        r = sd_bus_message_read_basic(m, assinatura[0], &t);
        if (r >= 0) valor = std::string(t ? t : "");
    } else if (assinatura == "t") {
        uint64_t n = 0;
        r = sd_bus_message_read_basic(m, 't', &n);
        if (r >= 0) valor = n;
    } else if (assinatura == "u") {
        uint32_t n = 0;
        r = sd_bus_message_read_basic(m, 'u', &n);
        if (r >= 0) valor = uint64_t{n};
    } else if (assinatura == "b") {
        // sd-bus stores a boolean as an int, so reading straight into a bool would write past it.
        int b = 0;
        r = sd_bus_message_read_basic(m, 'b', &b);
        if (r >= 0) valor = b != 0;
    } else if (assinatura == "ay") {
        // A byte string such as a path, with its terminating zero byte.
        const void* p = nullptr;
        size_t n = 0;
        r = sd_bus_message_read_array(m, 'y', &p, &n);
        if (r >= 0) {
            const char* c = static_cast<const char*>(p);
            // strnlen stops at the zero byte but never goes beyond n: "/dev" and its zero, n = 5,
            // give 4 characters, and an array without a zero is kept whole.
            valor = c ? std::string(c, strnlen(c, n)) : std::string();
        }
    } else {
        // The content must still be consumed, since a container cannot be left before its end. The
        // name stays in the map, with its value untouched.
        r = sd_bus_message_skip(m, conteudo);
    }
    if (r < 0) return r;
    return sd_bus_message_exit_container(m);
}

// Reads a dictionary of texts to values (`entrada`: the signature of an entry, "sv" or
// "sa{sv}"), each value by `ler`.
template <class Mapa, class Ler>
int LerDicionario(sd_bus_message* m, const char* entrada, Mapa& mapa, Ler ler) {
    const std::string lista = std::string("{") + entrada + "}";
    int r = sd_bus_message_enter_container(m, SD_BUS_TYPE_ARRAY, lista.c_str());
    if (r < 0) return r;
    // Entering gives a positive number for an entry, 0 at the end of the array and a negative
    // errno on failure, so r is checked again after the loop.
    while ((r = sd_bus_message_enter_container(m, SD_BUS_TYPE_DICT_ENTRY, entrada)) > 0) {
        const char* nome = nullptr;
        if ((r = sd_bus_message_read_basic(m, 's', &nome)) < 0) return r;
        if ((r = ler(m, mapa[nome ? nome : ""])) < 0) return r;
        if ((r = sd_bus_message_exit_container(m)) < 0) return r;
    }
    if (r < 0) return r;
    return sd_bus_message_exit_container(m);
}

}  // namespace

std::string Texto(const PropriedadesDbus& p, const std::string& nome) {
    const auto v = p.find(nome);
    const auto* t = v == p.end() ? nullptr : std::get_if<std::string>(&v->second);
    return t ? *t : std::string();
}

// Only "t" and "u" values are stored as uint64_t, so an absent name, a text and a real zero all
// give 0.
uint64_t Numero(const PropriedadesDbus& p, const std::string& nome) {
    const auto v = p.find(nome);
    const auto* n = v == p.end() ? nullptr : std::get_if<uint64_t>(&v->second);
    return n ? *n : 0;
}

bool Verdade(const PropriedadesDbus& p, const std::string& nome) {
    const auto v = p.find(nome);
    const auto* b = v == p.end() ? nullptr : std::get_if<bool>(&v->second);
    return b && *b;
}

int LerInterfaces(sd_bus_message* m, InterfacesDbus& interfaces) {
    return LerDicionario(m, "sa{sv}", interfaces, [](sd_bus_message* mi, PropriedadesDbus& propriedades) {
        return LerDicionario(mi, "sv", propriedades, LerValor);
    });
}

Resultado<ConexaoDbus> ConexaoDbus::Sistema() {
    sd_bus* bus = nullptr;
    const int r = sd_bus_open_system(&bus);
    if (r < 0) return Falha(Codigo::BarramentoIlegivel).Erro(-r);
    return ConexaoDbus(bus);
}

ConexaoDbus::~ConexaoDbus() {
    if (bus_) sd_bus_flush_close_unref(bus_);
}

// The bus itself answers this without starting the service, so one that is installed but not
// running counts as absent; a failed call does too.
bool ConexaoDbus::TemDono(const char* nome) {
    sd_bus_error erro{};  // empty, as SD_BUS_ERROR_NULL makes it in C
    sd_bus_message* resposta = nullptr;
    int tem = 0;
    int r = sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", &erro, &resposta, "s", nome);
    if (r >= 0) r = sd_bus_message_read_basic(resposta, 'b', &tem);
    sd_bus_message_unref(resposta);
    sd_bus_error_free(&erro);
    return r >= 0 && tem != 0;
}

Resultado<ObjetosDbus> ConexaoDbus::ObjetosGerenciados(const char* servico, const char* caminho) {
    sd_bus_message* pedido = nullptr;
    sd_bus_message* resposta = nullptr;
    sd_bus_error erro{};  // empty, as SD_BUS_ERROR_NULL makes it in C
    int r = sd_bus_message_new_method_call(bus_, &pedido, servico, caminho,
                                           "org.freedesktop.DBus.ObjectManager", "GetManagedObjects");
    if (r >= 0) r = sd_bus_call(bus_, pedido, kEsperaUs, &erro, &resposta);
    ObjetosDbus objetos;
    if (r >= 0) r = sd_bus_message_enter_container(resposta, SD_BUS_TYPE_ARRAY, "{oa{sa{sv}}}");
    while (r >= 0 &&
           (r = sd_bus_message_enter_container(resposta, SD_BUS_TYPE_DICT_ENTRY, "oa{sa{sv}}")) > 0) {
        const char* objeto = nullptr;
        if ((r = sd_bus_message_read_basic(resposta, 'o', &objeto)) < 0) break;
        if ((r = LerInterfaces(resposta, objetos[objeto ? objeto : ""])) < 0) break;
        r = sd_bus_message_exit_container(resposta);
    }
    // Copied before sd_bus_error_free releases it. A reply that cannot be parsed leaves erro
    // empty, and then the negative r supplies the errno text.
    std::string motivo = erro.message ? erro.message : std::strerror(-r);
    sd_bus_message_unref(pedido);
    sd_bus_message_unref(resposta);
    sd_bus_error_free(&erro);
    if (r < 0) return Falha(Codigo::ServicoFalhou).Nome(servico).Motivo(motivo);
    return objetos;
}

}  // namespace tessivar
