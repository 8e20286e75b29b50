#pragma once

#include <memory>

#include <QSplitter>

class QFileSystemModel;
class QModelIndex;
class QTimer;
class QTreeView;

namespace tessivar::ui {

class TIconesPc;

// The PC area: on the left ShellTreeView1, the PC's folders from the file-system root, opened at
// the user's home folder; on the right ShellListView1, the files (no folders) of the folder
// selected on the left, sorted by name, with its column titles and sizes as the PS2 list shows
// them. ShellListView1 is where files copied out are dropped.
class TAreaPc : public QSplitter {
    Q_OBJECT
  public:
    explicit TAreaPc(QWidget* parent = nullptr);
    ~TAreaPc() override;

    // The full path of the folder selected in ShellTreeView1; empty when none is.
    QString PastaSelecionada() const;
    // The folder whose files ShellListView1 shows.
    QString PastaDosArquivos() const;
    // Selects a folder in ShellTreeView1 (opening the folders above it) and lists its files.
    void SelecionarPasta(const QString& caminho);
    // Reads the folder shown in ShellListView1 again (files were copied into it).
    void AtualizarArquivos();
    // Reads both views again from the PC, keeping the folder selected (or the home folder when
    // it is gone).
    void Atualizar();
    // The full paths of the files selected in ShellListView1, in its order.
    QStringList ArquivosSelecionados() const;
    // A folder of the PC's file system: an absolute path to a folder that exists. The tree's top
    // (no path) and folders that are gone since they were listed are not.
    static bool PastaLocal(const QString& caminho);
    QTreeView* Pastas() const { return ShellTreeView1; }
    QTreeView* Arquivos() const { return ShellListView1; }

  protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void ShellTreeView1Change(const QModelIndex& atual);
    void CriarPastas();
    void LigarPastas(QFileSystemModel* modelo);
    void CriarArquivos();
    void SeguirSelecionada();

    class FiltroArquivos;
    std::unique_ptr<TIconesPc> icones_;
    QFileSystemModel* modeloPastas_ = nullptr;
    QFileSystemModel* modeloArquivos_ = nullptr;
    FiltroArquivos* filtro_ = nullptr;
    QTimer* rolagem_;
    bool seguir_ = false;  // keep the folder the program selected in view
    QTreeView* ShellTreeView1 = nullptr;
    QTreeView* ShellListView1 = nullptr;
};

}  // namespace tessivar::ui
