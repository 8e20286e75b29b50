/*
 * Fills and sorts the file list. ConfigurarListaArquivos sets up the columns once, then
 * PreencherListaArquivos makes one TItemArquivo per entry each time a folder is shown. An item
 * copies its texts when built but keeps a reference to the folder's entry, which sorting and the
 * lookup functions read, so the entries must outlive the items. Header clicks reach OrdenarPor,
 * which records the column and direction that Reordenar applies again after each refill.
 */
#include "ui/ListaArquivos.h"

#include <algorithm>
#include <iterator>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include "disk/PfsTime.h"
#include "pfs/particao/TPasta.h"
#include "texto/Datas.h"
#include "texto/TextosNucleo.h"
#include "texto/TextosTamanho.h"
#include "ui/Arrasto.h"
#include "ui/Figuras.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

// Supplies the translation context "Lista"; the column titles below are marked with the same name
// and must stay in step with it.
struct Lista {
    Q_DECLARE_TR_FUNCTIONS(Lista)
};

// The widest text a column shows.
enum class Amostra { Nenhuma, Tamanho, Data };

struct Coluna {
    const char* titulo;
    int largura;
    Qt::Alignment alinhamento;
    Amostra amostra;
};
// Indexed by ColunaArquivo: the rows must keep the order of that enum. The titles are only marked
// for translation here and are translated when the header is built, once a translator can be
// installed.
constexpr Coluna kColunas[] = {
    {QT_TRANSLATE_NOOP("Lista", "Arquivo"), 230, Qt::AlignLeft | Qt::AlignVCenter, Amostra::Nenhuma},
    {QT_TRANSLATE_NOOP("Lista", "Tamanho"), 100, Qt::AlignRight | Qt::AlignVCenter, Amostra::Tamanho},
    {QT_TRANSLATE_NOOP("Lista", "Criação"), 100, Qt::AlignHCenter | Qt::AlignVCenter, Amostra::Data},
    {QT_TRANSLATE_NOOP("Lista", "Modificação"), 80, Qt::AlignHCenter | Qt::AlignVCenter, Amostra::Data},
};

QString TextoAmostra(Amostra a) {
    switch (a) {
        case Amostra::Tamanho:
            // 1048565 bytes is just under 1 MB, so it is still written in KB, with four digits and
            // a separator before the decimals.
            return TextoNucleo(TextoTamanhoEntrada(1024 * 1024 - 11));  // "1.023,99KB"
        case Amostra::Data:
            return TextoNucleo(TextoDataHora(CamposDataHora{2000, 12, 28, 20, 58}));
        case Amostra::Nenhuma:
            break;
    }
    return {};
}

// The designed width, or more when the window's font needs it to show the column's texts whole.
int Largura(const QTreeWidget& lista, const Coluna& c) {
    constexpr int kFolga = 16;
    // A column without a sample measures 0 + 16 and keeps its designed width; a sample 95 pixels
    // wide gives 111 and widens a column designed for 100.
    const int texto = lista.fontMetrics().horizontalAdvance(TextoAmostra(c.amostra)) + kFolga;
    return std::max(c.largura, texto);
}

}  // namespace

// Texts, tips and icons are set once from the entry; a later change in the entry shows only when
// the item is built again or its text is set. A folder leaves the size column blank.
TItemArquivo::TItemArquivo(TEntrada& entrada) : QTreeWidgetItem(kTipo), entrada_(entrada) {
    setText(kColunaArquivo, NomeDoDisco(entrada.Nome));
    switch (entrada.Tipo) {
        case TipoEntrada::Pasta:
            setToolTip(kColunaArquivo, text(kColunaArquivo));
            setIcon(kColunaArquivo, IconeLista24(1));
            break;
        case TipoEntrada::Link:
            // A link shows where it points, in the size column and as its tip.
            setIcon(kColunaArquivo, Icone(Figura::Link));
            setText(kColunaTamanho, QStringLiteral("→ %1").arg(NomeDoDisco(entrada.Alvo)));
            setToolTip(kColunaArquivo, Lista::tr("Link para %1").arg(NomeDoDisco(entrada.Alvo)));
            setToolTip(kColunaTamanho, toolTip(kColunaArquivo));
            break;
        default:
            setToolTip(kColunaArquivo, text(kColunaArquivo));
            setIcon(kColunaArquivo, IconeLista24(3));
            setText(kColunaTamanho, TextoNucleo(TextoTamanho(entrada)));
            break;
    }
    setText(kColunaCriacao, TextoNucleo(TextoDataHora(entrada.Criacao)));
    setText(kColunaModificacao, TextoNucleo(TextoDataHora(entrada.Modificacao)));
    for (int c = 0; c < static_cast<int>(std::size(kColunas)); ++c)
        setTextAlignment(c, kColunas[c].alinhamento);
    // The name is edited in place (rename).
    setFlags(flags() | Qt::ItemIsEditable);
}

bool TItemArquivo::EhPasta() const {
    return entrada_.Tipo == TipoEntrada::Pasta;
}

// Folders stay above the files whichever way a column is sorted.
bool TItemArquivo::operator<(const QTreeWidgetItem& outro) const {
    // The type check must come before the cast below: only items of kTipo are known to be
    // TItemArquivo.
    if (outro.type() != kTipo) return QTreeWidgetItem::operator<(outro);
    const auto& o = static_cast<const TItemArquivo&>(outro);
    const Qt::SortOrder ordem =
        treeWidget() ? treeWidget()->header()->sortIndicatorOrder() : Qt::AscendingOrder;
    // For a descending sort Qt swaps the operands, so the answer has to be turned round to keep
    // folders on top. Ascending, folder < file is true; descending, file < folder is true, which
    // after the swap again puts the folder first.
    if (EhPasta() != o.EhPasta()) return (ordem == Qt::AscendingOrder) == EhPasta();
    const TEntrada& a = entrada_;
    const TEntrada& b = o.entrada_;
    // An item outside a tree compares by name. Entries equal in size or date leave the switch and
    // are also ordered by name, which keeps the result predictable.
    switch (treeWidget() ? treeWidget()->sortColumn() : kColunaArquivo) {
        case kColunaTamanho:
            if (a.Tamanho != b.Tamanho) return a.Tamanho < b.Tamanho;
            break;
        case kColunaCriacao:
            if (a.Criacao != b.Criacao) return a.Criacao < b.Criacao;
            break;
        case kColunaModificacao:
            if (a.Modificacao != b.Modificacao) return a.Modificacao < b.Modificacao;
            break;
        default:
            break;
    }
    return text(kColunaArquivo).localeAwareCompare(o.text(kColunaArquivo)) < 0;
}

TListaArquivos::TListaArquivos(QWidget* parent) : QTreeWidget(parent) {
    // Connected by hand because the view's built-in sorting is turned off in
    // ConfigurarListaArquivos.
    connect(header(), &QHeaderView::sectionClicked, this, &TListaArquivos::OrdenarPor);
}

void TListaArquivos::OrdenarPor(int coluna) {
    const bool mesma = coluna == colunaOrdem_;
    // A new column starts ascending. The same column flips: ascending, descending, ascending
    // again. colunaOrdem_ starts at -1, so the first click counts as a new column.
    ordem_ = mesma && ordem_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    colunaOrdem_ = coluna;
    // The indicator is set before sorting because the items' operator< reads the direction from
    // the header.
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(coluna, ordem_);
    Reordenar();
}

void TListaArquivos::Reordenar() {
    if (colunaOrdem_ >= 0) sortItems(colunaOrdem_, ordem_);
}

QStringList TListaArquivos::mimeTypes() const {
    return {TArrastoLista::Formato()};
}

QMimeData* TListaArquivos::mimeData(const QList<QTreeWidgetItem*>&) const {
    // The item list passed in is ignored: the drag data refers to the list view, and the selection
    // is looked up from there. The caller takes ownership of the returned object.
    return new TArrastoLista(*this);
}

void ConfigurarListaArquivos(QTreeWidget& lista) {
    lista.setColumnCount(static_cast<int>(std::size(kColunas)));
    auto* cabecalho = new QTreeWidgetItem;
    for (int c = 0; c < static_cast<int>(std::size(kColunas)); ++c) {
        cabecalho->setText(c, Lista::tr(kColunas[c].titulo));
        cabecalho->setTextAlignment(c, kColunas[c].alinhamento);
    }
    lista.setHeaderItem(cabecalho);
    // Widths come after the header item is in place and are measured with the list's current font.
    for (int c = 0; c < static_cast<int>(std::size(kColunas)); ++c)
        lista.setColumnWidth(c, Largura(lista, kColunas[c]));
    // The last column takes what the window's width leaves.
    lista.header()->setStretchLastSection(true);
    // A click on a column's title sorts by it (again: the other way); until then, folder order.
    // The view's own sorting stays off: it would sort at once, and at every item added.
    lista.setSortingEnabled(false);
    lista.header()->setSectionsClickable(true);
    lista.header()->setSortIndicatorShown(false);
    lista.setRootIsDecorated(false);
    lista.setItemsExpandable(false);
    lista.setUniformRowHeights(true);
    lista.setIconSize(QSize(24, 24));
    lista.setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista.setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista.setDragEnabled(true);
    lista.setDefaultDropAction(Qt::CopyAction);
    lista.setContextMenuPolicy(Qt::CustomContextMenu);
}

void PreencherListaArquivos(QTreeWidget& lista, TPasta& pasta) {
    // Deletes the old items, so pointers obtained earlier from ItemDaEntrada are no longer valid.
    lista.clear();
    if (pasta.Quantidade() < 3) return;
    // Folders first, then files and links, each in folder order.
    QList<QTreeWidgetItem*> pastas, arquivos;
    // Iterates by reference because each item keeps the address of its entry; a copy would leave
    // it dangling. Entries of any other type get no item.
    for (TEntrada& e : pasta.Filhas()) {
        if (e.Tipo == TipoEntrada::Pasta) pastas.append(new TItemArquivo(e));
        if (e.Tipo == TipoEntrada::Arquivo || e.Tipo == TipoEntrada::Link)
            arquivos.append(new TItemArquivo(e));
    }
    // Adding everything in one call is cheaper than inserting item by item. The view takes
    // ownership.
    lista.addTopLevelItems(pastas + arquivos);
    // A plain QTreeWidget is accepted too and simply stays in folder order.
    if (auto* l = dynamic_cast<TListaArquivos*>(&lista)) l->Reordenar();
}

TEntrada* EntradaDoItem(const QTreeWidgetItem* item) {
    if (!item || item->type() != TItemArquivo::kTipo) return nullptr;
    return &static_cast<const TItemArquivo*>(item)->Entrada();
}

QTreeWidgetItem* ItemDaEntrada(const QTreeWidget& lista, const TEntrada& entrada) {
    for (int i = 0; i < lista.topLevelItemCount(); ++i)
        if (EntradaDoItem(lista.topLevelItem(i)) == &entrada) return lista.topLevelItem(i);
    return nullptr;
}

std::vector<TEntrada*> EntradasSelecionadas(const QTreeWidget& lista) {
    std::vector<TEntrada*> entradas;
    // Walks the rows instead of calling selectedItems(), whose order is not promised to be that of
    // the screen.
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lista.topLevelItem(i);
        if (TEntrada* e = EntradaDoItem(item); e && item->isSelected()) entradas.push_back(e);
    }
    return entradas;
}

}  // namespace tessivar::ui
