/*
 * Supplies the start window's text as ready-made lists, one entry per displayed line, with an
 * empty QString for each blank line. Both languages take their first line from LinhaVersao, so the
 * version changes in one place.
 */
#include "ui/TextosSplash.h"

#include "Versao.h"

namespace tessivar::ui {

namespace {
QString LinhaVersao() {
    // The "b" follows the number directly: a kVersao of 1.2 would give "Tessivar 1.2b".
    return QStringLiteral("Tessivar %1b").arg(QString::fromLatin1(kVersao));
}
}  // namespace

// Sentences are broken by hand across entries, so a change of wording may mean moving the breaks
// too.
QStringList TextoPortugues() {
    return {
        LinhaVersao(),
        QString(),
        QStringLiteral("Esta ferramenta foi desenvolvida com o objetivo de facilitar a"),
        QStringLiteral("transferencia de arquivos usando o HD de PS2 conectado ao PC."),
        QString(),
        QStringLiteral("Ela ainda está em fase de teste, portanto os desenvolvedores"),
        QStringLiteral("NÃO SE RESPONSABILIZAM "),
        QStringLiteral("por qualquer dano que eventualmente possa ser causado por ela."),
        QString(),
        QStringLiteral("Sugerimos que ao testar a ferramenta, utilizem um HD proprio para "),
        QStringLiteral("testes."),
        QString(),
        QStringLiteral("Qualquer comentário, dúvidas e sugestões, favor entrar em contato "),
        QStringLiteral("com os desenvolvedores."),
        QString(),
        QStringLiteral("Obrigado por testarem a ferramenta."),
    };
}

// Matches the Portuguese list entry by entry only down to the tenth. After that two sentences take
// one line here and two there, which makes 14 entries against 16, so an index into one list does
// not fit the other.
QStringList TextoIngles() {
    return {
        LinhaVersao(),
        QString(),
        QStringLiteral("This tool are developed with objective to make easy the"),
        QStringLiteral("files transfers using the PS2 HDD connected on PC."),
        QString(),
        QStringLiteral("She still in tests fase, for this the developers"),
        QStringLiteral("NO HAVE ANY RESPONSABILITY"),
        QStringLiteral("for any problem eventualy caused by it."),
        QString(),
        QStringLiteral("We sugests, to test de tool, must use a HDD only for tests;"),
        QString(),
        QStringLiteral("Any comments, questions and sugests, please replay to developers."),
        QString(),
        QStringLiteral("Thank you per test our tool."),
    };
}

}  // namespace tessivar::ui
