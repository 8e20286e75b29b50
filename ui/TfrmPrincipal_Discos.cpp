// The main window's drive list, mount and unmount, and the reload of the disk.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include "disk/NovaImagem.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "texto/Discos.h"
#include "ui/Ampulheta.h"
#include "ui/AreaPc.h"
#include "ui/ArvoreParticoes.h"
#include "ui/Dialogos.h"
#include "ui/ListaArquivos.h"
#include "ui/Preferencias.h"
#include "ui/RelatorJanela.h"
#include "ui/SincronizarArvore.h"
#include "ui/Textos.h"
#include "ui/TfrmNovoDisco.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

namespace {

// A disk the user may not write to (an image file without write permission, a block device of
// another user) is opened for reading: its partitions then show as read-only, with the reason.
Acesso AcessoPara(const std::string& caminho) {
    return QFileInfo(QFile::decodeName(caminho.c_str())).isWritable() ? Acesso::LeituraEscrita
                                                                      : Acesso::SomenteLeitura;
}

// The window shows the user's partitions (and __boot, as it always did), games included; the
// console's own ones when asked to.
bool VisivelNaJanela(const TParticao& p, bool todas) {
    return todas || !p.EhSistema() || p.Nome() == "__boot";
}

// The image chosen in the image dialog, which opens in the folder of the last one; empty when
// it was cancelled.
std::string ImagemEscolhida(QWidget* dono) {
    const QString imagem = EscolherImagem(dono, PastaUltimaImagem());
    if (imagem.isEmpty()) return {};
    GuardarPastaUltimaImagem(QFileInfo(imagem).absolutePath());
    return QFile::encodeName(imagem).toStdString();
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
        // An image opened before keeps its item, to be mounted again without the dialog.
        if (!imagemNaLista_.empty()) cmbDiscos->addItem(QFile::decodeName(imagemNaLista_.c_str()));
        // The last item always stands for the choice of an image file.
        cmbDiscos->addItem(tr("Abrir arquivo..."));
    }
    cmbDiscos->setCurrentIndex(0);
}

void TfrmPrincipal::NomearDisco(const std::string& caminho) {
    if (!opcoes_.disco.empty()) {
        cmbDiscos->setCurrentIndex(caminho.empty() ? -1 : 0);
        return;
    }
    if (caminho.empty()) {
        cmbDiscos->setCurrentIndex(-1);
        return;
    }
    for (size_t i = 0; i < discos_.size(); ++i)
        if (discos_[i].caminho == caminho) return cmbDiscos->setCurrentIndex(static_cast<int>(i));
    const int item = static_cast<int>(discos_.size());
    const QString texto = QFile::decodeName(caminho.c_str());
    if (imagemNaLista_.empty())
        cmbDiscos->insertItem(item, texto);
    else
        cmbDiscos->setItemText(item, texto);
    imagemNaLista_ = caminho;
    cmbDiscos->setCurrentIndex(item);
}

// Choosing "Abrir arquivo..." in the drive list opens the image dialog at once.
void TfrmPrincipal::cmbDiscosActivated(int indice) {
    if (opcoes_.disco.empty() && indice == cmbDiscos->count() - 1) actMontarHDExecute();
}

bool TfrmPrincipal::EscolherDisco(std::string& caminho) {
    if (!opcoes_.disco.empty()) {
        caminho = opcoes_.disco;
        return true;
    }
    const int i = cmbDiscos->currentIndex();
    if (i < 0) return false;
    if (i == cmbDiscos->count() - 1) {
        caminho = ImagemEscolhida(this);
        return !caminho.empty();
    }
    caminho =
        static_cast<size_t>(i) < discos_.size() ? discos_[static_cast<size_t>(i)].caminho : imagemNaLista_;
    return true;
}

void TfrmPrincipal::actMontarHDExecute() {
    if (estado_ == Estado::Montado || copiando_) return;
    std::string caminho;
    if (EscolherDisco(caminho)) Montar(caminho);
}

void TfrmPrincipal::actAbrirImagemExecute() {
    if (copiando_) return;
    const std::string caminho = ImagemEscolhida(this);
    if (caminho.empty()) return;
    actDesmontarHDExecute();
    Montar(caminho);
}

bool TfrmPrincipal::Montar(const std::string& caminho) {
    HDD_ = std::make_unique<THDD>(*relator_);
    if (!HDD_->Abrir(caminho, AcessoPara(caminho))) {
        const bool vazio = HDD_->Recusa() == RecusaAbertura::DiscoVazio;
        HDD_.reset();
        NomearDisco({});
        const QString nome = QFile::decodeName(caminho.c_str());
        // An image of zeros may become a PS2 disk.
        if (vazio &&
            Confirmar(
                this, tr("Confirmação"),
                tr("O arquivo %1 não tem nada gravado (só zeros). Deseja inicializá-lo como um disco de PS2? "
                   "Tudo o que houver nele será perdido.")
                    .arg(nome)) &&
            InicializarDisco(caminho))
            return Montar(caminho);
        return false;
    }
    caminhoMontado_ = caminho;
    NomearDisco(caminho);
    const bool todas = acoes_.actMostrarSistema->isChecked();
    for (int k = 0; k < HDD_->Quantidade(); ++k)
        if (VisivelNaJanela(HDD_->Particao(k), todas)) MontarParticao(HDD_->Particao(k));
    estado_ = Estado::Montado;
    ++montagem_;
    AtualizarTitulo();
    AtualizarAcoes();
    AtualizarEstado();
    return true;
}

bool TfrmPrincipal::InicializarDisco(const std::string& caminho) {
    THDD hdd(*relator_);
    return hdd.Abrir(caminho, Acesso::LeituraEscrita, LeituraMapa::Ignorar) && hdd.Inicializar();
}

bool TfrmPrincipal::CriarDisco(const std::string& caminho, uint64_t bytes) {
    if (const Status s = CriarArquivoImagem(caminho, bytes); !s) {
        relator_->Falhou(s.falha());
        return false;
    }
    if (InicializarDisco(caminho)) return true;
    // A file that is not a disk yet is no use to anyone: it goes.
    QFile::remove(QFile::decodeName(caminho.c_str()));
    return false;
}

void TfrmPrincipal::actNovoDiscoExecute() {
    if (copiando_) return;
    TfrmNovoDisco dialogo(PastaUltimaImagem(), this);
    if (dialogo.exec() != QDialog::Accepted) return;
    const QString imagem = dialogo.Caminho();
    const std::string caminho = QFile::encodeName(imagem).toStdString();
    bool criado = false;
    {
        Ampulheta ampulheta;
        criado = CriarDisco(caminho, dialogo.Bytes());
    }
    if (!criado) return;
    GuardarPastaUltimaImagem(QFileInfo(imagem).absolutePath());
    actDesmontarHDExecute();
    Montar(caminho);
}

void TfrmPrincipal::MontarParticao(TParticao& particao) {
    TNoParticao* no = AdicionarNoParticao(*treeParticao, particao);
    // The tree needs the root's names and kinds only; the file list reads the rest when shown. A
    // partition of another kind (a game of a loader, …) is listed with its type, not mounted.
    // A partition that does not mount was reported and is listed without its folders.
    if (particao.EhPfs()) (void)particao.Montar(ModoLeitura::NomesETipos);
    AtualizarTextoParticao(*no);
    // Only the first level of folders now; deeper ones as the user walks down.
    if (particao.Raiz()) SincronizarFilhos(*no, *particao.Raiz());
}

void TfrmPrincipal::actDesmontarHDExecute() {
    if (copiando_) return;
    if (HDD_) HDD_->Fechar();
    estado_ = Estado::Desmontado;
    ++montagem_;
    treeParticao->clear();
    lstArquivos->clear();
    HDD_.reset();
    caminhoMontado_.clear();
    AtualizarTitulo();
    AtualizarAcoes();
    AtualizarEstado();
}

void TfrmPrincipal::Recarregar() {
    if (estado_ != Estado::Montado || copiando_) return;
    const LugarArvore lugar = LugarDoNo(NoSelecionado());
    const std::string caminho = caminhoMontado_;
    actDesmontarHDExecute();
    if (Montar(caminho)) SelecionarLugar(lugar);
}

void TfrmPrincipal::actAtualizarExecute() {
    if (copiando_) return;
    areaPc_->Atualizar();
    Recarregar();
}

void TfrmPrincipal::SelecionarLugar(const LugarArvore& lugar) {
    QTreeWidgetItem* no = NoDoLugar(*treeParticao, lugar);
    if (!no) return;
    for (QTreeWidgetItem* acima = no->parent(); acima; acima = acima->parent()) acima->setExpanded(true);
    treeParticao->setCurrentItem(no);
}

void TfrmPrincipal::actMostrarSistemaExecute(bool mostrar) {
    GuardarMostrarParticoesSistema(mostrar);
    Recarregar();
}

}  // namespace tessivar::ui
