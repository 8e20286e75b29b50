#pragma once

// The system's message bus through sd-bus, behind small types: a connection, and the reading
// of the property maps that services answer with.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "disk/Resultado.h"

struct sd_bus;
struct sd_bus_message;

namespace tessivar {

// A property's value as the drive list reads them: texts (strings, object paths and byte
// strings such as a device path), numbers and truth values; anything else is left empty.
using ValorDbus = std::variant<std::monostate, std::string, uint64_t, bool>;
using PropriedadesDbus = std::map<std::string, ValorDbus>;
// An object's interfaces, each with its properties.
using InterfacesDbus = std::map<std::string, PropriedadesDbus>;
// What an object manager holds: each object path with its interfaces.
using ObjetosDbus = std::map<std::string, InterfacesDbus>;

std::string Texto(const PropriedadesDbus& p, const std::string& nome);
uint64_t Numero(const PropriedadesDbus& p, const std::string& nome);
bool Verdade(const PropriedadesDbus& p, const std::string& nome);

// A connection to the system bus, closed with the object.
class ConexaoDbus {
  public:
    // A failure when there is no system bus (a server, a container).
    static Resultado<ConexaoDbus> Sistema();
    ConexaoDbus(ConexaoDbus&& outra) noexcept : bus_(outra.bus_) { outra.bus_ = nullptr; }
    ConexaoDbus& operator=(ConexaoDbus&&) = delete;
    ConexaoDbus(const ConexaoDbus&) = delete;
    ~ConexaoDbus();

    sd_bus* Bus() const { return bus_; }
    // Whether some program holds the bus name now.
    bool TemDono(const char* nome);
    // GetManagedObjects of the object manager at `caminho` of `servico`.
    Resultado<ObjetosDbus> ObjetosGerenciados(const char* servico, const char* caminho);

  private:
    explicit ConexaoDbus(sd_bus* bus) : bus_(bus) {}
    sd_bus* bus_;
};

// Reads an a{sa{sv}} (interfaces with their properties) from the message.
int LerInterfaces(sd_bus_message* m, InterfacesDbus& interfaces);

}  // namespace tessivar
