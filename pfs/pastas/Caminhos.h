#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "disk/Resultado.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

class TParticao;
class TPasta;
class TEntrada;

// "/a/b" split into its folder "/a" and its name "b"; the root gives ("/", "").
std::pair<std::string, std::string> DividirCaminho(std::string_view caminho);
// The path of `nome` inside the folder at `pasta`: "/a" and "b" give "/a/b", "/" and "b" give "/b".
std::string JuntarCaminho(std::string_view pasta, std::string_view nome);
// "/a//b/" made "/a/b".
std::string NormalizarCaminho(std::string_view caminho);

class PastaMontada;

// The mounted folder at the path of a mounted partition (pfs/pastas/PastaMontada.h), found through the
// records of the folders on the way, without reading their entries' inodes.
struct PastaNoCaminho {
    PastaMontada* pasta;
    std::string caminho;  // normalized
    std::string nome;     // the last part ("Root" for the root)
    PastaMontada* pai;    // the folder it was reached from (the root's is the root)
};
Resultado<PastaNoCaminho> PastaMontadaEm(TParticao& p, std::string_view caminho);

// The folder at the path of a mounted partition, read from the disk as `modo` says.
Resultado<std::unique_ptr<TPasta>> AbrirPasta(TParticao& p, std::string_view caminho,
                                              ModoLeitura modo = ModoLeitura::Completa);

// An entry found by its path: the folder that holds it, read on demand (its other entries are
// read only when named), and the entry in it, read whole from its inode. However large the
// folder, this reads one inode.
struct EntradaLocalizada {
    std::unique_ptr<TPasta> pasta;
    TEntrada* entrada;
};
Resultado<EntradaLocalizada> LocalizarEntrada(TParticao& p, std::string_view caminho);

}  // namespace tessivar
