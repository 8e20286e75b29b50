/*
 * Turns drawn figures into pixmaps and icons. Pixmap paints a figure at one size, and the icon
 * functions gather the sizes in kTamanhos for the normal and selected states. Two tables translate
 * a list index into a figure, so their order is part of what callers rely on.
 */
#include "ui/Figuras.h"

#include <array>
#include <map>

#include <QPainter>

#include "ui/DesenhoFiguras.h"

namespace tessivar::ui {

namespace {

// Position is the index: 1 is the closed folder and 3 the page, which the file list asks for by
// number.
constexpr std::array<Figura, kQuantidadeLista24> kLista24 = {
    Figura::Particao,        Figura::PastaFechada, Figura::PastaAberta,
    Figura::Arquivo,         Figura::PastaNova,    Figura::ArquivoExcluir,
    Figura::ArquivoRenomear, Figura::Disquetes,    Figura::ArquivoNovo,
};

constexpr std::array<Figura, kQuantidadeLista16> kLista16 = {
    Figura::Particao,
    Figura::PastaFechada,
    Figura::PastaAberta,
    Figura::Arquivo,
    Figura::PastaNova,
    Figura::ArquivoExcluir,
    Figura::ArquivoRenomear,
    Figura::Disquetes,
    Figura::Tomada,
    Figura::ArquivoNovo,
    Figura::Cruz,
    Figura::ChaveFenda,
    Figura::Mais,
    Figura::BaiaSeta,
    Figura::Baia,
    Figura::CaixaFerramentas,
};

constexpr int kTamanhos[] = {16, 24, 32, 48};

void AdicionarTamanhos(QIcon& icone, Figura figura, QIcon::Mode modo) {
    for (int lado : kTamanhos) icone.addPixmap(Pixmap(figura, lado), modo);
}

}  // namespace

Figura FiguraLista24(int indice) {
    // A negative index becomes a huge size_t, so at() throws std::out_of_range for it as for one
    // past the end.
    return kLista24.at(static_cast<size_t>(indice));
}

Figura FiguraLista16(int indice) {
    return kLista16.at(static_cast<size_t>(indice));
}

QPixmap Pixmap(Figura figura, int lado) {
    QPixmap pixmap(lado, lado);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A side of 24 gives a scale of 1.5; dividing by the integer 16 would cut it to 1.
    p.scale(lado / 16.0, lado / 16.0);
    DesenharFigura(p, figura);
    return pixmap;
}

QIcon Icone(Figura figura) {
    // Filled on first use and kept until the program ends. It has no lock, so calls belong on the
    // GUI thread, as QPixmap does.
    static std::map<Figura, QIcon> feitos;
    auto [it, novo] = feitos.try_emplace(figura);
    if (novo) {
        AdicionarTamanhos(it->second, figura, QIcon::Normal);
        // Without its own Selected pictures Qt would derive them from the normal ones, usually
        // tinted.
        AdicionarTamanhos(it->second, figura, QIcon::Selected);
    }
    return it->second;
}

QIcon IconeLista16(int indice) {
    return Icone(FiguraLista16(indice));
}

QIcon IconeLista24(int indice) {
    return Icone(FiguraLista24(indice));
}

QIcon IconeNoPasta() {
    QIcon icone;
    AdicionarTamanhos(icone, Figura::PastaFechada, QIcon::Normal);
    AdicionarTamanhos(icone, Figura::PastaAberta, QIcon::Selected);
    return icone;
}

QPixmap FundoBarra() {
    QPixmap ladrilho(4, 4);
    ladrilho.fill(QColor(0xEE, 0xEE, 0xEC));
    QPainter p(&ladrilho);
    p.setPen(QColor(0xE2, 0xE2, 0xDE));
    // Repeated, the two dots of the 4 × 4 tile form a staggered pattern, shifted by 2 pixels
    // between dotted rows.
    p.drawPoint(0, 0);
    p.drawPoint(2, 2);
    return ladrilho;
}

}  // namespace tessivar::ui
