// Renaming a file in place, deleting files and making folders in the main window, checked on
// the disk through the core.
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "texto/TextosNucleo.h"
#include "ui/TAplicacao.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// The line editor open in the list's items; null when none is.
QLineEdit* Editor(const QTreeWidget& lista) {
    for (QLineEdit* e : lista.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible() || !e->isHidden()) return e;
    return nullptr;
}

// Opens the editor of the selected file by the rename command, types `texto` over its name and
// ends the edit with `tecla`; then lets the window finish.
void Renomear(JanelaMontada& w, const QString& texto, Qt::Key tecla = Qt::Key_Return) {
    w.j.actRenomearExecute();
    QLineEdit* e = Editor(*w.lista);
    QVERIFY(e);
    // Typed over the selected name (keyClicks knows only ASCII).
    e->selectAll();
    e->insert(texto);
    QTest::keyClick(e, tecla);
    QTRY_VERIFY(!Editor(*w.lista));
    Escoar();
}

// The free size of a partition, read by a disk object of its own.
int64_t Livre(const std::string& imagem, const std::string& particao) {
    auto d = Conteudo(imagem);
    Montagem m(*d);
    TParticao* p = m.Particao(particao);
    return p ? p->TamanhoLivre() : -1;
}

}  // namespace

class TesteEditar : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { ui::DefinirTituloAplicacao(u":: Tessivar"_qs); }

    void renomearNoLugar() {
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        QCOMPARE(w.Arquivos(), (QStringList{u"jogos"_qs, u"vazia"_qs, u"ação.bin"_qs, u"grande.bin"_qs,
                                            u"leia-me.txt"_qs}));
        w.SelecionarArquivos({3, 4});
        Respondedor r;
        // The first selected item is the one edited, starting from its name.
        Acao(w.j, "actRenomear")->trigger();
        QLineEdit* e = Editor(*w.lista);
        QVERIFY(e);
        QCOMPARE(e->text(), u"grande.bin"_qs);
        e->selectAll();
        e->insert(u"maior ção.bin"_qs);
        QTest::keyClick(e, Qt::Key_Return);
        // It takes its place by its new name, still selected.
        QTRY_COMPARE(w.Arquivos(), (QStringList{u"jogos"_qs, u"vazia"_qs, u"ação.bin"_qs, u"leia-me.txt"_qs,
                                                u"maior ção.bin"_qs}));
        QVERIFY(w.lista->topLevelItem(4)->isSelected());
        QCOMPARE(r.Caixas().size(), 0);
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY2(arvore, arvore ? "" : TextoDaFalha(arvore.falha()).c_str());
        QCOMPARE(arvore->count("/grande.bin"), size_t{0});
        QVERIFY(arvore->at("/maior ção.bin") == NoArquivoPc(300000));
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    // The editor opens with the name chosen as a file manager does: a file's without its
    // extension, a folder's whole.
    void edicaoEscolheONomeSemAExtensao_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("arquivo") << 3 << u"grande"_qs;
        QTest::newRow("pasta") << 0 << u"jogos"_qs;
        QTest::newRow("outro arquivo") << 4 << u"leia-me"_qs;
    }
    void edicaoEscolheONomeSemAExtensao() {
        QFETCH(int, item);
        QFETCH(QString, escolhido);
        JanelaMontada w(ImagemParaEditar());
        w.SelecionarArquivos({item});
        Acao(w.j, "actRenomear")->trigger();
        QLineEdit* e = Editor(*w.lista);
        QVERIFY(e);
        QTRY_COMPARE(e->selectedText(), escolhido);
        QTest::keyClick(e, Qt::Key_Escape);
    }

    // Ending the edit with the name it had, or with Escape, leaves the disk as it was.
    void renomearSemMudancaNaoGravaNada_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tecla");
        QTest::newRow("o mesmo nome") << u"leia-me.txt"_qs << int(Qt::Key_Return);
        QTest::newRow("Escape") << u"outro.txt"_qs << int(Qt::Key_Escape);
    }
    void renomearSemMudancaNaoGravaNada() {
        QFETCH(QString, texto);
        QFETCH(int, tecla);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        w.SelecionarArquivos({4});
        Respondedor r;
        Renomear(w, texto, Qt::Key(tecla));
        QCOMPARE(w.Arquivos().at(4), u"leia-me.txt"_qs);
        QCOMPARE(r.Caixas().size(), 0);
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // A name the folder cannot hold, or one it holds already: the folder's own message saying
    // why, then "Falha do processo !" from the general error handler; the caption and the disk
    // keep the old name.
    void renomearRecusado_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("vazio") << QString() << QString();
        QTest::newRow("com barra") << u"a/b.txt"_qs << QString();
        QTest::newRow("ponto-ponto") << u".."_qs << QString();
        QTest::newRow("256 bytes") << QString(256, QLatin1Char('n')) << QString();
        QTest::newRow("nome de outro arquivo")
            << u"grande.bin"_qs << u"já existe uma entrada chamada grande.bin"_qs;
        QTest::newRow("nome de uma pasta") << u"jogos"_qs << u"já existe uma entrada chamada jogos"_qs;
    }
    void renomearRecusado() {
        QFETCH(QString, texto);
        QFETCH(QString, motivo);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        w.SelecionarArquivos({4});
        Respondedor r;
        Renomear(w, texto);
        QTRY_COMPARE(r.Caixas().size(), 2);
        QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        QVERIFY2(r.Caixas()[0].texto.contains(motivo), qPrintable(r.Caixas()[0].texto));
        QCOMPARE(r.Caixas()[1].titulo, u":: Tessivar"_qs);
        QCOMPARE(r.Caixas()[1].texto, u"Falha do processo !"_qs);
        QCOMPARE(r.Caixas()[1].icone, QMessageBox::Critical);
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(w.Arquivos().at(4), u"leia-me.txt"_qs);
        QCOMPARE(w.Arquivos().size(), 5);
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // A name of 255 bytes is the longest a folder record holds.
    void renomearCom255Bytes() {
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        w.SelecionarArquivos({2});  // ação.bin
        const QString nome = QString(251, QLatin1Char('n')) + u".bin"_qs;
        Respondedor r;
        Renomear(w, nome);
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(w.Arquivos().last(), nome);
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY(arvore);
        QVERIFY(arvore->at("/" + nome.toStdString()) == NoArquivoPc(9000));
    }

    // The list's own gesture (F2 here) edits a name only where the partition may be changed.
    void edicaoNoLugarSegueAParticao_data() {
        QTest::addColumn<bool>("somenteLeitura");
        QTest::newRow("gravável") << false;
        QTest::newRow("somente leitura") << true;
    }
    void edicaoNoLugarSegueAParticao() {
        QFETCH(bool, somenteLeitura);
        Respondedor r;  // the read-only disk's warning at mount
        JanelaMontada w(somenteLeitura ? ImagemSomenteLeitura() : ImagemParaEditar());
        QVERIFY(w.lista->topLevelItemCount() > 0);
        w.lista->setCurrentItem(w.lista->topLevelItem(0));
        QTest::keyClick(w.lista, Qt::Key_F2);
        QCOMPARE(Editor(*w.lista) != nullptr, !somenteLeitura);
        QCOMPARE(Acao(w.j, "actRenomear")->isEnabled(), !somenteLeitura);
    }

    // No is the default answer: answering with it deletes nothing.
    void excluirRespondidoNao() {
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem);
        w.SelecionarArquivos({0, 2});
        Respondedor r;
        Acao(w.j, "actExcluir")->trigger();
        QCOMPARE(r.Caixas().size(), 1);
        // It names how many go, and what the folder among them holds.
        QCOMPARE(r.Caixas()[0].titulo, u"Excluir"_qs);
        QCOMPARE(r.Caixas()[0].texto,
                 u"Excluir 2 itens de +DADOS?\nAs pastas vão com tudo o que há nelas: mais 1 item."_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Question);
        QCOMPARE(w.Arquivos().size(), 5);
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    void excluirRespondidoSim() {
        const std::string imagem = ImagemParaEditar();
        const int64_t livreAntes = Livre(imagem, "+DADOS");
        JanelaMontada w(imagem);
        const QString textoAntes = w.Topo(0)->text(0);
        w.SelecionarArquivos({3, 4});
        Respondedor r;
        r.botao = QMessageBox::Yes;
        Acao(w.j, "actExcluir")->trigger();
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(w.Arquivos(), (QStringList{u"jogos"_qs, u"vazia"_qs, u"ação.bin"_qs}));
        QCOMPARE(Objeto<QLabel>(w.j, "lblResultado")->text(), u"2 itens excluídos"_qs);
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY(arvore);
        QCOMPARE(arvore->count("/leia-me.txt") + arvore->count("/grande.bin"), size_t{0});
        QVERIFY(arvore->at("/ação.bin") == NoArquivoPc(9000));
        // Their zones are free again, and the partition node says so.
        QVERIFY(Livre(imagem, "+DADOS") > livreAntes);
        QCOMPARE(w.Topo(0)->text(0), TextoNo(imagem, "+DADOS"));
        QVERIFY(w.Topo(0)->text(0) != textoAntes);
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    void excluirNumaSubpasta() {
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        QTreeWidgetItem* jogos = Filho(w.Topo(0), u"jogos"_qs);
        w.SelecionarNo(jogos);
        QCOMPARE(w.Arquivos(), QStringList{u"a.bin"_qs});
        w.SelecionarArquivos({0});
        Respondedor r;
        r.botao = QMessageBox::Yes;
        Acao(w.j, "actExcluir")->trigger();
        QCOMPARE(w.lista->topLevelItemCount(), 0);
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY(arvore);
        QCOMPARE(arvore->count("/jogos/a.bin"), size_t{0});
        QCOMPARE(arvore->at("/jogos").tipo, 'd');
        QCOMPARE(w.Topo(0)->text(0), TextoNo(imagem, "+DADOS"));
    }

    void novaPasta_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cancelar");
        QTest::addColumn<QString>("criada");      // empty: nothing is made
        QTest::addColumn<QStringList>("pastas");  // the list's folders after it, in its order
        QTest::newRow("nome") << u"salvos"_qs << false << u"salvos"_qs
                              << QStringList{u"jogos"_qs, u"salvos"_qs, u"vazia"_qs};
        QTest::newRow("brancos e tabulações nas pontas")
            << u"  meus jogos\t "_qs << false << u"meus jogos"_qs
            << QStringList{u"jogos"_qs, u"meus jogos"_qs, u"vazia"_qs};
        QTest::newRow("só brancos") << u"   "_qs << false << QString() << QStringList{};
        QTest::newRow("cancelado") << u"outra"_qs << true << QString() << QStringList{};
    }
    void novaPasta() {
        QFETCH(QString, texto);
        QFETCH(bool, cancelar);
        QFETCH(QString, criada);
        QFETCH(QStringList, pastas);
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        const auto arvoreAntes = ArvoreDe(imagem, "+DADOS");
        JanelaMontada w(imagem);
        const QString textoNo = w.Topo(0)->text(0);
        const QStringList arquivos = w.Arquivos();
        QList<EntradaVista> vistas;
        Respondedor r(DigitarTexto(texto, cancelar ? Botao::Cancelar : Botao::Ok, &vistas));
        Acao(w.j, "actNovaPasta")->trigger();
        QCOMPARE(r.Outros(), 1);
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas[0].titulo, u"Nova pasta"_qs);
        QCOMPARE(vistas[0].rotulo, u"Informe um nome para a nova pasta:"_qs);
        QCOMPARE(vistas[0].inicial, QString());
        QCOMPARE(vistas[0].ok, u"OK"_qs);
        QCOMPARE(vistas[0].cancelar, u"Cancelar"_qs);
        if (criada.isEmpty()) {
            QCOMPARE(w.Topo(0)->text(0), textoNo);
            QCOMPARE(w.Arquivos(), arquivos);
            QCOMPARE(TextosFilhos(*w.Topo(0)), (QStringList{u"jogos"_qs, u"vazia"_qs}));
            QVERIFY(Conteudo(imagem)->IgualA(*antes));
            return;
        }
        // The tree, the list and the node's free size show it at once.
        QCOMPARE(TextosFilhos(*w.Topo(0)), (QStringList{u"jogos"_qs, u"vazia"_qs, criada}));
        QCOMPARE(w.Arquivos(), (pastas + QStringList{u"ação.bin"_qs, u"grande.bin"_qs, u"leia-me.txt"_qs}));
        QCOMPARE(Objeto<QLabel>(w.j, "lblResultado")->text(), u"Pasta %1 criada"_qs.arg(criada));
        QCOMPARE(w.Topo(0)->text(0), TextoNo(imagem, "+DADOS"));
        QVERIFY(w.Topo(0)->isSelected());
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY(arvore);
        Arvore esperada = *arvoreAntes;
        esperada["/" + criada.toStdString()] = No{'d', -1, {}};
        QCOMPARE(Descrever(*arvore), Descrever(esperada));
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    // A folder made in a folder node without children shows under it at once, and the node
    // stays selected.
    void novaPastaApareceNaHora() {
        const std::string imagem = ImagemParaEditar();
        JanelaMontada w(imagem);
        QTreeWidgetItem* vazia = Filho(w.Topo(0), u"vazia"_qs);
        w.SelecionarNo(vazia);
        QCOMPARE(vazia->childCount(), 0);
        Respondedor r(DigitarTexto(u"dentro"_qs));
        Acao(w.j, "actNovaPasta")->trigger();
        QCOMPARE(TextosFilhos(*vazia), QStringList{u"dentro"_qs});
        QCOMPARE(w.Arquivos(), QStringList{u"dentro"_qs});
        QVERIFY(vazia->isSelected());
        auto arvore = ArvoreDe(imagem, "+DADOS");
        QVERIFY(arvore);
        QCOMPARE(arvore->at("/vazia/dentro").tipo, 'd');
    }

    // With no node selected there is no current folder: the commands that need one do nothing.
    void semPastaAtualNadaAcontece() {
        const std::string imagem = ImagemParaEditar();
        const auto antes = Conteudo(imagem);
        JanelaMontada w(imagem, -1);
        QVERIFY(!w.j.PastaAtual());
        Respondedor r(DigitarTexto(u"x"_qs));
        for (const char* nome : {"actRenomear", "actExcluir", "actNovaPasta", "actNovoArquivo"})
            Acao(w.j, nome)->trigger();
        QCOMPARE(r.Outros(), 0);
        QCOMPARE(r.Caixas().size(), 0);
        QVERIFY(!Editor(*w.lista));
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }

    // On a read-only partition the commands are disabled; run anyway, the core refuses them with
    // its message and the disk stays as it was.
    void particaoSomenteLeituraRecusa_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("excluir") << u"excluir"_qs;
        QTest::newRow("nova pasta") << u"nova pasta"_qs;
        QTest::newRow("renomear") << u"renomear"_qs;
    }
    void particaoSomenteLeituraRecusa() {
        QFETCH(QString, comando);
        const std::string imagem = ImagemSomenteLeitura();
        const auto antes = Conteudo(imagem);
        Respondedor r(DigitarTexto(u"nova"_qs));
        r.botao = QMessageBox::Yes;
        JanelaMontada w(imagem);
        QCOMPARE(w.Arquivos(), QStringList{u"x.txt"_qs});
        for (const char* nome : {"actRenomear", "actExcluir", "actNovaPasta", "actNovoArquivo"})
            QVERIFY2(!Acao(w.j, nome)->isEnabled(), nome);
        const qsizetype mensagensDaMontagem = r.Caixas().size();
        w.SelecionarArquivos({0});
        if (comando == u"excluir"_qs) w.j.actExcluirExecute();
        if (comando == u"nova pasta"_qs) w.j.actNovaPastaExecute();
        if (comando == u"renomear"_qs) {
            Renomear(w, u"y.txt"_qs);
            QTRY_COMPARE(r.Caixas().last().texto, u"Falha do processo !"_qs);
        }
        QStringList erros;
        for (qsizetype i = mensagensDaMontagem; i < r.Caixas().size(); ++i)
            if (r.Caixas()[i].titulo == u"ERRO"_qs) erros << r.Caixas()[i].texto;
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros[0].contains(u"+LEITURA não pode ser alterada"_qs), qPrintable(erros[0]));
        QCOMPARE(w.Arquivos(), QStringList{u"x.txt"_qs});
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
    }
};

TESSIVAR_TESTE_UI(TesteEditar)
#include "test_editar.moc"
