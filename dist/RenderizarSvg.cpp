// Draws an SVG picture into PNG files of the sizes given: renderizar-svg IN.svg SIDE:OUT.png...
// The build makes the program icon's PNGs with it, through the same renderer the window uses; no
// display is needed (the pictures hold no text).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("uso: renderizar-svg ENTRADA.svg LADO:SAIDA.png...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "renderizar-svg: %s não é um SVG legível\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string pedido = argv[i];
        const size_t dois = pedido.find(':');
        const int lado = dois == std::string::npos ? 0 : std::atoi(pedido.substr(0, dois).c_str());
        if (lado <= 0) {
            std::fprintf(stderr, "renderizar-svg: \"%s\" não é LADO:SAIDA.png\n", argv[i]);
            return 2;
        }
        QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        svg.render(&p, QRectF(0, 0, lado, lado));
        p.end();
        const QString saida = QString::fromLocal8Bit(pedido.substr(dois + 1));
        if (!imagem.save(saida, "PNG")) {
            std::fprintf(stderr, "renderizar-svg: não foi possível gravar %s\n", qPrintable(saida));
            return 1;
        }
    }
    return 0;
}
