/*
 * Builds the main window's actions with their captions, pictures and shortcuts. CriarAcoes makes
 * each action through one helper, then hands the filled structure to DefinirAtalhos, and returns
 * plain pointers whose objects belong to the given owner. Nothing is connected here, so the
 * actions do nothing until their signals are.
 */
#include "ui/AcoesPrincipal.h"

#include <QAction>
#include <QKeySequence>

#include "ui/Figuras.h"

namespace tessivar::ui {

namespace {

// A caption without its accelerator marks, as the tool bar shows it (dots kept).
QString SemAcelerador(QString legenda) {
    // Removes every ampersand, so a caption with a doubled one, meant as a literal sign, would
    // lose both.
    return legenda.remove(QLatin1Char('&'));
}

// The name is read as Latin-1 and should stay plain ASCII; the caption is a QString and may carry
// accents, as in "partições".
QAction* Acao(QObject* dono, const char* nome, const QString& legenda, int figura16) {
    auto* a = new QAction(IconeLista16(figura16), legenda, dono);
    a->setObjectName(QString::fromLatin1(nome));
    // Left unset, the icon text would be derived by Qt from the caption without its "...", and
    // "Copiar para..." would lose its dots on a tool bar.
    a->setIconText(SemAcelerador(legenda));
    return a;
}

// An action's shortcut works only once the action has been added to a widget. With the default
// context it answers anywhere in that widget's window; with WidgetWithChildrenShortcut, only while
// that widget or a child of it has the focus.
void Atalho(QAction* a, const QKeySequence& tecla, Qt::ShortcutContext contexto = Qt::WindowShortcut) {
    a->setShortcut(tecla);
    a->setShortcutContext(contexto);
}

// Del and F2 act on the file list's selection: only while it (or a bar showing them) has the
// focus, so that the keys keep their meaning in the PC area and in text fields.
void DefinirAtalhos(const AcoesPrincipal& a) {
    Atalho(a.actExcluir, QKeySequence(Qt::Key_Delete), Qt::WidgetWithChildrenShortcut);
    Atalho(a.actRenomear, QKeySequence(Qt::Key_F2), Qt::WidgetWithChildrenShortcut);
    Atalho(a.actAtualizar, QKeySequence(Qt::Key_F5));
    // A standard key gives the platform's first binding for copying; further bindings of the
    // platform are not set.
    Atalho(a.actCopiar, QKeySequence(QKeySequence::Copy));
    Atalho(a.actColar, QKeySequence(QKeySequence::Paste));
    Atalho(a.actNovaPasta, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    Atalho(a.actAbrirImagem, QKeySequence(Qt::CTRL | Qt::Key_O));
    Atalho(a.actSair, QKeySequence(Qt::CTRL | Qt::Key_Q));
}

}  // namespace

// The list is kept by hand in the order of the declarations: an action added to the structure must
// be added here too, or code that walks this list will miss it.
std::vector<QAction*> AcoesPrincipal::Todas() const {
    return {actCopiarPara,
            actRenomear,
            actExcluir,
            actNovaPasta,
            actNovoArquivo,
            actSair,
            actMontarHD,
            actDesmontarHD,
            actFormatarHD,
            actNovaParticao,
            actRemoverParticao,
            actFormatarParticao,
            actRenomearParticao,
            actCriaNovaParticao,
            actVerificarDisco,
            actAbrirImagem,
            actAtualizar,
            actCopiar,
            actColar,
            actMostrarSistema};
}

AcoesPrincipal CriarAcoes(QObject* dono) {
    // The braces set all pointers to null until the lines below fill them.
    AcoesPrincipal a{};
    a.actCopiarPara = Acao(dono, "actCopiarPara", QStringLiteral("Copiar para..."), 7);
    a.actRenomear = Acao(dono, "actRenomear", QStringLiteral("Renomear"), 6);
    a.actExcluir = Acao(dono, "actExcluir", QStringLiteral("Excluir"), 5);
    a.actNovaPasta = Acao(dono, "actNovaPasta", QStringLiteral("Criar nova pasta"), 4);
    a.actNovoArquivo = Acao(dono, "actNovoArquivo", QStringLiteral("Adicionar arquivo"), 9);
    a.actSair = Acao(dono, "actSair", QStringLiteral("Sair"), 8);
    a.actMontarHD = Acao(dono, "actMontarHD", QStringLiteral("&Montar"), 13);
    a.actDesmontarHD = Acao(dono, "actDesmontarHD", QStringLiteral("Desmontar"), 14);
    a.actFormatarHD = Acao(dono, "actFormatarHD", QStringLiteral("Formatar"), 11);
    a.actNovaParticao = Acao(dono, "actNovaParticao", QStringLiteral("Criar nova"), 11);
    a.actRemoverParticao = Acao(dono, "actRemoverParticao", QStringLiteral("Remover"), 10);
    // Shares caption and picture with actFormatarHD, so only the object name tells the two apart.
    a.actFormatarParticao = Acao(dono, "actFormatarParticao", QStringLiteral("Formatar"), 11);
    a.actRenomearParticao = Acao(dono, "actRenomearParticao", QStringLiteral("Re&nomear"), 6);
    // Differs from the disabled actNovaParticao by its accelerator and picture; this is the one
    // that stays enabled.
    a.actCriaNovaParticao = Acao(dono, "actCriaNovaParticao", QStringLiteral("&Criar nova"), 12);
    a.actVerificarDisco = Acao(dono, "actVerificarDisco", QStringLiteral("Verificar disco"), 15);
    a.actAbrirImagem = Acao(dono, "actAbrirImagem", QStringLiteral("Abrir imagem..."), 13);
    a.actAtualizar = Acao(dono, "actAtualizar", QStringLiteral("Atualizar"), 13);
    a.actCopiar = Acao(dono, "actCopiar", QStringLiteral("Copiar"), 7);
    a.actColar = Acao(dono, "actColar", QStringLiteral("Colar"), 9);
    a.actMostrarSistema = Acao(dono, "actMostrarSistema", QStringLiteral("Mostrar partições do sistema"), 0);
    // Makes it an on/off choice, which starts unchecked; whoever restores a kept choice has to set
    // it afterwards.
    a.actMostrarSistema->setCheckable(true);
    // Must follow the assignments above, since it dereferences eight of the pointers.
    DefinirAtalhos(a);
    a.actNovaParticao->setEnabled(false);  // it has no command
    return a;
}

}  // namespace tessivar::ui
