// "Mostrar partições do sistema": the console's own PFS partitions listed with a picture of their
// own, usable for files, their names protected from rename and format; the choice kept between
// runs. Partitions of other kinds are listed with their type and not mounted.
#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include "disk/DispositivoFalho.h"
#include "pfs/montagem/Formato.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "tests/apoio/Apoio.h"
#include "tests/ui/ApoioUi.h"
#include "ui/ArvoreParticoes.h"
#include "ui/Figuras.h"
#include "ui/Preferencias.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// +DADOS and the console's __common and __sysconf, every one formatted; and a partition of a game
// loader (type 0x1337), which holds no PFS file system.
std::string ImagemComSistema() {
    auto d = DiscoComMapa(1ull << 30, {{"+DADOS", k128MiB, {}},
                                       {"__common", k128MiB, {}},
                                       {"__sysconf", k128MiB, {}},
                                       {"PP.HDL.JOGO", k128MiB, {}, 0x1337}});
    {
        RelatorGravador relator;
        THDD hdd(relator);
        if (!hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(*d), Midia::Imagem)) std::abort();
        // The console's own partitions are never formatted here: their file systems are written as
        // a format lays them out.
        for (int i = 0; i < hdd.Quantidade(); ++i) {
            const TParticao& p = hdd.Particao(i);
            if (!p.EhPfs()) continue;
            const uint64_t bytes[] = {p.BytesPedaco(0)};
            const EscritasFormato e = PlanejarFormato(bytes, PfsTimeAgora());
            for (const auto* blocos : {&e.corpo, &e.superblocos})
                for (const BlocoFormato& b : *blocos)
                    if (!d->GravarSetores(p.InicioPedaco(0) + b.deslocamento, b.bytes)) std::abort();
        }
    }
    static int n = 0;
    return Salvar(*d, "sistema" + std::to_string(++n) + ".img");
}

QStringList Nomes(const QTreeWidget& arvore) {
    QStringList t;
    for (int i = 0; i < arvore.topLevelItemCount(); ++i)
        t << Q(ui::ParticaoDoNo(arvore.topLevelItem(i))->Nome());
    return t;
}

}  // namespace

class TesteSistema : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { ui::DefinirTituloAplicacao(u":: Tessivar"_qs); }
    void init() { ui::GuardarMostrarParticoesSistema(false); }

    void alternarMostraEEsconde() {
        const std::string imagem = ImagemComSistema();
        Respondedor r;
        JanelaMontada w(imagem);
        QAction* mostrar = Acao(w.j, "actMostrarSistema");
        QVERIFY(mostrar->isCheckable());
        QVERIFY(!mostrar->isChecked());
        QCOMPARE(Nomes(*w.arvore), (QStringList{u"+DADOS"_qs, u"PP.HDL.JOGO"_qs}));
        mostrar->trigger();
        // The disk is read again with them, +DADOS still selected.
        QCOMPARE(Nomes(*w.arvore),
                 (QStringList{u"+DADOS"_qs, u"__common"_qs, u"__sysconf"_qs, u"PP.HDL.JOGO"_qs}));
        QVERIFY(w.Topo(0)->isSelected());
        QCOMPARE(w.Topo(0)->icon(0).cacheKey(), ui::IconeLista24(0).cacheKey());
        for (int i : {1, 2}) {
            QCOMPARE(w.Topo(i)->icon(0).cacheKey(), ui::Icone(ui::Figura::ParticaoSistema).cacheKey());
            QVERIFY2(w.Topo(i)->text(0).contains(u" (128MB / "_qs), qPrintable(w.Topo(i)->text(0)));
        }
        QVERIFY(ui::MostrarParticoesSistema());
        // Kept: a new window lists them from the start.
        w.j.actDesmontarHDExecute();
        {
            JanelaMontada outra(imagem);
            QVERIFY(Acao(outra.j, "actMostrarSistema")->isChecked());
            QCOMPARE(outra.arvore->topLevelItemCount(), 4);
        }
        w.j.actMontarHDExecute();
        w.SelecionarNo(w.Topo(0));
        mostrar->trigger();
        QCOMPARE(Nomes(*w.arvore), (QStringList{u"+DADOS"_qs, u"PP.HDL.JOGO"_qs}));
        QVERIFY(!ui::MostrarParticoesSistema());
        QCOMPARE(r.Caixas().size(), 0);
        QCOMPARE(r.Presos(), 0);
    }

    // Their files are added, renamed and deleted as anywhere; their names and their file systems
    // stay as the console made them.
    void arquivosSimNomeEFormatoNao() {
        const std::string imagem = ImagemComSistema();
        ui::GuardarMostrarParticoesSistema(true);
        JanelaMontada w(imagem, 1);
        QCOMPARE(Q(w.j.ParticaoSelecionada()->Nome()), u"__common"_qs);
        for (const char* nome : {"actNovoArquivo", "actNovaPasta", "actRenomear", "actExcluir"})
            QVERIFY2(Acao(w.j, nome)->isEnabled(), nome);
        QVERIFY(!Acao(w.j, "actRenomearParticao")->isEnabled());
        QVERIFY(!Acao(w.j, "actFormatarParticao")->isEnabled());
        Respondedor r(EscolherArquivo(Q(ArquivoPc("conf.dat", 700))));
        Acao(w.j, "actNovoArquivo")->trigger();
        QCOMPARE(w.Arquivos(), QStringList{u"conf.dat"_qs});
        auto arvore = ArvoreDe(imagem, "+DADOS");  // the other partitions are untouched
        QVERIFY(arvore);
        // Run anyway, rename and format change nothing.
        const auto antes = Conteudo(imagem);
        w.j.actRenomearParticaoExecute();
        w.j.actFormatarParticaoExecute();
        QCOMPARE(r.Outros(), 1);
        QVERIFY(Conteudo(imagem)->IgualA(*antes));
        // The user's partition may be renamed and formatted.
        w.SelecionarNo(w.Topo(0));
        QVERIFY(Acao(w.j, "actRenomearParticao")->isEnabled());
        QVERIFY(Acao(w.j, "actFormatarParticao")->isEnabled());
        QCOMPARE(ProblemasDe(imagem), QString());
    }

    // A partition of another kind: its name, size and type, not mounted, without a message.
    void outroTipoNaoEMontado() {
        const std::string imagem = ImagemComSistema();
        ui::GuardarMostrarParticoesSistema(true);
        Respondedor r;
        JanelaMontada w(imagem);
        QCOMPARE(w.Topo(3)->text(0), u"PP.HDL.JOGO (128MB) - jogo HDL"_qs);
        QCOMPARE(ui::ParticaoDoNo(w.Topo(3))->Raiz(), nullptr);
        QCOMPARE(r.Caixas().size(), 0);
    }
};

TESSIVAR_TESTE_UI(TesteSistema)
#include "test_sistema.moc"
