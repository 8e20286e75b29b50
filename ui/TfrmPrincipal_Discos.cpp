// The main window's drive list, mount and unmount, and the reload of the disk.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include "disk/NovaImagem.h"
#include "drives/Unidades.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "ui/Ampulheta.h"
#include "ui/AreaPc.h"
#include "ui/ArvoreParticoes.h"
#include "ui/ColetaFalhas.h"
#include "ui/Dialogos.h"
#include "ui/ListaArquivos.h"
#include "ui/ListaDiscos.h"
#include "ui/Preferencias.h"
#include "ui/RelatorJanela.h"
#include "ui/SincronizarArvore.h"
#include "ui/Textos.h"
#include "ui/TfrmNovoDisco.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

namespace {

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
    if (!listaDiscos_) {
        listaDiscos_ = new TListaDiscos(
            *cmbDiscos, opcoes_.raizes,
            opcoes_.disco.empty() ? TListaDiscos::Modo::Listar : TListaDiscos::Modo::SoAcompanhar, this);
        connect(listaDiscos_, &TListaDiscos::Saiu, this, &TfrmPrincipal::DiscoSaiu);
    }
    if (opcoes_.disco.empty()) {
        listaDiscos_->Carregar();
        return;
    }
    // The disk of the command line may be named by a drive's serial number.
    if (auto caminho = ResolverDisco(opcoes_.disco, opcoes_.raizes)) opcoes_.disco = *caminho;
    cmbDiscos->clear();
    cmbDiscos->addItem(QFile::decodeName(opcoes_.disco.c_str()));
    cmbDiscos->setCurrentIndex(0);
}

void TfrmPrincipal::NomearDisco(const std::string& caminho) {
    if (!opcoes_.disco.empty()) {
        cmbDiscos->setCurrentIndex(caminho.empty() ? -1 : 0);
        return;
    }
    listaDiscos_->Nomear(caminho);
}

// Choosing "Abrir arquivo..." in the drive list opens the image dialog at once.
void TfrmPrincipal::cmbDiscosActivated(int indice) {
    if (opcoes_.disco.empty() && listaDiscos_->EhItemImagem(indice)) actMontarHDExecute();
}

bool TfrmPrincipal::EscolherDisco(std::string& caminho) {
    if (!opcoes_.disco.empty()) {
        caminho = opcoes_.disco;
        return true;
    }
    const int i = cmbDiscos->currentIndex();
    if (i < 0) return false;
    if (listaDiscos_->EhItemImagem(i)) {
        caminho = ImagemEscolhida(this);
        return !caminho.empty();
    }
    caminho = listaDiscos_->CaminhoEscolhido();
    return !caminho.empty();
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

// A disk the user may not write to (an image file without write permission) is opened for
// reading: its partitions then show as read-only, with the reason. A block device is asked for
// changes: where the user may not open it, the system's service asks for the permission.
Acesso TfrmPrincipal::AcessoDoDisco(const std::string& caminho) {
    if (!ConfirmarDiscoDoSistema(caminho,
                                 tr("Abri-lo para alterações? Com \"Não\", ele é aberto só para leitura.")))
        return Acesso::SomenteLeitura;
    const QFileInfo info(QFile::decodeName(caminho.c_str()));
    return !info.isFile() || info.isWritable() ? Acesso::LeituraEscrita : Acesso::SomenteLeitura;
}

bool TfrmPrincipal::ConfirmarDiscoDoSistema(const std::string& caminho, const QString& pergunta) {
    if (!listaDiscos_->EhDiscoDoSistema(caminho)) return true;
    return Confirmar(this, tr("Disco do sistema"),
                     tr("%1 é o disco do sistema do PC: o sistema que está rodando fica nele, e mudá-lo pode "
                        "destruí-lo.\n%2")
                         .arg(QFile::decodeName(caminho.c_str()), pergunta));
}

void TfrmPrincipal::DiscoSaiu() {
    if (!HDD_ || estado_ != Estado::Montado) return;
    // A copy in progress ends first: its next transfer fails as a device failure.
    if (copiando_) {
        discoSaiu_ = true;
        return;
    }
    const QString nome = QFile::decodeName(caminhoMontado_.c_str());
    actDesmontarHDExecute();
    if (opcoes_.disco.empty()) listaDiscos_->Carregar();
    MostrarAviso(this, tr("O disco %1 foi desconectado e foi fechado: nada mais é gravado nele. Uma mudança "
                          "que estava em andamento é completada na próxima vez que ele for aberto.")
                           .arg(nome));
}

bool TfrmPrincipal::Montar(const std::string& caminho, std::optional<Acesso> acesso) {
    const Acesso a = acesso ? *acesso : AcessoDoDisco(caminho);
    HDD_ = std::make_unique<THDD>(*relator_);
    if (!HDD_->Abrir(caminho, a)) {
        const bool vazio = HDD_->Recusa() == RecusaAbertura::DiscoVazio;
        if (HDD_->Recusa() == RecusaAbertura::NaoEhPs2) listaDiscos_->MarcarAberto(caminho, MarcaPs2::Nao);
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
            return Montar(caminho, Acesso::LeituraEscrita);
        return false;
    }
    caminhoMontado_ = caminho;
    acessoMontado_ = a;
    NomearDisco(caminho);
    listaDiscos_->MarcarAberto(caminho, MarcaPs2::Sim);
    listaDiscos_->Acompanhar(caminho);
    MontarParticoes();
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

// What the partitions' mounts report comes in one summary: the tree shows each one's reason.
void TfrmPrincipal::MontarParticoes() {
    ColetaFalhas coleta(*relator_, this, ColetaFalhas::Modo::Abertura);
    const bool todas = acoes_.actMostrarSistema->isChecked();
    QStringList naoMontadas, soLeitura;
    for (int k = 0; k < HDD_->Quantidade(); ++k) {
        TParticao& p = HDD_->Particao(k);
        if (!VisivelNaJanela(p, todas)) continue;
        MontarParticao(p);
        if (p.Estado() == EstadoParticao::Indisponivel) naoMontadas << NomeDoDisco(p.Nome());
        if (p.Estado() == EstadoParticao::SomenteLeitura) soLeitura << NomeDoDisco(p.Nome());
    }
    QStringList texto;
    if (!naoMontadas.isEmpty())
        texto << tr("%n partição(ões) não pôde(puderam) ser montada(s): %1.", nullptr,
                    static_cast<int>(naoMontadas.size()))
                     .arg(naoMontadas.join(QStringLiteral(", ")));
    if (!soLeitura.isEmpty())
        texto << tr("%n partição(ões) só pode(m) ser lida(s): %1.", nullptr,
                    static_cast<int>(soLeitura.size()))
                     .arg(soLeitura.join(QStringLiteral(", ")));
    texto << tr("O motivo de cada uma aparece na árvore, ao lado do nome.");
    coleta.Resumir(texto.join(QLatin1Char('\n')));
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
    EncerrarEmprestimo();
    if (HDD_) HDD_->Fechar();
    estado_ = Estado::Desmontado;
    ++montagem_;
    treeParticao->clear();
    lstArquivos->clear();
    HDD_.reset();
    caminhoMontado_.clear();
    listaDiscos_->Acompanhar({});
    AtualizarTitulo();
    AtualizarAcoes();
    AtualizarEstado();
}

void TfrmPrincipal::Recarregar() {
    if (estado_ != Estado::Montado || copiando_) return;
    const LugarArvore lugar = LugarDoNo(NoSelecionado());
    const std::string caminho = caminhoMontado_;
    const Acesso acesso = acessoMontado_;
    actDesmontarHDExecute();
    if (Montar(caminho, acesso)) SelecionarLugar(lugar);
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
