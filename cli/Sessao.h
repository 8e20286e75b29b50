#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/RelatorCli.h"
#include "disk/THDD.h"
#include "disk/TParticao.h"

namespace tessivar::cli {

inline constexpr int kSucesso = 0;
inline constexpr int kFalha = 1;
inline constexpr int kUsoErrado = 2;

// "PART:/path" as the commands take it; a bare "PART" names the partition's root.
struct Alvo {
    std::string particao;
    std::string caminho = "/";
};
Alvo LerAlvo(std::string_view texto);

// An open disk for one command.
class Sessao {
public:
    explicit Sessao(RelatorCli& relator) : relator_(relator), hdd_(relator) {}

    bool Abrir(const std::string& disco, Acesso acesso, bool todasPfs);
    THDD& Hdd() { return hdd_; }
    RelatorCli& Relato() { return relator_; }
    // The named partition, mounted; null (reported) when there is none or it cannot be mounted.
    TParticao* Particao(const std::string& nome);
    void Erro(const std::string& texto) { relator_.Erro(texto); }

private:
    RelatorCli& relator_;
    THDD hdd_;
};

}  // namespace tessivar::cli
