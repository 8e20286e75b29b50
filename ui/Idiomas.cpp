/*
 * Chooses the language at start and installs it for the whole process. InstalarIdiomaInicial
 * drives it: it scans the arguments for --lang, falls back to the saved choice and then to the
 * desktop, and passes the result to InstalarIdioma, which sets the core's language, the default
 * locale, the separators and two translators. The application object must exist first, and strings
 * already obtained from tr() do not change, so the call belongs before the widgets are built.
 */
#include "ui/Idiomas.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "texto/Numero.h"
#include "ui/Preferencias.h"

namespace tessivar::ui {

namespace {

// The translators installed now: the window's and Qt's own.
QPointer<QTranslator>& Proprio() {
    // The translator is a child of the application object; QPointer turns null when that deletes
    // it, so no dangling pointer is left here.
    static QPointer<QTranslator> t;
    return t;
}
QPointer<QTranslator>& DoQt() {
    static QPointer<QTranslator> t;
    return t;
}

// Removes the translator held in `atual` and installs one loaded from the file, when it loads.
void Trocar(QPointer<QTranslator>& atual, const QString& arquivo, const QString& pasta) {
    // The old translator goes even if the new file then fails to load. `atual` is null in that
    // case, and texts show as written in the source.
    if (atual) {
        QCoreApplication::removeTranslator(atual);
        delete atual;
    }
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(arquivo, pasta)) {
        QCoreApplication::installTranslator(t);
        atual = t;
    } else {
        delete t;
    }
}

Separadores SeparadoresPara(Idioma idioma) {
    const QLocale sistema = QLocale::system();
    // Only the language is compared, not the country: a desktop in Portuguese of Portugal keeps
    // its own separators when the window speaks Portuguese.
    if (sistema.language() != LocaleDoIdioma(idioma).language()) return SeparadoresDoIdioma(idioma);
    return {sistema.groupSeparator().toStdString(), sistema.decimalPoint().toStdString()};
}

}  // namespace

std::optional<QString> ValorLang(const QStringList& argumentos) {
    const QString opcao = QStringLiteral("--lang");
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == QLatin1String("--")) break;
        // A trailing --lang with no value gives an empty string, not nullopt, so the caller can
        // tell it from an absent option. The first --lang found wins, and "--" ends the search.
        if (a == opcao) return i + 1 < argumentos.size() ? argumentos[i + 1] : QString();
        if (a.startsWith(opcao + QLatin1Char('='))) return a.mid(opcao.size() + 1);
    }
    return std::nullopt;
}

Idioma IdiomaInicial(std::optional<Idioma> pedido) {
    if (pedido) return *pedido;
    if (const std::optional<Idioma> escolhido = IdiomaEscolhido()) return *escolhido;
    return IdiomaDoAmbiente();
}

std::optional<QString> InstalarIdiomaInicial(const QStringList& argumentos) {
    const std::optional<QString> lang = ValorLang(argumentos);
    const std::optional<Idioma> pedido = lang ? IdiomaDeCodigo(lang->toStdString()) : std::nullopt;
    InstalarIdioma(IdiomaInicial(pedido));
    // Handed back so that the caller can report the value that was not understood; by now a
    // language is installed for wording that message.
    if (lang && !pedido) return lang;
    return std::nullopt;
}

QLocale LocaleDoIdioma(Idioma idioma) {
    return idioma == Idioma::Portugues ? QLocale(QLocale::Portuguese, QLocale::Brazil)
                                       : QLocale(QLocale::English, QLocale::UnitedStates);
}

void InstalarIdioma(Idioma idioma) {
    DefinirIdioma(idioma);
    QLocale::setDefault(LocaleDoIdioma(idioma));
    DefinirSeparadores(SeparadoresPara(idioma));
    const bool pt = idioma == Idioma::Portugues;
    // The window's texts are written in Portuguese: its Portuguese file holds only the forms
    // of the texts that change with a count.
    Trocar(Proprio(), pt ? QStringLiteral("tessivar_pt") : QStringLiteral("tessivar_en"),
           QStringLiteral(":/i18n"));
    Trocar(DoQt(), pt ? QStringLiteral("qtbase_pt_BR") : QStringLiteral("qtbase_en"),
           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace tessivar::ui
