/*
 * Implements a QIcon engine that renders an SVG when a size is asked for instead of scaling a
 * stored bitmap. Both ways in, pixmap() and paint(), end in the same path: pick the file by mode,
 * look in QPixmapCache, and on a miss draw, grey if disabled, and store. The engine holds only the
 * two paths and a validity flag, so cloning it is cheap.
 */
#include "ui/IconeSvg.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace tessivar::ui {

namespace {

class MotorSvg final : public QIconEngine {
  public:
    // The file is parsed here once just to learn whether it is valid; the renderer is then
    // dropped. Only the normal file decides whether the icon is null.
    MotorSvg(QString normal, QString selecionado)
        : normal_(std::move(normal)),
          selecionado_(selecionado.isEmpty() ? normal_ : std::move(selecionado)),
          valido_(QSvgRenderer(normal_).isValid()) {}

    QIconEngine* clone() const override { return new MotorSvg(*this); }
    bool isNull() override { return !valido_; }

    // The pictures are square: a square of the smaller side.
    QSize actualSize(const QSize& tamanho, QIcon::Mode, QIcon::State) override {
        const int lado = std::min(tamanho.width(), tamanho.height());
        return {lado, lado};
    }

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        const QSize quadrado = actualSize(tamanho, modo, estado);
        const QString& arquivo = modo == QIcon::Selected ? selecionado_ : normal_;
        // The cache is shared by the whole process, hence the prefix. The on/off state is left out
        // of the key because it does not affect the drawing.
        const QString chave =
            QStringLiteral("tessivar-svg:%1:%2:%3").arg(arquivo).arg(quadrado.width()).arg(modo);
        QPixmap feito;
        if (QPixmapCache::find(chave, &feito)) return feito;
        feito = Desenhar(arquivo, quadrado);
        if (modo == QIcon::Disabled) feito = Acinzentado(feito);
        QPixmapCache::insert(chave, feito);
        return feito;
    }

    void paint(QPainter* painter, const QRect& retangulo, QIcon::Mode modo, QIcon::State estado) override {
        // Draws in device pixels: a 16 by 16 rectangle at scale 1.5 asks for 24 by 24 pixels, and
        // the ratio set below makes them cover 16 logical units again.
        const qreal escala = painter->device()->devicePixelRatioF();
        QPixmap feito = pixmap(retangulo.size() * escala, modo, estado);
        feito.setDevicePixelRatio(escala);
        painter->drawPixmap(retangulo, feito);
    }

  private:
    static QPixmap Desenhar(const QString& arquivo, const QSize& tamanho) {
        QSvgRenderer svg(arquivo);
        if (!svg.isValid() || tamanho.isEmpty()) return {};
        QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        svg.render(&p, QRectF(QPointF(0, 0), tamanho));
        // The painter must let go of the image before it is moved into the pixmap.
        p.end();
        return QPixmap::fromImage(std::move(imagem));
    }

    static QPixmap Acinzentado(const QPixmap& normal) {
        auto* aplicacao = qobject_cast<QApplication*>(QCoreApplication::instance());
        // Greying needs the widget style, which only a QApplication has; without one the normal
        // picture is returned.
        if (!aplicacao || normal.isNull()) return normal;
        QStyleOption opcao;
        opcao.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &opcao);
    }

    // The order of these fields matters: the constructor initialises selecionado_ and valido_ from
    // normal_, so normal_ must come first.
    QString normal_, selecionado_;
    bool valido_;
};

}  // namespace

QIcon IconeSvg(const QString& arquivo, const QString& selecionado) {
    // QIcon takes ownership of the engine.
    return QIcon(new MotorSvg(arquivo, selecionado));
}

}  // namespace tessivar::ui
