#include "pfs/pastas/IndiceNomes.h"

#include <utility>

namespace tessivar {

uint32_t IndiceNomes::Hash(std::string_view nome) {
    // FNV-1a: names are short, and nothing depends on the order it gives.
    uint32_t h = 2166136261u;
    for (char c : nome) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

void IndiceNomes::Limpar() {
    vagas_.clear();
    quantidade_ = 0;
}

void IndiceNomes::Colocar(Vaga v) {
    size_t i = v.hash & Mascara();
    while (vagas_[i].posicaoMais1 != 0) i = (i + 1) & Mascara();
    vagas_[i] = v;
}

void IndiceNomes::Crescer() {
    std::vector<Vaga> antigas(vagas_.empty() ? 16 : vagas_.size() * 2);
    std::swap(antigas, vagas_);
    for (const Vaga& v : antigas)
        if (v.posicaoMais1 != 0) Colocar(v);
}

void IndiceNomes::Inserir(std::string_view nome, uint32_t posicao) {
    if ((quantidade_ + 1) * 2 > vagas_.size()) Crescer();
    Colocar({Hash(nome), posicao + 1});
    ++quantidade_;
}

void IndiceNomes::Remover(std::string_view nome, uint32_t posicao) {
    if (vagas_.empty()) return;
    size_t i = Hash(nome) & Mascara();
    while (vagas_[i].posicaoMais1 != posicao + 1) {
        if (vagas_[i].posicaoMais1 == 0) return;
        i = (i + 1) & Mascara();
    }
    // Linear probing without tombstones: the slots after the hole that would no longer be found
    // from their home slot move back into it.
    size_t buraco = i;
    for (size_t j = (i + 1) & Mascara(); vagas_[j].posicaoMais1 != 0; j = (j + 1) & Mascara()) {
        const size_t casa = vagas_[j].hash & Mascara();
        // Whether `casa` lies cyclically in (buraco, j]: then the slot is still found from it.
        const bool alcancavel = buraco <= j ? buraco < casa && casa <= j : buraco < casa || casa <= j;
        if (alcancavel) continue;
        vagas_[buraco] = vagas_[j];
        buraco = j;
    }
    vagas_[buraco] = {};
    --quantidade_;
}

bool IndiceNomes::Primeira(std::string_view nome, const NomeEm& nomeEm, uint32_t& posicao) const {
    if (vagas_.empty()) return false;
    const uint32_t h = Hash(nome);
    bool achou = false;
    for (size_t i = h & Mascara(); vagas_[i].posicaoMais1 != 0; i = (i + 1) & Mascara()) {
        const Vaga& v = vagas_[i];
        const uint32_t p = v.posicaoMais1 - 1;
        if (v.hash != h || (achou && p >= posicao) || nomeEm(p) != nome) continue;
        posicao = p;
        achou = true;
    }
    return achou;
}

}  // namespace tessivar
