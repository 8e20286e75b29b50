// Adding PC files to a PS2 folder: "Adicionar arquivo" with the open dialog, and dropping PC
// files and folders on the PS2 file list; checked on the disk through the core.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "texto/TextosNucleo.h"
#include "ui/AreaPc.h"
#include "ui/BarraProgresso.h"
#include "ui/Preferencias.h"
#include "ui/TAplicacao.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::TAreaPc;

namespace {

// A PC file of that many bytes that takes no room (a hole), for files too large for a partition.
QString ArquivoEsparso(const QString& nome, qint64 bytes) {
    const QString caminho = Q(PastaDoTeste()) + u"/"_qs + nome;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(bytes))
        qFatal("não foi possível criar %s", qPrintable(caminho));
    return caminho;
}

// Answers the image dialog by noting the files it lists, once its listing has arrived with at
// least `minimo` of them, and cancelling it.
Respondedor::Resposta ListarECancelar(QStringList& nomes, int minimo) {
    return [&nomes, minimo](QWidget* modal) {
        auto* d = qobject_cast<QFileDialog*>(modal);
        if (!d) return false;
        auto* v = d->findChild<QListView*>(u"listView"_qs);
        if (!v || v->model()->rowCount(v->rootIndex()) < minimo) return false;  // not listed yet
        nomes.clear();
        for (int i = 0; i < v->model()->rowCount(v->rootIndex()); ++i)
            nomes << v->model()->index(i, 0, v->rootIndex()).data().toString();
        d->reject();
        return true;
    };
}

// A name in a PC folder that exists but cannot be opened as a file: a local socket.
// In a folder of its own: a file dialog that lists a socket refuses it when its name is typed.
QString Soquete(const QString& nome) {
    QDir().mkpath(Q(PastaDoTeste()) + u"/soquetes"_qs);
    const QString caminho = Q(PastaDoTeste()) + u"/soquetes/"_qs + nome;
    QFile::remove(caminho);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(caminho);
    std::memcpy(endereco.sun_path, bytes.constData(),
                std::min<size_t>(bytes.size(), sizeof endereco.sun_path - 1));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0 || ::bind(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) != 0)
        qFatal("bind");
    ::close(s);
    return caminho;
}

QStringList Ordenados(QStringList t) {
    t.sort();
    return t;
}

}  // namespace

class TesteAdicionar : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { ui::DefinirTituloAplicacao(u":: Tessivar"_qs); }

    void adicionarArquivos() {
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem, 1);
        QCOMPARE(w.lista->topLevelItemCount(), 0);
        const QString textoAntes = w.Topo(1)->text(0);
        auto* prog = Objeto<QProgressBar>(w.j, "Prog");
        ContaExibicoes medidor(prog);
        Respondedor r(EscolherArquivos({Q(ArquivoPc("novo1.bin", 5000)), Q(ArquivoPc("novo2.txt", 70000))}));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 0);
        // In the dialog's order; the list and the partition node show the disk as it is now.
        QCOMPARE(w.Arquivos(), (QStringList{u"novo1.bin"_qs, u"novo2.txt"_qs}));
        QCOMPARE(w.Topo(1)->text(0), TextoNo(imagem, "+VAZIA"));
        QVERIFY(w.Topo(1)->text(0) != textoAntes);
        auto arvore = ArvoreDe(imagem, "+VAZIA");
        QVERIFY(arvore);
        const Arvore esperada{
            {"/", No{'d', -1, {}}}, {"/novo1.bin", NoArquivoPc(5000)}, {"/novo2.txt", NoArquivoPc(70000)}};
        QCOMPARE(Descrever(*arvore), Descrever(esperada));
        QCOMPARE(ProblemasDe(imagem), QString());
        // The gauge counted the last file's sectors, and is hidden again.
        QCOMPARE(medidor.vezes, 1);
        QCOMPARE(w.j.Medidor().Maximo(), 70000 / 512);
        QVERIFY(prog->isHidden());
        QVERIFY(!w.j.Copiando());
    }

    // Files that need more room than the partition has: one question before anything is
    // written; "Copiar o que couber" adds, in order, those that fit, with no message per file,
    // and the status bar says how it went. The default answer copies nothing.
    void particaoCheiaUmaPerguntaECopiaOQueCabe_data() {
        QTest::addColumn<bool>("soltar");
        QTest::addColumn<bool>("copiar");
        QTest::newRow("pelo diálogo") << false << true;
        QTest::newRow("numa pasta solta") << true << true;
        QTest::newRow("não copiar nada") << false << false;
    }
    void particaoCheiaUmaPerguntaECopiaOQueCabe() {
        QFETCH(bool, soltar);
        QFETCH(bool, copiar);
        const std::string imagem = ImagemParaEditar();
        const QString pasta = Q(PastaDoTeste()) + u"/cheia"_qs;
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        // +VAZIA has about 127 MB free: of ten files of 20 MB, six fit.
        QStringList arquivos;
        for (int i = 0; i < 10; ++i) arquivos << ArquivoEsparso(u"cheia/f%1.bin"_qs.arg(i), 20ll << 20);
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem, 1);
        Respondedor r(EscolherArquivos(arquivos));
        if (copiar) r.nomeBotao = u"btnOQueCouber"_qs;
        if (soltar) {
            QMimeData dados;
            dados.setUrls({QUrl::fromLocalFile(pasta)});
            QVERIFY(Arrastar(w.lista->viewport(), dados).soltar);
            QTRY_VERIFY(r.Caixas().size() >= 1 && !w.j.Copiando());
            Escoar();
        } else {
            Acao(w.j, "actNovoArquivo")->trigger();
        }
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"Espaço insuficiente"_qs);
        QVERIFY2(r.Caixas()[0].texto.contains(u"+VAZIA"_qs), qPrintable(r.Caixas()[0].texto));
        if (!copiar) {
            QVERIFY(Conteudo(imagem)->IgualA(*antes));
            return;
        }
        const QStringList dentro = EntradasDe(imagem, "+VAZIA", soltar ? "/cheia" : "/");
        QVERIFY2(dentro.size() >= 5 && dentro.size() < 10, qPrintable(dentro.join(u' ')));
        for (int i = 0; i < dentro.size(); ++i) QCOMPARE(dentro[i], u"f%1.bin %2"_qs.arg(i).arg(20ll << 20));
        QCOMPARE(ProblemasDe(imagem), QString());
        const QString resultado = Objeto<QLabel>(w.j, "lblResultado")->text();
        QCOMPARE(resultado, u"%1 de 10 arquivos adicionados a +VAZIA, %2 não couberam"_qs.arg(dentro.size())
                                .arg(10 - dentro.size()));
    }

    // A file that cannot be opened ends the command there, under "ERRO"; what came before stays,
    // and the list and the node are refreshed all the same.
    void arquivoQueNaoAbreEncerra() {
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem, 1);
        const QString sumido = Soquete(u"soquete.bin"_qs);
        Respondedor r(
            EscolherArquivos({Q(ArquivoPc("antes.txt", 20)), sumido, Q(ArquivoPc("nunca.txt", 30))}));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Critical);
        QVERIFY2(r.Caixas()[0].texto.contains(sumido), qPrintable(r.Caixas()[0].texto));
        QCOMPARE(w.Arquivos(), QStringList{u"antes.txt"_qs});
        QCOMPARE(w.Topo(1)->text(0), TextoNo(imagem, "+VAZIA"));
        QCOMPARE(EntradasDe(imagem, "+VAZIA", "/"), QStringList{u"antes.txt 20"_qs});
        QVERIFY(!w.j.Copiando());
    }

    void canceladoNaoAdicionaNada() {
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        ContaExibicoes medidor(Objeto<QProgressBar>(w.j, "Prog"));
        Respondedor r(EscolherArquivo(QString()));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(medidor.vezes, 0);
        QCOMPARE(w.Arquivos().size(), 5);
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // Opening an image and adding files are two dialogs. The image dialog starts in the folder of
    // the last image and offers disk images first; the add dialog starts in the PC area's folder
    // and shows every file. Neither has anything chosen when it opens.
    void doisDialogosSemNadaEscolhido() {
        const std::string imagem = ImagemParaEditar();
        const QString pastaImagem = QFileInfo(Q(imagem)).absolutePath();
        const QString pasta = Q(PastaDoTeste()) + u"/filtro"_qs;
        QDir().mkpath(pasta);
        for (const QString& n : {u"disco.bin"_qs, u"disco.img"_qs, u"disco.raw"_qs, u"notas.txt"_qs})
            QFile(pasta + u"/"_qs + n).open(QIODevice::WriteOnly);
        // Before any file was added, the add dialog starts in the PC area's folder.
        ui::GuardarPastaUltimaAdicao(QString());
        ui::TfrmPrincipal j(OpcoesSemDiscos());
        struct Visto {
            QString nome, titulo, pasta, digitado;
            QStringList listados;
        };
        QList<Visto> vistos;
        const auto olhar = [&vistos](QFileDialog* d) {
            auto* v = d->findChild<QListView*>(u"listView"_qs);
            QStringList nomes;
            for (int i = 0; v && i < v->model()->rowCount(v->rootIndex()); ++i)
                nomes << v->model()->index(i, 0, v->rootIndex()).data().toString();
            vistos.append({d->objectName(), d->windowTitle(), d->directory().absolutePath(),
                           d->findChild<QLineEdit*>(u"fileNameEdit"_qs)->text(), Ordenados(nomes)});
        };
        // First mount: the image is chosen; the dialog remembers its folder.
        {
            Respondedor r([&](QWidget* m) {
                if (auto* d = qobject_cast<QFileDialog*>(m)) olhar(d);
                return EscolherArquivo(Q(imagem))(m);
            });
            j.actMontarHDExecute();
            QCOMPARE(r.Outros(), 1);
        }
        auto* arvore = Objeto<QTreeWidget>(j, "treeParticao");
        arvore->setCurrentItem(arvore->topLevelItem(1));
        Objeto<TAreaPc>(j, "AreaPc")->SelecionarPasta(pasta);
        // The add dialog, in the PC area's folder, once its listing is there.
        {
            Respondedor r([&](QWidget* m) {
                auto* d = qobject_cast<QFileDialog*>(m);
                auto* v = d ? d->findChild<QListView*>(u"listView"_qs) : nullptr;
                if (!v || v->model()->rowCount(v->rootIndex()) < 4) return false;
                olhar(d);
                d->reject();
                return true;
            });
            Acao(j, "actNovoArquivo")->trigger();
            QCOMPARE(r.Presos(), 0);
        }
        // A second mount, from "Abrir arquivo...": the image dialog starts where the image is,
        // with nothing typed.
        j.actDesmontarHDExecute();
        auto* discos = Objeto<QComboBox>(j, "cmbDiscos");
        discos->setCurrentIndex(discos->count() - 1);
        QStringList imagens;
        {
            QFileDialog* visto = nullptr;
            Respondedor r([&](QWidget* m) {
                auto* d = qobject_cast<QFileDialog*>(m);
                if (!d) return false;
                if (d != visto) {
                    visto = d;
                    olhar(d);
                    d->setDirectory(pasta);
                }
                return ListarECancelar(imagens, 3)(m);
            });
            j.actMontarHDExecute();
            QCOMPARE(r.Presos(), 0);
        }
        QCOMPARE(vistos.size(), 3);
        QCOMPARE(vistos[0].nome, u"Cx_Abrir"_qs);
        QCOMPARE(vistos[0].titulo, u"Abrir Imagem"_qs);
        QCOMPARE(vistos[0].digitado, QString());
        QCOMPARE(vistos[1].nome, u"Cx_Adicionar"_qs);
        QCOMPARE(vistos[1].pasta, pasta);
        QCOMPARE(vistos[1].digitado, QString());
        QCOMPARE(vistos[1].listados,
                 (QStringList{u"disco.bin"_qs, u"disco.img"_qs, u"disco.raw"_qs, u"notas.txt"_qs}));
        QCOMPARE(vistos[2].nome, u"Cx_Abrir"_qs);
        QCOMPARE(vistos[2].pasta, pastaImagem);
        QCOMPARE(vistos[2].digitado, QString());
        // Its first filter shows disk images only.
        QCOMPARE(Ordenados(imagens), (QStringList{u"disco.bin"_qs, u"disco.img"_qs, u"disco.raw"_qs}));
    }

    // The disk open cannot be added to itself, chosen in the dialog or inside a dropped folder.
    void discoAbertoNaoEntraEmSiMesmo_data() {
        QTest::addColumn<bool>("soltar");
        QTest::newRow("pelo diálogo") << false;
        QTest::newRow("numa pasta solta") << true;
    }
    void discoAbertoNaoEntraEmSiMesmo() {
        QFETCH(bool, soltar);
        const QString pasta = Q(PastaDoTeste()) + u"/com-disco"_qs;
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        // The same file under a second name (a hard link) inside the folder that is dropped.
        const std::string imagem = QFile::encodeName(pasta + u"/disco.img"_qs).toStdString();
        std::error_code erro;
        std::filesystem::create_hard_link(ImagemParaEditar(), imagem, erro);
        QVERIFY(!erro);
        QVERIFY(QFile::copy(Q(ArquivoPc("junto.txt", 10)), pasta + u"/junto.txt"_qs));
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem, 1);
        Respondedor r(EscolherArquivos({Q(ArquivoPc("outro.txt", 10)), Q(imagem)}));
        if (soltar) {
            QMimeData dados;
            dados.setUrls({QUrl::fromLocalFile(pasta)});
            QVERIFY(Arrastar(w.lista->viewport(), dados).soltar);
            QTRY_COMPARE(r.Caixas().size(), 1);
        } else {
            Acao(w.j, "actNovoArquivo")->trigger();
            QCOMPARE(r.Caixas().size(), 1);
        }
        QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        QVERIFY2(r.Caixas()[0].texto.contains(u"é o disco aberto"_qs), qPrintable(r.Caixas()[0].texto));
        QVERIFY(!w.j.Copiando());
        QCOMPARE(w.lista->topLevelItemCount(), 0);
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // Files dragged from the PC file list onto the PS2 list are added to the current folder.
    void soltarArquivosDoPcNaLista() {
        const std::string imagem = ImagemParaEditar();
        const QString pc = Q(PastaDoTeste()) + u"/soltos"_qs;
        QDir(pc).removeRecursively();
        QDir().mkpath(pc);
        QVERIFY(QFile::copy(Q(ArquivoPc("um.bin", 1000)), pc + u"/um.bin"_qs));
        QVERIFY(QFile::copy(Q(ArquivoPc("dois.bin", 20000)), pc + u"/dois.bin"_qs));
        JanelaMontada w(imagem, 1);
        auto* area = Objeto<TAreaPc>(w.j, "AreaPc");
        QTreeView* arquivos = area->Arquivos();
        area->SelecionarPasta(pc);
        QTRY_COMPARE(arquivos->model()->rowCount(arquivos->rootIndex()), 2);
        arquivos->selectAll();
        std::unique_ptr<QMimeData> dados(
            arquivos->model()->mimeData(arquivos->selectionModel()->selectedRows()));
        Respondedor r;
        const Soltura s = Arrastar(w.lista->viewport(), *dados);
        QVERIFY(s.entrar && s.mover && s.soltar);
        QCOMPARE(s.acao, Qt::CopyAction);
        QTRY_COMPARE(Ordenados(w.Arquivos()), (QStringList{u"dois.bin"_qs, u"um.bin"_qs}));
        QTRY_VERIFY(!w.j.Copiando());
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(w.Topo(1)->text(0), TextoNo(imagem, "+VAZIA"));
        auto arvore = ArvoreDe(imagem, "+VAZIA");
        QVERIFY(arvore);
        QCOMPARE(Descrever(*arvore), Descrever(Arvore{{"/", No{'d', -1, {}}},
                                                      {"/um.bin", NoArquivoPc(1000)},
                                                      {"/dois.bin", NoArquivoPc(20000)}}));
        // The PC keeps its files.
        QVERIFY(QFile::exists(pc + u"/um.bin"_qs) && QFile::exists(pc + u"/dois.bin"_qs));
    }

    // A PC folder dropped from a file manager goes in with everything below it.
    void soltarPastaDoPcComTudoAbaixo() {
        const std::string imagem = ImagemParaEditar();
        const QString pc = Q(PastaDoTeste()) + u"/arvore/fotos"_qs;
        QDir(pc).removeRecursively();
        QDir().mkpath(pc + u"/2004/vazia"_qs);
        QVERIFY(QFile::copy(Q(ArquivoPc("capa.bin", 3000)), pc + u"/capa.bin"_qs));
        QVERIFY(QFile::copy(Q(ArquivoPc("praia.bin", 17000)), pc + u"/2004/praia.bin"_qs));
        JanelaMontada w(imagem);
        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(pc), QUrl::fromLocalFile(Q(ArquivoPc("solto.txt", 40)))});
        Respondedor r;
        const Soltura s = Arrastar(w.lista->viewport(), dados);
        QVERIFY(s.entrar && s.mover && s.soltar);
        // The new folder shows at once, in the list and in the tree.
        QTRY_COMPARE(w.Arquivos(), (QStringList{u"fotos"_qs, u"jogos"_qs, u"vazia"_qs, u"ação.bin"_qs,
                                                u"grande.bin"_qs, u"leia-me.txt"_qs, u"solto.txt"_qs}));
        QCOMPARE(TextosFilhos(*w.Topo(0)), (QStringList{u"jogos"_qs, u"vazia"_qs, u"fotos"_qs}));
        QCOMPARE(Filho(w.Topo(0), u"fotos"_qs)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QTRY_VERIFY(!w.j.Copiando());
        QCOMPARE(r.Caixas().size(), 0);
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY(arvore);
        QCOMPARE(arvore->at("/fotos").tipo, 'd');
        QVERIFY(arvore->at("/fotos/capa.bin") == NoArquivoPc(3000));
        QVERIFY(arvore->at("/fotos/2004/praia.bin") == NoArquivoPc(17000));
        QCOMPARE(arvore->at("/fotos/2004/vazia").tipo, 'd');
        QVERIFY(arvore->at("/solto.txt") == NoArquivoPc(40));
        QCOMPARE(w.Topo(0)->text(0), TextoNo(imagem, "+DADOS"));
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    void soltarNaListaRecusado_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("nenhum nó selecionado") << u"sem pasta"_qs;
        QTest::newRow("partição somente leitura") << u"leitura"_qs;
        QTest::newRow("itens da própria lista") << u"lista"_qs;
        QTest::newRow("endereço remoto") << u"remoto"_qs;
        QTest::newRow("arquivo que não existe") << u"sumido"_qs;
    }
    void soltarNaListaRecusado() {
        QFETCH(QString, caso);
        const std::string imagem = caso == u"leitura"_qs ? ImagemSomenteLeitura() : ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        Respondedor r;
        JanelaMontada w(imagem, caso == u"sem pasta"_qs ? -1 : 0);
        const qsizetype caixas = r.Caixas().size();
        std::unique_ptr<QMimeData> dados = std::make_unique<QMimeData>();
        dados->setUrls({QUrl::fromLocalFile(Q(ArquivoPc("recusado.txt", 10)))});
        if (caso == u"lista"_qs) {
            w.SelecionarArquivos({0});
            dados.reset(w.lista->model()->mimeData(w.lista->selectionModel()->selectedIndexes()));
        }
        if (caso == u"remoto"_qs) dados->setUrls({QUrl(u"https://exemplo.org/recusado.txt"_qs)});
        if (caso == u"sumido"_qs)
            dados->setUrls({QUrl::fromLocalFile(Q(PastaDoTeste()) + u"/nao-ha.txt"_qs)});
        const int itens = w.lista->topLevelItemCount();
        const Soltura s = Arrastar(w.lista->viewport(), *dados);
        QVERIFY(!s.entrar && !s.mover && !s.soltar);
        Escoar();
        QVERIFY(!w.j.Copiando());
        QCOMPARE(w.lista->topLevelItemCount(), itens);
        QCOMPARE(r.Caixas().size(), caixas);
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }
};

TESSIVAR_TESTE_UI(TesteAdicionar)
#include "test_adicionar.moc"
