#include "disk/DiscoApa.h"

#include <fmt/format.h>

#include "disk/Setor0.h"
#include "disk/ValidacaoApa.h"

namespace tessivar {

DiscoApa::DiscoApa(Relator& relator) : relator_(relator) {}

DiscoApa::~DiscoApa() = default;

std::string TextoTipoApa(uint16_t tipo) {
    if (tipo == kApaTipoPfs) return "PFS";
    if (tipo == kApaTipoJogoHdl) return "jogo HDL";
    return fmt::format("tipo 0x{:04X}", tipo);
}

Falha DiscoApa::Relatar(Falha f) {
    if (f.codigo != Codigo::Cancelado) relator_.Falhou(f);
    return f;
}

Status DiscoApa::Abrir(const std::string& caminho, Acesso acesso, LeituraMapa mapa) {
    const ExclusaoDisco exclusao(*this);
    if (dispositivo_) throw ErroProcesso("Dispositivo já está aberto !");
    auto aberto = DispositivoArquivo::Abrir(caminho, acesso);
    if (!aberto) {
        Falha f = aberto.falha();
        f.texto = "Falha no acesso ao dispositivo !\n" + f.texto;
        f.caminho = caminho;
        return Relatar(std::move(f));
    }
    const Midia midia = (*aberto)->EhDispositivoBloco() ? Midia::Fisico : Midia::Imagem;
    caminho_ = caminho;
    return AbrirAberto(std::move(*aberto), midia, acesso, mapa);
}

Status DiscoApa::AbrirDispositivo(std::unique_ptr<Dispositivo> dispositivo, Midia midia, Acesso acesso,
                                  LeituraMapa mapa) {
    const ExclusaoDisco exclusao(*this);
    if (dispositivo_) throw ErroProcesso("Dispositivo já está aberto !");
    caminho_ = dispositivo->Nome();
    return AbrirAberto(std::move(dispositivo), midia, acesso, mapa);
}

Status DiscoApa::AbrirAberto(std::unique_ptr<Dispositivo> dispositivo, Midia midia, Acesso acesso,
                             LeituraMapa mapa) {
    dispositivo_ = std::move(dispositivo);
    midia_ = midia;
    motivoSomenteLeitura_ =
        acesso == Acesso::SomenteLeitura ? fmt::format("{} foi aberto somente para leitura", caminho_) : "";
    recusa_ = RecusaAbertura::Nenhuma;
    if (mapa == LeituraMapa::Ignorar) return Ok();
    TS_PROPAGAR(LerMapa());
    VerificarDiarioApa();
    return Ok();
}

void DiscoApa::Fechar() {
    const ExclusaoDisco exclusao(*this);
    dispositivo_.reset();
}

Status DiscoApa::LerSetores(uint64_t posicao, std::span<std::byte> destino) {
    const ExclusaoDisco exclusao(*this);
    if (!dispositivo_) return Falha{"o disco não está aberto"};
    return dispositivo_->LerSetores(posicao, destino);
}

Status DiscoApa::GravarSetores(uint64_t posicao, std::span<const std::byte> origem) {
    const ExclusaoDisco exclusao(*this);
    if (!dispositivo_) return Falha{"o disco não está aberto"};
    if (SomenteLeitura()) return Falha{motivoSomenteLeitura_, Codigo::SomenteLeitura};
    return dispositivo_->GravarSetores(posicao, origem);
}

Status DiscoApa::Descarregar() {
    const ExclusaoDisco exclusao(*this);
    if (!dispositivo_) return Falha{"o disco não está aberto"};
    return dispositivo_->Descarregar();
}

Status DiscoApa::VerificarInterrupcao() const {
    if (Interrompido()) return Falha{"operação cancelada", Codigo::Cancelado};
    return Ok();
}

void DiscoApa::Antecipar(uint64_t posicao, uint64_t bytes) {
    const ExclusaoDisco exclusao(*this);
    if (dispositivo_) dispositivo_->Antecipar(posicao, bytes);
}

Status DiscoApa::PodeAlterarMapa() {
    if (!SomenteLeitura()) return Ok();
    return Relatar(
        Falha{"O mapa de partições não pode ser alterado: " + motivoSomenteLeitura_, Codigo::SomenteLeitura});
}

void DiscoApa::VerificarDiarioApa() {
    // The console keeps a log of header writes at sector 8; entries there mean it lost power
    // mid-write and will copy them back over the headers at its next start.
    std::array<std::byte, kBytesSetor> setor{};
    if (!LerSetores(uint64_t{kSetorDiarioApa} * kBytesSetor, setor)) return;
    const uint32_t quantidade = EntradasPendentesDiarioApa(setor);
    if (quantidade == 0 || SomenteLeitura()) return;
    motivoSomenteLeitura_ = fmt::format(
        "o diário APA de {} tem {} entradas pendentes: ligue o disco no console para que ele o "
        "reaplique; nada será gravado neste disco",
        caminho_, quantidade);
    relator_.Aviso(motivoSomenteLeitura_);
}

Resultado<MapaApa> DiscoApa::LerMapaApa() {
    const ExclusaoDisco exclusao(*this);
    return MapaApa::De(LerCadeia(), Tamanho() / kBytesSetor, PfsTimeAgora());
}

Status DiscoApa::GravarCabecalhos(const std::vector<GravacaoCabecalho>& cabecalhos) {
    const ExclusaoDisco exclusao(*this);
    for (const GravacaoCabecalho& g : cabecalhos) {
        if (auto s = GravarSetores(uint64_t{g.setor} * kBytesSetor, BytesDe(g.cabecalho)); !s)
            return EmContexto(fmt::format("gravando o cabeçalho APA do setor {}", g.setor), s.falha());
        TS_PROPAGAR(Descarregar());
    }
    return Ok();
}

}  // namespace tessivar

namespace tessivar {

Status DiscoApa::Colocar(const std::string& nome, int64_t tamanho, uint16_t tipo,
                         const std::function<Status(const PlanoParticao&)>& gravar) {
    const ExclusaoDisco exclusao(*this);
    TS_PROPAGAR(PodeAlterarMapa());
    auto mapa = LerMapaApa();
    auto plano = mapa ? PlanejarNoMapa(*mapa, nome, tamanho, tipo) : Resultado<PlanoParticao>(mapa.falha());
    if (!plano) {
        Falha f = EmContexto(fmt::format("A partição {} não foi criada", nome), plano.falha());
        f.particao = nome;
        return Relatar(std::move(f));
    }
    if (auto s = gravar(*plano); !s) {
        Falha f = EmContexto(fmt::format("criando a partição {}", nome), s.falha());
        f.particao = nome;
        return Relatar(std::move(f));
    }
    return Ok();
}

}  // namespace tessivar
