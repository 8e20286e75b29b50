#include "ui/Capturas.h"

#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include "pfs/particao/TEntrada.h"
#include "ui/ContagemCopia.h"
#include "ui/ListaArquivos.h"
#include "ui/TfrmProgresso.h"

#include "ui/Textos.h"
#include "ui/TfrmConflito.h"
#include "ui/TfrmNovoDisco.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmSplash.h"
#include "ui/Tfrm_CriarParticao.h"

namespace tessivar::ui {

namespace {

struct Capturas {
    Q_DECLARE_TR_FUNCTIONS(Capturas)
};

constexpr int kEsperaMs = 400;  // long enough for the window to be drawn and the PC area filled

void Salvar(QWidget& janela, const QString& pasta, const QString& nome) {
    const QString caminho = QDir(pasta).filePath(nome);
    if (!janela.grab().save(caminho))
        std::fprintf(stderr, "%s\n", qPrintable(Capturas::tr("Não foi possível gravar %1").arg(caminho)));
}

QTreeWidgetItem* PrimeiroNoPasta(QTreeWidget& arvore) {
    for (int i = 0; i < arvore.topLevelItemCount(); ++i)
        if (arvore.topLevelItem(i)->childCount() > 0) return arvore.topLevelItem(i)->child(0);
    return nullptr;
}

// A dialog shown without a loop of its own, saved, and closed.
void CapturarDialogo(QDialog& dialogo, const QString& pasta, const QString& nome) {
    dialogo.show();
    dialogo.grab();  // lays it out and paints it once before the picture
    Salvar(dialogo, pasta, nome);
    dialogo.close();
}

// The create-partition dialog over the mounted disk.
void CapturarCriarParticao(TfrmPrincipal& principal, const QString& pasta) {
    if (!principal.HDD()) return;
    auto* dialogo = new Tfrm_CriarParticao(*principal.HDD(), &principal);  // it deletes itself as it closes
    CapturarDialogo(*dialogo, pasta, QStringLiteral("criar-particao.png"));
}

// "Novo disco..." with a name typed.
void CapturarNovoDisco(TfrmPrincipal& principal, const QString& pasta) {
    TfrmNovoDisco dialogo(QDir::homePath(), &principal);
    dialogo.findChild<QLineEdit*>(QStringLiteral("edtArquivo"))
        ->setText(QDir(QDir::homePath()).filePath(QStringLiteral("ps2-hdd.img")));
    CapturarDialogo(dialogo, pasta, QStringLiteral("novo-disco.png"));
}

// The window with the console's own partitions listed too (the choice is not kept: the pictures
// run with settings of their own).
void CapturarSistema(TfrmPrincipal& principal, const QString& pasta) {
    principal.Acoes().actMostrarSistema->setChecked(true);
    QTimer::singleShot(kEsperaMs, &principal, [&principal, pasta] {
        Salvar(principal, pasta, QStringLiteral("sistema.png"));
        QCoreApplication::quit();
    });
}

// The files of the first partition root that holds some, selected in the list.
bool SelecionarArquivos(TfrmPrincipal& principal) {
    auto* arvore = principal.findChild<QTreeWidget*>(QStringLiteral("treeParticao"));
    auto* lista = principal.findChild<QTreeWidget*>(QStringLiteral("lstArquivos"));
    for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
        arvore->setCurrentItem(arvore->topLevelItem(i));
        bool algum = false;
        for (int k = 0; k < lista->topLevelItemCount(); ++k) {
            const TEntrada* e = EntradaDoItem(lista->topLevelItem(k));
            const bool arquivo = e && e->Tipo == TipoEntrada::Arquivo;
            lista->topLevelItem(k)->setSelected(arquivo);
            algum = algum || arquivo;
        }
        if (algum) return true;
    }
    return false;
}

// The progress dialog during a copy out of those files into a temporary folder: the picture is
// taken once a third of the bytes are copied (each step is slowed a little, so that the speed
// and the time left have a measure by then).
void CapturarProgresso(TfrmPrincipal& principal, const QString& pasta) {
    if (!SelecionarArquivos(principal)) return;
    QTemporaryDir destino;
    TfrmProgresso& dialogo = principal.Progresso();
    bool salvo = false;
    const auto ligacao = QObject::connect(&dialogo, &TfrmProgresso::Mostrado, &dialogo, [&] {
        const ContagemCopia& c = dialogo.Contagem();
        if (salvo || !dialogo.isVisible() || c.BytesFeitos() * 3 < c.BytesTotal()) {
            QThread::msleep(1);
            return;
        }
        salvo = true;
        Salvar(dialogo, pasta, QStringLiteral("progresso.png"));
    });
    principal.CopiarSelecionados(destino.path());
    QObject::disconnect(ligacao);
}

// The question of a copy out that meets a PC file of the first selected file's name (made a
// moment before, so that its date is now): saved, then answered Pular for all.
void CapturarConflitoSaida(TfrmPrincipal& principal, const QString& pasta) {
    const auto* lista = principal.findChild<QTreeWidget*>(QStringLiteral("lstArquivos"));
    const std::vector<TEntrada*> selecionadas = EntradasSelecionadas(*lista);
    if (selecionadas.empty()) return;
    QTemporaryDir destino;
    QFile existente(QDir(destino.path()).filePath(NomeDoDisco(selecionadas.front()->Nome)));
    if (!existente.open(QIODevice::WriteOnly)) return;
    existente.write("editado no PC");
    existente.close();
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, &principal, [&olhar, pasta] {
        auto* pergunta = qobject_cast<TfrmConflito*>(QApplication::activeModalWidget());
        if (!pergunta || !pergunta->isVisible()) return;
        olhar.stop();
        pergunta->grab();
        Salvar(*pergunta, pasta, QStringLiteral("conflito-saida.png"));
        pergunta->findChild<QCheckBox*>(QStringLiteral("chkTodos"))->setChecked(true);
        pergunta->findChild<QPushButton*>(QStringLiteral("btnPular"))->click();
    });
    olhar.start(10);
    principal.CopiarSelecionados(destino.path());
}

void CapturarMontada(TfrmPrincipal& principal, const QString& pasta) {
    auto* arvore = principal.findChild<QTreeWidget*>(QStringLiteral("treeParticao"));
    if (QTreeWidgetItem* no = PrimeiroNoPasta(*arvore)) {
        arvore->expandItem(no->parent());
        arvore->setCurrentItem(no);
    }
    QTimer::singleShot(kEsperaMs, &principal, [&principal, pasta] {
        Salvar(principal, pasta, QStringLiteral("principal.png"));
        CapturarCriarParticao(principal, pasta);
        CapturarNovoDisco(principal, pasta);
        CapturarProgresso(principal, pasta);
        CapturarConflitoSaida(principal, pasta);
        CapturarSistema(principal, pasta);
    });
}

}  // namespace

void CapturarSplash(TfrmSplash& splash, const QString& pasta) {
    QDir().mkpath(pasta);
    QTimer::singleShot(kEsperaMs, &splash, [&splash, pasta] {
        Salvar(splash, pasta, QStringLiteral("splash.png"));
        splash.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        Salvar(splash, pasta, QStringLiteral("splash-english.png"));
        splash.findChild<QRadioButton*>(QStringLiteral("rdSim"))->click();
        splash.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
}

void CapturarPrincipal(TfrmPrincipal& principal, const QString& pasta) {
    static QTemporaryDir configuracao;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracao.path());
    // Without a window manager a maximized window keeps its own size: it takes the screen here.
    principal.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    principal.show();
    QTimer::singleShot(kEsperaMs, &principal, [&principal, pasta] {
        principal.actMontarHDExecute();
        CapturarMontada(principal, pasta);
    });
}

}  // namespace tessivar::ui
