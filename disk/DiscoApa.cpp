/*
 * Opens a disk or image and keeps its device, passing sector reads and writes to it while holding
 * the disk's lock. Both ways of opening meet in AbrirAberto, which stores the device before the
 * map is read through it. The reason kept in motivoSomenteLeitura_ is what makes the disk
 * read-only: raw writes and map changes both consult it. A new partition is first planned on a map
 * in memory, and the caller's function then writes the plan.
 */
#include "disk/DiscoApa.h"

#include "disk/Setor0.h"
#include "disk/ValidacaoApa.h"

namespace tessivar {

DiscoApa::DiscoApa(Relator& relator) : relator_(relator) {}

DiscoApa::~DiscoApa() = default;

Falha DiscoApa::Relatar(Falha f) {
    if (f.ClasseDaFalha() != Classe::Cancelado) relator_.Falhou(f);
    return f;
}

Status DiscoApa::Abrir(const std::string& caminho, Acesso acesso, LeituraMapa mapa) {
    const ExclusaoDisco exclusao(*this);
    // Thrown before any member is assigned, so the disk already open keeps its device, path and
    // state.
    if (dispositivo_) throw ErroProcesso(Falha(Codigo::DispositivoJaAberto));
    auto aberto = DispositivoArquivo::Abrir(caminho, acesso);
    if (!aberto) {
        Falha f = EmContexto(std::move(Contexto(Etapa::AbrindoDisco).Arquivo(caminho)), aberto.falha());
        if (f.arquivo.empty()) f.arquivo = caminho;
        return Relatar(std::move(f));
    }
    // Asked before the device is moved into AbrirAberto, since the pointer in aberto is null after
    // that.
    const Midia midia = (*aberto)->EhDispositivoBloco() ? Midia::Fisico : Midia::Imagem;
    caminho_ = caminho;
    return AbrirAberto(std::move(*aberto), midia, acesso, mapa);
}

Status DiscoApa::AbrirDispositivo(std::unique_ptr<Dispositivo> dispositivo, Midia midia, Acesso acesso,
                                  LeituraMapa mapa) {
    const ExclusaoDisco exclusao(*this);
    if (dispositivo_) throw ErroProcesso(Falha(Codigo::DispositivoJaAberto));
    caminho_ = dispositivo->Nome();
    return AbrirAberto(std::move(dispositivo), midia, acesso, mapa);
}

// The caller holds the lock and has set caminho_, which the read-only reason quotes. That reason
// and the refusal are reset before the map is read, so nothing from an earlier opening survives
// into this one.
Status DiscoApa::AbrirAberto(std::unique_ptr<Dispositivo> dispositivo, Midia midia, Acesso acesso,
                             LeituraMapa mapa) {
    dispositivo_ = std::move(dispositivo);
    midia_ = midia;
    motivoSomenteLeitura_.reset();
    if (acesso == Acesso::SomenteLeitura)
        motivoSomenteLeitura_ = Falha(Codigo::AbertoSomenteLeitura).Arquivo(caminho_);
    recusa_ = RecusaAbertura::Nenhuma;
    // The log of header writes is skipped along with the map, so pending entries do not make a
    // disk opened this way read-only.
    if (mapa == LeituraMapa::Ignorar) return Ok();
    TS_PROPAGAR(LerMapa());
    VerificarDiarioApa();
    return Ok();
}

// Releases the device alone; the path and the read-only reason keep their values until the next
// opening.
void DiscoApa::Fechar() {
    const ExclusaoDisco exclusao(*this);
    dispositivo_.reset();
}

Status DiscoApa::LerSetores(uint64_t posicao, std::span<std::byte> destino) {
    const ExclusaoDisco exclusao(*this);
    if (!dispositivo_) return Falha(Codigo::DiscoFechado);
    return dispositivo_->LerSetores(posicao, destino);
}

Status DiscoApa::GravarSetores(uint64_t posicao, std::span<const std::byte> origem) {
    const ExclusaoDisco exclusao(*this);
    if (!dispositivo_) return Falha(Codigo::DiscoFechado);
    if (SomenteLeitura()) return *motivoSomenteLeitura_;
    return dispositivo_->GravarSetores(posicao, origem);
}

Status DiscoApa::Descarregar() {
    const ExclusaoDisco exclusao(*this);
    if (!dispositivo_) return Falha(Codigo::DiscoFechado);
    return dispositivo_->Descarregar();
}

// Reads just the atomic flag and takes no lock, so it does not wait for a call running on another
// thread.
Status DiscoApa::VerificarInterrupcao() const {
    if (Interrompido()) return Falha(Codigo::Cancelado);
    return Ok();
}

Resultado<uint64_t> DiscoApa::CopiarParaArquivo(uint64_t posicao, uint64_t bytes, int fdDestino) {
    const ExclusaoDisco exclusao(*this);
    if (!dispositivo_) return Falha(Codigo::DiscoFechado);
    return dispositivo_->CopiarParaArquivo(posicao, bytes, fdDestino);
}

void DiscoApa::Antecipar(uint64_t posicao, uint64_t bytes) {
    const ExclusaoDisco exclusao(*this);
    if (dispositivo_) dispositivo_->Antecipar(posicao, bytes);
}

// Unlike GravarSetores, which returns the bare reason, this reports the refusal, so the user sees
// it before any planning starts.
Status DiscoApa::PodeAlterarMapa() {
    if (!SomenteLeitura()) return Ok();
    return Relatar(EmContexto(Contexto(Etapa::AlterandoMapa), *motivoSomenteLeitura_));
}

void DiscoApa::VerificarDiarioApa() {
    // The console keeps a log of header writes at sector 8; entries there mean it lost power
    // mid-write and will copy them back over the headers at its next start.
    std::array<std::byte, kBytesSetor> setor{};
    if (!LerSetores(uint64_t{kSetorDiarioApa} * kBytesSetor, setor)) return;
    const uint32_t quantidade = EntradasPendentesDiarioApa(setor);
    // A disk opened read-only keeps its first reason and gets no warning, since nothing will be
    // written to it anyway.
    if (quantidade == 0 || SomenteLeitura()) return;
    motivoSomenteLeitura_ = Falha(Codigo::DiarioApaPendente).Arquivo(caminho_).Quantidade(quantidade);
    relator_.Avisou(*motivoSomenteLeitura_);
}

// Walks the chain again at each call instead of using the headers kept at opening, so a plan
// starts from what the disk holds now.
Resultado<MapaApa> DiscoApa::LerMapaApa() {
    const ExclusaoDisco exclusao(*this);
    return MapaApa::De(LerCadeia(), Tamanho() / kBytesSetor, PfsTimeAgora());
}

Status DiscoApa::GravarCabecalhos(const std::vector<GravacaoCabecalho>& cabecalhos) {
    const ExclusaoDisco exclusao(*this);
    for (const GravacaoCabecalho& g : cabecalhos) {
        // The sector is widened to 64 bits before the product: with 512-byte sectors, sector
        // 8388608 lies at byte 4294967296, which 32 bits cannot hold. A failure ends the loop, and
        // the headers already written stay on the disk.
        if (auto s = GravarSetores(uint64_t{g.setor} * kBytesSetor, BytesDe(g.cabecalho)); !s)
            return EmContexto(std::move(Contexto(Etapa::GravandoCabecalhoApa).Setor(g.setor)), s.falha());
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
    // A map that could not be read becomes a failed plan, so both failures share the report below.
    // Planning changes the map in memory, and nothing has reached the disk yet.
    auto plano = mapa ? PlanejarNoMapa(*mapa, nome, tamanho, tipo) : Resultado<PlanoParticao>(mapa.falha());
    if (!plano) {
        Falha f = EmContexto(std::move(Contexto(Etapa::CriarParticao).Particao(nome)), plano.falha());
        f.particao = nome;
        return Relatar(std::move(f));
    }
    // Runs with the lock held; the lock is recursive, so the function may call this disk's own
    // methods from the same thread.
    if (auto s = gravar(*plano); !s) {
        Falha f = EmContexto(std::move(Contexto(Etapa::CriandoParticao).Particao(nome)), s.falha());
        f.particao = nome;
        return Relatar(std::move(f));
    }
    return Ok();
}

}  // namespace tessivar
