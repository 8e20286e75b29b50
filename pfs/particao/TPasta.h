#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pfs/particao/TEntrada.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

class TParticao;

// What adding a file does when the folder already has an entry of that name. A folder never
// holds two entries of one name: the console opens only the first.
enum class Existente {
    Recusar,       // the add fails (Codigo::NomeExistente)
    Substituir,    // the new file replaces the old one (a file only), in one change
    ManterOsDois,  // the new file gets a free name: "nome (2).ext"
    Pular,         // nothing is added; not a failure
};

// One folder of a mounted partition and its records in folder order: index 0 is ".", 1 "..".
class TPasta {
  public:
    TPasta(TParticao& particao, uint32_t inode, std::string nome, uint8_t sub, std::string caminho = "/")
        : SubParticao(sub),
          Inode(inode),
          Particao(&particao),
          Nome(std::move(nome)),
          Caminho(std::move(caminho)) {}

    uint8_t SubParticao;
    uint32_t Inode;
    TParticao* Particao;
    std::string Nome;
    std::vector<std::unique_ptr<TEntrada>> Entradas;
    // The folder's path in its partition ("/" for the root), for messages.
    std::string Caminho;
    // Set when its data held records that are not valid: the folder is then never rewritten.
    bool Danificada = false;
    // The version of the mounted folder (pfs/pastas/PastaMontada.h) that the entries show: a list read
    // before a later change is never written back.
    uint64_t VersaoLida = 0;
    // How it was read: with NomesETipos its entries' sizes and dates are not read; with
    // SobDemanda its entries are only those asked for by name (see Procurar).
    ModoLeitura Lida = ModoLeitura::Completa;
    // The folder it was reached from, when known (the root's is the root): what its ".." must name.
    std::optional<std::pair<uint32_t, uint8_t>> Pai;
    // What the reader found wrong in the folder's own records ("." and ".."); empty when sound.
    std::vector<Falha> Avisos;

    int Quantidade() const { return static_cast<int>(Entradas.size()); }
    // Its entries past "." and "..", in folder order.
    class Filhos;
    Filhos Filhas() const;
    TEntrada& Entrada(int indice) { return *Entradas.at(static_cast<size_t>(indice)); }
    void AdicionarEntrada(std::unique_ptr<TEntrada> e) { Entradas.push_back(std::move(e)); }

    Status GravarEntradas();
    Status ExcluirEntrada(TEntrada& entrada);
    Status RenomearEntrada(TEntrada& entrada, const std::string& novoNome);
    Status CriarPasta(const std::string& nome);

    // Whether the folder changed since its entries were read, or they never were: a list read
    // before a change is read again before it is shown.
    bool Desatualizada();
    // Whether its records name a folder, from the records alone (no inode is read); true when the
    // folder cannot be read (opening it says why).
    bool NomeiaPastas();

    // A folder object for one of this folder's folder entries.
    std::unique_ptr<TPasta> Subpasta(const TEntrada& entrada) const;
    // The entry of that name, from index 2 on; null when there is none. A folder read on demand
    // looks the name up in its records and reads that entry's inode the first time.
    TEntrada* Procurar(const std::string& nome);
    // A name that no entry of this folder has, from `nome` ("nome (2).ext" when taken).
    std::string NomeLivre(const std::string& nome);
    // The path of an entry of this folder.
    std::string CaminhoDe(const std::string& nome) const;
};

// The entries of a folder past "." and "..": a range of TEntrada&.
class TPasta::Filhos {
  public:
    using Base = std::vector<std::unique_ptr<TEntrada>>::const_iterator;
    class Iterador {
      public:
        explicit Iterador(Base i) : i_(i) {}
        TEntrada& operator*() const { return **i_; }
        Iterador& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterador& o) const = default;

      private:
        Base i_;
    };
    Filhos(Base inicio, Base fim) : inicio_(inicio), fim_(fim) {}
    Iterador begin() const { return Iterador(inicio_); }
    Iterador end() const { return Iterador(fim_); }

  private:
    Base inicio_, fim_;
};

inline TPasta::Filhos TPasta::Filhas() const {
    const auto fim = Entradas.end();
    return Filhos(Entradas.size() > 2 ? Entradas.begin() + 2 : fim, fim);
}

}  // namespace tessivar
