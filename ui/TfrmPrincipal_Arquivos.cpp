// The main window's file commands on the disk: renaming, deleting and making a folder (copies
// out and adds have files of their own).
#include <algorithm>
#include <climits>
#include <exception>
#include <filesystem>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "pc/AdicaoPc.h"
#include "pc/CopiaPc.h"
#include "pc/NomesPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Nomes.h"
#include "ui/AreaPc.h"
#include "ui/BarraProgresso.h"
#include "ui/Dialogos.h"
#include "ui/EdicaoNome.h"
#include "ui/ListaArquivos.h"
#include "ui/PlanoCopia.h"
#include "ui/RelatorJanela.h"
#include "ui/SincronizarArvore.h"
#include "ui/Textos.h"
#include "ui/TfrmConflito.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmProgresso.h"

namespace tessivar::ui {

void TfrmPrincipal::LigarComandosArquivos() {
    connect(acoes_.actCopiarPara, &QAction::triggered, this, &TfrmPrincipal::actCopiarParaExecute);
    connect(acoes_.actRenomear, &QAction::triggered, this, &TfrmPrincipal::actRenomearExecute);
    connect(acoes_.actExcluir, &QAction::triggered, this, &TfrmPrincipal::actExcluirExecute);
    connect(acoes_.actNovaPasta, &QAction::triggered, this, &TfrmPrincipal::actNovaPastaExecute);
    connect(acoes_.actNovoArquivo, &QAction::triggered, this, &TfrmPrincipal::actNovoArquivoExecute);
    connect(acoes_.actAdicionarPasta, &QAction::triggered, this, &TfrmPrincipal::actAdicionarPastaExecute);
    lstArquivos->setItemDelegate(new TEdicaoNome(
        [this](const QModelIndex& indice, const QString& texto) { lstArquivosEditEnd(indice, texto); },
        lstArquivos));
}

void TfrmPrincipal::SobGuarda(const std::function<void()>& passos) {
    try {
        passos();
    } catch (const std::exception& e) {
        relator_->Erro(e.what());
    }
}

void TfrmPrincipal::actRenomearExecute() {
    if (!PastaAtual()) return;
    for (int i = 0; i < lstArquivos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstArquivos->topLevelItem(i);
        if (!item->isSelected()) continue;
        lstArquivos->scrollToItem(item);
        lstArquivos->editItem(item, kColunaArquivo);
        return;
    }
}

// The rename runs once the editor has closed: it may show message boxes, and a box opening while
// the editor still handles its events would end the same edit a second time.
void TfrmPrincipal::lstArquivosEditEnd(const QModelIndex& indice, const QString& texto) {
    const QTreeWidgetItem* item = lstArquivos->itemFromIndex(indice);
    if (const TEntrada* entrada = EntradaDoItem(item))
        AgendarRenomeacao(entrada->Nome, entrada->Inode, item->text(kColunaArquivo), texto);
}

// The entry is looked for again when the rename comes due (the list may have been read anew
// meanwhile); one that is gone, or a rename left for after an unmount, is dropped. One that
// comes due during a copy waits for its end.
void TfrmPrincipal::AgendarRenomeacao(const std::string& nome, uint32_t inode, const QString& legenda,
                                      const QString& texto) {
    constexpr int kEsperaCopiaMs = 50;
    const unsigned montagem = montagem_;
    QTimer::singleShot(copiando_ ? kEsperaCopiaMs : 0, this, [this, nome, inode, legenda, texto, montagem] {
        if (montagem != montagem_) return;
        if (copiando_) return AgendarRenomeacao(nome, inode, legenda, texto);
        TPasta* pasta = PastaAtual();
        TEntrada* entrada = pasta ? pasta->Procurar(nome) : nullptr;
        if (entrada && entrada->Inode == inode) lstArquivosEdited(*pasta, *entrada, legenda, texto);
    });
}

// A refused name is reported by the folder (a name it holds already among the reasons); the
// list shows the old name again.
void TfrmPrincipal::lstArquivosEdited(TPasta& pasta, TEntrada& entrada, const QString& legenda,
                                      const QString& texto) {
    if (texto == legenda) return;
    const bool renomeado = static_cast<bool>(pasta.RenomearEntrada(entrada, NomeParaDisco(texto)));
    // The item takes the new name first, so that it is selected again under it.
    if (QTreeWidgetItem* item = ItemDaEntrada(*lstArquivos, entrada); item && renomeado)
        item->setText(kColunaArquivo, NomeDoDisco(entrada.Nome));
    AtualizarVista();
    if (!renomeado) throw ErroProcesso(Falha(Codigo::FalhaDoProcesso));
}

// Folders go with everything below them.
void TfrmPrincipal::actExcluirExecute() {
    const std::vector<TEntrada*> entradas = EntradasSelecionadas(*lstArquivos);
    if (!PastaAtual() || entradas.empty() || copiando_) return;
    if (!Confirmar(this, tr("Excluir arquivo(s)"), tr("Confirma a exclusão do(s) arquivo(s) selecionados?")))
        return;
    TPasta& pasta = *PastaAtual();
    // Each refusal is reported by the folder; the other entries are still deleted.
    for (TEntrada* e : entradas)
        (void)(e->Tipo == kTipoPasta ? ExcluirArvore(pasta, *e) : pasta.ExcluirEntrada(*e));
    AtualizarVista();
}

void TfrmPrincipal::actNovaPastaExecute() {
    if (!PastaAtual() || copiando_) return;
    const QString nome = Aparar(PedirTexto(this, tr("Nova pasta"), tr("Informe um nome para a nova pasta:")));
    if (nome.isEmpty()) return;
    // The folder reports its own failures.
    if (TPasta* pasta = PastaAtual()) (void)pasta->CriarPasta(NomeParaDisco(nome));
    AtualizarVista();
}

}  // namespace tessivar::ui
