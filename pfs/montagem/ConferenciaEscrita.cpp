// The walk of a partition's folders before its first change in a session.
#include "pfs/montagem/ConferenciaEscrita.h"

#include <optional>
#include <unordered_set>
#include <vector>

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/ValidacaoSuperbloco.h"
#include "pfs/zonas/LeituraInodes.h"
#include "pfs/zonas/PosseZonas.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

namespace {

// A folder still to be read: its inode and runs, its path.
struct Pasta {
    PfsInode inode;
    SegmentosInode segmentos;
    std::string caminho;
};

class Caminhada {
  public:
    Caminhada(TParticao& p, PosseZonas& posse) : p_(p), posse_(posse) {}

    void Executar(uint32_t zona, uint8_t sub) {
        LeitorInodes raiz(p_, {{zona, sub}});
        Entrar(raiz.Bloco(0), zona, sub, "/");
        while (!pilha_.empty() && !posse_.Desacordo()) {
            Pasta pasta = std::move(pilha_.back());
            pilha_.pop_back();
            Registros(pasta);
        }
    }

  private:
    // A folder's inode, claimed and put on the stack when it is a sound folder's.
    void Entrar(const BlocoInode& lido, uint32_t zona, uint8_t sub, std::string caminho) {
        if (!lido.lugar || !lido.leitura) return;
        Violacoes v;
        if (!ValidarRegistroInode(lido.inode, zona, sub, v) || TipoDe(lido.inode) != TipoEntrada::Pasta)
            return;
        SegmentosValidados s = ValidarSegmentos(p_, lido.inode, v);
        posse_.Inode(lido.inode, s.segmentos, &caminho);
        if (PrimeiraQueImpede(v) || !visitadas_.insert(uint64_t{sub} << 32 | zona).second) return;
        pilha_.push_back({lido.inode, std::move(s.segmentos), std::move(caminho)});
    }

    // Every record's inode zone, then the folders among them.
    void Registros(const Pasta& pasta) {
        if (pasta.inode.size > kMaxBytesPasta) return;
        auto dados = LerBytesPasta(p_, pasta.inode, pasta.segmentos);
        if (!dados) return;  // what lies below cannot be reached, by the console either
        const LeituraPasta leitura = AnalisarPasta(*dados);
        std::vector<LocalInode> pastas;
        std::vector<std::string> caminhos;
        for (const RegistroPasta& reg : leitura.registros) {
            if (reg.nome == "." || reg.nome == ".." || !LugarDeInode(p_, reg.inode, reg.sub)) continue;
            std::string caminho = JuntarCaminho(pasta.caminho, reg.nome);
            posse_.Registro(reg.inode, reg.sub, caminho);
            if (reg.kind != kKindPasta) continue;
            pastas.push_back({reg.inode, reg.sub});
            caminhos.push_back(std::move(caminho));
        }
        LeitorInodes inodes(p_, pastas);
        for (size_t i = 0; i < pastas.size() && !posse_.Desacordo(); ++i)
            Entrar(inodes.Bloco(i), pastas[i].zona, pastas[i].sub, std::move(caminhos[i]));
    }

    TParticao& p_;
    PosseZonas& posse_;
    std::unordered_set<uint64_t> visitadas_;
    std::vector<Pasta> pilha_;
};

}  // namespace

Status ConferirEstruturas(TParticao& p) {
    PosseZonas* posse = p.Posse();
    if (!posse) return Ok();
    std::array<std::byte, 1024> bloco{};
    TS_PROPAGAR(p.LerPedaco(0, uint64_t{Layout::kZonaSuperbloco} * kBytesZona, bloco));
    const auto sb = RegistroDe<PfsSuperblock>(bloco);
    Violacoes v;
    ValidarSuperbloco(p, sb, v);
    if (!v.empty()) {
        posse->Discordar(std::move(Falha(Codigo::PosseSuperbloco).Causa(v.front().achado)));
        return Ok();
    }
    // What the session read before is compared now; what the walk claims, as it comes.
    posse->Comparar();
    Caminhada(p, *posse).Executar(sb.root.zone, sb.root.sub);
    return Ok();
}

PosseZonas* TParticao::Posse() {
    if (estado_ != EstadoParticao::Montada || conferencia_ == Conferencia::Dispensada || Disco().SomenteLeitura() ||
        !Bitmap(0))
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
    for (auto& b : bitmaps_)
        if (b) b->EsquecerPosse();
}

void TParticao::Conferir() {
    conferencia_ = Conferencia::Feita;
    if (Status s = ConferirEstruturas(*this); !s)
        DefinirEstado(EstadoParticao::SomenteLeitura,
                      Falha(Codigo::EstruturasNaoConferidas).Causa(s.falha()));
}

}  // namespace tessivar
