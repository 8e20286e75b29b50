// The drive list of the PC itself with a real block device: a loop device over an image, set up
// while the window runs and detached while the window has it mounted. It needs root (losetup);
// without it, it is skipped. Where udisks2 runs (the device-access test starts one for it), the
// window follows udisks2's signals; otherwise the kernel's device events.
#include <unistd.h>

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include "tests/ui/ApoioUi.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::TfrmPrincipal;

namespace {

constexpr int kEsperaMs = 15000;

// The item of the drive list that names the device; -1 when none does.
int ItemDe(const QComboBox& c, const QString& dispositivo) {
    for (int i = 0; i < c.count(); ++i)
        if (c.itemText(i).endsWith(u" — "_qs + dispositivo)) return i;
    return -1;
}

// Runs losetup; false when it failed. `saida`: what it printed.
bool Losetup(const QStringList& argumentos, QString* saida = nullptr) {
    QProcess p;
    p.start(u"losetup"_qs, argumentos);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (saida) *saida = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return true;
}

}  // namespace

class TesteDiscosReais : public QObject {
    Q_OBJECT
    std::string imagem_;
    QString loop_;

  private Q_SLOTS:
    void initTestCase() {
        if (::geteuid() != 0) QSKIP("um dispositivo loop precisa de root");
        if (QStandardPaths::findExecutable(u"losetup"_qs).isEmpty()) QSKIP("não há losetup");
        imagem_ = ImagemComArquivos();
    }

    void cleanup() {
        if (!loop_.isEmpty()) (void)Losetup({u"-d"_qs, loop_});
        loop_.clear();
    }

    void umDiscoQueChegaESaiDaJanelaMontado() {
        TfrmPrincipal j;
        auto* discos = Objeto<QComboBox>(j, "cmbDiscos");
        if (!Losetup({u"-f"_qs, u"--show"_qs, QString::fromStdString(imagem_)}, &loop_) || loop_.isEmpty())
            QSKIP("losetup não ligou um dispositivo loop");

        // It appears in the list by itself, marked as a PS2 disk, with its size.
        QTRY_VERIFY_WITH_TIMEOUT(ItemDe(*discos, loop_) >= 0, kEsperaMs);
        const int item = ItemDe(*discos, loop_);
        QVERIFY2(discos->itemText(item).startsWith(u"[PS2] "_qs), qPrintable(discos->itemText(item)));
        QVERIFY2(discos->itemText(item).contains(u"1,0GB"_qs) || discos->itemText(item).contains(u"1.0GB"_qs),
                 qPrintable(discos->itemText(item)));
        discos->setCurrentIndex(item);
        j.actMontarHDExecute();
        QVERIFY(j.HDD());
        QCOMPARE(Objeto<QTreeWidget>(j, "treeParticao")->topLevelItemCount(), 2);

        // Detached while mounted: the window closes it and says so.
        Respondedor r;
        QVERIFY(Losetup({u"-d"_qs, loop_}));
        QTRY_VERIFY_WITH_TIMEOUT(!j.HDD(), kEsperaMs);
        QTRY_COMPARE(r.Caixas().size(), 1);
        QVERIFY2(r.Caixas()[0].texto.contains(loop_), qPrintable(r.Caixas()[0].texto));
        QCOMPARE(Objeto<QTreeWidget>(j, "treeParticao")->topLevelItemCount(), 0);
        QVERIFY(Acao(j, "actMontarHD")->isEnabled());
        // Closed, the kernel lets the device go, and it leaves the list.
        const QString tamanho = u"/sys/block/"_qs + loop_.mid(5) + u"/size"_qs;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QFile f(tamanho);
                return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "0";
            }(),
            kEsperaMs);
        const QString dispositivo = loop_;
        loop_.clear();
        QTRY_VERIFY_WITH_TIMEOUT(ItemDe(*discos, dispositivo) < 0, kEsperaMs);
        QCOMPARE(r.Presos(), 0);
    }
};

TESSIVAR_TESTE_UI(TesteDiscosReais)
#include "test_discos_reais.moc"
