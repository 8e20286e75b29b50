// The walk of a partition's folders from its root, checking each inode and folder on the way.
#include "checker/VerificadorArvore.h"

#include <map>
#include <memory>

#include "checker/Achados.h"
#include "checker/VerificadorColeta.h"
#include "checker/VerificadorInode.h"
#include "checker/VerificadorZonas.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/RegistrosPasta.h"
#include "pfs/registros/ValidacaoPasta.h"
#include "pfs/zonas/LeituraInodes.h"

namespace tessivar {

namespace {

constexpr size_t kMaxTextoCaminho = 1024;  // longer paths are shown by their end

// A name on the way down from the root: its folder's node and its record's name.
struct No {
    // Index of the folder's node in Nos, or -1 for the root. A parent is pushed before its
    // children, so this is smaller than the node's own index and a climb through it ends.
    int pai;
    std::string nome;
};
// Every name met on the walk; owners of zones keep it, to name their paths when asked.
using Nos = std::vector<No>;

bool EhPonto(const RegistroPasta& reg) {
    return reg.nome == "." || reg.nome == "..";
}

// The inodes of a folder's entries ("." and ".." left out), read in disk order.
std::vector<LocalInode> LocaisDasEntradas(const std::vector<RegistroPasta>& regs) {
    // One item for each entry that is not a dot, in record order; VerificarPasta relies on this to
    // match each entry with its block.
    std::vector<LocalInode> locais;
    for (const RegistroPasta& reg : regs)
        if (!EhPonto(reg)) locais.push_back({reg.inode, reg.sub});
    return locais;
}

// Climbs from the node to the root, putting each name in front: with node 1 "a" under the root and
// node 2 "b" under node 1, node 2 gives "/b", then "/a/b". The climb stops once the text passes
// kMaxTextoCaminho.
std::string Caminho(const Nos& nos, int no) {
    if (no == 0) return "/";
    std::string r;
    for (int i = no; i > 0 && r.size() <= kMaxTextoCaminho; i = nos[static_cast<size_t>(i)].pai)
        r = "/" + nos[static_cast<size_t>(i)].nome + r;
    if (r.size() > kMaxTextoCaminho) r = "…" + r.substr(r.size() - kMaxTextoCaminho);
    return r;
}

// Depth-first walk over a stack of its own, not by recursion. Each entry becomes a node in nos_;
// an inode named for the first time is checked, claimed in the zone map and, if it is a folder,
// stacked.
class Caminhada {
  public:
    Caminhada(TParticao& p, MapaZonas& zonas, Coleta& c, ObservadorVerificacao* o)
        : p_(p), zonas_(zonas), c_(c), o_(o) {}

    void Executar(uint32_t zona, uint8_t sub) {
        nos_->push_back({-1, ""});
        // Marks the root as already met, so an entry further down that names it is reported as a
        // repeat and not walked again.
        vistos_[{sub, zona}] = 0;
        auto raiz = VerificarInode(p_, zona, sub, Onde(0), c_);
        if (!raiz) return;
        Reivindicar(0, *raiz);
        if (TipoDe(raiz->inode) != TipoEntrada::Pasta) {
            c_.Adicionar(Regra::InodeTipo, Onde(0), Falha(Codigo::InodeRaizNaoEhPasta));
            return;
        }
        pilha_.push_back({0, zona, sub, zona, sub, std::move(*raiz)});
        while (!pilha_.empty()) {
            // Moved out before the call because VerificarPasta pushes subfolders to pilha_, which
            // may move its elements and leave a reference into it dangling.
            Pasta pasta = std::move(pilha_.back());
            pilha_.pop_back();
            VerificarPasta(pasta);
        }
    }

  private:
    // A folder still to be read.
    struct Pasta {
        int no;
        uint32_t zona;
        uint8_t sub;
        uint32_t zonaPai;
        uint8_t subPai;
        InodeVerificado inode;
    };

    std::string Caminho(int no) const { return tessivar::Caminho(*nos_, no); }
    Lugar Onde(int no) const { return Lugar::DoCaminho(p_.Nome(), Caminho(no)); }

    // Registers up to three owners for one inode (its own zone, its data, its extra descriptors),
    // so that a clash can name the part as well as the path.
    void Reivindicar(int no, const InodeVerificado& i) {
        const LocalInode local{i.inode.location.zone, i.inode.location.sub};
        auto dono = [&](Parte parte) {
            // The path is not built here: the lambda keeps the node's number and a share of nos_,
            // so it still works when the map asks for it after the walk object is gone.
            return zonas_.NovoDono(
                [nos = nos_, no, parte] {
                    return MapaZonas::Descricao{parte, tessivar::Caminho(*nos, no)};
                },
                {parte, local});
        };
        zonas_.Reivindicar(dono(Parte::Inode), PfsSegment::De(local.zona, local.sub, 1), c_);
        if (!i.dados.empty()) {
            const MapaZonas::Dono d = dono(Parte::Dados);
            for (const PfsSegment& s : i.dados) zonas_.Reivindicar(d, s, c_);
        }
        if (!i.descritores.empty()) {
            const MapaZonas::Dono d = dono(Parte::Descritor);
            for (const PfsSegment& s : i.descritores) zonas_.Reivindicar(d, s, c_);
        }
    }

    // The folder's data over its runs: its size rounded up to whole sectors, as far as the runs go.
    std::optional<std::vector<std::byte>> LerDados(const Pasta& pasta) {
        const uint64_t tamanho = pasta.inode.inode.size;
        if (tamanho > kMaxBytesPasta) {
            c_.Adicionar(Regra::PastaTamanho, Onde(pasta.no),
                         Falha(Codigo::PastaGrandeDemaisLida).Bytes(tamanho));
            return std::nullopt;
        }
        std::vector<std::byte> dados;
        // The smaller limit wins: with 512-byte sectors a size of 700 asks for 1024 bytes, but
        // runs that hold less give only what they hold.
        uint64_t resta = std::min(ArredondarPara(tamanho, kBytesSetor), pasta.inode.zonasDados * kBytesZona);
        for (const PfsSegment& run : pasta.inode.dados) {
            if (resta == 0) break;
            const uint64_t n = std::min<uint64_t>(resta, uint64_t{run.count} * kBytesZona);
            const size_t antes = dados.size();
            dados.resize(antes + n);
            if (auto s =
                    p_.LerPedaco(run.sub, uint64_t{run.zone} * kBytesZona, std::span(dados).subspan(antes));
                !s) {
                // One unreadable run also drops the bytes already read; VerificarPasta then stops,
                // and none of the folder's entries are walked.
                c_.Adicionar(Regra::PastaRegistro, Onde(pasta.no),
                             Falha(Codigo::DadosDaPastaIlegiveis).Causa(s.falha()));
                return std::nullopt;
            }
            resta -= n;
        }
        return dados;
    }

    // "." names the folder itself and ".." its parent (the root's is the root).
    void VerificarPontos(const Pasta& pasta, const std::vector<RegistroPasta>& regs) {
        Violacoes v;
        ValidarPontos(regs, {pasta.zona, pasta.sub, pasta.zonaPai, pasta.subPai}, v);
        c_.Adicionar(v, Onde(pasta.no));
        // The finding itself comes from ValidarPontos; this test only serves the observer, and
        // needs a second record that is really named "..".
        const bool paiErrado = regs.size() > 1 && regs[1].nome == ".." &&
                               (regs[1].inode != pasta.zonaPai || regs[1].sub != pasta.subPai);
        if (o_ && paiErrado)
            o_->PaiErrado({pasta.zona, pasta.sub}, {pasta.zonaPai, pasta.subPai}, Onde(pasta.no));
    }

    void VerificarPasta(const Pasta& pasta) {
        auto dados = LerDados(pasta);
        if (!dados) {
            if (o_) o_->PastaIncompleta({pasta.zona, pasta.sub}, Onde(pasta.no));
            return;
        }
        const LeituraPasta leitura = AnalisarPasta(*dados);
        if (o_ && !leitura.problemas.empty()) o_->PastaIncompleta({pasta.zona, pasta.sub}, Onde(pasta.no));
        for (const Falha& problema : leitura.problemas)
            c_.Adicionar(Regra::PastaRegistro, Onde(pasta.no), problema);
        VerificarPontos(pasta, leitura.registros);
        LeitorInodes inodes(p_, LocaisDasEntradas(leitura.registros));
        // Counts only the entries LocaisDasEntradas lists: for ".", "..", "a", "b" the entry "a"
        // has i = 2 but block 0, and "b" has i = 3 but block 1.
        size_t lidos = 0;
        for (size_t i = 0; i < leitura.registros.size(); ++i) {
            const RegistroPasta& reg = leitura.registros[i];
            const bool ponto = EhPonto(reg);
            // VerificarPontos has judged the first two places; a dot name from the third record on
            // is reported below and not followed.
            if (ponto && i < 2) continue;
            if (ponto) {
                c_.Adicionar(Regra::PastaPontos, Onde(pasta.no),
                             Falha(Codigo::PontoForaDoInicio).Nome(reg.nome));
                continue;
            }
            // Entrada has to stay on the left of the &&, as it does the walking even without an
            // observer. It pushes one node whatever it returns, so the last node is this record's.
            if (!Entrada(pasta, reg, inodes.Bloco(lidos++)) && o_)
                o_->RegistroInconfiavel({pasta.zona, pasta.sub}, leitura.posicoes[i],
                                        Onde(static_cast<int>(nos_->size()) - 1));
        }
        for (const auto& [nome, vezes] : NomesRepetidos(leitura.registros)) {
            c_.Adicionar(Regra::PastaNomeDuplicado, Onde(pasta.no),
                         Falha(Codigo::NomeRepetido).Nome(nome).Quantidade(vezes));
            if (o_) o_->NomeRepetido({pasta.zona, pasta.sub}, nome, Onde(pasta.no));
        }
    }

    void VerificarRegistro(int no, const RegistroPasta& reg, const PfsInode& inode) {
        Violacoes v;
        ValidarRegistroPasta(reg, &inode, v);
        c_.Adicionar(v, Onde(no));
    }

    // False when the record names an inode that cannot be trusted.
    bool Entrada(const Pasta& pasta, const RegistroPasta& reg, const BlocoInode& lido) {
        const int no = static_cast<int>(nos_->size());
        nos_->push_back({pasta.no, reg.nome});
        // An inode met before goes no further: claiming its zones again would report them as owned
        // twice, and stacking a folder again could make the walk loop. False is kept for an inode
        // that fails its check.
        const auto [visto, novo] = vistos_.try_emplace({reg.sub, reg.inode}, no);
        if (!novo) {
            c_.Adicionar(
                Regra::ZonaDupla, Onde(no),
                Falha(Codigo::InodeJaNomeado).Zona(reg.inode).Sub(reg.sub).Caminho(Caminho(visto->second)));
            return true;
        }
        auto inode = VerificarInodeLido(p_, reg.inode, reg.sub, Onde(no), c_, lido);
        if (!inode) return false;
        VerificarRegistro(no, reg, inode->inode);
        // Has to come before the push below, which moves the inode's runs away.
        Reivindicar(no, *inode);
        if (TipoDe(inode->inode) == TipoEntrada::Pasta)
            pilha_.push_back({no, reg.inode, reg.sub, pasta.zona, pasta.sub, std::move(*inode)});
        return true;
    }

    TParticao& p_;
    MapaZonas& zonas_;
    Coleta& c_;
    ObservadorVerificacao* o_;
    std::shared_ptr<Nos> nos_ = std::make_shared<Nos>();
    std::map<std::pair<uint8_t, uint32_t>, int> vistos_;
    std::vector<Pasta> pilha_;
};

}  // namespace

void VerificarArvore(TParticao& p, uint32_t zona, uint8_t sub, MapaZonas& zonas, Coleta& c,
                     ObservadorVerificacao* observador) {
    // The observer is attached only for the walk, so the map, which outlives it, is left with no
    // pointer to it.
    zonas.Observar(observador);
    Caminhada(p, zonas, c, observador).Executar(zona, sub);
    zonas.Observar(nullptr);
}

}  // namespace tessivar
