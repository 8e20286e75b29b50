/*
 * Keeps one object per folder, keyed by sub-partition and zone, and reads it on demand. Forgetting
 * a folder only marks its entry, and the next Obter reads it again into the same object. Reference
 * counts are built by walking the tree from the root, then adjusted by Contar until dropped.
 */
#include "pfs/pastas/PastasMontadas.h"

#include <set>
#include <vector>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"

namespace tessivar {

Resultado<PastaMontada*> PastasMontadas::Obter(TParticao& p, uint32_t zona, uint8_t sub) {
    // Creates an empty entry when there is none; a failed first read erases it again.
    Entrada& e = pastas_[{sub, zona}];
    if (e.pasta && e.valida) return e.pasta.get();
    auto lida = PastaMontada::Ler(p, zona, sub);
    if (!lida) {
        if (!e.pasta) pastas_.erase({sub, zona});
        return lida.falha();
    }
    // Moves the contents into the old object, so pointers handed out earlier see the new data.
    if (e.pasta)
        *e.pasta = std::move(**lida);
    else
        e.pasta = std::move(*lida);
    e.valida = true;
    return e.pasta.get();
}

void PastasMontadas::Esquecer(uint32_t zona, uint8_t sub) {
    if (auto it = pastas_.find({sub, zona}); it != pastas_.end()) it->second.valida = false;
}

void PastasMontadas::Descartar() {
    for (auto& [chave, e] : pastas_) e.valida = false;
    referencias_.reset();
}

Status PastasMontadas::Recontar(TParticao& p) {
    if (!p.Raiz()) return Falha(Codigo::ParticaoNaoMontada).Particao(p.Nome());
    std::map<Chave, uint32_t> contagem;
    // Marks folders when queued, so records that form a loop cannot keep the walk going.
    std::set<Chave> vistas{{p.Raiz()->SubParticao, p.Raiz()->Inode}};
    std::vector<Chave> aVisitar{{p.Raiz()->SubParticao, p.Raiz()->Inode}};
    // Each folder once, whatever the number of records that lead to it. A folder that cannot be
    // read adds nothing: what it holds cannot be reached either.
    while (!aVisitar.empty()) {
        const Chave c = aVisitar.back();
        aVisitar.pop_back();
        auto pasta = Obter(p, c.second, c.first);
        if (!pasta) continue;
        for (const RegistroNaPasta& r : (*pasta)->Registros()) {
            if (r.reg.nome == "." || r.reg.nome == "..") continue;
            const Chave alvo{r.reg.sub, r.reg.inode};
            // Counted before the visit check: a folder named by two records counts 2 but is walked
            // once.
            ++contagem[alvo];
            if (r.reg.kind == kKindPasta && vistas.insert(alvo).second) aVisitar.push_back(alvo);
        }
    }
    // Stored only once the walk is complete.
    referencias_ = std::move(contagem);
    return Ok();
}

Resultado<uint32_t> PastasMontadas::Referencias(TParticao& p, uint32_t zona, uint8_t sub) {
    if (!referencias_) TS_PROPAGAR(Recontar(p));
    const auto it = referencias_->find({sub, zona});
    return it == referencias_->end() ? 0u : it->second;
}

void PastasMontadas::Contar(uint32_t zona, uint8_t sub, int delta) {
    if (!referencias_) return;
    uint32_t& n = (*referencias_)[{sub, zona}];
    // A count of 0 stays 0 when lowered; 3 with -1 gives 2.
    n = delta < 0 && n == 0 ? 0 : static_cast<uint32_t>(static_cast<int64_t>(n) + delta);
}

}  // namespace tessivar
