#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "disk/Resultado.h"

namespace tessivar {

class TParticao;
class TPasta;
class TEntrada;

// Deletes an entry of the folder; a folder entry with everything below it, freeing every zone,
// in one batch of the partition's log (a round written whenever it is full). Nothing is deleted
// when the folders below do not form a tree.
Status ExcluirArvore(TPasta& pasta, TEntrada& entrada);

// Makes the folder at the path of a mounted partition; with `pais`, also the folders above it
// that are missing, and a folder that exists already is no failure (as `mkdir -p`). Fails,
// reported, on a name on the way that is not a folder (Codigo::NomeExistente), a folder above
// that is missing without `pais` (Codigo::NaoEncontrado), and the folder itself existing without
// `pais` (Codigo::NomeExistente).
Status CriarPastas(TParticao& p, const std::string& caminho, bool pais);

// The folders a walk of a folder tree has entered, by their inode. A damaged disk can hold a
// folder inside itself, or one folder in many places: a walk enters each folder once.
class PastasVisitadas {
  public:
    // False when the folder was entered before.
    bool Visitar(uint32_t zona, uint8_t sub) { return pastas_.insert({sub, zona}).second; }
    bool Visitar(const TPasta& pasta);

  private:
    std::set<std::pair<uint8_t, uint32_t>> pastas_;
};

}  // namespace tessivar
