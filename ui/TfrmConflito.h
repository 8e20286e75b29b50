#pragma once

#include <optional>

#include <QDialog>
#include <QString>

#include "pc/SaidaPc.h"
#include "pfs/particao/TPasta.h"

class QCheckBox;
class QDateTime;
class QFileInfo;
class QPushButton;

namespace tessivar::ui {

// One of the two entries of a name taken: where it is, its size and its modification date, as
// the lists show them (a folder has no size shown).
struct LadoConflito {
    QString onde;
    QString tamanho;
    QString modificacao;
};
LadoConflito LadoDoDisco(const TEntrada& entrada, const QString& onde);
LadoConflito LadoDoPc(const QFileInfo& arquivo, const QString& onde);
LadoConflito LadoDoPc(const ExistenteNoPc& existente, const QString& onde);

// The question when a copy meets a name that exists where it goes: the two entries side by side,
// "Substituir", "Manter os dois" (the new one takes a free name), "Pular" (the default: nothing
// is lost by a slip of Enter), and "Aplicar a todos" for the rest of the command. Escape and the
// close box skip too.
class TfrmConflito : public QDialog {
    Q_OBJECT
  public:
    TfrmConflito(const QString& pergunta, const LadoConflito& existente, const LadoConflito& novo,
                 QWidget* parent = nullptr);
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
    Existente Perguntar(const QString& pergunta, const LadoConflito& existente, const LadoConflito& novo);
    // The answer given for all, if one was.
    std::optional<Existente> ParaTodos() const { return todos_; }

  private:
    QWidget* dono_;
    std::optional<Existente> todos_;
};

}  // namespace tessivar::ui
