#pragma once

#include <string>
#include <vector>

#include "cli/Sessao.h"

namespace tessivar::cli {

// Options shared by the commands.
struct Opcoes {
    bool todas = false;  // --all
};

int CmdDrives();
int CmdInit(const std::string& imagem, int64_t megabytes);
int CmdParts(const std::string& disco, const Opcoes& o);
int CmdLs(const std::string& disco, const std::string& alvo, bool longo, bool recursivo, const Opcoes& o);
int CmdGet(const std::string& disco, const std::string& alvo, const std::string& destino, const Opcoes& o);
int CmdDf(const std::string& disco, const Opcoes& o);
int CmdFormat(const std::string& disco, const std::string& particao, const Opcoes& o);
int CmdRm(const std::string& disco, const std::string& alvo, bool recursivo, const Opcoes& o);
int CmdPut(const std::string& disco, const std::string& alvo, const std::vector<std::string>& origens,
           bool substituir, const Opcoes& o);
int CmdMkdir(const std::string& disco, const std::string& alvo, bool pais, const Opcoes& o);
int CmdMkpart(const std::string& disco, const std::string& nome, int64_t megabytes);
int CmdRenamePart(const std::string& disco, const std::string& particao, const std::string& novoNome,
                  const Opcoes& o);
int CmdMv(const std::string& disco, const std::string& alvo, const std::string& novoNome, const Opcoes& o);

}  // namespace tessivar::cli
