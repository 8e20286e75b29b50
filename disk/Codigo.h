/*
 * Gives failures, warnings, notes and checker findings a code, and ties each code to a class and
 * its argument names through a single macro list. TS_CODIGOS is expanded with a different X each
 * time: here into the enumerators of Codigo and into their count, in disk/Codigo.cpp into the
 * table behind NomeDoCodigo, ArgumentosDoCodigo and ClasseDe. An enumerator's value is its row in
 * that table, so an entry is added or moved in the list and nowhere else. ClasseDe wants the errno
 * along with the code, because entries marked Sistema or GravacaoPc take their class from it.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessivar {

// What a caller acts on, and what the command line's exit status says: the class of a failure.
// Each code belongs to one class; a failed call to the system on a PC file takes the class of its
// error number (ENOENT is NaoEncontrado, ENOSPC SemEspaco …).
enum class Classe {
    // Comes first, so its value is 0 and a value-initialised Classe reads as Geral. The other
    // enumerators count up from there, clear of the -1 and -2 that disk/Codigo.cpp casts to Classe
    // as its markers for `Sistema` and `GravacaoPc`; an explicit negative value in this enum could
    // collide with them. Besides failures such as DiscoFechado, the class holds notes on repairs
    // (ReparadoPrev, ReparadoLiberadas) and the SemReparo entries that explain why a finding
    // stays, so Geral alone does not tell a caller that something went wrong. No error number
    // leads here: ClasseDoErro falls back to Dispositivo.
    Geral,           // anything else
    // Does not come from an error number: ClasseDoErro has no case for EINTR or ECANCELED, so both
    // end in its default, Dispositivo. An operation that stops on request has to report a code
    // that carries this class itself: Cancelado, NaoAdicionadosCancelado, PermissaoFechada or
    // NadaFeito. The choice matters where codes look alike. NaoAdicionados,
    // NaoAdicionadosSemEspaco and NaoAdicionadosCancelado all fill just `quantidade`, yet their
    // classes are Geral, SemEspaco and this one, so the code picked decides what the caller acts
    // on.
    Cancelado,       // the user or a signal asked the operation to stop
    // Covers limits of count as well as of bytes. LimiteDeSubs is here because a partition whose
    // table already counts kApaMaxSubs sub-partitions takes no more, even with free sectors on the
    // disk. In PlanejarAumentoNoMapa such a stop is a failure only when no piece was added before
    // it; otherwise the plan succeeds and keeps the code in `motivoParada`, so a caller has to
    // look at `parada` too. From the system, ENOSPC, EFBIG and EDQUOT lead here for entries marked
    // `Sistema`: ImagemSemTamanho with EFBIG is SemEspaco.
    SemEspaco,       // the partition (or the disk, for a new partition) cannot hold what was asked
    // The entry in the way need not be of the kind that was to be made: ExistenteNaoEhPasta,
    // PastaNoPc and SubstituidaPorOutroTipo share this class with the plain EntradaExistente. A
    // caller that answers the class by offering to replace the entry must therefore look at the
    // code first. EEXIST leads here under both markers, since `GravacaoPc` changes nothing but
    // SemEspaco: DesfazerNaoCriado with EEXIST gives NomeExistente, which tells a taken path for
    // an undo file from a failed transfer.
    NomeExistente,   // the folder (or the map) already has an entry of that name
    // The arguments differ from code to code, so a text for the class as a whole cannot count on a
    // name being there: NomeLongo fills `nome`, `bytes` and `maximo`, AlvoDeTamanhoInvalido only
    // the last two, and NomeVazio nothing. RaizNaoEhEntrada and RaizNaoMove are here as well,
    // though they concern the root and not a spelling. ENAMETOOLONG is the one error number that
    // leads here. EINVAL, with which a system may refuse a character in a file name, has no case
    // in ClasseDoErro and becomes Dispositivo.
    NomeInvalido,    // a name that cannot be stored or reached (empty, too long, "/", "." …)
    // ENOENT and ENOTDIR both lead here, and NaoExiste and NaoEhPasta pair up in the same way for
    // paths inside a partition. The class is thus no proof that the last name of a path is free: a
    // path that runs through a file ends here too. CabecalhoSumiu has it because MapaComAParticao
    // returns that code when the sector has no header in the map, when the header bears another
    // name, or when its flags are not 0. The caller's sector and name then disagree with the map
    // just read, and repeating the call with the same pair does not help while the map stays so.
    NaoEncontrado,   // no entry, folder or partition by that name
    // As the default of ClasseDoErro it takes in more than failed transfers: EIO, but also ENOMEM,
    // EMFILE and 0, whenever the code is marked `Sistema` or `GravacaoPc`. Not every code of the
    // class fills `erro`: FimDoArquivo and NadaGravado give only `arquivo` and `posicao`, and
    // UdisksNaoAbriu gives a `motivo`, so the argument list of the code decides whether there is
    // an errno to show. Requests that break the rules of a transfer, such as LeituraDesalinhada or
    // GravacaoForaDoDisco, are Geral and not this class.
    Dispositivo,     // a transfer of the device (or a PC file) failed; `erro` holds the errno
    // Does not grade how bad the damage is: a wrong checksum (ApaSomaErrada), zones reported by
    // ZonasVazadas and a disk without a map (SemMbr) share it, and the code alone tells them
    // apart. Nor does it always speak of the PS2 disk: DesfazerInvalido, DesfazerCortado and
    // DesfazerIncompleto are about an undo file on the PC, while the disk itself may be intact.
    // DesfazerOutroDisco and DesfazerDiscoMudou are Recusado instead, because there the file and
    // the disk do not belong together. ClasseDoErro never returns this class, so it has to come
    // from a code that names it in the list.
    Danificado,      // what the disk holds breaks a rule, or the disk is no PS2 disk
    // EROFS is the one error number that leads here; EACCES and EPERM count as Recusado, so a PC
    // file that may not be written is not reported as read-only. The codes differ in reach:
    // AbertoSomenteLeitura and DiarioApaPendente name the `arquivo`, whereas
    // ParticaoSomenteLeitura, GravacaoInterrompida and MontadaParaReparo name one `particao`, and
    // other partitions of the disk need not be affected. ParticaoSomenteLeitura also carries a
    // `causa`; a text that leaves it out loses the reason for the refusal.
    SomenteLeitura,  // the disk or the partition refuses changes
    // Says that the request is turned down, not that something is broken. A grow shows the
    // difference: when a header left by a cut describes a proper piece of 256 MiB and only 128 MiB
    // are asked for, PlanejarAumentoNoMapa returns SubDeixadaNaoCabe, of this class, and asking
    // for 256 MiB would take the piece back. When the left piece has 24 MiB, which is no power of
    // two times 8 MiB, the result is SubDeixadaInvalida, of class Danificado, whatever size is
    // asked. EACCES, EPERM and EBUSY lead here under both markers.
    Recusado,        // the operation is not allowed on that (the console's own partitions …)
    // Does not follow from an error number: ErroDoSistema with EACCES or EPERM is Recusado. Code
    // that wants a caller to see this class has to report PermissaoNecessaria,
    // PrecisaDoAdministrador or PermissaoNegada, the three entries that name it. Their neighbours
    // in the list are easy to mistake for it: PermissaoFechada is Cancelado, SemUdisks,
    // UdisksNaoRespondeu and UdisksNaoConhece are Geral, and UdisksNaoAbriu is Dispositivo. Only
    // PermissaoNegada fills a `motivo`; PrecisaDoAdministrador has a `causa`, and
    // PermissaoNecessaria nothing but the `arquivo`.
    SemPermissao,    // the disk needs the administrator's permission, which was not given
    // Apart from Dispositivo because the outcome is open: a caller that takes the change for not
    // done, and repeats it or reports it as lost, may be wrong after the next mount. One entry has
    // the class, the code of the same name, and its `causa` tells what failed. Codes with similar
    // names have others: DiarioApaPendente is SomenteLeitura, ApaDiarioPendente is Danificado and
    // ReparoDiarioPendente is Geral. An enumerator added to this enum can be used in the list only
    // once disk/Codigo.cpp has a `Classe_` macro for it.
    DiarioPendente,  // a write failed after a round's header may have reached the disk: the next
                     // mount completes the change
};

// Every kind of failure, warning and note the core reports, and every finding of the disk checker:
// X(name, class, arguments). The arguments are the fields of `Falha` the code fills (see
// disk/Falha.h); the front ends' texts name exactly those. `Sistema` stands for "the class of the
// error number"; `GravacaoPc` for the same on a write of a PC file, where a full PC disk is a
// failed transfer (Dispositivo), not a full partition.
//
// clang-format off
#define TS_CODIGOS(X)                                                                                  \
    /* A failure nothing says more of (a default-made Falha). */                                     \
    X(Geral,                      Geral,          "")                                                  \
    X(Cancelado,                  Cancelado,      "")                                                  \
    X(DiscoFechado,               Geral,          "")                                                  \
    X(DispositivoJaAberto,        Geral,          "")                                                  \
    X(FalhaDoProcesso,            Geral,          "")                                                  \
    /* Transfers of the disk's device. */                                                              \
    X(LeituraDesalinhada,         Geral,          "arquivo posicao bytes")                             \
    X(GravacaoDesalinhada,        Geral,          "arquivo posicao bytes")                             \
    X(LeituraForaDoDisco,         Geral,          "arquivo posicao bytes maximo")                      \
    X(GravacaoForaDoDisco,        Geral,          "arquivo posicao bytes maximo")                      \
    X(LeituraFalhou,              Dispositivo,    "arquivo posicao erro")                              \
    X(GravacaoFalhou,             Dispositivo,    "arquivo posicao erro")                              \
    X(FimDoArquivo,               Dispositivo,    "arquivo posicao")                                   \
    X(NadaGravado,                Dispositivo,    "arquivo posicao")                                   \
    X(DescargaFalhou,             Dispositivo,    "arquivo erro")                                      \
    /* Opening a disk. */                                                                              \
    X(ErroDoSistema,              Sistema,        "arquivo erro")                                      \
    X(NaoEhImagemNemDispositivo,  Geral,          "arquivo")                                           \
    X(DiscoEmUso,                 Recusado,       "arquivo")                                           \
    X(DiscoOcupado,               Recusado,       "arquivo")                                           \
    X(DiscoOcupadoPor,            Recusado,       "arquivo outro")                                     \
    X(DiscoEmUsoPor,              Recusado,       "arquivo outro")                                     \
    X(TamanhoIlegivel,            Sistema,        "arquivo erro")                                      \
    X(ImagemIncompleta,           Danificado,     "arquivo bytes bytesNecessarios")                    \
    X(ImagemSoZeros,              Danificado,     "arquivo")                                           \
    X(NaoEhDiscoPs2,              Danificado,     "")                                                  \
    X(NaoEhHddPs2,                Danificado,     "")                                                  \
    /* Why a disk or a partition takes no changes. */                                                  \
    X(AbertoSomenteLeitura,       SomenteLeitura, "arquivo")                                           \
    X(DiarioApaPendente,          SomenteLeitura, "arquivo quantidade")                                \
    X(ParticaoSomenteLeitura,     SomenteLeitura, "particao causa")                                    \
    X(ParticaoDoSistema,          Recusado,       "")                                                  \
    X(ParticaoDoConsole,          Recusado,       "")                                                  \
    X(ParticaoDoConsoleMuda,      Recusado,       "")                                                  \
    X(NaoEhParticaoPfs,           Recusado,       "valor")                                             \
    X(SemSistemaPfs,              Recusado,       "valor")                                             \
    X(GravacaoInterrompida,       SomenteLeitura, "particao")                                          \
    X(DiarioForaDaParticao,       Danificado,     "particao")                                          \
    X(DiarioForaDoLayout,         Danificado,     "particao zona esperado")                            \
    X(RaizIlegivel,               Danificado,     "")                                                  \
    /* New images and initialising a disk. */                                                          \
    X(DiscoPequeno,               Geral,          "bytes maximo")                                      \
    X(DiscoGrandeDemais,          Geral,          "bytes maximo")                                      \
    X(ImagemGrandeDemais,         Geral,          "bytes maximo")                                      \
    X(DispositivoPequeno,         Geral,          "arquivo")                                           \
    X(ImagemNaoMultiplo,          Geral,          "")                                                  \
    X(ImagemSemTamanho,           Sistema,        "arquivo bytes erro")                                \
    /* The partition map and its partitions. */                                                        \
    X(TamanhoNaoMultiplo,         Geral,          "bytes")                                             \
    X(ParticaoExistente,          NomeExistente,  "nome")                                              \
    X(NomeParticaoVazio,          NomeInvalido,   "")                                                  \
    X(ParticaoSemNome,            NomeInvalido,   "")                                                  \
    X(PedacosDemais,              SemEspaco,      "bytes quantidade maximo")                           \
    X(SemEspacoNoDisco,           SemEspaco,      "bytes setor")                                       \
    X(PedacosSobrepostos,         Danificado,     "setor valor")                                       \
    X(SemMbr,                     Danificado,     "")                                                  \
    X(CabecalhoSemAssinatura,     Danificado,     "setor")                                             \
    X(CabecalhoInicioErrado,      Danificado,     "setor valor")                                       \
    X(CabecalhoSomaErrada,        Danificado,     "setor")                                             \
    X(PedacoNaoRemovivel,         Danificado,     "setor")                                             \
    X(CabecalhoSumiu,             NaoEncontrado,  "setor")                                             \
    X(CabecalhoInvalido,          Danificado,     "particao setor")                                    \
    X(PrimeiroCabecalhoIlegivel,  Danificado,     "causa")                                             \
    X(MapaEmCiclo,                Danificado,     "setor valor")                                       \
    X(CabecalhoSeguinteIlegivel,  Danificado,     "setor causa")                                       \
    X(ParticaoSomaErrada,         Danificado,     "particao")                                          \
    X(ParticaoInicioErrado,       Danificado,     "particao")                                          \
    X(SubParticaoForaDaCadeia,    Danificado,     "sub particao setor")                                \
    X(PedacoSobreCabecalho,       Danificado,     "particao setor valor")                              \
    X(PedacoForaDoDisco,          Danificado,     "sub particao setor quantidade")                     \
    X(ParticaoInexistente,        NaoEncontrado,  "particao arquivo")                                  \
    X(ParticaoSemPfs,             Recusado,       "particao valor")                                    \
    X(ParticaoNaoMontada,         Geral,          "particao")                                          \
    X(PedacoPequeno,              Danificado,     "sub quantidade setor")                              \
    /* Zones, inodes and their segments. */                                                            \
    X(SubInexistente,             Geral,          "sub particao quantidade")                           \
    X(ZonaForaDaParticao,         Geral,          "zona particao")                                     \
    X(ZonaForaDaSub,              Geral,          "zona sub particao")                                 \
    X(BlocoForaDoPedaco,          Geral,          "posicao sub particao")                              \
    X(ZonaZeroApa,                Danificado,     "")                                                  \
    X(ZonasForaDoBitmap,          Geral,          "zona ate sub particao")                             \
    X(BitmapIndisponivel,         Geral,          "sub particao")                                      \
    X(InodeNaoEhPasta,            Danificado,     "")                                                  \
    X(InodeNaoEhArquivo,          Geral,          "zona sub particao")                                 \
    X(ParteSobreEstruturas,       Danificado,     "parte zona sub")                                    \
    X(ByteAlemDasZonas,           Geral,          "posicao")                                           \
    X(DescritorSemUltimaCorrida,  Danificado,     "")                                                  \
    X(DescritorSemSeguinte,       Danificado,     "")                                                  \
    X(GravacaoAlemDoMaximo,       SemEspaco,      "")                                                  \
    X(AlvoSemFim,                 Danificado,     "")                                                  \
    X(LinkComDados,               Danificado,     "bytes quantidade valor")                            \
    X(ModoDesconhecido,           Danificado,     "modo")                                              \
    /* Space. */                                                                                       \
    X(SemEspaco,                  SemEspaco,      "bytesNecessarios particao bytesLivres")             \
    X(SemZonas,                   SemEspaco,      "quantidade particao maximo")                        \
    X(EspacoFragmentado,          SemEspaco,      "")                                                  \
    X(SemEspacoParaPasta,         SemEspaco,      "")                                                  \
    X(PastaNoMaximo,              SemEspaco,      "maximo")                                            \
    /* The PFS log. */                                                                                 \
    X(RodadaGrandeDemais,         Geral,          "quantidade particao maximo")                        \
    X(AlteracaoGrandeDemais,      Geral,          "particao quantidade maximo")                        \
    X(DiarioPendente,             DiarioPendente, "causa")                                             \
    X(DiarioRecusado,             Danificado,     "particao")                                          \
    X(DiarioReaplicado,           Geral,          "particao quantidade")                               \
    X(DiarioSubInexistente,       Danificado,     "indice sub particao")                               \
    X(DiarioSetorReservado,       Danificado,     "indice setor")                                      \
    X(DiarioCabecalhoApa,         Danificado,     "indice sub")                                        \
    X(DiarioAlemDoPedaco,         Danificado,     "indice sub")                                        \
    X(DiarioCopiaFora,            Danificado,     "indice setor")                                      \
    /* Folders, paths and names. */                                                                    \
    X(NaoExiste,                  NaoEncontrado,  "caminho particao")                                  \
    X(NaoEhPasta,                 NaoEncontrado,  "caminho particao")                                  \
    X(EhPasta,                    Recusado,       "caminho particao")                                  \
    X(PastaNaoVazia,              Geral,          "")                                                  \
    X(RaizNaoEhEntrada,           NomeInvalido,   "")                                                  \
    X(RaizNaoMove,                NomeInvalido,   "")                                                  \
    X(DentroDeSiMesma,            Recusado,       "caminho")                                           \
    X(EntradaExistente,           NomeExistente,  "")                                                  \
    X(EntradaExistenteEm,         NomeExistente,  "nome caminho")                                      \
    X(NomeJaUsado,                NomeExistente,  "nome")                                              \
    X(ExistenteNaoEhArquivo,      NomeExistente,  "")                                                  \
    X(ExistenteNaoEhPasta,        NomeExistente,  "nome caminho particao")                             \
    X(PastaDanificada,            Danificado,     "caminho")                                           \
    X(PastaDanificadaEm,          Danificado,     "caminho particao")                                  \
    X(PastaNaoRegravada,          Danificado,     "caminho particao")                                  \
    X(PastaMudou,                 Geral,          "caminho particao")                                  \
    X(PastaRepetida,              Danificado,     "caminho")                                           \
    X(PastaRevisitada,            Danificado,     "caminho particao")                                  \
    X(PastaNaoLida,               Danificado,     "caminho causa")                                     \
    X(PastaComDanos,              Danificado,     "caminho")                                           \
    X(PastaDeOutra,               Danificado,     "caminho")                                           \
    X(PastaSumiu,                 Geral,          "nome caminho")                                      \
    X(ItemIlegivel,               Danificado,     "caminho causa")                                     \
    X(RegistrosInvalidos,         Danificado,     "")                                                  \
    X(PastaComRegistrosInvalidos, Danificado,     "")                                                  \
    X(PontosForaDoInicio,         Danificado,     "")                                                  \
    X(PastaSemLugar,              Geral,          "")                                                  \
    X(RegistroInexistente,        Geral,          "posicao")                                           \
    X(SemPontoPonto,              Danificado,     "")                                                  \
    X(MovidaSemPontoPonto,        Danificado,     "")                                                  \
    X(ListaDesatualizada,         Geral,          "nome")                                              \
    X(PastaGrandeDemais,          Danificado,     "bytes")                                             \
    X(NomeVazio,                  NomeInvalido,   "")                                                  \
    X(NomeLongo,                  NomeInvalido,   "nome bytes maximo")                                 \
    X(NomeComSeparador,           NomeInvalido,   "nome")                                              \
    X(NomeReservado,              NomeInvalido,   "nome")                                              \
    X(AlvoDeTamanhoInvalido,      NomeInvalido,   "bytes maximo")                                      \
    X(InodeCompartilhado,         Geral,          "caminho particao")                                  \
    X(ExcluidoSemLiberar,         Geral,          "caminho particao")                                  \
    /* PC files. */                                                                                    \
    X(ArquivoNaoAbre,             Sistema,        "arquivo erro")                                      \
    X(ArquivoNaoCriado,           Sistema,        "arquivo erro")                                      \
    X(ArquivoNaoLido,             Sistema,        "arquivo erro")                                      \
    X(ArquivoNaoGravado,          GravacaoPc,     "arquivo erro")                                      \
    X(ArquivoNaoFechado,          GravacaoPc,     "arquivo erro")                                      \
    X(ArquivoNaoSubstituido,      GravacaoPc,     "arquivo erro")                                      \
    X(TamanhoPcIlegivel,          Sistema,        "arquivo erro")                                      \
    X(LinkPcIlegivel,             Sistema,        "arquivo erro")                                      \
    X(LinkNaoCriado,              GravacaoPc,     "arquivo erro")                                      \
    X(PastaPcIlegivel,            Sistema,        "arquivo erro")                                      \
    X(ItemPcIlegivel,             Sistema,        "arquivo erro")                                      \
    X(NaoEhArquivoComum,          Geral,          "arquivo")                                           \
    X(ExisteNaoEhArquivoComum,    Geral,          "arquivo")                                           \
    X(ArquivoEncolheu,            Geral,          "arquivo")                                           \
    X(NaoCopiado,                 Geral,          "arquivo")                                           \
    X(NomeInvalidoNoPc,           NomeInvalido,   "nome")                                              \
    X(NomeTomadoNoPc,             NomeExistente,  "arquivo")                                           \
    X(PastaNoPc,                  NomeExistente,  "arquivo")                                           \
    X(NaoEhPastaNoPc,             NomeExistente,  "arquivo")                                           \
    X(PastaPcNaoCriada,           GravacaoPc,     "arquivo erro")                                      \
    X(PastaPcNaoAbre,             Sistema,        "arquivo erro")                                      \
    X(SemNomeTemporario,          Geral,          "arquivo")                                           \
    X(RegistroRepetido,           Danificado,     "nome caminho particao")                             \
    X(EntradaIlegivelNaoCopiada,  Danificado,     "caminho particao")                                  \
    X(EntradaNaoEhArquivo,        Recusado,       "")                                                  \
    X(NaoAdicionados,             Geral,          "quantidade")                                        \
    X(NaoAdicionadosSemEspaco,    SemEspaco,      "quantidade")                                        \
    X(NaoAdicionadosCancelado,    Cancelado,      "quantidade")                                        \
    X(ParticaoCheia,              SemEspaco,      "particao quantidade")                               \
    /* What records break (the reader's and the disk checker's findings). */                         \
    X(ApaSomaErrada,              Danificado,     "valor esperado")                                    \
    X(ApaInicioErrado,            Danificado,     "valor")                                             \
    X(ApaPedacoVazio,             Danificado,     "")                                                  \
    X(ApaPedacoForaDoDisco,       Danificado,     "quantidade ate maximo")                             \
    X(ApaTabelaGrande,            Danificado,     "quantidade maximo")                                 \
    X(ApaPrevErrado,              Danificado,     "valor esperado")                                    \
    X(ApaPrevDoSetor0,            Danificado,     "valor esperado")                                    \
    X(ApaSobreposicao,            Danificado,     "setor ate nome outroSetor outroAte")                \
    X(ApaSobreposicaoAnonima,     Danificado,     "setor ate outroSetor outroAte")                     \
    X(ApaSubForaDoDisco,          Danificado,     "quantidade setor maximo")                           \
    X(ApaSubSemCabecalho,         Danificado,     "setor")                                             \
    X(ApaSubDiverge,              Danificado,     "sub particao nome valor esperado")                  \
    X(ApaSubSemTabela,            Danificado,     "setor")                                             \
    X(ApaSetoresIlegiveis,        Danificado,     "causa")                                             \
    X(ApaNomeRepetido,            Danificado,     "setor")                                             \
    X(ApaDiarioIlegivel,          Danificado,     "causa")                                             \
    X(ApaDiarioPendente,          Danificado,     "quantidade")                                        \
    X(ApaForaDoPadrao,            Danificado,     "quantidade setor")                                  \
    X(ApaSemAssinatura,           Danificado,     "")                                                  \
    X(Setor0SemAssinatura,        Danificado,     "posicao nome")                                      \
    X(Setor0ComDados,             Danificado,     "setor posicao")                                     \
    X(PfsDiarioIlegivel,          Danificado,     "causa")                                             \
    X(PfsDiarioInvalido,          Danificado,     "")                                                  \
    X(PfsDiarioComEntradas,       Danificado,     "quantidade")                                        \
    X(PfsDiarioRecusado,          Danificado,     "causa")                                             \
    X(PfsReplayMuda,              Danificado,     "setor sub zona posicao")                            \
    X(SuperblocoIlegivel,         Danificado,     "causa")                                             \
    X(SemPfs,                     Danificado,     "")                                                  \
    X(VersaoPfs,                  Danificado,     "valor maximo")                                      \
    X(PfsPedacoPequeno,           Danificado,     "sub quantidade esperado")                           \
    X(RaizForaDaParticao,         Danificado,     "zona sub")                                          \
    X(SubParticoesDivergem,       Danificado,     "valor quantidade")                                  \
    X(SubParticoesAMais,          Danificado,     "valor quantidade")                                  \
    X(PfsDiarioForaDaParticao,    Danificado,     "zona sub")                                          \
    X(PfsDiarioForaDoLayout,      Danificado,     "zona sub quantidade outraZona maximo")              \
    X(RaizForaDoLayout,           Danificado,     "zona sub outraZona")                                \
    X(InodeForaDaParticao,        Danificado,     "zona sub")                                          \
    X(InodeIlegivel,              Danificado,     "causa")                                             \
    X(InodeSemAssinatura,         Danificado,     "")                                                  \
    X(InodeSomaErrada,            Danificado,     "valor esperado")                                    \
    X(InodeLocalErrado,           Danificado,     "zona sub")                                          \
    X(InodeModoDesconhecido,      Danificado,     "modo")                                              \
    X(InodeRaizNaoEhPasta,        Danificado,     "")                                                  \
    X(SegmentosZero,              Danificado,     "")                                                  \
    X(SegmentoZeroErrado,         Danificado,     "zona sub quantidade")                               \
    X(SegmentosVazios,            Danificado,     "valor quantidade indice")                           \
    X(TamanhoAlemDosSegmentos,    Danificado,     "bytes esperado quantidade")                         \
    X(SegmentoForaDoPedaco,       Danificado,     "indice zona sub quantidade causa")                  \
    X(SegmentoNaZonaZero,         Danificado,     "indice zona sub quantidade")                        \
    X(SegmentosAlemDaCadeia,      Danificado,     "valor")                                             \
    X(DescritorEmCiclo,           Danificado,     "zona sub")                                          \
    X(DescritorForaDoPedaco,      Danificado,     "zona sub")                                          \
    X(DescritorIlegivel,          Danificado,     "zona sub causa")                                    \
    X(DescritorSemAssinatura,     Danificado,     "zona sub")                                          \
    X(DescritorSomaErrada,        Danificado,     "zona sub")                                          \
    X(DescritorLocalErrado,       Danificado,     "zona sub")                                          \
    X(DescritorAnteriorErrado,    Danificado,     "zona sub outraZona outraSub valor esperado")        \
    X(CadeiaAlemDaContagem,       Danificado,     "zona sub valor")                                    \
    X(UltimoDescritorErrado,      Danificado,     "zona sub outraZona outraSub")                       \
    X(ContagemDescritores,        Danificado,     "valor esperado quantidade")                         \
    X(ContagemZonas,              Danificado,     "valor esperado quantidade outraQuantidade")         \
    X(RegistroCortado,            Danificado,     "setor posicao")                                     \
    X(RegistroInvalido,           Danificado,     "setor posicao valor bytes")                         \
    X(NomeComBarra,               Danificado,     "")                                                  \
    X(TipoDivergente,             Danificado,     "valor modo esperado")                               \
    X(PontoAusente,               Danificado,     "indice nome")                                       \
    X(PontoErrado,                Danificado,     "nome zona sub outraZona outraSub")                  \
    X(PontoForaDoInicio,          Danificado,     "nome")                                              \
    X(NomeRepetido,               Danificado,     "nome quantidade")                                   \
    X(PastaGrandeDemaisLida,      Danificado,     "bytes")                                             \
    X(DadosDaPastaIlegiveis,      Danificado,     "causa")                                             \
    X(InodeJaNomeado,             Danificado,     "zona sub caminho")                                  \
    X(ZonaComDoisDonos,           Danificado,     "dono outroDono")                                    \
    X(ZonaLivreEmUso,             Danificado,     "dono")                                              \
    X(ZonaVazada,                 Danificado,     "zona")                                              \
    X(ZonasVazadas,               Danificado,     "quantidade zona")                                   \
    X(ZonaDeTamanhoRecusado,      Danificado,     "bytes valor maximo")                                \
    X(ZonaDeTamanhoNaoLido,       Danificado,     "bytes esperado")                                    \
    X(NaoExisteNaPasta,           NaoEncontrado,  "nome")                                              \
    X(SubstituidaPorOutroTipo,    NomeExistente,  "nome")                                              \
    X(ApaSubForaDaContagem,       Danificado,     "sub particao")                                      \
    X(AumentoPendente,            Danificado,     "valor quantidade")                                  \
    X(LimiteDeSubs,               SemEspaco,      "maximo")                                            \
    X(SubDeixadaNaoCabe,          Recusado,       "indice bytes setor")                                \
    X(SubDeixadaInvalida,         Danificado,     "indice setor quantidade")                           \
    X(ParticaoSemSubs,            Recusado,       "particao")                                          \
    X(SubForaDaCadeia,            Danificado,     "sub particao setor")                                \
    X(NomeParticaoComControle,    NomeInvalido,   "")                                                  \
    X(NomeParticaoComBarra,       NomeInvalido,   "")                                                  \
    X(NomeDeAplicativo,           NomeInvalido,   "nome")                                              \
    X(NomeDePops,                 NomeInvalido,   "nome")                                              \
    X(ArquivoDescartado,          Geral,          "")                                                  \
    X(ArquivoNovoSemLugar,        Geral,          "")                                                  \
    X(EstruturasDiscordam,        Danificado,     "causa")                                             \
    X(EstruturasNaoConferidas,    Danificado,     "causa")                                             \
    X(PosseSemBitmap,             Danificado,     "dono sub")                                          \
    X(PosseBitmapIlegivel,        Danificado,     "sub causa")                                         \
    X(PosseZonaLivre,             Danificado,     "zona sub dono")                                     \
    X(PosseZonaDupla,             Danificado,     "zona sub dono")                                     \
    X(PosseEmUsoLivre,            Danificado,     "zona sub")                                          \
    X(PosseSuperbloco,            Danificado,     "causa")                                             \
    X(ReducaoSemSubs,             Geral,          "")                                                  \
    X(ReducaoForaDasSomas,        Geral,          "bytes tamanhos")                                    \
    X(SubsEmUso,                  Recusado,       "tamanhos bytes")                                    \
    X(AumentoParcial,             SemEspaco,      "particao bytes bytesNecessarios causa")             \
    X(ParticaoNaoMontavel,        Geral,          "particao")                                          \
    X(SemParticoesMontaveis,      NaoEncontrado,  "arquivo")                                           \
    X(SessaoFuseNaoIniciada,      Geral,          "")                                                  \
    X(SinaisFuse,                 Geral,          "")                                                  \
    X(NaoMontadoEm,               Geral,          "arquivo outro")                                     \
    X(MontadoEm,                  Geral,          "arquivo outro")                                     \
    X(MontadoSomenteLeitura,      SomenteLeitura, "")                                                  \
    X(SegundoPlano,               Geral,          "")                                                  \
    X(PedidosIlegiveis,           Sistema,        "arquivo erro")                                      \
    X(PermissaoNecessaria,        SemPermissao,   "arquivo")                                           \
    X(ServicoAbriuOutro,          Geral,          "arquivo")                                           \
    X(PrecisaDoAdministrador,     SemPermissao,   "arquivo causa")                                     \
    X(SemUdisks,                  Geral,          "causa")                                             \
    X(UdisksNaoRespondeu,         Geral,          "causa")                                             \
    X(UdisksNaoConhece,           Geral,          "")                                                  \
    X(PermissaoFechada,           Cancelado,      "arquivo")                                           \
    X(PermissaoNegada,            SemPermissao,   "arquivo nome motivo")                               \
    X(UdisksNaoAbriu,             Dispositivo,    "arquivo motivo")                                    \
    X(BarramentoIlegivel,         Geral,          "erro")                                              \
    X(ServicoFalhou,              Geral,          "nome motivo")                                       \
    X(SerieRepetida,              Recusado,       "arquivo lista")                                     \
    X(BitmapIlegivel,             Danificado,     "causa")                                             \
    /* Undo files and repairs. */                                                                      \
    X(DesfazerNaoCriado,          GravacaoPc,     "arquivo erro")                                      \
    X(DesfazerNaoGravado,         GravacaoPc,     "arquivo erro")                                      \
    X(DesfazerNaoAbre,            Sistema,        "arquivo erro")                                      \
    X(DesfazerNaoLido,            Sistema,        "arquivo erro")                                      \
    X(DesfazerInvalido,           Danificado,     "arquivo")                                           \
    X(DesfazerCortado,            Danificado,     "arquivo")                                           \
    X(DesfazerRegistroFora,       Danificado,     "arquivo indice posicao bytes")                      \
    X(DesfazerIncompleto,         Danificado,     "arquivo")                                           \
    X(DesfazerOutroDisco,         Recusado,       "arquivo nome bytes esperado")                       \
    X(DesfazerDiscoMudou,         Recusado,       "arquivo")                                           \
    X(FaixaForaDoDisco,           Geral,          "posicao bytes")                                     \
    X(MontadaParaReparo,          SomenteLeitura, "particao")                                          \
    X(ReparoDiarioPendente,       Geral,          "")                                                  \
    X(ReparoDiarioForaDoLayout,   Geral,          "")                                                  \
    X(ReparoDiarioSujo,           Geral,          "")                                                  \
    X(ReparadoPrev,               Geral,          "setor valor")                                       \
    X(ReparadoSomaApa,            Geral,          "")                                                  \
    X(ReparadoSubParticoes,       Geral,          "quantidade valor")                                  \
    X(ReparadoRegistro,           Geral,          "zona sub")                                          \
    X(ReparadoPai,                Geral,          "zona sub")                                          \
    X(ReparadoNome,               Geral,          "nome outro")                                        \
    X(ReparadoCopia,              Geral,          "caminho parte zona quantidade outraZona sub")       \
    X(ReparadoOrfao,              Geral,          "nome")                                              \
    X(ReparadoPerdidos,           Geral,          "")                                                  \
    X(ReparadoMarcadas,           Geral,          "quantidade")                                        \
    X(ReparadoLiberadas,          Geral,          "quantidade")                                        \
    X(NaoReparadoSemEspaco,       Geral,          "caminho parte quantidade")                          \
    X(NaoReparadoFixo,            Geral,          "caminho parte")                                     \
    X(NaoReparadoSemLiberar,      Geral,          "quantidade caminho")                                \
    X(NaoReparadoMuitas,          Geral,          "maximo")                                            \
    X(NaoReparadoPerdidos,        Geral,          "")                                                  \
    X(NaoReparadoSumiu,           Geral,          "")                                                  \
    X(NaoReparadoSemPontoPonto,   Geral,          "")                                                  \
    /* Why a finding is left as it is. */                                                              \
    X(SemReparoSoma,              Geral,          "")                                                  \
    X(SemReparoPrev,              Geral,          "")                                                  \
    X(SemReparoDiarioApa,         Geral,          "")                                                  \
    X(SemReparoAumento,           Geral,          "")                                                  \
    X(SemReparoMapa,              Geral,          "")                                                  \
    X(SemReparoSubsAMais,         Geral,          "")                                                  \
    X(SemReparoSuperbloco,        Geral,          "")                                                  \
    X(SemReparoDiarioPfs,         Geral,          "")                                                  \
    X(SemReparoRegistro,          Geral,          "")                                                  \
    X(SemReparoInode,             Geral,          "")                                                  \
    X(SemReparoPasta,             Geral,          "")                                                  \
    X(SemReparoNome,              Geral,          "")                                                  \
    X(SemReparoDupla,             Geral,          "")                                                  \
    X(CorridaAusente,             Geral,          "zona sub outraZona quantidade")                     \
    X(DestinoNaoEhPastaPc,        NomeExistente,  "arquivo")                                           \
    X(JaTemMapaApa,               Recusado,       "arquivo")                                           \
    X(DiscoSoZeros,               Danificado,     "arquivo")                                           \
    X(SemReparoBitmap,            Geral,          "")                                                  \
    X(Externo,                    Geral,          "motivo")                                            \
    X(NadaFeito,                  Cancelado,      "")                                                  \
    X(DiscoDoSistemaSemTerminal,  Recusado,       "arquivo")
// clang-format on

enum class Codigo : uint16_t {
// Keeps the name of an entry and drops the rest, so X(NomeVazio, NomeInvalido, "") leaves
// `NomeVazio,`. The class word vanishes before the compiler sees it, which is why `Sistema` and
// `GravacaoPc` may stand in the list although Classe has no such enumerators. Names such as
// Cancelado, SemEspaco and DiarioPendente occur in Codigo and in Classe without a clash because
// both enums are scoped. A name listed twice fails to compile here. The comma left after the last
// entry is allowed in an enum.
#define TS_ENUMERAR(nome, classe, argumentos) nome,
    // Values follow the order of the list: Geral is 0, Cancelado 1, DiscoFechado 2. An entry put
    // in the middle shifts the values after it, so a number must not be stored or passed to a
    // program built from another list; the name is what lasts. In the list, each line but the last
    // needs its closing backslash, so appending an entry means adding one to the line that was
    // last. Remarks inside it have to be block comments: lines are joined before comments are
    // removed, and a line comment would swallow the entries after it. The underlying type has room
    // for 65536 codes.
    TS_CODIGOS(TS_ENUMERAR)
#undef TS_ENUMERAR
};

// How many codes there are (for tables and their checks).
inline constexpr size_t kQuantidadeCodigos = [] {
    // The lambda is called on the spot, which gives the counting statements a body to stand in,
    // and the constexpr variable makes the compiler run it, so the result can size a std::array.
    // Counting the entries needs no edit when one is appended, whereas a count worked out from the
    // last enumerator would have to name it and be changed each time. An empty list would give 0.
    size_t n = 0;
// Ends in a semicolon because the list puts nothing between its entries: three of them become
// `++n; ++n; ++n;` and give 3. It takes three parameters, though it uses none, because the list
// passes three to whatever X it is given. An entry that lacks its argument string, or has one too
// many, therefore stops the build; one without arguments still needs its empty string.
#define TS_CONTAR(nome, classe, argumentos) ++n;
    // Goes through the same list as the enum, so the result is the value of the last enumerator
    // plus one, and a number is a valid Codigo exactly when it is below it. A number cast to
    // Codigo has to be checked against this before it reaches NomeDoCodigo, ArgumentosDoCodigo or
    // ClasseDe, which index without a check. The shared list also protects the table: a std::array
    // given fewer rows than its size compiles and fills the rest with empty names and class Geral,
    // which cannot happen while the enum, the count and the rows all come from TS_CODIGOS.
    TS_CODIGOS(TS_CONTAR)
#undef TS_CONTAR
    return n;
}();

// The code's name as it is spelled here ("NomeLongo"): stable, for programs that read the
// command line's JSON.
std::string_view NomeDoCodigo(Codigo c);
// The names of the fields the code fills, separated by blanks ("nome bytes maximo").
std::string_view ArgumentosDoCodigo(Codigo c);
// The class of the code; for a failed call to the system, the class of its error number.
Classe ClasseDe(Codigo c, int erro = 0);
// The class of an error number of a call to the system on a PC file.
Classe ClasseDoErro(int erro);

}  // namespace tessivar
