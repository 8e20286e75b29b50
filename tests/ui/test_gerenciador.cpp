// "Partição > Abrir no gerenciador de arquivos": the partition mounted under the runtime folder and
// handed to the desktop (caught here), the window lending its disk meanwhile; closing the disk or
// the window unmounts it, an unmount from outside gives the disk back to the window.
#include <sys/stat.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "checker/Verificador.h"
#include "disk/DispositivoArquivo.h"
#include "pfs/particao/TEntrada.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"
#include "tests/ui/ApoioUi.h"
#include "ui/MontagemExterna.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using ui::TfrmPrincipal;

namespace {

bool FuseUtilizavel() {
    QFile f(QStringLiteral("/dev/fuse"));
    return f.open(QIODevice::ReadWrite);
}

}  // namespace

#define PRECISA_DE_FUSE()  \
    if (!FuseUtilizavel()) \
    QSKIP("/dev/fuse não pode ser usado aqui: a montagem para o gerenciador não foi testada")

// Receives what the window hands to the desktop.
class Desktop : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> abertos;
  public Q_SLOTS:
    void Abrir(const QUrl& url) { abertos << url; }
};

class TesteGerenciador : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;
    Desktop desktop_;

    ui::OpcoesPrincipal Opcoes(const std::string& imagem) {
        ui::OpcoesPrincipal o = OpcoesSemDiscos(imagem);
        o.programaMontagem = TESSIVAR_CLI;
        return o;
    }
    // The window with its disk mounted and +DADOS selected, lent to the file manager.
    static bool Emprestar(TfrmPrincipal& j) {
        j.actMontarHDExecute();
        auto* arvore = Objeto<QTreeWidget>(j, "treeParticao");
        arvore->setCurrentItem(arvore->topLevelItem(0));
        if (!j.ParticaoSelecionada() || j.ParticaoSelecionada()->Nome() != "+DADOS") return false;
        j.actAbrirNoGerenciadorExecute();
        return j.Emprestimo() != nullptr;
    }
    // What the core reads of a file of +DADOS in the image, once the disk is free again.
    static QByteArray NoDisco(const std::string& imagem, const std::string& caminho) {
        THDD hdd;
        if (!hdd.Abrir(imagem, Acesso::SomenteLeitura)) return "(não abriu)";
        TParticao* p = hdd.ProcurarParticao("+DADOS");
        if (!p || !p->Montar()) return "(não montou)";
        auto e = LocalizarEntrada(*p, caminho);
        std::vector<std::byte> b;
        if (!e || !e->entrada->LerConteudo(b)) return "(não leu)";
        return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(runtime_.isValid());
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop_, "Abrir");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    void init() { desktop_.abertos.clear(); }

    // A name from the disk never leads the folder out of the runtime folder.
    void pastaDeMontagemFicaNaPastaDoUsuario_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("pasta");
        QTest::newRow("usuário") << u"+OPL"_qs << u"OPL"_qs;
        QTest::newRow("barras") << u"+a/../../b"_qs << u"a_.._.._b"_qs;
        QTest::newRow("pontos") << u".."_qs << u"particao"_qs;
        QTest::newRow("só o +") << u"+"_qs << u"particao"_qs;
        QTest::newRow("controle") << QStringLiteral("+x\ny") << u"x_y"_qs;
    }
    void pastaDeMontagemFicaNaPastaDoUsuario() {
        QFETCH(QString, nome);
        QFETCH(QString, pasta);
        const QString feita = ui::PastaDeMontagem(QFile::encodeName(nome).toStdString());
        QCOMPARE(feita, runtime_.path() + u"/tessivar/"_qs + pasta);
        QVERIFY(QDir().rmdir(feita));
    }

    void abreMontaEDevolveAoFecharODisco() {
        PRECISA_DE_FUSE();
        const std::string imagem = ImagemComArquivos();
        TfrmPrincipal j(Opcoes(imagem));
        QVERIFY(Emprestar(j));
        const QString ponto = runtime_.path() + u"/tessivar/DADOS"_qs;
        QCOMPARE(desktop_.abertos, QList<QUrl>{QUrl::fromLocalFile(ponto)});
        QVERIFY(ui::EstaMontada(ponto));
        // The window let the disk go: nothing of it is open here, and only closing it is offered.
        QVERIFY(!j.HDD());
        QVERIFY(Acao(j, "actDesmontarHD")->isEnabled());
        QVERIFY(!Acao(j, "actMontarHD")->isEnabled());
        QVERIFY(!Acao(j, "actAbrirNoGerenciador")->isEnabled());
        // What the file manager reads and writes is the disk's.
        QFile lido(ponto + u"/leia-me.txt"_qs);
        QVERIFY(lido.open(QIODevice::ReadOnly));
        const QByteArray original = lido.readAll();
        QCOMPARE(original.size(), 100);
        lido.close();
        QFile novo(ponto + u"/jogos/novo.txt"_qs);
        QVERIFY(novo.open(QIODevice::WriteOnly));
        QCOMPARE(novo.write("escrito pelo gerenciador"), qint64(24));
        novo.close();
        // Closing the disk unmounts it, the disk clean and holding what was written.
        j.actDesmontarHDExecute();
        QVERIFY(!j.Emprestimo());
        QVERIFY(!ui::EstaMontada(ponto));
        QVERIFY(!QFileInfo::exists(ponto));
        QCOMPARE(NoDisco(imagem, "/jogos/novo.txt"), QByteArray("escrito pelo gerenciador"));
        QCOMPARE(NoDisco(imagem, "/leia-me.txt"), original);
        auto disco = DispositivoArquivo::Abrir(imagem, Acesso::SomenteLeitura);
        QVERIFY(disco);
        QCOMPARE(QString::fromStdString(Linhas(Verificar(**disco))), QString());
    }

    void desmontadaDeForaAJanelaRetomaODisco() {
        PRECISA_DE_FUSE();
        const std::string imagem = ImagemComArquivos();
        TfrmPrincipal j(Opcoes(imagem));
        QVERIFY(Emprestar(j));
        const QString ponto = j.Emprestimo()->Ponto();
        QCOMPARE(QProcess::execute(u"fusermount3"_qs, {u"-u"_qs, ponto}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(j.HDD() != nullptr, 10000);
        QVERIFY(!j.Emprestimo());
        QVERIFY(Acao(j, "actAbrirNoGerenciador")->isEnabled());
        QVERIFY(!QFileInfo::exists(ponto));
    }

    void fecharAJanelaDesmonta() {
        PRECISA_DE_FUSE();
        const std::string imagem = ImagemComArquivos();
        QString ponto;
        {
            TfrmPrincipal j(Opcoes(imagem));
            QVERIFY(Emprestar(j));
            ponto = j.Emprestimo()->Ponto();
            QVERIFY(ui::EstaMontada(ponto));
            QVERIFY(j.close());
            QVERIFY(!ui::EstaMontada(ponto));
        }
        // The disk is free again: another program may open it for writing.
        THDD hdd;
        QVERIFY(hdd.Abrir(imagem, Acesso::LeituraEscrita));
    }
};

QTEST_MAIN(TesteGerenciador)
#include "test_gerenciador.moc"
