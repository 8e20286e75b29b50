// The progress of a whole copy command and its "Cancelar": the dialog's counts while files go in
// or out, and a cancel in the middle of a large file, which stops at once, keeps every file
// copied before it and leaves nothing partial on either side.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "ui/ContagemCopia.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmProgresso.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::TfrmProgresso;

namespace {

constexpr size_t kGrande = 8u << 20;  // eight transfers of 1 MiB

QString PastaNova(const QString& nome) {
    const QString p = Q(PastaDoTeste()) + u"/"_qs + nome;
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    return p;
}

// What the progress dialog showed when the cancel was pressed.
struct Visto {
    QString arquivo, arquivos, bytes;
    int barra = -1;
    bool visivel = false;
};

// Presses "Cancelar" of the progress dialog once its count has reached the second file and a
// MiB of it; notes what the dialog showed then.
class Cancelador : public QObject {
  public:
    explicit Cancelador(TfrmProgresso& d) : d_(d) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            const ui::ContagemCopia& c = d_.Contagem();
            if (feito || !d_.isVisible() || c.ArquivosFeitos() < 1 ||
                c.BytesFeitos() < c.ArquivosFeitos() + (1u << 20))
                return;
            feito = true;
            visto = {Objeto<QLabel>(d_, "lblArquivo")->text(), Objeto<QLabel>(d_, "lblArquivos")->text(),
                     Objeto<QLabel>(d_, "lblBytes")->text(), Objeto<QProgressBar>(d_, "barTotal")->value(),
                     true};
            Objeto<QPushButton>(d_, "btnCancelar")->click();
        });
        timer_.start(0);
    }
    bool feito = false;
    Visto visto;

  private:
    TfrmProgresso& d_;
    QTimer timer_;
};

// An image whose +DADOS holds "pequeno.bin" (5000 bytes), "grande.bin" (8 MiB), "depois.bin".
std::string ImagemComGrande() {
    auto d = DiscoFormatado(1ull << 30, {{"+DADOS", k128MiB, {}}});
    {
        Montagem m(*d);
        TPasta& raiz = *m.Particao("+DADOS")->Raiz();
        for (const auto& [nome, bytes] : {std::pair<const char*, size_t>{"pequeno.bin", 5000},
                                          {"grande.bin", kGrande},
                                          {"depois.bin", 300}})
            if (!AdicionarArquivo(raiz, ArquivoPc(nome, bytes))) std::abort();
    }
    static int n = 0;
    return Salvar(*d, "grande" + std::to_string(++n) + ".img");
}

QStringList NomesEm(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

class TesteCancelar : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { ui::DefinirTituloAplicacao(u":: Tessivar"_qs); }

    void contagem() {
        ui::ContagemCopia c;
        c.Iniciar(3, 1000);
        QVERIFY(!c.Velocidade(10.0));
        c.NovoArquivo("a", 600);
        c.Avancar(512);
        c.Avancar(512);  // no more than the file holds
        QCOMPARE(c.BytesFeitos(), uint64_t{600});
        c.ConcluirArquivo();
        QCOMPARE(c.ArquivosFeitos(), uint64_t{1});
        c.NovoArquivo("b", 100);
        c.ConcluirArquivo();
        QCOMPARE(c.BytesFeitos(), uint64_t{700});
        QCOMPARE(*c.Velocidade(2.0), 350.0);
        QCOMPARE(*c.Restante(2.0), 300.0 / 350.0);
        QVERIFY(!c.Velocidade(0.05));  // too soon to say
        QCOMPARE(ui::TextoDuracao(65), std::string("1:05"));
        QCOMPARE(ui::TextoDuracao(3725), std::string("1:02:05"));
    }

    // Copying in (chosen in the dialog, or dropped) cancelled in the middle of the large file:
    // the file before it is on the disk, the large one and the one after are not, the disk is
    // sound, and no error is shown.
    void cancelarAoAdicionar_data() {
        QTest::addColumn<bool>("soltar");
        QTest::newRow("Adicionar arquivo") << false;
        QTest::newRow("soltos na lista") << true;
    }
    void cancelarAoAdicionar() {
        QFETCH(bool, soltar);
        const std::string imagem = ImagemParaEditar();
        const QString pc = PastaNova(u"entrada"_qs);
        const QStringList arquivos{pc + u"/a.bin"_qs, pc + u"/b-grande.bin"_qs, pc + u"/c.bin"_qs};
        QVERIFY(QFile::copy(Q(ArquivoPc("a.bin", 20000)), arquivos[0]));
        QVERIFY(QFile::copy(Q(ArquivoPc("b-grande.bin", kGrande)), arquivos[1]));
        QVERIFY(QFile::copy(Q(ArquivoPc("c.bin", 10)), arquivos[2]));
        JanelaMontada w(imagem, 1, ui::Ritmo::Continuo);
        Cancelador cancelar(w.j.Progresso());
        auto r = std::make_unique<Respondedor>(EscolherArquivos(arquivos));
        if (soltar) {
            QMimeData dados;
            dados.setUrls({QUrl::fromLocalFile(arquivos[0]), QUrl::fromLocalFile(arquivos[1]),
                           QUrl::fromLocalFile(arquivos[2])});
            QVERIFY(Arrastar(w.lista->viewport(), dados).soltar);
        } else {
            Acao(w.j, "actNovoArquivo")->trigger();
        }
        QTRY_VERIFY(cancelar.feito);
        QTRY_VERIFY(!w.j.Copiando());
        QCOMPARE(r->Caixas().size(), 0);
        r.reset();
        QCOMPARE(cancelar.visto.arquivo, u"Arquivo: b-grande.bin"_qs);
        QCOMPARE(cancelar.visto.arquivos, u"Arquivos: 1 de 3"_qs);
        QVERIFY2(cancelar.visto.bytes.endsWith(u" de 8,02MB"_qs), qPrintable(cancelar.visto.bytes));
        QVERIFY(cancelar.visto.barra > 0 && cancelar.visto.barra < 1000);
        QVERIFY(!w.j.Progresso().isVisible());
        QVERIFY(!w.j.HDD()->Interrompido());
        QCOMPARE(w.Arquivos(), QStringList{u"a.bin"_qs});
        auto arvore = ArvoreDe(imagem, "+VAZIA");
        QVERIFY(arvore);
        QCOMPARE(Descrever(*arvore),
                 Descrever(Arvore{{"/", No{'d', -1, {}}}, {"/a.bin", NoArquivoPc(20000)}}));
        QCOMPARE(ProblemasDe(imagem), QString());
        // The window goes on: the next add works.
        Respondedor r2(EscolherArquivo(arquivos[2]));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(w.Arquivos(), (QStringList{u"a.bin"_qs, u"c.bin"_qs}));
    }

    // Copying out cancelled in the middle of the large file, which was to replace a PC file of its
    // name: the file before it is on the PC, the PC file is untouched and no temporary file is
    // left.
    void cancelarAoCopiarParaOPc() {
        const std::string imagem = ImagemComGrande();
        const QString destino = PastaNova(u"saida"_qs);
        {
            QFile antigo(destino + u"/grande.bin"_qs);
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write("antigo");
        }
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem, 0, ui::Ritmo::Continuo);
        // In the list's order, by name: the large one is the second copied.
        QCOMPARE(w.Arquivos(), (QStringList{u"depois.bin"_qs, u"grande.bin"_qs, u"pequeno.bin"_qs}));
        w.SelecionarArquivos({0, 1, 2});
        Cancelador cancelar(w.j.Progresso());
        QStringList perguntas;
        Respondedor r(ResponderConflito(u"btnSubstituir"_qs, false, perguntas));
        w.j.CopiarSelecionados(destino);
        QCOMPARE(perguntas.size(), 1);
        QVERIFY(cancelar.feito);
        QVERIFY(!w.j.Copiando());
        QCOMPARE(cancelar.visto.arquivo, u"Arquivo: grande.bin"_qs);
        QCOMPARE(cancelar.visto.arquivos, u"Arquivos: 1 de 3"_qs);
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(NomesEm(destino), (QStringList{u"depois.bin"_qs, u"grande.bin"_qs}));
        QFile antigo(destino + u"/grande.bin"_qs);
        QVERIFY(antigo.open(QIODevice::ReadOnly));
        QCOMPARE(antigo.readAll(), QByteArray("antigo"));
        QCOMPARE(QFileInfo(destino + u"/depois.bin"_qs).size(), 300);
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // Without a cancel the dialog counts the whole command and goes away at its end.
    void progressoDoComandoInteiro() {
        const std::string imagem = ImagemComGrande();
        const QString destino = PastaNova(u"inteiro"_qs);
        JanelaMontada w(imagem, 0, ui::Ritmo::Continuo);
        w.SelecionarArquivos({0, 1, 2});
        TfrmProgresso& d = w.j.Progresso();
        QStringList arquivos;
        QTimer olhar;
        connect(&olhar, &QTimer::timeout, this, [&] {
            if (!d.isVisible()) return;
            const QString t = Objeto<QLabel>(d, "lblArquivo")->text();
            if (arquivos.isEmpty() || arquivos.last() != t) arquivos << t;
        });
        olhar.start(0);
        w.j.CopiarSelecionados(destino);
        QCOMPARE(d.windowTitle(), u"Copiando para o PC"_qs);
        QCOMPARE(arquivos, (QStringList{u"Arquivo: depois.bin"_qs, u"Arquivo: grande.bin"_qs,
                                        u"Arquivo: pequeno.bin"_qs}));
        QCOMPARE(d.Contagem().ArquivosFeitos(), uint64_t{3});
        QCOMPARE(d.Contagem().BytesFeitos(), uint64_t{5000 + kGrande + 300});
        QCOMPARE(Objeto<QLabel>(d, "lblArquivos")->text(), u"Arquivos: 3 de 3"_qs);
        QVERIFY(!d.isVisible());
        QCOMPARE(QFileInfo(destino + u"/grande.bin"_qs).size(), qint64(kGrande));
    }
};

TESSIVAR_TESTE_UI(TesteCancelar)
#include "test_cancelar.moc"
