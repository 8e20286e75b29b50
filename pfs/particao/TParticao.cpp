#include "pfs/particao/TParticao.h"

#include <fmt/format.h>

#include "disk/ApaHeader.h"
#include "disk/NomesParticao.h"
#include "disk/Permissoes.h"
#include "pfs/particao/THDD.h"

namespace tessivar {

uint64_t TParticao::InicioPedaco(uint8_t sub) const {
    return sub == 0 ? Inicio : uint64_t{SubParticoes[sub].inicio} * 512;
}

uint64_t TParticao::BytesPedaco(uint8_t sub) const {
    return sub == 0 ? Comprimento : uint64_t{SubParticoes[sub].setores} * 512;
}

std::optional<uint8_t> TParticao::PedacoForaDoDisco() const {
    const uint64_t disco = HDD.TamanhoDisco();
    for (int k = 0; k <= QtdSub; ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const uint64_t inicio = InicioPedaco(sub), bytes = BytesPedaco(sub);
        if (bytes == 0 || inicio > disco || bytes > disco - inicio) return sub;
    }
    return std::nullopt;
}

uint64_t TParticao::TamanhoTotal() const {
    uint64_t total = Comprimento;
    for (int k = 1; k <= QtdSub; ++k) total += uint64_t{SubParticoes[k].setores} * 512;
    return total;
}

Status TParticao::Alteravel() const {
    const bool doDisco = estado_ == EstadoParticao::Montada || estado_ == EstadoParticao::Desmontada;
    if (doDisco && !HDD.SomenteLeitura()) return Ok();
    Falha f{fmt::format("A partição {} não pode ser alterada: {}", Nome,
                        doDisco ? HDD.MotivoSomenteLeitura() : motivo_),
            Codigo::SomenteLeitura};
    f.particao = Nome;
    return f;
}

Status TParticao::PodeAlterar() {
    if (Status s = Alteravel(); !s) return Relatar(s.falha());
    return Ok();
}

Falha TParticao::Relatar(Falha f) {
    if (f.particao.empty()) f.particao = Nome;
    return HDD.Relatar(std::move(f));
}

std::string TParticao::TextoTipo() const {
    return TextoTipoApa(Tipo);
}

Status TParticao::Renomear(const std::string& novoNome) {
    if (novoNome.empty()) return Ok();
    if (const std::string motivo = MotivoRecusa(*this, Mudanca::Renomear); !motivo.empty())
        return Relatar(
            Falha{fmt::format("A partição {} não pode ser renomeada: {}", Nome, motivo), Codigo::Recusado});
    // The partition keeps its kind: a user partition's new name gets its "+" too.
    const auto preparado = PrepararNomeParticao(novoNome, TipoDoNome(Nome));
    if (!preparado)
        return Relatar(EmContexto(fmt::format("A partição {} não foi renomeada", Nome), preparado.falha()));
    const std::string& nome = preparado->nome;
    TS_PROPAGAR(HDD.PodeAlterarMapa());
    // A partition with pending changes is left as it is; one that does not mount may be renamed.
    if (Estado() == EstadoParticao::SomenteLeitura) TS_PROPAGAR(PodeAlterar());
    return HDD.RenomearNoMapa(static_cast<uint32_t>(Inicio / kBytesSetor), Nome, nome);
}

}  // namespace tessivar
