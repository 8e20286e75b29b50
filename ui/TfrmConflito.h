#pragma once

#include <optional>

#include <QDialog>

#include "pfs/particao/TPasta.h"

class QCheckBox;
class QPushButton;

namespace tessivar::ui {

// The question when a file being added has the name of an entry the folder holds already:
// "Substituir", "Manter os dois" (the new file gets a free name), "Pular", and "Aplicar a todos"
// for the rest of the command. Escape and the close box skip the file.
class TfrmConflito : public QDialog {
    Q_OBJECT
  public:
    // `caminho` is the entry's path on the disk, `particao` its partition's name.
    TfrmConflito(const QString& caminho, const QString& particao, QWidget* parent = nullptr);
    Existente Escolha() const { return escolha_; }
    bool ParaTodos() const;

  private:
    QPushButton* Botao(const char* nome, const QString& texto, Existente escolha);

    Existente escolha_ = Existente::Pular;
    QCheckBox* chkTodos = nullptr;
};

// The answers of one command: it asks at each conflict until one is given for all.
class PerguntaConflitos {
  public:
    explicit PerguntaConflitos(QWidget* dono) : dono_(dono) {}
    Existente Perguntar(const std::string& caminho, const std::string& particao);

  private:
    QWidget* dono_;
    std::optional<Existente> todos_;
};

}  // namespace tessivar::ui
