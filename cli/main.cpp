// tessivar-cli: the command-line front end.
#include <clocale>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "Versao.h"
#include "cli/Ajuda.h"
#include "cli/ComandoCheck.h"
#include "cli/Comandos.h"
#include "cli/Completar.h"
#include "cli/RelatorCli.h"
#include "cli/Saida.h"
#include "cli/TextosCli.h"
#include "drives/AbridorUdisks.h"
#include "texto/Idioma.h"
#include "texto/Numero.h"

using namespace tessivar;
using namespace tessivar::cli;

namespace {

// Numbers are written with the locale's separators when the locale is of the chosen language,
// else with the language's own.
void EscolherSeparadores(Idioma idioma) {
    // A null second argument only asks for the current locale's name and changes nothing, so this
    // has to run while the user's numeric locale is still in force.
    const char* numerico = std::setlocale(LC_NUMERIC, nullptr);
    const std::string_view nome = numerico ? numerico : "";
    // The first two letters decide: "pt_BR.UTF-8" is compared as "pt". A shorter name, such as "C"
    // or an empty one, is compared whole and without an exception.
    DefinirSeparadores(nome.substr(0, 2) == CodigoDoIdioma(idioma) ? SeparadoresDoLocale()
                                                                   : SeparadoresDoIdioma(idioma));
}

// A command, its help flag in the group of the others.
CLI::App* Comando(CLI::App& app, const std::string& nome, TextoCli descricao) {
    // The text is looked up now, not when the help is printed, so the language must be set before
    // a command is registered.
    CLI::App* c = app.add_subcommand(nome, Frase(descricao));
    // Setting the flag again recreates it under the option defaults that the subcommand inherited,
    // which is how it gets their group.
    c->set_help_flag("-h,--help", Frase(TextoCli::OpcaoAjuda));
    return c;
}

// Positionals are filled in the order they are registered, so calling this first makes DISK the
// first argument. The parser keeps a reference to `disco` and writes to it while parsing, so the
// string must outlive the parse.
void Disco(CLI::App* c, std::string& disco, TextoCli descricao = TextoCli::ArgDisco) {
    c->add_option("DISK", disco, Frase(descricao))->required();
}

// Call it after Disco: the order of the two calls is the order of the arguments on the command
// line.
void Particao(CLI::App* c, std::string& particao) {
    c->add_option("PART", particao, Frase(TextoCli::ArgParticao))->required();
}

}  // namespace

// Sets language and locale, registers the commands, then either answers a completion request or
// parses. The chosen command runs inside app.parse through its callback, which leaves its status
// in `resultado`. Commands share variables such as `disco`, `alvo` and `nome`; this works because
// exactly one command is accepted per run, and a variable nobody filled keeps its initial value.
int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // The arguments are searched for the language before the real parse, because the descriptions
    // handed to the parser below are already in that language.
    const Idioma idioma = IdiomaPedido(argc, argv).value_or(IdiomaDoAmbiente());
    DefinirIdioma(idioma);
    EscolherSeparadores(idioma);
    // Back to "C" once the separators are chosen, so that C library number conversions use a point
    // whatever the user's locale. Doing it earlier would hide the locale's name from
    // EscolherSeparadores.
    std::setlocale(LC_NUMERIC, "C");
    // A disk the user may not open is asked of udisks2, which asks for the permission.
    AbridorUdisks abridor;
    // Only the pointer is kept, so `abridor` must live as long as commands may run; as a local of
    // main it outlasts the parse.
    InstalarAbridor(&abridor);

    CLI::App app{Frase(TextoCli::Programa), "tessivar-cli"};
    app.formatter(std::make_shared<FormatoAjuda>());
    // Defaults are copied into an option when it is added, and into a subcommand when it is
    // created. This and the settings below therefore come before the first option and command.
    app.option_defaults()->group(Frase(TextoCli::RotuloOpcoes));
    app.set_help_flag("-h,--help", Frase(TextoCli::OpcaoAjuda));
    app.set_version_flag("--version", std::string("tessivar-cli ") + kVersao, Frase(TextoCli::OpcaoVersao));
    app.group(Frase(TextoCli::RotuloComandos));
    // The options of the program (--lang) may come after the command too.
    app.fallthrough();
    // Exactly one command: none at all is a usage error.
    app.require_subcommand(1);
    std::string lang;
    // The language has been chosen by now; this declaration makes the parser accept the option,
    // refuse other values and list it in the help.
    app.add_option("--lang", lang, Frase(TextoCli::OpcaoLang))->check(CLI::IsMember({"pt", "en"}));

    Opcoes o;
    std::string disco, alvo, destino, nome;
    bool longo = false, recursivo = false, json = false;
    int resultado = kSucesso;
    const std::string textoJson = Frase(TextoCli::OpcaoJson);

    auto* drives = Comando(app, "drives", TextoCli::CmdDrives);
    drives->add_flag("--json", json, textoJson);
    // Captured by reference: the callback runs after the options are parsed and sees their final
    // values.
    drives->callback([&] { resultado = CmdDrives(json); });

    auto* parts = Comando(app, "parts", TextoCli::CmdParts);
    Disco(parts, disco);
    parts->add_flag("--all", o.todas, Frase(TextoCli::PartsTodas));
    // CmdParts takes its switches in `o`, so this --json fills `o.json` and not the `json` of the
    // other commands.
    parts->add_flag("--json", o.json, textoJson);
    parts->callback([&] { resultado = CmdParts(disco, o); });

    auto* ls = Comando(app, "ls", TextoCli::CmdLs);
    Disco(ls, disco);
    ls->add_option("PART", alvo, Frase(TextoCli::LsAlvo))->required();
    ls->add_flag("-l", longo, Frase(TextoCli::LsLongo));
    ls->add_flag("-R", recursivo, Frase(TextoCli::LsRecursivo));
    ls->add_flag("--json", json, textoJson);
    ls->callback([&] { resultado = CmdLs(disco, alvo, longo, recursivo, json); });

    auto* get = Comando(app, "get", TextoCli::CmdGet);
    Disco(get, disco);
    get->add_option("SRC", alvo, Frase(TextoCli::ArgCaminho))->required();
    get->add_option("DEST", destino, Frase(TextoCli::GetDestino))->required();
    bool sobrescrever = false, manterOsDois = false;
    auto* sobre = get->add_flag("--overwrite", sobrescrever, Frase(TextoCli::GetSobrescrever));
    // Giving both flags is a usage error, so the order of the tests in the callback decides
    // nothing.
    get->add_flag("--keep-both", manterOsDois, Frase(TextoCli::GetManterOsDois))->excludes(sobre);
    get->callback([&] {
        // With neither flag the answer is Recusar; replacing or keeping both has to be asked for.
        const Existente existente = sobrescrever   ? Existente::Substituir
                                    : manterOsDois ? Existente::ManterOsDois
                                                   : Existente::Recusar;
        resultado = CmdGet(disco, alvo, destino, existente);
    });

    auto* df = Comando(app, "df", TextoCli::CmdDf);
    Disco(df, disco);
    df->add_flag("--json", json, textoJson);
    df->callback([&] { resultado = CmdDf(disco, json); });

    auto* format = Comando(app, "format", TextoCli::CmdFormat);
    Disco(format, disco);
    Particao(format, nome);
    format->callback([&] { resultado = CmdFormat(disco, nome); });

    auto* rm = Comando(app, "rm", TextoCli::CmdRm);
    Disco(rm, disco);
    rm->add_option("PATH", alvo, Frase(TextoCli::ArgCaminho))->required();
    rm->add_flag("-r", recursivo, Frase(TextoCli::RmRecursivo));
    rm->callback([&] { resultado = CmdRm(disco, alvo, recursivo); });

    auto* mv = Comando(app, "mv", TextoCli::CmdMv);
    Disco(mv, disco);
    mv->add_option("PATH", alvo, Frase(TextoCli::ArgCaminho))->required();
    mv->add_option("NEWNAME", nome, Frase(TextoCli::ArgNovoNome))->required();
    mv->callback([&] { resultado = CmdMv(disco, alvo, nome); });

    std::vector<std::string> origens;
    bool substituir = false, pais = false;
    int64_t megabytes = 0;
    auto* put = Comando(app, "put", TextoCli::CmdPut);
    Disco(put, disco);
    put->add_option("DEST", alvo, Frase(TextoCli::ArgPasta))->required();
    // A list takes the remaining positionals, so it is registered last: `put D /x a b` gives disco
    // = D, alvo = /x and origens = {a, b}.
    put->add_option("SRC", origens, Frase(TextoCli::PutOrigens))->required();
    put->add_flag("--overwrite", substituir, Frase(TextoCli::PutSubstituir));
    put->callback([&] { resultado = CmdPut(disco, alvo, origens, substituir); });

    auto* mkdir = Comando(app, "mkdir", TextoCli::CmdMkdir);
    Disco(mkdir, disco);
    mkdir->add_option("PATH", alvo, Frase(TextoCli::ArgCaminho))->required();
    mkdir->add_flag("-p", pais, Frase(TextoCli::MkdirPais));
    mkdir->callback([&] { resultado = CmdMkdir(disco, alvo, pais); });

    auto* init = Comando(app, "init", TextoCli::CmdInit);
    init->add_option("IMAGE", disco, Frase(TextoCli::InitImagem))->required();
    init->add_option("SIZE_MB", megabytes, Frase(TextoCli::InitTamanho))->required();
    init->callback([&] { resultado = CmdInit(disco, megabytes); });

    bool sim = false, forcar = false;
    auto* initialize = Comando(app, "initialize", TextoCli::CmdInitialize);
    Disco(initialize, disco, TextoCli::InitializeDisco);
    initialize->add_flag("--yes", sim, Frase(TextoCli::OpcaoSim));
    initialize->add_flag("--force", forcar, Frase(TextoCli::InitializeForcar));
    initialize->callback([&] { resultado = CmdInitialize(disco, sim, forcar); });

    auto* mkpart = Comando(app, "mkpart", TextoCli::CmdMkpart);
    Disco(mkpart, disco);
    mkpart->add_option("NAME", nome, Frase(TextoCli::MkpartNome))->required();
    mkpart->add_option("SIZE_MB", megabytes, Frase(TextoCli::ArgMultiplo128))->required();
    // The value used when --kind is absent, since the parser then leaves the string alone.
    std::string tipo = "user";
    mkpart->add_option("--kind", tipo, Frase(TextoCli::MkpartTipo))
        ->check(CLI::IsMember({"user", "app", "pops"}));
    // The result is dereferenced without a test, relying on the IsMember list above. A word added
    // to that list must also be one TipoDeTexto knows.
    mkpart->callback([&] { resultado = CmdMkpart(disco, nome, megabytes, *TipoDeTexto(tipo)); });

    auto* rmpart = Comando(app, "rmpart", TextoCli::CmdRmpart);
    Disco(rmpart, disco);
    Particao(rmpart, nome);
    rmpart->add_flag("--yes", sim, Frase(TextoCli::OpcaoSim));
    rmpart->callback([&] { resultado = CmdRmpart(disco, nome, sim); });

    // Separate from `nome`, which holds PART here; mv can use `nome` for the new name because its
    // path is in `alvo`.
    std::string novoNome;
    auto* renamePart = Comando(app, "rename-part", TextoCli::CmdRenamePart);
    Disco(renamePart, disco);
    Particao(renamePart, nome);
    renamePart->add_option("NEWNAME", novoNome, Frase(TextoCli::ArgNovoNome))->required();
    renamePart->callback([&] { resultado = CmdRenamePart(disco, nome, novoNome); });

    auto* grow = Comando(app, "grow", TextoCli::CmdGrow);
    Disco(grow, disco);
    Particao(grow, nome);
    grow->add_option("SIZE_MB", megabytes, Frase(TextoCli::GrowTamanho))->required();
    grow->callback([&] { resultado = CmdGrow(disco, nome, megabytes); });

    auto* shrink = Comando(app, "shrink", TextoCli::CmdShrink);
    Disco(shrink, disco);
    Particao(shrink, nome);
    shrink->add_option("SIZE_MB", megabytes, Frase(TextoCli::ShrinkTamanho))->required();
    shrink->callback([&] { resultado = CmdShrink(disco, nome, megabytes); });

    auto* check = Comando(app, "check", TextoCli::CmdCheck);
    Disco(check, disco);
    // Not required: without PART, `nome` reaches CmdCheck empty.
    check->add_option("PART", nome, Frase(TextoCli::CheckParticao));
    bool reparar = false;
    std::string desfazer;
    check->add_flag("--repair", reparar, Frase(TextoCli::CheckReparar));
    // The needed option is looked up by name at this moment, so --repair has to be registered
    // first. --undo without it is a usage error.
    check->add_option("--undo", desfazer, Frase(TextoCli::CheckDesfazer))->needs("--repair");
    check->add_flag("--json", json, textoJson);
    check->callback([&] { resultado = CmdCheck(disco, nome, reparar, desfazer, json); });

    std::string arquivoDesfazer;
    auto* undo = Comando(app, "undo", TextoCli::CmdUndo);
    Disco(undo, disco);
    undo->add_option("FILE", arquivoDesfazer, Frase(TextoCli::UndoArquivo))->required();
    undo->callback([&] { resultado = CmdUndo(disco, arquivoDesfazer); });

    std::string ponto;
    OpcoesMount om;
    auto* mount = Comando(app, "mount", TextoCli::CmdMount);
    Disco(mount, disco);
    mount->add_option("MOUNTPOINT", ponto, Frase(TextoCli::MountPonto))->required();
    mount->add_option("PART", om.particao, Frase(TextoCli::MountParticao));
    // One value is split at commas: `-o a,b` counts as a and b.
    mount->add_option("-o", om.opcoes, Frase(TextoCli::MountOpcoes))->delimiter(',');
    mount->add_flag("-f", om.primeiroPlano, Frase(TextoCli::MountFrente));
    mount->add_flag("--all", om.todas, Frase(TextoCli::MountTodas));
    mount->add_flag("-d", om.depurar, Frase(TextoCli::MountDepurar));
    mount->callback([&] {
        // -d implies -f, settled here before the options are passed on.
        om.primeiroPlano = om.primeiroPlano || om.depurar;
        resultado = CmdMount(disco, ponto, om);
    });

    // Placed after the last registration, so that Completar gets the full set of commands, and
    // before the parse, so that no command runs. With argc = 2 the span is empty.
    if (argc >= 2 && argv[1] == kPedidoCompletar) return Completar(app, std::span(argv + 2, argv + argc));
    try {
        // Commands run in here too, so the handlers below also catch what a command throws.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // The help and version requests derive from CLI::ParseError and must be caught before it,
        // or they would be reported as usage errors. exit prints the text and returns 0.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "tessivar-cli: %s\n%s\n", TextoDoErroDeUso(e).c_str(),
                     Frase(TextoCli::MaisAjuda).c_str());
        return kUsoErrado;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessivar-cli: %s\n", e.what());
        return kFalha;
    }
    // A general failure is exchanged for the more specific status of StatusDaFalha; other results
    // pass unchanged.
    return resultado == kFalha ? StatusDaFalha() : resultado;
}
