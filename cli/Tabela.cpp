/*
 * Lays out rows of text for stdout, in one of two forms. Into a pipe the cells are joined by tabs
 * as they are; for a terminal a first pass over the header and rows finds the widths and a second
 * one writes them padded.
 */
#include "cli/Tabela.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace tessivar::cli {

namespace {

// The width of a text on a terminal, one column a character (UTF-8 continuation bytes take none).
size_t Largura(std::string_view t) {
    // Continuation bytes have the form 10xxxxxx. "é" is two bytes, 0xC3 0xA9, and counts as one
    // column.
    return static_cast<size_t>(std::count_if(
        t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Acrescentar(std::string& linha, const std::string& celula, size_t largura, Tabela::Alinhamento a,
                 bool ultima) {
    // The min keeps the unsigned subtraction from wrapping when a cell is wider than its column:
    // width 5 with "ab" gives 3 spaces, width 5 with 7 characters gives none.
    const std::string espaco(largura - std::min(largura, Largura(celula)), ' ');
    // A left-aligned last cell gets no padding, so lines do not end in blanks.
    if (a == Tabela::Alinhamento::Direita)
        linha += espaco + celula;
    else
        linha += ultima ? celula : celula + espaco;
}

}  // namespace

bool SaidaPadraoEhTerminal() {
    // Asked once and kept, so every table of the run takes the same form.
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return terminal;
}

std::string Tabela::Texto(bool terminal) const {
    std::string r;
    if (!terminal) {
        for (const auto& celulas : linhas_) {
            for (size_t i = 0; i < celulas.size(); ++i) r += (i > 0 ? "\t" : "") + celulas[i];
            r += '\n';
        }
        return r;
    }
    std::vector<std::string> cabecalho;
    for (const Coluna& c : colunas_) cabecalho.push_back(Frase(c.cabecalho));
    std::vector<size_t> larguras(colunas_.size());
    auto medir = [&](const std::vector<std::string>& celulas, bool completa) {
        // The last cell of a short row runs on: it sets no column's width.
        const size_t medidas = completa ? celulas.size() : celulas.size() - 1;
        for (size_t i = 0; i < medidas && i < larguras.size(); ++i)
            larguras[i] = std::max(larguras[i], Largura(celulas[i]));
    };
    // The header is measured too, so a column is never narrower than its title.
    medir(cabecalho, true);
    for (const auto& celulas : linhas_) medir(celulas, celulas.size() >= colunas_.size());
    auto escrever = [&](const std::vector<std::string>& celulas) {
        std::string linha;
        const bool completa = celulas.size() >= colunas_.size();
        for (size_t i = 0; i < celulas.size(); ++i) {
            if (i > 0) linha += "  ";
            const bool ultima = i + 1 == celulas.size();
            // The message of a short row is written unpadded, whatever the alignment of the column
            // it starts in.
            if (!completa && ultima)
                linha += celulas[i];
            else
                Acrescentar(linha, celulas[i], i < larguras.size() ? larguras[i] : 0,
                            i < colunas_.size() ? colunas_[i].alinhamento : Alinhamento::Esquerda, ultima);
        }
        r += linha + '\n';
    };
    escrever(cabecalho);
    for (const auto& celulas : linhas_) escrever(celulas);
    return r;
}

void Tabela::Imprimir() const {
    // Written by length, so a NUL byte inside a cell does not cut the output.
    const std::string t = Texto(SaidaPadraoEhTerminal());
    std::fwrite(t.data(), 1, t.size(), stdout);
}

}  // namespace tessivar::cli
