/*
 * Describes drives in two forms: a line for people, in the chosen language, and JSON with fixed
 * keys. The line is built in layers, DescricaoDoDisco first and then LinhaDoDisco, which adds the
 * path. Both forms take the name of the bus from Nomes, so a new bus is added there once.
 */
#include "texto/Discos.h"

#include <fmt/format.h>

#include "texto/Idioma.h"
#include "texto/TextosTamanho.h"

namespace tessivar {

namespace {

// The Portuguese or the English text, as the language chosen asks.
const char* Em(const char* pt, const char* en) {
    return IdiomaAtual() == Idioma::Portugues ? pt : en;
}

// A bus as JSON names it (null when unknown) and as people read it.
struct NomesBarramento {
    const char* codigo;
    const char* texto;
};

NomesBarramento Nomes(Barramento b) {
    switch (b) {
        case Barramento::Usb:
            return {"usb", "USB"};
        case Barramento::Sata:
            return {"sata", "SATA"};
        case Barramento::Nvme:
            return {"nvme", "NVMe"};
        case Barramento::Scsi:
            return {"scsi", "SCSI"};
        case Barramento::Virtio:
            return {"virtio", "virtio"};
        case Barramento::Mmc:
            return {"mmc", "SD/MMC"};
        case Barramento::Loop:
            return {"loop", "loop"};
        case Barramento::Desconhecido:
            break;
    }
    // Reached for an unknown bus, and for a value outside the enumeration. The null code must be
    // tested before use; the text can be used as it is.
    return {nullptr, "?"};
}

// The tag carries its own trailing space, so the caller can append the next piece directly; a
// drive that is not marked gives an empty string.
std::string Marca(MarcaPs2 m) {
    switch (m) {
        case MarcaPs2::Sim:
            return "[PS2] ";
        case MarcaPs2::Desconhecida:
            return Em("[PS2: não se sabe ainda] ", "[PS2: not yet known] ");
        case MarcaPs2::Nao:
            break;
    }
    return {};
}

}  // namespace

std::string TextoBarramento(Barramento b) {
    return Nomes(b).texto;
}

std::string DescricaoDoDisco(const DiscoListado& d) {
    std::string detalhes = fmt::format("{}, {}", TextoTotal(d.bytes), TextoBarramento(d.barramento));
    if (d.removivel) detalhes += Em(", removível", ", removable");
    if (!d.serie.empty()) detalhes += Em(", série ", ", serial ") + d.serie;
    std::string t = Marca(d.ps2);
    // The space goes with the model, so a drive without one does not get two spaces before the
    // parenthesis.
    if (!d.modelo.empty()) t += d.modelo + " ";
    t += "(" + detalhes + ")";
    if (d.sistema) t += Em(" — disco do sistema do PC", " — the PC's system disk");
    return t;
}

std::string LinhaDoDisco(const DiscoListado& d) {
    return DescricaoDoDisco(d) + " — " + d.caminho;
}

void ListarDiscos(std::vector<std::string>& linhas) {
    // The previous lines are dropped, so calling again refreshes the list instead of growing it.
    linhas.clear();
    for (const auto& d : DiscoApa::Discos()) linhas.push_back(LinhaDoDisco(d));
}

void DiscosEmJson(EscritorJson& json, const std::vector<DiscoListado>& discos) {
    json.AbrirLista();
    for (const DiscoListado& d : discos) {
        json.AbrirObjeto();
        json.Chave("path").Valor(d.caminho).Chave("name").Valor(d.nome).Chave("size").Valor(d.bytes);
        json.Chave("model").Valor(d.modelo).Chave("serial").Valor(d.serie);
        // An unknown bus is written as null, because the "?" is meant for people only.
        if (const char* b = Nomes(d.barramento).codigo)
            json.Chave("bus").Valor(b);
        else
            json.Chave("bus").Nulo();
        json.Chave("removable").Valor(d.removivel);
        // Three states: not yet known must stay distinct from false, so it becomes null.
        if (d.ps2 == MarcaPs2::Desconhecida)
            json.Chave("ps2").Nulo();
        else
            json.Chave("ps2").Valor(d.ps2 == MarcaPs2::Sim);
        json.Chave("system").Valor(d.sistema);
        json.FecharObjeto();
    }
    json.FecharLista();
}

}  // namespace tessivar
