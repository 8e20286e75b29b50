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
#include "pc/NomesPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Nomes.h"
#include "ui/AreaPc.h"
#include "ui/BarraProgresso.h"
#include "ui/ColetaFalhas.h"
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
        [this](const QModelIndex& indice) {
            const TEntrada* e = EntradaDoItem(lstArquivos->itemFromIndex(indice));
            return e && e->Tipo == TipoEntrada::Pasta;
        },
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
// The question names what goes: the entry, or how many, and what the folders hold.
QString TfrmPrincipal::PerguntaExcluir(TPasta& pasta, const std::vector<TEntrada*>& entradas) const {
    uint64_t abaixo = 0;
    for (const TEntrada* e : entradas)
        if (e->Tipo == TipoEntrada::Pasta) abaixo += ItensAbaixo(pasta, *e);
    const int dentro = static_cast<int>(std::min<uint64_t>(abaixo, INT_MAX));
    if (entradas.size() == 1) {
        const QString nome = NomeDoDisco(entradas.front()->Nome);
        if (entradas.front()->Tipo != TipoEntrada::Pasta) return tr("Excluir \"%1\"?").arg(nome);
        if (dentro == 0) return tr("Excluir a pasta vazia \"%1\"?").arg(nome);
        return tr("Excluir a pasta \"%1\" e os %n itens que há nela?", nullptr, dentro).arg(nome);
    }
    const QString onde = pasta.Caminho == "/" ? NomeDoDisco(pasta.Particao->Nome()) : NomeDoDisco(pasta.Nome);
    QString pergunta = tr("Excluir %n itens de %1?", nullptr, static_cast<int>(entradas.size())).arg(onde);
    if (dentro > 0)
        pergunta += u'\n' + tr("As pastas vão com tudo o que há nelas: mais %n item(ns).", nullptr, dentro);
    return pergunta;
}

// Folders go with everything below them. Refusals are gathered into one message.
void TfrmPrincipal::actExcluirExecute() {
    const std::vector<TEntrada*> entradas = EntradasSelecionadas(*lstArquivos);
    if (!PastaAtual() || entradas.empty() || copiando_) return;
    TPasta& pasta = *PastaAtual();
    if (!Confirmar(this, tr("Excluir"), PerguntaExcluir(pasta, entradas))) return;
    uint64_t excluidos = 0, falhas = 0;
    bool parar = false;
    {
        ColetaFalhas coleta(*relator_, this, ColetaFalhas::Modo::Comando, [&parar] { parar = true; });
        coleta.Arquivos(entradas.size());
        for (TEntrada* e : entradas) {
            if (parar) break;
            const Status s =
                e->Tipo == TipoEntrada::Pasta ? ExcluirArvore(pasta, *e) : pasta.ExcluirEntrada(*e);
            ++(s ? excluidos : falhas);
        }
        coleta.Resumir(tr("Nem tudo foi excluído."));
    }
    AtualizarVista();
    QString resultado = tr("%n item(ns) excluído(s)", nullptr, static_cast<int>(excluidos));
    if (falhas > 0) resultado += tr(", %n não", nullptr, static_cast<int>(falhas));
    MostrarResultado(resultado);
}

void TfrmPrincipal::actNovaPastaExecute() {
    if (!PastaAtual() || copiando_) return;
    const QString nome = Aparar(PedirTexto(this, tr("Nova pasta"), tr("Informe um nome para a nova pasta:")));
    if (nome.isEmpty()) return;
    // The folder reports its own failures.
    TPasta* pasta = PastaAtual();
    const bool criada = pasta && pasta->CriarPasta(NomeParaDisco(nome));
    AtualizarVista();
    MostrarResultado(criada ? tr("Pasta %1 criada").arg(nome) : QString());
}

}  // namespace tessivar::ui
