// The index of a folder's names against a plain multimap, through inserts and removals in any
// order, with names held by several records and the removals that shift slots back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pfs/pastas/IndiceNomes.h"

using namespace tessivar;

namespace {

TEST(IndiceNomes, ComoUmMultimapaEmQualquerOrdem) {
    std::mt19937 g(3);
    // Positions stand for records; each has a name drawn from a few, so that names repeat and
    // hashes crowd the table.
    std::vector<std::string> nomeDe(4000);
    for (auto& n : nomeDe) n = "n" + std::to_string(std::uniform_int_distribution<int>(0, 700)(g));
    const IndiceNomes::NomeEm nomeEm = [&](uint32_t p) { return std::string_view(nomeDe[p]); };
    IndiceNomes indice;
    std::multimap<std::string, uint32_t> referencia;
    std::vector<uint32_t> dentro;
    std::vector<bool> esta(nomeDe.size());
    for (int passo = 0; passo < 20000; ++passo) {
        const bool inserir = dentro.empty() || std::uniform_int_distribution<int>(0, 2)(g) > 0;
        if (inserir && dentro.size() < nomeDe.size()) {
            uint32_t p;
            do p = std::uniform_int_distribution<uint32_t>(0, 3999)(g);
            while (esta[p]);
            esta[p] = true;
            indice.Inserir(nomeDe[p], p);
            referencia.emplace(nomeDe[p], p);
            dentro.push_back(p);
        } else {
            const size_t k = std::uniform_int_distribution<size_t>(0, dentro.size() - 1)(g);
            const uint32_t p = dentro[k];
            indice.Remover(nomeDe[p], p);
            for (auto [de, ate] = referencia.equal_range(nomeDe[p]); de != ate; ++de)
                if (de->second == p) {
                    referencia.erase(de);
                    break;
                }
            esta[p] = false;
            dentro[k] = dentro.back();
            dentro.pop_back();
        }
        ASSERT_EQ(indice.Quantidade(), referencia.size());
        if (passo % 499 != 0) continue;
        for (int nome = 0; nome <= 700; ++nome) {
            const std::string n = "n" + std::to_string(nome);
            auto [de, ate] = referencia.equal_range(n);
            uint32_t menor = UINT32_MAX;
            for (auto it = de; it != ate; ++it) menor = std::min(menor, it->second);
            uint32_t achada = 0;
            const bool achou = indice.Primeira(n, nomeEm, achada);
            ASSERT_EQ(achou, de != ate) << n << " no passo " << passo;
            if (achou) {
                ASSERT_EQ(achada, menor) << n << " no passo " << passo;
            }
        }
    }
    // A position not held, and a name never held.
    uint32_t p = 0;
    indice.Remover("nenhum", 12345);
    EXPECT_FALSE(indice.Primeira("nenhum", nomeEm, p));
}

}  // namespace
