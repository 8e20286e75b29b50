// The keyboard in the main window: the focus back on the list after every dialog (so that the
// keys work at once), Tab round the panes in reading order, the active pane marked, and opening
// a folder with Enter or going up with Backspace leaving the list ready for the next key.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "tests/ui/ApoioUi.h"
#include "ui/AreaPc.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using namespace tessivar::ui;

namespace {

// The main window mounted and shown, active, with the file list focused.
struct JanelaAtiva : JanelaMontada {
    explicit JanelaAtiva(const std::string& imagem) : JanelaMontada(imagem) {
        j.resize(1024, 700);
        j.show();
        j.activateWindow();
        Exigir(QTest::qWaitForWindowActive(&j), "a janela não ficou ativa");
        lista->setFocus();
    }
    static void Exigir(bool ok, const char* texto) {
        if (!ok) qFatal("%s", texto);
    }
};

// Any dialog: closed as Escape would.
bool Fechar(QWidget* modal) {
    auto* d = qobject_cast<QDialog*>(modal);
    if (!d) return false;
    d->reject();
    return true;
}

}  // namespace

class TesteTeclado : public QObject {
    Q_OBJECT
    std::string imagem_;

  private Q_SLOTS:
    void initTestCase() { imagem_ = ImagemComArquivos(); }

    // Whatever dialog a command showed, once it closes the list has the focus again and the
    // window's keys work: Ctrl+Shift+N asks for a new folder's name.
    void focoVoltaAListaDepoisDeCadaDialogo_data() {
        QTest::addColumn<QString>("acao");
        QTest::newRow("nova pasta") << u"actNovaPasta"_qs;
        QTest::newRow("excluir (pergunta)") << u"actExcluir"_qs;
        QTest::newRow("copiar para (pasta)") << u"actCopiarPara"_qs;
        QTest::newRow("criar partição") << u"actCriaNovaParticao"_qs;
        QTest::newRow("verificar disco") << u"actVerificarDisco"_qs;
        QTest::newRow("adicionar arquivo") << u"actNovoArquivo"_qs;
    }
    void focoVoltaAListaDepoisDeCadaDialogo() {
        QFETCH(QString, acao);
        JanelaAtiva w(imagem_);
        w.SelecionarArquivos({2});
        {
            Respondedor r(Fechar);
            Acao(w.j, acao.toLatin1().constData())->trigger();
            QCOMPARE(r.Outros() + r.Caixas().size(), 1);
            QCOMPARE(r.Presos(), 0);
        }
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.lista));
        QCOMPARE(QApplication::activeWindow(), &w.j);
        QList<EntradaVista> vistas;
        Respondedor r(DigitarTexto({}, Botao::Cancelar, &vistas));
        QTest::keyClick(w.lista, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas[0].titulo, u"Nova pasta"_qs);
    }

    // Enter opens the folder with its first item current; Backspace goes up with the folder left
    // chosen: each next key works without a click.
    void enterEBackspaceDeixamAListaPronta() {
        JanelaAtiva w(imagem_);
        QCOMPARE(w.Arquivos().first(), u"jogos"_qs);
        w.lista->setCurrentItem(w.lista->topLevelItem(0));
        QTest::keyClick(w.lista, Qt::Key_Return);
        QCOMPARE(w.arvore->currentItem()->text(0), u"jogos"_qs);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.lista));
        QVERIFY(w.lista->currentItem());
        QCOMPARE(w.lista->currentItem()->text(0), w.Arquivos().first());
        QTest::keyClick(w.lista, Qt::Key_Backspace);
        QCOMPARE(w.arvore->currentItem(), w.Topo(0));
        QCOMPARE(w.lista->currentItem()->text(0), u"jogos"_qs);
        QVERIFY(w.lista->currentItem()->isSelected());
        // Del asks about that folder at once.
        Respondedor r;
        QTest::keyClick(w.lista, Qt::Key_Delete);
        QCOMPARE(r.Caixas().size(), 1);
    }

    // Tab goes round the drive list and the panes as they are read; Shift+Tab the other way.
    void tabPercorreOsPaineisEmOrdem() {
        JanelaAtiva w(imagem_);
        auto* area = Objeto<TAreaPc>(w.j, "AreaPc");
        const QList<QWidget*> ordem{w.arvore, w.lista, area->Pastas(), area->Arquivos()};
        w.arvore->setFocus();
        for (int i = 1; i <= ordem.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The drive list is disabled while a disk is mounted: Tab passes it.
            QCOMPARE(QApplication::focusWidget(), ordem[i % ordem.size()]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), ordem.last());
    }

    // Only the pane with the focus shows its selection in the selection colour.
    void oPainelAtivoSeDestaca() {
        JanelaAtiva w(imagem_);
        auto* pastasPc = Objeto<TAreaPc>(w.j, "AreaPc")->Pastas();
        const auto cor = [](const QWidget* p) {
            return p->palette().color(QPalette::Active, QPalette::Highlight);
        };
        const QColor destaque = QApplication::palette(w.lista).color(QPalette::Active, QPalette::Highlight);
        w.lista->setFocus();
        QCOMPARE(cor(w.lista), destaque);
        QVERIFY(cor(w.arvore) != destaque);
        QVERIFY(cor(pastasPc) != destaque);
        pastasPc->setFocus();
        QCOMPARE(cor(pastasPc), destaque);
        QVERIFY(cor(w.lista) != destaque);
    }
};

TESSIVAR_TESTE_UI(TesteTeclado)
#include "test_teclado.moc"
