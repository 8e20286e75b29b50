// tessivar-cli: the command-line front end.
#include <clocale>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "Versao.h"
#include "cli/ComandoCheck.h"
#include "cli/Comandos.h"
#include "cli/Completar.h"
#include "cli/RelatorCli.h"
#include "cli/Saida.h"
#include "drives/AbridorUdisks.h"
#include "texto/Numero.h"

using namespace tessivar;
using namespace tessivar::cli;

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    DefinirSeparadores(SeparadoresDoLocale());
    std::setlocale(LC_NUMERIC, "C");
    // A disk the user may not open is asked of udisks2, which asks for the permission.
    AbridorUdisks abridor;
    InstalarAbridor(&abridor);

    CLI::App app{"Tessivar: discos de PlayStation 2 (APA/PFS)", "tessivar-cli"};
    app.set_version_flag("--version", std::string("tessivar-cli ") + kVersao);
    app.require_subcommand(1);
    Opcoes o;
    std::string disco, alvo, destino, nome;
    bool longo = false, recursivo = false;
    int resultado = kSucesso;

    bool json = false;
    auto* drives = app.add_subcommand("drives", "Lista os discos físicos do PC, os de PS2 primeiro");
    drives->add_flag("--json", json, "Em JSON");
    drives->callback([&] { resultado = CmdDrives(json); });

    auto* parts = app.add_subcommand("parts", "Lista as partições de um disco");
    parts->add_option("DISK", disco, "Imagem ou dispositivo (o caminho, ou o número de série do disco)")
        ->required();
    parts->add_flag("--all", o.todas, "Lista também o __mbr, as sub-partições e os espaços livres");
    parts->callback([&] { resultado = CmdParts(disco, o); });

    auto* ls = app.add_subcommand("ls", "Lista uma pasta");
    ls->add_option("DISK", disco)->required();
    ls->add_option("PART", alvo, "PART ou PART:/caminho")->required();
    ls->add_flag("-l", longo, "Tipo, tamanho e datas");
    ls->add_flag("-R", recursivo, "Também as subpastas");
    ls->callback([&] { resultado = CmdLs(disco, alvo, longo, recursivo); });

    auto* get = app.add_subcommand("get", "Copia arquivos ou pastas do disco para o PC");
    get->add_option("DISK", disco)->required();
    get->add_option("SRC", alvo, "PART:/caminho")->required();
    get->add_option("DEST", destino, "Pasta do PC")->required();
    bool sobrescrever = false, manterOsDois = false;
    auto* sobre = get->add_flag("--overwrite", sobrescrever, "Substitui arquivos do PC de mesmo nome");
    get->add_flag("--keep-both", manterOsDois,
                  "Grava com outro nome (\"nome (2).ext\") quando o nome existe no PC")
        ->excludes(sobre);
    get->callback([&] {
        const Existente existente = sobrescrever   ? Existente::Substituir
                                    : manterOsDois ? Existente::ManterOsDois
                                                   : Existente::Recusar;
        resultado = CmdGet(disco, alvo, destino, existente);
    });

    auto* df = app.add_subcommand("df", "Espaço total, usado e livre de cada partição");
    df->add_option("DISK", disco)->required();
    df->callback([&] { resultado = CmdDf(disco); });

    auto* format = app.add_subcommand("format", "Formata uma partição");
    format->add_option("DISK", disco)->required();
    format->add_option("PART", nome)->required();
    format->callback([&] { resultado = CmdFormat(disco, nome); });

    auto* rm = app.add_subcommand("rm", "Exclui um arquivo (ou, com -r, uma pasta e tudo abaixo dela)");
    rm->add_option("DISK", disco)->required();
    rm->add_option("PATH", alvo, "PART:/caminho")->required();
    rm->add_flag("-r", recursivo);
    rm->callback([&] { resultado = CmdRm(disco, alvo, recursivo); });

    auto* mv = app.add_subcommand("mv", "Renomeia uma entrada na sua pasta");
    mv->add_option("DISK", disco)->required();
    mv->add_option("PATH", alvo, "PART:/caminho")->required();
    mv->add_option("NEWNAME", nome)->required();
    mv->callback([&] { resultado = CmdMv(disco, alvo, nome); });

    std::vector<std::string> origens;
    bool substituir = false, pais = false;
    int64_t megabytes = 0;
    auto* put = app.add_subcommand("put", "Adiciona arquivos ou pastas do PC a uma pasta do disco");
    put->add_option("DISK", disco)->required();
    put->add_option("DEST", alvo, "PART:/pasta")->required();
    put->add_option("SRC", origens, "Arquivos ou pastas do PC")->required();
    put->add_flag("--overwrite", substituir, "Substitui arquivos de mesmo nome");
    put->callback([&] { resultado = CmdPut(disco, alvo, origens, substituir); });

    auto* mkdir = app.add_subcommand("mkdir", "Cria uma pasta");
    mkdir->add_option("DISK", disco)->required();
    mkdir->add_option("PATH", alvo, "PART:/caminho")->required();
    mkdir->add_flag("-p", pais, "Cria também as pastas acima que faltarem");
    mkdir->callback([&] { resultado = CmdMkdir(disco, alvo, pais); });

    auto* init =
        app.add_subcommand("init", "Cria uma imagem nova de disco de PS2, inicializada como o console faz");
    init->add_option("IMAGE", disco, "Arquivo novo (nunca é sobrescrito)")->required();
    init->add_option("SIZE_MB", megabytes, "Múltiplo de 128, de 4096 a 2097024")->required();
    init->callback([&] { resultado = CmdInit(disco, megabytes); });

    bool sim = false, forcar = false;
    auto* initialize = app.add_subcommand(
        "initialize", "Inicializa um disco ou uma imagem como o console faz (todo o conteúdo é perdido)");
    initialize->add_option("DISK", disco, "Dispositivo ou imagem")->required();
    initialize->add_flag("--yes", sim, "Não pergunta antes");
    initialize->add_flag("--force", forcar, "Também um disco que já tem um mapa de partições de PS2");
    initialize->callback([&] { resultado = CmdInitialize(disco, sim, forcar); });

    auto* mkpart = app.add_subcommand("mkpart", "Cria uma partição onde o console a poria");
    mkpart->add_option("DISK", disco)->required();
    mkpart->add_option("NAME", nome)->required();
    mkpart->add_option("SIZE_MB", megabytes, "Múltiplo de 128")->required();
    std::string tipo = "user";
    mkpart
        ->add_option("--kind", tipo,
                     "user: partição do usuário (o nome ganha um +); app: aplicativo do menu do console "
                     "(o nome começa com PP.); pops: jogos de PS1 (__.POPS ou __.POPS0 a __.POPS9)")
        ->check(CLI::IsMember({"user", "app", "pops"}));
    mkpart->callback([&] { resultado = CmdMkpart(disco, nome, megabytes, *TipoDeTexto(tipo)); });

    auto* rmpart = app.add_subcommand("rmpart", "Remove uma partição e tudo o que ela tem");
    rmpart->add_option("DISK", disco)->required();
    rmpart->add_option("PART", nome)->required();
    rmpart->add_flag("--yes", sim, "Não pergunta antes");
    rmpart->callback([&] { resultado = CmdRmpart(disco, nome, sim); });

    std::string novoNome;
    auto* renamePart = app.add_subcommand("rename-part", "Renomeia uma partição");
    renamePart->add_option("DISK", disco)->required();
    renamePart->add_option("PART", nome)->required();
    renamePart->add_option("NEWNAME", novoNome)->required();
    renamePart->callback([&] { resultado = CmdRenamePart(disco, nome, novoNome); });

    auto* grow = app.add_subcommand(
        "grow", "Aumenta uma partição, acrescentando sub-partições onde o console as poria");
    grow->add_option("DISK", disco)->required();
    grow->add_option("PART", nome)->required();
    grow->add_option("SIZE_MB", megabytes, "O tamanho a acrescentar, múltiplo de 128")->required();
    grow->callback([&] { resultado = CmdGrow(disco, nome, megabytes); });

    auto* shrink = app.add_subcommand(
        "shrink", "Reduz uma partição, retirando as últimas sub-partições se nada estiver nelas");
    shrink->add_option("DISK", disco)->required();
    shrink->add_option("PART", nome)->required();
    shrink->add_option("SIZE_MB", megabytes, "O tamanho a retirar: o das últimas sub-partições")->required();
    shrink->callback([&] { resultado = CmdShrink(disco, nome, megabytes); });

    auto* check =
        app.add_subcommand("check", "Verifica o mapa APA e os sistemas de arquivos, sem gravar nada");
    check->add_option("DISK", disco)->required();
    check->add_option("PART", nome, "Só essa partição (o mapa APA é sempre verificado)");
    bool reparar = false;
    std::string desfazer;
    check->add_flag("--repair", reparar,
                    "Repara o que puder, guardando antes o que vai mudar num arquivo de desfazer");
    check
        ->add_option("--undo", desfazer,
                     "O arquivo de desfazer (sem ela: DISK.tessivar-undo ao lado de uma imagem)")
        ->needs("--repair");
    check->callback([&] { resultado = CmdCheck(disco, nome, reparar, desfazer); });

    std::string arquivoDesfazer;
    auto* undo = app.add_subcommand("undo", "Desfaz um reparo com o seu arquivo de desfazer");
    undo->add_option("DISK", disco)->required();
    undo->add_option("FILE", arquivoDesfazer, "O arquivo de desfazer que o reparo gravou")->required();
    undo->callback([&] { resultado = CmdUndo(disco, arquivoDesfazer); });

    std::string ponto;
    OpcoesMount om;
    auto* mount = app.add_subcommand(
        "mount", "Monta as partições do disco numa pasta do PC, até ser desmontado (fusermount3 -u PASTA)");
    mount->add_option("DISK", disco)->required();
    mount->add_option("MOUNTPOINT", ponto, "Pasta vazia do PC")->required();
    mount->add_option("PART", om.particao, "Só essa partição (sem ela: uma pasta por partição)");
    mount->add_option("-o", om.opcoes, "ro: somente leitura")->delimiter(',');
    mount->add_flag("-f", om.primeiroPlano, "Fica em primeiro plano (Ctrl+C desmonta)");
    mount->add_flag("--all", om.todas, "Também as partições do console (__…)");
    mount->add_flag("-d", om.depurar, "Mostra cada pedido do sistema (em primeiro plano)");
    mount->callback([&] {
        om.primeiroPlano = om.primeiroPlano || om.depurar;
        resultado = CmdMount(disco, ponto, om);
    });

    if (argc >= 2 && argv[1] == kPedidoCompletar) return Completar(app, std::span(argv + 2, argv + argc));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        (void)app.exit(e);
        return kUsoErrado;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessivar-cli: %s\n", e.what());
        return kFalha;
    }
    return resultado == kFalha ? StatusDaFalha() : resultado;
}
