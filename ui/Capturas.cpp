#include "ui/Capturas.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "ui/TfrmPrincipal.h"
#include "ui/TfrmSplash.h"
#include "ui/Tfrm_CriarParticao.h"

namespace tessivar::ui {

namespace {

constexpr int kEsperaMs = 400;  // long enough for the window to be drawn and the PC area filled

void Salvar(QWidget& janela, const QString& pasta, const QString& nome) {
    const QString caminho = QDir(pasta).filePath(nome);
    if (!janela.grab().save(caminho))
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(caminho));
}

QTreeWidgetItem* PrimeiroNoPasta(QTreeWidget& arvore) {
    for (int i = 0; i < arvore.topLevelItemCount(); ++i)
        if (arvore.topLevelItem(i)->childCount() > 0) return arvore.topLevelItem(i)->child(0);
    return nullptr;
}

// The create-partition dialog over the mounted disk, shown without a loop of its own.
void CapturarCriarParticao(TfrmPrincipal& principal, const QString& pasta) {
    if (!principal.HDD()) return;
    auto* dialogo = new Tfrm_CriarParticao(*principal.HDD(), &principal);
    dialogo->show();
    dialogo->grab();  // lays it out and paints it once before the picture
    Salvar(*dialogo, pasta, QStringLiteral("criar-particao.png"));
    dialogo->close();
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
        QCoreApplication::quit();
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
    // Without a window manager a maximized window keeps its own size: it takes the screen here.
    principal.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    principal.show();
    QTimer::singleShot(kEsperaMs, &principal, [&principal, pasta] {
        principal.actMontarHDExecute();
        CapturarMontada(principal, pasta);
    });
}

}  // namespace tessivar::ui
