// The kind of a new partition in the create dialog, the name it will be stored under, and the
// grow dialog of the partition menu; checked on the disk through the core.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "texto/Numero.h"
#include "ui/TAplicacao.h"
#include "ui/TfrmPrincipal.h"
#include "ui/Tfrm_AumentarParticao.h"
#include "ui/Tfrm_CriarParticao.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::Tfrm_AumentarParticao;
using tessivar::ui::Tfrm_CriarParticao;

namespace {

// Picks the kind, types the name when one is given, keeps what the dialog showed, and presses Ok
// (or Cancelar) from the dialog's own event loop.
struct VistoNoDialogo {
    QString nomeInicial;  // the name field once the kind was picked
    QString nomeGravado;  // what the dialog says the disk will store
    QString tipo;         // the line on what the kind is for
};
Respondedor::Resposta PreencherTipo(int tipo, const QString* nome, VistoNoDialogo& visto, Botao botao) {
    return [=, &visto](QWidget* modal) {
        auto* d = qobject_cast<Tfrm_CriarParticao*>(modal);
        if (!d) return false;
        Objeto<QComboBox>(*d, "cmbTipo")->setCurrentIndex(tipo);
        auto* edit = Objeto<QLineEdit>(*d, "Edit1");
        visto.nomeInicial = edit->text();
        if (nome) edit->setText(*nome);
        visto.nomeGravado = Objeto<QLabel>(*d, "lblNomeGravado")->text();
        visto.tipo = Objeto<QLabel>(*d, "lblTipo")->text();
        QTimer::singleShot(0, Objeto<QPushButton>(*d, botao == Botao::Ok ? "btnOk" : "btnCancelar"),
                           &QPushButton::click);
        return true;
    };
}

// Raises the grow dialog's size by `passos` presses of the Up key, keeps what it showed and
// presses Ok.
struct VistoAoAumentar {
    QString particao, livre;
    bool okHabilitado = false;
};
Respondedor::Resposta PreencherAumento(int passos, VistoAoAumentar& visto) {
    return [=, &visto](QWidget* modal) {
        auto* d = qobject_cast<Tfrm_AumentarParticao*>(modal);
        if (!d) return false;
        auto* tam = Objeto<QSpinBox>(*d, "Tam");
        for (int i = 0; i < passos; ++i) QTest::keyClick(tam, Qt::Key_Up);
        visto.particao = Objeto<QLabel>(*d, "lblParticao")->text();
        visto.livre = Objeto<QLabel>(*d, "lblLivre")->text();
        auto* ok = Objeto<QPushButton>(*d, "btnOk");
        visto.okHabilitado = ok->isEnabled();
        QTimer::singleShot(0, visto.okHabilitado ? ok : Objeto<QPushButton>(*d, "btnCancelar"),
                           &QPushButton::click);
        return true;
    };
}

uint64_t TamanhoDe(const std::string& imagem, const std::string& nome) {
    auto d = Conteudo(imagem);
    Montagem m(*d);
    TParticao* p = m.hdd->ProcurarParticao(nome);
    return p ? p->TamanhoTotal() : 0;
}

}  // namespace

class TesteTamanho : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { ui::DefinirTituloAplicacao(u":: Tessivar"_qs); }

    // Each kind stores its name as the console's programs look for it; a kind's prefix fills an
    // empty name field.
    void criarDeCadaTipo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("do usuário") << 0 << u"PP.TEST"_qs << QString() << u"+PP.TEST"_qs;
        QTest::newRow("aplicativo") << 1 << u"PP.TEST"_qs << u"PP."_qs << u"PP.TEST"_qs;
        QTest::newRow("jogos de PS1") << 2 << QString() << u"__.POPS"_qs << u"__.POPS"_qs;
    }
    void criarDeCadaTipo() {
        QFETCH(int, tipo);
        QFETCH(QString, digitado);
        QFETCH(QString, inicial);
        QFETCH(QString, gravado);
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        VistoNoDialogo visto;
        Respondedor r(PreencherTipo(tipo, digitado.isEmpty() ? nullptr : &digitado, visto, Botao::Ok));
        r.botao = QMessageBox::Yes;
        Acao(w.j, "actCriaNovaParticao")->trigger();
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 1);  // the question only
        QCOMPARE(visto.nomeInicial, inicial);
        QCOMPARE(visto.nomeGravado, u"Nome no disco: %1"_qs.arg(gravado));
        QVERIFY(!visto.tipo.isEmpty());
        QCOMPARE(NomesParticoes(imagem), (QStringList{u"+DADOS"_qs, u"+VAZIA"_qs, gravado}));
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    // Before anything is created the dialog says what the disk would store: a long name shortened
    // at a character boundary, or why a name cannot be stored.
    void nomeQueSeraGravado_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("longo") << 0 << QString(29, u'a') + u"é"_qs
                               << u"Nome no disco: +%1 (encurtado para os 31 bytes que o console guarda)"_qs
                                      .arg(QString(29, u'a'));
        QTest::newRow("barra") << 0 << u"A/B"_qs << u"Este nome não pode ser gravado: o nome tem \"/\""_qs;
        QTest::newRow("aplicativo sem PP.") << 1 << u"JOGO"_qs
                                            << u"Este nome não pode ser gravado: o nome de uma partição de "
                                               u"aplicativo começa com PP."_qs;
    }
    void nomeQueSeraGravado() {
        QFETCH(int, tipo);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        VistoNoDialogo visto;
        Respondedor r(PreencherTipo(tipo, &digitado, visto, Botao::Cancelar));
        Acao(w.j, "actCriaNovaParticao")->trigger();
        QCOMPARE(r.Presos(), 0);
        QVERIFY2(visto.nomeGravado.startsWith(mostrado), qPrintable(visto.nomeGravado));
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // Partição > Aumentar partição: the free space shown, the question asked as creating asks it,
    // and, answered Yes, the partition grown by the size chosen, the other one's files untouched.
    void aumentar_data() {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }
    void aumentar() {
        QFETCH(bool, sim);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        const auto dados = ArvoreDe(imagem, "+DADOS");
        QVERIFY(dados);
        JanelaMontada w(imagem, 1);
        VistoAoAumentar visto;
        Respondedor r(PreencherAumento(1, visto));
        r.botao = sim ? QMessageBox::Yes : QMessageBox::No;
        Acao(w.j, "actAumentarParticao")->trigger();
        QCOMPARE(r.Presos(), 0);
        QVERIFY(visto.okHabilitado);
        QVERIFY2(visto.particao.startsWith(u"Partição: +VAZIA (128MB"_qs), qPrintable(visto.particao));
        // 8 GiB, less __mbr and the two partitions' 384 MiB: all of it can go to the partition.
        QCOMPARE(visto.livre, u"Espaço livre no disco: %1 MB. A partição pode crescer até %1 MB."_qs.arg(
                                  Q(FormatarN(7680, 0))));
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"Confirmação"_qs);
        QCOMPARE(r.Caixas()[0].texto, u"Confirma o aumento da partição +VAZIA em 256 MB ?"_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Question);
        if (!sim) {
            QVERIFY(Conteudo(imagem)->IgualA(*antes));
            return;
        }
        QCOMPARE(TamanhoDe(imagem, "+VAZIA"), uint64_t{384} << 20);
        const auto depois = ArvoreDe(imagem, "+DADOS");
        QVERIFY(depois && *depois == *dados);
        QCOMPARE(ProblemasDe(imagem), QString());
        // The reload shows it at its new size.
        QVERIFY2(TextosTopo(*w.arvore)[1].startsWith(u"+VAZIA (384MB"_qs),
                 qPrintable(TextosTopo(*w.arvore)[1]));
    }
};

QTEST_MAIN(TesteTamanho)
#include "test_tamanho.moc"
