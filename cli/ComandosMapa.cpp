// The commands that change the partition map: init, initialize, mkpart, rmpart, rename-part.
#include <filesystem>

#include <fmt/format.h>

#include "cli/Comandos.h"
#include "cli/Confirmacao.h"
#include "cli/DiscoDoComando.h"
#include "cli/TextosCli.h"
#include "disk/ApaHeader.h"
#include "disk/NomesParticao.h"
#include "disk/NovaImagem.h"
#include "disk/Permissoes.h"
#include "disk/Setor0.h"
#include "texto/Legivel.h"
#include "texto/TextosNucleo.h"

namespace tessivar::cli {

namespace {

// A file this command made, removed again unless the command kept it.
class ArquivoNovo {
  public:
    explicit ArquivoNovo(std::string caminho) : caminho_(std::move(caminho)) {}
    ~ArquivoNovo() {
        // The error_code overload reports a failed removal through its argument instead of
        // throwing, since an exception leaving a destructor would end the program.
        std::error_code erro;
        if (!mantido_) std::filesystem::remove(caminho_, erro);
    }
    // Not copyable, because a copy that was never kept would delete the file its twin had kept.
    ArquivoNovo(const ArquivoNovo&) = delete;
    ArquivoNovo& operator=(const ArquivoNovo&) = delete;
    void Manter() { mantido_ = true; }

  private:
    std::string caminho_;
    bool mantido_ = false;
};

// A name longer than a header holds was shortened: the command says what was stored.
void DizerSeEncurtado(Sessao& s, const NomePreparado& n) {
    if (n.encurtado) s.Relato().Informacao(Frase(TextoCli::NomeEncurtado, kApaMaxNome, Legivel(n.nome)));
}

// Reads sector 0 directly, so it also answers for a disk opened with LeituraMapa::Ignorar.
bool TemMapaApa(THDD& hdd) {
    ApaHeader h{};
    return hdd.LerSetores(0, BytesDe(h)) && Classificar(h) == ConteudoSetor0::MapaApa;
}

}  // namespace

int CmdInit(const std::string& imagem, int64_t megabytes) {
    RelatorCli relator;
    // The size is checked before the file is created, so a refused size leaves nothing to remove.
    const auto bytes = BytesNovaImagem(megabytes);
    if (!bytes) {
        relator.Falhou(EmContexto(std::move(Contexto(Etapa::NaoCriado).Arquivo(imagem)), bytes.falha()));
        return kFalha;
    }
    if (auto s = CriarArquivoImagem(imagem, *bytes); !s) {
        relator.Falhou(s.falha());
        return kFalha;
    }
    // Set up only once creation succeeded, so a failed creation removes nothing at that path. It
    // must stay declared before hdd: locals are destroyed in reverse order, so on failure the THDD
    // is gone before the file is removed.
    ArquivoNovo novo(imagem);
    THDD hdd(relator);
    if (!hdd.Abrir(imagem, Acesso::LeituraEscrita, LeituraMapa::Ignorar) || !hdd.Inicializar()) return kFalha;
    novo.Manter();
    return kSucesso;
}

int CmdInitialize(const std::string& disco, bool sim, bool forcar) {
    RelatorCli relator;
    const auto caminho = DiscoDoComando(disco, Acesso::LeituraEscrita, relator);
    THDD hdd(relator);
    if (!caminho || !hdd.Abrir(*caminho, Acesso::LeituraEscrita, LeituraMapa::Ignorar)) return kFalha;
    // Size and existing map are both checked before the question, so nobody is asked to confirm
    // what would then be refused.
    if (auto s = VerificarTamanhoInicializavel(hdd.Tamanho()); !s) {
        relator.Falhou(EmContexto(std::move(Contexto(Etapa::NaoInicializado).Arquivo(disco)), s.falha()));
        return kFalha;
    }
    if (TemMapaApa(hdd) && !forcar) {
        relator.Falhou(std::move(Falha(Codigo::JaTemMapaApa).Arquivo(disco)));
        return kFalha;
    }
    // The question shows the resolved path, not the argument as typed, and the size in megabytes:
    // 1073741824 >> 20 is 1024.
    const std::string pergunta = Frase(TextoCli::PerguntaInicializar, Legivel(*caminho), hdd.Tamanho() >> 20);
    if (!Confirmado(pergunta, sim)) return kFalha;
    return hdd.Inicializar() ? kSucesso : kFalha;
}

int CmdMkpart(const std::string& disco, const std::string& nome, int64_t megabytes, TipoParticao tipo) {
    Sessao s(disco, Acesso::LeituraEscrita);
    if (!s.Aberta()) return kFalha;
    // Used for the early check and the later notice; CriarParticao still receives the name as
    // typed.
    const auto preparado = PrepararNomeParticao(nome, tipo);
    if (!preparado) {
        s.Relato().Falhou(
            EmContexto(std::move(Contexto(Etapa::CriarParticao).Particao(nome)), preparado.falha()));
        return kFalha;
    }
    // The upper limit keeps the product below within int64_t: 8796093022207 * 1048576 is
    // 9223372036853727232, which fits, while one megabyte more would be 2^63 and overflow.
    if (megabytes <= 0 || megabytes > (INT64_MAX >> 20)) {
        s.Erro(Frase(TextoCli::TamanhoRuim, megabytes));
        return kFalha;
    }
    if (!s.Hdd().CriarParticao(nome, megabytes * 1048576, tipo)) return kFalha;
    DizerSeEncurtado(s, *preparado);
    return kSucesso;
}

int CmdRmpart(const std::string& disco, const std::string& particao, bool sim) {
    Sessao s(disco, Acesso::LeituraEscrita);
    // The partition is looked up only in an open session; a null covers both failures.
    TParticao* p = s.Aberta() ? s.Particao(particao) : nullptr;
    if (!p) return kFalha;
    // A refusal is said before anything is asked.
    if (MotivoRecusa(*p, Mudanca::Remover)) return s.Hdd().RemoverParticao(*p) ? kSucesso : kFalha;
    const std::string pergunta =
        Frase(TextoCli::PerguntaRemoverParticao, Legivel(p->Nome()), TextoTamanhoTotal(*p));
    if (!Confirmado(pergunta, sim)) return kFalha;
    return s.Hdd().RemoverParticao(*p) ? kSucesso : kFalha;
}

int CmdRenamePart(const std::string& disco, const std::string& particao, const std::string& novoNome) {
    Sessao s(disco, Acesso::LeituraEscrita);
    TParticao* p = s.Aberta() ? s.Particao(particao) : nullptr;
    if (!p) return kFalha;
    // The name is checked by the partition's kind (the console's own partitions refuse first).
    const auto preparado = PrepararNomeParticao(novoNome, TipoDoNome(p->Nome()));
    // When the name is bad but the partition also refuses renaming, control goes on to Renomear,
    // so the refusal decides the outcome and not the name.
    if (!preparado && !MotivoRecusa(*p, Mudanca::Renomear)) {
        p->Relatar(
            EmContexto(std::move(Contexto(Etapa::RenomearParticao).Particao(p->Nome())), preparado.falha()));
        return kFalha;
    }
    if (!p->Renomear(novoNome)) return kFalha;
    // The test is needed before the dereference, because the check above lets an empty result
    // through.
    if (preparado) DizerSeEncurtado(s, *preparado);
    return kSucesso;
}

}  // namespace tessivar::cli
