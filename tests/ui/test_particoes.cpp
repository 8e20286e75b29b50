// The partition commands of the main window (create through the dialog, format, rename, each
// with its reload) and the disk check of the tools menu; checked on the disk through the core.
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "checker/Verificador.h"
#include "disk/ArquivoDesfazer.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Layout.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "texto/Numero.h"
#include "texto/TextosVerificacao.h"
#include "ui/TAplicacao.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmVerificacao.h"
#include "ui/Tfrm_CriarParticao.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::Tfrm_CriarParticao;

namespace {

// A data role of the tests' own, in the range Qt leaves to applications, so the mark does not
// touch a node's text or icon.
constexpr int kMarca = Qt::UserRole + 77;

// Marks the tree's nodes: a reload rebuilds them without the mark.
void Marcar(const QTreeWidget& arvore) {
    // Marks the top-level nodes alone, which is enough because Recarregada looks at the first of
    // them.
    for (int i = 0; i < arvore.topLevelItemCount(); ++i) arvore.topLevelItem(i)->setData(0, kMarca, true);
}
bool Recarregada(const QTreeWidget& arvore) {
    // A role that was not set gives an invalid QVariant. An empty tree counts as not reloaded, so
    // this cannot tell anything about a disk that shows no partition. Marcar has to be called
    // before the command, or any filled tree would look reloaded.
    return arvore.topLevelItemCount() > 0 && !arvore.topLevelItem(0)->data(0, kMarca).isValid();
}
// The partition node selected (itself, or above the folder node selected); -1 when none is.
int ParticaoSelecionada(const QTreeWidget& arvore) {
    const QList<QTreeWidgetItem*> nos = arvore.selectedItems();
    if (nos.isEmpty()) return -1;
    // The first selected node is enough, as the tree is used with one selection at a time.
    QTreeWidgetItem* no = nos.first();
    while (no->parent()) no = no->parent();
    return arvore.indexOfTopLevelItem(no);
}

// Fills the create-partition dialog (the size raised by `passos` presses of the Up key) and
// presses Ok, or Enter in the name field, from the dialog's own event loop, so that the question
// it asks is answered too.
enum class Confirmar { Ok, Enter };
// Builds a handler for Respondedor. It runs later, when the dialog is up, so it captures its
// arguments by value. `visto` is captured as a pointer, so the QPointer it points to must outlive
// the handler; it lets the test see whether the dialog was destroyed.
Respondedor::Resposta PreencherCriar(const QString& nome, int passos, QPointer<QDialog>* visto = nullptr,
                                     Confirmar como = Confirmar::Ok) {
    return [=](QWidget* modal) {
        auto* d = qobject_cast<Tfrm_CriarParticao*>(modal);
        // Declines other modals, so the handler can be combined with others, as
        // recarregarNaoPergunta does.
        if (!d) return false;
        auto* edit = Objeto<QLineEdit>(*d, "Edit1");
        edit->setText(nome);
        auto* tam = Objeto<QSpinBox>(*d, "Tam");
        // Each press adds 128 MB to the initial 128: one press gives 256, and 79 give 10240, the
        // maximum.
        for (int i = 0; i < passos; ++i) QTest::keyClick(tam, Qt::Key_Up);
        if (visto) *visto = d;
        // The zero timer lets this handler return before the click happens. A direct click would
        // open the confirmation question while the handler was still running. The button or the
        // field is the timer's context, so nothing fires if it is destroyed first.
        if (como == Confirmar::Ok)
            QTimer::singleShot(0, Objeto<QPushButton>(*d, "btnOk"), &QPushButton::click);
        else
            QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
        return true;
    };
}

// The largest new partition the core finds room for on an image.
int64_t Maior(const std::string& imagem) {
    auto d = Conteudo(imagem);
    Montagem m(*d);
    // The ceiling is in bytes: 10240 MiB, the same maximum the dialog's size field has. The result
    // is 0 when no new partition fits.
    return m.hdd->MaiorParticaoPossivel(10240ll << 20);
}

// What the core's checker says of an image: its summary and its lines.
QStringList Verificacao(const std::string& imagem) {
    auto d = Conteudo(imagem);
    Montagem m(*d);
    const RelatorioVerificacao r = VerificarDisco(*m.hdd);
    // The summary comes first and each problem adds one line, so a list of size 1 means that
    // nothing was found. Tests below rely on this.
    QStringList t{Q(ResumoDaVerificacao(r))};
    for (const Problema& p : r.problemas) t << Q(LinhaDoProblema(p));
    return t;
}

// A disk whose space is all taken by its partitions.
std::string ImagemCheia() {
    // Two partitions of 128 MiB on a disk of 384 MiB. dialogoCriarParticao confirms through Maior
    // that the core then offers 0 bytes for a new one.
    auto d = DiscoFormatado(384ull << 20, {{"+A", k128MiB, {}}, {"+B", k128MiB, {}}});
    return Salvar(*d, "cheia.img");
}

// A disk with a "__boot" partition and one named "+__boot".
std::string ImagemBoot() {
    // The order matters: renomearBoot and removerBootRecusado choose the partition by its index, 0
    // for "__boot" and 1 for "+__boot".
    auto d = DiscoFormatado(1ull << 30, {{"__boot", k128MiB, {}}, {"+__boot", k128MiB, {}}});
    // Numbers the files boot1.img, boot2.img and so on, so that each call writes a file of its
    // own.
    static int n = 0;
    return Salvar(*d, "boot" + std::to_string(++n) + ".img");
}

// The rows of a command on a partition: started from the partition's node or a folder's, and
// the question answered Yes or No.
void LinhasNoEResposta() {
    // The column names and types must match the QFETCH lines of formatar and removerParticao,
    // which share these rows.
    QTest::addColumn<bool>("deUmaPasta");
    QTest::addColumn<bool>("sim");
    QTest::newRow("nó da partição, Sim") << false << true;
    QTest::newRow("nó de uma pasta, Sim") << true << true;
    QTest::newRow("nó da partição, Não") << false << false;
}

}  // namespace

// The commands write to the disk, so each test and each data row asks for its own image. The usual
// course is to keep the image's content in `antes`, mount, mark the tree, install a Respondedor
// and trigger the action. The modals run inside trigger(), so when it returns the command is over,
// and the file and the tree can be checked.
class TesteParticoes : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { ui::DefinirTituloAplicacao(u":: Tessivar"_qs); }

    void dialogoCriarParticao_data() {
        QTest::addColumn<bool>("cheia");
        QTest::newRow("com espaço") << false;
        QTest::newRow("disco cheio") << true;
    }
    void dialogoCriarParticao() {
        QFETCH(bool, cheia);
        const std::string imagem = cheia ? ImagemCheia() : ImagemParaEditar();
        JanelaMontada w(imagem);
        // Allocated with new because closing the dialog deletes it, which an object on the stack
        // would not survive. The QPointer becomes null at that moment.
        QPointer<Tfrm_CriarParticao> d = new Tfrm_CriarParticao(*w.j.HDD(), &w.j);
        // show() returns at once, unlike exec(), so the dialog can be inspected here without an
        // event loop of its own.
        d->show();
        QCOMPARE(d->windowTitle(), u"Criar Partição"_qs);
        QCOMPARE(d->HDD, w.j.HDD());
        QCOMPARE(Objeto<QLabel>(*d, "Label2")->text(), u"Nome:"_qs);
        QCOMPARE(Objeto<QLabel>(*d, "Label1")->text(), u"Tamanho(MB):"_qs);
        QVERIFY(Objeto<QLineEdit>(*d, "Edit1")->text().isEmpty());
        QCOMPARE(d->focusWidget(), Objeto<QWidget>(*d, "Edit1"));
        auto* tam = Objeto<QSpinBox>(*d, "Tam");
        QCOMPARE(tam->value(), 128);
        QCOMPARE(tam->minimum(), 128);
        QCOMPARE(tam->maximum(), 10240);
        QCOMPARE(tam->singleStep(), 128);
        // 128 / 1024 = 0,125, with three decimals and a decimal comma.
        QCOMPARE(Objeto<QLabel>(*d, "TamGB")->text(), u"Tamanho(GB): 0,125"_qs);
        auto* ok = Objeto<QPushButton>(*d, "btnOk");
        QCOMPARE(ok->text(), u"Ok"_qs);
        QVERIFY(ok->isDefault());
        QVERIFY(!ok->icon().isNull());
        QCOMPARE(d->width(), 293);
        QVERIFY(d->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(d->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(d->testAttribute(Qt::WA_DeleteOnClose));
        // The largest size the disk has room for.
        const int64_t maior = Maior(imagem);
        // Checks the premise of the row: the core finds no room exactly on the image meant to be
        // full.
        QCOMPARE(maior == 0, cheia);
        // With room, the label gives whole MB: the core's byte count is shifted right by 20, so
        // 134217728 would read 128.
        const QString limite = Objeto<QLabel>(*d, "lblLimite")->text();
        if (cheia)
            QCOMPARE(limite, u"Não há espaço no disco para uma nova partição."_qs);
        else
            QCOMPARE(limite, u"Maior tamanho possível neste disco: %1 MB"_qs.arg(
                                 Q(FormatarN(double(maior >> 20), 0))));
        // Closing it destroys it.
        d->close();
        // Delete-on-close destroys the dialog later, from the event loop. The check therefore has
        // to keep processing events; tested right after close(), the pointer would still be set.
        QTRY_VERIFY(d.isNull());
    }

    // 128 to 10240 MiB, 80 values, changed by the arrow keys only; the GB text follows.
    void tamanhoSoPelasSetas() {
        JanelaMontada w(ImagemParaEditar());
        auto* d = new Tfrm_CriarParticao(*w.j.HDD(), &w.j);
        d->show();
        auto* tam = Objeto<QSpinBox>(*d, "Tam");
        auto* gb = Objeto<QLabel>(*d, "TamGB");
        QTest::keyClick(tam, Qt::Key_Down);
        // Down at the minimum changes nothing, so the walk upward starts at 128.
        QCOMPARE(tam->value(), 128);
        QList<int> valores{tam->value()};
        QStringList textos{gb->text()};
        // The 100 rounds are just a bound against an endless walk. The loop leaves at the first
        // press that no longer changes the value, which is the 80th, at 10240.
        for (int i = 0; i < 100; ++i) {
            QTest::keyClick(tam, Qt::Key_Up);
            if (tam->value() == valores.last()) break;
            valores << tam->value();
            textos << gb->text();
        }
        QCOMPARE(valores.size(), 80);
        // valores[0] is 128 and valores[79] is 10240, with no step skipped.
        for (int k = 0; k < valores.size(); ++k) QCOMPARE(valores[k], 128 * (k + 1));
        // Index k stands for 128 * (k + 1) MB: index 7 is 1024 MB or 1,000 GB, index 8 is 1152 MB
        // or 1,125, and index 19 is 2560 MB or 2,500.
        QCOMPARE(textos[7], u"Tamanho(GB): 1,000"_qs);
        QCOMPARE(textos[8], u"Tamanho(GB): 1,125"_qs);
        QCOMPARE(textos[19], u"Tamanho(GB): 2,500"_qs);
        QCOMPARE(textos.last(), u"Tamanho(GB): 10,000"_qs);
        // The dialog was not closed, so it still exists. Deleting it here also takes it off its
        // parent's list of children, so the window does not delete it again.
        delete d;
    }

    // A typed size is rounded to the nearest step of 128, within the limits.
    void tamanhoDigitado_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tamanho");
        // 300 / 128 is about 2.34, which rounds to 2 steps, or 256.
        QTest::newRow("abaixo do meio") << u"300"_qs << 256;
        // 320 / 128 is exactly 2.5, and the half goes up to 3 steps, or 384.
        QTest::newRow("no meio") << u"320"_qs << 384;
        QTest::newRow("um passo") << u"1024"_qs << 1024;
        // 50 is nearest to 0 steps, so the minimum of 128 takes over.
        QTest::newRow("menos que o mínimo") << u"50"_qs << 128;
        QTest::newRow("mais que o máximo") << u"99999"_qs << 10240;
    }
    void tamanhoDigitado() {
        QFETCH(QString, texto);
        QFETCH(int, tamanho);
        JanelaMontada w(ImagemParaEditar());
        QPointer<Tfrm_CriarParticao> d = new Tfrm_CriarParticao(*w.j.HDD(), &w.j);
        d->show();
        auto* tam = Objeto<QSpinBox>(*d, "Tam");
        // The text field inside the spin box has no name to look up, so it is found by its type.
        auto* linha = tam->findChild<QLineEdit*>();
        QVERIFY(linha && !linha->isReadOnly());
        linha->setText(texto);
        // Makes the spin box read and correct the text now, as it would on Enter or on leaving the
        // field.
        tam->interpretText();
        QCOMPARE(tam->value(), tamanho);
        QCOMPARE(Objeto<QLabel>(*d, "TamGB")->text(),
                 u"Tamanho(GB): %1"_qs.arg(Q(FormatarN(tamanho / 1024.0, 3))));
        delete d.data();
    }

    // Cancelar closes the dialog: no question, nothing created, no reload.
    void criarCancelado() {
        const std::string imagem = ImagemParaEditar();
        // The content is read before the window opens the image, to be compared with what the file
        // holds after the command.
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        Marcar(*w.arvore);
        Respondedor r([](QWidget* modal) {
            auto* d = qobject_cast<Tfrm_CriarParticao*>(modal);
            if (!d) return false;
            auto* cancelar = Objeto<QPushButton>(*d, "btnCancelar");
            if (!cancelar || cancelar->text() != u"Cancelar"_qs) return false;
            // A name that could be created is typed first, so that nothing but the cancelling can
            // explain why no partition appears.
            Objeto<QLineEdit>(*d, "Edit1")->setText(u"NOVA"_qs);
            QTimer::singleShot(0, cancelar, &QPushButton::click);
            return true;
        });
        Acao(w.j, "actCriaNovaParticao")->trigger();
        // Outros counts the modals answered that are not message boxes; here that is the dialog
        // itself.
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 0);
        QVERIFY(!Recarregada(*w.arvore));
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // No: the dialog closes, nothing is created and the disk is not reloaded.
    void criarRespondidoNao() {
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        Marcar(*w.arvore);
        QPointer<QDialog> dialogo;
        // r.botao is left at its default, which answers No; tests that confirm set it to Yes.
        Respondedor r(PreencherCriar(u"NOVA"_qs, 1, &dialogo));
        Acao(w.j, "actCriaNovaParticao")->trigger();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"Confirmação"_qs);
        QCOMPARE(r.Caixas()[0].texto, u"Confirma a criação da nova partição ?"_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Question);
        // The dialog has been destroyed by the time the command returns, not just hidden.
        QVERIFY(dialogo.isNull());
        QVERIFY(!Recarregada(*w.arvore));
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // With no name typed the question is still asked, and after Yes the reload follows although
    // nothing was created. There is one box in all, so no error is shown either.
    void criarComNomeVazioRecarregaSemCriar() {
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        Marcar(*w.arvore);
        Respondedor r(PreencherCriar(QString(), 0));
        r.botao = QMessageBox::Yes;
        Acao(w.j, "actCriaNovaParticao")->trigger();
        QCOMPARE(r.Caixas().size(), 1);
        QVERIFY(Recarregada(*w.arvore));
        QCOMPARE(w.arvore->topLevelItemCount(), 2);
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // Confirmed with Enter in the name field: Ok is the default button.
    void criarUmaParticao() {
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        // One press of Up makes the partition 256 MB, the size the tree's text is checked for
        // below.
        Respondedor r(PreencherCriar(u"NOVA"_qs, 1, nullptr, Confirmar::Enter));
        r.botao = QMessageBox::Yes;
        Acao(w.j, "actCriaNovaParticao")->trigger();
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Presos(), 0);
        // Read back from the image file and not from the window, so it shows what was really
        // written. The new partition comes last, with "+" in front of the name typed.
        QCOMPARE(NomesParticoes(imagem), (QStringList{u"+DADOS"_qs, u"+VAZIA"_qs, u"+NOVA"_qs}));
        // The reload shows it, mounted and empty.
        const QStringList topo = TextosTopo(*w.arvore);
        QCOMPARE(topo.size(), 3);
        QVERIFY2(topo[2].startsWith(u"+NOVA (256MB / "_qs), qPrintable(topo[2]));
        auto arvore = ArvoreDe(imagem, "+NOVA");
        QVERIFY(arvore);
        // One entry: the root folder and nothing in it.
        QCOMPARE(arvore->size(), size_t{1});
        // An empty text means that the core's checker found no problem.
        QCOMPARE(ProblemasDe(imagem), QString());
        // What was there before is untouched.
        auto dados = ArvoreDe(imagem, "+DADOS");
        QVERIFY(dados);
        // at() throws if the path is gone; the comparison then covers the file's 300000 bytes.
        QVERIFY(dados->at("/grande.bin") == NoArquivoPc(300000));
    }

    // What the disk refuses (no room, a name it has) is shown as a message and creates nothing;
    // the reload follows all the same.
    void criarRecusado_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("passos");
        // 79 presses ask for 10240 MB, more than this image can give.
        QTest::newRow("não cabe") << u"GRANDE"_qs << 79;
        // Typed without the "+", and still refused: the prefix is added before the name is
        // compared with the disk's "+DADOS".
        QTest::newRow("nome que o disco já tem") << u"DADOS"_qs << 0;
    }
    void criarRecusado() {
        QFETCH(QString, nome);
        QFETCH(int, passos);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        Marcar(*w.arvore);
        Respondedor r(PreencherCriar(nome, passos));
        r.botao = QMessageBox::Yes;
        Acao(w.j, "actCriaNovaParticao")->trigger();
        QCOMPARE(r.Presos(), 0);
        // The first box is the confirmation question and the second the error.
        QCOMPARE(r.Caixas().size(), 2);
        QCOMPARE(r.Caixas()[1].titulo, u"ERRO"_qs);
        QVERIFY2(r.Caixas()[1].texto.startsWith(u"A partição +%1 não foi criada"_qs.arg(nome)),
                 qPrintable(r.Caixas()[1].texto));
        // The whole image is compared, so a refused creation must not leave even a partly written
        // partition behind.
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
        QVERIFY(Recarregada(*w.arvore));
    }

    void formatar_data() { LinhasNoEResposta(); }
    void formatar() {
        QFETCH(bool, deUmaPasta);
        QFETCH(bool, sim);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        // The command acts on the partition that holds the selected folder, so both kinds of row
        // must give the same question and result.
        if (deUmaPasta) w.SelecionarNo(Filho(w.Topo(0), u"jogos"_qs));
        Marcar(*w.arvore);
        Respondedor r;
        if (sim) r.botao = QMessageBox::Yes;
        Acao(w.j, "actFormatarParticao")->trigger();
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"Confirmação"_qs);
        // It names the partition and says what formatting does to it.
        QCOMPARE(
            r.Caixas()[0].texto,
            u"Tem certeza que deseja formatar a partição +DADOS ?\nTodos os arquivos dela serão apagados."_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Question);
        // The reload happens after Yes and not after No.
        QCOMPARE(Recarregada(*w.arvore), sim);
        // After No the selection has not moved. After Yes the nodes are new ones, so the reload
        // had to select the partition again, even in the row that started from "jogos", a folder
        // that formatting has erased.
        QCOMPARE(ParticaoSelecionada(*w.arvore), 0);
        if (!sim) {
            QVERIFY(Conteudo(imagem)->IgualA(*antes));
            return;
        }
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY(arvore);
        // What is left is the root folder alone.
        QCOMPARE(Descrever(*arvore), Descrever(Arvore{{"/", No{'d', -1, {}}}}));
        QCOMPARE(w.Topo(0)->childCount(), 0);
        QCOMPARE(ProblemasDe(imagem), QString());
        // The other partition keeps what it had.
        QCOMPARE(ArvoreDe(imagem, "+VAZIA")->size(), size_t{1});
    }

    void renomearParticao_data() {
        QTest::addColumn<bool>("deUmaPasta");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nome");  // empty: nothing renamed, no reload
        // The spaces and the tab around the name are cut off, and the missing "+" is added.
        QTest::newRow("nó da partição") << false << u"  JOGOS \t"_qs << u"+JOGOS"_qs;
        // A name that brings its own "+" does not get a second one.
        QTest::newRow("nó de uma pasta") << true << u"+PS2"_qs << u"+PS2"_qs;
        // Blanks alone are nothing once trimmed, which counts as no new name.
        QTest::newRow("só brancos") << false << u"   "_qs << QString();
    }
    void renomearParticao() {
        QFETCH(bool, deUmaPasta);
        QFETCH(QString, texto);
        QFETCH(QString, nome);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        if (deUmaPasta) w.SelecionarNo(Filho(w.Topo(0), u"jogos"_qs));
        Marcar(*w.arvore);
        QList<EntradaVista> vistas;
        // Besides typing the text, the handler stores in `vistas` what the input box showed, so
        // that its title, label and initial text can be checked afterwards.
        Respondedor r(DigitarTexto(texto, Botao::Ok, &vistas));
        Acao(w.j, "actRenomearParticao")->trigger();
        // The input box is the whole conversation: neither a confirmation nor an error appears.
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas[0].titulo, u"Renomear Partição"_qs);
        QCOMPARE(vistas[0].rotulo, u"Informe um Novo Nome para a Partição:"_qs);
        // It starts from the name the partition has.
        QCOMPARE(vistas[0].inicial, u"+DADOS"_qs);
        QCOMPARE(vistas[0].ok, u"OK"_qs);
        QCOMPARE(vistas[0].cancelar, u"Cancelar"_qs);
        QCOMPARE(Recarregada(*w.arvore), !nome.isEmpty());
        // Renamed, it is the one selected again (and the folder, when one was).
        QCOMPARE(ParticaoSelecionada(*w.arvore), 0);
        // The reload has built new nodes, so the old pointer to the folder cannot be used; the
        // selected node is recognised by its text.
        if (deUmaPasta) QCOMPARE(w.arvore->selectedItems().first()->text(0), u"jogos"_qs);
        if (nome.isEmpty()) {
            QVERIFY(Conteudo(imagem)->IgualA(*antes));
            return;
        }
        // The renamed partition keeps its place before +VAZIA.
        QCOMPARE(NomesParticoes(imagem), (QStringList{nome, u"+VAZIA"_qs}));
        QVERIFY2(w.Topo(0)->text(0).startsWith(nome + u" (256MB / "_qs), qPrintable(w.Topo(0)->text(0)));
        // Its files are where they were.
        auto arvore = ArvoreDe(imagem, nome.toStdString());
        QVERIFY(arvore);
        // Renaming must not touch the contents, so a file inside a folder is compared in full with
        // its 8192 original bytes.
        QVERIFY(arvore->at("/jogos/a.bin") == NoArquivoPc(8192));
    }

    // "__boot" keeps its name: a warning and no question. The comparison is exact.
    void renomearBoot_data() {
        QTest::addColumn<int>("particao");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("__boot") << 0 << true;
        // A comparison that ignored the "+" would warn here too.
        QTest::newRow("+__boot") << 1 << false;
    }
    void renomearBoot() {
        QFETCH(int, particao);
        QFETCH(bool, aviso);
        const std::string imagem = ImagemBoot();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem, particao);
        // Where the input box does appear it is cancelled, so the disk has to stay the same in
        // both rows.
        Respondedor r(DigitarTexto(QString(), Botao::Cancelar));
        Acao(w.j, "actRenomearParticao")->trigger();
        // Either the warning or the input box appears, not both: with the warning the counts are 0
        // and 1, without it 1 and 0.
        QCOMPARE(r.Outros(), aviso ? 0 : 1);
        QCOMPARE(r.Caixas().size(), aviso ? 1 : 0);
        if (aviso) {
            QCOMPARE(r.Caixas()[0].titulo, u"Aviso"_qs);
            QCOMPARE(r.Caixas()[0].icone, QMessageBox::Warning);
            QCOMPARE(r.Caixas()[0].texto,
                     u"Você não pode Renomear esta partição isso provocaria Erros na leitura do HD."_qs);
        }
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // Remover: a question that names the partition and says its files are lost; Yes removes it
    // from the map and reloads the disk.
    void removerParticao_data() { LinhasNoEResposta(); }
    void removerParticao() {
        QFETCH(bool, deUmaPasta);
        QFETCH(bool, sim);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        if (deUmaPasta) w.SelecionarNo(Filho(w.Topo(0), u"jogos"_qs));
        Marcar(*w.arvore);
        // The command is available from a folder's node as well as from the partition's.
        QVERIFY(Acao(w.j, "actRemoverParticao")->isEnabled());
        Respondedor r;
        if (sim) r.botao = QMessageBox::Yes;
        Acao(w.j, "actRemoverParticao")->trigger();
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"Confirmação"_qs);
        QCOMPARE(r.Caixas()[0].texto,
                 u"Remover a partição +DADOS? Todos os arquivos dela serão perdidos."_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Question);
        QCOMPARE(Recarregada(*w.arvore), sim);
        if (!sim) {
            QVERIFY(Conteudo(imagem)->IgualA(*antes));
            return;
        }
        // The file's partition map has lost +DADOS; the next line checks that the tree agrees.
        QCOMPARE(NomesParticoes(imagem), QStringList{u"+VAZIA"_qs});
        QCOMPARE(TextosTopo(*w.arvore).size(), 1);
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    // The console's partitions are refused by the disk with its reason, and nothing is asked.
    void removerBootRecusado() {
        const std::string imagem = ImagemBoot();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem, 0);
        Respondedor r;
        // Yes is set although no question is expected: if one did appear, the removal would be
        // confirmed and the comparison of the images would fail.
        r.botao = QMessageBox::Yes;
        Acao(w.j, "actRemoverParticao")->trigger();
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        // Just the beginning is compared, because the message goes on with the disk's own
        // explanation.
        QVERIFY2(r.Caixas()[0].texto.startsWith(
                     u"A partição __boot não foi removida: é uma partição do sistema"_qs),
                 qPrintable(r.Caixas()[0].texto));
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // HDD > Formatar, on the disk of the drive list while none is mounted: a question that names
    // it; Yes initialises it as the console does and mounts it.
    void formatarHd_data() {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }
    void formatarHd() {
        QFETCH(bool, sim);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        // Formatting the whole disk is disabled while it is mounted, so the test unmounts it first
        // and sees the command become available.
        QVERIFY(!Acao(w.j, "actFormatarHD")->isEnabled());
        w.j.actDesmontarHDExecute();
        QVERIFY(Acao(w.j, "actFormatarHD")->isEnabled());
        Respondedor r;
        if (sim) r.botao = QMessageBox::Yes;
        Acao(w.j, "actFormatarHD")->trigger();
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"Confirmação"_qs);
        QCOMPARE(r.Caixas()[0].texto,
                 u"Formatar o disco %1? Tudo o que houver nele será perdido: ele ficará vazio, só com as "
                 u"partições "
                 u"do console."_qs.arg(Q(imagem)));
        // The unmount command being enabled shows that a disk is mounted: after Yes it was mounted
        // again, after No it stays unmounted.
        QCOMPARE(Acao(w.j, "actDesmontarHD")->isEnabled(), sim);
        if (!sim) {
            QVERIFY(Conteudo(imagem)->IgualA(*antes));
            return;
        }
        // The old partitions +DADOS and +VAZIA are gone, and these four stand in this order.
        QCOMPARE(NomesParticoes(imagem),
                 (QStringList{u"__net"_qs, u"__system"_qs, u"__sysconf"_qs, u"__common"_qs}));
        QCOMPARE(w.arvore->topLevelItemCount(), 0);  // the console's own partitions are not shown
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    // An image of zeros: the window offers to initialise it, naming it; otherwise it stays unmounted,
    // with no error shown.
    void imagemZeradaOfereceInicializar_data() {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }
    void imagemZeradaOfereceInicializar() {
        QFETCH(bool, sim);
        DispositivoMemoria zeros(8ull << 30);
        // Each row has its own file name, so the No row does not meet the disk that the Yes row
        // initialised.
        const std::string imagem = Salvar(zeros, sim ? "zeros-sim.img" : "zeros-nao.img");
        // Sets the file to the full 8 GiB whatever length was saved; bytes added by growing a file
        // read as zeros.
        QVERIFY(QFile::resize(Q(imagem), qint64{8} << 30));
        // The window is built directly, without JanelaMontada, because here the mount itself asks
        // the question and has to run with the Respondedor already in place.
        ui::TfrmPrincipal j(OpcoesSemDiscos(imagem));
        Respondedor r;
        if (sim) r.botao = QMessageBox::Yes;
        j.actMontarHDExecute();
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"Confirmação"_qs);
        QCOMPARE(r.Caixas()[0].texto,
                 u"O arquivo %1 não tem nada gravado (só zeros). Deseja inicializá-lo como um "
                 u"disco de PS2? Tudo o que houver nele será perdido."_qs.arg(Q(imagem)));
        QCOMPARE(Acao(j, "actDesmontarHD")->isEnabled(), sim);
        // After Yes there are the console's four partitions; after No the image still has none.
        QCOMPARE(NomesParticoes(imagem).size(), sim ? 4 : 0);
        if (sim) QCOMPARE(ProblemasDe(imagem), QString());
    }

    // An image chosen in the dialog: the reload opens the same file again without asking, and
    // the partition that was selected is selected again.
    void recarregarNaoPergunta_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("formatar") << u"formatar"_qs;
        QTest::newRow("renomear") << u"renomear"_qs;
        QTest::newRow("criar") << u"criar"_qs;
        QTest::newRow("F5") << u"atualizar"_qs;
    }
    void recarregarNaoPergunta() {
        QFETCH(QString, comando);
        const std::string imagem = ImagemParaEditar();
        // No image is given to the window, so the mount has to ask for one through the file
        // dialog.
        ui::TfrmPrincipal j(OpcoesSemDiscos());
        auto* arvore = Objeto<QTreeWidget>(j, "treeParticao");
        {
            // This answerer lives in a scope of its own, so that it is gone before the one for the
            // command is created.
            Respondedor r(EscolherArquivo(Q(imagem)));
            j.actMontarHDExecute();
            QCOMPARE(r.Outros(), 1);
        }
        // The second partition is chosen because a reload that simply selected the first would
        // otherwise pass.
        arvore->setCurrentItem(arvore->topLevelItem(1));
        Marcar(*arvore);
        int dialogosDeArquivo = 0;
        Respondedor r([&](QWidget* modal) {
            // A file dialog is counted before it is answered, so a reload that asks for the file
            // again fails the check below instead of going unnoticed.
            if (qobject_cast<QFileDialog*>(modal)) ++dialogosDeArquivo;
            // One handler serves all the rows: text for renaming, the dialog for creating, a file
            // dialog if one appears. OUTRA and NOVA are used just in the rows whose command asks
            // for them.
            return Primeira({DigitarTexto(u"OUTRA"_qs), PreencherCriar(u"NOVA"_qs, 0), EscolherArquivo({})})(
                modal);
        });
        r.botao = QMessageBox::Yes;
        if (comando == u"formatar"_qs) Acao(j, "actFormatarParticao")->trigger();
        if (comando == u"renomear"_qs) Acao(j, "actRenomearParticao")->trigger();
        if (comando == u"criar"_qs) Acao(j, "actCriaNovaParticao")->trigger();
        if (comando == u"atualizar"_qs) Acao(j, "actAtualizar")->trigger();
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(dialogosDeArquivo, 0);
        QVERIFY(Recarregada(*arvore));
        QCOMPARE(arvore->topLevelItemCount(), comando == u"criar"_qs ? 3 : 2);
        QCOMPARE(ParticaoSelecionada(*arvore), 1);
        // Mounting stays disabled, which shows that the disk is mounted after the reload.
        QVERIFY(!Acao(j, "actMontarHD")->isEnabled());
        if (comando == u"renomear"_qs) QVERIFY(arvore->topLevelItem(1)->text(0).startsWith(u"+OUTRA ("_qs));
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    void verificarDisco_data() {
        QTest::addColumn<bool>("comProblemas");
        QTest::newRow("disco sem problemas") << false;
        QTest::newRow("disco com problemas") << true;
    }
    void verificarDisco() {
        QFETCH(bool, comProblemas);
        const std::string imagem = comProblemas ? ImagemComProblemas() : ImagemParaEditar();
        // The core's own check is run on the image first, and the window must then show the same
        // texts.
        const QStringList esperado = Verificacao(imagem);
        // Makes sure the image suits the row: more than the summary line exactly when problems are
        // expected.
        QCOMPARE(esperado.size() > 1, comProblemas);
        const auto antes = Conteudo(imagem);
        Respondedor r([](QWidget*) { return false; });  // the mount's messages only
        JanelaMontada w(imagem);
        QStringList visto;
        bool reparar = false;
        // Created after the mount, so it deals with the report window alone. The texts are copied
        // out before the window is closed, because its widgets may not exist afterwards.
        Respondedor relatorio([&visto, &reparar](QWidget* modal) {
            auto* d = qobject_cast<ui::TfrmVerificacao*>(modal);
            if (!d) return false;
            reparar = d->findChild<QPushButton*>(u"btnReparar"_qs) != nullptr;
            visto << d->windowTitle() << Objeto<QLabel>(*d, "lblResumo")->text();
            const QString linhas = Objeto<QPlainTextEdit>(*d, "memProblemas")->toPlainText();
            // Splitting an empty text gives one empty line, which would make the list longer than
            // the core's on a disk without problems.
            if (!linhas.isEmpty()) visto << linhas.split(QLatin1Char('\n'));
            Objeto<QPushButton>(*d, "btnFechar")->click();
            return true;
        });
        QVERIFY(Acao(w.j, "actVerificarDisco")->isEnabled());
        Acao(w.j, "actVerificarDisco")->trigger();
        QCOMPARE(reparar,
                 comProblemas);  // a sub-partition the superblock does not count, on the disk with problems
        QCOMPARE(relatorio.Outros(), 1);
        QCOMPARE(relatorio.Presos(), 0);
        // The window title comes first, then the summary and the problem lines in the core's
        // order.
        QCOMPARE(visto, QStringList{u"Verificar disco"_qs} + esperado);
        // It only reads.
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
        w.j.actDesmontarHDExecute();
        QVERIFY(!Acao(w.j, "actVerificarDisco")->isEnabled());
    }

    // Reparar: a question naming what will change, the report of the repair, the disk read again;
    // the undo file beside the image gives back the damaged disk.
    void repararDisco() {
        const std::string imagem = ImagemParaEditar();
        {
            // Damages a copy in memory and saves it over the image; the window opens the file
            // after this block.
            auto d = Conteudo(imagem);
            uint64_t bitmap = 0;
            {
                Montagem m(*d);
                TParticao* p = m.Particao("+DADOS");
                QVERIFY(p);
                // The byte offset of the partition's main bitmap: the start of its first piece
                // plus the bitmap's zone number times the size of a zone. The zone constant is
                // widened so that the product is computed in 64 bits.
                bitmap = p->InicioPedaco(0) + uint64_t{Layout::kZonaBitmapPrincipal} * kBytesZona;
            }
            // Zones 4096 to 4103 marked used, which nothing owns.
            std::array<std::byte, 512> setor{};
            // Each bit stands for one zone, so the first 512 bytes cover zones 0 to 4095 and the
            // next sector starts at zone 4096. The sector is read, changed and written whole, so
            // its other bits keep their values.
            QVERIFY(d->LerSetores(bitmap + 512, setor));
            // Eight bits set in the first byte are the eight zones, 4096 to 4103, that the
            // question and the report must mention.
            setor[0] = std::byte{0xFF};
            QVERIFY(d->GravarSetores(bitmap + 512, setor));
            QVERIFY(d->SalvarEm(imagem));
        }
        // Read back after the damage: this, and not the sound image, is what the undo has to
        // restore.
        const auto danificado = Conteudo(imagem);
        JanelaMontada w(imagem);
        QStringList perguntas, depois;
        // The same handler meets two reports. The first has the button btnReparar and is answered
        // by pressing it; the one after the repair does not, so its texts are kept and it is
        // closed.
        Respondedor r([&](QWidget* modal) {
            auto* d = qobject_cast<ui::TfrmVerificacao*>(modal);
            if (!d) return false;
            if (auto* reparar = d->findChild<QPushButton*>(u"btnReparar"_qs)) {
                reparar->click();
                return true;
            }
            depois << Objeto<QLabel>(*d, "lblResumo")->text()
                   << Objeto<QPlainTextEdit>(*d, "memProblemas")->toPlainText();
            Objeto<QPushButton>(*d, "btnFechar")->click();
            return true;
        });
        r.botao = QMessageBox::Yes;
        Acao(w.j, "actVerificarDisco")->trigger();
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 1);
        const QString pergunta = r.Caixas()[0].texto;
        QVERIFY2(
            pergunta.contains(
                u"8 zonas marcadas como usadas no bitmap que nada usa (vazamento); a primeira é a zona 4096"_qs),
            qPrintable(pergunta));
        // The question also gives the undo file's path: the image's path with ".tessivar-undo"
        // appended.
        QVERIFY2(pergunta.contains(Q(imagem) + u".tessivar-undo"_qs), qPrintable(pergunta));
        // Summary and lines, once: the report after the repair was shown a single time.
        QCOMPARE(depois.size(), 2);
        QVERIFY2(depois[0].startsWith(u"Depois do reparo: Nenhum problema encontrado"_qs),
                 qPrintable(depois[0]));
        QVERIFY2(
            depois[1].contains(u"8 zonas marcadas como usadas no bitmap, que nada usava, foram liberadas"_qs),
            qPrintable(depois[1]));
        QCOMPARE(Verificacao(imagem).size(), 1);  // the summary alone: nothing found
        // The window shows the disk again, mounted as before.
        QVERIFY(Acao(w.j, "actVerificarDisco")->isEnabled());
        w.j.actDesmontarHDExecute();
        auto disco = Conteudo(imagem);
        {
            Montagem m(*disco);
            // The undo is applied to the copy in memory, so the image file itself stays repaired.
            // The mount ends with this block, before the contents are compared.
            QVERIFY(AplicarDesfazer(*m.hdd, imagem + ".tessivar-undo"));
        }
        // The whole disk has to match, the eight wrongly marked zones included.
        QVERIFY(disco->IgualA(*danificado));
    }
};

TESSIVAR_TESTE_UI(TesteParticoes)
#include "test_particoes.moc"
