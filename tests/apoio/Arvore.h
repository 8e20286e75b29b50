#pragma once

#include <map>
#include <string>

#include "disk/Resultado.h"

namespace tessivar {
class TParticao;
}

namespace tessivar::teste {

// A file or folder as a test compares it.
struct No {
    char tipo;  // 'f' or 'd'
    int64_t tamanho = -1;
    std::string hash;  // SHA-256 of the content, files only
    bool operator==(const No&) const = default;
};
// Every entry of a partition by its path ("/" is the root).
using Arvore = std::map<std::string, No>;

// Reads every folder and every file of a mounted partition; fails at anything it cannot read.
Resultado<Arvore> LerArvore(TParticao& p);

// The fixture's manifest: "<partition>/<path>" → node, the partition's root as "<partition>".
std::map<std::string, No> LerManifesto(const std::string& caminho);

std::string Descrever(const Arvore& a);

}  // namespace tessivar::teste
