/*
 * Expands the lists TS_CODIGOS and TS_ETAPAS into constexpr tables and answers by indexing them
 * with the enum value, without a bounds check, so a table and its enum must keep one order. Name
 * and argument lookups hand out the view stored in the row. A class lookup goes on to the error
 * number when the row holds one of two markers instead of a class.
 */
#include "disk/Codigo.h"

#include <array>
#include <cerrno>

#include "disk/Falha.h"

namespace tessivar {

namespace {

// `Sistema` in the list: the class comes from the error number. `GravacaoPc`: the same, a full PC
// disk being a failed transfer.
constexpr Classe kClasseSistema = static_cast<Classe>(-1);
// Both markers are negative, so neither equals an enumerator of Classe, which count up from 0;
// ClasseDe resolves them before it returns.
constexpr Classe kClasseGravacaoPc = static_cast<Classe>(-2);

struct DadosCodigo {
    std::string_view nome;
    Classe classe;
    std::string_view argumentos;
};

// The paste joins the list's class word to `Classe_` before it can expand: `Geral` becomes
// `Classe_Geral`, then `Classe::Geral`. A class word with no such macro does not compile.
constexpr std::array<DadosCodigo, kQuantidadeCodigos> kCodigos = {{
#define TS_DADOS(nome, classe, argumentos) {#nome, Classe_##classe, argumentos},
#define Classe_Sistema kClasseSistema
#define Classe_GravacaoPc kClasseGravacaoPc
#define Classe_Geral Classe::Geral
#define Classe_Cancelado Classe::Cancelado
#define Classe_SemEspaco Classe::SemEspaco
#define Classe_NomeExistente Classe::NomeExistente
#define Classe_NomeInvalido Classe::NomeInvalido
#define Classe_NaoEncontrado Classe::NaoEncontrado
#define Classe_Dispositivo Classe::Dispositivo
#define Classe_Danificado Classe::Danificado
#define Classe_SomenteLeitura Classe::SomenteLeitura
#define Classe_Recusado Classe::Recusado
#define Classe_SemPermissao Classe::SemPermissao
#define Classe_DiarioPendente Classe::DiarioPendente
    TS_CODIGOS(TS_DADOS)
#undef TS_DADOS
}};

struct DadosEtapa {
    std::string_view nome;
    std::string_view argumentos;
};

constexpr std::array<DadosEtapa, kQuantidadeEtapas> kEtapas = {{
#define TS_DADOS(nome, argumentos) {#nome, argumentos},
    TS_ETAPAS(TS_DADOS)
#undef TS_DADOS
}};

}  // namespace

std::string_view NomeDoCodigo(Codigo c) {
    return kCodigos[static_cast<size_t>(c)].nome;
}

std::string_view ArgumentosDoCodigo(Codigo c) {
    return kCodigos[static_cast<size_t>(c)].argumentos;
}

Classe ClasseDoErro(int erro) {
    switch (erro) {
        case ENOENT:
        case ENOTDIR:
            return Classe::NaoEncontrado;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return Classe::SemEspaco;
        // A device that another program holds or the system has mounted refuses the open.
        case EACCES:
        case EPERM:
        case EBUSY:
            return Classe::Recusado;
        case EROFS:
            return Classe::SomenteLeitura;
        case EEXIST:
            return Classe::NomeExistente;
        case ENAMETOOLONG:
            return Classe::NomeInvalido;
        // Also where 0 lands: ClasseDe(Codigo::ErroDoSistema) without an error number gives
        // Dispositivo.
        default:
            return Classe::Dispositivo;
    }
}

Classe ClasseDe(Codigo c, int erro) {
    const Classe classe = kCodigos[static_cast<size_t>(c)].classe;
    // With ENOSPC, ArquivoNaoGravado gives Dispositivo here, while ArquivoNaoCriado, marked
    // Sistema, gives SemEspaco. Other results pass unchanged: EROFS stays SomenteLeitura.
    if (classe == kClasseGravacaoPc) {
        const Classe doErro = ClasseDoErro(erro);
        return doErro == Classe::SemEspaco ? Classe::Dispositivo : doErro;
    }
    return classe == kClasseSistema ? ClasseDoErro(erro) : classe;
}

std::string_view NomeDaEtapa(Etapa e) {
    return kEtapas[static_cast<size_t>(e)].nome;
}

std::string_view ArgumentosDaEtapa(Etapa e) {
    return kEtapas[static_cast<size_t>(e)].argumentos;
}

}  // namespace tessivar
