/*
 * Builds the tree of partitions and folders and translates between its items and the disk objects
 * behind them. Each node records its kind as the Qt item type, and ParticaoDoNo and PastaDoNo test
 * that type before casting. A partition node starts with just its name; AtualizarTextoParticao
 * later gives it the sizes, state and reason, and has to be called again when those change.
 */
#include "ui/ArvoreParticoes.h"
#include "texto/TextosNucleo.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "ui/Figuras.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

struct Arvore {
    Q_DECLARE_TR_FUNCTIONS(Arvore)
};

// The user's partitions ("+…", and "__boot"); every other one is the console's own.
bool DoUsuario(const TParticao& p) {
    // An empty name passes neither test and counts as the console's own.
    return (!p.Nome().empty() && p.Nome()[0] == '+') || p.Nome() == "__boot";
}

// A partition's picture: read-only and not mounted have their own, over the kind's.
QIcon IconeParticao(const TParticao& p) {
    // State comes before kind, so a read-only "+" partition shows the read-only picture. One
    // without PFS gets the system picture whatever its state or name.
    if (p.EhPfs() && p.Estado() == EstadoParticao::SomenteLeitura) return Icone(Figura::ParticaoLeitura);
    if (p.EhPfs() && p.Estado() == EstadoParticao::Indisponivel) return Icone(Figura::ParticaoIndisponivel);
    return DoUsuario(p) && p.EhPfs() ? IconeLista24(0) : Icone(Figura::ParticaoSistema);
}

}  // namespace

TNoParticao::TNoParticao(TParticao& particao) : QTreeWidgetItem(kTipo), particao_(particao) {
    setText(0, NomeDoDisco(particao.Nome()));
    setIcon(0, IconeParticao(particao));
}

// The argument has been moved from by the time the body runs, so the body reads `pasta_`; the
// pointer passed in must not be null.
TNoPasta::TNoPasta(std::unique_ptr<TPasta> pasta) : QTreeWidgetItem(kTipo), pasta_(std::move(pasta)) {
    setText(0, NomeDoDisco(pasta_->Nome));
    setToolTip(0, text(0));
    setIcon(0, IconeNoPasta());
}

// Defined where TPasta is a complete type, as deleting it through the unique_ptr requires.
TNoPasta::~TNoPasta() = default;

void ConfigurarArvore(QTreeWidget& arvore) {
    arvore.setHeaderHidden(true);
    arvore.setColumnCount(1);
    arvore.setIconSize(QSize(24, 24));
    arvore.setIndentation(27);
    arvore.setSelectionMode(QAbstractItemView::SingleSelection);
    arvore.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long partition or folder name widens the column (the tree scrolls sideways) rather than
    // being cut.
    arvore.header()->setStretchLastSection(false);
    arvore.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

// The tree owns the node from here on; the pointer returned is good until the item is deleted or
// the tree cleared.
TNoParticao* AdicionarNoParticao(QTreeWidget& arvore, TParticao& particao) {
    auto* no = new TNoParticao(particao);
    arvore.addTopLevelItem(no);
    return no;
}

QString TextoNoParticao(TParticao& p) {
    const QString nome = NomeDoDisco(p.Nome());
    // A game or another partition without PFS: its name, size and kind, nothing to mount.
    if (!p.EhPfs())
        return QStringLiteral("%1 (%2) - %3")
            .arg(nome, TextoNucleo(TextoTamanhoTotal(p)), TextoNucleo(TextoTipoApa(p.Tipo())));
    const QString motivo = TextoNucleo(p.Motivo());
    switch (p.Estado()) {
        case EstadoParticao::Indisponivel:
            // Both values go in one arg() call, as in the other texts here. Chained calls would
            // read a "%2" inside a partition's name as a placeholder and put the reason there.
            return Arvore::tr("%1 - não montada: %2").arg(nome, motivo);
        case EstadoParticao::SomenteLeitura:
            return Arvore::tr("%1 (%2 / %3) - somente leitura: %4")
                .arg(nome, TextoNucleo(TextoTamanhoTotal(p)), TextoNucleo(TextoTamanhoLivre(p)), motivo);
        // Listed rather than left to a default, so that a compiler can warn when a new state has
        // no text.
        case EstadoParticao::Montada:
        case EstadoParticao::Desmontada:
            break;
    }
    return QStringLiteral("%1 (%2 / %3)")
        .arg(nome, TextoNucleo(TextoTamanhoTotal(p)), TextoNucleo(TextoTamanhoLivre(p)));
}

QString DicaParticao(TParticao& p) {
    const QString motivo = TextoNucleo(p.Motivo());
    // Sizes are given for the two states in which the partition is open. Otherwise the tip is the
    // reason alone, and an empty one shows no tip.
    if (p.Estado() != EstadoParticao::Montada && p.Estado() != EstadoParticao::SomenteLeitura) return motivo;
    const QString tamanhos = Arvore::tr("Tamanho: %1\nEspaço livre: %2")
                                 .arg(TextoNucleo(TextoTamanhoTotal(p)), TextoNucleo(TextoTamanhoLivre(p)));
    return motivo.isEmpty() ? tamanhos : tamanhos + u'\n' + motivo;
}

void AtualizarTextoParticao(QTreeWidgetItem& no) {
    // Climbs to the top-level item, so a folder at any depth refreshes its own partition's line.
    // If the top is not a partition node, nothing changes.
    QTreeWidgetItem* topo = &no;
    while (topo->parent()) topo = topo->parent();
    if (TParticao* p = ParticaoDoNo(topo)) {
        topo->setText(0, TextoNoParticao(*p));
        topo->setToolTip(0, DicaParticao(*p));
        topo->setIcon(0, IconeParticao(*p));
    }
}

TParticao* ParticaoDoNo(const QTreeWidgetItem* no) {
    if (!no) return nullptr;
    if (no->type() == TNoParticao::kTipo) return &static_cast<const TNoParticao*>(no)->Particao();
    // A folder knows its partition, so there is no need to climb the tree.
    if (no->type() == TNoPasta::kTipo) return static_cast<const TNoPasta*>(no)->Pasta().Particao;
    return nullptr;
}

// A partition node stands for its root folder, which lets callers treat both kinds alike. For a
// folder node the result belongs to the node and dies with it.
TPasta* PastaDoNo(const QTreeWidgetItem* no) {
    if (!no) return nullptr;
    if (no->type() == TNoParticao::kTipo) return static_cast<const TNoParticao*>(no)->Particao().Raiz();
    if (no->type() == TNoPasta::kTipo) return &static_cast<const TNoPasta*>(no)->Pasta();
    return nullptr;
}

}  // namespace tessivar::ui
