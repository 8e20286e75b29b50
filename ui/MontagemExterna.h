#pragma once

#include <memory>
#include <string>

#include <QObject>
#include <QProcess>
#include <QString>

namespace tessivar::ui {

// A partition of a disk mounted as a folder of the PC, for the desktop's file manager, by a
// `tessivar-cli mount` of its own run in the foreground as a child of the window. The window's
// core stays single-threaded and a failure of the mount never takes the window down; the mount
// holds the disk's lock, so the window lets the disk go while it lasts.
class MontagemExterna : public QObject {
    Q_OBJECT
  public:
    // Starts the mount of `particao` of `disco` at `ponto` with the program `cli` and waits until
    // the folder is mounted (or the mount ends first: null, with what it said in `erro`).
    static std::unique_ptr<MontagemExterna> Iniciar(const QString& cli, const std::string& disco,
                                                    const std::string& particao, const QString& ponto,
                                                    QString& erro);
    // Ends the mount as Encerrar does.
    ~MontagemExterna() override;

    const std::string& Disco() const { return disco_; }
    const std::string& Particao() const { return particao_; }
    const QString& Ponto() const { return ponto_; }
    // Asks the mount to end (SIGTERM: the disk is left clean) and waits for it; the folder made
    // for it is removed once empty.
    void Encerrar();

  Q_SIGNALS:
    // The mount ended by itself (unmounted from the file manager, or failed): its exit status and
    // what it wrote on stderr.
    void Terminou(int status, const QString& erros);

  private:
    MontagemExterna(std::string disco, std::string particao, QString ponto);
    void AoTerminar(int status, QProcess::ExitStatus como);

    std::string disco_, particao_;
    QString ponto_;
    QProcess processo_;
    bool encerrando_ = false;
};

// Whether a file system is mounted at the folder (it lies on another device than its parent).
bool EstaMontada(const QString& pasta);

// Where the window mounts a partition: a folder of its own for it under the user's runtime
// folder ($XDG_RUNTIME_DIR/tessivar), named after the partition in a form that stays inside that
// folder, whatever bytes the disk gives as the name. Made when missing; empty on failure.
QString PastaDeMontagem(const std::string& particao);

// The command line program beside the window's own (installed together, or in the build tree),
// else the one on PATH.
QString ProgramaDeMontagem();

}  // namespace tessivar::ui
