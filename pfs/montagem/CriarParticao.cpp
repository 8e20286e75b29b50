// Creating a partition and initialising a disk: the pieces placed by the console's rules, each
// with an empty file system.
#include <array>
#include <cstring>

#include "disk/NomesParticao.h"
#include "disk/NovaImagem.h"
#include "pfs/montagem/Formato.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Layout.h"

namespace tessivar {

namespace {

// The console's own partitions, as it makes them on every disk it initialises.
struct ParticaoDoConsole {
    const char* nome;
    int64_t bytes;
};
constexpr std::array<ParticaoDoConsole, 4> kParticoesDoConsole = {{{"__net", 128ll << 20},
                                                                   {"__system", 256ll << 20},
                                                                   {"__sysconf", 512ll << 20},
                                                                   {"__common", 1024ll << 20}}};

// Writes the new partition in an order that leaves the disk readable after any cut: the areas of
// its pieces first (no header names them yet; the superblock's zone is cleared, as the console
// clears two sectors at 8 and at 8192 of a main piece), then the headers one by one, and last the
// superblocks. Cut short, the map holds a partition without a file system, which Formatar or
// RemoverParticao take care of.
Status GravarParticao(THDD& hdd, const PlanoParticao& plano) {
    std::vector<uint64_t> bytes;
    for (const PedacoApa& p : plano.pedacos) bytes.push_back(uint64_t{p.setores} * kBytesSetor);
    const EscritasFormato e = PlanejarFormato(bytes, PfsTimeAgora());
    auto gravar = [&](const BlocoFormato& b) {
        return hdd.GravarSetores(uint64_t{plano.pedacos[b.sub].inicio} * kBytesSetor + b.deslocamento,
                                 b.bytes);
    };
    const std::array<std::byte, 2 * kBytesSetor> zeros{};
    TS_PROPAGAR(hdd.GravarSetores((uint64_t{plano.pedacos[0].inicio} + 8) * kBytesSetor, zeros));
    for (const BlocoFormato& b : e.corpo) TS_PROPAGAR(gravar(b));
    TS_PROPAGAR(hdd.Descarregar());
    TS_PROPAGAR(hdd.GravarCabecalhos(plano.cabecalhos));
    for (const BlocoFormato& b : e.superblocos) {
        TS_PROPAGAR(gravar(b));
        TS_PROPAGAR(hdd.Descarregar());
    }
    return Ok();
}

}  // namespace

Status THDD::CriarParticao(const std::string& nome, int64_t tamanho, TipoParticao tipo) {
    const ExclusaoDisco exclusao(*this);
    // An empty name asks for nothing: the window reloads without a message.
    if (nome.empty()) return Falha(Codigo::ParticaoSemNome);
    const auto preparado = PrepararNomeParticao(nome, tipo);
    if (!preparado) {
        Falha f = EmContexto(std::move(Contexto(Etapa::CriarParticao).Particao(nome)), preparado.falha());
        f.particao = nome;
        return Relatar(std::move(f));
    }
    return Colocar(preparado->nome, tamanho, kApaTipoPfs,
                   [this](const PlanoParticao& plano) { return GravarParticao(*this, plano); });
}

Status THDD::Inicializar() {
    const ExclusaoDisco exclusao(*this);
    if (!Aberto()) return Relatar(Falha(Codigo::DiscoFechado));
    TS_PROPAGAR(PodeAlterarMapa());
    if (auto s = VerificarTamanhoInicializavel(Tamanho()); !s)
        return Relatar(EmContexto(std::move(Contexto(Etapa::NaoInicializado).Arquivo(caminho_)), s.falha()));
    if (auto s = EscreverMapaVazio(*DispositivoAberto(), PfsTimeAgora()); !s)
        return Relatar(EmContexto(std::move(Contexto(Etapa::Inicializando).Arquivo(caminho_)), s.falha()));
    for (const ParticaoDoConsole& p : kParticoesDoConsole)
        TS_PROPAGAR(Colocar(p.nome, p.bytes, kApaTipoPfs,
                            [this](const PlanoParticao& plano) { return GravarParticao(*this, plano); }));
    particoes_.clear();
    recusa_ = RecusaAbertura::Nenhuma;
    return LerMapa();
}

}  // namespace tessivar
