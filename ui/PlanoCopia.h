#pragma once

// What a copy command will do, worked out before it starts, so that its progress can count the
// whole command: the PS2 entries to copy out (folders walked, each read once) and the PC files a
// drop or a paste adds.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tessivar {
class Relator;
class TEntrada;
class TPasta;
}  // namespace tessivar

namespace tessivar::ui {

// One step of a copy out: a PC folder to make, or an entry (file or link) to copy to a PC path.
struct PassoSaida {
    TEntrada* entrada = nullptr;  // null: make the folder `destino`
    std::string destino;
};

struct PlanoSaida {
    std::vector<std::unique_ptr<TPasta>> pastas;  // the folders read below the chosen ones
    std::vector<PassoSaida> passos;
    uint64_t arquivos = 0;
    uint64_t bytes = 0;
};

// The steps that copy the entries of `origem` into the PC folder `pastaPc`, folders with
// everything below them. A name that would leave its PC folder, and a folder met twice on a
// damaged disk, are reported and left out.
PlanoSaida PlanejarSaida(TPasta& origem, const std::vector<TEntrada*>& entradas, const std::string& pastaPc,
                         Relator& relator);

// The regular PC files below PC paths, in the order an add walks them (each folder's entries
// sorted by name), with their sizes; links and other special files are not counted.
struct ArquivoEntrada {
    std::string nome;
    uint64_t bytes;
};
struct PlanoEntrada {
    std::deque<ArquivoEntrada> arquivos;
    uint64_t bytes = 0;
    // About what they take on a PS2 partition: each file its data in whole zones and a zone for
    // its inode, each folder an inode and a zone of entries.
    uint64_t bytesNoDisco = 0;
    // A file among them that is the disk itself; empty when none is.
    std::string discoAberto;
};
PlanoEntrada PlanejarEntrada(const std::vector<std::string>& caminhos, const std::string& disco);

// How many entries (files, links and folders) lie below a folder entry of `pai`, each folder
// entered once; for the question before a delete.
uint64_t ItensAbaixo(TPasta& pai, const TEntrada& pasta);

}  // namespace tessivar::ui
