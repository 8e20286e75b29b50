#pragma once

#include <string>
#include <vector>

#include "cli/Sessao.h"
#include "disk/NomesParticao.h"
#include "pfs/particao/TPasta.h"

namespace tessivar::cli {

// Options of `parts`.
struct Opcoes {
    bool todas = false;  // --all: the other headers of the chain too
    bool json = false;   // --json
};

// The PC's drives, PS2 disks first; `json`: as a JSON list.
int CmdDrives(bool json);
int CmdParts(const std::string& disco, const Opcoes& o);
// `json`: one JSON document on stdout in place of the lines.
int CmdLs(const std::string& disco, const std::string& alvo, bool longo, bool recursivo, bool json);
int CmdGet(const std::string& disco, const std::string& alvo, const std::string& destino,
           Existente existente);
int CmdDf(const std::string& disco, bool json);
int CmdFormat(const std::string& disco, const std::string& particao);
int CmdRm(const std::string& disco, const std::string& alvo, bool recursivo);
int CmdPut(const std::string& disco, const std::string& alvo, const std::vector<std::string>& origens,
           bool substituir);
int CmdMkdir(const std::string& disco, const std::string& alvo, bool pais);
int CmdMv(const std::string& disco, const std::string& alvo, const std::string& novoNome);
// Options of `mount`.
struct OpcoesMount {
    std::string particao;             // empty: the whole disk, a folder per partition
    std::vector<std::string> opcoes;  // -o: "ro"
    bool primeiroPlano = false;       // -f
    bool todas = false;               // --all: the console's own partitions too
    bool depurar = false;             // -d: every request shown (implies -f)
};
int CmdMount(const std::string& disco, const std::string& ponto, const OpcoesMount& o);
// The partition map (ComandosMapa.cpp).
int CmdInit(const std::string& imagem, int64_t megabytes);
int CmdInitialize(const std::string& disco, bool sim, bool forcar);
int CmdMkpart(const std::string& disco, const std::string& nome, int64_t megabytes, TipoParticao tipo);
int CmdRmpart(const std::string& disco, const std::string& particao, bool sim);
int CmdRenamePart(const std::string& disco, const std::string& particao, const std::string& novoNome);
// A partition's size (ComandosTamanho.cpp).
int CmdGrow(const std::string& disco, const std::string& particao, int64_t megabytes);
int CmdShrink(const std::string& disco, const std::string& particao, int64_t megabytes);

}  // namespace tessivar::cli
