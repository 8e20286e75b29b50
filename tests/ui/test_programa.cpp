// The program's entry sequence, its general error handler, the message-box reporter and the
// command line.
#include <stdexcept>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "pfs/particao/THDD.h"
#include "tests/ui/ApoioUi.h"
#include "ui/ExplicacaoFalha.h"
#include "ui/Programa.h"
#include "ui/RelatorJanela.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmSplash.h"

using namespace tessivar;
using namespace tessivar::teste;
using namespace tessivar::ui;

namespace {

// Answers the start window: the tab, the radio button, then Continue.
Respondedor::Resposta ResponderSplash(int aba, const char* radio) {
    // The lambda runs after this function has returned, so it holds copies. For radio only the
    // pointer is copied, so the string must outlive the responder; the callers here pass literals.
    // A modal that is not the start window gets false and is left untouched.
    return [aba, radio](QWidget* modal) {
        auto* s = qobject_cast<TfrmSplash*>(modal);
        if (!s) return false;
        Objeto<QTabWidget>(*s, "PageControl1")->setCurrentIndex(aba);
        Objeto<QRadioButton>(*s, radio)->click();
        // The radio button has to be clicked first: Continue without a choice leaves the start
        // window open.
        Objeto<QPushButton>(*s, "Button1")->click();
        return true;
    };
}

// Watches for the main window while the program runs: notes its caption and its tree once the
// tree has what `pronta` waits for, then closes it (which ends the program's event loop).
class Vigia : public QObject {
  public:
    // Build it before calling Executar, which returns only when the program has ended. Without a
    // condition, the first visible main window is accepted, even with an empty tree.
    explicit Vigia(std::function<bool(TfrmPrincipal&)> pronta = [](TfrmPrincipal&) { return true; })
        : pronta_(std::move(pronta)) {
        connect(&timer_, &QTimer::timeout, this, &Vigia::Olhar);
        // The timer needs a running event loop to fire. Ticks that come while only the start
        // window is open find no main window and do nothing.
        timer_.start(10);
    }
    // Stays false if no main window ever met the condition, which is how the refusal test knows
    // that none was seen.
    bool viu = false;
    QString legenda;
    QStringList topo;

  private:
    void Olhar() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* j = qobject_cast<TfrmPrincipal*>(w);
            // The order matters: pronta_ takes a reference, so the cast must have succeeded, and
            // it is asked only about a window already on screen.
            if (!j || !j->isVisible() || !pronta_(*j)) continue;
            viu = true;
            // Caption and tree texts are copied out before the close, because the test reads them
            // after Executar has returned, when the window may no longer exist.
            legenda = j->windowTitle();
            topo = TextosTopo(*Objeto<QTreeWidget>(*j, "treeParticao"));
            j->close();
        }
    }
    std::function<bool(TfrmPrincipal&)> pronta_;
    QTimer timer_;
};

}  // namespace

// Some tests run the whole program through Executar, with a Respondedor answering the modal
// windows and a Vigia closing the main one; the others call the reporter, Qt's widgets or the
// argument reader directly. The casts of qApp are unchecked, so the application object must be a
// TAplicacao.
class TestePrograma : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Choosing No is a normal end: the exit code is 0, one dialog was answered, and the main
    // window never came up.
    void naoEncerraSemAJanelaPrincipal() {
        Respondedor r(ResponderSplash(0, "rdNao"));
        Vigia v;
        QCOMPARE(Executar(static_cast<TAplicacao&>(*qApp), {}), 0);
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(r.Presos(), 0);
        QVERIFY(!v.viu);
        // The application title is set even on the path that stops at the start window.
        QCOMPARE(TituloAplicacao(), u":: Tessivar"_qs);
    }

    void concordarAbreAJanelaPrincipal_data() {
        QTest::addColumn<int>("aba");
        QTest::newRow("Português") << 0;
        QTest::newRow("English") << 1;
    }
    void concordarAbreAJanelaPrincipal() {
        QFETCH(int, aba);
        Respondedor r(ResponderSplash(aba, "rdSim"));
        // No disk is given here, so the tree stays empty. A condition waiting for tree items would
        // never hold, the window would not be closed and Executar would not return.
        Vigia v;
        QCOMPARE(Executar(static_cast<TAplicacao&>(*qApp), {}), 0);
        QCOMPARE(r.Outros(), 1);
        QVERIFY(v.viu);
        QCOMPARE(v.legenda, u":: Tessivar - (0.7.0.26b)"_qs);
        QVERIFY(v.topo.isEmpty());  // nothing mounted without a disk
    }

    void oDiscoDaLinhaDeComandoMontaAoConcordar() {
        const std::string imagem = ImagemComArquivos();
        Respondedor r(ResponderSplash(0, "rdSim"));
        // The default condition could catch the window before the disk is mounted and note an
        // empty tree. Waiting for the first top-level item makes v.topo hold the mounted
        // partitions.
        Vigia v(
            [](TfrmPrincipal& j) { return Objeto<QTreeWidget>(j, "treeParticao")->topLevelItemCount() > 0; });
        Argumentos a;
        a.disco = imagem;
        QCOMPARE(Executar(static_cast<TAplicacao&>(*qApp), a), 0);
        QVERIFY(v.viu);
        QCOMPARE(r.Outros(), 1);  // the start window, and no image dialog
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(v.topo.size(), 2);
        QVERIFY(v.topo[0].startsWith(u"+DADOS ("_qs));
    }

    // tipo selects the exception to throw. The first row throws only a code, so its text must be
    // derived from that code; the second throws the very text it expects.
    void erroNaoTratadoVaiParaOTratadorGeral_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ErroProcesso") << 0 << u"Dispositivo já está aberto !"_qs;
        QTest::newRow("runtime_error") << 1 << u"Falha do processo !"_qs;
    }
    void erroNaoTratadoVaiParaOTratadorGeral() {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        // The box is expected to carry the application title, which is shared by the whole
        // process, so it is set here instead of relying on an earlier test.
        DefinirTituloAplicacao(u":: Tessivar"_qs);
        Respondedor r;
        bool depois = false;
        const std::string t = texto.toStdString();
        // Thrown from a timer, the exception leaves an event handler while the event loop is
        // delivering it, and not the test function itself.
        QTimer::singleShot(0, qApp, [tipo, t] {
            if (tipo == 0) throw ErroProcesso(Falha(Codigo::DispositivoJaAberto));
            throw std::runtime_error(t);
        });
        // This later timer can set the flag only if the event loop is still running after the
        // exception. The flag is captured by reference, so the test must wait for it before
        // returning.
        QTimer::singleShot(50, qApp, [&depois] { depois = true; });
        QTRY_VERIFY(depois);  // the program goes on
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u":: Tessivar"_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Critical);
        QCOMPARE(r.Caixas()[0].texto, texto);
    }

    // Errors and warnings have titles of their own, while information takes the application title,
    // which the test therefore sets first.
    void relatorComCaixas_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("icone");
        QTest::newRow("Erro") << 0 << u"ERRO"_qs << int(QMessageBox::Critical);
        QTest::newRow("Aviso") << 1 << u"Aviso"_qs << int(QMessageBox::Warning);
        QTest::newRow("Informacao") << 2 << u":: Tessivar"_qs << int(QMessageBox::Information);
    }
    void relatorComCaixas() {
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        QFETCH(int, icone);
        DefinirTituloAplicacao(u":: Tessivar"_qs);
        RelatorJanela relator;
        Respondedor r;
        // The accented letters check that the UTF-8 bytes of the std::string reach the box as the
        // same characters.
        const std::string texto = "A partição +X não pode ser montada: ação";
        if (tipo == 0) relator.Erro(texto);
        if (tipo == 1) relator.Aviso(texto);
        if (tipo == 2) relator.Informacao(texto);
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, titulo);
        QCOMPARE(int(r.Caixas()[0].icone), icone);
        QCOMPARE(r.Caixas()[0].texto, QString::fromStdString(texto));
    }

    // A failure of the core: what failed in the box, what to do below it, and a cause that ends
    // its text under "Detalhes"; a text that names its cause inside a sentence stays whole.
    void falhaComOQueFazerEDetalhes_data() {
        // caso selects which Falha the test builds. The expected advice is taken from OQueFazer
        // for the failure's class, so rewording the advice does not break these rows.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("fazer");
        QTest::addColumn<QString>("detalhes");
        // The failure built for this row is given no position, and its text shows position 0.
        QTest::newRow("causa no fim") << 0 << u"gravação na posição 0 de x.bin: nada foi gravado"_qs
                                      << ui::OQueFazer(Classe::Dispositivo) << u"permissão negada"_qs;
        QTest::newRow("causa no meio")
            << 1
            << u"O mapa de partições continua depois do setor 8, mas o que vem ali não "
               u"pode ser lido (permissão negada): a imagem parece incompleta ou o disco "
               u"tem setores ilegíveis. As partições dali em diante não são mostradas."_qs
            << ui::OQueFazer(Classe::Danificado) << QString();
        QTest::newRow("sem causa") << 2
                                   << u"o nome \"a/b\" não pode ter \"/\", que separa as pastas no disco"_qs
                                   << ui::OQueFazer(Classe::NomeInvalido) << QString();
    }
    void falhaComOQueFazerEDetalhes() {
        QFETCH(int, caso);
        QFETCH(QString, texto);
        QFETCH(QString, fazer);
        QFETCH(QString, detalhes);
        // The chained calls work on a temporary, which lives until the end of the statement.
        // Moving from it there gives causa an object of its own.
        const Falha causa = std::move(Falha(Codigo::Externo).Motivo("permissão negada"));
        Falha f;
        if (caso == 0)
            f = std::move(Falha(Codigo::NadaGravado).Arquivo("x.bin").Causa(causa));
        // The sector given here is the 8 in the expected sentence, which also holds the cause in
        // brackets; that is why this row expects no details.
        if (caso == 1) f = std::move(Falha(Codigo::CabecalhoSeguinteIlegivel).Setor(8).Causa(causa));
        if (caso == 2) f = std::move(Falha(Codigo::NomeComSeparador).Nome("a/b"));
        RelatorJanela relator;
        Respondedor r;
        relator.Falhou(f);
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        QCOMPARE(r.Caixas()[0].texto, texto);
        // Without this check, an empty advice would match an empty box and the next comparison
        // would prove nothing.
        QVERIFY(!fazer.isEmpty());
        QCOMPARE(r.Caixas()[0].informativo, fazer);
        // Rows without details hold a null QString, which compares equal to an empty one.
        QCOMPARE(r.Caixas()[0].detalhes, detalhes);
    }

    // Qt's own texts are Portuguese: the buttons of the questions and the file dialogs' labels.
    void textosDoQtEmPortugues() {
        // The box is never shown: its buttons have their texts once it is constructed. The & that
        // marks a shortcut key is removed before comparing.
        QMessageBox caixa(QMessageBox::Question, u"t"_qs, u"p"_qs, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(caixa.button(QMessageBox::Yes)->text().remove(u'&'), u"Sim"_qs);
        QCOMPARE(caixa.button(QMessageBox::No)->text().remove(u'&'), u"Não"_qs);
        QDialogButtonBox botoes(QDialogButtonBox::Cancel);
        QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Cancelar"_qs);
        QFileDialog dialogo;
        // A native dialog would not offer Qt's own child widgets, and the label below is looked up
        // among them.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setFileMode(QFileDialog::ExistingFiles);
        // This is the object name Qt gives the label inside its own dialog, so the pointer is
        // checked before use.
        auto* rotulo = dialogo.findChild<QLabel*>(u"fileTypeLabel"_qs);
        QVERIFY(rotulo);
        QCOMPARE(rotulo->text(), u"Arquivos do tipo:"_qs);
    }

    // The window installs its reporter for the core's objects made without one, and puts the
    // previous one back when it ends.
    void relatorPadraoDaJanela() {
        // Only the address is kept, to tell at the end whether the very same reporter is back. The
        // inner block makes the window's destructor run before that comparison.
        Relator* antes = &RelatorPadrao();
        {
            TfrmPrincipal j(OpcoesSemDiscos());
            QVERIFY(dynamic_cast<RelatorJanela*>(&RelatorPadrao()));
            Respondedor r;
            // The failure goes through the default reporter, with no reference to the window, as
            // it would from an object made without a reporter.
            RelatorPadrao().Falhou(Falha(Codigo::DiscoFechado));
            QCOMPARE(r.Caixas().size(), 1);
            QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        }
        QCOMPARE(&RelatorPadrao(), antes);
    }

    // The first entry of each list is the program's name and is not taken as a disk. In the last
    // row --screenshot consumes the entry after it, so /tmp/fotos becomes the captures folder and
    // /dev/sdb the disk.
    void linhaDeComando_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("disco");
        QTest::addColumn<QString>("capturas");
        QTest::newRow("nada") << QStringList{u"tessivar"_qs} << QString() << QString();
        QTest::newRow("disco") << QStringList{u"tessivar"_qs, u"/tmp/ação.img"_qs} << u"/tmp/ação.img"_qs
                               << QString();
        QTest::newRow("capturas") << QStringList{u"tessivar"_qs, u"--screenshot"_qs, u"/tmp/fotos"_qs,
                                                 u"/dev/sdb"_qs}
                                  << u"/dev/sdb"_qs << u"/tmp/fotos"_qs;
    }
    void linhaDeComando() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, disco);
        QFETCH(QString, capturas);
        const Argumentos a = LerArgumentos(argumentos);
        // The disk path is held as bytes in the file system's encoding and has to be decoded
        // before comparing; the captures folder is already a QString.
        QCOMPARE(QFile::decodeName(a.disco.c_str()), disco);
        QCOMPARE(a.pastaCapturas, capturas);
    }
};

TESSIVAR_TESTE_UI(TestePrograma)
#include "test_programa.moc"
