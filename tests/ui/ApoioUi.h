#pragma once

// What the window's tests share: the program's own application object for QTest, an answerer
// for modal dialogs, and PS2 disk images made with the core.

#include <functional>
#include <string>
#include <vector>

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "disk/DispositivoMemoria.h"
#include "tests/apoio/Arvore.h"
#include "ui/TAplicacao.h"
#include "ui/TfrmPrincipal.h"

class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessivar::teste {

// A message box as it was shown.
struct CaixaVista {
    QString titulo;
    QString texto;
    QMessageBox::Icon icone;
    QStringList botoes;  // their texts, in the box's order
    QString informativo;
    QString detalhes;
};

// Answers every modal dialog that shows while it lives. A repeating 10 ms timer looks for the
// active modal widget: a message box is recorded and closed with its default (or first) button;
// any other dialog is handed to `outro`, which answers it and says whether it did (an answer may
// close the dialog later, from the event loop, when what it starts opens dialogs of its own). A
// dialog left unanswered for `limiteMs`, or still open that long after its answer, is closed and
// counted in Presos, so a test fails instead of hanging.
class Respondedor : public QObject {
  public:
    using Resposta = std::function<bool(QWidget*)>;
    explicit Respondedor(Resposta outro = {}, int limiteMs = 5000);

    const QList<CaixaVista>& Caixas() const { return caixas_; }
    int Outros() const { return outros_; }
    int Presos() const { return presos_; }
    // The button a message box is answered with (a question asked Yes or No); Ok when unset.
    QMessageBox::StandardButton botao = QMessageBox::NoButton;
    // The buttons the next message boxes are answered with, in order; `botao` after them.
    QList<QMessageBox::StandardButton> botoes;
    // A button of the box's own, by its object name: clicked when the box has it.
    QString nomeBotao;

  private:
    void Olhar();
    bool Responder(QWidget* modal);
    void Fechar(QWidget* modal);

    Resposta outro_;
    int limiteMs_;
    QTimer timer_;
    QWidget* visto_ = nullptr;
    qint64 desde_ = 0;
    // Answered dialogs that have not closed yet, with the time of their answer.
    QList<QPair<QPointer<QWidget>, qint64>> respondidos_;
    QList<CaixaVista> caixas_;
    int outros_ = 0;
    int presos_ = 0;
};

// A file dialog answered with a path (or cancelled when the path is empty); a folder dialog too.
Respondedor::Resposta EscolherArquivo(const QString& caminho);
// A file dialog answered with several files, typed as a user does ("a" "b").
Respondedor::Resposta EscolherArquivos(const QStringList& caminhos);
// An input dialog as it was shown.
struct EntradaVista {
    QString titulo;
    QString rotulo;
    QString inicial;
    QString ok;
    QString cancelar;
};
// An input dialog answered with a text typed into it, then OK (or Cancel, for Cancelar); what it
// showed is added to `vistas` when given.
enum class Botao { Ok, Cancelar };
Respondedor::Resposta DigitarTexto(const QString& texto, Botao botao = Botao::Ok,
                                   QList<EntradaVista>* vistas = nullptr);
// The question of a name taken answered with a button (by object name: "btnSubstituir",
// "btnManterOsDois", "btnPular"), ticking "Aplicar a todos" first when asked to; the question's
// text is noted in `perguntas`.
Respondedor::Resposta ResponderConflito(const QString& botao, bool todos, QStringList& perguntas);
// The first of the answers that takes the dialog.
Respondedor::Resposta Primeira(QList<Respondedor::Resposta> respostas);

// The texts of a tree's top-level nodes, and of a node's children.
QStringList TextosTopo(const QTreeWidget& arvore);
QStringList TextosFilhos(const QTreeWidgetItem& no);
// The texts of one column of a list's items.
QStringList TextosColuna(const QTreeWidget& lista, int coluna);
// The child of that text; null when there is none.
QTreeWidgetItem* Filho(QTreeWidgetItem* no, const QString& texto);

// A folder for the test's files, removed at the end of the program.
std::string PastaDoTeste();
// A PC file of that many bytes in the test's folder (its content: BytesAleatorios(bytes, bytes)).
std::string ArquivoPc(const std::string& nome, size_t bytes);
// Saves a disk made in memory as an image file in the test's folder.
std::string Salvar(const DispositivoMemoria& d, const std::string& nome);

// Window options whose drive list looks at an empty folder tree (no drive of this PC is
// touched), with a disk of the command line when one is given.
ui::OpcoesPrincipal OpcoesSemDiscos(const std::string& disco = {});
// A window object by name.
template <typename T>
T* Objeto(const QObject& janela, const char* nome) {
    return janela.findChild<T*>(QString::fromLatin1(nome));
}
QAction* Acao(const QObject& janela, const char* nome);

// The main window on a disk of the command line, mounted, with a partition node selected.
struct JanelaMontada {
    // `ritmo`: how often the copies' progress repaints (and lets the test in).
    explicit JanelaMontada(const std::string& imagem, int particao = 0,
                           ui::Ritmo ritmo = ui::Ritmo::Limitado);
    QTreeWidgetItem* Topo(int i) const;
    void SelecionarNo(QTreeWidgetItem* no);
    // Selects those items of the file list (by index), and only those.
    void SelecionarArquivos(std::initializer_list<int> indices);
    QStringList Arquivos() const;
    ui::TfrmPrincipal j;
    QTreeWidget* arvore;
    QTreeWidget* lista;
};

// Sends a whole drag (enter, move, drop) with that data to a view's viewport, as a drag that
// offers a copy or a move; whether each step was accepted, and the action of the drop.
struct Soltura {
    bool entrar, mover, soltar;
    Qt::DropAction acao;
};
Soltura Arrastar(QWidget* alvo, const QMimeData& dados);

// Lets the window run what it left for the event loop.
void Escoar();

// Counts the times a widget was shown (its window need not be on the screen).
class ContaExibicoes : public QObject {
  public:
    explicit ContaExibicoes(QWidget* w);
    int vezes = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// A disk image file with:
//   +DADOS (128 MiB and a 128 MiB sub-partition): "leia-me.txt" (100 bytes), "ação.bin" (9000),
//     folders "jogos" (with "a.bin" of 8192 bytes and the folder "salvos" holding "s1.dat" of 1 byte)
//     and "vazia" (empty);
//   +VAZIA (128 MiB): formatted, nothing in it.
std::string ImagemComArquivos();
// A disk image with +BOA (formatted, one file "x.txt"), +CRUA (never formatted: not mountable)
// and +LEITURA (its file system counts one sub-partition more than the APA map: read-only).
std::string ImagemComProblemas();
// A disk image of 8 GiB (room for new partitions of up to 7.5 GiB) with:
//   +DADOS (128 MiB and a 128 MiB sub-partition): "leia-me.txt" (100 bytes), "grande.bin" (300000),
//     "ação.bin" (9000), folders "jogos" (with "a.bin" of 8192 bytes) and "vazia" (empty);
//   +VAZIA (128 MiB): formatted, nothing in it.
// The files are ArquivoPc's.
std::string ImagemParaEditar();
// A disk image whose one partition, +LEITURA, mounts read-only (its file system counts one
// sub-partition more than the APA map) and holds "x.txt" (10 bytes).
std::string ImagemSomenteLeitura();
// A sparse writable copy of the console-made sample disk; empty without the shared fixtures.
std::string CopiaImagemConsole();

// What an image file holds now, read by a new disk object of its own (the window may still have
// it open): its content, its partitions' names, the tree of one partition, and the disk checker's
// findings (empty when it found nothing).
std::unique_ptr<DispositivoMemoria> Conteudo(const std::string& imagem);
QStringList NomesParticoes(const std::string& imagem);
Resultado<Arvore> ArvoreDe(const std::string& imagem, const std::string& particao);
QString ProblemasDe(const std::string& imagem);
// The node text the core gives for a partition now: "name (total / free)"; empty when it does
// not mount.
QString TextoNo(const std::string& imagem, const std::string& particao);
// A folder's entries from index 2 on, as the core reads them: "name size" for a file, "name/"
// for a folder.
QStringList EntradasDe(const std::string& imagem, const std::string& particao, const std::string& caminho);
// A PC path or a core text as Qt holds it.
QString Q(const std::string& s);
// The node of a file made by ArquivoPc with that many bytes.
No NoArquivoPc(size_t bytes);

}  // namespace tessivar::teste

// A QTest main that runs the test object under the program's own application object (so the
// general error handler is in place) with the Brazilian number separators.
#define TESSIVAR_TESTE_UI(Classe)                       \
    int main(int argc, char** argv) {                   \
        tessivar::ui::TAplicacao aplicacao(argc, argv); \
        tessivar::teste::PrepararAplicacao();           \
        Classe teste;                                   \
        return QTest::qExec(&teste, argc, argv);        \
    }

namespace tessivar::teste {
void PrepararAplicacao();
}  // namespace tessivar::teste
