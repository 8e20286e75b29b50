#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar {

// A JSON text written piece by piece, for the command line's `--json`: objects, lists and
// values, with the commas and the escapes placed by the writer. The result is always valid JSON:
// in a text that is not UTF-8 (a model a device reports) each invalid byte becomes U+FFFD, and a
// name from a disk, which must come back byte for byte, has each such byte escaped instead.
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
    // Bytes kept as they are (a name, a path from a disk): each byte that is not part of valid
    // UTF-8 is written as the escape \udcXX, XX being the byte, the form in which Python's
    // "surrogateescape" reads such bytes, so that a reader can get the exact bytes back.
    EscritorJson& Bytes(std::string_view bytes);
    EscritorJson& Valor(uint64_t numero);
    EscritorJson& Valor(bool verdade);
    EscritorJson& Nulo();

    const std::string& Texto() const { return texto_; }

  private:
    void AntesDoValor();
    void Cadeia(std::string_view texto, bool escaparBytes);

    std::string texto_;
    // For each open object or list: whether it holds an element already.
    std::vector<bool> abertos_;
    bool depoisDaChave_ = false;
};

}  // namespace tessivar
