// The main window's drive list, mount and unmount.
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTreeWidget>

#include "disk/TParticao.h"
#include "pfs/TPasta.h"
#include "ui/ArvoreParticoes.h"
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

}  // namespace

void TfrmPrincipal::CarregarDiscos() {
    cmbDiscos->clear();
    discos_.clear();
    if (!opcoes_.disco.empty()) {
        cmbDiscos->addItem(QFile::decodeName(opcoes_.disco.c_str()));
    } else {
        discos_ = THDD::Discos(opcoes_.raizes);
        for (const DiscoListado& d : discos_) cmbDiscos->addItem(TextoNucleo(d.linha));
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
    HDD_ = std::make_unique<THDD>(*relator_);
    if (!HDD_->Abrir(caminho, AcessoPara(caminho))) return;
    for (int k = 0; k < HDD_->Quantidade(); ++k) MontarParticao(HDD_->Particao(k));
    estado_ = Estado::Montado;
    ++montagem_;
    AtualizarAcoes();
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
