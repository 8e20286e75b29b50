#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include "ui/ContagemCopia.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tessivar::ui {

// The progress of a whole copy command, in or out: the file being copied, files and bytes done
// of the totals, the speed and the time left, and "Cancelar". The window shows it while the
// command runs and refreshes it whenever the gauge repaints. Closing it asks for the cancel too;
// it goes away when the command ends.
class TfrmProgresso : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmProgresso(QWidget* parent = nullptr);

    // A new command: the title ("Copiando para o PC", "Adicionando ao disco") and its totals.
    void Iniciar(const QString& titulo, uint64_t arquivos, uint64_t bytes);
    ContagemCopia& Contagem() { return contagem_; }
    // Shows the counts as they are now.
    void Mostrar();
    void Concluir();
    bool Cancelado() const { return cancelado_; }
    // How far the whole command has come, in thousandths of its bytes, as the dialog's bar shows.
    int Milesimos() const;
    static constexpr int kEscala = 1000;

  Q_SIGNALS:
    // The user asked the command to stop (the button, Escape or the close box).
    void PedidoCancelamento();
    // The counts shown were brought up to date.
    void Mostrado();

  public Q_SLOTS:
    void reject() override;

  private:
    void Cancelar();

    ContagemCopia contagem_;
    QElapsedTimer relogio_;
    bool cancelado_ = false;
    QLabel* lblArquivo = nullptr;
    QLabel* lblArquivos = nullptr;
    QLabel* lblBytes = nullptr;
    QLabel* lblVelocidade = nullptr;
    QLabel* lblRestante = nullptr;
    QProgressBar* barTotal = nullptr;
    QPushButton* btnCancelar = nullptr;
};

}  // namespace tessivar::ui
