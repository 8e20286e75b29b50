/*
 * Draws the program's small pictures as vector shapes, on a grid of about 16 by 16 units.
 * DesenharFigura picks the picture and often builds it from two parts, a base such as the page or
 * the folder and a sign painted over it, so the order of calls decides what stays visible. The
 * helpers draw in the painter's current coordinates, so scaling is up to the caller. They leave
 * their own pen and brush set, so each part sets what it needs before it draws.
 */
#include "ui/DesenhoFiguras.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace tessivar::ui {

namespace {

const QColor kContorno{0x50, 0x50, 0x50};
const QColor kVerdeClaro{0x3B, 0xB0, 0x3B}, kVerdeEscuro{0x1E, 0x6E, 0x1E};
const QColor kVermelhoClaro{0xE0, 0x3C, 0x3C}, kVermelhoEscuro{0x8A, 0x1A, 0x1A};
const QColor kAmareloClaro{0xF9, 0xDD, 0x7E}, kAmareloEscuro{0xE0, 0xA8, 0x2E},
    kMarromPasta{0x9A, 0x6B, 0x12};
const QColor kAzulClaro{0x6E, 0x9E, 0xE8}, kAzulEscuro{0x1E, 0x3F, 0x7A};

// A vertical blend: both ends have x = 0, so only the height matters. Above y0 and below y1 the
// end colours simply continue.
QBrush Degrade(double y0, double y1, const QColor& cima, const QColor& baixo) {
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, cima);
    g.setColorAt(1, baixo);
    return g;
}

void Forma(QPainter& p, const QPainterPath& forma, const QBrush& fundo, const QColor& contorno) {
    // The outline is one unit wide and centred on the path. That is why most corners lie on
    // halves: an edge at 0.5 covers 0 to 1, a whole pixel when one unit is one pixel.
    p.setPen(QPen(contorno, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fundo);
    p.drawPath(forma);
}

QPainterPath Poligono(std::initializer_list<QPointF> pontos) {
    QPainterPath c;
    c.addPolygon(QPolygonF(QList<QPointF>(pontos)));
    // addPolygon leaves the shape open; without this the edge from the last point to the first
    // would have no outline.
    c.closeSubpath();
    return c;
}

QPainterPath Retangulo(double x, double y, double w, double h) {
    QPainterPath c;
    c.addRect(x, y, w, h);
    return c;
}

void Pagina(QPainter& p) {
    Forma(p, Poligono({{2.5, 0.5}, {9.5, 0.5}, {13.5, 4.5}, {13.5, 15.5}, {2.5, 15.5}}), Qt::white,
          kContorno);
    // The folded corner lies inside the page's slanted edge, so it has to be painted after the
    // page.
    Forma(p, Poligono({{9.5, 0.5}, {9.5, 4.5}, {13.5, 4.5}}), QColor(0xD8, 0xD8, 0xD8), kContorno);
    p.setPen(QPen(QColor(0x90, 0x98, 0xB0), 1.0));
    for (double y : {7.5, 9.5, 11.5, 13.5}) p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

void PastaFechada(QPainter& p) {
    Forma(p, Poligono({{0.5, 2.5}, {5.5, 2.5}, {7.0, 4.0}, {15.5, 4.0}, {15.5, 14.5}, {0.5, 14.5}}),
          Degrade(2, 15, kAmareloClaro, kAmareloEscuro), kMarromPasta);
    p.setPen(QPen(QColor(0xFF, 0xF0, 0xC0), 1.0));
    p.drawLine(QPointF(1.5, 6.0), QPointF(14.5, 6.0));
}

void PastaAberta(QPainter& p) {
    // The back of the folder comes first; the lighter front flap, slanted to the right, then
    // covers its lower part.
    Forma(p, Poligono({{0.5, 2.5}, {5.5, 2.5}, {7.0, 4.0}, {14.5, 4.0}, {14.5, 14.5}, {0.5, 14.5}}),
          QColor(0xD0, 0x98, 0x28), kMarromPasta);
    Forma(p, Poligono({{0.5, 14.5}, {3.0, 7.5}, {15.8, 7.5}, {13.3, 14.5}}),
          Degrade(7, 15, kAmareloClaro, kAmareloEscuro), kMarromPasta);
}

// A plus or a minus in the lower right corner, over another picture.
void Mais(QPainter& p, double cx, double cy, double braco) {
    // The two bars are merged into one path, so no outline crosses the middle. With centre (11.5,
    // 11) and arm 4 the sign spans 7.5 to 15.5 across and 7 to 15 down.
    QPainterPath cruz =
        Retangulo(cx - braco, cy - 1.5, 2 * braco, 3).united(Retangulo(cx - 1.5, cy - braco, 3, 2 * braco));
    Forma(p, cruz, kVerdeClaro, kVerdeEscuro);
}

void Menos(QPainter& p) {
    Forma(p, Retangulo(7.5, 10.0, 8, 3.5), kVermelhoClaro, kVermelhoEscuro);
}

void Lapis(QPainter& p) {
    // Shaft, point and rubber are three shapes that share edges: the point meets the shaft from
    // (8, 11.5) to (10.5, 14), the rubber from (13, 6.5) to (15.5, 9). Moving one of these corners
    // means moving it in both shapes.
    Forma(p, Poligono({{8.0, 11.5}, {13.0, 6.5}, {15.5, 9.0}, {10.5, 14.0}}), QColor(0xF2, 0xC2, 0x30),
          QColor(0x80, 0x5A, 0x00));
    Forma(p, Poligono({{8.0, 11.5}, {10.5, 14.0}, {6.5, 15.5}}), QColor(0xE8, 0xC8, 0x90),
          QColor(0x80, 0x5A, 0x00));
    Forma(p, Poligono({{13.0, 6.5}, {14.0, 5.5}, {16.5, 8.0}, {15.5, 9.0}}), QColor(0xF0, 0x90, 0xA0),
          QColor(0x80, 0x40, 0x40));
}

void Particao(QPainter& p, const QColor& claro = kAzulClaro, const QColor& escuro = QColor(0x2C, 0x5A, 0xB0),
              const QColor& borda = kAzulEscuro) {
    p.setPen(QPen(kContorno, 1.0));
    // The connecting lines come first, so that the boxes cover their ends. The branches at 7.5 and
    // 12.5 meet the middle of the right-hand boxes, which start at 5.5 and 10.5 and are 4 high.
    p.drawLine(QPointF(3.5, 5.5), QPointF(3.5, 12.5));
    p.drawLine(QPointF(3.5, 7.5), QPointF(8.5, 7.5));
    p.drawLine(QPointF(3.5, 12.5), QPointF(8.5, 12.5));
    // One blend runs over the full height for all three boxes, so the lower ones come out darker
    // than the top one.
    const QBrush fundo = Degrade(0, 16, claro, escuro);
    Forma(p, Retangulo(0.5, 0.5, 6, 5), fundo, borda);
    Forma(p, Retangulo(8.5, 5.5, 7, 4), fundo, borda);
    Forma(p, Retangulo(8.5, 10.5, 7, 4), fundo, borda);
}

// A small gear over the lower left corner.
void Engrenagem(QPainter& p) {
    const QPointF centro(4.0, 12.0);
    QPainterPath dentes;
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        // The calls apply to the points in reverse order: the tooth is turned about the origin
        // first and then moved to the gear's centre. The other way round it would swing about the
        // picture's corner.
        t.translate(centro.x(), centro.y());
        t.rotate(45.0 * i);
        // A tooth reaches from 1.6 to 3.6 units from the centre. The body's radius is 2.6, so they
        // overlap by one unit and merge without a gap.
        dentes.addPolygon(t.map(QPolygonF(QRectF(-0.9, -3.6, 1.8, 2.0))));
    }
    QPainterPath corpo;
    corpo.addEllipse(centro, 2.6, 2.6);
    QPainterPath furo;
    furo.addEllipse(centro, 1.0, 1.0);
    // The hole is cut last, after the teeth are joined on, and lets the picture underneath show
    // through.
    Forma(p, corpo.united(dentes).subtracted(furo), QColor(0xE0, 0x8A, 0x1E), QColor(0x7A, 0x40, 0x00));
}

void ParticaoSistema(QPainter& p) {
    Particao(p, QColor(0xD8, 0xD8, 0xD8), QColor(0x88, 0x88, 0x88), QColor(0x50, 0x50, 0x50));
    Engrenagem(p);
}

// The arrow of a link: a white box in the lower left corner with a curved blue arrow.
void SetaLink(QPainter& p) {
    Forma(p, Retangulo(0.5, 8.5, 7, 7), Qt::white, kAzulEscuro);
    p.setPen(QPen(QColor(0x1E, 0x5A, 0xC8), 1.4, Qt::SolidLine, Qt::RoundCap));
    // Forma left a white brush set, and drawPath would fill the open curve with it.
    p.setBrush(Qt::NoBrush);
    QPainterPath curva(QPointF(2.2, 14.0));
    curva.cubicTo(QPointF(2.2, 11.0), QPointF(3.5, 10.6), QPointF(6.0, 10.6));
    p.drawPath(curva);
    // The head overlaps the end of the curve at (6, 10.6), which hides the line's round cap.
    Forma(p, Poligono({{4.6, 9.0}, {6.8, 10.6}, {4.6, 12.2}}), QColor(0x1E, 0x5A, 0xC8),
          QColor(0x1E, 0x5A, 0xC8));
}

// x and y are the upper left corner of a disk 11 units wide and high, outline included.
void Disquete(QPainter& p, double x, double y) {
    Forma(p,
          Poligono({{x + 0.5, y + 0.5},
                    {x + 8.5, y + 0.5},
                    {x + 10.5, y + 2.5},
                    {x + 10.5, y + 10.5},
                    {x + 0.5, y + 10.5}}),
          Degrade(y, y + 11, QColor(0x4A, 0x78, 0xC8), QColor(0x23, 0x48, 0x90)), kAzulEscuro);
    Forma(p, Retangulo(x + 2.5, y + 0.5, 5, 3), QColor(0xD0, 0xD0, 0xD0), kContorno);
    Forma(p, Retangulo(x + 2.5, y + 6.5, 6, 4), Qt::white, kContorno);
}

void Tomada(QPainter& p) {
    // The pins go down to 5.0 and the body starts at 4.5, so painting the body afterwards hides
    // their lower ends.
    Forma(p, Retangulo(5.5, 0.5, 1.5, 4.5), QColor(0xD8, 0xD8, 0xD8), kContorno);
    Forma(p, Retangulo(9.0, 0.5, 1.5, 4.5), QColor(0xD8, 0xD8, 0xD8), kContorno);
    QPainterPath corpo;
    corpo.addRoundedRect(3.5, 4.5, 9, 6.5, 1.5, 1.5);
    Forma(p, corpo, Degrade(4, 11, QColor(0x90, 0x90, 0x90), QColor(0x50, 0x50, 0x50)),
          QColor(0x30, 0x30, 0x30));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath cabo(QPointF(8, 11));
    cabo.cubicTo(QPointF(8, 14), QPointF(12, 13), QPointF(13, 15.5));
    p.drawPath(cabo);
}

void Cruz(QPainter& p) {
    // Each stroke is drawn twice, dark and wide, then bright and narrow, which leaves a dark rim
    // of (4.4 - 2.6) / 2 = 0.9 on each side. Both dark strokes come before the bright ones, so no
    // rim cuts through the crossing.
    for (const auto& [cor, largura] :
         {std::pair{kVermelhoEscuro, 4.4}, std::pair{QColor(0xE0, 0x28, 0x28), 2.6}}) {
        p.setPen(QPen(cor, largura, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    }
}

void ChaveFenda(QPainter& p) {
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6.5, 9.5), QPointF(14.5, 1.5));
    p.setPen(QPen(QColor(0xB8, 0xB8, 0xB8), 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6.5, 9.5), QPointF(14.5, 1.5));
    // The handle is painted after the blade and its round end covers the place where the two meet
    // at (6.5, 9.5).
    for (const auto& [cor, largura] :
         {std::pair{kVermelhoEscuro, 5.0}, std::pair{QColor(0xD8, 0x40, 0x30), 3.2}}) {
        p.setPen(QPen(cor, largura, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2.5, 13.5), QPointF(6.5, 9.5));
    }
}

// y is the top of a bay 8 units high, and luz the colour of its round light.
void Baia(QPainter& p, double y, const QColor& luz) {
    Forma(p, Retangulo(0.5, y + 0.5, 15, 7),
          Degrade(y, y + 8, QColor(0xE0, 0xE0, 0xE0), QColor(0x98, 0x98, 0x98)), kContorno);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    p.drawLine(QPointF(2.5, y + 4.0), QPointF(10.5, y + 4.0));
    p.setPen(QPen(kContorno, 0.6));
    p.setBrush(luz);
    p.drawEllipse(QPointF(13.0, y + 4.0), 1.3, 1.3);
}

void SetaBaixo(QPainter& p) {
    Forma(p,
          Poligono({{6.0, 0.5}, {10.0, 0.5}, {10.0, 3.5}, {13.0, 3.5}, {8.0, 8.0}, {3.0, 3.5}, {6.0, 3.5}}),
          kVerdeClaro, kVerdeEscuro);
}

void CaixaFerramentas(QPainter& p) {
    // The carrying handle ends at y = 6, just below the top edge of the box at 5.5, so the box
    // painted next covers its feet.
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(5, 6), QPointF(5, 3), QPointF(11, 3), QPointF(11, 6)}));
    Forma(p, Retangulo(0.5, 5.5, 15, 9), Degrade(5, 15, QColor(0xE8, 0x58, 0x38), QColor(0xA8, 0x28, 0x18)),
          QColor(0x60, 0x10, 0x08));
    p.setPen(QPen(QColor(0x60, 0x10, 0x08), 1.0));
    p.drawLine(QPointF(0.5, 9.0), QPointF(15.5, 9.0));
    Forma(p, Retangulo(6.5, 7.5, 3, 3), QColor(0xF2, 0xC2, 0x30), QColor(0x80, 0x5A, 0x00));
}

}  // namespace

void DesenharFigura(QPainter& p, Figura figura) {
    // There is no default case: a value without a case of its own draws nothing.
    switch (figura) {
        case Figura::Particao:
            return Particao(p);
        case Figura::PastaFechada:
            return PastaFechada(p);
        case Figura::PastaAberta:
            return PastaAberta(p);
        case Figura::Arquivo:
            return Pagina(p);
        case Figura::PastaNova:
            PastaFechada(p);
            return Mais(p, 11.5, 11.0, 4.0);
        case Figura::ArquivoExcluir:
            Pagina(p);
            return Menos(p);
        case Figura::ArquivoRenomear:
            Pagina(p);
            return Lapis(p);
        case Figura::Disquetes:
            Disquete(p, 0, 0);
            // The second disk, shifted by 5 both ways, covers part of the first and ends at 15.5,
            // still within the grid.
            return Disquete(p, 5, 5);
        case Figura::ArquivoNovo:
            Pagina(p);
            return Mais(p, 11.5, 11.0, 4.0);
        case Figura::Tomada:
            return Tomada(p);
        case Figura::Cruz:
            return Cruz(p);
        case Figura::ChaveFenda:
            return ChaveFenda(p);
        case Figura::Mais:
            // Here the plus is the whole picture: centred, with arms of 6.5, it spans 1.5 to 14.5.
            return Mais(p, 8.0, 8.0, 6.5);
        case Figura::BaiaSeta:
            // The bay is set low to make room for the arrow, whose tip at y = 8 reaches just over
            // the bay's upper edge at 7.5; the arrow must therefore come second.
            Baia(p, 7.0, kVerdeClaro);
            return SetaBaixo(p);
        case Figura::Baia:
            return Baia(p, 4.0, QColor(0xA0, 0xA0, 0xA0));
        case Figura::CaixaFerramentas:
            return CaixaFerramentas(p);
        case Figura::Link:
            Pagina(p);
            return SetaLink(p);
        case Figura::ParticaoSistema:
            return ParticaoSistema(p);
    }
}

}  // namespace tessivar::ui
