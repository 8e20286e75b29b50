/*
 * Reads and writes the window's remembered choices as key and value pairs in QSettings. Each
 * function opens the settings anew through Configuracao and shares no state in memory with the
 * others, so a value stored by one call is seen by the next read.
 */
#include "ui/Preferencias.h"

#include <QDir>
#include <QSettings>

namespace tessivar::ui {

namespace {

// Callers use the result as a temporary; its destruction at the end of the statement writes out
// what was set.
QSettings Configuracao() {
    return QSettings(QStringLiteral("tessivar"), QStringLiteral("tessivar"));
}

// These keys are what is stored on the user's machine: renaming one makes the saved value
// unreachable.
const QString kPastaImagem = QStringLiteral("janela/pastaUltimaImagem");
const QString kSistema = QStringLiteral("janela/mostrarParticoesSistema");
const QString kIdioma = QStringLiteral("janela/idioma");
const QString kPastaAdicao = QStringLiteral("janela/pastaUltimaAdicao");
// A prefix, completed with the splitter's object name; renaming that object loses its saved sizes.
const QString kDivisores = QStringLiteral("janela/divisores/");
const QString kColunas = QStringLiteral("janela/colunasLista");

}  // namespace

// A folder deleted or unmounted since it was saved counts as none, and the home folder is given
// instead.
QString PastaUltimaImagem() {
    const QString pasta = Configuracao().value(kPastaImagem).toString();
    return !pasta.isEmpty() && QDir(pasta).exists() ? pasta : QDir::homePath();
}

void GuardarPastaUltimaImagem(const QString& pasta) {
    Configuracao().setValue(kPastaImagem, pasta);
}

QString PastaUltimaAdicao() {
    const QString pasta = Configuracao().value(kPastaAdicao).toString();
    return !pasta.isEmpty() && QDir(pasta).exists() ? pasta : QString();
}

void GuardarPastaUltimaAdicao(const QString& pasta) {
    Configuracao().setValue(kPastaAdicao, pasta);
}

QByteArray EstadoDivisor(const QString& nome) {
    return Configuracao().value(kDivisores + nome).toByteArray();
}

void GuardarEstadoDivisor(const QString& nome, const QByteArray& estado) {
    Configuracao().setValue(kDivisores + nome, estado);
}

// Widths are stored as a list of variants; a missing key yields an empty list, and an item that is
// not a number reads as 0.
QList<int> LargurasColunas() {
    QList<int> larguras;
    for (const QVariant& v : Configuracao().value(kColunas).toList()) larguras << v.toInt();
    return larguras;
}

void GuardarLargurasColunas(const QList<int>& larguras) {
    QVariantList v;
    for (int l : larguras) v << l;
    Configuracao().setValue(kColunas, v);
}

bool MostrarParticoesSistema() {
    return Configuracao().value(kSistema, false).toBool();
}

void GuardarMostrarParticoesSistema(bool mostrar) {
    Configuracao().setValue(kSistema, mostrar);
}

std::optional<Idioma> IdiomaEscolhido() {
    return IdiomaDeCodigo(Configuracao().value(kIdioma).toString().toStdString());
}

void GuardarIdiomaEscolhido(std::optional<Idioma> idioma) {
    // Following the desktop is stored as the absence of the key, not as a code of its own. The
    // code's length is passed along, so it need not end in a null character.
    if (idioma)
        Configuracao().setValue(kIdioma,
                                QString::fromLatin1(CodigoDoIdioma(*idioma).data(),
                                                    static_cast<qsizetype>(CodigoDoIdioma(*idioma).size())));
    else
        Configuracao().remove(kIdioma);
}

}  // namespace tessivar::ui
