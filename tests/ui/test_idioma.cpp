// The window's language: chosen from the desktop's locale (the test runs once with LANG=pt_BR.UTF-8
// and once with LANG=en_US.UTF-8, TESSIVAR_IDIOMA_ESPERADO naming the language each must give),
// from --lang, or from the choice kept by the menu; and then the whole window speaks it: its
// menus, its questions with Qt's own buttons, the create-partition dialog, numbers and dates,
// the PC panel and the file dialogs.
#include <QAbstractProxyModel>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "tests/ui/ApoioUi.h"
#include "texto/Idioma.h"
#include "ui/AreaPc.h"
#include "ui/Dialogos.h"
#include "ui/Idiomas.h"
#include "ui/ListaArquivos.h"
#include "ui/Preferencias.h"
#include "ui/Programa.h"
#include "ui/TfrmSplash.h"
#include "ui/Tfrm_CriarParticao.h"

using namespace tessivar;
using namespace tessivar::teste;
using namespace tessivar::ui;

namespace {

// What each language shows, by the window's object names.
struct Esperado {
    QStringList menus;
    QString excluir;  // the delete question's title
    QString sim, nao;
    QString criarTitulo, criarNome, criarGb;
    QString tamanho9000;  // "ação.bin" in the file list
    QRegularExpression data;
    QString colunaTipo, tipoPasta, tipoJpeg;
    int abaInicial;
    QString continuar;
};

const Esperado& De(Idioma idioma) {
    static const Esperado pt{{u"&Arquivo"_qs, u"&Editar"_qs, u"&HDD"_qs, u"&Partição"_qs, u"&Ferramentas"_qs},
                             u"Excluir"_qs,
                             u"&Sim"_qs,
                             u"&Não"_qs,
                             u"Criar Partição"_qs,
                             u"Nome:"_qs,
                             u"Tamanho(GB): 0,125"_qs,
                             u"8,79KB"_qs,
                             QRegularExpression(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"_qs),
                             u"Tipo"_qs,
                             u"Pasta"_qs,
                             u"Imagem JPEG"_qs,
                             0,
                             u"Continuar"_qs};
    static const Esperado en{{u"&File"_qs, u"&Edit"_qs, u"&Disk"_qs, u"&Partition"_qs, u"&Tools"_qs},
                             u"Delete"_qs,
                             u"&Yes"_qs,
                             u"&No"_qs,
                             u"Create Partition"_qs,
                             u"Name:"_qs,
                             u"Size (GB): 0.125"_qs,
                             u"8.79KB"_qs,
                             QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"_qs),
                             u"Type"_qs,
                             u"Folder"_qs,
                             u"JPEG image"_qs,
                             1,
                             u"Continue"_qs};
    return idioma == Idioma::Portugues ? pt : en;
}

Idioma Outro(Idioma idioma) {
    return idioma == Idioma::Portugues ? Idioma::Ingles : Idioma::Portugues;
}

QString CodigoLang(Idioma idioma) {
    return idioma == Idioma::Portugues ? u"pt"_qs : u"en"_qs;
}

QStringList TitulosMenus(const TfrmPrincipal& j) {
    QStringList t;
    for (QAction* a : j.menuBar()->actions()) t << a->text();
    return t;
}

// A PC folder holding a folder, a file of 9000 bytes and a picture.
QString PastaPc() {
    const QString pasta = Q(PastaDoTeste()) + u"/pc-idioma"_qs;
    QDir().mkpath(pasta + u"/sub"_qs);
    QFile(pasta + u"/foto.jpg"_qs).open(QIODevice::WriteOnly);
    QFile::copy(Q(ArquivoPc("nove-mil.bin", 9000)), pasta + u"/nove-mil.bin"_qs);
    return pasta;
}

}  // namespace

class TesteIdioma : public QObject {
    Q_OBJECT
    Idioma esperado_ = Idioma::Portugues;

  private Q_SLOTS:
    void initTestCase() {
        const QByteArray codigo = qgetenv("TESSIVAR_IDIOMA_ESPERADO");
        QVERIFY2(codigo == "pt" || codigo == "en", "TESSIVAR_IDIOMA_ESPERADO must be pt or en");
        esperado_ = codigo == "pt" ? Idioma::Portugues : Idioma::Ingles;
    }
    void init() {
        GuardarIdiomaEscolhido(std::nullopt);
        QVERIFY(!InstalarIdiomaInicial({u"tessivar"_qs}));
    }

    void oAmbienteEscolheOIdioma() {
        QCOMPARE(IdiomaAtual(), esperado_);
        const Esperado& e = De(esperado_);
        JanelaMontada m(ImagemComArquivos());
        QCOMPARE(TitulosMenus(m.j), e.menus);

        // Qt's own buttons speak the language too.
        m.SelecionarArquivos({2});
        {
            Respondedor r;
            m.j.actExcluirExecute();
            QCOMPARE(r.Caixas().size(), 1);
            QCOMPARE(r.Caixas()[0].titulo, e.excluir);
            QVERIFY2(r.Caixas()[0].botoes.contains(e.sim) && r.Caixas()[0].botoes.contains(e.nao),
                     qPrintable(r.Caixas()[0].botoes.join(u'|')));
        }

        // The list's sizes and dates.
        const int acao = static_cast<int>(m.Arquivos().indexOf(u"ação.bin"_qs));
        QVERIFY(acao >= 0);
        QTreeWidgetItem* item = m.lista->topLevelItem(acao);
        QCOMPARE(item->text(kColunaTamanho), e.tamanho9000);
        QVERIFY2(e.data.match(item->text(kColunaModificacao)).hasMatch(),
                 qPrintable(item->text(kColunaModificacao)));

        // The create-partition dialog.
        QString titulo, nome, gb;
        Respondedor r([&](QWidget* modal) {
            auto* d = qobject_cast<Tfrm_CriarParticao*>(modal);
            if (!d) return false;
            titulo = d->windowTitle();
            nome = Objeto<QLabel>(*d, "Label2")->text();
            gb = Objeto<QLabel>(*d, "TamGB")->text();
            d->reject();
            return true;
        });
        m.j.actCriaNovaParticaoExecute();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(titulo, e.criarTitulo);
        QCOMPARE(nome, e.criarNome);
        QCOMPARE(gb, e.criarGb);
    }

    // Qt's file model would name a folder "Folder" and write dates its own way; the PC panel and
    // the file dialogs speak the window's language.
    void pcEDialogosDeArquivo() {
        const Esperado& e = De(esperado_);
        const QString pasta = PastaPc();
        TAreaPc area;
        area.SelecionarPasta(pasta);
        const QAbstractItemModel* pastas = area.Pastas()->model();
        QCOMPARE(pastas->headerData(2, Qt::Horizontal).toString(), e.colunaTipo);
        const auto* modelo = qobject_cast<const QFileSystemModel*>(pastas);
        QVERIFY(modelo);
        QTRY_COMPARE(modelo->index(pasta + u"/sub"_qs, 2).data().toString(), e.tipoPasta);
        const auto* lista = qobject_cast<const QAbstractProxyModel*>(area.Arquivos()->model());
        QVERIFY(lista);
        QCOMPARE(lista->headerData(2, Qt::Horizontal).toString(), e.colunaTipo);
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(lista->sourceModel());
        QTRY_COMPARE(lista->mapFromSource(arquivos->index(pasta + u"/foto.jpg"_qs, 2)).data().toString(),
                     e.tipoJpeg);

        QString tamanho, data;
        Respondedor r([&](QWidget* modal) {
            auto* d = qobject_cast<QFileDialog*>(modal);
            if (!d || !d->proxyModel()) return false;
            const auto* origem = qobject_cast<const QFileSystemModel*>(d->proxyModel()->sourceModel());
            const QModelIndex i = origem->index(pasta + u"/nove-mil.bin"_qs, 1);
            tamanho = d->proxyModel()->mapFromSource(i).data().toString();
            data = d->proxyModel()->mapFromSource(i.siblingAtColumn(3)).data().toString();
            if (tamanho.isEmpty() || data.isEmpty()) return false;  // not listed yet: looked at again
            d->reject();
            return true;
        });
        QVERIFY(EscolherImagem(nullptr, pasta).isEmpty());
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(tamanho, e.tamanho9000);
        QVERIFY2(e.data.match(data).hasMatch(), qPrintable(data));
    }

    // The start window holds both texts; it opens on the tab of the language.
    void janelaInicialAbreNaAbaDoIdioma() {
        TfrmSplash s;
        QCOMPARE(Objeto<QTabWidget>(s, "PageControl1")->currentIndex(), De(esperado_).abaInicial);
        QCOMPARE(Objeto<QPushButton>(s, "Button1")->text(), De(esperado_).continuar);
    }

    void langVemAntesDoAmbiente() {
        const Idioma outro = Outro(esperado_);
        QVERIFY(!InstalarIdiomaInicial({u"tessivar"_qs, u"--lang"_qs, CodigoLang(outro)}));
        QCOMPARE(IdiomaAtual(), outro);
        TfrmPrincipal j(OpcoesSemDiscos());
        QCOMPARE(TitulosMenus(j), De(outro).menus);
        QVERIFY(!InstalarIdiomaInicial({u"tessivar"_qs, u"--lang="_qs + CodigoLang(esperado_)}));
        QCOMPARE(IdiomaAtual(), esperado_);
    }

    void langDesconhecidoEncerraSemJanela() {
        Respondedor r;
        QCOMPARE(Iniciar(static_cast<TAplicacao&>(*qApp), {u"tessivar"_qs, u"--lang"_qs, u"fr"_qs}), 2);
        QCOMPARE(r.Caixas().size() + r.Outros(), 0);
    }

    // The menu's choice is kept and wins over the desktop at the next start; "Seguir o sistema"
    // gives the desktop back. A choice that changes the language says when it takes effect.
    void escolhaDoMenuFicaGuardada() {
        const Idioma outro = Outro(esperado_);
        TfrmPrincipal j(OpcoesSemDiscos());
        QVERIFY(Acao(j, "actIdiomaSistema")->isChecked());
        {
            Respondedor r;
            Acao(j, outro == Idioma::Ingles ? "actIdiomaIngles" : "actIdiomaPortugues")->trigger();
            QCOMPARE(r.Caixas().size(), 1);
        }
        QCOMPARE(IdiomaEscolhido(), std::optional<Idioma>(outro));
        QVERIFY(!InstalarIdiomaInicial({u"tessivar"_qs}));
        QCOMPARE(IdiomaAtual(), outro);
        {
            TfrmPrincipal outra(OpcoesSemDiscos());
            QVERIFY(
                Acao(outra, outro == Idioma::Ingles ? "actIdiomaIngles" : "actIdiomaPortugues")->isChecked());
            QCOMPARE(TitulosMenus(outra), De(outro).menus);
            Respondedor r;
            Acao(outra, "actIdiomaSistema")->trigger();
            QCOMPARE(r.Caixas().size(), 1);
        }
        QCOMPARE(IdiomaEscolhido(), std::nullopt);
        QVERIFY(!InstalarIdiomaInicial({u"tessivar"_qs}));
        QCOMPARE(IdiomaAtual(), esperado_);
    }
};

int main(int argc, char** argv) {
    TAplicacao aplicacao(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QFile::decodeName((PastaDoTeste() + "/config").c_str()));
    TesteIdioma teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "test_idioma.moc"
