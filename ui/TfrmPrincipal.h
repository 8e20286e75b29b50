#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "disk/THDD.h"
#include "ui/AcoesPrincipal.h"

class QComboBox;
class QFileDialog;
class QMenu;
class QProgressBar;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessivar {
class TParticao;
class TPasta;
}  // namespace tessivar

namespace tessivar::ui {

class RelatorJanela;
class TAreaPc;
class TBarraProgresso;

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
    void MontarParticao(TParticao& particao);
    void treeParticaoChange();
    void treeParticaoClick(QTreeWidgetItem* no);
    void lstArquivosContextPopup(const QPoint& onde);
    bool PodeAlterarSelecionada() const;

    OpcoesPrincipal opcoes_;
    std::unique_ptr<RelatorJanela> relator_;
    Relator* relatorAnterior_ = nullptr;
    std::unique_ptr<THDD> HDD_;
    std::vector<DiscoListado> discos_;
    Estado estado_ = Estado::Desmontado;
    bool copiando_ = false;

    AcoesPrincipal acoes_{};
    QComboBox* cmbDiscos = nullptr;
    QProgressBar* Prog = nullptr;
    std::unique_ptr<TBarraProgresso> progresso_;
    QTreeWidget* treeParticao = nullptr;
    QTreeWidget* lstArquivos = nullptr;
    QMenu* PopupMenu1 = nullptr;
    TAreaPc* areaPc_ = nullptr;
    QFileDialog* Cx_Abrir = nullptr;
};

}  // namespace tessivar::ui
