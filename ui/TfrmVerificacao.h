#pragma once

#include <QDialog>

#include <QStringList>

class QPushButton;

namespace tessivar {
struct RelatorioVerificacao;
struct RelatorioReparo;
}  // namespace tessivar

namespace tessivar::ui {

// What a check of the disk found: the summary, then one line per problem. When something there
// may be repaired, a button Reparar ends the dialog with kReparar. Also the report of a repair:
// a line per repair and per problem left, the undo file, and the check made after it.
class TfrmVerificacao : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kReparar = 2;

    TfrmVerificacao(const RelatorioVerificacao& relatorio, bool reparavel, QWidget* parent = nullptr);
    TfrmVerificacao(const RelatorioReparo& reparo, const QString& disco, QWidget* parent = nullptr);

  private:
    void Montar(const QString& resumo, const QStringList& linhas, bool reparavel);
};

}  // namespace tessivar::ui
