// The main window's enabling of its commands, its title and status bar, and the state of a copy
// in progress.
#include <set>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

#include "Versao.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "texto/TextosNucleo.h"
#include "texto/TextosTamanho.h"
#include "ui/BarraProgresso.h"
#include "ui/ListaArquivos.h"
#include "ui/MontagemExterna.h"
#include "ui/Textos.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmProgresso.h"

namespace tessivar::ui {

namespace {

// The console's own partitions that it needs as they are: never renamed or formatted here.
bool Protegida(const TParticao& p) {
    static const std::set<std::string> kNomes = {"__mbr", "__net", "__system", "__sysconf", "__common"};
    return kNomes.count(p.Nome()) > 0;
}

QString Tamanho(int64_t bytes) {
    return TextoNucleo(TextoLivre(bytes));
}

}  // namespace

// A partition that was listed but could not be mounted, or that is mounted read-only, refuses
// every command that would change it. With no node selected the commands stay enabled and do
// nothing.
bool TfrmPrincipal::PodeAlterarSelecionada() const {
    const TParticao* p = ParticaoSelecionada();
    return !p || p->Estado() == EstadoParticao::Montada;
}

// Formatting and renaming a partition are also how one that does not mount is repaired; a
// partition mounted read-only (a pending log, a count that differs from the map), one of
// another kind and the console's own are left as they are.
bool TfrmPrincipal::PodeMudarParticaoSelecionada() const {
    const TParticao* p = ParticaoSelecionada();
    if (!p) return true;
    const bool estadoPermite =
        p->Estado() == EstadoParticao::Montada || p->Estado() == EstadoParticao::Indisponivel;
    return estadoPermite && !Protegida(*p) && HDD_ && !HDD_->SomenteLeitura();
}

// Why the selected partition's files cannot be changed; empty when they can (or when no node
// is selected).
QString TfrmPrincipal::MotivoSemMudancaDeArquivos() const {
    const TParticao* p = ParticaoSelecionada();
    if (!p || p->Estado() == EstadoParticao::Montada) return {};
    const QString nome = NomeDoDisco(p->Nome());
    const QString motivo = TextoNucleo(p->Motivo());
    switch (p->Estado()) {
        case EstadoParticao::SomenteLeitura:
            return tr("%1 está somente para leitura: %2").arg(nome, motivo);
        case EstadoParticao::Indisponivel:
            return tr("%1 não está montada: %2").arg(nome, motivo);
        default:
            return tr("%1 não tem um sistema de arquivos que esta ferramenta leia.").arg(nome);
    }
}

// Why the selected partition itself cannot be formatted, renamed or removed; empty when it can.
QString TfrmPrincipal::MotivoSemMudancaDaParticao() const {
    const TParticao* p = ParticaoSelecionada();
    if (!p || PodeMudarParticaoSelecionada()) return {};
    if (HDD_ && HDD_->SomenteLeitura()) return tr("O disco foi aberto somente para leitura.");
    if (Protegida(*p))
        return tr("%1 é uma partição do console: ela não é mudada aqui.").arg(NomeDoDisco(p->Nome()));
    return MotivoSemMudancaDeArquivos();
}

void TfrmPrincipal::AtualizarAcoes() {
    // While a partition is lent to the file manager the disk is not the window's: only closing
    // it (which ends the lending), leaving and the language remain.
    const bool emprestado = externa_ != nullptr;
    const bool livre = !copiando_ && !emprestado;
    const bool desmontado = estado_ == Estado::Desmontado;
    const bool montado = livre && !desmontado;
    const bool alteravel = montado && PodeAlterarSelecionada();
    cmbDiscos->setEnabled(livre && desmontado);
    // After a failed open the drive list names no disk: one is chosen there first.
    const bool escolhido = cmbDiscos->currentIndex() >= 0;
    acoes_.actMontarHD->setEnabled(livre && desmontado && escolhido);
    acoes_.actDesmontarHD->setEnabled(montado || emprestado);
    const TParticao* selecionada = ParticaoSelecionada();
    acoes_.actAbrirNoGerenciador->setEnabled(
        montado &&
        (!selecionada || (selecionada->EhPfs() && selecionada->Estado() != EstadoParticao::Indisponivel)));
    acoes_.actCopiarPara->setEnabled(montado);
    acoes_.actCopiar->setEnabled(montado);
    // A command the partition refuses says why in its tip (an empty tip is the action's text).
    const QString semArquivos = montado ? MotivoSemMudancaDeArquivos() : QString();
    for (QAction* a : {acoes_.actRenomear, acoes_.actExcluir, acoes_.actNovaPasta, acoes_.actNovoArquivo,
                       acoes_.actAdicionarPasta}) {
        a->setEnabled(alteravel);
        a->setToolTip(semArquivos);
    }
    // Pasting goes either way: into the PC folder, or into a folder that may change.
    acoes_.actColar->setEnabled(montado);
    const QString semParticao = montado ? MotivoSemMudancaDaParticao() : QString();
    for (QAction* a : {acoes_.actFormatarParticao, acoes_.actRenomearParticao, acoes_.actRemoverParticao,
                       acoes_.actAumentarParticao}) {
        a->setEnabled(montado && PodeMudarParticaoSelecionada());
        a->setToolTip(semParticao);
    }
    // A whole disk is formatted while none is mounted: the one the drive list names.
    acoes_.actFormatarHD->setEnabled(livre && desmontado && escolhido);
    acoes_.actCriaNovaParticao->setEnabled(montado && HDD_ && !HDD_->SomenteLeitura());
    acoes_.actVerificarDisco->setEnabled(montado);
    acoes_.actAtualizar->setEnabled(livre);
    acoes_.actAbrirImagem->setEnabled(livre);
    acoes_.actNovoDisco->setEnabled(livre);
    acoes_.actMostrarSistema->setEnabled(livre);
    for (QAction* a : {acoes_.actIdiomaSistema, acoes_.actIdiomaPortugues, acoes_.actIdiomaIngles})
        a->setEnabled(!copiando_);
    // A file's name is edited in place (a click on a selected item's name, or F2) only where
    // renaming is allowed.
    lstArquivos->setEditTriggers(alteravel
                                     ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    acoes_.actSair->setEnabled(!copiando_);
    treeParticao->setEnabled(livre);
    lstArquivos->setEnabled(livre);
    // actNovaParticao has no command: it stays disabled.
}

// ":: Tessivar - disco.img - (0.7.0.26b)" while a disk is open.
void TfrmPrincipal::AtualizarTitulo() {
    const QString versao = QStringLiteral("(%1b)").arg(QString::fromLatin1(kVersao));
    if (caminhoMontado_.empty()) {
        setWindowTitle(QStringLiteral("%1 - %2").arg(LegendaProjeto(), versao));
        return;
    }
    const QString disco = QFileInfo(QFile::decodeName(caminhoMontado_.c_str())).fileName();
    setWindowTitle(QStringLiteral("%1 - %2 - %3").arg(LegendaProjeto(), disco, versao));
}

// The status bar: the selected partition's space, and the count and size of the selected items.
void TfrmPrincipal::AtualizarEstado() {
    if (externa_) {
        lblEspaco->setText(tr("%1 está aberta no gerenciador de arquivos em %2")
                               .arg(NomeDoDisco(externa_->Particao()), externa_->Ponto()));
        lblSelecao->clear();
        return;
    }
    TParticao* p = ParticaoSelecionada();
    if (p && p->Estado() != EstadoParticao::Desmontada && p->Estado() != EstadoParticao::Indisponivel) {
        const auto total = static_cast<int64_t>(p->TamanhoTotal());
        const int64_t livre = p->TamanhoLivre();
        QString espaco = tr("%1: usado %2, livre %3 de %4")
                             .arg(NomeDoDisco(p->Nome()), Tamanho(total - livre), Tamanho(livre),
                                  TextoNucleo(TextoTamanhoTotal(*p)));
        if (p->Estado() == EstadoParticao::SomenteLeitura) espaco += tr(" - somente leitura");
        lblEspaco->setText(espaco);
    } else if (p && p->Estado() == EstadoParticao::Indisponivel) {
        lblEspaco->setText(tr("%1 - não montada").arg(NomeDoDisco(p->Nome())));
    } else {
        lblEspaco->setText(p ? NomeDoDisco(p->Nome()) : QString());
    }
    // The size is that of the files selected: a folder's is not known without reading it all.
    const std::vector<TEntrada*> selecionadas = EntradasSelecionadas(*lstArquivos);
    int64_t bytes = 0;
    bool algumArquivo = false;
    for (const TEntrada* e : selecionadas)
        if (e->Tipo == TipoEntrada::Arquivo) {
            bytes += e->Tamanho;
            algumArquivo = true;
        }
    const int n = static_cast<int>(selecionadas.size());
    if (selecionadas.empty())
        lblSelecao->clear();
    else if (algumArquivo)
        lblSelecao->setText(
            tr("%n item(ns) selecionado(s) (%1)", nullptr, n).arg(TextoNucleo(TextoTamanhoEntrada(bytes))));
    else
        lblSelecao->setText(tr("%n item(ns) selecionado(s)", nullptr, n));
}

TfrmPrincipal::CopiaEmAndamento::CopiaEmAndamento(TfrmPrincipal& janela, const QString& titulo,
                                                  uint64_t arquivos, uint64_t bytes)
    : janela_(janela) {
    janela_.IniciarCopia();
    janela_.frmProgresso_->Iniciar(titulo, arquivos, bytes);
}

void TfrmPrincipal::IniciarCopia() {
    copiando_ = true;
    if (HDD_) HDD_->LimparInterrupcao();
    AtualizarAcoes();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // One measure of the command: the gauge in the window shows what the dialog's bar shows.
    progresso_->AoMostrar([this] {
        frmProgresso_->Mostrar();
        Prog->setRange(0, TfrmProgresso::kEscala);
        Prog->setValue(frmProgresso_->Milesimos());
    });
    progresso_->Iniciar();
}

void TfrmPrincipal::ConcluirCopia() {
    // Reading folders checks the request too: it ends with the copy it was made for.
    if (HDD_) HDD_->LimparInterrupcao();
    progresso_->Concluir();
    frmProgresso_->Concluir();
    QApplication::restoreOverrideCursor();
    copiando_ = false;
    AtualizarAcoes();
    // The progress dialog had the focus, and the panes were disabled: the pane that had it gets
    // it back.
    DevolverFoco();
    if (fecharAoConcluir_) QTimer::singleShot(0, this, &QWidget::close);
    if (discoSaiu_) {
        discoSaiu_ = false;
        QTimer::singleShot(0, this, &TfrmPrincipal::DiscoSaiu);
    }
}

void TfrmPrincipal::CancelarCopia() {
    if (copiando_ && HDD_) HDD_->PedirInterrupcao();
}

ContagemCopia& TfrmPrincipal::Contagem() {
    return frmProgresso_->Contagem();
}

void TfrmPrincipal::IncrementaProgresso() {
    progresso_->Incrementar();
}

}  // namespace tessivar::ui
