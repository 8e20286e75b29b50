#pragma once

#include <string>
#include <vector>

#include "cli/TextosCli.h"

namespace tessivar::cli {

// Whether stdout is a terminal: tables get a header and aligned columns there, and names from a
// disk are shown escaped.
bool SaidaPadraoEhTerminal();

// Rows of columns printed on stdout. On a terminal: a header line, then the columns aligned, two
// spaces apart (numbers to the right). Into a pipe or a file: the same columns separated by tabs,
// no header, for other programs to read.
class Tabela {
  public:
    enum class Alinhamento { Esquerda, Direita };
    struct Coluna {
        TextoCli cabecalho;
        Alinhamento alinhamento = Alinhamento::Esquerda;
    };

    explicit Tabela(std::vector<Coluna> colunas) : colunas_(std::move(colunas)) {}

    // A row with fewer cells than columns has its last cell run on to the end of the line (a
    // message in place of the values).
    void Linha(std::vector<std::string> celulas) { linhas_.push_back(std::move(celulas)); }
    bool Vazia() const { return linhas_.empty(); }

    // The table's text, as `terminal` says.
    std::string Texto(bool terminal) const;
    void Imprimir() const;

  private:
    std::vector<Coluna> colunas_;
    std::vector<std::vector<std::string>> linhas_;
};

}  // namespace tessivar::cli
