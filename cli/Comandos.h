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
int CmdParts(const std::string& disco, const Opcoes& o);
int CmdLs(const std::string& disco, const std::string& alvo, bool longo, bool recursivo, const Opcoes& o);
int CmdGet(const std::string& disco, const std::string& alvo, const std::string& destino, const Opcoes& o);
int CmdDf(const std::string& disco, const Opcoes& o);
int CmdFormat(const std::string& disco, const std::string& particao, const Opcoes& o);
int CmdRm(const std::string& disco, const std::string& alvo, bool recursivo, const Opcoes& o);
int CmdMv(const std::string& disco, const std::string& alvo, const std::string& novoNome, const Opcoes& o);

}  // namespace tessivar::cli
