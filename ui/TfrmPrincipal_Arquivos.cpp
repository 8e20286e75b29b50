// The main window's file commands: copying out, renaming, deleting, making a folder and adding
// PC files.
#include <algorithm>
#include <climits>
#include <exception>
#include <filesystem>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "pc/AdicaoPc.h"
#include "pc/CopiaPc.h"
#include "pc/NomesPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Nomes.h"
#include "ui/AreaPc.h"
#include "ui/BarraProgresso.h"
#include "ui/Dialogos.h"
#include "ui/EdicaoNome.h"
#include "ui/ListaArquivos.h"
#include "ui/PlanoCopia.h"
#include "ui/RelatorJanela.h"
#include "ui/SincronizarArvore.h"
#include "ui/Textos.h"
#include "ui/TfrmConflito.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmProgresso.h"

namespace tessivar::ui {

namespace {

constexpr int64_t kBytesZona = 8192, kBytesSetor = 512;

// The gauge counts in an int: a count beyond it stops at its end.
int Passos(int64_t bytes, int64_t porPasso) {
    return static_cast<int>(std::min<int64_t>(bytes / porPasso, INT_MAX));
}

std::string NomeDoArquivo(const QString& caminho) {
    return QFile::encodeName(QFileInfo(caminho).fileName()).toStdString();
}

}  // namespace

void TfrmPrincipal::LigarComandosArquivos() {
    connect(acoes_.actCopiarPara, &QAction::triggered, this, &TfrmPrincipal::actCopiarParaExecute);
    connect(acoes_.actRenomear, &QAction::triggered, this, &TfrmPrincipal::actRenomearExecute);
    connect(acoes_.actExcluir, &QAction::triggered, this, &TfrmPrincipal::actExcluirExecute);
    connect(acoes_.actNovaPasta, &QAction::triggered, this, &TfrmPrincipal::actNovaPastaExecute);
    connect(acoes_.actNovoArquivo, &QAction::triggered, this, &TfrmPrincipal::actNovoArquivoExecute);
    connect(acoes_.actAdicionarPasta, &QAction::triggered, this, &TfrmPrincipal::actAdicionarPastaExecute);
    lstArquivos->setItemDelegate(new TEdicaoNome(
        [this](const QModelIndex& indice, const QString& texto) { lstArquivosEditEnd(indice, texto); },
        lstArquivos));
}

void TfrmPrincipal::SobGuarda(const std::function<void()>& passos) {
    try {
        passos();
    } catch (const std::exception& e) {
        relator_->Erro(e.what());
    }
}

void TfrmPrincipal::actCopiarParaExecute() {
    CopiarSelecionados(QString());
}

void TfrmPrincipal::CopiarSelecionados(const QString& destino) {
    const std::vector<TEntrada*> entradas = EntradasSelecionadas(*lstArquivos);
    TPasta* origem = PastaAtual();
    if (entradas.empty() || !origem || copiando_) return;
    const QString pasta = destino.isEmpty() ? EscolherPastaPc(this, QDir::homePath()) : destino;
    if (pasta.isEmpty()) return;
    CopiarEntradas(*origem, entradas, pasta);
}

void TfrmPrincipal::CopiarEntradas(TPasta& origem, const std::vector<TEntrada*>& entradas,
                                   const QString& destino) {
    const PlanoSaida plano =
        PlanejarSaida(origem, entradas, QFile::encodeName(destino).toStdString(), *relator_);
    if (plano.passos.empty()) return;
    {
        CopiaEmAndamento copia(*this, tr("Copiando para o PC"), plano.arquivos, plano.bytes);
        ExecutarSaida(plano);
    }
    // The PC list shows what was copied into the folder it shows.
    areaPc_->AtualizarArquivos();
}

// Each failure is reported and the next file is copied all the same; a cancel stops at once,
// keeping the files copied before it (the one being copied is never left half written).
void TfrmPrincipal::ExecutarSaida(const PlanoSaida& plano) {
    for (const PassoSaida& passo : plano.passos) {
        if (HDD_->Interrompido()) return;
        if (!passo.entrada) {
            std::error_code erro;
            std::filesystem::create_directory(passo.destino, erro);
            if (erro)
                relator_->Erro(tr("Não foi possível criar a pasta %1: %2")
                                   .arg(QFile::decodeName(passo.destino.c_str()),
                                        QString::fromLocal8Bit(erro.message().c_str()))
                                   .toStdString());
            continue;
        }
        TEntrada& e = *passo.entrada;
        const int64_t bytes = e.Tipo == kTipoArquivo ? e.Tamanho : 0;
        progresso_->DefinirMaximo(Passos(bytes, kBytesZona));
        Contagem().NovoArquivo(e.Nome, static_cast<uint64_t>(bytes));
        const Status s = CopiarParaPc(e, passo.destino, [this] {
            Contagem().Avancar(kBytesZona);
            IncrementaProgresso();
        });
        if (!s && s.falha().codigo == Codigo::Cancelado) return;
        Contagem().ConcluirArquivo();
        if (!s) e.Particao->Relatar(s.falha());
    }
}

void TfrmPrincipal::actRenomearExecute() {
    if (!PastaAtual()) return;
    for (int i = 0; i < lstArquivos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstArquivos->topLevelItem(i);
        if (!item->isSelected()) continue;
        lstArquivos->scrollToItem(item);
        lstArquivos->editItem(item, kColunaArquivo);
        return;
    }
}

// The rename runs once the editor has closed: it may show message boxes, and a box opening while
// the editor still handles its events would end the same edit a second time.
void TfrmPrincipal::lstArquivosEditEnd(const QModelIndex& indice, const QString& texto) {
    const QTreeWidgetItem* item = lstArquivos->itemFromIndex(indice);
    if (const TEntrada* entrada = EntradaDoItem(item))
        AgendarRenomeacao(entrada->Nome, entrada->Inode, item->text(kColunaArquivo), texto);
}

// The entry is looked for again when the rename comes due (the list may have been read anew
// meanwhile); one that is gone, or a rename left for after an unmount, is dropped. One that
// comes due during a copy waits for its end.
void TfrmPrincipal::AgendarRenomeacao(const std::string& nome, uint32_t inode, const QString& legenda,
                                      const QString& texto) {
    constexpr int kEsperaCopiaMs = 50;
    const unsigned montagem = montagem_;
    QTimer::singleShot(copiando_ ? kEsperaCopiaMs : 0, this, [this, nome, inode, legenda, texto, montagem] {
        if (montagem != montagem_) return;
        if (copiando_) return AgendarRenomeacao(nome, inode, legenda, texto);
        TPasta* pasta = PastaAtual();
        TEntrada* entrada = pasta ? pasta->Procurar(nome) : nullptr;
        if (entrada && entrada->Inode == inode) lstArquivosEdited(*pasta, *entrada, legenda, texto);
    });
}

// A refused name is reported by the folder (a name it holds already among the reasons); the
// list shows the old name again.
void TfrmPrincipal::lstArquivosEdited(TPasta& pasta, TEntrada& entrada, const QString& legenda,
                                      const QString& texto) {
    if (texto == legenda) return;
    const bool renomeado = static_cast<bool>(pasta.RenomearEntrada(entrada, NomeParaDisco(texto)));
    // The item takes the new name first, so that it is selected again under it.
    if (QTreeWidgetItem* item = ItemDaEntrada(*lstArquivos, entrada); item && renomeado)
        item->setText(kColunaArquivo, NomeDoDisco(entrada.Nome));
    AtualizarVista();
    if (!renomeado) throw ErroProcesso(tr("Falha do processo !").toStdString());
}

// Folders go with everything below them.
void TfrmPrincipal::actExcluirExecute() {
    const std::vector<TEntrada*> entradas = EntradasSelecionadas(*lstArquivos);
    if (!PastaAtual() || entradas.empty() || copiando_) return;
    if (!Confirmar(this, tr("Excluir arquivo(s)"), tr("Confirma a exclusão do(s) arquivo(s) selecionados?")))
        return;
    TPasta& pasta = *PastaAtual();
    // Each refusal is reported by the folder; the other entries are still deleted.
    for (TEntrada* e : entradas)
        (void)(e->Tipo == kTipoPasta ? ExcluirArvore(pasta, *e) : pasta.ExcluirEntrada(*e));
    AtualizarVista();
}

void TfrmPrincipal::actNovaPastaExecute() {
    if (!PastaAtual() || copiando_) return;
    const QString nome = Aparar(PedirTexto(this, tr("Nova pasta"), tr("Informe um nome para a nova pasta:")));
    if (nome.isEmpty()) return;
    // The folder reports its own failures.
    if (TPasta* pasta = PastaAtual()) (void)pasta->CriarPasta(NomeParaDisco(nome));
    AtualizarVista();
}

bool TfrmPrincipal::RecusarDiscoAberto(const std::string& arquivo) {
    std::error_code erro;
    if (caminhoMontado_.empty() || !std::filesystem::equivalent(arquivo, caminhoMontado_, erro)) return false;
    relator_->Erro(
        tr("%1 é o disco aberto: um disco não pode ser adicionado a si mesmo. Nada foi adicionado.")
            .arg(QFile::decodeName(arquivo.c_str()))
            .toStdString());
    return true;
}

void TfrmPrincipal::actNovoArquivoExecute() {
    if (!PastaAtual() || copiando_) return;
    const QStringList arquivos = EscolherArquivosPc(this, areaPc_->PastaSelecionada());
    if (arquivos.isEmpty()) return;
    uint64_t bytes = 0;
    for (const QString& a : arquivos) {
        if (RecusarDiscoAberto(QFile::encodeName(a).toStdString())) return;
        bytes += static_cast<uint64_t>(std::max<qint64>(0, QFileInfo(a).size()));
    }
    TPasta& pasta = *PastaAtual();
    AtualizarPasta(pasta);  // the names it holds, for the question of a name taken
    PerguntaConflitos conflitos(this);
    {
        CopiaEmAndamento copia(*this, tr("Adicionando ao disco"), static_cast<uint64_t>(arquivos.size()),
                               bytes);
        SobGuarda([&] {
            for (const QString& arquivo : arquivos)
                if (HDD_->Interrompido() || !AdicionarEscolhido(pasta, arquivo, conflitos)) break;
        });
    }
    AtualizarVista();
}

void TfrmPrincipal::actAdicionarPastaExecute() {
    if (!PastaAtual() || copiando_) return;
    const QString pasta = EscolherPastaParaAdicionar(this, areaPc_->PastaSelecionada());
    if (!pasta.isEmpty()) AdicionarSoltos({pasta});
}

// One chosen file; false when it could not even be opened, which ends the command. A failure of
// the add itself is reported by the folder, once, and the next file is tried.
bool TfrmPrincipal::AdicionarEscolhido(TPasta& pasta, const QString& caminho, PerguntaConflitos& conflitos) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        relator_->Erro(tr("Não foi possível abrir o arquivo %1: %2")
                           .arg(QDir::toNativeSeparators(caminho), arquivo.errorString())
                           .toStdString());
        return false;
    }
    const qint64 bytes = arquivo.size();
    arquivo.close();
    const std::string nome = NomeDoArquivo(caminho);
    const Existente escolha = pasta.Procurar(nome)
                                  ? conflitos.Perguntar(pasta.CaminhoDe(nome), pasta.Particao->Nome())
                                  : Existente::ManterOsDois;
    Contagem().NovoArquivo(nome, static_cast<uint64_t>(bytes));
    progresso_->DefinirMaximo(Passos(bytes, kBytesSetor));
    if (escolha != Existente::Pular)
        (void)AdicionarArquivo(
            pasta, QFile::encodeName(caminho).toStdString(),
            [this] {
                Contagem().Avancar(kBytesSetor);
                IncrementaProgresso();
            },
            escolha);
    Contagem().ConcluirArquivo();
    return true;
}

}  // namespace tessivar::ui
