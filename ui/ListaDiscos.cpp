/*
 * Keeps a combo box in step with the disks of the machine and tells when the open disk goes away.
 * The rows are the disks in discos_, then the opened image if there is one, then the item for
 * choosing a file; the index arithmetic throughout relies on that order. Watcher events start a
 * short delay that reloads the list and checks the open disk, while a clock checks it too.
 * Carregar is left to the caller for the first fill, and Acompanhar starts the clock.
 */
#include "ui/ListaDiscos.h"

#include <QComboBox>
#include <QFile>
#include <QSocketNotifier>

#include "drives/Unidades.h"
#include "drives/Vigia.h"
#include "texto/Discos.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {
constexpr int kAtrasoMs = 250;
constexpr int kRelogioMs = 1000;
}  // namespace

TListaDiscos::TListaDiscos(QComboBox& caixa, RaizesSistema raizes, Modo modo, QObject* dono)
    : QObject(dono), caixa_(caixa), raizes_(std::move(raizes)), modo_(modo) {
    // Each event restarts the delay, so a burst is handled once: events at 0, 100 and 200 ms give
    // one reload at 450 ms.
    atraso_.setSingleShot(true);
    atraso_.setInterval(kAtrasoMs);
    connect(&atraso_, &QTimer::timeout, this, [this] {
        if (modo_ == Modo::Listar) Carregar();
        Verificar();
    });
    relogio_.setInterval(kRelogioMs);
    connect(&relogio_, &QTimer::timeout, this, &TListaDiscos::Verificar);
    if (raizes_.perguntarServico) Vigiar();
}

TListaDiscos::~TListaDiscos() = default;

void TListaDiscos::Vigiar() {
    // Called from the notifier's own signal when its source went away: it goes once that returns.
    if (notificador_) {
        // Switched off before vigia_ is replaced, so that it no longer listens on the old
        // watcher's descriptor.
        notificador_->setEnabled(false);
        notificador_->deleteLater();
        notificador_ = nullptr;
    }
    vigia_ = VigiaDiscos::Criar();
    // Without a watcher there is no notifier either; the open disk is then followed by the clock
    // alone.
    if (!vigia_) return;
    notificador_ = new QSocketNotifier(vigia_->Descritor(), QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, &TListaDiscos::EventoChegou);
}

void TListaDiscos::EventoChegou() {
    const bool mudou = vigia_->Processar();
    // udisks2 or the bus went away: its socket stays readable; follow what is left instead.
    if (!vigia_->Ativo()) {
        Vigiar();
        // Reloads whatever Processar said, since changes may have been missed while the watcher
        // was going away.
        atraso_.start();
        return;
    }
    if (mudou) atraso_.start();
}

void TListaDiscos::Carregar() {
    // The choice is read before discos_ and the box are replaced, because it is worked out from
    // both. An empty selection is kept only if the box had items; on the first fill row 0 is
    // chosen. Replacing discos_ also invalidates pointers from Escolhido.
    const std::string escolhido = CaminhoEscolhido();
    const bool nada = caixa_.currentIndex() < 0 && caixa_.count() > 0;
    // The count is tested because in an empty box the index -1 equals count - 1 and would pass for
    // the last item.
    const bool imagemEntrada = caixa_.count() > 0 && EhItemImagem(caixa_.currentIndex());
    discos_ = ListarUnidades(raizes_);
    caixa_.clear();
    int indice = 0;
    for (size_t i = 0; i < discos_.size(); ++i) {
        const DiscoListado& d = discos_[i];
        caixa_.addItem(TextoNucleo(LinhaDoDisco(d)));
        if (d.ps2 == MarcaPs2::Desconhecida)
            caixa_.setItemData(
                static_cast<int>(i),
                tr("Ler este disco precisa da permissão do administrador: ele é marcado quando "
                   "for aberto."),
                Qt::ToolTipRole);
        // If the chosen disk is gone, no row matches and the index stays 0.
        if (d.caminho == escolhido) indice = static_cast<int>(i);
    }
    // An image opened before keeps its item, to be mounted again without the dialog.
    if (!imagem_.empty()) {
        caixa_.addItem(QFile::decodeName(imagem_.c_str()));
        if (escolhido == imagem_) indice = caixa_.count() - 1;
    }
    // The last item always stands for the choice of an image file.
    caixa_.addItem(tr("Abrir arquivo..."));
    if (imagemEntrada) indice = caixa_.count() - 1;
    caixa_.setCurrentIndex(nada ? -1 : indice);
}

std::string TListaDiscos::CaminhoEscolhido() const {
    if (const DiscoListado* d = Escolhido()) return d->caminho;
    const int i = caixa_.currentIndex();
    // The image's row comes right after the disks: with three disks it is row 3, and the
    // file-choosing item is row 4.
    return !imagem_.empty() && i == static_cast<int>(discos_.size()) ? imagem_ : std::string();
}

void TListaDiscos::Nomear(const std::string& caminho) {
    if (caminho.empty()) {
        caixa_.setCurrentIndex(-1);
        return;
    }
    for (size_t i = 0; i < discos_.size(); ++i)
        if (discos_[i].caminho == caminho) return caixa_.setCurrentIndex(static_cast<int>(i));
    // Inserting at this row pushes the file-choosing item down, so it stays last. There is one
    // image row at most: a second image replaces the first.
    const int item = static_cast<int>(discos_.size());
    const QString texto = QFile::decodeName(caminho.c_str());
    if (imagem_.empty())
        caixa_.insertItem(item, texto);
    else
        caixa_.setItemText(item, texto);
    // Set only after the test above, which uses imagem_ to tell whether the row already exists.
    imagem_ = caminho;
    caixa_.setCurrentIndex(item);
}

const DiscoListado* TListaDiscos::Escolhido() const {
    const int i = caixa_.currentIndex();
    return i >= 0 && static_cast<size_t>(i) < discos_.size() ? &discos_[static_cast<size_t>(i)] : nullptr;
}

bool TListaDiscos::EhItemImagem(int indice) const {
    return indice == caixa_.count() - 1;
}

bool TListaDiscos::EhDiscoDoSistema(const std::string& caminho) const {
    for (const DiscoListado& d : discos_)
        if (d.caminho == caminho) return d.sistema;
    // Paths not in the list, such as an image's, are asked of the function in the outer namespace;
    // the qualification is needed because this member hides it.
    return tessivar::EhDiscoDoSistema(caminho, raizes_);
}

void TListaDiscos::MarcarAberto(const std::string& caminho, MarcaPs2 marca) {
    for (size_t i = 0; i < discos_.size(); ++i) {
        DiscoListado& d = discos_[i];
        // Only a disk still marked unknown is updated; a mark already settled is left alone.
        if (d.caminho != caminho || d.ps2 != MarcaPs2::Desconhecida) continue;
        d.ps2 = marca;
        LembrarMarcaPs2(d, marca);
        caixa_.setItemText(static_cast<int>(i), TextoNucleo(LinhaDoDisco(d)));
        // The tip said the disk would be marked once opened, which has now happened.
        caixa_.setItemData(static_cast<int>(i), QVariant(), Qt::ToolTipRole);
    }
}

void TListaDiscos::Acompanhar(const std::string& caminho) {
    // An empty path stops the watch, and so does a path for which De gives nothing.
    aberto_ = caminho.empty() ? std::nullopt : PresencaDisco::De(caminho);
    if (aberto_)
        relogio_.start();
    else
        relogio_.stop();
}

void TListaDiscos::Verificar() {
    if (!aberto_ || !aberto_->Saiu()) return;
    // The watch ends before the signal, so it is sent once per disk and a slot may start following
    // another disk without that being undone here.
    Acompanhar({});
    Q_EMIT Saiu();
}

}  // namespace tessivar::ui
