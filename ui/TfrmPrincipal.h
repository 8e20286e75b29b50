#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "pfs/particao/THDD.h"
#include "texto/Idioma.h"
#include "ui/AcoesPrincipal.h"
#include "ui/BarraProgresso.h"

class QAbstractItemView;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QModelIndex;
class QProgressBar;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessivar {
struct ConflitoSaida;
struct PlanoSaida;
class TEntrada;
enum class Existente;
class TParticao;
class TPasta;
struct RelatorioVerificacao;
}  // namespace tessivar

namespace tessivar::ui {

class ContagemCopia;
class MontagemExterna;
class PerguntaConflitos;
class RelatorJanela;
class TAreaPc;
class TListaDiscos;
class TfrmProgresso;
class TListaArquivos;
struct LugarArvore;
struct PlanoEntrada;
struct ResultadoCopia;
enum class Espaco;

struct OpcoesPrincipal {
    // Where the drive list looks for the PC's drives. Tests point it at a folder tree of their
    // own, so that they decide which drives exist and open.
    RaizesSistema raizes;
    // A disk (image file or block device) named on the command line: the drive list then holds
    // it alone, and mounting and every reload open it, with no dialog.
    std::string disco;
    // How often the progress of a copy repaints (tests: at every step).
    Ritmo ritmo = Ritmo::Limitado;
    // The command line program that mounts a partition for the file manager; empty: the one
    // installed beside the window (or on PATH).
    std::string programaMontagem{};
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
    // Asks for an image file and mounts it, unmounting the disk open first.
    void actAbrirImagemExecute();
    // Asks for the name and the size of a new disk image, makes it, initialises it as the console
    // does and mounts it (unmounting the disk open first).
    void actNovoDiscoExecute();
    // Fills the file list with the folder's entries, folders first.
    void ListarArquivos(TPasta& pasta);
    // Shows the disk as it is now after a change: the tree's opened folders, the partition
    // nodes' sizes and the file list, keeping the selections and the opened nodes.
    void AtualizarVista();
    // The folder of the selected tree node (a partition node stands for its root); null when no
    // node is selected.
    TPasta* PastaAtual() const;
    // The partition of the selected tree node; null when no node is selected.
    TParticao* ParticaoSelecionada() const;
    // Rewrites the text of the partition node above `no`.
    void AtualizarNoParticao(QTreeWidgetItem* no);
    // One progress step of a copy (the Progresso callback).
    void IncrementaProgresso();

    // A copy in progress: while one lasts every other command is refused. Closing the window
    // then asks whether to cancel the copy (the window closes once it has stopped).
    void IniciarCopia();
    void ConcluirCopia();
    bool Copiando() const { return copiando_; }
    // Asks the copy in progress to stop, as its "Cancelar" does.
    void CancelarCopia();

    // File commands.
    void actCopiarParaExecute();
    // Copies the selected files of the list into the PC folder `destino`; an empty one is asked for.
    void CopiarSelecionados(const QString& destino);
    void actRenomearExecute();
    // The end of an in-place edit of the file `entrada` of `pasta`, whose caption was `legenda`,
    // with the text `texto`.
    void lstArquivosEdited(TPasta& pasta, TEntrada& entrada, const QString& legenda, const QString& texto);
    void actExcluirExecute();
    QString PerguntaExcluir(TPasta& pasta, const std::vector<TEntrada*>& entradas) const;
    void actNovaPastaExecute();
    void actNovoArquivoExecute();
    // Adds a PC folder chosen in a dialog, with everything below it, to the current folder.
    void actAdicionarPastaExecute();
    // Ctrl+C and Ctrl+V between the panels: files of the PS2 list pasted into the PC folder are
    // copied out; PC files (of the PC list or a file manager) pasted on the PS2 side are added.
    void actCopiarExecute();
    void actColarExecute();
    // Opens a folder of the list (double click, Enter): its tree node is selected.
    void AbrirItem(QTreeWidgetItem* item);
    // Backspace: the folder above.
    void SubirPasta();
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
    void actAumentarParticaoExecute();
    // "HDD > Formatar": initialises the chosen drive or image as the console does, after a
    // question, then mounts it.
    void actFormatarHDExecute();
    // Unmounts and mounts the same disk again without asking, so that the tree shows what it
    // holds now, with the node that was selected (or the partition it was in) selected again.
    void Recarregar();
    // F5: the PC area read again from the PC, and the disk reloaded when one is mounted.
    void actAtualizarExecute();
    // Whether the console's own partitions are listed (kept between runs); changing it reloads.
    void actMostrarSistemaExecute(bool mostrar);
    // "Partição > Abrir no gerenciador de arquivos": the selected partition mounted as a folder
    // under the user's runtime folder (by `tessivar-cli mount`, which holds the disk meanwhile:
    // the window lets it go) and opened with the desktop's file manager. Closing the disk or the
    // window unmounts it; unmounted from outside, the window opens the disk again.
    void actAbrirNoGerenciadorExecute();
    // The partition mounted for the file manager, while it is.
    const MontagemExterna* Emprestimo() const { return externa_.get(); }
    // Tools: checks the mounted disk (reading only) and shows what was found.
    void actVerificarDiscoExecute();
    // Tools: the language the window starts in from now on (nothing: the desktop's); kept.
    void actIdiomaExecute(std::optional<Idioma> idioma);

    THDD* HDD() const { return HDD_.get(); }
    const AcoesPrincipal& Acoes() const { return acoes_; }
    // The gauge Prog, for the copies, and the progress of the whole command.
    TBarraProgresso& Medidor() { return *progresso_; }
    TfrmProgresso& Progresso() { return *frmProgresso_; }

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    enum class Estado { Desmontado, Montado };

    void CriarComponentes();
    QWidget* CriarPanel1();
    QSplitter* CriarAreaNavegacao();
    void LigarAcoes();
    void CriarBarraEstado();
    QList<QSplitter*> Divisores() const;
    void RestaurarDisposicao();
    void GuardarDisposicao();
    bool EscolherDisco(std::string& caminho);
    // Opens and mounts the disk at the path (an image of zeros may be initialised first, after a
    // question); false when it was not mounted. Without `acesso` it is AcessoDoDisco's.
    bool Montar(const std::string& caminho, std::optional<Acesso> acesso = std::nullopt);
    // The access a disk is mounted with: an image file the user may not write to, and the PC's
    // system disk unless the user agrees to change it, are opened for reading.
    Acesso AcessoDoDisco(const std::string& caminho);
    // The second question before the PC's system disk is written to; true for any other disk.
    bool ConfirmarDiscoDoSistema(const std::string& caminho, const QString& pergunta);
    // The open disk was unplugged or detached: closed, with a message (after the copy in
    // progress, which ends with a device failure).
    void DiscoSaiu();
    // Writes a new, empty console layout on the disk; false when it failed (reported).
    bool InicializarDisco(const std::string& caminho);
    // A new image file of `bytes`, initialised; false when it failed (reported, nothing left).
    bool CriarDisco(const std::string& caminho, uint64_t bytes);
    // The drive list names the disk at the path (a drive of the list, or an image in an item of
    // its own), or nothing for an empty path.
    void NomearDisco(const std::string& caminho);
    void MontarParticoes();
    void MontarParticao(TParticao& particao);
    // The repair of what a check found, the disk read again after it.
    void Reparar(const RelatorioVerificacao& relatorio);
    void SelecionarLugar(const LugarArvore& lugar);
    void AtualizarTitulo();
    void AtualizarEstado();
    void treeParticaoExpanded(QTreeWidgetItem* no);
    void cmbDiscosActivated(int indice);
    void treeParticaoChange();
    void treeParticaoClick(QTreeWidgetItem* no);
    void lstArquivosContextPopup(const QPoint& onde);
    bool PodeAlterarSelecionada() const;
    bool PodeMudarParticaoSelecionada() const;
    QString MotivoSemMudancaDeArquivos() const;
    QString MotivoSemMudancaDaParticao() const;
    QTreeWidgetItem* NoSelecionado() const;
    void LigarComandosArquivos();
    void LigarComandosParticoes();
    // The end of the mount for the file manager: asked for (closing the disk or the window), or
    // by itself (its status and what it said).
    void EncerrarEmprestimo();
    void AoTerminarEmprestimo(int status, const QString& erros);
    void LigarArrastos();
    void LigarAtalhos();
    void LigarIdiomas();
    void LigarFoco();
    // The panes, in reading order: the partition tree, the file list, the PC's folders and files.
    QList<QAbstractItemView*> Paineis() const;
    // After a dialog: the window active again, the focus on the pane that last had it (unless
    // the focus is already in the window).
    void DevolverFoco();
    bool DialogoDestaJanela(const QWidget& dialogo) const;
    class MarcaPainel;
    class VigiaDialogos;
    void lstArquivosEditEnd(const QModelIndex& indice, const QString& texto);
    void AgendarRenomeacao(const std::string& nome, uint32_t inode, const QString& legenda,
                           const QString& texto);
    // One file of "Adicionar arquivo", counted in `resultado`; false when it could not be opened,
    // which ends the command. With `soOQueCabe`, a file that does not fit counts as such.
    bool AdicionarEscolhido(TPasta& pasta, const QString& caminho, PerguntaConflitos& conflitos,
                            bool soOQueCabe, ResultadoCopia& resultado);
    // The question of a PC file whose name the folder (or a folder below it) holds already.
    Existente PerguntarConflito(PerguntaConflitos& conflitos, TPasta& pasta, const TEntrada& existente,
                                const QString& origem);
    Existente PerguntarConflito(PerguntaConflitos& conflitos, TPasta& pasta, const std::string& caminho,
                                const std::string& origem);
    // The question of an entry copied out whose name the PC folder holds already.
    Existente PerguntarConflitoSaida(PerguntaConflitos& conflitos, const ConflitoSaida& c);
    // Asks what to do when the planned files need more room than the folder's partition has.
    Espaco PerguntarEspacoNoDisco(TPasta& pasta, const PlanoEntrada& plano);
    // Where the dialogs that take PC files start.
    QString PastaDeOrigem() const;
    // Copies the planned entries out, until the end or a cancel, counting in `resultado`.
    void ExecutarSaida(const PlanoSaida& plano, const std::string& destino, bool soOQueCabe,
                       ResultadoCopia& resultado);
    // The status bar's line of how the last command went.
    void MostrarResultado(const QString& texto);
    // Copies entries of the folder (folders with everything below them) into a PC folder.
    void CopiarEntradas(TPasta& origem, const std::vector<TEntrada*>& entradas, const QString& destino);
    // True, after a message, when the PC file is the disk open: it is never added to itself.
    bool RecusarDiscoAberto(const std::string& arquivo);
    ContagemCopia& Contagem();
    // Runs `passos`; an error raised in them ends them and is shown under "ERRO".
    void SobGuarda(const std::function<void()>& passos);

    // IniciarCopia while it lives and ConcluirCopia at its end, however the copy ends; the
    // progress of the whole command is shown meanwhile.
    class CopiaEmAndamento {
      public:
        CopiaEmAndamento(TfrmPrincipal& janela, const QString& titulo, uint64_t arquivos, uint64_t bytes);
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
    TListaDiscos* listaDiscos_ = nullptr;
    // The open disk went away during a copy: it is closed once the copy ends.
    bool discoSaiu_ = false;
    Estado estado_ = Estado::Desmontado;
    // Counts mounts and unmounts: what was captured under one mount is not used under another.
    unsigned montagem_ = 0;
    bool copiando_ = false;
    bool fecharAoConcluir_ = false;
    QPointer<QWidget> painelAtivo_;
    bool atualizando_ = false;
    // The disk mounted and how, opened again so by a reload.
    std::string caminhoMontado_;
    Acesso acessoMontado_ = Acesso::LeituraEscrita;
    // The partition lent to the file manager: the disk is closed here while it lasts.
    std::unique_ptr<MontagemExterna> externa_;
    // What Ctrl+C took from the PS2 list: the folder (partition start and path) and the names.
    struct CopiaPs2 {
        unsigned montagem = 0;
        uint64_t particao = 0;
        std::string pasta;
        std::vector<std::string> nomes;
    };
    CopiaPs2 copiaPs2_;
    bool ultimaCopiaPs2_ = false;

    AcoesPrincipal acoes_{};
    QComboBox* cmbDiscos = nullptr;
    QProgressBar* Prog = nullptr;
    std::unique_ptr<TBarraProgresso> progresso_;
    QTreeWidget* treeParticao = nullptr;
    TListaArquivos* lstArquivos = nullptr;
    QMenu* PopupMenu1 = nullptr;
    TAreaPc* areaPc_ = nullptr;
    TfrmProgresso* frmProgresso_ = nullptr;
    QLabel* lblEspaco = nullptr;
    QLabel* lblSelecao = nullptr;
    QLabel* lblResultado = nullptr;
};

}  // namespace tessivar::ui
