#pragma once

// What an add of PC files will do, worked out before it starts, so that its progress can count
// the whole command: the PC files a drop or a paste adds. (A copy out is planned by the core:
// pc/SaidaPc.h.)

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tessivar {
class TEntrada;
class TPasta;
}  // namespace tessivar

namespace tessivar::ui {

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
