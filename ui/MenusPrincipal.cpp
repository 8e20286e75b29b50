/*
 * Builds the main window's menu bar, tool bar and file list context menu out of one shared set of
 * actions. What a command does stays in its action: an entry with a caption of its own is a second
 * QAction that Entrada ties to the first, so that the enabled state flows from the action to the
 * entry and a click flows back. Entries without such a caption are the actions themselves, with
 * their own text and check mark. Captions are translated as the bars are built, and nothing here
 * updates them later.
 */
#include "ui/MenusPrincipal.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "ui/AcoesPrincipal.h"
#include "ui/Estilo.h"
#include "ui/Figuras.h"

namespace tessivar::ui {

namespace {

// Gives the free functions below a tr() of their own. The name handed to the macro is the context
// translations are stored under, so changing it loses them until the translation files follow.
struct Menus {
    Q_DECLARE_TR_FUNCTIONS(Menus)
};

// A menu or bar entry with its own caption for an action: it shows the action's picture, is
// enabled with it and runs it.
QAction* Entrada(QObject* dono, QAction* acao, const QString& legenda) {
    // The entry belongs to the menu or bar that shows it and is destroyed with it; the action is
    // only referred to. Picture and key are copied once, so a later change of either on the action
    // does not reach the entry.
    auto* e = new QAction(acao->icon(), legenda, dono);
    // Left unset, the icon text would be derived by Qt from the caption with the "&" and the dots
    // stripped; set, a tool button gets the caption as written.
    e->setIconText(legenda);
    // The menu shows the action's key; the key itself belongs to the action (it fires only while
    // the menu is open).
    e->setShortcut(acao->shortcut());
    e->setShortcutContext(Qt::WidgetShortcut);
    // enabledChanged reports changes only, so the present state is copied first: an action already
    // disabled when the menu is built would otherwise show an enabled entry.
    e->setEnabled(acao->isEnabled());
    QObject::connect(acao, &QAction::enabledChanged, e, &QAction::setEnabled);
    // The action is also the connection's context, so the connection ends with it and the captured
    // pointer is not used after its destruction.
    QObject::connect(e, &QAction::triggered, acao, [acao] { acao->trigger(); });
    return e;
}

// The object name stays the same in every language, unlike the caption, so a lookup by name does
// not depend on the translation. The bar owns the menu.
QMenu* Menu(QMenuBar* barra, const QString& legenda, const char* nome) {
    QMenu* m = barra->addMenu(legenda);
    m->setObjectName(QString::fromLatin1(nome));
    return m;
}

void MenuArquivo(QMenuBar* barra, const AcoesPrincipal& a) {
    QMenu* m = Menu(barra, Menus::tr("&Arquivo"), "mnuArquivo");
    m->addAction(Entrada(m, a.actNovoDisco, Menus::tr("&Novo disco...")));
    m->addAction(Entrada(m, a.actAbrirImagem, Menus::tr("&Abrir imagem...")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actSair, Menus::tr("&Sair")));
}

void MenuEditar(QMenuBar* barra, const AcoesPrincipal& a) {
    QMenu* m = Menu(barra, Menus::tr("&Editar"), "mnuEditar");
    m->addAction(Entrada(m, a.actCopiarPara, Menus::tr("&Copiar para...")));
    m->addAction(Entrada(m, a.actRenomear, Menus::tr("&Renomear")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actCopiar, Menus::tr("Co&piar")));
    m->addAction(Entrada(m, a.actColar, Menus::tr("Co&lar")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actExcluir, Menus::tr("&Excluir")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actNovaPasta, Menus::tr("Cr&iar nova pasta")));
    m->addAction(Entrada(m, a.actNovoArquivo, Menus::tr("&Adicionar arquivo")));
    m->addAction(Entrada(m, a.actAdicionarPasta, Menus::tr("Adicionar p&asta...")));
}

void MenuHdd(QMenuBar* barra, const AcoesPrincipal& a) {
    QMenu* m = Menu(barra, Menus::tr("&HDD"), "mnuHDD");
    m->addAction(Entrada(m, a.actMontarHD, Menus::tr("&Montar")));
    m->addAction(Entrada(m, a.actDesmontarHD, Menus::tr("&Desmontar")));
    m->addAction(Entrada(m, a.actAtualizar, Menus::tr("A&tualizar")));
    m->addSeparator();
    // Checked with the choice it keeps: the action itself is the entry.
    m->addAction(a.actMostrarSistema);
    m->addSeparator();
    m->addAction(Entrada(m, a.actFormatarHD, Menus::tr("&Formatar")));
}

// The mnemonics differ within this menu: R is taken by Remover, so Renomear answers to N.
void MenuParticao(QMenuBar* barra, const AcoesPrincipal& a) {
    QMenu* m = Menu(barra, Menus::tr("&Partição"), "mnuParticao");
    m->addAction(Entrada(m, a.actCriaNovaParticao, Menus::tr("&Criar nova")));
    m->addAction(Entrada(m, a.actRemoverParticao, Menus::tr("&Remover")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actRenomearParticao, Menus::tr("Re&nomear")));
    m->addAction(Entrada(m, a.actAumentarParticao, Menus::tr("&Aumentar partição...")));
    m->addAction(Entrada(m, a.actFormatarParticao, Menus::tr("&Formatar")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actAbrirNoGerenciador, Menus::tr("Abrir no &gerenciador de arquivos")));
}

void MenuFerramentas(QMenuBar* barra, const AcoesPrincipal& a) {
    QMenu* m = Menu(barra, Menus::tr("&Ferramentas"), "mnuFerramentas");
    m->addAction(Entrada(m, a.actVerificarDisco, Menus::tr("&Verificar disco")));
    m->addSeparator();
    // Made directly on the parent menu, which owns it, because Menu() adds to a menu bar only.
    QMenu* idioma = m->addMenu(Menus::tr("&Idioma"));
    idioma->setObjectName(QStringLiteral("mnuIdioma"));
    // Checked with the choice they keep: the actions themselves are the entries.
    idioma->addActions({a.actIdiomaSistema, a.actIdiomaPortugues, a.actIdiomaIngles});
}

}  // namespace

// The order of the calls is the order of the menus on the bar. The bar is a child of the given
// widget, but placing it in a window is left to the caller.
QMenuBar* CriarMenuPrincipal(QWidget* dono, const AcoesPrincipal& a) {
    auto* barra = new QMenuBar(dono);
    barra->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    barra->setFont(FonteMenu());
    MenuArquivo(barra, a);
    MenuEditar(barra, a);
    MenuHdd(barra, a);
    MenuParticao(barra, a);
    MenuFerramentas(barra, a);
    return barra;
}

QToolBar* CriarBarraFerramentas(QWidget* dono, const AcoesPrincipal& a) {
    auto* barra = new QToolBar(dono);
    barra->setObjectName(QStringLiteral("ActionToolBar1"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(QSize(16, 16));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Works on a copy of the bar's palette, so the other roles keep their colours when it is set
    // back.
    QPalette fundo = barra->palette();
    // The brush's colour is what the separators and the bar's frame are drawn with.
    fundo.setBrush(QPalette::Window, QBrush(fundo.color(QPalette::Window), FundoBarra()));
    barra->setPalette(fundo);
    // Has Qt fill the bar with the Window brush, and so with the tiled picture, before the bar
    // paints itself.
    barra->setAutoFillBackground(true);
    // These two need captions that name the HDD, since no menu title stands above them here; the
    // buttons after them use the actions directly.
    barra->addAction(Entrada(barra, a.actMontarHD, Menus::tr("&Montar HDD")));
    barra->addAction(Entrada(barra, a.actDesmontarHD, Menus::tr("Desmontar HDD")));
    barra->addSeparator();
    barra->addAction(a.actNovaPasta);
    barra->addSeparator();
    barra->addActions({a.actNovoArquivo, a.actRenomear, a.actExcluir, a.actCopiarPara});
    return barra;
}

QMenu* CriarPopupMenu1(QWidget* dono, const AcoesPrincipal& a) {
    auto* menu = new QMenu(dono);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addActions({a.actCopiarPara, a.actRenomear});
    menu->addSeparator();
    menu->addAction(a.actExcluir);
    menu->addSeparator();
    menu->addActions({a.actNovaPasta, a.actNovoArquivo, a.actAdicionarPasta});
    return menu;
}

}  // namespace tessivar::ui
