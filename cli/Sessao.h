#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/RelatorCli.h"
#include "cli/Saida.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/Caminhos.h"

namespace tessivar::cli {

// "PART:/path" as the commands take it; a bare "PART" names the partition's root.
struct Alvo {
    std::string particao;
    std::string caminho = "/";
};
Alvo LerAlvo(std::string_view texto);

// The disk one command works on, opened at construction; every failure below is reported once
// on stderr and gives null.
class Sessao {
  public:
    // `disco` is a path or a drive's serial number. An image of zeros is refused with a hint to
    // initialise it.
    Sessao(const std::string& disco, Acesso acesso);

    bool Aberta() const { return aberta_; }
    THDD& Hdd() { return hdd_; }
    RelatorCli& Relato() { return relator_; }
    void Erro(const std::string& texto) { relator_.Erro(texto); }

    // The partition by its name ("+" may be left out, and a name too long to be stored is found
    // as it was stored), not mounted.
    TParticao* Particao(const std::string& nome);
    // The same, mounted, its root read as `raiz` says; a partition that holds no PFS is refused
    // with a message.
    TParticao* ParticaoMontada(const std::string& nome, ModoLeitura raiz = ModoLeitura::SobDemanda);
    // A folder of a mounted partition by its path, read as `modo` says (on demand: the entries a
    // command names are read when named), or an entry by its path.
    std::unique_ptr<TPasta> Pasta(TParticao& p, const std::string& caminho,
                                  ModoLeitura modo = ModoLeitura::SobDemanda);
    std::optional<EntradaLocalizada> Entrada(TParticao& p, const std::string& caminho);

  private:
    RelatorCli relator_;
    THDD hdd_;
    bool aberta_;
};

}  // namespace tessivar::cli
