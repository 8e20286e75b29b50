// The start window: its texts, captions, the agreement and the refused close.
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "tests/ui/ApoioUi.h"
#include "ui/TfrmSplash.h"

using tessivar::ui::TfrmSplash;

namespace {

// One entry per line of the text, blank lines included. The comparison is exact, so the trailing
// spaces of some entries count.
const QStringList kPortugues = {
    u"Tessivar 0.7.0.26b"_qs,
    u""_qs,
    u"Esta ferramenta foi desenvolvida com o objetivo de facilitar a"_qs,
    u"transferencia de arquivos usando o HD de PS2 conectado ao PC."_qs,
    u""_qs,
    u"Ela ainda está em fase de teste, portanto os desenvolvedores"_qs,
    u"NÃO SE RESPONSABILIZAM "_qs,
    u"por qualquer dano que eventualmente possa ser causado por ela."_qs,
    u""_qs,
    u"Sugerimos que ao testar a ferramenta, utilizem um HD proprio para "_qs,
    u"testes."_qs,
    u""_qs,
    u"Qualquer comentário, dúvidas e sugestões, favor entrar em contato "_qs,
    u"com os desenvolvedores."_qs,
    u""_qs,
    u"Obrigado por testarem a ferramenta."_qs,
};

// Compared as exactly as the Portuguese text, spelling included, so the window and this list must
// change together. It has 14 lines against 16 there.
const QStringList kIngles = {
    u"Tessivar 0.7.0.26b"_qs,
    u""_qs,
    u"This tool are developed with objective to make easy the"_qs,
    u"files transfers using the PS2 HDD connected on PC."_qs,
    u""_qs,
    u"She still in tests fase, for this the developers"_qs,
    u"NO HAVE ANY RESPONSABILITY"_qs,
    u"for any problem eventualy caused by it."_qs,
    u""_qs,
    u"We sugests, to test de tool, must use a HDD only for tests;"_qs,
    u""_qs,
    u"Any comments, questions and sugests, please replay to developers."_qs,
    u""_qs,
    u"Thank you per test our tool."_qs,
};

// The start window's parts, found by their names.
struct Partes {
    // Holds plain pointers to widgets that belong to the window, so the window must outlive it. A
    // name that is not found gives a null pointer, which ties these tests to the object names.
    explicit Partes(TfrmSplash& s)
        : abas(s.findChild<QTabWidget*>(u"PageControl1"_qs)),
          sim(s.findChild<QRadioButton*>(u"rdSim"_qs)),
          nao(s.findChild<QRadioButton*>(u"rdNao"_qs)),
          botao(s.findChild<QPushButton*>(u"Button1"_qs)) {}
    QTabWidget* abas;
    QRadioButton* sim;
    QRadioButton* nao;
    QPushButton* botao;
    // The order is button, agree, refuse; the expected lists in the tests follow it.
    QStringList Legendas() const { return {botao->text(), sim->text(), nao->text()}; }
};

}  // namespace

// Each test builds its own window, so no choice or tab carries over. They act through the child
// widgets and then look at Concordou, Recusou, the visibility and the finished signal. The window
// is shown without exec(), so control stays with the test.
class TesteSplash : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void textosLinhaALinha_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("Português") << u"Memo1"_qs << kPortugues;
        QTest::newRow("English") << u"Memo2"_qs << kIngles;
    }
    void textosLinhaALinha() {
        QFETCH(QString, memo);
        QFETCH(QStringList, linhas);
        TfrmSplash s;
        auto* m = s.findChild<QTextEdit*>(memo);
        QVERIFY(m);
        // toPlainText puts a newline between paragraphs, so the split gives one entry per
        // paragraph, with empty strings for the blank ones.
        QCOMPARE(m->toPlainText().split(QLatin1Char('\n')), linhas);
        // Every paragraph is checked, blank ones too. The mask drops the vertical flags, which
        // would otherwise make the comparison fail.
        for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next())
            QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    void comoAbre() {
        TfrmSplash s;
        Partes p(s);
        QCOMPARE(s.windowTitle(), u":: Tessivar"_qs);
        // The designed size, wider only when the font needs it for the strip's captions.
        QCOMPARE(s.height(), 515);
        QVERIFY(s.width() >= 594);
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(s.minimumSize(), s.maximumSize());
        QCOMPARE(p.abas->count(), 2);
        QCOMPARE(p.abas->tabText(0), u"Português"_qs);
        QCOMPARE(p.abas->tabText(1), u"English"_qs);
        QCOMPARE(p.abas->currentIndex(), 0);
        // These opening captions differ in capitals from the Portuguese ones set by a tab change:
        // "SIM, Estou" and "Não" here, "SIM, estou" and "NÃO" after returning to the tab.
        QCOMPARE(p.Legendas(),
                 (QStringList{u"Continuar"_qs, u"SIM, Estou de acordo"_qs, u"Não, não estou de acordo"_qs}));
        QVERIFY(!p.sim->isChecked());
        QVERIFY(!p.nao->isChecked());
        QVERIFY(!s.Concordou());
        // rdSim left of Button1, rdNao right of it, all three in the bottom strip.
        s.show();
        // Positions are final only once the window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(p.sim->x() < p.botao->x() && p.botao->x() < p.nao->x());
        // The button's own y is relative to its parent, so it is mapped to the window before being
        // compared with the bottom of the tabs.
        QVERIFY(p.abas->geometry().bottom() < p.botao->mapTo(&s, QPoint(0, 0)).y());
    }

    // Each list holds the tabs to visit in turn, starting from tab 0. Selecting the current tab
    // changes nothing, so getting the Portuguese captions of a tab change takes the trip 0, 1, 0.
    void legendasAposTrocarDeAba_data() {
        QTest::addColumn<QList<int>>("abas");
        QTest::addColumn<QStringList>("legendas");
        const QStringList pt{u"Continuar"_qs, u"SIM, estou de acordo"_qs, u"NÃO, não estou de acordo"_qs};
        const QStringList en{u"Continue"_qs, u"YES, I agree"_qs, u"NO, I Disagree"_qs};
        QTest::newRow("para o inglês") << QList<int>{1} << en;
        QTest::newRow("ida e volta") << QList<int>{1, 0} << pt;
        QTest::newRow("de novo ao inglês") << QList<int>{1, 0, 1} << en;
    }
    void legendasAposTrocarDeAba() {
        QFETCH(QList<int>, abas);
        QFETCH(QStringList, legendas);
        TfrmSplash s;
        Partes p(s);
        for (int aba : abas) p.abas->setCurrentIndex(aba);
        QCOMPARE(p.Legendas(), legendas);
        // Shown, each caption has the room it needs: nothing is cut.
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        for (const char* nome : {"rdSim", "Button1", "rdNao"}) {
            const QWidget* w = s.findChild<QWidget*>(QString::fromLatin1(nome));
            // A caption that grows with the language must widen its widget too: a width below the
            // size hint would cut the text.
            QVERIFY2(w->width() >= w->sizeHint().width(), nome);
        }
    }

    // Changing tab rewrites the captions of the same radio buttons, and it must not clear or move
    // the choice already made.
    void trocarDeAbaMantemAEscolha() {
        TfrmSplash s;
        Partes p(s);
        p.nao->click();
        p.abas->setCurrentIndex(1);
        p.abas->setCurrentIndex(0);
        QVERIFY(p.nao->isChecked());
        QVERIFY(!p.sim->isChecked());
    }

    // Checked in both directions: whichever button is clicked last is the one that stays checked.
    void osRadiosSaoUmGrupo() {
        TfrmSplash s;
        Partes p(s);
        p.sim->click();
        p.nao->click();
        QVERIFY(p.nao->isChecked());
        QVERIFY(!p.sim->isChecked());
        p.sim->click();
        QVERIFY(!p.nao->isChecked());
    }

    void continuarSemEscolhaNadaFaz() {
        TfrmSplash s;
        Partes p(s);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // The spy records only signals emitted after it is created, so it has to exist before the
        // click.
        QSignalSpy terminou(&s, &QDialog::finished);
        QTest::mouseClick(p.botao, Qt::LeftButton);
        QVERIFY(s.isVisible());
        QVERIFY(!s.Concordou());
        // Continue without a choice counts neither as agreement nor as refusal; both flags stay
        // false and the window waits.
        QVERIFY(!s.Recusou());
        QCOMPARE(terminou.count(), 0);
    }

    void fecharAntesDeConcordarERecusado_data() {
        QTest::addColumn<int>("escolha");  // 0 none, 1 rdSim without Continue, 2 rdNao without Continue
        QTest::newRow("sem escolha") << 0;
        QTest::newRow("SIM sem Continuar") << 1;
        QTest::newRow("Não sem Continuar") << 2;
    }
    // Selecting a radio button decides nothing until Continue is pressed, so even with rdSim
    // checked the window must stay open and Concordou must be false.
    void fecharAntesDeConcordarERecusado() {
        QFETCH(int, escolha);
        TfrmSplash s;
        Partes p(s);
        if (escolha == 1) p.sim->click();
        if (escolha == 2) p.nao->click();
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QSignalSpy terminou(&s, &QDialog::finished);
        // Three ways out are tried in turn: the close request, the Escape key and a direct
        // reject(). close() returns false when the window ignores the request.
        QVERIFY(!s.close());
        QTest::keyClick(&s, Qt::Key_Escape);
        s.reject();
        QVERIFY(s.isVisible());
        QCOMPARE(terminou.count(), 0);
        QVERIFY(!s.Concordou());
    }

    void concordarFechaAJanela_data() {
        QTest::addColumn<int>("aba");
        QTest::newRow("Português") << 0;
        QTest::newRow("English") << 1;
    }
    void concordarFechaAJanela() {
        QFETCH(int, aba);
        TfrmSplash s;
        Partes p(s);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // The tab is changed before the choice, to show that agreeing works the same in either
        // language.
        p.abas->setCurrentIndex(aba);
        QTest::mouseClick(p.sim, Qt::LeftButton);
        QTest::mouseClick(p.botao, Qt::LeftButton);
        QVERIFY(s.Concordou());
        QVERIFY(!s.Recusou());
        QVERIFY(!s.isVisible());
        // The window ends as an accepted dialog, besides setting its own flag.
        QCOMPARE(s.result(), int(QDialog::Accepted));
    }

    // Refusing takes the same two steps as agreeing, the choice and then Continue. Here the window
    // does close, unlike on Escape, and Recusou tells the two outcomes apart.
    void naoEncerraSemConcordar() {
        TfrmSplash s;
        Partes p(s);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QSignalSpy terminou(&s, &QDialog::finished);
        QTest::mouseClick(p.nao, Qt::LeftButton);
        QTest::mouseClick(p.botao, Qt::LeftButton);
        QVERIFY(s.Recusou());
        QVERIFY(!s.Concordou());
        QVERIFY(!s.isVisible());
        // The window must finish exactly once; a second signal would report the same refusal
        // twice.
        QCOMPARE(terminou.count(), 1);
    }
};

TESSIVAR_TESTE_UI(TesteSplash)
#include "test_splash.moc"
