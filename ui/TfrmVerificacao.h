#pragma once

#include <QDialog>

namespace tessivar {
struct RelatorioVerificacao;
}  // namespace tessivar

namespace tessivar::ui {

// What a check of the disk found: the summary, then one line per problem.
class TfrmVerificacao : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmVerificacao(const RelatorioVerificacao& relatorio, QWidget* parent = nullptr);
};

}  // namespace tessivar::ui
