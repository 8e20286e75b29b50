#pragma once

// What the mount keeps of open files, handles and listings (shared by its source files).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuse/SistemaArquivos.h"
#include "pfs/diario/Lote.h"
#include "pfs/operacoes/ArquivoAberto.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/PastaMontada.h"

namespace tessivar::montagem {

// A file some handle has open: one per inode, whatever the number of handles.
struct SistemaArquivos::EstadoArquivo {
    Chave chave;
    std::unique_ptr<ArquivoAberto> arquivo;
    int abertos = 0;
    // The error of the first write that failed (or ESTALE once the file is gone): its changes
    // are then never kept.
    int erro = 0;
    // A new file not yet kept: the folder and the name its record will have.
    std::optional<Chave> pasta;
    std::string nome;
};

struct SistemaArquivos::Handle {
    std::shared_ptr<EstadoArquivo> estado;
    bool escrita = false;
};

struct SistemaArquivos::Listagem {
    std::vector<ItemLista> itens;
    bool comAtributos = false;
    bool topo = false;  // the folder of the partitions
    uint32_t particao = 0;
};

// An entry of a folder: a new file not yet kept (no record), or a record.
struct SistemaArquivos::Achado {
    Chave chave;
    std::optional<RegistroNaPasta> registro;
    PastaMontada* pasta;
    Chave chavePasta;
    bool Novo() const { return !registro; }
};

template <class F>
auto SistemaArquivos::Mudanca(uint32_t particao, F f) -> decltype(f()) {
    Lote* lote = LoteDe(particao);
    const Lote::Marca marca = lote ? lote->Marcar() : 0;
    auto r = f();
    if (lote)
        if (Status s = lote->ConfirmarSeCheio(marca); !s) Particao(particao)->Relatar(s.falha());
    NotarMudanca();
    return r;
}

}  // namespace tessivar::montagem
