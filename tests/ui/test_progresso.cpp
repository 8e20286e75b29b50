// The progress gauge and the window during a copy.
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "tests/ui/ApoioUi.h"
#include "ui/BarraProgresso.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using namespace tessivar::ui;

// Drives TBarraProgresso over a bare QProgressBar, then the window's own gauge through
// TfrmPrincipal. The first tests check the position, its limits and the handling of pending
// events; the timing test compares counts with the time measured. The window tests call
// IniciarCopia and ConcluirCopia themselves, so the copying state lasts just as long as the test
// wants and no file needs copying. Between the two calls commands are disabled and closing is
// refused; afterwards the earlier state must return.
class TesteProgresso : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void avancaUmPorPassoDentroDoMaximo_data() {
        QTest::addColumn<int>("maximo");
        QTest::addColumn<int>("passos");
        QTest::addColumn<int>("posicao");
        QTest::newRow("abaixo do máximo") << 10 << 4 << 4;
        QTest::newRow("no máximo") << 10 << 10 << 10;
        // Eight steps on a maximum of 5: the first five count and the other three leave the
        // position at 5.
        QTest::newRow("além do máximo") << 5 << 8 << 5;
        QTest::newRow("máximo zero") << 0 << 3 << 0;
    }
    void avancaUmPorPassoDentroDoMaximo() {
        QFETCH(int, maximo);
        QFETCH(int, passos);
        QFETCH(int, posicao);
        QProgressBar prog;
        TBarraProgresso barra(prog, Ritmo::Continuo);
        barra.Iniciar();
        QVERIFY(!prog.isHidden());
        barra.DefinirMaximo(maximo);
        for (int i = 0; i < passos; ++i) barra.Incrementar();
        QCOMPARE(barra.Posicao(), posicao);
        QCOMPARE(barra.Maximo(), maximo);
        QCOMPARE(prog.value(), posicao);
        // Qt draws the busy indicator when minimum and maximum are both 0, so in the row with
        // maximum 0 the widget's range must differ from barra.Maximo().
        QVERIFY(prog.maximum() > prog.minimum());  // never the busy indicator
        barra.Concluir();
        QCOMPARE(prog.value(), 0);
        QVERIFY(prog.isHidden());
    }

    void tratarEventosPendentesAcadaPasso() {
        QProgressBar prog;
        TBarraProgresso barra(prog, Ritmo::Continuo);
        barra.Iniciar();
        barra.DefinirMaximo(10);
        bool tratado = false;
        // A zero timer fires only when events are processed. Nothing else here runs an event loop,
        // so tratado can become true only inside Incrementar.
        QTimer::singleShot(0, this, [&tratado] { tratado = true; });
        barra.Incrementar();
        QVERIFY(tratado);
    }

    // A million steps: the gauge is shown again (and events handled) at most about 30 times a
    // second of the loop, whatever the count of steps.
    void repintaNoMaximoTrintaVezesPorSegundo() {
        QProgressBar prog;
        TBarraProgresso barra(prog, Ritmo::Limitado);
        barra.Iniciar();
        barra.DefinirMaximo(1000000);
        // valueChanged is emitted only when the widget's value really changes, so its count tells
        // how often the gauge was moved, not how often Incrementar ran.
        QSignalSpy mostrou(&prog, &QProgressBar::valueChanged);
        int eventos = 0;
        QTimer outro;
        // The zero timer is due at each pass over the events, so eventos stands for how often
        // Incrementar let them run.
        connect(&outro, &QTimer::timeout, this, [&eventos] { ++eventos; });
        outro.start(0);
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; i < 1000000; ++i) barra.Incrementar();
        const qint64 ms = relogio.elapsed();
        QCOMPARE(barra.Posicao(), 1000000);
        // With a loop of 200 ms the limit is 200 / 33 + 2 = 8; the 2 leaves room for updates at
        // the edges of the interval.
        QVERIFY2(mostrou.count() <= ms / 33 + 2,
                 qPrintable(u"%1 vezes em %2 ms"_qs.arg(mostrou.count()).arg(ms)));
        QVERIFY(eventos <= ms / 33 + 2);
        // Once the interval has passed, the next step shows the position and handles events.
        QTest::qWait(50);
        // Read after qWait, which runs the zero timer too and so raises eventos by itself.
        const int antes = eventos;
        barra.Incrementar();
        QCOMPARE(prog.value(), 1000000);
        QVERIFY(eventos > antes);
    }

    void duranteACopiaTudoMaisFicaDesabilitado_data() {
        QTest::addColumn<bool>("montado");
        QTest::newRow("desmontado") << false;
        QTest::newRow("montado") << true;
    }
    void duranteACopiaTudoMaisFicaDesabilitado() {
        QFETCH(bool, montado);
        TfrmPrincipal j(OpcoesSemDiscos(ImagemComArquivos()));
        if (montado) j.actMontarHDExecute();
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // Kept as names in the order of Todas(), so the comparison after the copy catches an
        // action wrongly enabled as well as one left disabled.
        QStringList antes;
        for (QAction* a : j.Acoes().Todas())
            if (a->isEnabled()) antes << a->objectName();
        auto* prog = Objeto<QProgressBar>(j, "Prog");

        j.IniciarCopia();
        QVERIFY(j.Copiando());
        QVERIFY(prog->isVisible());
        for (QAction* a : j.Acoes().Todas()) QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(!Objeto<QComboBox>(j, "cmbDiscos")->isEnabled());
        QVERIFY(!Objeto<QTreeWidget>(j, "treeParticao")->isEnabled());
        {
            // Closing asks whether to cancel the copy; No keeps both.
            Respondedor r;
            QVERIFY(!j.close());
            QCOMPARE(r.Caixas().size(), 1);
            QCOMPARE(r.Caixas()[0].texto,
                     u"Uma cópia está em andamento. Deseja cancelá-la e fechar a janela?"_qs);
            QVERIFY(j.isVisible());
            if (montado) QVERIFY(!j.HDD()->Interrompido());
        }
        j.Medidor().DefinirMaximo(3);
        j.IncrementaProgresso();
        QCOMPARE(j.Medidor().Posicao(), 1);

        j.ConcluirCopia();
        QVERIFY(!j.Copiando());
        QVERIFY(prog->isHidden());
        QStringList depois;
        for (QAction* a : j.Acoes().Todas())
            if (a->isEnabled()) depois << a->objectName();
        QCOMPARE(depois, antes);
        QVERIFY(Objeto<QTreeWidget>(j, "treeParticao")->isEnabled());
        QVERIFY(j.close());
    }

    // Yes: the copy is asked to stop, and the window closes once it has.
    void fecharDuranteACopiaCancelaEFecha() {
        TfrmPrincipal j(OpcoesSemDiscos(ImagemComArquivos()));
        j.actMontarHDExecute();
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.IniciarCopia();
        {
            Respondedor r;
            r.botao = QMessageBox::Yes;
            // Even after Yes this close is refused, because the copy is still running; the window
            // goes only after ConcluirCopia.
            QVERIFY(!j.close());
            QCOMPARE(r.Caixas().size(), 1);
        }
        QVERIFY(j.HDD()->Interrompido());
        QVERIFY(j.isVisible());
        j.ConcluirCopia();
        QVERIFY(!j.HDD()->Interrompido());
        // Waits with the event loop running, so the window may close a little after ConcluirCopia
        // returns.
        QTRY_VERIFY(!j.isVisible());
    }
};

TESSIVAR_TESTE_UI(TesteProgresso)
#include "test_progresso.moc"
