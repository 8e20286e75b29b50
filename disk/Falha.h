#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "disk/Codigo.h"

namespace tessivar {

// Which part of an entry a zone holds, as a failure or a finding names it.
enum class Parte : uint8_t {
    Nenhuma,
    Estrutura,  // the partition's own structures (header, superblock, bitmap, log)
    Registro,   // an inode's own record
    Inode,      // an entry's inode
    Dados,      // an entry's data
    Descritor,  // an extra segment descriptor
};

// What was being done when a failure happened: X(name, arguments), as for the codes.
//
// clang-format off
#define TS_ETAPAS(X)                                                \
    X(AbrindoDisco,        "")                                     \
    X(NoArquivo,           "arquivo")                              \
    X(Inicializando,       "arquivo")                              \
    X(NaoInicializado,     "arquivo")                              \
    X(NaoCriado,           "arquivo")                              \
    X(AlterandoMapa,       "")                                     \
    X(LendoMapa,           "")                                     \
    X(GravandoCabecalhoApa, "setor")                               \
    X(LendoCabecalhoApa,   "particao")                             \
    X(GravandoNomeNovo,    "particao")                             \
    X(CriarParticao,       "particao")                             \
    X(CriandoParticao,     "particao")                             \
    X(ColocandoParticao,   "bytes tamanhos")                            \
    X(RemoverParticao,     "particao")                             \
    X(RenomearParticao,    "particao")                             \
    X(RenomearRecusado,    "particao")                             \
    X(FormatarParticao,    "particao")                             \
    X(Formatando,          "particao")                             \
    X(MontarParticao,      "particao")                             \
    X(AbertaSomenteLeitura, "particao")                            \
    X(NadaSeraGravadoNela, "particao")                             \
    X(NadaSeraGravadoEm,   "particao")                             \
    X(LendoPastaRaiz,      "particao")                             \
    X(LendoPasta,          "caminho particao")                     \
    X(PastaNaZona,         "zona sub particao")                    \
    X(PastaDe,             "caminho particao")                     \
    X(EntradaDe,           "caminho particao")                     \
    X(LinkDe,              "caminho particao")                     \
    X(NaPasta,             "caminho particao")                     \
    X(InodeNaZona,         "zona sub particao")                    \
    X(InodeEm,             "zona sub")                             \
    X(GravandoInode,       "zona sub particao")                    \
    X(LendoBitmap,         "sub particao")                         \
    X(GravandoBitmap,      "sub particao")                         \
    X(GravandoPasta,       "caminho particao")                     \
    X(GravandoDiario,      "particao")                             \
    X(LendoDiario,         "particao")                             \
    X(DiarioDe,            "particao")                             \
    X(Excluir,             "caminho particao")                     \
    X(ExcluirArvore,       "caminho particao")                     \
    X(Renomear,            "caminho")                              \
    X(Adicionar,           "nome caminho particao")                \
    X(AdicionarLink,       "nome caminho particao")                \
    X(CriarPasta,          "nome caminho particao")                \
    X(AlocarBlocos,        "")                                     \
    X(AlocarEspaco,        "")                                     \
    X(Entrada,             "nome particao")                        \
    X(AumentarParticao,    "particao")                         \
    X(ReduzirParticao,     "particao")                         \
    X(AumentoIncompleto,   "sub outraSub")                     \
    X(Copiando,            "nome particao")                        \
    X(Reparando,           "")                                     \
    X(ReparoSemDesfazer,   "arquivo")                              \
    X(ReparoInterrompido,  "arquivo")
// clang-format on

enum class Etapa : uint8_t {
#define TS_ENUMERAR(nome, argumentos) nome,
    TS_ETAPAS(TS_ENUMERAR)
#undef TS_ENUMERAR
};

inline constexpr size_t kQuantidadeEtapas = [] {
    size_t n = 0;
#define TS_CONTAR(nome, argumentos) ++n;
    TS_ETAPAS(TS_CONTAR)
#undef TS_CONTAR
    return n;
}();

std::string_view NomeDaEtapa(Etapa a);
// The names of the fields the context fills; its text also names `causa`, what failed in it.
std::string_view ArgumentosDaEtapa(Etapa a);

// The values a failure (or a context, or a checker's finding) names, each in its own field, never
// in a sentence: the front ends word them. Which fields a code fills is listed with it (disk/Codigo.h).
// The setters return the object, so that a failure is built in one expression:
//     return Falha(Codigo::NomeLongo).Nome(nome).Bytes(nome.size()).Maximo(kMaxNome);
template <class Eu>
struct ArgumentosFalha {
    // Where.
    std::string particao;  // a partition's name, as the disk holds it
    std::string caminho;   // a path inside the partition ("/a/b")
    std::string nome;      // a name: of an entry, a new one, another partition, a record's field
    std::string arquivo;   // a path on the PC: the disk's device or image, a PC file or folder
    std::string outro;     // a second path or name (another owner of a zone, the file behind a loop)
    std::string motivo;    // what another program said, in its own words (a system service's message)
    std::vector<std::string> lista;  // names or paths a failure lists
    uint64_t setor = 0;
    uint64_t zona = 0;
    uint64_t ate = 0;  // the last sector or zone of a range from `setor` or `zona`
    uint64_t outroSetor = 0;
    uint64_t outroAte = 0;
    uint32_t sub = 0;  // the sub-partition index (0: the main piece)
    uint64_t outraZona = 0;
    uint32_t outraSub = 0;
    uint64_t posicao = 0;  // a byte position (on the device, in a piece, in a folder, in a file)
    uint64_t indice = 0;   // the number of an entry, a record or a segment
    // Values.
    uint64_t bytes = 0;              // the size the failure is about
    uint64_t bytesNecessarios = 0;   // what was needed …
    uint64_t bytesLivres = 0;        // … and what was free
    uint64_t quantidade = 0;         // a count (of zones, blocks, entries, files, sectors …)
    uint64_t outraQuantidade = 0;    // a second count
    std::vector<uint64_t> tamanhos;  // sizes in bytes a failure lists (the pieces of a partition)
    uint64_t maximo = 0;             // the bound a size or a count breaks
    uint64_t valor = 0;              // a value found on the disk (a field, a checksum, a mode)
    uint64_t esperado = 0;           // the value the rule wants there
    uint32_t modo = 0;               // an inode's mode
    int erro = 0;                    // the system's error number; 0 when none
    Parte parte = Parte::Nenhuma;
    Parte outraParte = Parte::Nenhuma;

    Eu& Particao(std::string v) { return Definir(particao, std::move(v)); }
    Eu& Caminho(std::string v) { return Definir(caminho, std::move(v)); }
    Eu& Nome(std::string v) { return Definir(nome, std::move(v)); }
    Eu& Arquivo(std::string v) { return Definir(arquivo, std::move(v)); }
    Eu& Outro(std::string v) { return Definir(outro, std::move(v)); }
    Eu& Motivo(std::string v) { return Definir(motivo, std::move(v)); }
    Eu& Lista(std::vector<std::string> v) { return Definir(lista, std::move(v)); }
    Eu& Setor(uint64_t v) { return Definir(setor, v); }
    Eu& Zona(uint64_t v) { return Definir(zona, v); }
    Eu& Ate(uint64_t v) { return Definir(ate, v); }
    Eu& OutroSetor(uint64_t v) { return Definir(outroSetor, v); }
    Eu& OutroAte(uint64_t v) { return Definir(outroAte, v); }
    Eu& Sub(uint64_t v) { return Definir(sub, static_cast<uint32_t>(v)); }
    Eu& OutraZona(uint64_t v) { return Definir(outraZona, v); }
    Eu& OutraSub(uint64_t v) { return Definir(outraSub, static_cast<uint32_t>(v)); }
    Eu& Posicao(uint64_t v) { return Definir(posicao, v); }
    Eu& Indice(uint64_t v) { return Definir(indice, v); }
    Eu& Bytes(uint64_t v) { return Definir(bytes, v); }
    Eu& BytesNecessarios(uint64_t v) { return Definir(bytesNecessarios, v); }
    Eu& BytesLivres(uint64_t v) { return Definir(bytesLivres, v); }
    Eu& Quantidade(uint64_t v) { return Definir(quantidade, v); }
    Eu& OutraQuantidade(uint64_t v) { return Definir(outraQuantidade, v); }
    Eu& Tamanhos(std::vector<uint64_t> v) { return Definir(tamanhos, std::move(v)); }
    Eu& Maximo(uint64_t v) { return Definir(maximo, v); }
    Eu& Valor(uint64_t v) { return Definir(valor, v); }
    Eu& Esperado(uint64_t v) { return Definir(esperado, v); }
    Eu& Modo(uint64_t v) { return Definir(modo, static_cast<uint32_t>(v)); }
    Eu& Erro(int v) { return Definir(erro, v); }
    Eu& ComParte(Parte v) { return Definir(parte, v); }
    Eu& OutraParte(Parte v) { return Definir(outraParte, v); }

  private:
    template <class T, class V>
    Eu& Definir(T& campo, V&& v) {
        campo = std::forward<V>(v);
        return static_cast<Eu&>(*this);
    }
};

// One thing that was being done, with the values that say where: "gravando o inode da zona 700 da
// sub-partição 0 de +P: …".
struct Contexto : ArgumentosFalha<Contexto> {
    explicit Contexto(Etapa e) : etapa(e) {}
    Etapa etapa;
};

// What failed and where: the code that names its kind, the values it names, what was being done
// (outermost first), and, for a failure that another one caused, that cause. Nothing in it is a
// sentence: each front end words it in the user's language.
struct Falha : ArgumentosFalha<Falha> {
    Falha() = default;
    explicit Falha(Codigo c) : codigo(c) {}

    Codigo codigo = Codigo::Geral;
    std::vector<Contexto> contextos;
    // The failure this one comes from, when its own code is another (a write that may have
    // reached the log, over the write that failed); null when none.
    std::shared_ptr<const Falha> causa;
    // Failures found together that this one stands for, each shown on a line of its own (the
    // invalid records of a folder).
    std::vector<Falha> detalhes;

    Falha& Causa(Falha f) {
        causa = std::make_shared<const Falha>(std::move(f));
        return *this;
    }
    Falha& Detalhe(Falha f) {
        detalhes.push_back(std::move(f));
        return *this;
    }
    // The class of the failure: its code's, or its error number's for a call to the system.
    Classe ClasseDaFalha() const { return ClasseDe(codigo, erro); }
};

// The failure with what was being done around it; its code and values stay its own.
inline Falha EmContexto(Contexto contexto, Falha f) {
    f.contextos.insert(f.contextos.begin(), std::move(contexto));
    return f;
}

// The failure of a call to the system on a PC file: `codigo` names the call, the error number its
// class (ENOENT is NaoEncontrado, ENOSPC SemEspaco …).
inline Falha FalhaDoSistema(Codigo codigo, std::string arquivo, int erro) {
    return std::move(Falha(codigo).Arquivo(std::move(arquivo)).Erro(erro));
}

// The failure that started a chain of causes.
inline const Falha& Origem(const Falha& f) {
    return f.causa ? Origem(*f.causa) : f;
}

}  // namespace tessivar
