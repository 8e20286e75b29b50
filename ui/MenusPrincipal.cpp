/*
 * Builds the menu bar, the tool bar and the file list's context menu over one shared set of
 * actions. Where a place needs its own caption, Entrada creates a second action that follows the
 * shared one and triggers it; elsewhere the shared action is added directly. Enabling or disabling
 * the shared action is therefore enough to update the places that use it. Pictures and shortcuts
 * must be set before these functions run, because Entrada copies them once.
 */
#include "ui/MenusPrincipal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "ui/AcoesPrincipal.h"
#include "ui/Estilo.h"
#include "ui/Figuras.h"

namespace tessivar::ui {

namespace {

// A menu or bar entry with its own caption for an action: it shows the action's picture, is
// enabled with it and runs it.
QAction* Entrada(QObject* dono, QAction* acao, const QString& legenda) {
    auto* e = new QAction(acao->icon(), legenda, dono);
    // Tool buttons show the icon text. Left unset, Qt would derive it from the caption and drop
    // the "&" that marks the access key.
    e->setIconText(legenda);
    // The menu shows the action's key; the key itself belongs to the action (it fires only while
    // the menu is open).
    e->setShortcut(acao->shortcut());
    // In the default window context the same key would belong to two enabled actions, and Qt would
    // treat it as ambiguous and trigger neither.
    e->setShortcutContext(Qt::WidgetShortcut);
    // The signal reports later changes only, so the present state has to be copied first.
    e->setEnabled(acao->isEnabled());
    QObject::connect(acao, &QAction::enabledChanged, e, &QAction::setEnabled);
    // With acao as the context object the connection ends when acao is destroyed, so the lambda
    // cannot run with a dangling pointer. trigger() does nothing while acao is disabled.
    QObject::connect(e, &QAction::triggered, acao, [acao] { acao->trigger(); });
    return e;
}

QMenu* Menu(QMenuBar* barra, const QString& legenda, const char* nome) {
    // The bar owns the menu it creates, so the returned pointer is not to be deleted by the
    // caller.
    QMenu* m = barra->addMenu(legenda);
    m->setObjectName(QString::fromLatin1(nome));
    return m;
}

void MenuArquivo(QMenuBar* barra, const AcoesPrincipal& a) {
    QMenu* m = Menu(barra, QStringLiteral("&Arquivo"), "mnuArquivo");
    m->addAction(Entrada(m, a.actAbrirImagem, QStringLiteral("&Abrir imagem...")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actSair, QStringLiteral("&Sair")));
}

void MenuEditar(QMenuBar* barra, const AcoesPrincipal& a) {
    QMenu* m = Menu(barra, QStringLiteral("&Editar"), "mnuEditar");
    m->addAction(Entrada(m, a.actCopiarPara, QStringLiteral("&Copiar para...")));
    m->addAction(Entrada(m, a.actRenomear, QStringLiteral("&Renomear")));
    m->addSeparator();
    // Access keys differ within a menu: "Copiar para..." has C, so this entry uses P, "Colar" L
    // and "Criar nova pasta" I. With a repeated letter the key would merely move between the
    // entries.
    m->addAction(Entrada(m, a.actCopiar, QStringLiteral("Co&piar")));
    m->addAction(Entrada(m, a.actColar, QStringLiteral("Co&lar")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actExcluir, QStringLiteral("&Excluir")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actNovaPasta, QStringLiteral("Cr&iar nova pasta")));
    m->addAction(Entrada(m, a.actNovoArquivo, QStringLiteral("&Adicionar arquivo")));
}

void MenuHdd(QMenuBar* barra, const AcoesPrincipal& a) {
    QMenu* m = Menu(barra, QStringLiteral("&HDD"), "mnuHDD");
    m->addAction(Entrada(m, a.actMontarHD, QStringLiteral("&Montar")));
    m->addAction(Entrada(m, a.actDesmontarHD, QStringLiteral("&Desmontar")));
    m->addAction(Entrada(m, a.actAtualizar, QStringLiteral("A&tualizar")));
    m->addSeparator();
    // Checked with the choice it keeps: the action itself is the entry.
    m->addAction(a.actMostrarSistema);
    m->addSeparator();
    m->addAction(Entrada(m, a.actFormatarHD, QStringLiteral("&Formatar")));
}

void MenuParticao(QMenuBar* barra, const AcoesPrincipal& a) {
    QMenu* m = Menu(barra, QStringLiteral("&Partição"), "mnuParticao");
    m->addAction(Entrada(m, a.actCriaNovaParticao, QStringLiteral("&Criar nova")));
    m->addAction(Entrada(m, a.actRemoverParticao, QStringLiteral("&Remover")));
    m->addSeparator();
    m->addAction(Entrada(m, a.actRenomearParticao, QStringLiteral("Re&nomear")));
    m->addAction(Entrada(m, a.actFormatarParticao, QStringLiteral("&Formatar")));
}

}  // namespace

QMenuBar* CriarMenuPrincipal(QWidget* dono, const AcoesPrincipal& a) {
    auto* barra = new QMenuBar(dono);
    barra->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    barra->setFont(FonteMenu());
    // The order of these calls is the order of the menus in the bar.
    MenuArquivo(barra, a);
    MenuEditar(barra, a);
    MenuHdd(barra, a);
    MenuParticao(barra, a);
    QMenu* ferramentas = Menu(barra, QStringLiteral("&Ferramentas"), "mnuFerramentas");
    ferramentas->addAction(Entrada(ferramentas, a.actVerificarDisco, QStringLiteral("&Verificar disco")));
    return barra;
}

QToolBar* CriarBarraFerramentas(QWidget* dono, const AcoesPrincipal& a) {
    auto* barra = new QToolBar(dono);
    barra->setObjectName(QStringLiteral("ActionToolBar1"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(QSize(16, 16));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QPalette fundo = barra->palette();
    // The brush's colour is what the separators and the bar's frame are drawn with.
    fundo.setBrush(QPalette::Window, QBrush(fundo.color(QPalette::Window), FundoBarra()));
    barra->setPalette(fundo);
    // Has Qt fill the bar with the palette's Window brush before painting it, which is how the
    // tile gets behind the buttons.
    barra->setAutoFillBackground(true);
    barra->addAction(Entrada(barra, a.actMontarHD, QStringLiteral("&Montar HDD")));
    barra->addAction(Entrada(barra, a.actDesmontarHD, QStringLiteral("Desmontar HDD")));
    barra->addSeparator();
    // A shared action added directly shows its own caption. Being on a widget is also what lets Qt
    // respond to its shortcut, if it has one.
    barra->addAction(a.actNovaPasta);
    barra->addSeparator();
    barra->addActions({a.actNovoArquivo, a.actRenomear, a.actExcluir, a.actCopiarPara});
    return barra;
}

// Only builds the menu. The list uses Qt::CustomContextMenu, so whoever handles that request has
// to open it.
QMenu* CriarPopupMenu1(QWidget* dono, const AcoesPrincipal& a) {
    auto* menu = new QMenu(dono);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addActions({a.actCopiarPara, a.actRenomear});
    menu->addSeparator();
    menu->addAction(a.actExcluir);
    menu->addSeparator();
    menu->addActions({a.actNovaPasta, a.actNovoArquivo});
    return menu;
}

}  // namespace tessivar::ui
