#pragma once

// The window's pictures: the program's own, SVG files in the resources (ui/figuras/), drawn at the
// size each place asks for (16 pixels in menus and bars, 24 in the tree and the file list, more on
// a scaled screen).

#include <QIcon>
#include <QPixmap>

namespace tessivar::ui {

enum class Figura {
    Particao,  // a small tree of linked boxes
    PastaFechada,
    PastaAberta,
    Arquivo,               // a page
    PastaNova,             // a folder with a green plus
    ArquivoExcluir,        // a page with a red minus
    ArquivoRenomear,       // a page with a pencil
    Disquetes,             // two floppy disks
    ArquivoNovo,           // a page with a green plus
    Tomada,                // a plug
    Cruz,                  // a red cross
    ChaveFenda,            // a screwdriver
    Mais,                  // a green plus
    BaiaSeta,              // a drive bay with a green arrow
    Baia,                  // a drive bay
    CaixaFerramentas,      // a toolbox
    Link,                  // a page with a curved arrow (a symbolic link)
    ParticaoSistema,       // the partition picture in grey, with a gear: the console's own partitions
    ParticaoLeitura,       // the partition picture with a padlock: mounted read-only
    ParticaoIndisponivel,  // the partition picture in grey, with a red sign: not mounted
};

// The two picture lists by index: nine pictures of 24 pixels, sixteen of 16.
inline constexpr int kQuantidadeLista24 = 9;
inline constexpr int kQuantidadeLista16 = 16;
Figura FiguraLista24(int indice);
Figura FiguraLista16(int indice);

// The picture at every size the window draws it.
QIcon Icone(Figura figura);
QIcon IconeLista16(int indice);
QIcon IconeLista24(int indice);
// A folder node: closed, and open while it is selected.
QIcon IconeNoPasta();
QPixmap Pixmap(Figura figura, int lado);
// The program's icon: the desktop theme's, else the one built in.
QIcon IconePrograma();
// The small picture tiled behind the tool bar.
QPixmap FundoBarra();

}  // namespace tessivar::ui
