// The window's pictures come from the SVG files in the resources, at every size asked for.
#include <QAction>
#include <QActionGroup>
#include <QTest>

#include "tests/ui/ApoioUi.h"
#include "ui/Figuras.h"
#include "ui/TfrmPrincipal.h"

using namespace tessivar;
using namespace tessivar::teste;
using tessivar::ui::TfrmPrincipal;

namespace {

// A picture that is there and shows something: of the size asked for, with a visible pixel.
bool Desenhada(const QIcon& icone, int lado, QIcon::Mode modo = QIcon::Normal) {
    const QImage imagem = icone.pixmap(QSize(lado, lado), 1.0, modo).toImage();
    if (imagem.size() != QSize(lado, lado)) return false;
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x)
            if (qAlpha(imagem.pixel(x, y)) > 128) return true;
    return false;
}

}  // namespace

class TesteIcones : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every command has its picture; the choices of one of a group (the languages) are shown with
    // a radio mark instead.
    void cadaAcaoTemSuaFigura() {
        TfrmPrincipal j(OpcoesSemDiscos());
        int vistas = 0;
        for (QAction* a : j.findChildren<QAction*>(QRegularExpression(QStringLiteral("^act")))) {
            if (a->actionGroup() && a->actionGroup()->isExclusive()) continue;
            ++vistas;
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
            for (int lado : {16, 32}) QVERIFY2(Desenhada(a->icon(), lado), qPrintable(a->objectName()));
            QVERIFY2(Desenhada(a->icon(), 16, QIcon::Disabled), qPrintable(a->objectName()));
        }
        QVERIFY(vistas >= 20);
    }

    // On a screen scaled by 2 a 16-pixel picture is drawn with 32 pixels of its own, not enlarged.
    void nitidaEmTelaAmpliada() {
        const QIcon icone = ui::Icone(ui::Figura::Cruz);
        const QPixmap ampliada = icone.pixmap(QSize(16, 16), 2.0);
        QCOMPARE(ampliada.size(), QSize(32, 32));
        QCOMPARE(ampliada.devicePixelRatio(), 2.0);
        QImage direta = icone.pixmap(QSize(32, 32), 1.0).toImage();
        QImage vista = ampliada.toImage();
        vista.setDevicePixelRatio(1.0);
        QCOMPARE(vista.convertToFormat(direta.format()), direta);
    }

    // The tree shows a folder closed, and open while it is selected.
    void pastaAbreQuandoSelecionada() {
        const QIcon no = ui::IconeNoPasta();
        QVERIFY(Desenhada(no, 24) && Desenhada(no, 24, QIcon::Selected));
        QCOMPARE(no.pixmap(24, QIcon::Normal).toImage(),
                 ui::Icone(ui::Figura::PastaFechada).pixmap(24).toImage());
        QCOMPARE(no.pixmap(24, QIcon::Selected).toImage(),
                 ui::Icone(ui::Figura::PastaAberta).pixmap(24).toImage());
        QVERIFY(no.pixmap(24, QIcon::Normal).toImage() != no.pixmap(24, QIcon::Selected).toImage());
    }

    // The windows carry the program's icon, at the sizes of a title bar and of a task switcher.
    void janelaTemOIconeDoPrograma() {
        TfrmPrincipal j(OpcoesSemDiscos());
        for (int lado : {16, 32, 256}) QVERIFY(Desenhada(j.windowIcon(), lado));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(TESSIVAR_ID));
    }
};

TESSIVAR_TESTE_UI(TesteIcones)
#include "test_icones.moc"
