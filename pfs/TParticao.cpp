/*
 * Answers where a partition's pieces lie, how large they are and whether it may be changed, and
 * renames it. Piece 0 is the main one, measured in bytes, while sub-partitions are kept in
 * 512-byte sectors and converted here. Alteravel decides silently from the state and the disk;
 * PodeAlterar adds the report.
 */
#include "pfs/TParticao.h"

#include "disk/ApaHeader.h"
#include "disk/Permissoes.h"
#include "pfs/THDD.h"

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
        // The start is tested first so that the subtraction cannot wrap below zero, and no sum
        // that could overflow is needed.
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
    // If the state allows changes, only the read-only disk can have led here, so its reason is
    // given.
    Falha motivo = doDisco ? HDD.MotivoSomenteLeitura() : motivo_.value_or(Falha(Codigo::RaizIlegivel));
    return Falha(Codigo::ParticaoSomenteLeitura).Particao(Nome).Causa(std::move(motivo));
}

Status TParticao::PodeAlterar() {
    if (Status s = Alteravel(); !s) return Relatar(s.falha());
    return Ok();
}

Falha TParticao::Relatar(Falha f) {
    // A partition already named in the failure is kept.
    if (f.particao.empty()) f.particao = Nome;
    return HDD.Relatar(std::move(f));
}

Status TParticao::Renomear(const std::string& novoNome) {
    const std::string nome = NomeParticao(novoNome);
    // A name that comes out empty changes nothing and counts as success.
    if (nome.empty()) return Ok();
    if (auto motivo = MotivoRecusa(*this, Mudanca::Renomear))
        return Relatar(EmContexto(std::move(Contexto(Etapa::RenomearRecusado).Particao(Nome)), *motivo));
    TS_PROPAGAR(HDD.PodeAlterarMapa());
    // A partition with pending changes is left as it is; one that does not mount may be renamed.
    if (Estado() == EstadoParticao::SomenteLeitura) TS_PROPAGAR(PodeAlterar());
    return HDD.RenomearNoMapa(static_cast<uint32_t>(Inicio / kBytesSetor), Nome, nome);
}

}  // namespace tessivar
