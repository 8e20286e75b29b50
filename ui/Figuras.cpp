/*
 * Maps each picture to an SVG in the resources and hands it out as an icon or pixmap, by enum
 * value or by its index in one of two fixed lists. Index lookups resolve to a Figura and then go
 * through Icone, which builds each icon once and keeps it for the life of the process. The
 * folder-node icon, the program's icon and the tool bar tile are made anew at each call.
 */
#include "ui/Figuras.h"

#include <array>
#include <map>

#include <QPainter>

#include "ui/IconeSvg.h"

namespace tessivar::ui {

namespace {

// Callers pass bare indices (the file list uses 1 for a folder and 3 for a file), so the order
// must not change. An array with fewer entries than its declared size still compiles and pads with
// the enum's zero value, Particao, so the constant in the header has to follow any edit.
constexpr std::array<Figura, kQuantidadeLista24> kLista24 = {
    Figura::Particao,        Figura::PastaFechada, Figura::PastaAberta,
    Figura::Arquivo,         Figura::PastaNova,    Figura::ArquivoExcluir,
    Figura::ArquivoRenomear, Figura::Disquetes,    Figura::ArquivoNovo,
};

// The first eight entries agree with kLista24, but then the lists part: index 8 is ArquivoNovo
// there and Tomada here, where ArquivoNovo is 9.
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

// The name of the picture's file.
const char* Nome(Figura figura) {
    // Each string must match the base name of an SVG under :/figuras/. A new Figura needs a case
    // here, or it falls through to the empty name.
    switch (figura) {
        case Figura::Particao:
            return "particao";
        case Figura::PastaFechada:
            return "pasta-fechada";
        case Figura::PastaAberta:
            return "pasta-aberta";
        case Figura::Arquivo:
            return "arquivo";
        case Figura::PastaNova:
            return "pasta-nova";
        case Figura::ArquivoExcluir:
            return "arquivo-excluir";
        case Figura::ArquivoRenomear:
            return "arquivo-renomear";
        case Figura::Disquetes:
            return "disquetes";
        case Figura::ArquivoNovo:
            return "arquivo-novo";
        case Figura::Tomada:
            return "tomada";
        case Figura::Cruz:
            return "cruz";
        case Figura::ChaveFenda:
            return "chave-fenda";
        case Figura::Mais:
            return "mais";
        case Figura::BaiaSeta:
            return "baia-seta";
        case Figura::Baia:
            return "baia";
        case Figura::CaixaFerramentas:
            return "caixa-ferramentas";
        case Figura::Link:
            return "link";
        case Figura::ParticaoSistema:
            return "particao-sistema";
        case Figura::ParticaoLeitura:
            return "particao-leitura";
        case Figura::ParticaoIndisponivel:
            return "particao-indisponivel";
    }
    return "";
}

// The picture's file in the resources.
QString Arquivo(Figura figura) {
    return QStringLiteral(":/figuras/%1.svg").arg(QLatin1String(Nome(figura)));
}

}  // namespace

Figura FiguraLista24(int indice) {
    // at() checks the range: an index past the end throws std::out_of_range, and so does a
    // negative one, which the cast turns into a huge value.
    return kLista24.at(static_cast<size_t>(indice));
}

Figura FiguraLista16(int indice) {
    return kLista16.at(static_cast<size_t>(indice));
}

QPixmap Pixmap(Figura figura, int lado) {
    return Icone(figura).pixmap(lado, lado);
}

QIcon Icone(Figura figura) {
    static std::map<Figura, QIcon> feitos;
    // try_emplace adds an empty icon only when the picture has none yet, so the SVG icon is built
    // on the first request and later calls return a shared copy.
    auto [it, novo] = feitos.try_emplace(figura);
    if (novo) it->second = IconeSvg(Arquivo(figura));
    return it->second;
}

QIcon IconeLista16(int indice) {
    return Icone(FiguraLista16(indice));
}

QIcon IconeLista24(int indice) {
    return Icone(FiguraLista24(indice));
}

QIcon IconeNoPasta() {
    // Pairs two files in one icon, so it cannot come from the map in Icone, which holds one file
    // per picture.
    return IconeSvg(Arquivo(Figura::PastaFechada), Arquivo(Figura::PastaAberta));
}

QIcon IconePrograma() {
    return QIcon::fromTheme(QStringLiteral("tessivar"), IconeSvg(QStringLiteral(":/icones/tessivar.svg")));
}

QPixmap FundoBarra() {
    // Two dots set diagonally in a 4 by 4 tile: repeated, they give rows two pixels apart, each
    // shifted by two from the one before.
    QPixmap ladrilho(4, 4);
    ladrilho.fill(QColor(0xEE, 0xEE, 0xEC));
    QPainter p(&ladrilho);
    p.setPen(QColor(0xE2, 0xE2, 0xDE));
    p.drawPoint(0, 0);
    p.drawPoint(2, 2);
    return ladrilho;
}

}  // namespace tessivar::ui
