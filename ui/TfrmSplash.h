#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace tessivar::ui {

// The start window: the disclaimer in Portuguese and in English and the user's agreement. It
// closes only once the user has agreed; choosing No ends the program.
class TfrmSplash : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    // Set when the user agreed and pressed Continue.
    bool Concordou() const { return concordou_; }
    // Set when the user chose No and pressed Continue: the program ends.
    bool Recusou() const { return recusou_; }

  protected:
    // The close box and the close key: refused until the user has agreed.
    void closeEvent(QCloseEvent* evento) override;

  public Q_SLOTS:
    // Escape lands here: refused the same way.
    void reject() override;

  private:
    void PageControl1Change(int aba);
    void Button1Click();
    QWidget* CriarAba(QTextEdit*& memo, const QStringList& linhas, int largura, const char* nome);
    QWidget* CriarPanel1();
    int LarguraDoPanel(const QWidget& panel);

    QTabWidget* PageControl1 = nullptr;
    QTextEdit* Memo1 = nullptr;
    QTextEdit* Memo2 = nullptr;
    QRadioButton* rdSim = nullptr;
    QRadioButton* rdNao = nullptr;
    QPushButton* Button1 = nullptr;
    bool concordou_ = false;
    bool recusou_ = false;
};

}  // namespace tessivar::ui
