// Mounting disks that are not all well: what the window reports, what the tree shows and which
// commands it refuses.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "ui/Figuras.h"
#include "ui/Textos.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::TfrmPrincipal;

namespace {

// The commands that change a partition's files, and the partition itself.
const char* const kAlteram[] = {"actRenomear",    "actExcluir",          "actNovaPasta",
                                "actNovoArquivo", "actFormatarParticao", "actRenomearParticao"};
// The two partition commands are left out because they do not follow the file commands: +CRUA
// refuses every change to its files and can still be formatted or renamed.
const char* const kAlteramArquivos[] = {"actRenomear", "actExcluir", "actNovaPasta", "actNovoArquivo"};

// Returns the enabled names in the order they were asked for, so comparing with the full list
// fails when one is disabled and the failure shows the lists.
QStringList Habilitadas(const TfrmPrincipal& j, std::initializer_list<const char*> nomes) {
    QStringList t;
    for (const char* n : nomes)
        if (Acao(j, n)->isEnabled()) t << QString::fromLatin1(n);
    return t;
}

// Its negation says that all four file commands are disabled. Negating TodasQueAlteram would be
// weaker, since one disabled command is enough to make it false.
bool AlgumaQueAlteraArquivos(const TfrmPrincipal& j) {
    for (const char* n : kAlteramArquivos)
        if (Acao(j, n)->isEnabled()) return true;
    return false;
}

bool TodasQueAlteram(const TfrmPrincipal& j) {
    for (const char* n : kAlteram)
        if (!Acao(j, n)->isEnabled()) return false;
    return true;
}

}  // namespace

class TesteMontagem : public QObject {
    Q_OBJECT
    std::string problemas_;

  private Q_SLOTS:
    void initTestCase() { problemas_ = ImagemComProblemas(); }

    void particoesComProblemaMostramOMotivo() {
        TfrmPrincipal j(OpcoesSemDiscos(problemas_));
        Respondedor r;
        j.actMontarHDExecute();
        QCOMPARE(r.Presos(), 0);
        // +CRUA cannot be mounted (an error), +LEITURA is mounted read-only (a warning): one
        // summary names both, the reasons are in the tree.
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Critical);
        QCOMPARE(r.Caixas()[0].texto,
                 u"1 partição não pôde ser montada: +CRUA.\n1 partição só pode ser lida: "
                 u"+LEITURA.\nO motivo de cada uma aparece na árvore, ao lado do nome."_qs);

        THDD& hdd = *j.HDD();
        const QString motivoCrua = ui::TextoNucleo(hdd.Particao(1).Motivo());
        const QString motivoLeitura = ui::TextoNucleo(hdd.Particao(2).Motivo());
        QVERIFY(!motivoCrua.isEmpty() && !motivoLeitura.isEmpty());
        const QStringList topo = TextosTopo(*Objeto<QTreeWidget>(j, "treeParticao"));
        QCOMPARE(topo.size(), 3);
        QVERIFY2(topo[0].startsWith(u"+BOA (128MB / "_qs) && topo[0].endsWith(u"MB)"_qs),
                 qPrintable(topo[0]));
        QCOMPARE(topo[1], u"+CRUA - não montada: "_qs + motivoCrua);
        QVERIFY2(topo[2].startsWith(u"+LEITURA (256MB / "_qs), qPrintable(topo[2]));
        QVERIFY2(topo[2].endsWith(u") - somente leitura: "_qs + motivoLeitura), qPrintable(topo[2]));
        QCOMPARE(Objeto<QTreeWidget>(j, "treeParticao")->topLevelItem(1)->toolTip(0), motivoCrua);
        // Each has its picture: the two that cannot be changed their own.
        const auto figura = [&j](int i) {
            return Objeto<QTreeWidget>(j, "treeParticao")->topLevelItem(i)->icon(0).pixmap(16).toImage();
        };
        QCOMPARE(figura(0), ui::IconeLista24(0).pixmap(16).toImage());
        QCOMPARE(figura(1), ui::Icone(ui::Figura::ParticaoIndisponivel).pixmap(16).toImage());
        QCOMPARE(figura(2), ui::Icone(ui::Figura::ParticaoLeitura).pixmap(16).toImage());
    }

    void comandosQueAlteramSeguemAParticao_data() {
        QTest::addColumn<int>("particao");
        QTest::addColumn<bool>("alteravel");
        QTest::addColumn<int>("arquivos");
        QTest::addColumn<bool>("reparavel");  // formatting or renaming it is allowed
        QTest::newRow("+BOA") << 0 << true << 1 << true;
        QTest::newRow("+CRUA") << 1 << false << 0 << true;
        QTest::newRow("+LEITURA") << 2 << false << 0 << false;
    }
    void comandosQueAlteramSeguemAParticao() {
        QFETCH(int, particao);
        QFETCH(bool, alteravel);
        QFETCH(int, arquivos);
        QFETCH(bool, reparavel);
        TfrmPrincipal j(OpcoesSemDiscos(problemas_));
        Respondedor r;
        j.actMontarHDExecute();
        auto* arvore = Objeto<QTreeWidget>(j, "treeParticao");
        auto* lista = Objeto<QTreeWidget>(j, "lstArquivos");
        // Coming from the good partition, so the list held something before.
        arvore->setCurrentItem(arvore->topLevelItem(0));
        QCOMPARE(lista->topLevelItemCount(), 1);
        QVERIFY(TodasQueAlteram(j));
        arvore->setCurrentItem(arvore->topLevelItem(particao));
        QCOMPARE(lista->topLevelItemCount(), arquivos);
        if (alteravel)
            QVERIFY(TodasQueAlteram(j));
        else
            QVERIFY(!AlgumaQueAlteraArquivos(j));
        QCOMPARE(Acao(j, "actFormatarParticao")->isEnabled(), reparavel);
        QCOMPARE(Acao(j, "actRenomearParticao")->isEnabled(), reparavel);
        // A command refused says why in its tip; the status bar says it too.
        const QString motivo = ui::TextoNucleo(j.HDD()->Particao(particao).Motivo());
        const QString dica = Acao(j, "actNovaPasta")->toolTip();
        const QString espaco = Objeto<QLabel>(j, "lblEspaco")->text();
        if (alteravel) {
            QCOMPARE(dica, Acao(j, "actNovaPasta")->text());
        } else {
            QVERIFY2(dica.contains(motivo) && !motivo.isEmpty(), qPrintable(dica));
            QVERIFY2(espaco.endsWith(particao == 1 ? u" - não montada"_qs : u" - somente leitura"_qs),
                     qPrintable(espaco));
        }
        if (!reparavel) QVERIFY(!Acao(j, "actFormatarParticao")->toolTip().isEmpty());
        // Reading (a check of the disk too) and leaving stay allowed, and so does a new partition on a
        // writable disk.
        QCOMPARE(Habilitadas(j, {"actCopiarPara", "actDesmontarHD", "actSair", "actCriaNovaParticao",
                                 "actVerificarDisco"}),
                 (QStringList{u"actCopiarPara"_qs, u"actDesmontarHD"_qs, u"actSair"_qs,
                              u"actCriaNovaParticao"_qs, u"actVerificarDisco"_qs}));
        QCOMPARE(j.PastaAtual() != nullptr, particao != 1);
        QCOMPARE(r.Presos(), 0);
    }

    // Formatting is the way out for a partition that does not mount: selected, formatted and
    // confirmed with Yes, it must come back mounted while the other two nodes remain.
    void formatarReparaUmaParticaoQueNaoMonta() {
        const std::string imagem = ImagemComProblemas();
        TfrmPrincipal j(OpcoesSemDiscos(imagem));
        {
            // The block ends this responder before the next one is made, so the two boxes of the
            // mount are not mixed with the answers to the format command.
            Respondedor r;
            j.actMontarHDExecute();
        }
        auto* arvore = Objeto<QTreeWidget>(j, "treeParticao");
        arvore->setCurrentItem(arvore->topLevelItem(1));
        Respondedor r;
        r.botao = QMessageBox::Yes;
        Acao(j, "actFormatarParticao")->trigger();
        QCOMPARE(r.Presos(), 0);
        // After the reload +CRUA is an empty, mounted partition.
        const QStringList topo = TextosTopo(*arvore);
        QCOMPARE(topo.size(), 3);
        // The free size can be written out here because the partition has just been formatted and
        // holds no files.
        QVERIFY2(topo[1].startsWith(u"+CRUA (128MB / 123,84MB)"_qs), qPrintable(topo[1]));
        // The HDD is asked of the window again after the command, since the reload may have
        // replaced the object.
        QCOMPARE(j.HDD()->Particao(1).Estado(), EstadoParticao::Montada);
    }

    void falhaAoAbrirDeixaDesmontado() {
        const std::string inexistente = PastaDoTeste() + "/nao-existe.img";
        TfrmPrincipal j(OpcoesSemDiscos(inexistente));
        Respondedor r;
        j.actMontarHDExecute();
        QCOMPARE(r.Presos(), 0);
        QCOMPARE(r.Caixas().size(), 1);
        QCOMPARE(r.Caixas()[0].titulo, u"ERRO"_qs);
        QCOMPARE(r.Caixas()[0].icone, QMessageBox::Critical);
        QVERIFY2(r.Caixas()[0].texto.startsWith(u"Falha no acesso ao dispositivo !"_qs),
                 qPrintable(r.Caixas()[0].texto));
        QCOMPARE(Objeto<QTreeWidget>(j, "treeParticao")->topLevelItemCount(), 0);
        QVERIFY(!Acao(j, "actDesmontarHD")->isEnabled());
        // The drive list names no disk: Montar waits until one is chosen there again.
        auto* discos = Objeto<QComboBox>(j, "cmbDiscos");
        QVERIFY(discos->isEnabled());
        QCOMPARE(discos->currentText(), QString());
        QVERIFY(!Acao(j, "actMontarHD")->isEnabled());
        discos->setCurrentIndex(0);
        QVERIFY(Acao(j, "actMontarHD")->isEnabled());
    }

    // The window shows the user's partitions: a game by its name, size and kind, not mounted and
    // without an error; the console's own partitions are not shown.
    void jogosESistemaNaJanela() {
        // Four partitions are made and three are expected in the tree, as __net is hidden. +JOGO
        // has the game type under a name with a plus sign, so its text shows that the type
        // decides, not the name.
        auto d = DiscoFormatado(2ull << 30, {{"__net", k128MiB, {}},
                                             {"+DADOS", k128MiB, {}},
                                             {"+JOGO", 2 * k128MiB, {}, kApaTipoJogoHdl},
                                             {"PP.SLUS_200.62", k128MiB, {}, kApaTipoJogoHdl}});
        const std::string imagem = Salvar(*d, "jogos.img");
        TfrmPrincipal j(OpcoesSemDiscos(imagem));
        Respondedor r;
        j.actMontarHDExecute();
        QCOMPARE(r.Caixas().size(), 0);
        const QStringList topo = TextosTopo(*Objeto<QTreeWidget>(j, "treeParticao"));
        QCOMPARE(topo.size(), 3);
        QVERIFY2(topo[0].startsWith(u"+DADOS (128MB / "_qs), qPrintable(topo[0]));
        // Two units of 128 MiB give 256MB. There is one size instead of the usual two, as the
        // partition is not mounted and no free space is known.
        QCOMPARE(topo[1], u"+JOGO (256MB) - jogo HDL"_qs);
        QCOMPARE(topo[2], u"PP.SLUS_200.62 (128MB) - jogo HDL"_qs);
        QCOMPARE(ProblemasDe(imagem), QString());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for its
// slots to be known to Qt.
TESSIVAR_TESTE_UI(TesteMontagem)
#include "test_montagem.moc"
