#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace tessivar {

// The names of a folder's records, for finding a record by its name: an open-addressing table of
// the records' positions in the folder's data, 8 bytes a slot and at least half of them empty.
// Names are not copied: a search asks the folder for the name at a position. A name may be held
// by several records (a damaged folder).
class IndiceNomes {
  public:
    // The name of the record at a position of the folder's data.
    using NomeEm = std::function<std::string_view(uint32_t posicao)>;

    void Limpar();
    void Inserir(std::string_view nome, uint32_t posicao);
    // Removes the record at `posicao`, whose name is `nome`; nothing when it is not held.
    void Remover(std::string_view nome, uint32_t posicao);
    // The lowest position of a record of that name; false when there is none.
    bool Primeira(std::string_view nome, const NomeEm& nomeEm, uint32_t& posicao) const;
    size_t Quantidade() const { return quantidade_; }

  private:
    struct Vaga {
        uint32_t hash = 0;
        uint32_t posicaoMais1 = 0;  // 0: empty
    };
    static uint32_t Hash(std::string_view nome);
    size_t Mascara() const { return vagas_.size() - 1; }
    void Crescer();
    void Colocar(Vaga v);

    std::vector<Vaga> vagas_;
    size_t quantidade_ = 0;
};

}  // namespace tessivar
