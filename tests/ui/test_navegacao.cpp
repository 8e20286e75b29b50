// Mounting a disk in the main window and walking its partitions, folders and files.
#include <set>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "texto/TextosNucleo.h"
#include "texto/TextosTamanho.h"
#include "ui/Figuras.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::TfrmPrincipal;

namespace {

// The partition-node texts the core gives for an image, read before the window opens it.
QStringList TextosEsperados(const std::string& imagem) {
    // The expected texts are read through a second, separate opening of the image. The device is
    // declared before the mount that refers to it, so it is destroyed after it.
    auto d = DispositivoMemoria::DeArquivo(imagem);
    Montagem m(**d);
    QStringList t;
    for (int i = 0; i < m.hdd->Quantidade(); ++i) {
        TParticao& p = m.hdd->Particao(i);
        // One partition that fails to mount empties the whole result, so the caller's check of the
        // size fails instead of comparing a partial list.
        if (!p.Montar()) return {};
        // Gives name, total size and free size in the form the tree shows, such as "+DADOS (256MB
        // / ...)".
        t << u"%1 (%2 / %3)"_qs.arg(QString::fromStdString(p.Nome()),
                                    QString::fromStdString(TextoTamanhoTotal(p)),
                                    QString::fromStdString(TextoTamanhoLivre(p)));
    }
    return t;
}

// The main window under test, with its tree and its file list found by object name. The window
// owns both widgets, so the pointers are good for as long as `j` lives. Building it mounts
// nothing: each test calls actMontarHDExecute itself, and until then the tree has no nodes for
// Topo or Selecionar.
struct Janela {
    explicit Janela(const std::string& imagem) : j(OpcoesSemDiscos(imagem)) {
        arvore = Objeto<QTreeWidget>(j, "treeParticao");
        lista = Objeto<QTreeWidget>(j, "lstArquivos");
    }
    QTreeWidgetItem* Topo(int i) const { return arvore->topLevelItem(i); }
    // Making a node current also selects it, and the window reacts to that by filling the list.
    // Choosing the node that is current already changes nothing, so a test that wants a second
    // reaction has to move away first.
    void Selecionar(QTreeWidgetItem* no) { arvore->setCurrentItem(no); }
    QStringList Arquivos() const { return TextosColuna(*lista, 0); }
    TfrmPrincipal j;
    QTreeWidget* arvore;
    QTreeWidget* lista;
};

// Checks the shape alone, anchored at both ends: two digits, two digits, four digits, then hour
// and minute. Whether the day is right is compared apart, against hoje_.
const QRegularExpression kDataHora(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"_qs);

}  // namespace

// The tests share one image, built once in initTestCase, and each opens its own window on it, so
// nodes and selection do not carry over from one test to the next. discoDoConsole uses another
// image.
class TesteNavegacao : public QObject {
    Q_OBJECT
    std::string imagem_;
    QString hoje_;

  private Q_SLOTS:
    void initTestCase() {
        // Written in the format of the list's date columns, so that it can be compared with their
        // first ten characters.
        hoje_ = QDate::currentDate().toString(u"dd/MM/yyyy"_qs);
        imagem_ = ImagemComArquivos();
    }

    void montarMostraAsParticoesEOPrimeiroNivel() {
        const QStringList esperados = TextosEsperados(imagem_);
        QCOMPARE(esperados.size(), 2);
        // The names and total sizes are fixed here as literals, because the comparison with the
        // tree further down would not notice a mistake that the core's texts and the window had in
        // common.
        QVERIFY(esperados[0].startsWith(u"+DADOS (256MB / "_qs));
        QVERIFY(esperados[1].startsWith(u"+VAZIA (128MB / "_qs));
        Janela w(imagem_);
        // Has to exist before the mount, so that a message box raised by it is recorded and shows
        // in the counts below.
        Respondedor r;
        w.j.actMontarHDExecute();
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(TextosTopo(*w.arvore), esperados);
        QCOMPARE(TextosFilhos(*w.Topo(0)), (QStringList{u"jogos"_qs, u"vazia"_qs}));
        QCOMPARE(w.Topo(1)->childCount(), 0);
        // Deeper levels wait for the user; the arrows say already which folders hold folders.
        QCOMPARE(Filho(w.Topo(0), u"jogos"_qs)->childCount(), 0);
        // Qt draws an arrow by default just for nodes that have children. "jogos" has none yet, so
        // its arrow has to be forced, and "vazia" has it switched off.
        QCOMPARE(Filho(w.Topo(0), u"jogos"_qs)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QCOMPARE(Filho(w.Topo(0), u"vazia"_qs)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
        // Copies of one QIcon share their cache key, so equal keys mean the same icon and not
        // merely a similar picture.
        QCOMPARE(w.Topo(0)->icon(0).cacheKey(), ui::IconeLista24(0).cacheKey());
        // Nothing selected, nothing listed.
        QVERIFY(w.arvore->selectedItems().isEmpty());
        QCOMPARE(w.lista->topLevelItemCount(), 0);
        // No folder is current after a mount until a node is selected.
        QVERIFY(!w.j.PastaAtual());
        QCOMPARE(w.arvore->indentation(), 27);
        QCOMPARE(w.arvore->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void colunasDaLista() {
        Janela w(imagem_);
        QCOMPARE(w.lista->columnCount(), 4);
        QStringList titulos;
        for (int c = 0; c < 4; ++c) titulos << w.lista->headerItem()->text(c);
        QCOMPARE(titulos, (QStringList{u"Arquivo"_qs, u"Tamanho"_qs, u"Criação"_qs, u"Modificação"_qs}));
        QCOMPARE(w.lista->columnWidth(0), 230);
        // Lower bounds for the other columns, since their width may follow the font; the first one
        // is exact.
        QVERIFY(w.lista->columnWidth(1) >= 100);
        QVERIFY(w.lista->columnWidth(2) >= 100);
        QVERIFY(w.lista->columnWidth(3) >= 80);
        // Sorted by name from the start; a click on a title sorts by it (see test_vista).
        QVERIFY(w.lista->header()->sectionsClickable());
        QCOMPARE(w.lista->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Every text of a column fits in it whole.
        const int larguraData = w.lista->fontMetrics().horizontalAdvance(u"00/00/0000 00:00"_qs);
        // The date text is measured in the list's own font, so the check holds whatever font the
        // platform gives.
        QVERIFY(w.lista->columnWidth(2) > larguraData && w.lista->columnWidth(3) > larguraData);
    }

    void particaoListaOsArquivosDaRaiz() {
        Janela w(imagem_);
        w.j.actMontarHDExecute();
        w.Selecionar(w.Topo(0));
        // Folders first, then the files, each sorted by name.
        QCOMPARE(w.Arquivos(), (QStringList{u"jogos"_qs, u"vazia"_qs, u"ação.bin"_qs, u"leia-me.txt"_qs}));
        // Folders show an empty size. File sizes have two decimals and a decimal comma.
        QCOMPARE(TextosColuna(*w.lista, 1), (QStringList{QString(), QString(), u"8,79KB"_qs, u"0,10KB"_qs}));
        for (int c : {2, 3})
            for (const QString& data : TextosColuna(*w.lista, c)) {
                QVERIFY2(kDataHora.match(data).hasMatch(), qPrintable(data));
                QCOMPARE(data.left(10), hoje_);
            }
        // Row 0 is the folder "jogos", with icon 1; row 2 is the file "ação.bin", with icon 3.
        QCOMPARE(w.lista->topLevelItem(0)->icon(0).cacheKey(), ui::IconeLista24(1).cacheKey());
        const QTreeWidgetItem* item = w.lista->topLevelItem(2);
        // The mask drops the vertical alignment bits, so that the horizontal part alone is
        // compared.
        QCOMPARE(item->textAlignment(1) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        QCOMPARE(item->textAlignment(2) & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
        QCOMPARE(item->textAlignment(3) & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
        QCOMPARE(item->icon(0).cacheKey(), ui::IconeLista24(3).cacheKey());
        QVERIFY(w.j.PastaAtual());
        // Compares pointers: the current folder is the very root object of the mounted partition,
        // not a copy.
        QCOMPARE(w.j.PastaAtual(), w.j.HDD()->Particao(0).Raiz());
        // The list's items carry the entries, their names the disk's bytes.
        QCOMPARE(w.j.PastaAtual()->Entrada(4).Nome, std::string("ação.bin"));
    }

    void pastaGanhaFilhosUmaVezSo() {
        Janela w(imagem_);
        w.j.actMontarHDExecute();
        QTreeWidgetItem* jogos = Filho(w.Topo(0), u"jogos"_qs);
        // Each round ends on the other partition, so that selecting "jogos" fires again. If
        // children were added at each visit, "salvos" would appear twice in the second round.
        for (int vez = 0; vez < 3; ++vez) {
            w.Selecionar(jogos);
            QCOMPARE(TextosFilhos(*jogos), QStringList{u"salvos"_qs});
            QCOMPARE(w.Arquivos(), (QStringList{u"salvos"_qs, u"a.bin"_qs}));
            QCOMPARE(TextosColuna(*w.lista, 1), (QStringList{QString(), u"8,00KB"_qs}));
            QCOMPARE(QString::fromStdString(w.j.PastaAtual()->Nome), u"jogos"_qs);
            w.Selecionar(w.Topo(1));
        }
        QTreeWidgetItem* salvos = Filho(jogos, u"salvos"_qs);
        w.Selecionar(salvos);
        QCOMPARE(w.Arquivos(), QStringList{u"s1.dat"_qs});
        QCOMPARE(salvos->childCount(), 0);
        // The partition node's children are the ones of the mount.
        QCOMPARE(TextosFilhos(*w.Topo(0)), (QStringList{u"jogos"_qs, u"vazia"_qs}));
    }

    void pastasVaziasNaoMostramNada_data() {
        QTest::addColumn<QList<int>>("caminho");  // a top-level index, then child indices
        QTest::newRow("partição vazia") << QList<int>{1};
        // Read as top-level node 0, then its child 1: the folder "vazia" of +DADOS.
        QTest::newRow("pasta vazia") << QList<int>{0, 1};
    }
    void pastasVaziasNaoMostramNada() {
        QFETCH(QList<int>, caminho);
        Janela w(imagem_);
        w.j.actMontarHDExecute();
        w.Selecionar(w.Topo(0));
        // The list is filled first, so that finding it empty later proves it was cleared and not
        // just left untouched.
        QCOMPARE(w.lista->topLevelItemCount(), 4);
        QTreeWidgetItem* no = w.Topo(caminho[0]);
        // Starts at 1 because caminho[0] has been used for the top-level node. For {1} the loop
        // does not run; for {0, 1} it takes one step down.
        for (int k = 1; k < caminho.size(); ++k) no = no->child(caminho[k]);
        for (int vez = 0; vez < 2; ++vez) {
            w.Selecionar(no);
            QCOMPARE(w.lista->topLevelItemCount(), 0);
            QCOMPARE(no->childCount(), 0);
            w.Selecionar(w.Topo(0));
        }
    }

    void desmontarEMontarDeNovo() {
        Janela w(imagem_);
        w.j.actMontarHDExecute();
        const QStringList topo = TextosTopo(*w.arvore);
        w.Selecionar(Filho(w.Topo(0), u"jogos"_qs));
        // Makes sure there is something to clear, or the empty list after the unmount would prove
        // nothing.
        QVERIFY(w.lista->topLevelItemCount() > 0);
        w.j.actDesmontarHDExecute();
        QCOMPARE(w.arvore->topLevelItemCount(), 0);
        QCOMPARE(w.lista->topLevelItemCount(), 0);
        // The disk object is gone along with the nodes, so what was taken from the tree before the
        // unmount must be looked up again.
        QVERIFY(!w.j.HDD());
        QVERIFY(!w.j.PastaAtual());
        QVERIFY(Objeto<QComboBox>(w.j, "cmbDiscos")->isEnabled());
        w.j.actMontarHDExecute();
        QCOMPARE(TextosTopo(*w.arvore), topo);
        QCOMPARE(TextosFilhos(*w.Topo(0)), (QStringList{u"jogos"_qs, u"vazia"_qs}));
        // The second mount starts afresh: "jogos" was opened before the unmount, yet it has no
        // children until it is selected again.
        QCOMPARE(Filho(w.Topo(0), u"jogos"_qs)->childCount(), 0);
        QVERIFY(w.arvore->selectedItems().isEmpty());
    }

    void atualizarNoParticaoReescreveOTopo() {
        Janela w(imagem_);
        w.j.actMontarHDExecute();
        const QString texto = w.Topo(0)->text(0);
        w.Selecionar(Filho(w.Topo(0), u"jogos"_qs));
        // "salvos" can be found because the line above selected "jogos", which created its
        // children.
        QTreeWidgetItem* salvos = Filho(Filho(w.Topo(0), u"jogos"_qs), u"salvos"_qs);
        w.Topo(0)->setText(0, u"x"_qs);
        // The node passed is two levels below the partition, so the method has to climb to the
        // top-level node before rewriting its text.
        w.j.AtualizarNoParticao(salvos);
        QCOMPARE(w.Topo(0)->text(0), texto);
        QCOMPARE(w.Topo(1)->text(0).left(6), u"+VAZIA"_qs);
    }

    // A disk the console wrote: what the tree and the list show is what its manifest lists.
    void discoDoConsole() {
        const std::string imagem = CopiaImagemConsole();
        if (imagem.empty()) QSKIP("the console-made sample disk is not here");
        QFile manifesto(QString::fromStdString(ManifestoConsole()));
        QVERIFY(manifesto.open(QIODevice::ReadOnly));
        std::set<QString> pastasRaiz, arquivosMany;
        std::map<QString, qint64> tamanhos;
        while (!manifesto.atEnd()) {
            // The fields are separated by tabs: c[0] is the path, c[1] the size in bytes and c[3]
            // the kind, "d" or "f". Trimming removes the line end from the last field.
            const QStringList c = QString::fromUtf8(manifesto.readLine()).trimmed().split(QLatin1Char('\t'));
            const QStringList partes = c[0].split(QLatin1Char('/'));
            // Two parts mean an entry right under the partition's root; the three parts tested
            // below mean one inside a folder of the root.
            if (partes.size() == 2 && partes[0] == u"+SAMPLE"_qs && c[3] == u"d"_qs)
                pastasRaiz.insert(partes[1]);
            if (partes.size() == 3 && partes[1] == u"many"_qs && c[3] == u"f"_qs) {
                arquivosMany.insert(partes[2]);
                tamanhos[partes[2]] = c[1].toLongLong();
            }
        }
        Janela w(imagem);
        Respondedor r;
        w.j.actMontarHDExecute();
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(r.Presos(), 0);
        const QStringList topo = TextosTopo(*w.arvore);
        QCOMPARE(topo.size(), 2);
        QVERIFY(topo[0].startsWith(u"+SAMPLE (2,0GB / "_qs));
        QVERIFY(topo[1].startsWith(u"+TINY (128MB / "_qs));
        const QStringList filhos = TextosFilhos(*w.Topo(0));
        // Compared as sets, because the manifest's order need not be the tree's.
        QCOMPARE(std::set<QString>(filhos.begin(), filhos.end()), pastasRaiz);
        w.Selecionar(Filho(w.Topo(0), u"many"_qs));
        const QStringList nomes = w.Arquivos();
        QCOMPARE(std::set<QString>(nomes.begin(), nomes.end()), arquivosMany);
        // A set hides duplicates, so the count is compared as well.
        QCOMPARE(nomes.size(), int(arquivosMany.size()));
        for (int i = 0; i < w.lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = w.lista->topLevelItem(i);
            // at() throws for an unknown name; the set comparison above has already shown that
            // each listed name has a size.
            QCOMPARE(item->text(1), QString::fromStdString(TextoTamanhoEntrada(tamanhos.at(item->text(0)))));
        }
        // a/b/c/empty, one level at each selection.
        QTreeWidgetItem* no = Filho(w.Topo(0), u"a"_qs);
        for (const QString& abaixo : {u"b"_qs, u"c"_qs, u"empty"_qs}) {
            w.Selecionar(no);
            // On a mismatch this returns from the test, so child(0) below is reached just when the
            // one expected child exists.
            QCOMPARE(TextosFilhos(*no), QStringList{abaixo});
            no = no->child(0);
        }
        w.Selecionar(no);
        QCOMPARE(no->childCount(), 0);
        QCOMPARE(w.lista->topLevelItemCount(), 0);
    }
};

TESSIVAR_TESTE_UI(TesteNavegacao)
#include "test_navegacao.moc"
