// The main window's caption, layout, menus, bars and the enabling of its actions.
#include <QComboBox>
#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "tests/ui/ApoioUi.h"
#include "ui/Figuras.h"
#include "ui/Preferencias.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::TfrmPrincipal;

namespace {

// An entry's caption, "-" for a separator.
QStringList Legendas(const QList<QAction*>& acoes) {
    // The text is taken as it stands, ampersands included, so lists compared with this result
    // check the mnemonic letters as well as the order.
    QStringList t;
    for (QAction* a : acoes) t << (a->isSeparator() ? u"-"_qs : a->text());
    return t;
}

// Finds a menu by its exact title, ampersand included: "&HDD" matches, "HDD" does not. The result
// is null when no title matches, or when the entry that matches carries no menu, so a caller that
// uses it directly must pass a title that exists.
QMenu* MenuDe(const QMenuBar& barra, const QString& titulo) {
    for (QAction* a : barra.actions())
        if (a->text() == titulo) return a->menu();
    return nullptr;
}

// The names of the actions in the order of the window's table, with what it says of each.
struct Linha {
    // The object name, by which the tests look the action up in the window.
    const char* nome;
    // The action's own caption, which can differ from the menu entry's: actCopiar is "Copiar" here
    // and "Co&piar" in the Editar menu.
    const char16_t* legenda;
    // Index of the expected picture, handed to ui::IconeLista16. A negative value, as in the
    // language rows, means that the picture is not compared.
    int figura16;
    // False for an action that must stay disabled even with a disk mounted and a partition
    // selected; acoesSemComandoFicamDesabilitadas checks those rows.
    bool temComando;
};
// One row for each action of the window: acoesComLegendasEFiguras compares the row count with the
// size of the window's own collection, so a new action needs a row here. The order matters too,
// because Habilitadas walks this table and its result is compared with the two lists below as a
// sequence.
const Linha kAcoes[] = {
    {"actCopiarPara", u"Copiar para...", 7, true},
    {"actRenomear", u"Renomear", 6, true},
    {"actExcluir", u"Excluir", 5, true},
    {"actNovaPasta", u"Criar nova pasta", 4, true},
    {"actNovoArquivo", u"Adicionar arquivo", 9, true},
    {"actAdicionarPasta", u"Adicionar pasta...", 9, true},
    {"actSair", u"Sair", 8, true},
    {"actMontarHD", u"&Montar", 13, true},
    {"actDesmontarHD", u"Desmontar", 14, true},
    {"actFormatarHD", u"Formatar", 11, true},
    {"actNovaParticao", u"Criar nova", 11, false},
    {"actRemoverParticao", u"Remover", 10, true},
    {"actFormatarParticao", u"Formatar", 11, true},
    {"actRenomearParticao", u"Re&nomear", 6, true},
    {"actAumentarParticao", u"Aumentar partição...", 12, true},
    {"actCriaNovaParticao", u"&Criar nova", 12, true},
    {"actAbrirNoGerenciador", u"Abrir no gerenciador de arquivos", 13, true},
    {"actVerificarDisco", u"Verificar disco", 15, true},
    {"actAbrirImagem", u"Abrir imagem...", 13, true},
    {"actNovoDisco", u"Novo disco...", 14, true},
    {"actAtualizar", u"Atualizar", 13, true},
    {"actCopiar", u"Copiar", 7, true},
    {"actColar", u"Colar", 9, true},
    {"actMostrarSistema", u"Mostrar partições do sistema", 0, true},
    {"actIdiomaSistema", u"Seguir o sistema", -1, true},
    {"actIdiomaPortugues", u"Português", -1, true},
    {"actIdiomaIngles", u"English", -1, true},
};

// Which actions are enabled, by name, in the window as it is.
QStringList Habilitadas(const TfrmPrincipal& j) {
    // The names come out in the order of kAcoes, whatever order the window keeps. Each name must
    // exist in the window, since the action is used without a check.
    QStringList nomes;
    for (const Linha& l : kAcoes)
        if (Acao(j, l.nome)->isEnabled()) nomes << QString::fromLatin1(l.nome);
    return nomes;
}

// Expected while no disk is mounted: 10 of the 27 rows, in the order of kAcoes. A name put out of
// that order fails the comparison even if the set is right.
const QStringList kHabilitadasDesmontado = {
    u"actSair"_qs,           u"actMontarHD"_qs,      u"actFormatarHD"_qs,
    u"actAbrirImagem"_qs,    u"actNovoDisco"_qs,     u"actAtualizar"_qs,
    u"actMostrarSistema"_qs, u"actIdiomaSistema"_qs, u"actIdiomaPortugues"_qs,
    u"actIdiomaIngles"_qs};
// Expected while a disk is mounted: 24 of the 27 rows, again in table order. The three left out
// are actMontarHD and actFormatarHD, which belong to the unmounted state, and actNovaParticao,
// which has no command.
const QStringList kHabilitadasMontado = {
    u"actCopiarPara"_qs,
    u"actRenomear"_qs,
    u"actExcluir"_qs,
    u"actNovaPasta"_qs,
    u"actNovoArquivo"_qs,
    u"actAdicionarPasta"_qs,
    u"actSair"_qs,
    u"actDesmontarHD"_qs,
    u"actRemoverParticao"_qs,
    u"actFormatarParticao"_qs,
    u"actRenomearParticao"_qs,
    u"actAumentarParticao"_qs,
    u"actCriaNovaParticao"_qs,
    u"actAbrirNoGerenciador"_qs,
    u"actVerificarDisco"_qs,
    u"actAbrirImagem"_qs,
    u"actNovoDisco"_qs,
    u"actAtualizar"_qs,
    u"actCopiar"_qs,
    u"actColar"_qs,
    u"actMostrarSistema"_qs,
    u"actIdiomaSistema"_qs,
    u"actIdiomaPortugues"_qs,
    u"actIdiomaIngles"_qs,
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without the ending. The tests build their own windows, so what
// they share is the image path below and whatever settings the program stores between windows.
class TestePrincipal : public QObject {
    Q_OBJECT
    std::string imagem_;

  private Q_SLOTS:
    // Qt Test calls this once, before the first test, so the tests that open imagem_ all use the
    // same image. A test that wants one to edit asks for another, as nadaCortado does.
    void initTestCase() { imagem_ = ImagemComArquivos(); }

    // At a small screen's size and at a large one's, no text of the list, of its titles or of the
    // partition tree is cut, and the list's last column reaches the list's right edge.
    void nadaCortado_data() {
        // The column's name and type must match the QFETCH in the test, which looks the value up
        // by the variable's name.
        QTest::addColumn<QSize>("tamanho");
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void nadaCortado() {
        QFETCH(QSize, tamanho);
        JanelaMontada w(ImagemParaEditar());
        w.j.resize(tamanho);
        w.j.show();
        // Sizes and positions are final only after the window has been shown and laid out, so
        // nothing is measured before this.
        QVERIFY(QTest::qWaitForWindowExposed(&w.j));
        // The window system may apply a resize later, so the size is polled instead of being read
        // once.
        QTRY_COMPARE(w.j.size(), tamanho);
        const QFontMetrics fm = w.lista->fontMetrics();
        QHeaderView* cabecalho = w.lista->header();
        const int ultima = w.lista->columnCount() - 1;
        for (int c = 0; c <= ultima; ++c) {
            // The title goes through the same check as the cells of its column, so a column must
            // be wide enough for the longest of them all.
            QStringList textos{w.lista->headerItem()->text(c)};
            for (int i = 0; i < w.lista->topLevelItemCount(); ++i)
                textos << w.lista->topLevelItem(i)->text(c);
            // Eight pixels are asked for beyond the bare text: a text 100 pixels wide needs a
            // column of at least 108. The text is passed as the failure message, so the one that
            // does not fit is named.
            for (const QString& t : textos)
                QVERIFY2(fm.horizontalAdvance(t) + 8 <= cabecalho->sectionSize(c), qPrintable(t));
        }
        // Exact equality rules out both a gap at the right and a column that runs past the edge.
        // With the last column starting at 700 and 200 wide, the viewport must be 900 wide.
        QCOMPARE(cabecalho->sectionPosition(ultima) + cabecalho->sectionSize(ultima),
                 w.lista->viewport()->width());
        for (int i = 0; i < w.arvore->topLevelItemCount(); ++i) {
            QTreeWidgetItem* no = w.arvore->topLevelItem(i);
            // The item's own rectangle is measured, not the width of the tree, since the
            // indentation takes part of the row.
            QVERIFY2(w.arvore->visualItemRect(no).width() >=
                         w.arvore->fontMetrics().horizontalAdvance(no->text(0)),
                     qPrintable(no->text(0)));
        }
    }

    // The splitters and the list's columns as the user left them come back in the next run.
    void disposicaoLembrada() {
        // Declared outside the block so that the first window's sizes outlive it and can be
        // compared with the second's.
        QList<int> divisor, colunas;
        {
            // The block ends the first run: this window is closed and destroyed before the second
            // one is built.
            TfrmPrincipal j(OpcoesSemDiscos());
            j.resize(1200, 800);
            j.show();
            QVERIFY(QTest::qWaitForWindowExposed(&j));
            auto* s = Objeto<QSplitter>(j, "Splitter1");
            // QSplitter treats these numbers as weights when they do not add up to the room it
            // has, so the sizes it really settled on are read back below and become the expected
            // value.
            s->setSizes({500, 700});
            Objeto<QTreeWidget>(j, "lstArquivos")->setColumnWidth(0, 333);
            divisor = s->sizes();
            // The close must be accepted, as when the user ends the program; close() returns false
            // if the window refuses.
            QVERIFY(j.close());
        }
        TfrmPrincipal j(OpcoesSemDiscos());
        // The same size as in the first run, because the splitter's sizes are compared in pixels
        // and would differ in a window of another width.
        j.resize(1200, 800);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(Objeto<QSplitter>(j, "Splitter1")->sizes(), divisor);
        QCOMPARE(Objeto<QTreeWidget>(j, "lstArquivos")->columnWidth(0), 333);
        // The other tests start from the designed layout.
        for (const char* nome : {"Splitter1", "Splitter2", "AreaPc"})
            ui::GuardarEstadoDivisor(QString::fromLatin1(nome), {});
        ui::GuardarLargurasColunas({});
    }

    void legendaComAVersao() {
        TfrmPrincipal j(OpcoesSemDiscos());
        QCOMPARE(TfrmPrincipal::LegendaProjeto(), u":: Tessivar"_qs);
        // The title is the project's caption followed by the version in parentheses, so this line
        // has to change along with the version.
        QCOMPARE(j.windowTitle(), u":: Tessivar - (0.7.0.26b)"_qs);
    }

    void layoutDeCimaParaBaixo() {
        TfrmPrincipal j(OpcoesSemDiscos());
        QCOMPARE(j.minimumSize(), QSize(765, 612));
        j.resize(1000, 800);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // The widgets sit in different parents, so their own positions cannot be compared. Mapping
        // each one's top left corner to the window puts them all in the same coordinates.
        auto topo = [&j](const char* nome) { return Objeto<QWidget>(j, nome)->mapTo(&j, QPoint(0, 0)); };
        const int menu = topo("ActionMainMenuBar1").y(), discos = topo("cmbDiscos").y(),
                  barra = topo("ActionToolBar1").y(), arvore = topo("treeParticao").y(),
                  pc = topo("ShellTreeView1").y(), status = topo("StatusBar1").y();
        // One chain checks the whole vertical order, and the message prints the six heights in
        // that same order, so a failure shows which neighbours are swapped.
        QVERIFY2(menu < discos && discos < barra && barra < arvore && arvore < pc && pc < status,
                 qPrintable(u"%1 %2 %3 %4 %5 %6"_qs.arg(menu).arg(discos).arg(barra).arg(arvore).arg(pc).arg(
                     status)));
        QVERIFY(topo("treeParticao").x() < topo("lstArquivos").x());
        QVERIFY(topo("ShellTreeView1").x() < topo("ShellListView1").x());
        QCOMPARE(topo("treeParticao").y(), topo("lstArquivos").y());
        // The panes take shares of the window: the trees a quarter of the width, the PC area two
        // fifths of the height; so they do at another size too.
        const auto parte = [&j](const char* nome, const char* divisor, bool altura) {
            // Gives the share a pane takes of its splitter, by height or by width. The conversion
            // to double matters: an integer division would give 0 for every pane smaller than its
            // splitter.
            const QWidget* w = Objeto<QWidget>(j, nome);
            const QWidget* d = Objeto<QWidget>(j, divisor);
            return altura ? double(w->height()) / d->height() : double(w->width()) / d->width();
        };
        // Two sizes tell a share from a fixed width. A tree fixed at 250 pixels passes in a
        // splitter 1000 wide (0.25), but in one 1900 wide it is about 0.13 and fails.
        for (const QSize tamanho : {QSize(1000, 800), QSize(1900, 1000)}) {
            j.resize(tamanho);
            QTRY_COMPARE(j.size(), tamanho);
            // The tolerance leaves room for the handle and for rounding: in a splitter 1000 wide,
            // widths between 230 and 270 pass.
            QVERIFY(qAbs(parte("treeParticao", "Splitter1", false) - 0.25) < 0.02);
            QVERIFY(qAbs(parte("AreaPc", "Splitter2", true) - 0.4) < 0.02);
            QVERIFY(qAbs(parte("ShellTreeView1", "AreaPc", false) - 0.25) < 0.02);
        }
        // The drive row: the list, and the gauge to its right, hidden until a copy.
        auto* prog = Objeto<QProgressBar>(j, "Prog");
        QCOMPARE(prog->parentWidget(), Objeto<QWidget>(j, "Panel1"));
        // isHidden() asks about the gauge's own state, while isVisible() would also be false
        // merely because a parent was not shown.
        QVERIFY(prog->isHidden());
        QVERIFY(prog->isTextVisible());
        QVERIFY(!Objeto<QComboBox>(j, "cmbDiscos")->isEditable());
        auto* status1 = Objeto<QStatusBar>(j, "StatusBar1");
        QVERIFY(!status1->isSizeGripEnabled());
        QVERIFY(status1->currentMessage().isEmpty());
    }

    void menus_data() {
        // The expected entries carry the menus' own ampersands, which the action captions in
        // kAcoes mostly lack, and "-" stands for a separator, as Legendas writes it.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entradas");
        QTest::newRow("Arquivo") << u"&Arquivo"_qs
                                 << QStringList{u"&Novo disco..."_qs, u"&Abrir imagem..."_qs, u"-"_qs,
                                                u"&Sair"_qs};
        QTest::newRow("Editar") << u"&Editar"_qs
                                << QStringList{u"&Copiar para..."_qs,
                                               u"&Renomear"_qs,
                                               u"-"_qs,
                                               u"Co&piar"_qs,
                                               u"Co&lar"_qs,
                                               u"-"_qs,
                                               u"&Excluir"_qs,
                                               u"-"_qs,
                                               u"Cr&iar nova pasta"_qs,
                                               u"&Adicionar arquivo"_qs,
                                               u"Adicionar p&asta..."_qs};
        QTest::newRow("HDD") << u"&HDD"_qs << QStringList{u"&Montar"_qs,
                                                          u"&Desmontar"_qs,
                                                          u"A&tualizar"_qs,
                                                          u"-"_qs,
                                                          u"Mostrar partições do sistema"_qs,
                                                          u"-"_qs,
                                                          u"&Formatar"_qs};
        QTest::newRow("Partição") << u"&Partição"_qs << QStringList{u"&Criar nova"_qs,
                                                                    u"&Remover"_qs,
                                                                    u"-"_qs,
                                                                    u"Re&nomear"_qs,
                                                                    u"&Aumentar partição..."_qs,
                                                                    u"&Formatar"_qs,
                                                                    u"-"_qs,
                                                                    u"Abrir no &gerenciador de arquivos"_qs};
        QTest::newRow("Ferramentas") << u"&Ferramentas"_qs
                                     << QStringList{u"&Verificar disco"_qs, u"-"_qs, u"&Idioma"_qs};
    }
    void menus() {
        QFETCH(QString, menu);
        QFETCH(QStringList, entradas);
        TfrmPrincipal j(OpcoesSemDiscos());
        auto* barra = Objeto<QMenuBar>(j, "ActionMainMenuBar1");
        // QMainWindow::menuBar() creates an empty bar when none was set, so the comparison proves
        // that the named bar is the one installed in the window.
        QCOMPARE(j.menuBar(), barra);
        // Looked at for every row, so the order of the menus is checked together with the contents
        // of each one.
        QCOMPARE(Legendas(barra->actions()), (QStringList{u"&Arquivo"_qs, u"&Editar"_qs, u"&HDD"_qs,
                                                          u"&Partição"_qs, u"&Ferramentas"_qs}));
        QMenu* m = MenuDe(*barra, menu);
        // Stops here if the title is not found, before the null menu would be used.
        QVERIFY(m);
        QCOMPARE(Legendas(m->actions()), entradas);
    }

    // Every menu entry follows one action: its picture, its enabling, and choosing it runs the
    // action.
    void entradasSeguemSuasAcoes_data() {
        // Each row names the menu by its title, the entry by its text with ampersands, and the
        // action by its object name.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("acao");
        QTest::newRow("Sair") << u"&Arquivo"_qs << u"&Sair"_qs << u"actSair"_qs;
        QTest::newRow("Copiar") << u"&Editar"_qs << u"&Copiar para..."_qs << u"actCopiarPara"_qs;
        QTest::newRow("Renomear") << u"&Editar"_qs << u"&Renomear"_qs << u"actRenomear"_qs;
        QTest::newRow("Excluir") << u"&Editar"_qs << u"&Excluir"_qs << u"actExcluir"_qs;
        QTest::newRow("Nova pasta") << u"&Editar"_qs << u"Cr&iar nova pasta"_qs << u"actNovaPasta"_qs;
        QTest::newRow("Novo arquivo") << u"&Editar"_qs << u"&Adicionar arquivo"_qs << u"actNovoArquivo"_qs;
        QTest::newRow("Montar") << u"&HDD"_qs << u"&Montar"_qs << u"actMontarHD"_qs;
        QTest::newRow("Desmontar") << u"&HDD"_qs << u"&Desmontar"_qs << u"actDesmontarHD"_qs;
        QTest::newRow("Formatar HD") << u"&HDD"_qs << u"&Formatar"_qs << u"actFormatarHD"_qs;
        QTest::newRow("Criar partição") << u"&Partição"_qs << u"&Criar nova"_qs << u"actCriaNovaParticao"_qs;
        QTest::newRow("Remover partição") << u"&Partição"_qs << u"&Remover"_qs << u"actRemoverParticao"_qs;
        QTest::newRow("Renomear partição") << u"&Partição"_qs << u"Re&nomear"_qs << u"actRenomearParticao"_qs;
        QTest::newRow("Formatar partição") << u"&Partição"_qs << u"&Formatar"_qs << u"actFormatarParticao"_qs;
        QTest::newRow("Aumentar partição")
            << u"&Partição"_qs << u"&Aumentar partição..."_qs << u"actAumentarParticao"_qs;
        QTest::newRow("Abrir no gerenciador")
            << u"&Partição"_qs << u"Abrir no &gerenciador de arquivos"_qs << u"actAbrirNoGerenciador"_qs;
        QTest::newRow("Abrir imagem") << u"&Arquivo"_qs << u"&Abrir imagem..."_qs << u"actAbrirImagem"_qs;
        QTest::newRow("Copiar") << u"&Editar"_qs << u"Co&piar"_qs << u"actCopiar"_qs;
        QTest::newRow("Colar") << u"&Editar"_qs << u"Co&lar"_qs << u"actColar"_qs;
        QTest::newRow("Atualizar") << u"&HDD"_qs << u"A&tualizar"_qs << u"actAtualizar"_qs;
        QTest::newRow("Verificar disco")
            << u"&Ferramentas"_qs << u"&Verificar disco"_qs << u"actVerificarDisco"_qs;
    }
    void entradasSeguemSuasAcoes() {
        QFETCH(QString, menu);
        QFETCH(QString, entrada);
        QFETCH(QString, acao);
        // Opened with the image because the test mounts and unmounts it below.
        TfrmPrincipal j(OpcoesSemDiscos(imagem_));
        QAction* a = j.findChild<QAction*>(acao);
        QAction* e = nullptr;
        for (QAction* x : MenuDe(*j.menuBar(), menu)->actions())
            if (x->text() == entrada) e = x;
        // The entry must be a separate QAction that mirrors the action. Were they the same object,
        // the comparisons that follow would hold by themselves and prove nothing.
        QVERIFY(a && e && a != e);
        // Equal cache keys mean that both icons share the same data, which is stricter than
        // looking alike.
        QCOMPARE(e->icon().cacheKey(), a->icon().cacheKey());
        // The second round begins right after an unmount, so its first comparison shows that the
        // entry follows the action back as well as forth.
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(e->isEnabled(), a->isEnabled());
            j.actMontarHDExecute();
            QCOMPARE(e->isEnabled(), a->isEnabled());
            j.actDesmontarHDExecute();
        }
        int disparos = 0;
        // Whether the entry runs the action is under test, not the command (which may ask).
        QObject::disconnect(a, &QAction::triggered, &j, nullptr);
        // Connected after the window's own connections were removed, so the counter sees the
        // signal while the window no longer reacts to it.
        connect(a, &QAction::triggered, this, [&disparos] { ++disparos; });
        // The loop leaves the disk unmounted, where actions such as actExcluir are disabled.
        // trigger() does nothing on a disabled QAction, so the count below also needs the entry to
        // follow this enabling.
        a->setEnabled(true);
        Respondedor r;  // the questions the commands ask, answered No
        e->trigger();
        // Exactly one: zero would mean the entry is not tied to its action, two that it is tied
        // twice.
        QCOMPARE(disparos, 1);
    }

    // Every command of the menus shows its key, and no two share one (Qt would run neither).
    void cadaComandoDosMenusTemSuaTecla() {
        TfrmPrincipal j(OpcoesSemDiscos());
        // From each key, as text, to the entry that showed it first or last had it; a later entry
        // with the same key is compared with the text kept here.
        QMap<QString, QString> teclas;
        for (QAction* menu : j.menuBar()->actions()) {
            for (QAction* e : menu->menu()->actions()) {
                if (e->isSeparator() || e->menu()) continue;  // the language's choices are a submenu
                const QString tecla = e->shortcut().toString();
                // An entry without a shortcut gives an empty string, and the message then names
                // that entry.
                QVERIFY2(!tecla.isEmpty(), qPrintable(e->text()));
                QVERIFY2(!teclas.contains(tecla) || teclas[tecla] == e->text(),
                         qPrintable(tecla + u": "_qs + teclas.value(tecla) + u" / "_qs + e->text()));
                teclas[tecla] = e->text();
            }
        }
        // Keeps the test from passing on empty menus. The map counts distinct keys, and menus()
        // lists 23 entries that are neither separators nor a submenu.
        QVERIFY(teclas.size() >= 20);
    }

    void barraDeFerramentas() {
        TfrmPrincipal j(OpcoesSemDiscos());
        auto* barra = Objeto<QToolBar>(j, "ActionToolBar1");
        QStringList botoes;
        for (QAction* a : barra->actions()) {
            // A separator has no QToolButton behind it, so it is noted as "-" before the cast
            // below.
            if (a->isSeparator()) {
                botoes << u"-"_qs;
                continue;
            }
            auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a));
            QVERIFY(b);
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            // The button's text is read rather than the action's, as it is what the user sees on
            // the bar.
            botoes << b->text();
        }
        QCOMPARE(botoes, (QStringList{u"&Montar HDD"_qs, u"Desmontar HDD"_qs, u"-"_qs, u"Criar nova pasta"_qs,
                                      u"-"_qs, u"Adicionar arquivo"_qs, u"Renomear"_qs, u"Excluir"_qs,
                                      u"Copiar para..."_qs}));
        QCOMPARE(barra->iconSize(), QSize(16, 16));
        // Only the picture is compared for the first button, because its text, "&Montar HDD", is
        // not the caption of actMontarHD.
        QCOMPARE(barra->actions().at(0)->icon().cacheKey(), Acao(j, "actMontarHD")->icon().cacheKey());
        // Index 3 counts the separator: the two disk buttons are 0 and 1, the separator is 2. Here
        // the bar holds the action itself, so caption, picture and enabling are shared.
        QCOMPARE(barra->actions().at(3), Acao(j, "actNovaPasta"));
    }

    void menuDeContextoDaLista() {
        TfrmPrincipal j(OpcoesSemDiscos());
        auto* popup = Objeto<QMenu>(j, "PopupMenu1");
        QVERIFY(popup);
        QCOMPARE(Legendas(popup->actions()),
                 (QStringList{u"Copiar para..."_qs, u"Renomear"_qs, u"-"_qs, u"Excluir"_qs, u"-"_qs,
                              u"Criar nova pasta"_qs, u"Adicionar arquivo"_qs, u"Adicionar pasta..."_qs}));
        // The popup holds the action itself, unlike the menu bar, whose entries are separate
        // objects. That is why its captions above have no ampersands.
        QCOMPARE(popup->actions().at(0), Acao(j, "actCopiarPara"));
        // With this policy Qt shows no menu of its own and only emits customContextMenuRequested,
        // leaving the popup to whoever handles that signal.
        QCOMPARE(Objeto<QWidget>(j, "lstArquivos")->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void acoesComLegendasEFiguras() {
        TfrmPrincipal j(OpcoesSemDiscos());
        // Catches an action added to the window without a row in kAcoes; the loop below catches
        // the opposite, a row without an action.
        QCOMPARE(j.Acoes().Todas().size(), std::size(kAcoes));
        for (const Linha& l : kAcoes) {
            QAction* a = Acao(j, l.nome);
            QVERIFY2(a, l.nome);
            QCOMPARE(a->text(), QString::fromUtf16(l.legenda));
            // Rows with a negative index are skipped here, so for the language actions only the
            // caption is checked.
            if (l.figura16 >= 0) QCOMPARE(a->icon().cacheKey(), ui::IconeLista16(l.figura16).cacheKey());
        }
    }

    void habilitacaoNosDoisEstados() {
        TfrmPrincipal j(OpcoesSemDiscos(imagem_));
        auto* discos = Objeto<QComboBox>(j, "cmbDiscos");
        // Two rounds show that unmounting restores the first state completely enough to mount
        // again; the comparison after the loop covers the last unmount.
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(Habilitadas(j), kHabilitadasDesmontado);
            QVERIFY(discos->isEnabled());
            j.actMontarHDExecute();
            QCOMPARE(Habilitadas(j), kHabilitadasMontado);
            // The drive list is locked while a disk is mounted, so the choice cannot change under
            // it.
            QVERIFY(!discos->isEnabled());
            j.actDesmontarHDExecute();
        }
        QCOMPARE(Habilitadas(j), kHabilitadasDesmontado);
    }

    void acoesSemComandoFicamDesabilitadas() {
        TfrmPrincipal j(OpcoesSemDiscos(imagem_));
        j.actMontarHDExecute();
        auto* arvore = Objeto<QTreeWidget>(j, "treeParticao");
        // A partition is selected so that a disabled action cannot be explained by an empty
        // selection. AtualizarAcoes then works out the enabling again for this state.
        arvore->setCurrentItem(arvore->topLevelItem(0));
        j.AtualizarAcoes();
        for (const Linha& l : kAcoes)
            if (!l.temComando) QVERIFY2(!Acao(j, l.nome)->isEnabled(), l.nome);
    }

    // Each key runs its action where it belongs (Del and F2 in the file list; the others
    // anywhere in the window), and the menus show the keys.
    void atalhosDisparamSuasAcoes_data() {
        // The last column is the menu in which the key must be shown.
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QKeySequence>("tecla");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Del") << u"actExcluir"_qs << QKeySequence(Qt::Key_Delete) << u"&Editar"_qs;
        QTest::newRow("F2") << u"actRenomear"_qs << QKeySequence(Qt::Key_F2) << u"&Editar"_qs;
        QTest::newRow("F5") << u"actAtualizar"_qs << QKeySequence(Qt::Key_F5) << u"&HDD"_qs;
        QTest::newRow("Ctrl+C") << u"actCopiar"_qs << QKeySequence(u"Ctrl+C"_qs) << u"&Editar"_qs;
        QTest::newRow("Ctrl+V") << u"actColar"_qs << QKeySequence(u"Ctrl+V"_qs) << u"&Editar"_qs;
        QTest::newRow("Ctrl+Shift+N")
            << u"actNovaPasta"_qs << QKeySequence(u"Ctrl+Shift+N"_qs) << u"&Editar"_qs;
        QTest::newRow("Ctrl+O") << u"actAbrirImagem"_qs << QKeySequence(u"Ctrl+O"_qs) << u"&Arquivo"_qs;
        QTest::newRow("Ctrl+Q") << u"actSair"_qs << QKeySequence(u"Ctrl+Q"_qs) << u"&Arquivo"_qs;
    }
    void atalhosDisparamSuasAcoes() {
        QFETCH(QString, acao);
        QFETCH(QKeySequence, tecla);
        QFETCH(QString, menu);
        TfrmPrincipal j(OpcoesSemDiscos(imagem_));
        // Qt ignores the shortcut of a disabled action, so the disk is mounted and a partition
        // selected to have the commands enabled before any key is pressed.
        j.actMontarHDExecute();
        auto* arvore = Objeto<QTreeWidget>(j, "treeParticao");
        arvore->setCurrentItem(arvore->topLevelItem(0));
        j.show();
        j.activateWindow();
        // Shortcuts are matched against the active window and the focused widget, so being visible
        // is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&j));
        QAction* a = j.findChild<QAction*>(acao);
        // The key alone is under test: the command itself does not run.
        QObject::disconnect(a, &QAction::triggered, &j, nullptr);
        // Records each emission of the signal and keeps counting through both key presses below.
        QSignalSpy disparos(a, &QAction::triggered);
        auto* lista = Objeto<QWidget>(j, "lstArquivos");
        lista->setFocus();
        QTest::keySequence(lista, tecla);
        QCOMPARE(disparos.count(), 1);
        // Del and F2 are the list's: pressed in the PC area they do nothing.
        const bool daLista = acao == u"actExcluir"_qs || acao == u"actRenomear"_qs;
        // The count adds up over the two presses: a key that works in the whole window reaches 2,
        // while Del and F2 stay at the 1 they got in the list.
        auto* pc = Objeto<QWidget>(j, "ShellListView1");
        pc->setFocus();
        QTest::keySequence(pc, tecla);
        QCOMPARE(disparos.count(), daLista ? 1 : 2);
        QStringList atalhos;
        // Both sides are turned into text by the same toString(), so the comparison does not
        // depend on how the key was built.
        for (QAction* e : MenuDe(*j.menuBar(), menu)->actions()) atalhos << e->shortcut().toString();
        QVERIFY2(atalhos.contains(tecla.toString()), qPrintable(atalhos.join(u' ')));
    }

    void sairFechaAJanela() {
        TfrmPrincipal j(OpcoesSemDiscos());
        j.show();
        // The window must really be on screen first, or the check for an invisible window at the
        // end would hold without any closing.
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        Acao(j, "actSair")->trigger();
        // Read straight after the trigger, with no event loop in between, so the action has to
        // close the window at once and not by a queued call.
        QVERIFY(!j.isVisible());
    }
};

// The .moc include after this is required because a Q_OBJECT class is defined in a .cpp: without
// it the class's meta-object code would not be compiled in and linking would fail.
TESSIVAR_TESTE_UI(TestePrincipal)
#include "test_principal.moc"
