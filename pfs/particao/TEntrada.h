#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "disk/PfsTime.h"
#include "disk/Resultado.h"
#include "pfs/particao/TipoEntrada.h"

namespace tessivar {

class TParticao;

// Called once per sector when a PC file is added and once per zone when a file is copied out.
using Progresso = std::function<void()>;

// One record of a folder.
class TEntrada {
  public:
    explicit TEntrada(TParticao& particao) : Particao(&particao) {}

    TParticao* Particao;
    uint8_t SubParticao = 0;
    uint32_t Inode = 0;
    std::string Nome;
    TipoEntrada Tipo = TipoEntrada::Pasta;  // a link's target is in `Alvo`
    int64_t Tamanho = 0;
    DataHora Criacao = 0;
    DataHora Modificacao = 0;
    // The kind bits of the record as read, written back for an unreadable entry.
    uint8_t KindRegistro = 0;
    // Where its record lay in the folder's data when it was read: where a change looks first.
    uint32_t Posicao = 0;
    // A link's target, as the link stores it.
    std::string Alvo;
    // What the reader found wrong in the entry's record or inode (the rules the disk checker
    // reports too); empty on a sound entry.
    std::vector<Falha> Avisos;

    // Appends the entry's content to the buffer.
    Status LerConteudo(std::vector<std::byte>& destino);
};

}  // namespace tessivar
