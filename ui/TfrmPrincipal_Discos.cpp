// The main window's drive list, mount and unmount.
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTreeWidget>

#include "texto/Discos.h"
#include "pfs/TParticao.h"
#include "pfs/TPasta.h"
#include "ui/ArvoreParticoes.h"
#include "ui/Dialogos.h"
#include "ui/ListaArquivos.h"
#include "ui/RelatorJanela.h"
#include "ui/Textos.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

namespace {

// A disk the user may not write to (an image file without write permission, a block device of
// another user) is opened for reading: its partitions then show as read-only, with the reason.
Acesso AcessoPara(const std::string& caminho) {
    return QFileInfo(QFile::decodeName(caminho.c_str())).isWritable() ? Acesso::LeituraEscrita
                                                                      : Acesso::SomenteLeitura;
}

// The window shows the user's partitions (and __boot, as it always did); the console's own ones
// stay listed by the disk object only.
bool VisivelNaJanela(const TParticao& p) {
    return !p.EhSistema() || p.Nome == "__boot";
}

}  // namespace

void TfrmPrincipal::CarregarDiscos() {
    cmbDiscos->clear();
    discos_.clear();
    if (!opcoes_.disco.empty()) {
        cmbDiscos->addItem(QFile::decodeName(opcoes_.disco.c_str()));
    } else {
        discos_ = THDD::Discos(opcoes_.raizes);
        for (const DiscoListado& d : discos_) cmbDiscos->addItem(TextoNucleo(LinhaDoDisco(d)));
        // The last item always stands for the choice of an image file.
        cmbDiscos->addItem(QStringLiteral("Abrir arquivo..."));
    }
    cmbDiscos->setCurrentIndex(0);
}

bool TfrmPrincipal::EscolherDisco(std::string& caminho) {
    if (!opcoes_.disco.empty()) {
        caminho = opcoes_.disco;
        return true;
    }
    const int i = cmbDiscos->currentIndex();
    if (i < 0) return false;
    if (i == cmbDiscos->count() - 1) {
        if (Cx_Abrir->exec() != QDialog::Accepted || Cx_Abrir->selectedFiles().isEmpty()) return false;
        caminho = QFile::encodeName(Cx_Abrir->selectedFiles().first()).toStdString();
        return true;
    }
    caminho = discos_.at(static_cast<size_t>(i)).caminho;
    return true;
}

void TfrmPrincipal::actMontarHDExecute() {
    if (estado_ == Estado::Montado || copiando_) return;
    std::string caminho;
    if (!EscolherDisco(caminho)) return;
    MontarCaminho(caminho);
}

void TfrmPrincipal::MontarCaminho(const std::string& caminho) {
    HDD_ = std::make_unique<THDD>(*relator_);
    if (!HDD_->Abrir(caminho, AcessoPara(caminho))) {
        const bool vazio = HDD_->Recusa() == RecusaAbertura::DiscoVazio;
        HDD_.reset();
        const QString nome = QFile::decodeName(caminho.c_str());
        if (vazio &&
            Confirmar(
                this, QStringLiteral("Confirmação"),
                QStringLiteral("O arquivo %1 não tem nada gravado (só zeros). Deseja inicializá-lo como um "
                               "disco de PS2? Tudo o que houver nele será perdido.")
                    .arg(nome)) &&
            InicializarDisco(caminho))
            MontarCaminho(caminho);
        return;
    }
    for (int k = 0; k < HDD_->Quantidade(); ++k)
        if (VisivelNaJanela(HDD_->Particao(k))) MontarParticao(HDD_->Particao(k));
    estado_ = Estado::Montado;
    ++montagem_;
    AtualizarAcoes();
}

bool TfrmPrincipal::InicializarDisco(const std::string& caminho) {
    THDD hdd(*relator_);
    return hdd.Abrir(caminho, Acesso::LeituraEscrita, LeituraMapa::Ignorar) && hdd.Inicializar();
}

void TfrmPrincipal::MontarParticao(TParticao& particao) {
    TNoParticao* no = AdicionarNoParticao(*treeParticao, particao);
    // The tree needs the root's names and kinds only; the file list reads the rest when shown.
    particao.Montar(ModoLeitura::NomesETipos);
    AtualizarTextoParticao(*no);
    // Only the first level of folders now; deeper ones as the user walks down.
    if (particao.Raiz) AdicionarSubpastas(*no, *particao.Raiz);
}

void TfrmPrincipal::actDesmontarHDExecute() {
    if (copiando_) return;
    if (HDD_) HDD_->Fechar();
    estado_ = Estado::Desmontado;
    ++montagem_;
    treeParticao->clear();
    lstArquivos->clear();
    HDD_.reset();
    AtualizarAcoes();
}

}  // namespace tessivar::ui
