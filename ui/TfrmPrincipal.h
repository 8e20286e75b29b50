#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "pfs/THDD.h"
#include "ui/AcoesPrincipal.h"

class QComboBox;
class QFileDialog;
class QMenu;
class QMimeData;
class QModelIndex;
class QProgressBar;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessivar {
class TEntrada;
class TParticao;
class TPasta;
}  // namespace tessivar

namespace tessivar::ui {

class RelatorJanela;
class TAreaPc;
class TBarraProgresso;
class TListaArquivos;

struct OpcoesPrincipal {
    // Where the drive list looks for the PC's drives. Tests point it at a folder tree of their
    // own, so that they decide which drives exist and open.
    RaizesSistema raizes;
    // A disk (image file or block device) named on the command line: the drive list then holds
    // it alone, and mounting and every reload open it, with no dialog.
    std::string disco;
};

// The main window: drive row, tool bar, partition tree and file list, the PC area and the status
// bar. It holds at most one open disk, made at each mount and closed at unmount.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
  public:
    explicit TfrmPrincipal(OpcoesPrincipal opcoes = {}, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    // The caption the window was designed with; its caption adds the version.
    static QString LegendaProjeto();

    void CarregarDiscos();
    void AtualizarAcoes();
    // Mounts the disk chosen in the drive list. An image that holds only zeros is offered to be
    // initialised first.
    void actMontarHDExecute();
    void actDesmontarHDExecute();
    void actSairExecute();
    // Fills the file list with the folder's files.
    void ListarArquivos(TPasta& pasta);
    // The folder of the selected tree node (a partition node stands for its root); null when no
    // node is selected.
    TPasta* PastaAtual() const;
    // The partition of the selected tree node; null when no node is selected.
    TParticao* ParticaoSelecionada() const;
    // Rewrites the text of the partition node above `no`.
    void AtualizarNoParticao(QTreeWidgetItem* no);
    // One progress step of a copy (the Progresso callback).
    void IncrementaProgresso();

    // A copy in progress: while one lasts every other command is refused, the window included.
    void IniciarCopia();
    void ConcluirCopia();
    bool Copiando() const { return copiando_; }

    // File commands.
    void actCopiarParaExecute();
    // Copies the selected files of the list into the PC folder `destino`; an empty one is asked for.
    void CopiarSelecionados(const QString& destino);
    void actRenomearExecute();
    // The end of an in-place edit of the file `entrada` of `pasta`, whose caption was `legenda`,
    // with the text `texto`.
    void lstArquivosEdited(TPasta& pasta, TEntrada& entrada, const QString& legenda, const QString& texto);
    void actExcluirExecute();
    void actNovaPastaExecute();
    void actNovoArquivoExecute();
    // Dropping files of the list on the PC file list.
    bool ShellListView1DragOver(const QMimeData& dados) const;
    void ShellListView1DragDrop(const QMimeData& dados);
    // Dropping PC files and folders on the list: they are added to the current folder.
    bool lstArquivosDragOver(const QMimeData& dados) const;
    void lstArquivosDragDrop(const QMimeData& dados);
    // Adds PC files and folders (with everything below them) to the current folder.
    void AdicionarSoltos(const QStringList& caminhos);

    // Partition commands; each ends by reloading the disk.
    void actCriaNovaParticaoExecute();
    void actFormatarParticaoExecute();
    void actRenomearParticaoExecute();
    void actRemoverParticaoExecute();
    // "HDD > Formatar": initialises the chosen drive or image as the console does, after a
    // question, then mounts it.
    void actFormatarHDExecute();
    // Unmounts and mounts the disk again, so that the tree shows what it holds now.
    void Recarregar();
    // Tools: checks the mounted disk (reading only) and shows what was found.
    void actVerificarDiscoExecute();

    THDD* HDD() const { return HDD_.get(); }
    const AcoesPrincipal& Acoes() const { return acoes_; }
    // The gauge Prog, for the copies.
    TBarraProgresso& Medidor() { return *progresso_; }

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    enum class Estado { Desmontado, Montado };

    void CriarComponentes();
    QWidget* CriarPanel1();
    QSplitter* CriarAreaNavegacao();
    void LigarAcoes();
    bool EscolherDisco(std::string& caminho);
    void MontarCaminho(const std::string& caminho);
    // Writes a new, empty console layout on the disk; false when it failed (reported).
    bool InicializarDisco(const std::string& caminho);
    void MontarParticao(TParticao& particao);
    void treeParticaoChange();
    void treeParticaoClick(QTreeWidgetItem* no);
    void lstArquivosContextPopup(const QPoint& onde);
    bool PodeAlterarSelecionada() const;
    bool PodeMudarParticaoSelecionada() const;
    QTreeWidgetItem* NoSelecionado() const;
    void LigarComandosArquivos();
    void LigarComandosParticoes();
    void LigarArrastos();
    void lstArquivosEditEnd(const QModelIndex& indice, const QString& texto);
    void AgendarRenomeacao(TPasta& pasta, TEntrada& entrada, const QString& legenda, const QString& texto);
    bool AdicionarEscolhido(TPasta& pasta, const QString& caminho);
    // Runs `passos`; an error raised in them ends them and is shown under "ERRO".
    void SobGuarda(const std::function<void()>& passos);

    // IniciarCopia while it lives and ConcluirCopia at its end, however the copy ends.
    class CopiaEmAndamento {
      public:
        explicit CopiaEmAndamento(TfrmPrincipal& janela) : janela_(janela) { janela_.IniciarCopia(); }
        ~CopiaEmAndamento() { janela_.ConcluirCopia(); }
        CopiaEmAndamento(const CopiaEmAndamento&) = delete;
        CopiaEmAndamento& operator=(const CopiaEmAndamento&) = delete;

      private:
        TfrmPrincipal& janela_;
    };

    OpcoesPrincipal opcoes_;
    std::unique_ptr<RelatorJanela> relator_;
    Relator* relatorAnterior_ = nullptr;
    std::unique_ptr<THDD> HDD_;
    std::vector<DiscoListado> discos_;
    Estado estado_ = Estado::Desmontado;
    // Counts mounts and unmounts: what was captured under one mount is not used under another.
    unsigned montagem_ = 0;
    bool copiando_ = false;

    AcoesPrincipal acoes_{};
    QComboBox* cmbDiscos = nullptr;
    QProgressBar* Prog = nullptr;
    std::unique_ptr<TBarraProgresso> progresso_;
    QTreeWidget* treeParticao = nullptr;
    TListaArquivos* lstArquivos = nullptr;
    QMenu* PopupMenu1 = nullptr;
    TAreaPc* areaPc_ = nullptr;
    QFileDialog* Cx_Abrir = nullptr;
};

}  // namespace tessivar::ui
