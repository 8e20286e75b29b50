// What the window shows after each command (the tree, the list and the partition nodes follow
// the disk, keeping what was selected and opened), folders and links in the file list, opening
// and leaving folders, sorting, dates both ways, the status bar and the PC list.
#include <sys/stat.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include "disk/PfsTime.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "texto/TextosNucleo.h"
#include "ui/AreaPc.h"
#include "ui/Figuras.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::TAreaPc;

namespace {

QString PastaNova(const QString& nome) {
    const QString p = Q(PastaDoTeste()) + u"/"_qs + nome;
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    return p;
}

QStringList Selecionados(const QTreeWidget& lista) {
    QStringList t;
    for (QTreeWidgetItem* i : lista.selectedItems()) t << i->text(0);
    t.sort();
    return t;
}

// ImagemParaEditar with a link "atalho" to "jogos/a.bin" in the root of +DADOS.
std::string ImagemComLink() {
    auto d = Conteudo(ImagemParaEditar());
    {
        Montagem m(*d);
        if (!AdicionarLink(*m.Particao("+DADOS")->Raiz(), "atalho", "jogos/a.bin", Existente::Recusar))
            std::abort();
    }
    static int n = 0;
    return Salvar(*d, "link" + std::to_string(++n) + ".img");
}

// The window shown and active, so that its keys and clicks reach it.
void Mostrar(QWidget& j) {
    j.resize(1000, 760);
    j.show();
    j.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j));
}

void ClicarTitulo(QTreeWidget& lista, int coluna) {
    QHeaderView* h = lista.header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 10, 5));
}

const QRegularExpression kDataHora(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"_qs);

}  // namespace

class TesteVista : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { ui::DefinirTituloAplicacao(u":: Tessivar"_qs); }

    // After each command: the tree and the list show the new state, the node of the partition
    // its new free size; the selected node, the opened node and the files selected stay so.
    void vistaDepoisDeCadaComando_data() {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QStringList>("filhos");        // of the partition node, after
        QTest::addColumn<QStringList>("selecionados");  // in the list, after
        QTest::addColumn<QStringList>("pastas");        // the list's folders (by name), after
        const QStringList ambos{u"ação.bin"_qs, u"grande.bin"_qs};
        QTest::newRow("nova pasta") << u"nova pasta"_qs << QStringList{u"jogos"_qs, u"vazia"_qs, u"nova"_qs}
                                    << ambos << QStringList{u"jogos"_qs, u"nova"_qs, u"vazia"_qs};
        QTest::newRow("soltar uma pasta do PC")
            << u"soltar"_qs << QStringList{u"jogos"_qs, u"vazia"_qs, u"fotos"_qs} << ambos
            << QStringList{u"fotos"_qs, u"jogos"_qs, u"vazia"_qs};
        QTest::newRow("adicionar") << u"adicionar"_qs << QStringList{u"jogos"_qs, u"vazia"_qs} << ambos
                                   << QStringList{u"jogos"_qs, u"vazia"_qs};
        QTest::newRow("excluir uma pasta")
            << u"excluir"_qs << QStringList{u"jogos"_qs} << QStringList{} << QStringList{u"jogos"_qs};
        QTest::newRow("renomear uma pasta")
            << u"renomear"_qs << QStringList{u"jogos"_qs, u"cheia"_qs} << QStringList{u"cheia"_qs}
            << QStringList{u"cheia"_qs, u"jogos"_qs};
    }
    void vistaDepoisDeCadaComando() {
        QFETCH(QString, comando);
        QFETCH(QStringList, filhos);
        QFETCH(QStringList, selecionados);
        QFETCH(QStringList, pastas);
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        QTreeWidgetItem* jogos = Filho(w.Topo(0), u"jogos"_qs);
        jogos->setExpanded(true);
        QCOMPARE(jogos->childCount(), 0);  // it holds no folder
        w.SelecionarArquivos({2, 3});      // ação.bin, grande.bin
        Respondedor r([&](QWidget* m) {
            if (comando == u"nova pasta"_qs) return DigitarTexto(u"nova"_qs)(m);
            return EscolherArquivo(Q(ArquivoPc("novo.txt", 10)))(m);
        });
        r.botao = QMessageBox::Yes;
        if (comando == u"nova pasta"_qs) Acao(w.j, "actNovaPasta")->trigger();
        if (comando == u"adicionar"_qs) Acao(w.j, "actNovoArquivo")->trigger();
        if (comando == u"soltar"_qs) {
            const QString pc = PastaNova(u"vista/fotos"_qs);
            QDir().mkpath(pc + u"/2004"_qs);
            QMimeData dados;
            dados.setUrls({QUrl::fromLocalFile(pc)});
            QVERIFY(Arrastar(w.lista->viewport(), dados).soltar);
            QTRY_COMPARE(TextosFilhos(*w.Topo(0)), filhos);
        }
        if (comando == u"excluir"_qs) {
            w.SelecionarArquivos({1});
            Acao(w.j, "actExcluir")->trigger();
        }
        if (comando == u"renomear"_qs) {
            w.SelecionarArquivos({1});
            w.j.actRenomearExecute();
            auto* e = w.lista->viewport()->findChild<QLineEdit*>();
            QVERIFY(e);
            e->selectAll();
            e->insert(u"cheia"_qs);
            QTest::keyClick(e, Qt::Key_Return);
            QTRY_COMPARE(TextosFilhos(*w.Topo(0)), filhos);
        }
        QTRY_VERIFY(!w.j.Copiando());
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(TextosFilhos(*w.Topo(0)), filhos);
        QCOMPARE(w.Topo(0)->text(0), TextoNo(imagem, "+DADOS"));
        QVERIFY(w.Topo(0)->isSelected());
        QVERIFY(jogos->isExpanded());
        QCOMPARE(Selecionados(*w.lista), selecionados);
        // The list is the folder as the disk has it: its folders, then its files, each by name
        // (what was made takes its place among them).
        QStringList esperado = pastas;
        for (const char* f : {"ação.bin", "grande.bin", "leia-me.txt"}) esperado << QString::fromUtf8(f);
        if (comando == u"adicionar"_qs) esperado << u"novo.txt"_qs;
        QCOMPARE(w.Arquivos(), esperado);
        if (comando == u"soltar"_qs)
            QCOMPARE(Filho(w.Topo(0), u"fotos"_qs)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    // A folder opened by its arrow gets its children then, with arrows of their own.
    void abrirPelaSeta() {
        JanelaMontada w(ImagemComArquivos());
        QTreeWidgetItem* jogos = Filho(w.Topo(0), u"jogos"_qs);
        jogos->setExpanded(true);
        QCOMPARE(TextosFilhos(*jogos), QStringList{u"salvos"_qs});
        QCOMPARE(jogos->child(0)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
        QVERIFY(w.Topo(0)->isSelected());  // the selection did not move
    }

    // Ctrl+C in one panel and Ctrl+V in the other: PS2 files copied out into the PC folder,
    // PC files added to the PS2 folder.
    void copiarEColarEntreOsPaineis() {
        const std::string imagem = ImagemParaEditar();
        const QString pc = PastaNova(u"colar"_qs);
        QVERIFY(QFile::copy(Q(ArquivoPc("do-pc.bin", 3000)), pc + u"/do-pc.bin"_qs));
        JanelaMontada w(imagem);
        Mostrar(w.j);
        auto* area = Objeto<TAreaPc>(w.j, "AreaPc");
        QTreeView* arquivos = area->Arquivos();
        area->SelecionarPasta(pc);
        QTRY_COMPARE(arquivos->model()->rowCount(arquivos->rootIndex()), 1);
        Respondedor r;
        w.SelecionarArquivos({2, 4});
        w.lista->setFocus();
        QTest::keySequence(w.lista, QKeySequence::Copy);
        arquivos->setFocus();
        QTest::keySequence(arquivos, QKeySequence::Paste);
        QCOMPARE(QDir(pc).entryList(QDir::Files, QDir::Name),
                 (QStringList{u"ação.bin"_qs, u"do-pc.bin"_qs, u"leia-me.txt"_qs}));
        QCOMPARE(QFileInfo(pc + u"/ação.bin"_qs).size(), 9000);
        QTRY_COMPARE(arquivos->model()->rowCount(arquivos->rootIndex()), 3);
        // The window has the focus back where it was.
        QTRY_VERIFY(w.j.isActiveWindow());
        QVERIFY(arquivos->hasFocus());
        // And back: a PC file selected, copied, pasted on the PS2 side.
        arquivos->setFocus();
        QModelIndex doPc;
        for (int i = 0; i < 3; ++i)
            if (arquivos->model()->index(i, 0, arquivos->rootIndex()).data().toString() == u"do-pc.bin"_qs)
                doPc = arquivos->model()->index(i, 0, arquivos->rootIndex());
        arquivos->selectionModel()->select(doPc,
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keySequence(arquivos, QKeySequence::Copy);
        w.lista->setFocus();
        QTest::keySequence(w.lista, QKeySequence::Paste);
        QTRY_VERIFY(w.Arquivos().contains(u"do-pc.bin"_qs));
        QTRY_VERIFY(!w.j.Copiando());
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY(arvore);
        QVERIFY(arvore->at("/do-pc.bin") == NoArquivoPc(3000));
        QCOMPARE(r.Caixas().size(), 0);
    }

    // A folder of the list is deleted with everything below it, after the same question.
    void excluirPastaComTudoAbaixo() {
        const std::string imagem = ImagemComArquivos();
        JanelaMontada w(imagem);
        QCOMPARE(w.Arquivos().first(), u"jogos"_qs);
        w.SelecionarArquivos({0});
        Respondedor r;
        r.botao = QMessageBox::Yes;
        Acao(w.j, "actExcluir")->trigger();
        QCOMPARE(r.Caixas().size(), 1);
        // It says what the folder holds.
        QCOMPARE(r.Caixas()[0].texto, u"Excluir a pasta \"jogos\" e os 3 itens que há nela?"_qs);
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY(arvore);
        for (const char* c : {"/jogos", "/jogos/a.bin", "/jogos/salvos", "/jogos/salvos/s1.dat"})
            QCOMPARE(arvore->count(c), size_t{0});
        QCOMPARE(TextosFilhos(*w.Topo(0)), QStringList{u"vazia"_qs});
        QCOMPARE(w.Arquivos(), (QStringList{u"vazia"_qs, u"ação.bin"_qs, u"leia-me.txt"_qs}));
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    // Enter and a double click open a folder of the list (its tree node is selected); Backspace
    // goes back up.
    void abrirESubir() {
        JanelaMontada w(ImagemComArquivos());
        Mostrar(w.j);
        w.lista->setFocus();
        w.lista->setCurrentItem(w.lista->topLevelItem(0));  // jogos
        QTest::keyClick(w.lista, Qt::Key_Return);
        QTreeWidgetItem* jogos = Filho(w.Topo(0), u"jogos"_qs);
        QVERIFY(jogos->isSelected());
        QCOMPARE(w.Arquivos(), (QStringList{u"salvos"_qs, u"a.bin"_qs}));
        Escoar();  // the list lays its new items out
        const QRect salvos = w.lista->visualItemRect(w.lista->topLevelItem(0));
        QVERIFY(!salvos.isEmpty());

        // A double click is a press and a release, then a second press that is the double one.
        QTest::mousePress(w.lista->viewport(), Qt::LeftButton, {}, salvos.center());
        QTest::mouseRelease(w.lista->viewport(), Qt::LeftButton, {}, salvos.center());
        QTest::mouseDClick(w.lista->viewport(), Qt::LeftButton, {}, salvos.center());
        QVERIFY(Filho(jogos, u"salvos"_qs)->isSelected());
        QCOMPARE(w.Arquivos(), QStringList{u"s1.dat"_qs});
        QVERIFY(w.lista->hasFocus());
        QTest::keyClick(w.lista, Qt::Key_Backspace);
        QVERIFY(jogos->isSelected());
        QTest::keyClick(w.lista, Qt::Key_Backspace);
        QVERIFY(w.Topo(0)->isSelected());
        // A file is not opened.
        w.lista->setCurrentItem(w.lista->topLevelItem(2));
        QTest::keyClick(w.lista, Qt::Key_Return);
        QVERIFY(w.Topo(0)->isSelected());
    }

    // The list starts sorted by name; a click on a column's title sorts by it, a second one the
    // other way; folders stay first.
    void ordenarPorColuna() {
        JanelaMontada w(ImagemParaEditar());
        Mostrar(w.j);
        const QStringList pastas{u"jogos"_qs, u"vazia"_qs};
        QCOMPARE(w.Arquivos(), (pastas + QStringList{u"ação.bin"_qs, u"grande.bin"_qs, u"leia-me.txt"_qs}));
        ClicarTitulo(*w.lista, 0);
        QCOMPARE(w.Arquivos(), (QStringList{u"vazia"_qs, u"jogos"_qs, u"leia-me.txt"_qs, u"grande.bin"_qs,
                                            u"ação.bin"_qs}));
        ClicarTitulo(*w.lista, 0);
        QCOMPARE(w.Arquivos(), (pastas + QStringList{u"ação.bin"_qs, u"grande.bin"_qs, u"leia-me.txt"_qs}));
        ClicarTitulo(*w.lista, 1);
        QCOMPARE(w.Arquivos().mid(2), (QStringList{u"leia-me.txt"_qs, u"ação.bin"_qs, u"grande.bin"_qs}));
        // The order chosen holds when the list is filled again.
        w.SelecionarNo(w.Topo(1));
        w.SelecionarNo(w.Topo(0));
        QCOMPARE(w.Arquivos().mid(2), (QStringList{u"leia-me.txt"_qs, u"ação.bin"_qs, u"grande.bin"_qs}));
    }

    // A link shows with its own picture and its target; copied out it is a link of the PC.
    void linksNaLista() {
        const std::string imagem = ImagemComLink();
        JanelaMontada w(imagem);
        const int indice = static_cast<int>(w.Arquivos().indexOf(u"atalho"_qs));
        QVERIFY(indice >= 0);
        QTreeWidgetItem* link = w.lista->topLevelItem(indice);
        QCOMPARE(link->icon(0).cacheKey(), ui::Icone(ui::Figura::Link).cacheKey());
        QCOMPARE(link->text(1), u"→ jogos/a.bin"_qs);
        QCOMPARE(link->toolTip(0), u"Link para jogos/a.bin"_qs);
        const QString destino = PastaNova(u"link"_qs);
        w.SelecionarArquivos({indice});
        Respondedor r;
        w.j.CopiarSelecionados(destino);
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(QFileInfo(destino + u"/atalho"_qs).symLinkTarget(), destino + u"/jogos/a.bin"_qs);
    }

    // A PC file's modification time comes with it, both ways; folders show their dates.
    void datasMantidas() {
        const std::string imagem = ImagemParaEditar();
        const QString pc = PastaNova(u"datas"_qs) + u"/antigo.txt"_qs;
        QVERIFY(QFile::copy(Q(ArquivoPc("antigo", 30)), pc));
        const QDateTime quando(QDate(2001, 2, 3), QTime(4, 5));
        {
            QFile f(pc);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(quando, QFileDevice::FileModificationTime));
        }
        JanelaMontada w(imagem, 1);
        Respondedor r(EscolherArquivo(pc));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(w.Arquivos(), QStringList{u"antigo.txt"_qs});
        QCOMPARE(w.lista->topLevelItem(0)->text(3), u"03/02/2001 04:05"_qs);
        // Copied out again, the PC file gets that time.
        const QString destino = PastaNova(u"datas-volta"_qs);
        w.SelecionarArquivos({0});
        w.j.CopiarSelecionados(destino);
        QCOMPARE(QFileInfo(destino + u"/antigo.txt"_qs).lastModified(), quando);
        // Folders carry their inode's dates.
        w.SelecionarNo(w.Topo(0));
        for (int c : {2, 3}) QVERIFY(kDataHora.match(w.lista->topLevelItem(0)->text(c)).hasMatch());
    }

    // The status bar: the selected partition's used and free space; the count and size of the
    // selected files. The partition node's tip says which number is which.
    void barraDeEstadoEDica() {
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        TParticao& p = w.j.HDD()->Particao(0);
        auto* espaco = Objeto<QLabel>(w.j, "lblEspaco");
        auto* selecao = Objeto<QLabel>(w.j, "lblSelecao");
        QVERIFY2(espaco->text().contains(u"usado"_qs) &&
                     espaco->text().contains(u"livre "_qs + Q(TextoTamanhoLivre(p))),
                 qPrintable(espaco->text()));
        QVERIFY(selecao->text().isEmpty());
        w.SelecionarArquivos({2, 4});  // 100 and 9000 bytes
        QCOMPARE(selecao->text(), u"2 itens selecionados (8,89KB)"_qs);
        w.SelecionarArquivos({3});
        QCOMPARE(selecao->text(), u"1 item selecionado (292,97KB)"_qs);
        QCOMPARE(w.Topo(0)->toolTip(0),
                 u"Tamanho: %1\nEspaço livre: %2"_qs.arg(Q(TextoTamanhoTotal(p)), Q(TextoTamanhoLivre(p))));
        QVERIFY(w.Topo(0)->text(0).startsWith(u"+DADOS (256MB / "_qs));
        // Another partition: its own numbers.
        w.SelecionarNo(w.Topo(1));
        QVERIFY2(espaco->text().startsWith(u"+VAZIA"_qs), qPrintable(espaco->text()));
    }

    // Files copied out show in the PC list when it shows their folder; its titles and sizes are
    // those of the PS2 list.
    void listaDoPc() {
        const QString destino = PastaNova(u"lista-pc"_qs);
        JanelaMontada w(ImagemParaEditar());
        auto* area = Objeto<TAreaPc>(w.j, "AreaPc");
        QTreeView* arquivos = area->Arquivos();
        area->SelecionarPasta(destino);
        QTRY_COMPARE(area->PastaDosArquivos(), destino);
        QTest::qWait(50);
        QCOMPARE(arquivos->model()->rowCount(arquivos->rootIndex()), 0);
        w.SelecionarArquivos({4});  // leia-me.txt
        Respondedor r;
        w.j.CopiarSelecionados(destino);
        QTRY_COMPARE(arquivos->model()->rowCount(arquivos->rootIndex()), 1);
        const QModelIndex linha = arquivos->model()->index(0, 0, arquivos->rootIndex());
        QCOMPARE(linha.data().toString(), u"leia-me.txt"_qs);
        QCOMPARE(linha.siblingAtColumn(1).data().toString(), u"0,10KB"_qs);
        QStringList titulos;
        for (int c = 0; c < 4; ++c) titulos << arquivos->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{u"Arquivo"_qs, u"Tamanho"_qs, u"Tipo"_qs, u"Modificação"_qs}));
        QVERIFY(kDataHora.match(linha.siblingAtColumn(3).data().toString()).hasMatch());
    }
};

TESSIVAR_TESTE_UI(TesteVista)
#include "test_vista.moc"
