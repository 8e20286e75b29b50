#include "pfs/registros/ValidacaoPasta.h"

#include <fmt/format.h>

#include "pfs/registros/Nomes.h"

namespace tessivar {

void ValidarRegistroPasta(const RegistroPasta& reg, const PfsInode* inode, Violacoes& v) {
    if (TemSeparador(reg.nome))
        v.push_back(
            {Regra::PastaNome, "o nome contém \"/\" ou um byte zero; o console não o alcança", false});
    if (!inode) return;
    const uint8_t esperado = KindDe(TipoDe(*inode)).value_or(reg.kind);
    if (reg.kind != esperado)
        v.push_back({Regra::PastaTipo,
                     fmt::format("o registro diz o tipo {}, mas o inode (mode 0x{:04X}) é do tipo {}",
                                 reg.kind, static_cast<uint16_t>(inode->mode), esperado),
                     false});
}

void ValidarPontos(const std::vector<RegistroPasta>& regs, const LugarPasta& lugar, Violacoes& v) {
    auto conferir = [&](size_t i, const char* nome, uint32_t zona, uint8_t sub) {
        if (regs.size() <= i || regs[i].nome != nome) {
            v.push_back(
                {Regra::PastaPontos, fmt::format("o registro {} da pasta não é \"{}\"", i + 1, nome), true});
            return;
        }
        if (regs[i].inode != zona || regs[i].sub != sub)
            v.push_back(
                {Regra::PastaPontos,
                 fmt::format("\"{}\" nomeia a zona {} da sub-partição {}, e não a zona {} da sub-partição {}",
                             nome, regs[i].inode, regs[i].sub, zona, sub),
                 false});
    };
    conferir(0, ".", lugar.zona, lugar.sub);
    conferir(1, "..", lugar.zonaPai, lugar.subPai);
}

std::map<std::string, int> NomesRepetidos(const std::vector<RegistroPasta>& registros) {
    std::map<std::string, int> vezes;
    for (const RegistroPasta& r : registros)
        if (r.nome != "." && r.nome != "..") ++vezes[r.nome];
    std::erase_if(vezes, [](const auto& par) { return par.second < 2; });
    return vezes;
}

std::string TextoNomeRepetido(const std::string& nomeLegivel, int vezes) {
    return fmt::format("o nome \"{}\" aparece em {} registros; o console só abre o primeiro", nomeLegivel,
                       vezes);
}

}  // namespace tessivar
