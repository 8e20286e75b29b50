/*
 * Keeps the command line's wording in one list and derives from it the identifiers, their count
 * and, in the matching source file, the table of patterns. An entry's position in the list is what
 * ties these together: it is the enumerator's number and the table's index. A caller passes an
 * enumerator and its values to Frase, which fetches the pattern for the language in force at that
 * moment and lets fmt fill it in. Patterns are picked at run time, so the compiler does not
 * compare their placeholders with the values passed; whoever edits an entry must check its
 * callers.
 */
#pragma once

// The command line's own words (its help, its questions, its table headers and the messages it
// makes itself) in each language. Failures of the core are worded by texto/, not here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "texto/Idioma.h"

namespace tessivar::cli {

// X(name, Portuguese, English). The values go in as {} (or {0}, {1} … where a language orders
// them otherwise); both languages take the same values.
//
// clang-format off
#define TS_TEXTOS_CLI(X)                                                                                     \
    /* The program and its global options. */                                                             \
    X(Programa, "Tessivar: discos de PlayStation 2 (APA/PFS)", "Tessivar: PlayStation 2 disks (APA/PFS)")   \
    X(OpcaoAjuda, "Mostra esta ajuda e sai", "Print this help and exit")                                    \
    X(OpcaoVersao, "Mostra a versão e sai", "Print the version and exit")                                   \
    X(OpcaoLang, "O idioma das mensagens: pt (português) ou en (inglês); sem ela, o do ambiente (LANG)",   \
      "The language of the messages: pt (Portuguese) or en (English); by default the environment's (LANG)") \
    X(OpcaoJson, "Escreve um documento JSON (tamanhos em bytes, datas em ISO 8601)",                        \
      "Print one JSON document (sizes in bytes, times in ISO 8601)")                                        \
    X(ArgDisco, "Imagem ou dispositivo (o caminho, ou o número de série do disco)",                         \
      "Image file or device (its path, or the drive's serial number)")                                      \
    X(ArgParticao, "A partição (o + pode ser omitido)", "The partition (the + may be left out)")            \
    X(ArgCaminho, "PART:/caminho", "PART:/path")                                                            \
    X(ArgPasta, "PART:/pasta", "PART:/folder")                                                              \
    X(ArgNovoNome, "O nome novo", "The new name")                                                           \
    X(ArgMultiplo128, "Múltiplo de 128", "A multiple of 128")                                               \
    X(OpcaoSim, "Não pergunta antes", "Do not ask first")                                                   \
    /* The commands. */                                                                                   \
    X(CmdDrives, "Lista os discos físicos do PC, os de PS2 primeiro",                                       \
      "List the PC's physical drives, PS2 disks first")                                                     \
    X(CmdParts, "Lista as partições de um disco", "List a disk's partitions")                               \
    X(PartsTodas, "Lista também o __mbr, as sub-partições e os espaços livres",                             \
      "Also list __mbr, the sub-partitions and the free space")                                             \
    X(CmdLs, "Lista uma pasta", "List a folder")                                                            \
    X(LsAlvo, "PART ou PART:/caminho", "PART or PART:/path")                                                \
    X(LsLongo, "Tipo, tamanho e datas", "Kind, size and dates")                                             \
    X(LsRecursivo, "Também as subpastas", "Subfolders too")                                                 \
    X(CmdGet, "Copia arquivos ou pastas do disco para o PC", "Copy files or folders from the disk to the PC") \
    X(GetDestino, "Pasta do PC", "A folder of the PC")                                                      \
    X(GetSobrescrever, "Substitui arquivos do PC de mesmo nome", "Replace PC files of the same name")       \
    X(GetManterOsDois, "Grava com outro nome (\"nome (2).ext\") quando o nome existe no PC",                  \
      "Write under another name (\"name (2).ext\") when the name exists on the PC")                          \
    X(CmdDf, "Espaço total, usado e livre de cada partição", "Total, used and free space of each partition") \
    X(CmdFormat, "Formata uma partição", "Format a partition")                                              \
    X(CmdRm, "Exclui um arquivo (ou, com -r, uma pasta e tudo abaixo dela)",                                \
      "Delete a file (or, with -r, a folder and everything below it)")                                      \
    X(RmRecursivo, "Também uma pasta e tudo abaixo dela", "A folder and everything below it too")           \
    X(CmdMv, "Renomeia uma entrada na sua pasta", "Rename an entry within its folder")                      \
    X(CmdPut, "Adiciona arquivos ou pastas do PC a uma pasta do disco",                                     \
      "Add files or folders of the PC to a folder of the disk")                                             \
    X(PutOrigens, "Arquivos ou pastas do PC", "Files or folders of the PC")                                 \
    X(PutSubstituir, "Substitui arquivos de mesmo nome", "Replace files of the same name")                  \
    X(CmdMkdir, "Cria uma pasta", "Make a folder")                                                          \
    X(MkdirPais, "Cria também as pastas acima que faltarem", "Also make the missing folders above it")      \
    X(CmdInit, "Cria uma imagem nova de disco de PS2, inicializada como o console faz",                     \
      "Make a new PS2 disk image, initialised as the console does")                                         \
    X(InitImagem, "Arquivo novo (nunca é sobrescrito)", "A new file (never overwritten)")                   \
    X(InitTamanho, "Múltiplo de 128, de 4096 a 2097024", "A multiple of 128, from 4096 to 2097024")         \
    X(CmdInitialize, "Inicializa um disco ou uma imagem como o console faz (todo o conteúdo é perdido)",    \
      "Initialise a disk or an image as the console does (everything on it is lost)")                       \
    X(InitializeDisco, "Dispositivo ou imagem", "Device or image file")                                     \
    X(InitializeForcar, "Também um disco que já tem um mapa de partições de PS2",                           \
      "Also a disk that already holds a PS2 partition map")                                                 \
    X(CmdMkpart, "Cria uma partição onde o console a poria", "Make a partition where the console would")    \
    X(MkpartTipo, "user: partição do usuário (o nome ganha um +); app: aplicativo do menu do console "      \
      "(o nome começa com PP.); pops: jogos de PS1 (__.POPS ou __.POPS0 a __.POPS9)",                       \
      "user: a user partition (its name gets a +); app: an application of the console's menu "             \
      "(its name begins with PP.); pops: PS1 games (__.POPS, or __.POPS0 to __.POPS9)")                     \
    X(MkpartNome, "O nome da partição", "The partition's name")                                             \
    X(CmdRmpart, "Remove uma partição e tudo o que ela tem", "Remove a partition and everything in it")     \
    X(CmdRenamePart, "Renomeia uma partição", "Rename a partition")                                         \
    X(CmdGrow, "Aumenta uma partição, acrescentando sub-partições onde o console as poria",                 \
      "Grow a partition, adding sub-partitions where the console would")                                    \
    X(GrowTamanho, "O tamanho a acrescentar, múltiplo de 128", "The size to add, a multiple of 128")        \
    X(CmdShrink, "Reduz uma partição, retirando as últimas sub-partições se nada estiver nelas",            \
      "Shrink a partition, taking away its last sub-partitions if nothing is in them")                      \
    X(ShrinkTamanho, "O tamanho a retirar: o das últimas sub-partições",                                    \
      "The size to take away: that of the last sub-partitions")                                             \
    X(CmdCheck, "Verifica o mapa APA e os sistemas de arquivos (com --repair, conserta o que pode)",        \
      "Check the APA map and the file systems (with --repair, mend what can be mended)")                    \
    X(CheckParticao, "Só essa partição (o mapa APA é sempre verificado)",                                   \
      "Only that partition (the APA map is always checked)")                                                \
    X(CheckReparar, "Repara o que puder, guardando antes o que vai mudar num arquivo de desfazer",          \
      "Repair what it can, first keeping what will change in an undo file")                                \
    X(CheckDesfazer, "O arquivo de desfazer (sem ela: DISK.tessivar-undo ao lado de uma imagem)",           \
      "The undo file (without it: DISK.tessivar-undo next to an image)")                                    \
    X(CmdUndo, "Desfaz um reparo com o seu arquivo de desfazer", "Undo a repair with its undo file")        \
    X(UndoArquivo, "O arquivo de desfazer que o reparo gravou", "The undo file the repair wrote")           \
    X(CmdMount, "Monta as partições do disco numa pasta do PC, até ser desmontado (fusermount3 -u PASTA)",  \
      "Mount the disk's partitions on a folder of the PC until it is unmounted (fusermount3 -u FOLDER)")    \
    X(MountPonto, "Pasta vazia do PC", "An empty folder of the PC")                                         \
    X(MountParticao, "Só essa partição (sem ela: uma pasta por partição)",                                  \
      "Only that partition (without it: a folder for each partition)")                                      \
    X(MountOpcoes, "ro: somente leitura", "ro: read-only")                                                  \
    X(MountFrente, "Fica em primeiro plano (Ctrl+C desmonta)", "Stay in the foreground (Ctrl+C unmounts)")  \
    X(MountTodas, "Também as partições do console (__…)", "The console's own partitions (__…) too")         \
    X(MountDepurar, "Mostra cada pedido do sistema (em primeiro plano)",                                    \
      "Show every request of the system (in the foreground)")                                               \
    /* The words of the help's frame. */                                                                  \
    X(RotuloUso, "Uso", "Usage")                                                                            \
    X(RotuloOpcoesUso, "OPÇÕES", "OPTIONS")                                                                 \
    X(RotuloComandoUso, "COMANDO", "COMMAND")                                                               \
    X(RotuloArgumentos, "Argumentos", "Arguments")                                                          \
    X(RotuloOpcoes, "Opções", "Options")                                                                    \
    X(RotuloComandos, "Comandos", "Commands")                                                               \
    X(RotuloObrigatorio, "OBRIGATÓRIO", "REQUIRED")                                                         \
    X(RotuloTexto, "TEXTO", "TEXT")                                                                         \
    X(RotuloNumero, "NÚMERO", "NUMBER")                                                                     \
    X(RotuloPrecisa, "Precisa de", "Needs")                                                                 \
    X(RotuloExclui, "Não vale com", "Excludes")                                                             \
    /* Wrong usage. */                                                                                    \
    X(MaisAjuda, "Veja --help para mais informações.", "Run with --help for more information.")            \
    X(FaltaComando, "falta o comando", "a command is required")                                             \
    X(FaltaArgumento, "falta {}", "{} is required")                                                         \
    X(ArgumentoAMais, "argumento a mais: {}", "unexpected argument: {}")                                    \
    X(ArgumentosAMais, "argumentos a mais: {}", "unexpected arguments: {}")                                 \
    X(ValorNaoConverte, "{} não aceita o valor {}", "{} does not take the value {}")                        \
    X(ValorForaDaLista, "{}: {} não é um dos valores aceitos ({})", "{}: {} is not one of {}")              \
    X(FaltaValor, "{} precisa de um valor", "{} needs a value")                                             \
    X(OpcaoSemValor, "{} não leva valor", "{} takes no value")                                              \
    X(OpcaoPrecisa, "{} só vale com {}", "{} requires {}")                                                  \
    X(OpcaoExclui, "{} não vale junto com {}", "{} cannot be used with {}")                                  \
    /* Questions. */                                                                                      \
    X(SimOuNao, "[s/N]", "[y/N]")                                                                           \
    X(SemTerminalParaConfirmar, "não há um terminal para confirmar; use --yes para confirmar de antemão",   \
      "there is no terminal to confirm on; use --yes to confirm beforehand")                                \
    X(PerguntaDiscoDoSistema,                                                                               \
      "{} é o disco do sistema do PC: o sistema que está rodando fica nele, e mudá-lo pode destruí-lo. "    \
      "Continuar mesmo assim?",                                                                             \
      "{} is the PC's system disk: the running system lives on it, and changing it may destroy it. "       \
      "Go on anyway?")                                                                                      \
    X(PerguntaInicializar,                                                                                  \
      "Todo o conteúdo de {} ({} MB) será perdido: o disco ficará só com as partições do console. "         \
      "Continuar?",                                                                                         \
      "Everything on {} ({} MB) will be lost: the disk will hold only the console's partitions. "          \
      "Go on?")                                                                                             \
    X(PerguntaRemoverParticao,                                                                              \
      "A partição {} ({}) será removida, e todos os arquivos nela serão perdidos. Continuar?",             \
      "The partition {} ({}) will be removed, and every file in it will be lost. Go on?")                  \
    /* Messages. */                                                                                       \
    X(PrefixoAviso, "aviso: ", "warning: ")                                                                 \
    X(GetInterrompido, "interrompido: {} arquivo(s) copiados; o que estava em cópia foi descartado",        \
      "interrupted: {} file(s) copied; the one being copied was dropped")                                   \
    X(PutInterrompido,                                                                                      \
      "interrompido: {} arquivo(s) adicionados; o que estava em cópia foi descartado e {} não foram "      \
      "adicionados",                                                                                        \
      "interrupted: {} file(s) added; the one being copied was dropped and {} were not added")             \
    X(EhPastaUseR, "{} de {} é uma pasta (use -r)", "{} of {} is a folder (use -r)")                        \
    X(TamanhoRuim, "o tamanho {} MB não é um múltiplo positivo de 128 MB",                                  \
      "the size {} MB is not a positive multiple of 128 MB")                                                \
    X(NomeEncurtado, "o nome tem mais de {} bytes: foi gravado como {}",                                    \
      "the name is longer than {} bytes: it was stored as {}")                                              \
    X(Aumentada, "{}: {} MB → {} MB (sub-partições acrescentadas: {})",                                     \
      "{}: {} MB → {} MB (sub-partitions added: {})")                                                       \
    X(Reduzida, "{}: {} MB → {} MB", "{}: {} MB → {} MB")                                                   \
    X(OpcaoDeMontagem, "opção de montagem desconhecida: {} (use -o ro)", "unknown mount option: {} (use -o ro)") \
    X(ComoDesfazer, "Para desfazer o reparo: tessivar-cli undo {} {}",                                     \
      "To undo the repair: tessivar-cli undo {} {}")                                                        \
    X(DepoisDoReparo, "Depois do reparo: {}", "After the repair: {}")                                       \
    X(Desfeito, "{} bytes de {} devolvidos como estavam antes da alteração",                                \
      "{} bytes of {} put back as they were before the change")                                             \
    X(NaoPodeSerGravado, "{} não pode ser gravado ({})", "{} cannot be written ({})")                       \
    /* What `parts` and `df` show. */                                                                     \
    X(TipoSistema, "sistema", "system")                                                                     \
    X(TipoUsuario, "usuário", "user")                                                                       \
    X(MarcaMapa, "[mapa]", "[map]")                                                                         \
    X(MarcaLivre, "[livre]", "[free]")                                                                      \
    X(MarcaSub, "[sub-partição {} de {}]", "[sub-partition {} of {}]")                                      \
    X(MarcaOutro, "[outro]", "[other]")                                                                     \
    X(RepetidoAberto, "[nome repetido: o console abre este]", "[repeated name: the console opens this one]") \
    X(RepetidoNaoAberto, "[nome repetido: o console não abre este]",                                        \
      "[repeated name: the console does not open this one]")                                                \
    X(SemPfs, "{}: sem sistema de arquivos PFS", "{}: no PFS file system")                                  \
    X(Indisponivel, "indisponível: {}", "unavailable: {}")                                                  \
    /* Column headers on a terminal. */                                                                   \
    X(ColunaNome, "NOME", "NAME")                                                                           \
    X(ColunaSetor, "SETOR", "SECTOR")                                                                       \
    X(ColunaBytes, "BYTES", "BYTES")                                                                        \
    X(ColunaSubs, "SUB-PARTIÇÕES", "SUB-PARTITIONS")                                                        \
    X(ColunaTamanho, "TAMANHO", "SIZE")                                                                     \
    X(ColunaTipo, "TIPO", "KIND")                                                                           \
    X(ColunaParticao, "PARTIÇÃO", "PARTITION")                                                              \
    X(ColunaTotal, "TOTAL", "TOTAL")                                                                        \
    X(ColunaUsado, "USADO", "USED")                                                                         \
    X(ColunaLivre, "LIVRE", "FREE")                                                                         \
    X(ColunaDisponivel, "DISPONÍVEL", "AVAILABLE")                                                          \
    X(ColunaCriacao, "CRIAÇÃO", "CREATED")                                                                  \
    X(ColunaModificacao, "MODIFICAÇÃO", "MODIFIED")
// clang-format on

enum class TextoCli : uint16_t {
// Keeps the first argument of each entry and drops both texts, though it must still accept all
// three because the list passes three. No entry sets a number, so they run from zero in list
// order: Programa is 0, OpcaoAjuda 1, OpcaoVersao 2. Those numbers index the table of patterns
// directly. Moving an entry therefore changes its number and its row together, which is harmless
// once everything that includes this header is rebuilt, but a number should not be stored outside
// the program. The uint16_t base leaves room for 65536 entries; one more would not compile.
#define TS_ENUMERAR(nome, pt, en) nome,
    // The list is expanded here with the macro just defined, so X(CmdLs, "Lista uma pasta", "List
    // a folder") becomes "CmdLs,". The comma after the last entry is allowed in an enum. Commas
    // inside the quoted texts do not split an entry's arguments, and pieces of text placed side by
    // side without a comma count as one argument. Each name must be a valid identifier and appear
    // once, as a repeated one stops the build here. The enum is scoped, so common names such as
    // Programa do not leak into the namespace and are written TextoCli::Programa.
    TS_TEXTOS_CLI(TS_ENUMERAR)
#undef TS_ENUMERAR
};

// The number of entries, one more than the last enumerator's number, so valid indexes run from 0
// to this value minus 1. The lambda is called on the spot, and since the variable is constexpr the
// compiler must work the result out itself; that is what lets the static_assert beside the table
// use it. Being inline, it can sit in a header included by many source files and still be one
// definition. Counting apart from the enum means no closing enumerator is needed there, which
// would be a TextoCli value without a text.
inline constexpr size_t kQuantidadeTextosCli = [] {
    // Starts from zero, so an empty list would give 0. It is a size_t like the result of
    // std::size, so the check against the table's length compares two values of the same type,
    // with no signed and unsigned mix.
    size_t n = 0;
// Uses none of its three parameters; they are there only because every entry supplies three, and
// an entry with a missing or extra argument fails to build. The semicolon belongs to the macro
// because the list puts nothing between its entries: without it the increments would run into each
// other as one broken expression. A macro does not respect the lambda's braces, so its name would
// stay defined for every file that includes this header if it were not removed right after use.
#define TS_CONTAR(nome, pt, en) ++n;
    // Becomes one "++n;" for each entry, so a list of two entries would expand to "++n; ++n;" and
    // leave n at 2. The comments that group the entries are gone before the expansion and add
    // nothing. The additions happen during compilation, so a running program pays nothing for
    // them. Adding or removing an entry changes the count, the enum and the table in the same
    // build, with no number to update by hand.
    TS_TEXTOS_CLI(TS_CONTAR)
#undef TS_CONTAR
    return n;
}();

// The entry's identifier as written in the list, the same in both languages: TextoCli::CmdLs gives
// "CmdLs". It comes from turning the macro argument into a string literal, so renaming an entry
// changes what is returned here. The view points at a literal and stays valid for the whole run;
// the same holds for the patterns ModeloCli returns. Both functions use the enumerator as an index
// with no range check, so `t` must be one of the listed enumerators, not a number cast to
// TextoCli.
std::string_view NomeDoTextoCli(TextoCli t);
// The text in a language, its values not yet in.
std::string_view ModeloCli(TextoCli t, Idioma idioma);

// The text in the chosen language with its values.
template <class... Valores>
std::string Frase(TextoCli t, const Valores&... valores) {
    // fmt::runtime is needed because the pattern is known only once the language is, while fmt
    // otherwise wants a format string it can check during compilation. The price is that mistakes
    // appear only when the text is used: a pattern with more placeholders than values makes fmt
    // throw format_error, and surplus values are silently dropped. Texts without values pass
    // through fmt too, so a literal brace in any entry has to be doubled. With FaltaValor and the
    // value "-o", English gives "-o needs a value" and Portuguese "-o precisa de um valor". The
    // language is asked for on each call, so strings already built keep theirs.
    return fmt::format(fmt::runtime(ModeloCli(t, IdiomaAtual())), valores...);
}

}  // namespace tessivar::cli
