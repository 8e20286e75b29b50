#include "pc/EnvioPc.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "pc/AdicaoPc.h"
#include "pc/OrigemPc.h"
#include "pfs/diario/Lote.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/EdicaoPasta.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

namespace fs = std::filesystem;

namespace {

// Files of the kernel's own file systems (/proc, /sys) claim sizes they do not have.
bool DoSistema(const fs::path& caminho) {
    struct statfs s {};
    if (::statfs(caminho.c_str(), &s) != 0) return false;
    return s.f_type == PROC_SUPER_MAGIC || s.f_type == SYSFS_MAGIC;
}

// For "/a/dir/" filename() is empty, and the parent path "/a/dir" gives "dir".
std::string NomeDe(const fs::path& origem) {
    std::string nome = origem.filename().string();
    if (nome.empty()) nome = origem.parent_path().filename().string();  // "dir/"
    return nome;
}

// One add of PC files into a partition, in one batch of the partition's log.
class Envio {
  public:
    Envio(TParticao& p, Existente existente, const ObservadorEnvio& o)
        : p_(p), lote_(p), existente_(existente), o_(o) {}

    // A PC path named by the caller: its kind is looked up.
    void Item(TPasta& pasta, const fs::path& origem);
    ResumoEnvio Terminar();

  private:
    bool Parou() const { return r_.semEspaco || r_.cancelado || loteFalhou_; }
    // An entry of a PC folder being added: its kind is the one the folder's listing gives, and
    // `sistema` says whether the folder lies on the kernel's own file systems.
    void ItemDaPasta(TPasta& pasta, const fs::directory_entry& e, bool sistema);
    void Arquivo(TPasta& pasta, const fs::path& origem);
    void Link(TPasta& pasta, const fs::path& origem);
    void Pasta(TPasta& pasta, const fs::path& origem);
    // What to do with a name the folder holds already.
    Existente Escolha(TPasta& pasta, const fs::path& origem, bool& existe);
    // Runs one step of the add in its own savepoint, and writes a round when the batch is full.
    template <class Passo>
    Status Executar(const Passo& passo);
    void Falhou(const Falha& f);
    // Files below a PC path that a stop leaves out.
    uint64_t Contar(const fs::path& origem) const;

    TParticao& p_;
    Lote lote_;
    Existente existente_;
    // Held by reference, so the caller's observer must outlive this object.
    const ObservadorEnvio& o_;
    ResumoEnvio r_;
    bool loteFalhou_ = false;
};

template <class Passo>
Status Envio::Executar(const Passo& passo) {
    const Lote::Marca marca = lote_.Marcar();
    Status s = passo();
    // Zones freed earlier in the batch are handed out only once on the disk: with them written,
    // the step is tried again.
    if (!s && s.falha().ClasseDaFalha() == Classe::SemEspaco && lote_.BlocosPendentes() > 0) {
        if (Status escrito = lote_.Confirmar(); !escrito) {
            loteFalhou_ = true;
            return escrito;
        }
        s = passo();
    }
    if (Status escrito = lote_.ConfirmarSeCheio(marca); !escrito) {
        loteFalhou_ = true;
        return escrito;
    }
    return s;
}

void Envio::Falhou(const Falha& f) {
    if (f.ClasseDaFalha() == Classe::Cancelado) {
        r_.cancelado = true;
        ++r_.naoAdicionados;
        return;
    }
    ++r_.falhas;
    if (f.ClasseDaFalha() == Classe::SemEspaco) r_.semEspaco = true;
    p_.Relatar(f);
}

Existente Envio::Escolha(TPasta& pasta, const fs::path& origem, bool& existe) {
    const std::string nome = NomeDe(origem);
    auto m = PastaDe(pasta);
    existe = m && (*m)->Procurar(nome).has_value();
    if (!existe || !o_.conflito) return existente_;
    return o_.conflito(pasta.CaminhoDe(nome), origem.string());
}

// Links count as one and are not entered, and folders themselves count nothing: two files beside
// an empty folder give 2.
uint64_t Envio::Contar(const fs::path& origem) const {
    std::error_code erro;
    const auto estado = fs::symlink_status(origem, erro);
    if (erro || !fs::is_directory(estado)) return 1;
    uint64_t n = 0;
    for (const auto& e : fs::directory_iterator(origem, erro)) n += Contar(e.path());
    return n;
}

void Envio::Arquivo(TPasta& pasta, const fs::path& origem) {
    if (p_.Disco().Interrompido()) r_.cancelado = true;
    if (Parou()) {
        ++r_.naoAdicionados;
        return;
    }
    const std::string nome = NomeDe(origem);
    // Opened first: its size (for the progress) comes with the one look at it the open makes.
    auto aberto = AbrirArquivoPc(origem.string());
    if (!aberto) return Falhou(aberto.falha());
    std::unique_ptr<FonteConteudo> fonte = std::move(*aberto);
    const uint64_t bytes = fonte->Tamanho();
    bool existe = false;
    const Existente escolha = Escolha(pasta, origem, existe);
    if (o_.inicio) o_.inicio(nome, ZonasPara(bytes) * kSetoresZona);
    const Status s =
        Executar([&] { return AdicionarArquivoPc(pasta, origem.string(), fonte, escolha, o_.passo); });
    if (o_.fim) o_.fim();
    if (!s) return Falhou(s.falha());
    ++(existe && escolha == Existente::Pular ? r_.pulados : r_.adicionados);
}

void Envio::Link(TPasta& pasta, const fs::path& origem) {
    if (p_.Disco().Interrompido()) r_.cancelado = true;
    if (Parou()) {
        ++r_.naoAdicionados;
        return;
    }
    std::error_code erro;
    const fs::path alvo = fs::read_symlink(origem, erro);
    if (erro) {
        Falhou(FalhaDoSistema(Codigo::LinkPcIlegivel, origem.string(), erro.value()));
        return;
    }
    bool existe = false;
    const std::string nome = NomeDe(origem);
    const Existente escolha = Escolha(pasta, origem, existe);
    const Status s = Executar([&] { return AdicionarLink(pasta, nome, alvo.string(), escolha); });
    if (!s) return Falhou(s.falha());
    ++(existe && escolha == Existente::Pular ? r_.pulados : r_.adicionados);
}

void Envio::Pasta(TPasta& pasta, const fs::path& origem) {
    if (Parou()) {
        r_.naoAdicionados += Contar(origem);
        return;
    }
    const std::string nome = NomeDe(origem);
    auto m = PastaDe(pasta);
    if (!m)
        return Falhou(EmContexto(
            std::move(Contexto(Etapa::NaPasta).Caminho(pasta.Caminho).Particao(p_.Nome())), m.falha()));
    auto registro = (*m)->Procurar(nome);
    if (registro && registro->reg.kind != kKindPasta)
        return Falhou(
            Falha(Codigo::ExistenteNaoEhPasta).Nome(nome).Caminho(pasta.Caminho).Particao(p_.Nome()));
    if (!registro) {
        if (Status s = Executar([&] { return CriarPastaEm(pasta, nome); }); !s) {
            Falhou(s.falha());
            r_.naoAdicionados += Contar(origem);
            return;
        }
        ++r_.pastas;
        registro = (*m)->Procurar(nome);
        if (!registro) return Falhou(Falha(Codigo::PastaSumiu).Nome(nome).Caminho(pasta.Caminho));
    }
    TPasta sub(p_, registro->reg.inode, nome, registro->reg.sub, pasta.CaminhoDe(nome));
    std::vector<fs::directory_entry> filhos;
    std::error_code erro;
    for (const auto& e : fs::directory_iterator(origem, erro)) filhos.push_back(e);
    if (erro) return Falhou(FalhaDoSistema(Codigo::PastaPcIlegivel, origem.string(), erro.value()));
    std::sort(filhos.begin(), filhos.end());
    // A file system is mounted on a folder: the folder's files all lie on its own.
    const bool sistema = DoSistema(origem);
    for (const auto& f : filhos) ItemDaPasta(sub, f, sistema);
}

void Envio::ItemDaPasta(TPasta& pasta, const fs::directory_entry& e, bool sistema) {
    // The kinds come from the listing; where it gives none, they are looked up. A link is stored
    // as a link, never followed: a link to a folder above would make the walk endless.
    std::error_code erro;
    if (e.is_symlink(erro)) return Link(pasta, e.path());
    if (!erro && e.is_directory(erro)) return Pasta(pasta, e.path());
    if (!erro && e.is_regular_file(erro) && !sistema) return Arquivo(pasta, e.path());
    if (erro) return Falhou(FalhaDoSistema(Codigo::ItemPcIlegivel, e.path().string(), erro.value()));
    ++r_.pulados;
    p_.Disco().Relato().Avisou(Falha(Codigo::NaoCopiado).Arquivo(e.path().string()));
}

void Envio::Item(TPasta& pasta, const fs::path& origem) {
    std::error_code erro;
    const fs::directory_entry e(origem, erro);
    if (erro) return Falhou(FalhaDoSistema(Codigo::ItemPcIlegivel, origem.string(), erro.value()));
    ItemDaPasta(pasta, e, DoSistema(origem));
}

ResumoEnvio Envio::Terminar() {
    if (!loteFalhou_)
        if (Status s = lote_.Confirmar(); !s) {
            loteFalhou_ = true;
            p_.Relatar(s.falha());
        }
    if (loteFalhou_) ++r_.falhas;
    if (r_.semEspaco && r_.naoAdicionados > 0)
        p_.Disco().Relato().Avisou(
            Falha(Codigo::ParticaoCheia).Particao(p_.Nome()).Quantidade(r_.naoAdicionados));
    return r_;
}

}  // namespace

ResumoEnvio AdicionarDoPc(TPasta& pasta, const std::vector<std::string>& origens, Existente existente,
                          const ObservadorEnvio& o) {
    const ExclusaoDisco exclusao(pasta.Particao->Disco());
    TParticao& p = *pasta.Particao;
    if (!p.PodeAlterar()) return ResumoEnvio{0, 0, 0, static_cast<uint64_t>(origens.size()), 0, false, false};
    Envio envio(p, existente, o);
    for (const auto& origem : origens) envio.Item(pasta, fs::path(origem));
    return envio.Terminar();
}

Status ResumoEnvio::Situacao() const {
    if (Ok()) return tessivar::Ok();
    const Codigo c = cancelado   ? Codigo::NaoAdicionadosCancelado
                     : semEspaco ? Codigo::NaoAdicionadosSemEspaco
                                 : Codigo::NaoAdicionados;
    return Falha(c).Quantidade(falhas + naoAdicionados);
}

Status AdicionarDoPc(TPasta& pasta, const std::string& origem, Existente existente,
                     const ObservadorEnvio& o) {
    const ExclusaoDisco exclusao(pasta.Particao->Disco());
    return AdicionarDoPc(pasta, std::vector<std::string>{origem}, existente, o).Situacao();
}

}  // namespace tessivar
