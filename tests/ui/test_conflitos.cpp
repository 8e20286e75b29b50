// Adding a file whose name the folder holds already: the question ("Substituir", "Manter os
// dois", "Pular", "Aplicar a todos"), for files chosen in the dialog and for PC files and folders
// dropped on the list; checked on the disk through the core.
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "ui/TfrmConflito.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// A PC file of that many bytes under a name of its own, in a folder of the test's.
QString ArquivoChamado(const QString& pasta, const QString& nome, size_t bytes) {
    QDir().mkpath(pasta);
    const QString caminho = pasta + u"/"_qs + nome;
    QFile::remove(caminho);
    QFile::copy(Q(ArquivoPc("bytes" + std::to_string(bytes), bytes)), caminho);
    return caminho;
}

QString PastaNova(const QString& nome) {
    const QString p = Q(PastaDoTeste()) + u"/"_qs + nome;
    QDir(p).removeRecursively();
    return p;
}

const QStringList kRaiz = {u"leia-me.txt 100"_qs, u"grande.bin 300000"_qs, u"ação.bin 9000"_qs, u"jogos/"_qs,
                           u"vazia/"_qs};

}  // namespace

class TesteConflitos : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { ui::DefinirTituloAplicacao(u":: Tessivar"_qs); }

    void cadaResposta_data() {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QStringList>("raiz");
        QTest::newRow("Substituir") << u"btnSubstituir"_qs
                                    << QStringList{u"leia-me.txt 50"_qs, u"grande.bin 300000"_qs,
                                                   u"ação.bin 9000"_qs, u"jogos/"_qs, u"vazia/"_qs};
        QTest::newRow("Manter os dois")
            << u"btnManterOsDois"_qs << kRaiz + QStringList{u"leia-me (2).txt 50"_qs};
        QTest::newRow("Pular") << u"btnPular"_qs << kRaiz;
    }
    void cadaResposta() {
        QFETCH(QString, botao);
        QFETCH(QStringList, raiz);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        const QString novo = ArquivoChamado(PastaNova(u"cada"_qs), u"leia-me.txt"_qs, 50);
        QStringList perguntas;
        Respondedor r(Primeira({EscolherArquivo(novo), ResponderConflito(botao, false, perguntas)}));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(perguntas.size(), 1);
        QVERIFY2(perguntas[0].contains(u"/leia-me.txt"_qs) && perguntas[0].contains(u"+DADOS"_qs),
                 qPrintable(perguntas[0]));
        QCOMPARE(EntradasDe(imagem, "+DADOS", "/"), raiz);
        if (botao == u"btnPular"_qs) QVERIFY(Conteudo(imagem)->IgualA(*antes));
        QCOMPARE(ProblemasDe(imagem), QString());
        // The list shows the folder as the disk holds it.
        QCOMPARE(w.lista->topLevelItemCount(), raiz.size());
    }

    // The question shows both files (size and date of each) and Enter skips: the default keeps
    // what is there.
    void mostraOsDoisEEnterPula() {
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        const QString novo = ArquivoChamado(PastaNova(u"lados"_qs), u"leia-me.txt"_qs, 50);
        QFile f(novo);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2027, 1, 2), QTime(19, 1)), QFileDevice::FileModificationTime));
        f.close();
        QStringList lados;
        Respondedor r(
            Primeira({EscolherArquivo(novo), [&lados](QWidget* modal) {
                          auto* d = qobject_cast<ui::TfrmConflito*>(modal);
                          if (!d) return false;
                          // Looked at once: on a loaded machine a dialog may be answered again
                          // before the key of the first answer reaches it.
                          if (lados.isEmpty()) {
                              for (const char* n : {"lblTamanhoExistente", "lblTamanhoNovo", "lblDataNovo"})
                                  lados << Objeto<QLabel>(*d, n)->text();
                              lados << QString::number(Objeto<QPushButton>(*d, "btnPular")->isDefault());
                          }
                          QTimer::singleShot(0, d, [d] { QTest::keyClick(d, Qt::Key_Return); });
                          return true;
                      }}));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(lados, (QStringList{u"0,10KB"_qs, u"0,05KB"_qs, u"02/01/2027 19:01"_qs, u"1"_qs}));
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
        QCOMPARE(Objeto<QLabel>(w.j, "lblResultado")->text(),
                 u"0 de 1 arquivo adicionado a +DADOS, 1 pulado"_qs);
    }

    // With "Aplicar a todos" the first answer holds for the rest of the command: one question.
    void aplicarATodos_data() {
        QTest::addColumn<bool>("todos");
        QTest::newRow("marcado") << true;
        QTest::newRow("desmarcado") << false;
    }
    void aplicarATodos() {
        QFETCH(bool, todos);
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        const QString pasta = PastaNova(u"todos"_qs);
        const QStringList novos{ArquivoChamado(pasta, u"leia-me.txt"_qs, 50),
                                ArquivoChamado(pasta, u"novo.txt"_qs, 7),
                                ArquivoChamado(pasta, u"grande.bin"_qs, 60)};
        QStringList perguntas;
        {
            Respondedor r(Primeira(
                {EscolherArquivos(novos), ResponderConflito(u"btnSubstituir"_qs, todos, perguntas)}));
            Acao(w.j, "actNovoArquivo")->trigger();
            QCOMPARE(r.Presos(), 0);
        }
        QCOMPARE(perguntas.size(), todos ? 1 : 2);
        QCOMPARE(EntradasDe(imagem, "+DADOS", "/"),
                 (QStringList{u"leia-me.txt 50"_qs, u"grande.bin 60"_qs, u"ação.bin 9000"_qs, u"jogos/"_qs,
                              u"vazia/"_qs, u"novo.txt 7"_qs}));
        // A new command asks again.
        perguntas.clear();
        Respondedor r2(
            Primeira({EscolherArquivo(novos[0]), ResponderConflito(u"btnPular"_qs, false, perguntas)}));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(perguntas.size(), 1);
    }

    // A dropped PC folder whose files meet names inside a folder of the same name: the question
    // names the file's path on the disk; the answer for all holds below too.
    void soltarPastaComNomesRepetidos() {
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        const QString pc = PastaNova(u"solta"_qs) + u"/jogos"_qs;
        ArquivoChamado(pc, u"a.bin"_qs, 30);
        ArquivoChamado(pc, u"b.bin"_qs, 40);
        const QString solto = ArquivoChamado(PastaNova(u"solta2"_qs), u"ação.bin"_qs, 20);
        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(pc), QUrl::fromLocalFile(solto)});
        QStringList perguntas;
        Respondedor r(ResponderConflito(u"btnManterOsDois"_qs, true, perguntas));
        QVERIFY(Arrastar(w.lista->viewport(), dados).soltar);
        QTRY_VERIFY(!w.j.Copiando());
        QTRY_COMPARE(EntradasDe(imagem, "+DADOS", "/jogos"),
                     (QStringList{u"a.bin 8192"_qs, u"a (2).bin 30"_qs, u"b.bin 40"_qs}));
        QCOMPARE(perguntas.size(), 1);
        QVERIFY2(perguntas[0].contains(u"/jogos/a.bin"_qs), qPrintable(perguntas[0]));
        QCOMPARE(EntradasDe(imagem, "+DADOS", "/"), kRaiz + QStringList{u"ação (2).bin 20"_qs});
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    // A file cannot replace a folder: the core says so, once, and the folder stays.
    void substituirUmaPastaERecusado() {
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        const QString novo = ArquivoChamado(PastaNova(u"pasta"_qs), u"vazia"_qs, 5);
        QStringList perguntas;
        Respondedor r(
            Primeira({EscolherArquivo(novo), ResponderConflito(u"btnSubstituir"_qs, false, perguntas)}));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(perguntas.size(), 1);
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        QVERIFY2(r.Caixas()[0].texto.contains(u"não é um arquivo"_qs), qPrintable(r.Caixas()[0].texto));
        QCOMPARE(EntradasDe(imagem, "+DADOS", "/"), kRaiz);
    }
};

TESSIVAR_TESTE_UI(TesteConflitos)
#include "test_conflitos.moc"
