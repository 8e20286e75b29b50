#pragma once

// The messages of a command over many files, or of the opening of a disk, gathered into one:
// while a collection is open the window's reporter hands it what it would have shown.

#include <functional>

#include <QCoreApplication>
#include <QList>
#include <QMessageBox>
#include <QString>

#include "disk/Resultado.h"

namespace tessivar::ui {

class RelatorJanela;

// A message as the reporter would have shown it.
struct MensagemJanela {
    QMessageBox::Icon icone;
    QString titulo;
    QString texto;
    Classe classe = Classe::Geral;  // of a failure the core reported
};

class ColetaFalhas {
    Q_DECLARE_TR_FUNCTIONS(ColetaFalhas)

  public:
    enum class Modo {
        // A copy of many files: the first failure asks whether to go on (its "Cancelar" runs
        // `cancelar`); the other failures and the warnings are kept for one summary at the end.
        Comando,
        // Opening a disk: every error and warning is kept for one summary.
        Abertura,
    };
    ColetaFalhas(RelatorJanela& relator, QWidget* dono, Modo modo, std::function<void()> cancelar = {});
    ~ColetaFalhas();
    ColetaFalhas(const ColetaFalhas&) = delete;
    ColetaFalhas& operator=(const ColetaFalhas&) = delete;

    // Takes a message the reporter was about to show; false to let it show it.
    bool Receber(const MensagemJanela& m);
    // The command copies `n` files: with one, each message is shown as it comes.
    void Arquivos(uint64_t n) { arquivos_ = n; }
    // The user was told that not everything fits and chose to copy what does: failures for lack
    // of room are expected (left out), and no question is asked.
    void CopiarOQueCouber() { oQueCouber_ = true; }
    // The last message taken was expected (the note of how many did not fit).
    void UltimaEsperada();

    // The messages kept that the summary shows.
    const QList<MensagemJanela>& Mensagens() const { return mensagens_; }
    // Shows the summary once (nothing when nothing is kept): `titulo` and `texto` above the list
    // of the messages, which the box's "Detalhes" holds whole.
    void Resumir(const QString& texto);

  private:
    RelatorJanela& relator_;
    QWidget* dono_;
    Modo modo_;
    std::function<void()> cancelar_;
    uint64_t arquivos_ = 0;
    bool oQueCouber_ = false;
    bool perguntou_ = false;
    QList<MensagemJanela> mensagens_;
};

}  // namespace tessivar::ui
