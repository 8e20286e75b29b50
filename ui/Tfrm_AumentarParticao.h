#pragma once

#include <cstdint>

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace tessivar {
class THDD;
class TParticao;
}  // namespace tessivar

namespace tessivar::ui {

// The grow-partition dialog: the partition and its size, the size to add in steps of 128 MiB
// (up to what the disk has room for, which it says), that size in GB, Ok, which asks and then has
// the disk grow the partition, and Cancelar. It is destroyed when it closes.
class Tfrm_AumentarParticao : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kPassoMB = 128;

    Tfrm_AumentarParticao(THDD& hdd, TParticao& particao, QWidget* parent = nullptr);

  Q_SIGNALS:
    // The user confirmed and the disk was asked to grow the partition (`aumentada` says whether
    // it grew at all): the main window reloads the disk.
    void Confirmada(bool aumentada);

  private:
    void CriarControles();
    void TamChange(int valor);
    void btnOkClick();

    THDD& hdd_;
    TParticao& particao_;
    QLabel* lblParticao = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* Tam = nullptr;
    QLabel* TamGB = nullptr;
    QLabel* lblLivre = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancelar = nullptr;
};

}  // namespace tessivar::ui
