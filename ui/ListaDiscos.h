#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QTimer>

#include "disk/DiscosPc.h"
#include "disk/PresencaDisco.h"

class QComboBox;
class QSocketNotifier;

namespace tessivar {
class VigiaDiscos;
}

namespace tessivar::ui {

// The window's drive list: the PC's drives in a drop-down list (PS2 disks first, each with its
// model, size, bus, serial number and whether it is removable, the PC's system disk marked), the
// image entry last. It follows drives that come and go (udisks2's signals, or the kernel's
// device events) and the disk the window has open, which it says is gone once it is unplugged
// or detached.
class TListaDiscos : public QObject {
    Q_OBJECT
  public:
    // Whether it fills the list, or only follows the open disk (the window was given its disk).
    enum class Modo { Listar, SoAcompanhar };
    // `caixa` is the list it fills; `raizes`, where it looks for drives (a fake tree in tests,
    // which follows no events: they call Carregar themselves).
    TListaDiscos(QComboBox& caixa, RaizesSistema raizes, Modo modo, QObject* dono);
    ~TListaDiscos() override;

    // Lists the drives again, the chosen one kept chosen while it is there.
    void Carregar();
    // The drive of the chosen item; null for an image's item and the image entry.
    const DiscoListado* Escolhido() const;
    // The path the chosen item names: a drive's, or the image's named before "Abrir arquivo...";
    // empty for the image entry and when nothing is chosen.
    std::string CaminhoEscolhido() const;
    // Makes the list name the disk at the path: its drive, or an item of its own for an image
    // (before "Abrir arquivo...", replacing the one named before); nothing for an empty path.
    void Nomear(const std::string& caminho);
    // Whether the item is the image entry.
    bool EhItemImagem(int indice) const;
    // Whether `caminho` is the PC's system disk, as listed (or as sysfs says of a path given
    // another way).
    bool EhDiscoDoSistema(const std::string& caminho) const;
    // What opening the listed disk found at its sector 0, shown from now on.
    void MarcarAberto(const std::string& caminho, MarcaPs2 marca);
    // Follows the block device at `caminho` (nothing for an image file, or with an empty path):
    // Saiu is emitted once when it goes away.
    void Acompanhar(const std::string& caminho);

  Q_SIGNALS:
    void Saiu();

  private:
    void Vigiar();
    void EventoChegou();
    void Verificar();

    QComboBox& caixa_;
    RaizesSistema raizes_;
    Modo modo_;
    std::vector<DiscoListado> discos_;
    // The image the list names in the item before "Abrir arquivo..."; empty when none.
    std::string imagem_;
    std::unique_ptr<VigiaDiscos> vigia_;
    QSocketNotifier* notificador_ = nullptr;
    // Events come in bursts (a disk and its partitions): one listing after they settle.
    QTimer atraso_;
    // A loop device detached while open tells nothing: the open disk is looked at now and then.
    QTimer relogio_;
    std::optional<PresencaDisco> aberto_;
};

}  // namespace tessivar::ui
