#pragma once

#include <cstdint>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tessivar::ui {

// "Novo disco...": the name of a new disk image (typed, or chosen in a file dialog) and its size
// in GB, from the smallest disk the console's layout fits on to the largest its map describes.
// Ok is enabled once a name is given.
class TfrmNovoDisco : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmNovoDisco(const QString& pasta, QWidget* parent = nullptr);

    // The limits of the size field, in GB.
    static int MinimoGB();
    static int MaximoGB();

    QString Caminho() const;
    uint64_t Bytes() const;

  private:
    void Procurar();

    QString pasta_;
    QLineEdit* edtArquivo = nullptr;
    QPushButton* btnProcurar = nullptr;
    QSpinBox* spnTamanho = nullptr;
    QLabel* lblLimites = nullptr;
    QPushButton* btnOk = nullptr;
};

}  // namespace tessivar::ui
