// The drive list, the image dialog and the disk of the command line.
#include <sys/sysmacros.h>

#include <fstream>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "pfs/particao/TParticao.h"
#include "tests/ui/ApoioUi.h"
#include "ui/ListaDiscos.h"
#include "ui/TfrmNovoDisco.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::OpcoesPrincipal;
using tessivar::ui::TfrmPrincipal;

namespace {

// Gives the texts in list order, so one comparison checks the entries, their order and that there
// are no extra ones.
QStringList Itens(const QComboBox& c) {
    QStringList t;
    for (int i = 0; i < c.count(); ++i) t << c.itemText(i);
    return t;
}

// A folder tree that stands for the kernel's list of block devices and for /dev: each drive of
// `noSistema` is listed with its size in sectors and its device number; a drive of `ps2` has a
// device file that is a link to `alvo` (a PS2 image), one of `outros` an empty file, and the
// others none (they cannot be read). `sistema` is the drive the PC's system lives on.
OpcoesPrincipal Raizes(const QString& nome, const QStringList& noSistema, const QStringList& ps2,
                       const std::string& alvo = {}, const QStringList& outros = {},
                       const QString& sistema = {}) {
    const QString raiz = QString::fromStdString(PastaDoTeste()) + u"/raizes-"_qs + nome;
    QDir().mkpath(raiz + u"/sys"_qs);
    QDir().mkpath(raiz + u"/dev"_qs);
    const auto escrever = [](const QString& arquivo, const std::string& texto) {
        std::ofstream(QFile::encodeName(arquivo).toStdString()) << texto;
    };
    OpcoesPrincipal o;
    for (int i = 0; i < noSistema.size(); ++i) {
        const QString pasta = raiz + u"/sys/"_qs + noSistema[i];
        QDir().mkpath(pasta);
        escrever(pasta + u"/size"_qs, "2097152\n");
        escrever(pasta + u"/dev"_qs, "8:" + std::to_string(16 * i) + "\n");
        if (noSistema[i] == sistema) o.raizes.dispositivosSistema = std::vector<uint64_t>{makedev(8, 16 * i)};
    }
    for (const QString& d : ps2) QFile::link(QString::fromStdString(alvo), raiz + u"/dev/"_qs + d);
    for (const QString& d : outros) escrever(raiz + u"/dev/"_qs + d, "");
    o.raizes.sysBlock = QFile::encodeName(raiz + u"/sys"_qs).toStdString();
    o.raizes.dev = QFile::encodeName(raiz + u"/dev"_qs).toStdString();
    o.raizes.montagens = o.raizes.dev + "/nada";
    if (!o.raizes.dispositivosSistema) o.raizes.dispositivosSistema = std::vector<uint64_t>{};
    o.raizes.perguntarServico = false;
    return o;
}

// The device each item of the drive list names ("" for the image entry), and its PS2 marker.
QStringList Dispositivos(const QComboBox& c) {
    QStringList t;
    for (int i = 0; i < c.count(); ++i) {
        const QString texto = c.itemText(i);
        const qsizetype barra = texto.lastIndexOf(u"/dev/"_qs);
        const QString marca = texto.startsWith(u"[PS2]"_qs)               ? u"PS2 "_qs
                              : texto.startsWith(u"[PS2: não se sabe"_qs) ? u"? "_qs
                                                                          : QString();
        t << (barra < 0 ? texto : marca + texto.mid(barra + 5));
    }
    return t;
}

}  // namespace

class TesteDiscos : public QObject {
    Q_OBJECT
    std::string imagem_;

  private Q_SLOTS:
    void initTestCase() { imagem_ = ImagemComArquivos(); }

    void listaDeDiscos_data() {
        QTest::addColumn<QStringList>("noSistema");
        QTest::addColumn<QStringList>("ps2");
        QTest::addColumn<QStringList>("outros");
        QTest::addColumn<QStringList>("itens");
        const QString abrir = u"Abrir arquivo..."_qs;
        QTest::newRow("nenhum disco")
            << QStringList{} << QStringList{} << QStringList{} << QStringList{abrir};
        QTest::newRow("os de PS2 primeiro")
            << QStringList{u"sda"_qs, u"sdb"_qs, u"sdc"_qs} << QStringList{u"sdc"_qs}
            << QStringList{u"sda"_qs} << QStringList{u"PS2 sdc"_qs, u"sda"_qs, u"? sdb"_qs, abrir};
        QTest::newRow("nenhum pode ser lido")
            << QStringList{u"sda"_qs, u"sdb"_qs} << QStringList{} << QStringList{}
            << QStringList{u"? sda"_qs, u"? sdb"_qs, abrir};
    }
    void listaDeDiscos() {
        QFETCH(QStringList, noSistema);
        QFETCH(QStringList, ps2);
        QFETCH(QStringList, outros);
        QFETCH(QStringList, itens);
        TfrmPrincipal j(
            Raizes(QString::fromLatin1(QTest::currentDataTag()), noSistema, ps2, imagem_, outros));
        auto* discos = Objeto<QComboBox>(j, "cmbDiscos");
        QCOMPARE(Dispositivos(*discos), itens);
        QCOMPARE(discos->currentIndex(), 0);
    }

    // A drive plugged in appears and one pulled out goes, the chosen one staying chosen.
    void aListaSegueOsDiscos() {
        OpcoesPrincipal o = Raizes(u"segue"_qs, {u"sda"_qs, u"sdb"_qs}, {}, {}, {u"sda"_qs, u"sdb"_qs});
        TfrmPrincipal j(o);
        auto* discos = Objeto<QComboBox>(j, "cmbDiscos");
        discos->setCurrentIndex(1);
        const QString sys = QFile::decodeName(o.raizes.sysBlock.c_str());
        QDir().mkpath(sys + u"/sdc"_qs);
        std::ofstream(QFile::encodeName(sys + u"/sdc/size"_qs).toStdString()) << "4096\n";
        QFile::link(QString::fromStdString(imagem_), QFile::decodeName(o.raizes.dev.c_str()) + u"/sdc"_qs);
        j.CarregarDiscos();
        QCOMPARE(Dispositivos(*discos),
                 (QStringList{u"PS2 sdc"_qs, u"sda"_qs, u"sdb"_qs, u"Abrir arquivo..."_qs}));
        QCOMPARE(discos->currentIndex(), 2);
        QDir(sys + u"/sdb"_qs).removeRecursively();
        j.CarregarDiscos();
        QCOMPARE(Dispositivos(*discos), (QStringList{u"PS2 sdc"_qs, u"sda"_qs, u"Abrir arquivo..."_qs}));
        QCOMPARE(discos->currentIndex(), 0);
        // The image entry stays chosen too.
        discos->setCurrentIndex(discos->count() - 1);
        j.CarregarDiscos();
        QCOMPARE(discos->currentIndex(), discos->count() - 1);
    }

    // A drive that could not be read is marked once it has been opened, in the lists after too.
    void marcadoDepoisDeAberto() {
        const OpcoesPrincipal o = Raizes(u"marca"_qs, {u"sda"_qs}, {});
        QComboBox caixa;
        ui::TListaDiscos lista(caixa, o.raizes, ui::TListaDiscos::Modo::Listar, nullptr);
        lista.Carregar();
        QCOMPARE(Dispositivos(caixa), (QStringList{u"? sda"_qs, u"Abrir arquivo..."_qs}));
        QVERIFY(!caixa.itemData(0, Qt::ToolTipRole).toString().isEmpty());
        lista.MarcarAberto(lista.Escolhido()->caminho, MarcaPs2::Sim);
        QCOMPARE(Dispositivos(caixa), (QStringList{u"PS2 sda"_qs, u"Abrir arquivo..."_qs}));
        lista.Carregar();
        QCOMPARE(Dispositivos(caixa), (QStringList{u"PS2 sda"_qs, u"Abrir arquivo..."_qs}));
    }

    // The PC's system disk is opened for changes only after a second question.
    void oDiscoDoSistemaPergunta() {
        TfrmPrincipal j(Raizes(u"sistema"_qs, {u"sda"_qs}, {u"sda"_qs}, imagem_, {}, u"sda"_qs));
        QVERIFY(Objeto<QComboBox>(j, "cmbDiscos")->itemText(0).contains(u"disco do sistema do PC"_qs));
        for (const auto botao : {QMessageBox::No, QMessageBox::Yes}) {
            Respondedor r;
            r.botao = botao;
            j.actMontarHDExecute();
            QCOMPARE(r.Caixas().size(), 1);
            QCOMPARE(r.Caixas()[0].titulo, u"Disco do sistema"_qs);
            QVERIFY(j.HDD());
            QCOMPARE(j.HDD()->SomenteLeitura(), botao == QMessageBox::No);
            // A reload keeps the answer without asking again.
            Objeto<QTreeWidget>(j, "treeParticao")->setCurrentItem(nullptr);
            j.Recarregar();
            QCOMPARE(r.Caixas().size(), 1);
            QCOMPARE(j.HDD()->SomenteLeitura(), botao == QMessageBox::No);
            j.actDesmontarHDExecute();
            QCOMPARE(r.Presos(), 0);
        }
        // Formatting it: Yes to the first question, No to the second, and nothing is written.
        const QDateTime antes = QFileInfo(QString::fromStdString(imagem_)).lastModified();
        Respondedor r;
        r.botoes = {QMessageBox::Yes, QMessageBox::No};
        j.actFormatarHDExecute();
        QCOMPARE(r.Caixas().size(), 2);
        QCOMPARE(r.Caixas()[1].titulo, u"Disco do sistema"_qs);
        QVERIFY(!j.HDD());
        QCOMPARE(QFileInfo(QString::fromStdString(imagem_)).lastModified(), antes);
        QCOMPARE(r.Presos(), 0);
    }

    void montarUmDiscoDaLista() {
        TfrmPrincipal j(Raizes(u"montar"_qs, {u"sda"_qs}, {u"sda"_qs}, imagem_));
        // An unexpected dialog would be cancelled and counted, and the check of Outros() would
        // then fail.
        Respondedor r(EscolherArquivo({}));
        // The second round checks that unmounting leaves the drive ready to be mounted again.
        for (int vez = 0; vez < 2; ++vez) {
            j.actMontarHDExecute();
            QCOMPARE(r.Outros(), 0);  // no dialog for a drive
            const QStringList topo = TextosTopo(*Objeto<QTreeWidget>(j, "treeParticao"));
            QCOMPARE(topo.size(), 2);
            QVERIFY(topo[0].startsWith(u"+DADOS ("_qs));
            j.actDesmontarHDExecute();
        }
    }

    void abrirArquivoPeloDialogo() {
        TfrmPrincipal j(OpcoesSemDiscos());
        auto* arvore = Objeto<QTreeWidget>(j, "treeParticao");
        QString titulo, filtros;
        Respondedor r([&](QWidget* modal) {
            auto* d = qobject_cast<QFileDialog*>(modal);
            if (d) {
                titulo = d->windowTitle();
                filtros = d->nameFilters().join(u'|');
            }
            return EscolherArquivo(QString::fromStdString(imagem_))(modal);
        });
        j.actMontarHDExecute();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(titulo, u"Abrir Imagem"_qs);
        QCOMPARE(filtros, u"Imagens de disco (*.img *.bin *.raw)|Todos os arquivos (*)"_qs);
        QCOMPARE(arvore->topLevelItemCount(), 2);
        QVERIFY(!Acao(j, "actMontarHD")->isEnabled());
        // The drive list names the image now: mounting again takes it without asking.
        j.actDesmontarHDExecute();
        QCOMPARE(Objeto<QComboBox>(j, "cmbDiscos")->currentText(), Q(imagem_));
        j.actMontarHDExecute();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(arvore->topLevelItemCount(), 2);
        QCOMPARE(r.Presos(), 0);
    }

    // The drive list names the disk open, whichever way it was opened, and nothing after an
    // open that failed (a disk is chosen there before Montar works again).
    void listaNomeiaODiscoAberto() {
        const std::string outra = ImagemComArquivos();
        const std::string estranho = ArquivoPc("nao-e-ps2.img", 1 << 20);
        TfrmPrincipal j(Raizes(u"nomeia"_qs, {u"sda"_qs}, {u"sda"_qs}, imagem_));
        auto* discos = Objeto<QComboBox>(j, "cmbDiscos");
        j.actMontarHDExecute();
        QCOMPARE(discos->currentIndex(), 0);
        {
            Respondedor r(EscolherArquivo(Q(outra)));
            j.actAbrirImagemExecute();
            QCOMPARE(r.Outros(), 1);
        }
        QCOMPARE(j.HDD()->Caminho(), outra);
        QCOMPARE(discos->currentText(), Q(outra));
        QVERIFY(j.windowTitle().contains(QFileInfo(Q(outra)).fileName()));
        {
            Respondedor r(EscolherArquivo(Q(estranho)));
            j.actAbrirImagemExecute();
            QCOMPARE(r.Outros(), 1);
            QCOMPARE(r.Caixas().size(), 1);  // not a PS2 disk
        }
        QVERIFY(!j.HDD());
        QCOMPARE(discos->currentIndex(), -1);
        QCOMPARE(discos->currentText(), QString());
        QVERIFY(!Acao(j, "actMontarHD")->isEnabled());
        // The image item keeps the last image that opened; the drive is still there.
        QCOMPARE(Itens(*discos), (QStringList{discos->itemText(0), Q(outra), u"Abrir arquivo..."_qs}));
        discos->setCurrentIndex(0);
        QVERIFY(Acao(j, "actMontarHD")->isEnabled());
        j.actMontarHDExecute();
        QVERIFY(j.HDD());
        QCOMPARE(discos->currentIndex(), 0);
    }

    // "Novo disco...": a name and a size; the image is made, initialised as the console does,
    // and opened. A name that exists is refused and its file left as it was.
    void novoDisco() {
        const QString imagem = Q(PastaDoTeste()) + u"/novo-disco.img"_qs;
        QFile::remove(imagem);
        TfrmPrincipal j(OpcoesSemDiscos());
        const auto responder = [&imagem](int gb) {
            return [&imagem, gb](QWidget* modal) {
                if (modal->objectName() != u"frmNovoDisco"_qs) return false;
                Objeto<QLineEdit>(*modal, "edtArquivo")->setText(imagem);
                auto* tamanho = Objeto<QSpinBox>(*modal, "spnTamanho");
                tamanho->setValue(gb);
                if (tamanho->value() != gb) return false;
                Objeto<QPushButton>(*modal, "btnOk")->click();
                return true;
            };
        };
        {
            Respondedor r(responder(4));
            Acao(j, "actNovoDisco")->trigger();
            QCOMPARE(r.Outros(), 1);
            QCOMPARE(r.Caixas().size(), 0);
        }
        QVERIFY(j.HDD());
        QCOMPARE(Q(j.HDD()->Caminho()), imagem);
        QCOMPARE(QFileInfo(imagem).size(), qint64{4} << 30);
        QStringList particoes;
        for (int i = 0; i < j.HDD()->Quantidade(); ++i) particoes << Q(j.HDD()->Particao(i).Nome());
        QVERIFY2(particoes.contains(u"__net"_qs) && particoes.contains(u"__system"_qs),
                 qPrintable(particoes.join(u' ')));
        QCOMPARE(Objeto<QComboBox>(j, "cmbDiscos")->currentText(), imagem);
        QVERIFY(Acao(j, "actCriaNovaParticao")->isEnabled());

        j.actDesmontarHDExecute();
        {
            Respondedor r(responder(8));
            Acao(j, "actNovoDisco")->trigger();
            QCOMPARE(r.Outros(), 1);
            QCOMPARE(r.Caixas().size(), 1);
            QVERIFY(r.Caixas()[0].texto.contains(imagem));
        }
        QVERIFY(!j.HDD());
        QCOMPARE(QFileInfo(imagem).size(), qint64{4} << 30);
    }

    // The size field stops at the console's limits.
    void novoDiscoNosLimites() {
        ui::TfrmNovoDisco d(Q(PastaDoTeste()));
        auto* tamanho = Objeto<QSpinBox>(d, "spnTamanho");
        QCOMPARE(tamanho->minimum(), 4);
        QCOMPARE(tamanho->maximum(), 2047);
        QVERIFY(!Objeto<QPushButton>(d, "btnOk")->isEnabled());
        Objeto<QLineEdit>(d, "edtArquivo")->setText(u"x.img"_qs);
        QVERIFY(Objeto<QPushButton>(d, "btnOk")->isEnabled());
        QCOMPARE(d.Caminho(), Q(PastaDoTeste()) + u"/x.img"_qs);
    }

    // Choosing "Abrir arquivo..." in the drive list opens the image dialog at once; the title bar
    // names the disk open.
    void abrirArquivoNaListaAbreODialogo() {
        TfrmPrincipal j(OpcoesSemDiscos());
        auto* discos = Objeto<QComboBox>(j, "cmbDiscos");
        Respondedor r(EscolherArquivo(QString::fromStdString(imagem_)));
        discos->setCurrentIndex(discos->count() - 1);
        // setCurrentIndex does not emit activated, which QComboBox keeps for a choice made by the
        // user, so the test emits it itself. The dialog is answered inside this call.
        Q_EMIT discos->activated(discos->count() - 1);
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(Objeto<QTreeWidget>(j, "treeParticao")->topLevelItemCount(), 2);
        const QString nome = QFileInfo(QString::fromStdString(imagem_)).fileName();
        // Only the file name appears in the title, without its folder.
        QCOMPARE(j.windowTitle(), u":: Tessivar - %1 - (0.7.0.26b)"_qs.arg(nome));
        j.actDesmontarHDExecute();
        QCOMPARE(j.windowTitle(), u":: Tessivar - (0.7.0.26b)"_qs);
    }

    void cancelarODialogoNadaMuda() {
        TfrmPrincipal j(OpcoesSemDiscos());
        Respondedor r(EscolherArquivo({}));
        j.actMontarHDExecute();
        QCOMPARE(r.Outros(), 1);
        // Cancelling is not an error, so no message box follows.
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(Objeto<QTreeWidget>(j, "treeParticao")->topLevelItemCount(), 0);
        QVERIFY(Acao(j, "actMontarHD")->isEnabled());
        QVERIFY(!Acao(j, "actDesmontarHD")->isEnabled());
        QVERIFY(!j.HDD());
        QCOMPARE(r.Presos(), 0);
    }

    // The disk of the command line named by its serial number.
    void discoPeloNumeroDeSerie() {
        OpcoesPrincipal o = Raizes(u"serie"_qs, {u"sda"_qs}, {u"sda"_qs}, imagem_);
        std::ofstream(o.raizes.sysBlock + "/sda/serial") << "WD-123\n";
        o.disco = "WD-123";
        TfrmPrincipal j(o);
        j.actMontarHDExecute();
        QVERIFY(j.HDD());
        QCOMPARE(j.HDD()->Caminho(), o.raizes.dev + "/sda");
    }

    void discoDaLinhaDeComando() {
        TfrmPrincipal j(OpcoesSemDiscos(imagem_));
        auto* discos = Objeto<QComboBox>(j, "cmbDiscos");
        // The full path is the only item: "Abrir arquivo..." is not offered beside it.
        QCOMPARE(Itens(*discos), QStringList{QString::fromStdString(imagem_)});
        Respondedor r(EscolherArquivo({}));
        for (int vez = 0; vez < 2; ++vez) {
            j.actMontarHDExecute();
            QCOMPARE(Objeto<QTreeWidget>(j, "treeParticao")->topLevelItemCount(), 2);
            QCOMPARE(j.HDD()->Caminho(), imagem_);
            j.actDesmontarHDExecute();
        }
        // Unlike a file picked in the dialog, this disk is mounted again without asking.
        QCOMPARE(r.Outros(), 0);
        QCOMPARE(r.Presos(), 0);
    }
};

// The class is defined in a .cpp file, so the moc output included below has to come after it;
// without that include the code behind Q_OBJECT would not link.
TESSIVAR_TESTE_UI(TesteDiscos)
#include "test_discos.moc"
