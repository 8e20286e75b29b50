/*
 * Works out where a partition's pieces lie, decides whether it may be changed, and renames it in
 * the map. Starts and sizes are the map's sector numbers turned into bytes; the bounds check and
 * the total are built on them.
 */
#include "pfs/particao/TParticao.h"

#include "disk/ApaHeader.h"
#include "disk/NomesParticao.h"
#include "disk/Permissoes.h"
#include "pfs/particao/THDD.h"

namespace tessivar {

uint64_t TParticao::InicioPedaco(uint8_t sub) const {
    // A number past the last piece gives 0, which is also a real disk position, so a caller can't
    // tell a missing piece by its start.
    if (sub > QtdSub()) return 0;
    return uint64_t{sub == 0 ? apa_.setor : apa_.subParticoes[sub].inicio} * kBytesSetor;
}

uint64_t TParticao::BytesPedaco(uint8_t sub) const {
    if (sub > QtdSub()) return 0;
    return uint64_t{sub == 0 ? apa_.setores : apa_.subParticoes[sub].setores} * kBytesSetor;
}

TFPS_Bitmap* TParticao::Bitmap(uint8_t sub) const {
    return sub <= QtdSub() ? bitmaps_[sub].get() : nullptr;
}

std::optional<uint8_t> TParticao::PedacoForaDoDisco() const {
    const uint64_t disco = hdd_.Tamanho();
    for (int k = 0; k <= QtdSub(); ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const uint64_t inicio = InicioPedaco(sub), bytes = BytesPedaco(sub);
        // The size is compared with the room left because inicio + bytes could wrap. On a
        // 1000-byte disk, a piece at 900 fits with 100 bytes and is returned with 101. The inicio
        // test comes first so the subtraction can't go below zero.
        if (bytes == 0 || inicio > disco || bytes > disco - inicio) return sub;
    }
    return std::nullopt;
}

uint64_t TParticao::TamanhoTotal() const {
    uint64_t total = 0;
    for (int k = 0; k <= QtdSub(); ++k) total += BytesPedaco(static_cast<uint8_t>(k));
    return total;
}

Status TParticao::Alteravel() {
    // Runs before the state is looked at, since the check may leave the partition read-only.
    if (conferencia_ == Conferencia::Pendente && estado_ == EstadoParticao::Montada && raiz_ &&
        !hdd_.SomenteLeitura())
        Conferir();
    const bool doDisco = estado_ == EstadoParticao::Montada || estado_ == EstadoParticao::Desmontada;
    if (doDisco && !hdd_.SomenteLeitura()) return Ok();
    // With doDisco true, only a read-only disk leads here, so the disk's reason is given;
    // otherwise the partition's own.
    Falha motivo = doDisco ? hdd_.MotivoSomenteLeitura() : motivo_.value_or(Falha(Codigo::RaizIlegivel));
    return Falha(Codigo::ParticaoSomenteLeitura).Particao(Nome()).Causa(std::move(motivo));
}

Status TParticao::PodeAlterar() {
    if (Status s = Alteravel(); !s) return Relatar(s.falha());
    return Ok();
}

Falha TParticao::Relatar(Falha f) {
    // A name the failure already carries is kept.
    if (f.particao.empty()) f.particao = Nome();
    return hdd_.Relatar(std::move(f));
}

Status TParticao::Renomear(const std::string& novoNome) {
    const ExclusaoDisco exclusao(hdd_);
    // An empty name counts as success and changes nothing.
    if (novoNome.empty()) return Ok();
    if (auto motivo = MotivoRecusa(*this, Mudanca::Renomear))
        return Relatar(EmContexto(std::move(Contexto(Etapa::RenomearRecusado).Particao(Nome())), *motivo));
    // The partition keeps its kind: a user partition's new name gets its "+" too.
    const auto preparado = PrepararNomeParticao(novoNome, TipoDoNome(Nome()));
    if (!preparado)
        return Relatar(
            EmContexto(std::move(Contexto(Etapa::RenomearParticao).Particao(Nome())), preparado.falha()));
    const std::string& nome = preparado->nome;
    TS_PROPAGAR(hdd_.PodeAlterarMapa());
    // A partition with pending changes is left as it is; one that does not mount may be renamed.
    if (Estado() == EstadoParticao::SomenteLeitura) TS_PROPAGAR(PodeAlterar());
    return hdd_.RenomearNoMapa(static_cast<uint32_t>(InicioPedaco(0) / kBytesSetor), Nome(), nome);
}

}  // namespace tessivar
