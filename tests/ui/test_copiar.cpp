// Copying files out of the PS2 disk: "Copiar para..." with its folder dialog, and dropping files
// of the PS2 list on the PC file list.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "ui/AreaPc.h"
#include "ui/BarraProgresso.h"
#include "ui/TfrmConflito.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmProgresso.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::TAreaPc;
using tessivar::ui::TfrmPrincipal;

namespace {

struct ArquivoTeste {
    const char* nome;
    size_t bytes;
};
// The root of +DADOS, in folder order: an empty file, one of less than a zone, one of three zones
// and a little, one with a name outside ASCII.
// In the list's order (by name), which is also the order they are added in.
constexpr ArquivoTeste kArquivos[] = {
    {"ação.dat", 9000}, {"grande.bin", 3 * 8192 + 5}, {"leia-me.txt", 100}, {"zero.bin", 0}};

// With `renomear`, the second file's record is given that name behind the folder's back (a
// name no PC folder can hold, as a disk written elsewhere may have).
std::string ImagemParaCopiar(const std::string& renomear = {}) {
    auto d = DiscoFormatado(512ull << 20, {{"+DADOS", k128MiB, {}}});
    {
        Montagem m(*d);
        TPasta& raiz = *m.Particao("+DADOS")->Raiz();
        for (const ArquivoTeste& a : kArquivos)
            if (!AdicionarArquivo(raiz, ArquivoPc(a.nome, a.bytes))) std::abort();
        if (!renomear.empty()) {
            raiz.Procurar(kArquivos[1].nome)->Nome = renomear;
            if (!raiz.GravarEntradas()) std::abort();
        }
    }
    static int n = 0;
    return Salvar(*d, "copiar" + std::to_string(++n) + ".img");
}

QByteArray BytesEsperados(size_t bytes) {
    const auto b = BytesAleatorios(bytes, static_cast<uint32_t>(bytes));
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Every file of a PC folder with its content.
QMap<QString, QByteArray> ArquivosEm(const QString& pasta) {
    QMap<QString, QByteArray> m;
    for (const QFileInfo& i : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(i.filePath());
        if (f.open(QIODevice::ReadOnly)) m[i.fileName()] = f.readAll();
    }
    return m;
}

QMap<QString, QByteArray> Esperados(std::initializer_list<int> indices) {
    QMap<QString, QByteArray> m;
    for (int i : indices) m[QString::fromUtf8(kArquivos[i].nome)] = BytesEsperados(kArquivos[i].bytes);
    return m;
}

QString NovaPasta(const QString& nome) {
    const QString p = QString::fromStdString(PastaDoTeste()) + u"/"_qs + nome;
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    return p;
}

// The main window on an image, mounted, with +DADOS's root listed.
struct Janela : JanelaMontada {
    explicit Janela(const std::string& imagem) : JanelaMontada(imagem) {
        area = Objeto<TAreaPc>(j, "AreaPc");
        prog = Objeto<QProgressBar>(j, "Prog");
    }
    void Selecionar(std::initializer_list<int> indices) { SelecionarArquivos(indices); }
    // What a drag of the list's selected items carries.
    std::unique_ptr<QMimeData> Arrasto() const {
        return std::unique_ptr<QMimeData>(
            lista->model()->mimeData(lista->selectionModel()->selectedIndexes()));
    }
    TAreaPc* area;
    QProgressBar* prog;
};

}  // namespace

class TesteCopiar : public QObject {
    Q_OBJECT
    std::string imagem_;

  private Q_SLOTS:
    void initTestCase() { imagem_ = ImagemParaCopiar(); }

    // One measure of a copy: whenever the window repaints during it, the gauge in the window
    // shows what the progress dialog's bar shows (the whole command, not the file).
    void oMedidorMostraOQueODialogoMostra() {
        const QString destino = NovaPasta(u"medidor"_qs);
        JanelaMontada w(imagem_, 0, ui::Ritmo::Continuo);
        w.SelecionarArquivos({1, 2, 3});
        auto* prog = Objeto<QProgressBar>(w.j, "Prog");
        auto* barra = Objeto<QProgressBar>(w.j.Progresso(), "barTotal");
        QList<QPair<int, int>> vistos;  // the gauge's thousandths and the dialog's
        QTimer olhar;
        connect(&olhar, &QTimer::timeout, this, [&] {
            if (w.j.Copiando() && prog->maximum() > 0)
                vistos.append({prog->value() * 1000 / prog->maximum(), barra->value()});
        });
        olhar.start(0);
        w.j.CopiarSelecionados(destino);
        olhar.stop();
        QVERIFY(vistos.size() >= 3);
        for (const auto& [medidor, dialogo] : vistos) QCOMPARE(medidor, dialogo);
        QVERIFY(vistos.last().second > vistos.first().second);
    }

    void copiarParaAPastaEscolhida() {
        const QString destino = NovaPasta(u"destino"_qs);
        const auto antes = Conteudo(imagem_);
        Janela w(imagem_);
        QCOMPARE(w.lista->topLevelItemCount(), 4);
        w.Selecionar({0, 1, 3});
        QString titulo;
        QFileDialog::FileMode modo = QFileDialog::AnyFile;
        const auto escolher = EscolherArquivo(destino);
        Respondedor r([&](QWidget* modal) {
            if (auto* d = qobject_cast<QFileDialog*>(modal)) {
                titulo = d->windowTitle();
                modo = d->fileMode();
            }
            return escolher(modal);
        });
        ContaExibicoes medidor(w.prog);
        Acao(w.j, "actCopiarPara")->trigger();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(titulo, u"Copiar para a pasta..."_qs);
        QCOMPARE(modo, QFileDialog::Directory);
        QCOMPARE(ArquivosEm(destino), Esperados({0, 1, 3}));
        // The gauge was shown for the copy, and is hidden again; the last file (of 0 bytes)
        // counted no zone.
        QCOMPARE(medidor.vezes, 1);
        QCOMPARE(w.j.Medidor().Maximo(), 0);
        QVERIFY(w.prog->isHidden());
        QCOMPARE(w.prog->value(), 0);
        QVERIFY(!w.j.Copiando());
        QVERIFY(Acao(w.j, "actCopiarPara")->isEnabled());
        // Reading leaves the disk as it was.
        QVERIFY(Conteudo(imagem_)->IgualA(*antes));
    }

    void maximoDoMedidorPorArquivo_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("maximo");
        QTest::newRow("9000 bytes") << 0 << 1;
        QTest::newRow("3 zonas e 5 bytes") << 1 << 3;
        QTest::newRow("100 bytes") << 2 << 0;
        QTest::newRow("0 bytes") << 3 << 0;
    }
    void maximoDoMedidorPorArquivo() {
        QFETCH(int, indice);
        QFETCH(int, maximo);
        const QString destino = NovaPasta(u"medidor"_qs);
        Janela w(imagem_);
        w.Selecionar({indice});
        w.j.CopiarSelecionados(destino);
        QCOMPARE(w.j.Medidor().Maximo(), maximo);
        const QMap<QString, QByteArray> copiados = ArquivosEm(destino);
        QCOMPARE(copiados, Esperados({indice}));
        QCOMPARE(copiados.first().size(), qsizetype(kArquivos[indice].bytes));
    }

    void semSelecaoNaoAbreODialogo() {
        const QString destino = NovaPasta(u"nada"_qs);
        Janela w(imagem_);
        w.lista->clearSelection();
        Respondedor r(EscolherArquivo(destino));
        ContaExibicoes medidor(w.prog);
        Acao(w.j, "actCopiarPara")->trigger();
        QCOMPARE(r.Outros(), 0);
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(medidor.vezes, 0);
        QVERIFY(ArquivosEm(destino).isEmpty());
    }

    void dialogoCanceladoNaoCopia() {
        Janela w(imagem_);
        w.Selecionar({1});
        Respondedor r(EscolherArquivo(QString()));
        ContaExibicoes medidor(w.prog);
        Acao(w.j, "actCopiarPara")->trigger();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(r.Presos(), 0);
        // The copy never started: the gauge was not even shown.
        QCOMPARE(medidor.vezes, 0);
        QVERIFY(w.prog->isHidden());
    }

    // A drop copies every selected file into the folder selected in the PC tree.
    void soltarNaListaDoPcCopiaOsSelecionados() {
        const QString destino = NovaPasta(u"soltar"_qs);
        Janela w(imagem_);
        w.Selecionar({1, 3});
        w.area->SelecionarPasta(destino);
        QCOMPARE(w.area->PastaSelecionada(), destino);
        const auto dados = w.Arrasto();
        Respondedor r;
        const Soltura s = Arrastar(w.area->Arquivos()->viewport(), *dados);
        QVERIFY(s.entrar && s.mover && s.soltar);
        // A copy: the list keeps its items, and offers no other action to any target.
        QCOMPARE(s.acao, Qt::CopyAction);
        QCOMPARE(w.lista->model()->supportedDragActions(), Qt::CopyAction);
        QTRY_COMPARE(ArquivosEm(destino), Esperados({1, 3}));
        QTRY_VERIFY(!w.j.Copiando());
        QCOMPARE(w.lista->topLevelItemCount(), 4);
        QCOMPARE(r.Caixas().size(), 0);
    }

    // A PC file of an entry's name, edited on the PC: the copy asks, showing both, and the answer
    // decides; Pular is the default, so nothing is lost by Enter. A drop asks the same.
    void copiarSobreArquivoDoPc_data() {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("soltar");
        QTest::addColumn<QStringList>("nomes");  // in the PC folder, after
        QTest::addColumn<bool>("pcIntacto");     // leia-me.txt keeps the PC's bytes
        QTest::addColumn<QString>("resultado");
        QTest::newRow("Substituir") << u"btnSubstituir"_qs << false << QStringList{u"leia-me.txt"_qs} << false
                                    << u"1 de 1 arquivo copiado para %1"_qs;
        QTest::newRow("Manter os dois")
            << u"btnManterOsDois"_qs << false << QStringList{u"leia-me (2).txt"_qs, u"leia-me.txt"_qs} << true
            << u"1 de 1 arquivo copiado para %1"_qs;
        QTest::newRow("Pular") << u"btnPular"_qs << false << QStringList{u"leia-me.txt"_qs} << true
                               << u"0 de 1 arquivo copiado para %1, 1 pulado"_qs;
        QTest::newRow("Pular numa soltura") << u"btnPular"_qs << true << QStringList{u"leia-me.txt"_qs}
                                            << true << u"0 de 1 arquivo copiado para %1, 1 pulado"_qs;
    }
    void copiarSobreArquivoDoPc() {
        QFETCH(QString, botao);
        QFETCH(bool, soltar);
        QFETCH(QStringList, nomes);
        QFETCH(bool, pcIntacto);
        QFETCH(QString, resultado);
        const QString destino = NovaPasta(u"sobre"_qs);
        const QByteArray doPc("editado no PC!!!");  // 16 bytes, newer than the disk's copy
        {
            QFile f(destino + u"/leia-me.txt"_qs);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(doPc);
        }
        Janela w(imagem_);
        w.Selecionar({2});  // leia-me.txt, 100 bytes
        QStringList perguntas, lados;
        const auto responder = ResponderConflito(botao, false, perguntas);
        Respondedor r([&](QWidget* modal) {
            if (auto* d = qobject_cast<ui::TfrmConflito*>(modal); d && lados.isEmpty())
                for (const char* n : {"lblTamanhoExistente", "lblTamanhoNovo", "lblExistente", "lblNovo"})
                    lados << Objeto<QLabel>(*d, n)->text();
            return responder(modal);
        });
        if (soltar) {
            w.area->SelecionarPasta(destino);
            const auto dados = w.Arrasto();
            QVERIFY(Arrastar(w.area->Arquivos()->viewport(), *dados).soltar);
            QTRY_COMPARE(perguntas.size(), 1);
            QTRY_VERIFY(!w.j.Copiando());
        } else {
            w.j.CopiarSelecionados(destino);
        }
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(perguntas.size(), 1);
        QVERIFY2(perguntas[0].contains(u"leia-me.txt"_qs), qPrintable(perguntas[0]));
        QCOMPARE(lados,
                 (QStringList{u"0,02KB"_qs, u"0,10KB"_qs, u"Existente (no PC):"_qs, u"Novo (do disco):"_qs}));
        QCOMPARE(ArquivosEm(destino).keys(), nomes);
        const QMap<QString, QByteArray> pc = ArquivosEm(destino);
        QCOMPARE(pc.value(u"leia-me.txt"_qs), pcIntacto ? doPc : BytesEsperados(100));
        if (nomes.size() == 2) QCOMPARE(pc.value(u"leia-me (2).txt"_qs), BytesEsperados(100));
        QCOMPARE(Objeto<QLabel>(w.j, "lblResultado")->text(),
                 resultado.arg(QDir::toNativeSeparators(destino)));
    }

    // "Aplicar a todos": the first answer holds for the rest of the copy, one question.
    void copiarSobreVariosAplicarATodos_data() {
        QTest::addColumn<bool>("todos");
        QTest::newRow("marcado") << true;
        QTest::newRow("desmarcado") << false;
    }
    void copiarSobreVariosAplicarATodos() {
        QFETCH(bool, todos);
        const QString destino = NovaPasta(u"todos"_qs);
        for (const char* nome : {"grande.bin", "leia-me.txt"}) {
            QFile f(destino + u"/"_qs + QString::fromUtf8(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("velho");
        }
        Janela w(imagem_);
        w.Selecionar({0, 1, 2});  // ação.dat is new; the other two are there
        QStringList perguntas;
        Respondedor r(ResponderConflito(u"btnSubstituir"_qs, todos, perguntas));
        w.j.CopiarSelecionados(destino);
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(perguntas.size(), todos ? 1 : 2);
        QCOMPARE(ArquivosEm(destino), Esperados({0, 1, 2}));
    }

    // A PS2 name that would leave the chosen folder is refused with a message for that file;
    // the others are copied.
    void nomeQueSairiaDaPastaERecusado() {
        const std::string imagem = ImagemParaCopiar("..");
        const QString destino = NovaPasta(u"fora"_qs + u"/dentro"_qs);
        Janela w(imagem);
        QCOMPARE(TextosColuna(*w.lista, 0),
                 (QStringList{u".."_qs, u"ação.dat"_qs, u"leia-me.txt"_qs, u"zero.bin"_qs}));
        w.Selecionar({0, 1, 2, 3});
        Respondedor r;
        w.j.CopiarSelecionados(destino);
        // ".." is refused, the others copied (kArquivos[1] became "..").
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Critical);
        QVERIFY2(r.Caixas()[0].texto.contains(u"\"..\""_qs), qPrintable(r.Caixas()[0].texto));
        QCOMPARE(ArquivosEm(destino), Esperados({0, 2, 3}));
        // Nothing was written into the folder above.
        QCOMPARE(QDir(destino + u"/.."_qs).entryList(QDir::Files), QStringList{});
    }

    void soltarRecusado_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("pasta que não existe mais") << u"removida"_qs;
        QTest::newRow("nenhuma pasta do PC") << u"sem pasta"_qs;
        QTest::newRow("arquivos do PC") << u"do PC"_qs;
        QTest::newRow("texto") << u"texto"_qs;
    }
    void soltarRecusado() {
        QFETCH(QString, caso);
        const QString destino = NovaPasta(u"recusa"_qs);
        const auto antes = Conteudo(imagem_);
        Janela w(imagem_);
        w.Selecionar({0, 1, 2, 3});
        w.area->SelecionarPasta(destino);
        std::unique_ptr<QMimeData> dados = w.Arrasto();
        if (caso == u"removida"_qs) QDir(destino).removeRecursively();
        if (caso == u"sem pasta"_qs) w.area->Pastas()->setCurrentIndex(QModelIndex());
        if (caso == u"do PC"_qs) {
            dados = std::make_unique<QMimeData>();
            dados->setUrls({QUrl::fromLocalFile(QString::fromStdString(ArquivoPc("pc.txt", 10)))});
        }
        if (caso == u"texto"_qs) {
            dados = std::make_unique<QMimeData>();
            dados->setText(u"leia-me.txt"_qs);
        }
        Respondedor r;
        const Soltura s = Arrastar(w.area->Arquivos()->viewport(), *dados);
        QVERIFY(!s.entrar && !s.mover && !s.soltar);
        Escoar();
        QVERIFY(!w.j.Copiando());
        QVERIFY(ArquivosEm(destino).isEmpty());
        QVERIFY(!QFileInfo::exists(destino + u"/leia-me.txt"_qs));
        QCOMPARE(r.Caixas().size(), 0);
        QVERIFY(Conteudo(imagem_)->IgualA(*antes));
    }
};

TESSIVAR_TESTE_UI(TesteCopiar)
#include "test_copiar.moc"
