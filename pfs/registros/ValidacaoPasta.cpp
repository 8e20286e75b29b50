/*
 * Checks folder records already parsed from the data: each one against its inode, the first two
 * against the folder's place, and the whole list for repeated names. Only a missing "." or ".." is
 * marked as blocking.
 */
#include "pfs/registros/ValidacaoPasta.h"

#include "pfs/registros/Nomes.h"

namespace tessivar {

void ValidarRegistroPasta(const RegistroPasta& reg, const PfsInode* inode, Violacoes& v) {
    if (TemSeparador(reg.nome)) v.push_back({Regra::PastaNome, Falha(Codigo::NomeComBarra), false});
    if (!inode) return;
    // A type with no matching kind falls back to the record's own, so an inode of unknown mode
    // does not also cause a kind mismatch.
    const uint8_t esperado = KindDe(TipoDe(*inode)).value_or(reg.kind);
    if (reg.kind != esperado)
        v.push_back({Regra::PastaTipo,
                     Falha(Codigo::TipoDivergente).Valor(reg.kind).Modo(inode->mode).Esperado(esperado),
                     false});
}

void ValidarPontos(const std::vector<RegistroPasta>& regs, const LugarPasta& lugar, Violacoes& v) {
    auto conferir = [&](size_t i, const char* nome, uint32_t zona, uint8_t sub) {
        // The place in the list matters as well as the name: ".." found anywhere but second is
        // reported as absent, with its index counted from 1.
        if (regs.size() <= i || regs[i].nome != nome) {
            v.push_back({Regra::PastaPontos, Falha(Codigo::PontoAusente).Indice(i + 1).Nome(nome), true});
            return;
        }
        if (regs[i].inode != zona || regs[i].sub != sub)
            v.push_back({Regra::PastaPontos,
                         Falha(Codigo::PontoErrado)
                             .Nome(nome)
                             .Zona(regs[i].inode)
                             .Sub(regs[i].sub)
                             .OutraZona(zona)
                             .OutraSub(sub),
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

}  // namespace tessivar
