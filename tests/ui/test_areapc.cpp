// The PC area: the folder tree opened at the user's home folder and the file list it drives.
#include <fstream>

#include <QAbstractItemModel>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <QAction>

#include "tests/ui/ApoioUi.h"
#include "ui/AreaPc.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using namespace tessivar::ui;

namespace {

// The names a view shows under its root, in its order.
QStringList Nomes(const QTreeView& v, const QModelIndex& raiz) {
    QStringList t;
    for (int i = 0; i < v.model()->rowCount(raiz); ++i) t << v.model()->index(i, 0, raiz).data().toString();
    return t;
}

void Arquivo(const QString& caminho) {
    std::ofstream(QFile::encodeName(caminho).toStdString()) << "x";
}

}  // namespace

class TesteAreaPc : public QObject {
    Q_OBJECT
    QTemporaryDir raiz_;
    QString casa_;  // the user's home folder here, after 60 folders of its own parent

  private Q_SLOTS:
    void initTestCase() {
        casa_ = raiz_.path() + u"/mae/casa"_qs;
        for (int i = 0; i < 60; ++i)
            QDir().mkpath(raiz_.path() + u"/mae/a%1"_qs.arg(i, 2, 10, QLatin1Char('0')));
        const QString c = casa_;
        QDir().mkpath(c + u"/sub"_qs);
        QDir().mkpath(c + u"/outra"_qs);
        Arquivo(c + u"/b.txt"_qs);
        Arquivo(c + u"/a.txt"_qs);
        Arquivo(c + u"/sub/dentro.txt"_qs);
        qputenv("HOME", QFile::encodeName(c));
    }

    void abreNaPastaDoUsuario() {
        TfrmPrincipal j(OpcoesSemDiscos());
        auto* area = Objeto<TAreaPc>(j, "AreaPc");
        auto* pastas = Objeto<QTreeView>(j, "ShellTreeView1");
        auto* arquivos = Objeto<QTreeView>(j, "ShellListView1");
        QCOMPARE(area->Pastas(), pastas);
        QCOMPARE(area->Arquivos(), arquivos);
        QCOMPARE(area->PastaSelecionada(), casa_);
        // The tree starts at the file-system root.
        QCOMPARE(Nomes(*pastas, pastas->rootIndex()), QStringList{QDir::rootPath()});
        // Files only, sorted by name, in the list; folders only in the tree.
        QTRY_COMPARE(Nomes(*arquivos, arquivos->rootIndex()), (QStringList{u"a.txt"_qs, u"b.txt"_qs}));
        QCOMPARE(area->PastaDosArquivos(), casa_);
        pastas->expand(pastas->currentIndex());
        QTRY_COMPARE(Nomes(*pastas, pastas->currentIndex()), (QStringList{u"outra"_qs, u"sub"_qs}));
    }

    // However many folders the listings above it bring, the home folder ends up in view.
    void aPastaDoUsuarioFicaAVista() {
        TfrmPrincipal j(OpcoesSemDiscos());
        j.resize(1000, 700);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        auto* pastas = Objeto<QTreeView>(j, "ShellTreeView1");
        // Once the 60 folders before it have arrived and are sorted, it is still (or again) in view.
        // The listings come from the file-system model's own thread: on a loaded machine they take
        // their time.
        QTRY_COMPARE_WITH_TIMEOUT(pastas->currentIndex().row(), 60, 20000);
        // In view is its row, between the viewport's top and bottom: how far a long name elsewhere
        // in the tree widens the column is the horizontal scroll bar's business.
        const auto naVista = [&] {
            const QRect linha = pastas->visualRect(pastas->currentIndex());
            return linha.top() >= 0 && linha.bottom() <= pastas->viewport()->height();
        };
        QTRY_VERIFY_WITH_TIMEOUT(naVista(), 20000);
        QCOMPARE(pastas->currentIndex().data().toString(), QDir(casa_).dirName());
    }

    void selecionarOutraPastaMostraSeusArquivos_data() {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("sub") << u"sub"_qs << QStringList{u"dentro.txt"_qs};
        QTest::newRow("vazia") << u"outra"_qs << QStringList{};
    }
    void selecionarOutraPastaMostraSeusArquivos() {
        QFETCH(QString, pasta);
        QFETCH(QStringList, nomes);
        TfrmPrincipal j(OpcoesSemDiscos());
        auto* area = Objeto<TAreaPc>(j, "AreaPc");
        auto* arquivos = Objeto<QTreeView>(j, "ShellListView1");
        QTRY_COMPARE(Nomes(*arquivos, arquivos->rootIndex()).size(), 2);
        const QString caminho = casa_ + u"/"_qs + pasta;
        area->SelecionarPasta(caminho);
        QCOMPARE(area->PastaSelecionada(), caminho);
        QTRY_COMPARE(Nomes(*arquivos, arquivos->rootIndex()), nomes);
        QCOMPARE(area->PastaDosArquivos(), caminho);
    }

    // What another program makes in the folders shown appears in both views by itself; F5 reads
    // them again from the PC all the same, keeping the folder chosen.
    void seguemOSistemaDeArquivos() {
        const QString pasta = raiz_.path() + u"/seguir"_qs;
        QDir().mkpath(pasta);
        TfrmPrincipal j(OpcoesSemDiscos());
        auto* area = Objeto<TAreaPc>(j, "AreaPc");
        auto* pastas = Objeto<QTreeView>(j, "ShellTreeView1");
        auto* arquivos = Objeto<QTreeView>(j, "ShellListView1");
        area->SelecionarPasta(pasta);
        pastas->expand(pastas->currentIndex());
        QTRY_COMPARE(area->PastaDosArquivos(), pasta);
        QDir().mkpath(pasta + u"/covers_big"_qs);
        Arquivo(pasta + u"/novo.txt"_qs);
        QTRY_COMPARE(Nomes(*pastas, pastas->currentIndex()), QStringList{u"covers_big"_qs});
        QTRY_COMPARE(Nomes(*arquivos, arquivos->rootIndex()), QStringList{u"novo.txt"_qs});

        Arquivo(pasta + u"/outro.txt"_qs);
        QVERIFY(Acao(j, "actAtualizar")->isEnabled());  // with no disk mounted too
        Acao(j, "actAtualizar")->trigger();
        QCOMPARE(area->PastaSelecionada(), pasta);
        QTRY_COMPARE(Nomes(*arquivos, arquivos->rootIndex()), (QStringList{u"novo.txt"_qs, u"outro.txt"_qs}));
    }

    // The arrow keys move through the folders as clicks do: the list follows.
    void setasEscolhemComoUmClique() {
        TfrmPrincipal j(OpcoesSemDiscos());
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        auto* area = Objeto<TAreaPc>(j, "AreaPc");
        auto* pastas = Objeto<QTreeView>(j, "ShellTreeView1");
        auto* arquivos = Objeto<QTreeView>(j, "ShellListView1");
        area->SelecionarPasta(casa_ + u"/outra"_qs);
        pastas->expand(pastas->currentIndex().parent());
        QTRY_COMPARE(Nomes(*pastas, pastas->currentIndex().parent()), (QStringList{u"outra"_qs, u"sub"_qs}));
        pastas->setFocus();
        QTest::keyClick(pastas, Qt::Key_Down);
        QCOMPARE(area->PastaSelecionada(), casa_ + u"/sub"_qs);
        QTRY_COMPARE(Nomes(*arquivos, arquivos->rootIndex()), QStringList{u"dentro.txt"_qs});
    }

    // A long folder name widens the tree's column (it scrolls sideways) instead of being cut.
    void nomesLongosNaoSaoCortados() {
        const QString longo = u"covers_huge_with_a_name_longer_than_the_pane_is_wide"_qs;
        QDir().mkpath(casa_ + u"/"_qs + longo);
        TfrmPrincipal j(OpcoesSemDiscos());
        j.resize(1024, 700);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        auto* area = Objeto<TAreaPc>(j, "AreaPc");
        auto* pastas = Objeto<QTreeView>(j, "ShellTreeView1");
        area->SelecionarPasta(casa_ + u"/"_qs + longo);
        QTRY_COMPARE(pastas->currentIndex().data().toString(), longo);
        const int texto = pastas->fontMetrics().horizontalAdvance(longo);
        QTRY_VERIFY(pastas->visualRect(pastas->currentIndex()).width() > texto);
        QDir(casa_ + u"/"_qs + longo).removeRecursively();
    }
};

TESSIVAR_TESTE_UI(TesteAreaPc)
#include "test_areapc.moc"
