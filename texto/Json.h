#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar {

// A JSON text written piece by piece, for the command line's `--json`: objects, lists and
// values, with the commas and the escapes placed by the writer. Text that is not UTF-8 (a name
// from a disk, a model a device reports) has each invalid byte replaced by U+FFFD, so that the
// result is always valid JSON.
class EscritorJson {
  public:
    EscritorJson& AbrirObjeto();
    EscritorJson& FecharObjeto();
    EscritorJson& AbrirLista();
    EscritorJson& FecharLista();
    // The key of the next value inside an object.
    EscritorJson& Chave(std::string_view chave);
    EscritorJson& Valor(std::string_view texto);
    EscritorJson& Valor(const char* texto) { return Valor(std::string_view(texto)); }
    EscritorJson& Valor(uint64_t numero);
    EscritorJson& Valor(bool verdade);
    EscritorJson& Nulo();

    const std::string& Texto() const { return texto_; }

  private:
    void AntesDoValor();
    void Cadeia(std::string_view texto);

    std::string texto_;
    // For each open object or list: whether it holds an element already.
    std::vector<bool> abertos_;
    bool depoisDaChave_ = false;
};

}  // namespace tessivar
