#pragma once

#include <cstdint>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tessivar {
class THDD;
}  // namespace tessivar

namespace tessivar::ui {

// The create-partition dialog: the new partition's name, its kind (the user's, an application of
// the console's menu, PS1 games) with a line on what each is for, the name as the disk will store
// it, its size of 128 to 10,240 MiB in steps of 128 (by the arrows, or typed and rounded to the
// nearest step), that size in GB, the largest size the disk still has room for, Ok, which asks
// and then has the disk create the partition, and Cancelar. It is destroyed when it closes.
class Tfrm_CriarParticao : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kMinimoMB = 128, kPassoMB = 128, kMaximoMB = 10240;

    explicit Tfrm_CriarParticao(THDD& hdd, QWidget* parent = nullptr);

    // The main window's disk, where the partition is created.
    THDD* HDD;

  Q_SIGNALS:
    // The user confirmed and the disk was asked to create the partition named `nome`, as the disk
    // stores it (`criada` says whether it was): the main window reloads the disk.
    void Confirmada(bool criada, const QString& nome);

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    void CriarControles();
    void FormShow();
    void TamChange(int valor);
    void btnOkClick();
    // The kind chosen, its line, and the name as it would be stored (or why it cannot be).
    void cmbTipoChange(int indice);
    void MostrarNomeGravado();
    // What lblLimite says of the largest size the disk has room for.
    static QString TextoLimite(int64_t bytes);

    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cmbTipo = nullptr;
    QLabel* lblTipo = nullptr;
    QLabel* lblNomeGravado = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* Tam = nullptr;
    QLabel* TamGB = nullptr;
    QLabel* lblLimite = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancelar = nullptr;
};

}  // namespace tessivar::ui
