/*
 * Numbers the reads, writes and flushes it receives and, at a chosen number, fails a transfer or
 * starts dropping writes; once cut, valid writes and flushes report success without reaching the
 * base.
 */
#include "disk/DispositivoFalho.h"

namespace tessivar {

Status DispositivoFalho::LerSetores(uint64_t posicao, std::span<std::byte> destino) {
    ++leituras_;
    if (falharLeitura_ != 0 && leituras_ == falharLeitura_)
        return Falha(Codigo::LeituraFalhou).Arquivo(Nome()).Posicao(posicao).Erro(EIO);
    return base_.LerSetores(posicao, destino);
}

Status DispositivoFalho::GravarSetores(uint64_t posicao, std::span<const std::byte> origem) {
    // Checked before counting, so a refused write takes no number.
    TS_PROPAGAR(VerificarTransferencia(Operacao::Gravacao, posicao, origem.size()));
    ++gravacoes_;
    if (falharGravacao_ != 0 && gravacoes_ == falharGravacao_)
        return Falha(Codigo::GravacaoFalhou).Arquivo(Nome()).Posicao(posicao).Erro(EIO);
    // With 3, writes 1 to 3 pass and write 4 is the first lost.
    if (cortarAposGravacao_ != 0 && gravacoes_ > cortarAposGravacao_) cortado_ = true;
    if (cortado_) return Ok();  // lost, as in a power cut
    return base_.GravarSetores(posicao, origem);
}

Status DispositivoFalho::Descarregar() {
    ++descargas_;
    if (cortado_) return Ok();
    Status s = base_.Descarregar();
    // Set after the base has flushed, so the chosen flush itself still counts.
    if (cortarAposDescarga_ != 0 && descargas_ >= cortarAposDescarga_) cortado_ = true;
    return s;
}

}  // namespace tessivar
