#include "texto/Datas.h"
#include "texto/TextosNucleo.h"
#include "ui/ListaArquivos.h"

#include <algorithm>
#include <iterator>

#include <QHeaderView>
#include <QTreeWidget>

#include "disk/PfsTime.h"
#include "pfs/TPasta.h"
#include "ui/Arrasto.h"
#include "ui/Figuras.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

struct Coluna {
    const char16_t* titulo;
    int largura;
    Qt::Alignment alinhamento;
    const char16_t* amostra;  // the widest text the column shows
};
constexpr Coluna kColunas[] = {
    {u"Arquivo", 230, Qt::AlignLeft | Qt::AlignVCenter, u""},
    {u"Tamanho", 100, Qt::AlignRight | Qt::AlignVCenter, u"1.023,99KB"},
    {u"Criação", 100, Qt::AlignHCenter | Qt::AlignVCenter, u"00/00/0000 00:00"},
    {u"Modificação", 80, Qt::AlignHCenter | Qt::AlignVCenter, u"00/00/0000 00:00"},
};

// The designed width, or more when the window's font needs it to show the column's texts whole.
int Largura(const QTreeWidget& lista, const Coluna& c) {
    constexpr int kFolga = 16;
    const int texto = lista.fontMetrics().horizontalAdvance(QString::fromUtf16(c.amostra)) + kFolga;
    return std::max(c.largura, texto);
}

}  // namespace

TItemArquivo::TItemArquivo(TEntrada& entrada) : QTreeWidgetItem(kTipo), entrada_(entrada) {
    setText(kColunaArquivo, NomeDoDisco(entrada.Nome));
    setIcon(kColunaArquivo, IconeLista24(3));
    setText(kColunaTamanho, TextoNucleo(TextoTamanho(entrada)));
    setText(kColunaCriacao, TextoNucleo(TextoDataHora(entrada.Criacao)));
    setText(kColunaModificacao, TextoNucleo(TextoDataHora(entrada.Modificacao)));
    for (int c = 0; c < static_cast<int>(std::size(kColunas)); ++c)
        setTextAlignment(c, kColunas[c].alinhamento);
    // The name is edited in place (rename).
    setFlags(flags() | Qt::ItemIsEditable);
}

QStringList TListaArquivos::mimeTypes() const {
    return {TArrastoLista::Formato()};
}

QMimeData* TListaArquivos::mimeData(const QList<QTreeWidgetItem*>&) const {
    return new TArrastoLista(*this);
}

void ConfigurarListaArquivos(QTreeWidget& lista) {
    lista.setColumnCount(static_cast<int>(std::size(kColunas)));
    auto* cabecalho = new QTreeWidgetItem;
    for (int c = 0; c < static_cast<int>(std::size(kColunas)); ++c) {
        cabecalho->setText(c, QString::fromUtf16(kColunas[c].titulo));
        cabecalho->setTextAlignment(c, kColunas[c].alinhamento);
    }
    lista.setHeaderItem(cabecalho);
    for (int c = 0; c < static_cast<int>(std::size(kColunas)); ++c)
        lista.setColumnWidth(c, Largura(lista, kColunas[c]));
    lista.header()->setSectionsClickable(false);
    lista.header()->setStretchLastSection(false);
    lista.setSortingEnabled(false);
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
    lista.clear();
    if (pasta.Quantidade() < 3) return;
    QList<QTreeWidgetItem*> itens;
    for (int i = 2; i < pasta.Quantidade(); ++i) {
        TEntrada& e = pasta.Entrada(i);
        if (e.Tipo == kTipoArquivo || e.Tipo == kTipoLink) itens.append(new TItemArquivo(e));
    }
    lista.addTopLevelItems(itens);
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
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lista.topLevelItem(i);
        if (TEntrada* e = EntradaDoItem(item); e && item->isSelected()) entradas.push_back(e);
    }
    return entradas;
}

}  // namespace tessivar::ui
