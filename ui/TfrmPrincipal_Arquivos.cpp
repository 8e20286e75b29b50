// The main window's file commands: copying out, renaming, deleting, making a folder and adding
// PC files.
#include <algorithm>
#include <climits>
#include <exception>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

#include "pc/NomesPc.h"
#include "pc/CopiaPc.h"
#include "pc/AdicaoPc.h"
#include "pfs/THDD.h"
#include "pfs/Nomes.h"
#include "pfs/TPasta.h"
#include "ui/BarraProgresso.h"
#include "ui/Dialogos.h"
#include "ui/EdicaoNome.h"
#include "ui/ListaArquivos.h"
#include "ui/RelatorJanela.h"
#include "ui/Textos.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

namespace {

constexpr int64_t kBytesZona = 8192, kBytesSetor = 512;

// The gauge counts in an int: a count beyond it stops at its end.
int Passos(int64_t bytes, int64_t porPasso) {
    return static_cast<int>(std::min<int64_t>(bytes / porPasso, INT_MAX));
}

// The PC folder to copy into, from the folder-browsing dialog; empty when it was cancelled.
QString EscolherPasta(QWidget* dono) {
    QFileDialog dialogo(dono, QStringLiteral("Copiar para a pasta..."));
    dialogo.setObjectName(QStringLiteral("Cx_CopiarPara"));
    dialogo.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setDirectory(QDir::homePath());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().first();
}

}  // namespace

void TfrmPrincipal::LigarComandosArquivos() {
    connect(acoes_.actCopiarPara, &QAction::triggered, this, &TfrmPrincipal::actCopiarParaExecute);
    connect(acoes_.actRenomear, &QAction::triggered, this, &TfrmPrincipal::actRenomearExecute);
    connect(acoes_.actExcluir, &QAction::triggered, this, &TfrmPrincipal::actExcluirExecute);
    connect(acoes_.actNovaPasta, &QAction::triggered, this, &TfrmPrincipal::actNovaPastaExecute);
    connect(acoes_.actNovoArquivo, &QAction::triggered, this, &TfrmPrincipal::actNovoArquivoExecute);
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
    if (entradas.empty() || copiando_) return;
    const QString pasta = destino.isEmpty() ? EscolherPasta(this) : destino;
    if (pasta.isEmpty()) return;
    const std::string pastaPc = QFile::encodeName(pasta).toStdString();
    CopiaEmAndamento copia(*this);
    for (TEntrada* e : entradas) {
        progresso_->DefinirMaximo(Passos(e->Tamanho, kBytesZona));
        // A name that would leave the chosen folder is refused for that file alone.
        const Resultado<std::string> caminho = CaminhoNoPc(pastaPc, e->Nome);
        if (!caminho) {
            relator_->Erro(caminho.falha().texto);
            continue;
        }
        // The copy reports its own failures; the next file is copied all the same.
        (void)CopiarParaArquivo(*e, *caminho, [this] { IncrementaProgresso(); });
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
    TEntrada* entrada = EntradaDoItem(item);
    TPasta* pasta = PastaAtual();
    if (entrada && pasta) AgendarRenomeacao(*pasta, *entrada, item->text(kColunaArquivo), texto);
}

// The folder and the entry live as long as the mount: a rename left for after an unmount is
// dropped. One that comes due during a copy waits for its end.
void TfrmPrincipal::AgendarRenomeacao(TPasta& pasta, TEntrada& entrada, const QString& legenda,
                                      const QString& texto) {
    constexpr int kEsperaCopiaMs = 50;
    const unsigned montagem = montagem_;
    QTimer::singleShot(copiando_ ? kEsperaCopiaMs : 0, this,
                       [this, &pasta, &entrada, legenda, texto, montagem] {
                           if (montagem != montagem_) return;
                           if (copiando_) return AgendarRenomeacao(pasta, entrada, legenda, texto);
                           lstArquivosEdited(pasta, entrada, legenda, texto);
                       });
}

void TfrmPrincipal::lstArquivosEdited(TPasta& pasta, TEntrada& entrada, const QString& legenda,
                                      const QString& texto) {
    if (texto == legenda) return;
    if (!pasta.RenomearEntrada(entrada, NomeParaDisco(texto))) throw ErroProcesso("Falha do processo !");
    if (QTreeWidgetItem* item = ItemDaEntrada(*lstArquivos, entrada))
        item->setText(kColunaArquivo, NomeDoDisco(entrada.Nome));
}

void TfrmPrincipal::actExcluirExecute() {
    const std::vector<TEntrada*> entradas = EntradasSelecionadas(*lstArquivos);
    if (!PastaAtual() || entradas.empty()) return;
    if (!Confirmar(this, QStringLiteral("Excluir arquivo(s)"),
                   QStringLiteral("Confirma a exclusão do(s) arquivo(s) selecionados?")))
        return;
    TPasta& pasta = *PastaAtual();
    // Each refusal is reported by the folder; the other files are still deleted.
    for (TEntrada* e : entradas) (void)pasta.ExcluirEntrada(*e);
    ListarArquivos(pasta);
    AtualizarNoParticao(NoSelecionado());
}

void TfrmPrincipal::actNovaPastaExecute() {
    if (!PastaAtual()) return;
    const QString nome = Aparar(
        PedirTexto(this, QStringLiteral("Nova pasta"), QStringLiteral("Informe um nome para a nova pasta:")));
    if (nome.isEmpty()) return;
    // The folder reports its own failures. The list shows no folders, so nothing is refreshed.
    if (TPasta* pasta = PastaAtual()) (void)pasta->CriarPasta(NomeParaDisco(nome));
}

void TfrmPrincipal::actNovoArquivoExecute() {
    if (!PastaAtual() || copiando_) return;
    // Cleared for good: choosing an image shows every file from now on too. A file dialog left
    // without name filters keeps the last one it had, so "no filter" is the pattern of every name.
    Cx_Abrir->setNameFilter(QStringLiteral("*"));
    if (Cx_Abrir->exec() != QDialog::Accepted) return;
    const QStringList arquivos = Cx_Abrir->selectedFiles();
    TPasta& pasta = *PastaAtual();
    QTreeWidgetItem* no = NoSelecionado();
    {
        CopiaEmAndamento copia(*this);
        SobGuarda([&] {
            for (const QString& arquivo : arquivos)
                if (!AdicionarEscolhido(pasta, arquivo)) break;
        });
    }
    ListarArquivos(pasta);
    AtualizarNoParticao(no);
}

// One chosen file; false when it could not even be opened, which ends the command.
bool TfrmPrincipal::AdicionarEscolhido(TPasta& pasta, const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        relator_->Erro(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                           .arg(QDir::toNativeSeparators(caminho), arquivo.errorString())
                           .toStdString());
        return false;
    }
    const qint64 bytes = arquivo.size();
    arquivo.close();
    progresso_->DefinirMaximo(Passos(bytes, kBytesSetor));
    if (!AdicionarArquivo(pasta, 
            QFile::encodeName(caminho).toStdString(), [this] { IncrementaProgresso(); }, Existente::ManterOsDois))
        MostrarMensagem(this, QStringLiteral("Falha na cópia do(s) arquivo(s)!"));
    return true;
}

}  // namespace tessivar::ui
