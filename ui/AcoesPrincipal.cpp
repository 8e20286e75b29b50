/*
 * Creates the main window's commands as QActions and hands them back as a struct of plain
 * pointers, with `dono` as the Qt parent that deletes them. CriarAcoes runs the steps in a fixed
 * order: the ordinary actions, then the language group, then the shortcuts, which go through
 * pointers that must be filled by then. Captions are translated as the actions are made, so a
 * translator has to be installed before the call; nothing here translates them again afterwards.
 */
#include "ui/AcoesPrincipal.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>

#include "ui/Figuras.h"

namespace tessivar::ui {

namespace {

// Gives the free functions below a tr() whose translation context is "Acoes". The translation
// files look captions up under that name, so renaming it leaves them untranslated.
struct Acoes {
    Q_DECLARE_TR_FUNCTIONS(Acoes)
};

// A caption without its accelerator marks, as the tool bar shows it (dots kept).
QString SemAcelerador(QString legenda) {
    // Every '&' goes, a doubled one too: "Re&nomear" becomes "Renomear". The caption is taken by
    // value, so the caller's copy keeps its mark for the menu.
    return legenda.remove(QLatin1Char('&'));
}

// `nome` has to repeat the member's name letter for letter, since lookups by object name depend on
// it and the compiler can't check a string. `figura16` is the index given to IconeLista16.
QAction* Acao(QObject* dono, const char* nome, const QString& legenda, int figura16) {
    auto* a = new QAction(IconeLista16(figura16), legenda, dono);
    a->setObjectName(QString::fromLatin1(nome));
    // Left to itself, Qt derives this text from the caption and drops the "..." as well as the
    // '&'; setting it keeps "Copiar para..." whole.
    a->setIconText(SemAcelerador(legenda));
    return a;
}

// With the default context the key works anywhere in the active window. Two enabled actions
// holding the same key there make it ambiguous and Qt triggers neither, so a new shortcut must
// differ from those listed below.
void Atalho(QAction* a, const QKeySequence& tecla, Qt::ShortcutContext contexto = Qt::WindowShortcut) {
    a->setShortcut(tecla);
    a->setShortcutContext(contexto);
}

// Del and F2 act on the file list's selection: only while it (or a bar showing them) has the
// focus, so that the keys keep their meaning in the PC area and in text fields.
void DefinirAtalhos(const AcoesPrincipal& a) {
    // This context counts the widgets the action has been added to, and their children. Until the
    // action is added to a widget the key does nothing.
    Atalho(a.actExcluir, QKeySequence(Qt::Key_Delete), Qt::WidgetWithChildrenShortcut);
    Atalho(a.actRenomear, QKeySequence(Qt::Key_F2), Qt::WidgetWithChildrenShortcut);
    Atalho(a.actAtualizar, QKeySequence(Qt::Key_F5));
    // The standard key follows the platform, Ctrl+C on Windows and Linux, which leaves
    // Ctrl+Shift+C free for actCopiarPara.
    Atalho(a.actCopiar, QKeySequence(QKeySequence::Copy));
    Atalho(a.actColar, QKeySequence(QKeySequence::Paste));
    Atalho(a.actCopiarPara, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    Atalho(a.actNovaPasta, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    Atalho(a.actNovoArquivo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    Atalho(a.actAdicionarPasta, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    Atalho(a.actAbrirImagem, QKeySequence(Qt::CTRL | Qt::Key_O));
    Atalho(a.actNovoDisco, QKeySequence(Qt::CTRL | Qt::Key_N));
    Atalho(a.actSair, QKeySequence(Qt::CTRL | Qt::Key_Q));
    Atalho(a.actMontarHD, QKeySequence(Qt::CTRL | Qt::Key_M));
    Atalho(a.actDesmontarHD, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    Atalho(a.actMostrarSistema, QKeySequence(Qt::CTRL | Qt::Key_H));
    Atalho(a.actFormatarHD, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    Atalho(a.actCriaNovaParticao, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // The partition commands take the file keys with modifiers added: Ctrl+Shift+Del against Del,
    // Shift+F2 against F2. A bare Del therefore never reaches the removal of a partition.
    Atalho(a.actRemoverParticao, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    Atalho(a.actRenomearParticao, QKeySequence(Qt::SHIFT | Qt::Key_F2));
    Atalho(a.actFormatarParticao, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    Atalho(a.actAumentarParticao, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    Atalho(a.actVerificarDisco, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    Atalho(a.actAbrirNoGerenciador, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
}

// Each language is named in its own words, so that a user who cannot read the other finds it.
void CriarAcoesIdioma(QObject* dono, AcoesPrincipal& a) {
    // Apart from Acao because these entries carry no picture and are checkable: the check mark
    // shows the language chosen.
    const auto idioma = [dono](const char* nome, const QString& legenda) {
        auto* acao = new QAction(legenda, dono);
        acao->setObjectName(QString::fromLatin1(nome));
        acao->setCheckable(true);
        return acao;
    };
    a.actIdiomaSistema = idioma("actIdiomaSistema", Acoes::tr("Seguir o sistema"));
    // The two language names are literals outside tr(), so no translation file can change them;
    // only "Seguir o sistema" is translated.
    a.actIdiomaPortugues = idioma("actIdiomaPortugues", QStringLiteral("Português"));
    a.actIdiomaIngles = idioma("actIdiomaIngles", QStringLiteral("English"));
    // A QActionGroup is exclusive by default: checking one entry unchecks the other two. None is
    // checked here, so the current choice has to be set after CriarAcoes returns.
    auto* grupo = new QActionGroup(dono);
    for (QAction* acao : {a.actIdiomaSistema, a.actIdiomaPortugues, a.actIdiomaIngles})
        grupo->addAction(acao);
}

}  // namespace

// The list is written by hand: a member added to the struct is left out of it until it is added
// here too. The pointers are borrowed from their Qt parent and are null in a struct that
// CriarAcoes did not fill.
std::vector<QAction*> AcoesPrincipal::Todas() const {
    return {actCopiarPara,
            actRenomear,
            actExcluir,
            actNovaPasta,
            actNovoArquivo,
            actAdicionarPasta,
            actSair,
            actMontarHD,
            actDesmontarHD,
            actFormatarHD,
            actNovaParticao,
            actRemoverParticao,
            actFormatarParticao,
            actRenomearParticao,
            actAumentarParticao,
            actCriaNovaParticao,
            actAbrirNoGerenciador,
            actVerificarDisco,
            actAbrirImagem,
            actNovoDisco,
            actAtualizar,
            actCopiar,
            actColar,
            actMostrarSistema,
            actIdiomaSistema,
            actIdiomaPortugues,
            actIdiomaIngles};
}

AcoesPrincipal CriarAcoes(QObject* dono) {
    // The braces set every pointer to null, so an action forgotten below is null rather than an
    // arbitrary address.
    AcoesPrincipal a{};
    a.actCopiarPara = Acao(dono, "actCopiarPara", Acoes::tr("Copiar para..."), 7);
    a.actRenomear = Acao(dono, "actRenomear", Acoes::tr("Renomear"), 6);
    a.actExcluir = Acao(dono, "actExcluir", Acoes::tr("Excluir"), 5);
    a.actNovaPasta = Acao(dono, "actNovaPasta", Acoes::tr("Criar nova pasta"), 4);
    a.actNovoArquivo = Acao(dono, "actNovoArquivo", Acoes::tr("Adicionar arquivo"), 9);
    a.actAdicionarPasta = Acao(dono, "actAdicionarPasta", Acoes::tr("Adicionar pasta..."), 9);
    a.actSair = Acao(dono, "actSair", Acoes::tr("Sair"), 8);
    a.actMontarHD = Acao(dono, "actMontarHD", Acoes::tr("&Montar"), 13);
    a.actDesmontarHD = Acao(dono, "actDesmontarHD", Acoes::tr("Desmontar"), 14);
    a.actFormatarHD = Acao(dono, "actFormatarHD", Acoes::tr("Formatar"), 11);
    // Easily confused with actCriaNovaParticao below, which has the same words in its caption but
    // is a separate action, with a shortcut and left enabled.
    a.actNovaParticao = Acao(dono, "actNovaParticao", Acoes::tr("Criar nova"), 11);
    a.actRemoverParticao = Acao(dono, "actRemoverParticao", Acoes::tr("Remover"), 10);
    a.actFormatarParticao = Acao(dono, "actFormatarParticao", Acoes::tr("Formatar"), 11);
    a.actRenomearParticao = Acao(dono, "actRenomearParticao", Acoes::tr("Re&nomear"), 6);
    a.actAumentarParticao = Acao(dono, "actAumentarParticao", Acoes::tr("Aumentar partição..."), 12);
    a.actCriaNovaParticao = Acao(dono, "actCriaNovaParticao", Acoes::tr("&Criar nova"), 12);
    a.actAbrirNoGerenciador =
        Acao(dono, "actAbrirNoGerenciador", Acoes::tr("Abrir no gerenciador de arquivos"), 13);
    a.actVerificarDisco = Acao(dono, "actVerificarDisco", Acoes::tr("Verificar disco"), 15);
    a.actAbrirImagem = Acao(dono, "actAbrirImagem", Acoes::tr("Abrir imagem..."), 13);
    a.actNovoDisco = Acao(dono, "actNovoDisco", Acoes::tr("Novo disco..."), 14);
    a.actAtualizar = Acao(dono, "actAtualizar", Acoes::tr("Atualizar"), 13);
    a.actCopiar = Acao(dono, "actCopiar", Acoes::tr("Copiar"), 7);
    a.actColar = Acao(dono, "actColar", Acoes::tr("Colar"), 9);
    a.actMostrarSistema = Acao(dono, "actMostrarSistema", Acoes::tr("Mostrar partições do sistema"), 0);
    a.actMostrarSistema->setCheckable(true);
    // The menu shows its state as a check mark: a checked picture alone is easily missed.
    a.actMostrarSistema->setIconVisibleInMenu(false);
    CriarAcoesIdioma(dono, a);
    // Must follow all the creation above, because each shortcut is set through its action's
    // pointer.
    DefinirAtalhos(a);
    a.actNovaParticao->setEnabled(false);  // it has no command
    return a;
}

}  // namespace tessivar::ui
