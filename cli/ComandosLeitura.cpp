// The commands that only read: drives, parts, ls, get, df.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <fmt/format.h>

#include "cli/Barra.h"
#include "cli/Comandos.h"
#include "cli/Sinais.h"
#include "cli/Tabela.h"
#include "cli/TextosCli.h"
#include "drives/Unidades.h"
#include "pc/SaidaPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Nomes.h"
#include "texto/Datas.h"
#include "texto/Discos.h"
#include "texto/FalhaJson.h"
#include "texto/Json.h"
#include "texto/Legivel.h"
#include "texto/TextosFalha.h"
#include "texto/TextosNucleo.h"

namespace tessivar::cli {

namespace {

void Linha(const std::string& texto) {
    std::fputs((texto + "\n").c_str(), stdout);
}

// A name from the disk as printed: on a terminal, control bytes are shown escaped (as `ls`
// does), so that a name cannot send escape sequences to it.
std::string NomeParaSaida(const std::string& nome) {
    // Piped or redirected output gets the name's own bytes, so that a script can hand it back
    // unchanged.
    return SaidaPadraoEhTerminal() ? Legivel(nome) : nome;
}

void ImprimirJson(const EscritorJson& json) {
    Linha(json.Texto());
}

char LetraTipo(const TEntrada& e) {
    switch (e.Tipo) {
        case TipoEntrada::Pasta:
            return 'd';
        case TipoEntrada::Arquivo:
            return 'f';
        case TipoEntrada::Link:
            return 'l';
        default:
            return '?';
    }
}

std::string_view TipoEmJson(const TEntrada& e) {
    switch (e.Tipo) {
        case TipoEntrada::Pasta:
            return "folder";
        case TipoEntrada::Arquivo:
            return "file";
        case TipoEntrada::Link:
            return "link";
        default:
            return "other";
    }
}

// Where a name stands among records of one folder that share it (a damaged folder).
enum class Repetido { Nao, Primeiro, Outro };

// After the name, a mark for one that another record of the folder holds too: the console opens
// only the first of them.
std::string MarcaDeRepetido(Repetido r) {
    switch (r) {
        case Repetido::Nao:
            return "";
        case Repetido::Primeiro:
            return "  " + Frase(TextoCli::RepetidoAberto);
        case Repetido::Outro:
            return "  " + Frase(TextoCli::RepetidoNaoAberto);
    }
    return "";
}

// What `ls` prints: names (a folder's with a "/" after it), or with -l a table of kind, size and
// dates; with --json the entries as objects, a folder's own entries inside it with -R.
class Listagem {
  public:
    Listagem(bool longo, bool json) : longo_(longo), json_(json), tabela_(Colunas()) {}

    bool Json() const { return json_; }
    // Shared with CmdLs and ListarRecursivo, which write the keys and lists around the entries.
    // Whatever is opened has to be closed in turn, or the document no longer nests.
    EscritorJson& Escritor() { return escritor_; }

    // An entry; in JSON its object is left open, for a folder's entries to go inside it.
    void Entrada(const TEntrada& e, Repetido repetido = Repetido::Nao) {
        if (json_) {
            escritor_.AbrirObjeto().Chave("name").Bytes(e.Nome).Chave("type").Valor(TipoEmJson(e));
            if (e.Tipo == TipoEntrada::Link) escritor_.Chave("target").Bytes(e.Alvo);
            // Another record of the folder has the name too: whether the console opens this one.
            if (repetido != Repetido::Nao)
                escritor_.Chave("opened_by_console").Valor(repetido == Repetido::Primeiro);
            if (longo_) {
                // A folder's size is given as 0 here and in the table, whatever its record holds.
                escritor_.Chave("size").Valor(
                    static_cast<uint64_t>(e.Tipo == TipoEntrada::Pasta ? 0 : e.Tamanho));
                escritor_.Chave("created").Valor(DataHoraIso(e.Criacao));
                escritor_.Chave("modified").Valor(DataHoraIso(e.Modificacao));
            }
            return;
        }
        const std::string nome = NomeParaSaida(e.Nome);
        if (!longo_) {
            Linha((e.Tipo == TipoEntrada::Pasta ? nome + "/" : nome) + MarcaDeRepetido(repetido));
            return;
        }
        // The target of a link is shown only in the long form; the short one prints the bare name.
        const std::string mostrado =
            (e.Tipo == TipoEntrada::Link ? nome + " -> " + NomeParaSaida(e.Alvo) : nome) +
            MarcaDeRepetido(repetido);
        tabela_.Linha({std::string(1, LetraTipo(e)),
                       std::to_string(e.Tipo == TipoEntrada::Pasta ? 0 : e.Tamanho),
                       e.Tipo == TipoEntrada::Arquivo ? TextoTamanho(e) : "-", TextoDataHora(e.Criacao),
                       TextoDataHora(e.Modificacao), mostrado});
    }
    void FimDaEntrada() {
        // Closes what Entrada left open. It does nothing for text, so callers pair the two calls
        // without asking which form is in use.
        if (json_) escritor_.FecharObjeto();
    }

    // The entries of a folder (not "." and ".."), each with where its name stands among records
    // that share it; `depois` runs after each one (in JSON, inside its object), then it is closed.
    template <class Depois>
    void Pasta(const TPasta& pasta, Depois&& depois) {
        // Two passes: the first counts each name, the second marks the repeated ones, where the
        // first insertion into `vistos` succeeds and later ones fail. For records a, b, a the
        // counts are a=2 and b=1, and the marks come out Primeiro, Nao, Outro. The mark thus
        // depends on the order of the records in the folder.
        std::map<std::string, int> vezes;
        for (const TEntrada& e : pasta.Filhas()) ++vezes[e.Nome];
        std::set<std::string> vistos;
        for (const TEntrada& e : pasta.Filhas()) {
            const Repetido r = vezes[e.Nome] < 2              ? Repetido::Nao
                               : vistos.insert(e.Nome).second ? Repetido::Primeiro
                                                              : Repetido::Outro;
            Entrada(e, r);
            depois(e);
            FimDaEntrada();
        }
    }
    void Pasta(const TPasta& pasta) {
        Pasta(pasta, [](const TEntrada&) {});
    }

    // What the table holds, printed (the rows of one folder).
    void Terminar() {
        // An empty table prints nothing, not even its headings.
        if (json_ || tabela_.Vazia()) return;
        tabela_.Imprimir();
        // One Listagem serves a whole recursive listing; without a new table the next folder would
        // repeat these rows.
        tabela_ = Tabela(Colunas());
    }

  private:
    static std::vector<Tabela::Coluna> Colunas() {
        return {{TextoCli::ColunaTipo},
                {TextoCli::ColunaBytes, Tabela::Alinhamento::Direita},
                {TextoCli::ColunaTamanho, Tabela::Alinhamento::Direita},
                {TextoCli::ColunaCriacao},
                {TextoCli::ColunaModificacao},
                {TextoCli::ColunaNome}};
    }

    bool longo_, json_;
    Tabela tabela_;
    EscritorJson escritor_;
};

// Sizes and dates are read only for the long listing.
ModoLeitura ModoDaListagem(bool longo) {
    return longo ? ModoLeitura::Completa : ModoLeitura::NomesETipos;
}

Falha JaVisitada(const TParticao& p, const TPasta& pasta) {
    return std::move(Falha(Codigo::PastaRevisitada).Caminho(pasta.Caminho).Particao(p.Nome()));
}

// Declared ahead because Descer and ListarRecursivo call each other.
bool Descer(TParticao& p, const TPasta& pasta, const TEntrada& e, Listagem& l, bool longo,
            PastasVisitadas& visitadas);

// Lists a folder whose entries are already read, then goes into its subfolders through Descer.
// False means that something at or below it failed; the remaining folders are listed all the same.
bool ListarRecursivo(TParticao& p, TPasta& pasta, Listagem& l, bool longo, PastasVisitadas& visitadas) {
    // On a damaged disk a folder can lead back to one above it, and the walk would never end. The
    // set is shared by the whole walk, so a second meeting is reported and not followed. The test
    // comes before "entries" is opened, which leaves the JSON writer balanced on this early
    // return.
    if (!visitadas.Visitar(pasta)) {
        p.Relatar(JaVisitada(p, pasta));
        return false;
    }
    if (l.Json()) {
        l.Escritor().Chave("entries").AbrirLista();
    } else {
        Linha(fmt::format("{}:{}:", NomeParaSaida(p.Nome()), NomeParaSaida(pasta.Caminho)));
    }
    bool ok = true;
    // In JSON a folder's entries go inside its object; as text they follow the whole listing.
    std::vector<const TEntrada*> subpastas;
    l.Pasta(pasta, [&](const TEntrada& e) {
        if (e.Tipo != TipoEntrada::Pasta) return;
        // The call stands to the left of `&& ok` so that it runs even after an earlier failure.
        if (l.Json())
            ok = Descer(p, pasta, e, l, longo, visitadas) && ok;
        else
            subpastas.push_back(&e);
    });
    if (l.Json()) {
        l.Escritor().FecharLista();
        return ok;
    }
    // This folder's rows go out before the descent, since the subfolders fill the same table.
    l.Terminar();
    for (const TEntrada* e : subpastas) {
        Linha("");
        ok = Descer(p, pasta, *e, l, longo, visitadas) && ok;
    }
    return ok;
}

// Reads one subfolder and lists it. A failed reading makes the result false, but whatever was read
// is still listed.
bool Descer(TParticao& p, const TPasta& pasta, const TEntrada& e, Listagem& l, bool longo,
            PastasVisitadas& visitadas) {
    auto sub = pasta.Subpasta(e);
    bool ok = static_cast<bool>(p.LerPasta(*sub, ModoDaListagem(longo)));
    // With a count below 2 the folder is not walked: text shows no heading for it, while JSON gets
    // an empty list, so that the key is present.
    if (sub->Quantidade() >= 2) {
        ok = ListarRecursivo(p, *sub, l, longo, visitadas) && ok;
    } else if (l.Json()) {
        l.Escritor().Chave("entries").AbrirLista().FecharLista();
    }
    return ok;
}

}  // namespace

int CmdDrives(bool json) {
    const std::vector<DiscoListado> discos = ListarUnidades();
    if (json) {
        EscritorJson escritor;
        DiscosEmJson(escritor, discos);
        Linha(escritor.Texto());
        return kSucesso;
    }
    // A tab parts the path from the description, so a script can cut the line there.
    for (const auto& d : discos) Linha(fmt::format("{}\t{}", d.caminho, NomeParaSaida(DescricaoDoDisco(d))));
    return kSucesso;
}

namespace {

// What a listed partition is: "usuário", "sistema" (its name begins with "__"), or its type.
std::string Tipo(const TParticao& p) {
    if (!p.EhPfs()) return TextoTipoApa(p.Tipo());
    return Frase(p.EhSistema() ? TextoCli::TipoSistema : TextoCli::TipoUsuario);
}

std::string_view TipoEmJson(const TParticao& p) {
    if (!p.EhPfs()) return "other";
    return p.EhSistema() ? "system" : "user";
}

// What a header of the chain that is no partition of the list is.
enum class Papel { Mapa, Livre, Sub, Outro };
// The order of the tests matters: sector 0 is the map's own header whatever its other fields say,
// and an empty header counts as free before its flags are looked at.
Papel PapelDe(const ApaHeader& h, uint32_t setor) {
    if (setor == 0) return Papel::Mapa;
    if (h.EhVazio()) return Papel::Livre;
    if (h.flags == 1) return Papel::Sub;
    return Papel::Outro;
}

std::string Marca(const ApaHeader& h, uint32_t setor) {
    switch (PapelDe(h, setor)) {
        case Papel::Mapa:
            return Frase(TextoCli::MarcaMapa);
        case Papel::Livre:
            return Frase(TextoCli::MarcaLivre);
        case Papel::Sub:
            return Frase(TextoCli::MarcaSub, static_cast<uint32_t>(h.subIndex),
                         static_cast<uint32_t>(h.mainStart));
        case Papel::Outro:
            break;
    }
    return Frase(TextoCli::MarcaOutro);
}

// `setor` is where the partition's header stands in the chain. The pieces list starts with the
// main one, number 0, followed by the sub-partitions.
void ParticaoEmJson(EscritorJson& j, TParticao& p, uint32_t setor) {
    j.AbrirObjeto().Chave("name").Bytes(p.Nome()).Chave("sector").Valor(uint64_t{setor});
    j.Chave("size").Valor(p.TamanhoTotal()).Chave("kind").Valor(TipoEmJson(p));
    j.Chave("type").Valor(uint64_t{p.Tipo()}).Chave("type_name").Valor(TextoTipoApa(p.Tipo()));
    j.Chave("pieces").AbrirLista();
    // QtdSub leaves out the main piece, hence `<=`: with 2 sub-partitions the loop writes pieces
    // 0, 1 and 2.
    for (uint8_t sub = 0; sub <= p.QtdSub(); ++sub)
        j.AbrirObjeto()
            .Chave("sector")
            .Valor(p.InicioPedaco(sub) / 512)
            .Chave("size")
            .Valor(p.BytesPedaco(sub))
            .FecharObjeto();
    j.FecharLista().FecharObjeto();
}

void OutroEmJson(EscritorJson& j, const ApaHeader& h, uint32_t setor) {
    // Indexed by the value of Papel, so the two must keep the same order.
    static constexpr std::string_view kPapeis[] = {"map", "free", "sub-partition", "other"};
    const Papel papel = PapelDe(h, setor);
    j.AbrirObjeto().Chave("name");
    // A header without a name gives null, not an empty string.
    if (h.Nome().empty())
        j.Nulo();
    else
        j.Bytes(h.Nome());
    // Widened before the multiplication: 8388608 sectors are 4294967296 bytes, one more than 32
    // bits can hold.
    j.Chave("sector").Valor(uint64_t{setor}).Chave("size").Valor(uint64_t{h.length} * 512);
    j.Chave("role").Valor(kPapeis[static_cast<int>(papel)]);
    if (papel == Papel::Sub)
        j.Chave("main").Valor(uint64_t{h.mainStart}).Chave("index").Valor(uint64_t{h.subIndex});
    j.FecharObjeto();
}

}  // namespace

int CmdParts(const std::string& disco, const Opcoes& o) {
    Sessao s(disco, Acesso::SomenteLeitura);
    if (!s.Aberta()) return kFalha;
    if (o.json) {
        EscritorJson j;
        j.AbrirObjeto().Chave("disk").Bytes(s.Hdd().Caminho()).Chave("size").Valor(s.Hdd().Tamanho());
        j.Chave("partitions").AbrirLista();
        // The partition list runs parallel to the kept headers of the chain. The index may advance
        // only on a kept one, or names and sizes would be paired with the wrong sector.
        size_t indice = 0;
        for (const auto& c : s.Hdd().Cabecalhos())
            if (c.mantido) ParticaoEmJson(j, s.Hdd().Particao(static_cast<int>(indice++)), c.setor);
        j.FecharLista();
        if (o.todas) {
            j.Chave("others").AbrirLista();
            for (const auto& c : s.Hdd().Cabecalhos())
                if (!c.mantido) OutroEmJson(j, c.cabecalho, c.setor);
            j.FecharLista();
        }
        ImprimirJson(j.FecharObjeto());
        return kSucesso;
    }
    using A = Tabela::Alinhamento;
    Tabela t({{TextoCli::ColunaNome},
              {TextoCli::ColunaSetor, A::Direita},
              {TextoCli::ColunaBytes, A::Direita},
              {TextoCli::ColunaSubs, A::Direita},
              {TextoCli::ColunaTamanho, A::Direita},
              {TextoCli::ColunaTipo}});
    size_t indice = 0;
    for (const auto& c : s.Hdd().Cabecalhos()) {
        if (c.mantido) {
            TParticao& p = s.Hdd().Particao(static_cast<int>(indice++));
            // The bytes column is the main piece alone; the size column covers the whole
            // partition.
            t.Linha({NomeParaSaida(p.Nome()), std::to_string(c.setor), std::to_string(p.BytesPedaco(0)),
                     std::to_string(p.QtdSub()), TextoTamanhoTotal(p), Tipo(p)});
        } else if (o.todas) {
            const auto& h = c.cabecalho;
            t.Linha({h.Nome().empty() ? "-" : NomeParaSaida(h.Nome()), std::to_string(c.setor),
                     std::to_string(uint64_t{h.length} * 512),
                     std::to_string(static_cast<uint32_t>(h.subCount) & 0xFF), "-", Marca(h, c.setor)});
        }
    }
    t.Imprimir();
    return kSucesso;
}

// Lists a folder, a folder with all below it, or a single file when the path names one. Failures
// met on the way do not stop a recursive listing, but they do change the exit status.
int CmdLs(const std::string& disco, const std::string& alvoTexto, bool longo, bool recursivo, bool json) {
    Sessao s(disco, Acesso::SomenteLeitura);
    const Alvo alvo = LerAlvo(alvoTexto);
    // The folder listed is read on its own: mounting reads none of the root's entries.
    TParticao* p = s.Aberta() ? s.ParticaoMontada(alvo.particao) : nullptr;
    if (!p) return kFalha;
    const ModoLeitura modo = ModoDaListagem(longo);
    Listagem l(longo, json);
    // The document is built in memory and printed at the very end, so a return on failure leaves
    // no half document on stdout.
    if (json) {
        l.Escritor().AbrirObjeto().Chave("partition").Bytes(p->Nome());
        l.Escritor().Chave("path").Bytes(NormalizarCaminho(alvo.caminho));
    }
    auto pasta = AbrirPasta(*p, alvo.caminho, modo);
    bool ok = true;
    if (!pasta) {
        // A file's path lists that file.
        auto loc = LocalizarEntrada(*p, alvo.caminho);
        // When the path leads to nothing, or to a folder that would not open, the failure reported
        // is the one from AbrirPasta, which was the first attempt.
        if (!loc || loc->entrada->Tipo == TipoEntrada::Pasta) {
            s.Relato().Falhou(pasta.falha());
            return kFalha;
        }
        if (json) l.Escritor().Chave("entries").AbrirLista();
        l.Entrada(*loc->entrada);
        l.FimDaEntrada();
        if (json) l.Escritor().FecharLista();
    } else if (recursivo) {
        // Starts empty: ListarRecursivo enters the starting folder itself, so a loop back to it is
        // caught too.
        PastasVisitadas visitadas;
        ok = ListarRecursivo(*p, **pasta, l, longo, visitadas);
    } else {
        if (json) l.Escritor().Chave("entries").AbrirLista();
        l.Pasta(**pasta);
        if (json) l.Escritor().FecharLista();
    }
    // Prints the rows of the single file or plain folder. After a recursive listing the table is
    // already empty and nothing comes out.
    l.Terminar();
    if (json) ImprimirJson(l.Escritor().FecharObjeto());
    // Errors that were only reported while reading count as well, even if the listing ran to its
    // end.
    return ok && s.Relato().Erros() == 0 ? kSucesso : kFalha;
}

int CmdGet(const std::string& disco, const std::string& alvoTexto, const std::string& destino,
           Existente existente) {
    Sessao s(disco, Acesso::SomenteLeitura);
    const Alvo alvo = LerAlvo(alvoTexto);
    TParticao* p = s.Aberta() ? s.ParticaoMontada(alvo.particao) : nullptr;
    if (!p) return kFalha;
    std::error_code erro;
    // The error is not acted on here: the test below decides, and `erro` only serves to explain a
    // folder that could not be made.
    std::filesystem::create_directories(destino, erro);
    if (!std::filesystem::is_directory(destino)) {
        // A name taken by something else, or a folder that could not be made.
        const bool existe = std::filesystem::exists(std::filesystem::symlink_status(destino));
        s.Relato().Falhou(existe ? std::move(Falha(Codigo::DestinoNaoEhPastaPc).Arquivo(destino))
                                 : FalhaDoSistema(Codigo::PastaPcNaoCriada, destino, erro.value()));
        return kFalha;
    }
    // The root's content goes into DEST; any other entry goes into DEST under its name.
    std::unique_ptr<TPasta> raiz;
    // `raiz` and `loc` keep alive the folders whose entries `entradas` points to, so they are
    // declared outside the branches and last until the copy is over.
    std::optional<EntradaLocalizada> loc;
    std::vector<TEntrada*> entradas;
    if (NormalizarCaminho(alvo.caminho) == "/") {
        raiz = s.Pasta(*p, "/", ModoLeitura::Completa);
        if (!raiz) return kFalha;
        for (TEntrada& e : raiz->Filhas()) entradas.push_back(&e);
    } else {
        loc = s.Entrada(*p, alvo.caminho);
        if (!loc) return kFalha;
        entradas.push_back(loc->entrada);
    }
    Barra barra(SaidaEhTerminal());
    ObservadorSaida observador;
    observador.inicio = [&](const TEntrada& e, uint64_t passos) { barra.Iniciar(e.Nome, passos); };
    observador.passo = [&] { barra.Avancar(); };
    observador.fim = [&] { barra.Terminar(); };
    // Exactly one of the two is set by now, and it gives the folder that the entries belong to.
    const ResumoSaida r =
        CopiarParaPasta(raiz ? *raiz : *loc->pasta, entradas, destino, existente, observador);
    // Tested before the result, so an interrupted copy returns the signal's status and tells how
    // many were copied.
    if (SinalRecebido()) {
        s.Erro(Frase(TextoCli::GetInterrompido, r.copiados));
        return StatusDoSinal();
    }
    return r.Ok() && s.Relato().Erros() == 0 ? kSucesso : kFalha;
}

// Builds the JSON document and the table side by side and prints one of them at the end. A
// partition that cannot be mounted gets a line saying so, and the others still follow.
int CmdDf(const std::string& disco, bool json) {
    Sessao s(disco, Acesso::SomenteLeitura);
    if (!s.Aberta()) return kFalha;
    using A = Tabela::Alinhamento;
    Tabela t({{TextoCli::ColunaParticao},
              {TextoCli::ColunaTotal, A::Direita},
              {TextoCli::ColunaUsado, A::Direita},
              {TextoCli::ColunaLivre, A::Direita},
              {TextoCli::ColunaTamanho, A::Direita},
              {TextoCli::ColunaDisponivel, A::Direita}});
    EscritorJson j;
    j.AbrirObjeto().Chave("partitions").AbrirLista();
    for (int i = 0; i < s.Hdd().Quantidade(); ++i) {
        TParticao& p = s.Hdd().Particao(i);
        const std::string nome = NomeParaSaida(p.Nome());
        j.AbrirObjeto().Chave("name").Bytes(p.Nome()).Chave("pfs").Valor(p.EhPfs());
        // Without a PFS there is nothing to measure: the row has just two cells. This branch and
        // the next close their JSON object themselves, because `continue` skips the closing below.
        if (!p.EhPfs()) {
            j.Chave("type")
                .Valor(uint64_t{p.Tipo()})
                .Chave("type_name")
                .Valor(TextoTipoApa(p.Tipo()))
                .FecharObjeto();
            t.Linha({nome, Frase(TextoCli::SemPfs, TextoTipoApa(p.Tipo()))});
            continue;
        }
        if (!p.Montar()) {
            j.Chave("available").Valor(false).Chave("reason");
            // A reason is not certain to be there: JSON then gets null and the table an empty
            // text.
            if (p.Motivo())
                FalhaEmJson(j, *p.Motivo(), IdiomaAtual());
            else
                j.Nulo();
            j.FecharObjeto();
            t.Linha({nome,
                     Frase(TextoCli::Indisponivel, p.Motivo() ? TextoDaFalha(*p.Motivo()) : std::string())});
            continue;
        }
        const uint64_t total = p.TamanhoTotal();
        // Signed, because the free size can come out negative. With a total of 100 and -10 free,
        // used is 110; the table shows -10 as it is, while JSON gives 0 for "free".
        const int64_t livre = p.TamanhoLivre();
        const uint64_t usado = static_cast<uint64_t>(static_cast<int64_t>(total) - livre);
        j.Chave("available").Valor(true).Chave("total").Valor(total).Chave("used").Valor(usado);
        j.Chave("free").Valor(static_cast<uint64_t>(std::max<int64_t>(livre, 0))).FecharObjeto();
        t.Linha({nome, std::to_string(total), std::to_string(usado), std::to_string(livre),
                 TextoTamanhoTotal(p), TextoTamanhoLivre(p)});
    }
    if (json)
        ImprimirJson(j.FecharLista().FecharObjeto());
    else
        t.Imprimir();
    // The status follows the errors reported, not the number of partitions marked unavailable.
    return s.Relato().Erros() == 0 ? kSucesso : kFalha;
}

}  // namespace tessivar::cli
