#include "pfs/pastas/Caminhos.h"

#include <vector>

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Inodes.h"

namespace tessivar {

namespace {
std::vector<std::string> Partes(std::string_view caminho) {
    std::vector<std::string> partes;
    size_t i = 0;
    while (i < caminho.size()) {
        const size_t fim = std::min(caminho.find('/', i), caminho.size());
        if (fim > i) partes.emplace_back(caminho.substr(i, fim - i));
        i = fim + 1;
    }
    return partes;
}
}  // namespace

std::string JuntarCaminho(std::string_view pasta, std::string_view nome) {
    std::string r(pasta);
    if (r.empty() || r.back() != '/') r += '/';
    return r + std::string(nome);
}

std::string NormalizarCaminho(std::string_view caminho) {
    std::string r;
    for (const auto& p : Partes(caminho)) r += "/" + p;
    return r.empty() ? "/" : r;
}

std::pair<std::string, std::string> DividirCaminho(std::string_view caminho) {
    const std::string n = NormalizarCaminho(caminho);
    if (n == "/") return {"/", ""};
    const size_t barra = n.rfind('/');
    return {barra == 0 ? "/" : n.substr(0, barra), n.substr(barra + 1)};
}

namespace {

Contexto NaoPodeSerLida(const TParticao& p, const std::string& caminho) {
    if (caminho == "/") return std::move(Contexto(Etapa::LendoPastaRaiz).Particao(p.Nome()));
    return std::move(Contexto(Etapa::LendoPasta).Caminho(caminho).Particao(p.Nome()));
}

// The folder at `caminho` could not be read as a folder: a record whose inode is of another kind
// is not a folder on the way; anything else says why it could not be read.
Falha PastaIlegivel(TParticao& p, const RegistroPasta& reg, const std::string& caminho, const Falha& f) {
    auto inode = CarregarInode(p, reg.inode, reg.sub);
    if (inode && TipoDe(*inode) != TipoEntrada::Pasta)
        return Falha(Codigo::NaoEhPasta).Caminho(caminho).Particao(p.Nome());
    return EmContexto(NaoPodeSerLida(p, caminho), f);
}

}  // namespace

Resultado<PastaNoCaminho> PastaMontadaEm(TParticao& p, std::string_view caminho) {
    const ExclusaoDisco exclusao(p.Disco());
    if (!p.Raiz()) return Falha(Codigo::ParticaoNaoMontada).Particao(p.Nome());
    PastaNoCaminho r{nullptr, "/", "Root", nullptr};
    auto m = p.Pastas().Obter(p, p.Raiz()->Inode, p.Raiz()->SubParticao);
    if (!m) return EmContexto(NaoPodeSerLida(p, r.caminho), m.falha());
    r.pai = *m;
    // The folders on the way are found by their records.
    for (const auto& parte : Partes(caminho)) {
        auto reg = (*m)->Procurar(parte);
        const std::string proximo = JuntarCaminho(r.caminho, parte);
        if (!reg) return Falha(Codigo::NaoExiste).Caminho(proximo).Particao(p.Nome());
        // A record's kind may be wrong: the inode decides, and only a folder's inode is read as one.
        r.pai = *m;
        m = p.Pastas().Obter(p, reg->reg.inode, reg->reg.sub);
        if (!m) return PastaIlegivel(p, reg->reg, proximo, m.falha());
        r.caminho = proximo;
        r.nome = parte;
    }
    r.pasta = *m;
    return r;
}

Resultado<std::unique_ptr<TPasta>> AbrirPasta(TParticao& p, std::string_view caminho, ModoLeitura modo) {
    const ExclusaoDisco exclusao(p.Disco());
    auto m = PastaMontadaEm(p, caminho);
    if (!m) return m.falha();
    auto pasta = std::make_unique<TPasta>(p, m->pasta->Zona(), m->nome, m->pasta->Sub(), m->caminho);
    pasta->Pai = std::pair{m->pai->Zona(), m->pai->Sub()};
    // The read reported why; the failure keeps it as its cause.
    if (Status s = p.LerPasta(*pasta, modo); !s && pasta->Quantidade() < 2) {
        return EmContexto(NaoPodeSerLida(p, m->caminho), s.falha());
    }
    return pasta;
}

Resultado<EntradaLocalizada> LocalizarEntrada(TParticao& p, std::string_view caminho) {
    const ExclusaoDisco exclusao(p.Disco());
    const auto [pai, nome] = DividirCaminho(caminho);
    if (nome.empty()) return Falha(Codigo::RaizNaoEhEntrada);
    auto pasta = AbrirPasta(p, pai, ModoLeitura::SobDemanda);
    if (!pasta) return pasta.falha();
    TEntrada* e = (*pasta)->Procurar(nome);
    if (!e) return Falha(Codigo::NaoExiste).Caminho((*pasta)->CaminhoDe(nome)).Particao(p.Nome());
    return EntradaLocalizada{std::move(*pasta), e};
}

}  // namespace tessivar
