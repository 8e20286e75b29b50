#include "pfs/TParticao.h"

#include <fmt/format.h>

#include "disk/ApaHeader.h"
#include "disk/Permissoes.h"
#include "pfs/ConferenciaEscrita.h"
#include "pfs/PosseZonas.h"
#include "pfs/TFPS_Bitmap.h"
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
        if (bytes == 0 || inicio > disco || bytes > disco - inicio) return sub;
    }
    return std::nullopt;
}

uint64_t TParticao::TamanhoTotal() const {
    uint64_t total = Comprimento;
    for (int k = 1; k <= QtdSub; ++k) total += uint64_t{SubParticoes[k].setores} * 512;
    return total;
}

PosseZonas* TParticao::Posse() {
    if (estado_ != EstadoParticao::Montada || conferencia_ == Conferencia::Dispensada || HDD.SomenteLeitura() ||
        !Bitmaps[0])
        return nullptr;
    if (!posse_) {
        posse_ = std::make_unique<PosseZonas>(*this);
        posse_->Estrutura();
        // The structures may already disagree with the bitmap: the partition is then read-only.
        if (estado_ != EstadoParticao::Montada) return nullptr;
    }
    return posse_.get();
}

void TParticao::DispensarConferencia() {
    conferencia_ = Conferencia::Dispensada;
}

void TParticao::RefazerConferencia() {
    conferencia_ = Conferencia::Pendente;
    posse_.reset();
    for (auto& b : Bitmaps)
        if (b) b->EsquecerPosse();
}

void TParticao::Conferir() {
    conferencia_ = Conferencia::Feita;
    if (Status s = ConferirEstruturas(*this); !s)
        DefinirEstado(EstadoParticao::SomenteLeitura,
                      fmt::format("suas estruturas não puderam ser conferidas antes da alteração ({}); nada "
                                  "será gravado nela",
                                  s.falha().texto));
}

Status TParticao::Alteravel() {
    if (conferencia_ == Conferencia::Pendente && estado_ == EstadoParticao::Montada && Raiz &&
        !HDD.SomenteLeitura())
        Conferir();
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
    const std::string nome = NomeParticao(novoNome);
    if (nome.empty()) return Ok();
    if (const std::string motivo = MotivoRecusa(*this, Mudanca::Renomear); !motivo.empty())
        return Relatar(
            Falha{fmt::format("A partição {} não pode ser renomeada: {}", Nome, motivo), Codigo::Recusado});
    TS_PROPAGAR(HDD.PodeAlterarMapa());
    // A partition with pending changes is left as it is; one that does not mount may be renamed.
    if (Estado() == EstadoParticao::SomenteLeitura) TS_PROPAGAR(PodeAlterar());
    return HDD.RenomearNoMapa(static_cast<uint32_t>(Inicio / kBytesSetor), Nome, nome);
}

}  // namespace tessivar
