/*
 * Asks what to do before a copy that lacks room, and words the outcome of a copy once it has
 * ended. PerguntarEspaco compares two byte counts and opens a box when they show a shortage;
 * TextoResultado builds its line from the counters of a ResultadoCopia, adding a part for each
 * kind of file left out. Neither keeps any state.
 */
#include "ui/ResultadoCopia.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "texto/TextosTamanho.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

// Lends the free functions below a translation context, since tr is a member of a class.
struct Resultado {
    Q_DECLARE_TR_FUNCTIONS(Resultado)
};

// The count for %n is an int: a larger one is held at 2147483647 instead of wrapping to a negative
// number.
int N(uint64_t n) {
    return static_cast<int>(std::min<uint64_t>(n, INT32_MAX));
}

}  // namespace

QString TextoResultado(Sentido sentido, const ResultadoCopia& r, const QString& onde) {
    const QString feitos = QString::number(r.feitos);
    // tr puts the total in %n and picks the plural by it; arg then fills %1 and %2.
    QString t =
        sentido == Sentido::ParaOPc
            ? Resultado::tr("%1 de %n arquivo(s) copiado(s) para %2", nullptr, N(r.total)).arg(feitos, onde)
            : Resultado::tr("%1 de %n arquivo(s) adicionado(s) a %2", nullptr, N(r.total)).arg(feitos, onde);
    if (r.pulados > 0) t += Resultado::tr(", %n pulado(s)", nullptr, N(r.pulados));
    if (r.naoCouberam > 0) t += Resultado::tr(", %n não coube(ram)", nullptr, N(r.naoCouberam));
    if (r.falhas > 0) t += Resultado::tr(", %n com falha", nullptr, N(r.falhas));
    return r.cancelado ? Resultado::tr("Cancelado: %1").arg(t) : t;
}

Espaco PerguntarEspaco(QWidget* dono, uint64_t precisa, uint64_t livre, const QString& onde) {
    // An exact fit counts as fitting.
    if (precisa <= livre) return Espaco::Cabe;
    const auto tamanho = [](uint64_t bytes) { return TextoNucleo(TextoLivre(static_cast<int64_t>(bytes))); };
    QMessageBox caixa(QMessageBox::Warning, Resultado::tr("Espaço insuficiente"),
                      Resultado::tr("A cópia precisa de %1, e %2 tem %3 livres.")
                          .arg(tamanho(precisa), onde, tamanho(livre)),
                      QMessageBox::NoButton, dono);
    caixa.setObjectName(QStringLiteral("PerguntaEspaco"));
    caixa.setInformativeText(Resultado::tr("Copiar só o que couber, na ordem, ou não copiar nada?"));
    QPushButton* couber = caixa.addButton(Resultado::tr("Copiar o que couber"), QMessageBox::AcceptRole);
    QPushButton* cancelar = caixa.addButton(Resultado::tr("Cancelar"), QMessageBox::RejectRole);
    couber->setObjectName(QStringLiteral("btnOQueCouber"));
    caixa.setDefaultButton(cancelar);
    caixa.exec();
    // Escape and the close box also end as Cancelar, since the button clicked is then not couber.
    return caixa.clickedButton() == couber ? Espaco::OQueCouber : Espaco::Cancelar;
}

}  // namespace tessivar::ui
