/*
 * Makes disk images with the core, drives the main window over them and reads the image files
 * back, so a window test can compare what was shown with what the disk holds. The image makers do
 * their work on a disk in memory, abort the process when a step fails, and save the file after the
 * mount has ended. Modal dialogs are answered from a timer that runs inside the dialog's own event
 * loop, with answers written as functions that return false for a dialog they don't take. The
 * files lie in one temporary folder of the process, and the image makers number theirs so that an
 * image already in use is not overwritten. The readers near the end load the file anew at each
 * call.
 */
#include "tests/ui/ApoioUi.h"
#include "pc/AdicaoPc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "checker/Verificador.h"
#include "disk/ApaHeader.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/Registros.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Sha256.h"
#include "texto/Numero.h"
#include "texto/TextosNucleo.h"
#include "texto/TextosVerificacao.h"
#include "ui/Idiomas.h"
#include "ui/TfrmConflito.h"

namespace tessivar::teste {

namespace {

// Started at the first call and never restarted, so times noted in different ticks, or by
// different answerers, can be subtracted from each other.
QElapsedTimer& Relogio() {
    static QElapsedTimer r;
    if (!r.isValid()) r.start();
    return r;
}

// Never returns, which is what lets Pasta and the image makers use a pointer right after the check
// that would have led here.
[[noreturn]] void Abortar(const std::string& oque, const RelatorGravador& relator) {
    std::fprintf(stderr, "não foi possível montar a imagem de teste (%s):\n%s", oque.c_str(),
                 relator.Todas().c_str());
    std::abort();
}

// A step that returned true still aborts when the recorder holds an error, so no image is built on
// a half-done step.
void Exigir(bool ok, const std::string& oque, const RelatorGravador& relator) {
    if (!ok || relator.Erros() > 0) Abortar(oque, relator);
}
// The cast picks the bool overload; passing `s` itself would call this function again without end.
void Exigir(const Status& s, const std::string& oque, const RelatorGravador& relator) {
    Exigir(static_cast<bool>(s), oque, relator);
}

// The folder belongs to `guarda`, and the reference is good only until `guarda` is destroyed or
// given another folder.
TPasta& Pasta(TParticao& p, const std::string& caminho, std::unique_ptr<TPasta>& guarda,
              const RelatorGravador& r) {
    auto pasta = AbrirPasta(p, caminho);
    if (!pasta) Abortar(caminho, r);
    guarda = std::move(*pasta);
    return *guarda;
}

constexpr uint64_t k1GiB = 1024ull * 1024 * 1024;

}  // namespace

// Call it once the application object exists and before a window is made: QSettings::setPath has
// no effect on QSettings objects that already exist.
void PrepararAplicacao() {
    // The window's tests read its Portuguese texts, whatever the machine's language.
    ui::InstalarIdioma(Idioma::Portugues);
    // Fixed here so that the numbers in expected texts don't depend on the machine.
    DefinirSeparadores({".", ","});
    // What the window remembers goes to the test's own folder, never to the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QFile::decodeName((PastaDoTeste() + "/config").c_str()));
}

// The size is also the seed, so two files of the same size have the same content, and NoArquivoPc
// can work out the hash from the size alone. A second call with the same name replaces the file.
std::string ArquivoPc(const std::string& nome, size_t bytes) {
    const std::string pasta = PastaDoTeste() + "/pc";
    QDir().mkpath(QFile::decodeName(pasta.c_str()));
    const std::string caminho = pasta + "/" + nome;
    const auto conteudo = BytesAleatorios(bytes, static_cast<uint32_t>(bytes));
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // caller opens the path.
    std::ofstream(caminho, std::ios::binary)
        .write(reinterpret_cast<const char*>(conteudo.data()), static_cast<std::streamsize>(conteudo.size()));
    return caminho;
}

std::string Salvar(const DispositivoMemoria& d, const std::string& nome) {
    const std::string caminho = PastaDoTeste() + "/" + nome;
    if (!d.SalvarEm(caminho)) std::abort();
    return caminho;
}

// Must be alive before the call that opens the dialog. That call blocks the test, but the dialog's
// event loop keeps the timer firing, so Olhar still runs.
Respondedor::Respondedor(Resposta outro, int limiteMs) : outro_(std::move(outro)), limiteMs_(limiteMs) {
    connect(&timer_, &QTimer::timeout, this, &Respondedor::Olhar);
    timer_.start(10);
}

// One tick: forget the dialogs that have closed, then answer the active one, leave it more time,
// or close it by force.
void Respondedor::Olhar() {
    // The QPointer turns null when its dialog is destroyed. Hidden dialogs are dropped too, so the
    // same object shown a second time is answered again.
    respondidos_.removeIf([](const auto& r) { return r.first.isNull() || !r.first->isVisible(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    const qint64 agora = Relogio().elapsed();
    // A dialog already answered must not be answered twice while it waits to close. With a limit
    // of 5000, one answered at 1200 is left alone up to 6200 and closed at the first tick after
    // that.
    for (const auto& [respondido, quando] : respondidos_) {
        if (respondido != modal) continue;
        // Answered, and still open: it closes later, or it was answered wrongly.
        if (agora - quando > limiteMs_) Fechar(modal);
        return;
    }
    // The wait counts from the first tick that sees the dialog. Until the limit passes, each tick
    // tries Responder again, so an answer may return false for a dialog that isn't ready yet.
    if (modal != visto_) {
        visto_ = modal;
        desde_ = agora;
    }
    if (Responder(modal)) {
        // Forgotten so that the next dialog starts a wait of its own, even if it is the same
        // object or has the same address.
        visto_ = nullptr;
        // Needed only for an answer that closes the dialog later; one that closed it at once
        // leaves nothing to watch.
        if (modal->isVisible()) respondidos_.append({QPointer<QWidget>(modal), agora});
        return;
    }
    if (agora - desde_ > limiteMs_) Fechar(modal);
}

// Rejecting the dialog ends its event loop, so the call that opened it returns to the test as if
// the user had cancelled.
void Respondedor::Fechar(QWidget* modal) {
    ++presos_;
    visto_ = nullptr;
    if (auto* d = qobject_cast<QDialog*>(modal))
        d->reject();
    else
        modal->close();
}

// Message boxes are dealt with here first, so `outro_` never sees one. Returning true means
// answered, not closed.
bool Respondedor::Responder(QWidget* modal) {
    if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
        QStringList textos;
        for (const QAbstractButton* b : caixa->buttons()) textos << b->text();
        // Recorded before the click, which may close the box.
        caixas_.append({caixa->windowTitle(), caixa->text(), caixa->icon(), textos, caixa->informativeText(),
                        caixa->detailedText()});
        // Each box uses up one entry of `botoes`, even when `nomeBotao` then decides the click.
        const QMessageBox::StandardButton pedido = botoes.isEmpty() ? botao : botoes.takeFirst();
        // Null when the box has no such button: asking for No in a box that has only Ok falls
        // through to the default button below.
        QAbstractButton* b = pedido != QMessageBox::NoButton ? caixa->button(pedido) : nullptr;
        // A button found by name wins over the standard one. The name stays set, so it applies to
        // later boxes as well.
        if (!nomeBotao.isEmpty())
            for (QAbstractButton* proprio : caixa->buttons())
                if (proprio->objectName() == nomeBotao) b = proprio;
        if (!b) b = caixa->defaultButton();
        if (!b && !caixa->buttons().isEmpty()) b = caixa->buttons().first();
        if (b) b->click();
        // A box without any button counts as answered too; as it stays open, Olhar closes it when
        // the limit has passed.
        return true;
    }
    if (outro_ && outro_(modal)) {
        ++outros_;
        return true;
    }
    return false;
}

// The path is copied into the answer, which can therefore outlive the argument. An empty path
// cancels the dialog.
Respondedor::Resposta EscolherArquivo(const QString& caminho) {
    return [caminho](QWidget* modal) {
        auto* dialogo = qobject_cast<QFileDialog*>(modal);
        if (!dialogo) return false;
        if (caminho.isEmpty()) {
            dialogo->reject();
        } else {
            // As a user would: the file's folder opened, its name typed into the name field, then
            // OK. A full path typed while the dialog shows another folder is completed against
            // that folder's listing, which arrives later on a loaded machine, and a file of the
            // same name there would be chosen too.
            auto* nome = dialogo->findChild<QLineEdit*>(u"fileNameEdit"_qs);
            // False leaves the dialog to the next tick instead of counting it as answered.
            if (!nome) return false;
            const QFileInfo arquivo(caminho);
            // For "/tmp/a/b.bin" the folder is "/tmp/a" and the typed name "b.bin". Text that
            // begins with a quote is a list from EscolherArquivos, not one path, and is typed
            // whole.
            if (!caminho.startsWith(QLatin1Char('"')) && arquivo.isAbsolute()) {
                dialogo->setDirectory(arquivo.absolutePath());
                nome->setText(arquivo.fileName());
            } else {
                nome->setText(caminho);
            }
            // The cast is for access, since accept is protected in QFileDialog and public in
            // QDialog; being virtual, the file dialog's own version still runs.
            static_cast<QDialog*>(dialogo)->accept();  // QFileDialog::accept checks the chosen file
        }
        return true;
    };
}

// The paths /a/x and /a/y become "/a/x" "/a/y", and the leading quote makes EscolherArquivo type
// them as they stand. An empty list gives an empty text, which cancels the dialog.
Respondedor::Resposta EscolherArquivos(const QStringList& caminhos) {
    QStringList entre;
    for (const QString& c : caminhos) entre << u"\""_qs + c + u"\""_qs;
    return EscolherArquivo(entre.join(QLatin1Char(' ')));
}

// `vistas` is kept as a pointer, so the list must live as long as the answer does.
Respondedor::Resposta DigitarTexto(const QString& texto, Botao botao, QList<EntradaVista>* vistas) {
    return [texto, botao, vistas](QWidget* modal) {
        auto* dialogo = qobject_cast<QInputDialog*>(modal);
        if (!dialogo) return false;
        auto* linha = dialogo->findChild<QLineEdit*>();
        if (!linha) return false;
        // Noted before the line is changed, so `inicial` holds the text the dialog opened with.
        if (vistas)
            vistas->append({dialogo->windowTitle(), dialogo->labelText(), linha->text(),
                            dialogo->okButtonText(), dialogo->cancelButtonText()});
        // insert adds at the cursor, so without the clear the initial text would remain beside the
        // new one.
        linha->clear();
        linha->insert(texto);
        if (botao == Botao::Ok)
            dialogo->accept();
        else
            dialogo->reject();
        return true;
    };
}

// `perguntas` is held by reference and must outlive the answer; the other arguments are copied.
Respondedor::Resposta ResponderConflito(const QString& botao, bool todos, QStringList& perguntas) {
    return [=, &perguntas](QWidget* modal) {
        auto* d = qobject_cast<ui::TfrmConflito*>(modal);
        if (!d) return false;
        perguntas << Objeto<QLabel>(*d, "lblPergunta")->text();
        Objeto<QCheckBox>(*d, "chkTodos")->setChecked(todos);
        // The click waits for the event loop, so Olhar first notes the dialog as answered. Clicked
        // directly, whatever it starts, further dialogs included, would run inside this very call.
        QTimer::singleShot(0, Objeto<QPushButton>(*d, botao.toLatin1().constData()), &QPushButton::click);
        return true;
    };
}

// Order matters when two answers take the same kind of dialog: those after the first that returns
// true are not called. If none takes it, Respondedor asks again at the next tick.
Respondedor::Resposta Primeira(QList<Respondedor::Resposta> respostas) {
    return [respostas](QWidget* modal) {
        for (const auto& r : respostas)
            if (r(modal)) return true;
        return false;
    };
}

QStringList TextosTopo(const QTreeWidget& arvore) {
    QStringList t;
    for (int i = 0; i < arvore.topLevelItemCount(); ++i) t << arvore.topLevelItem(i)->text(0);
    return t;
}

QStringList TextosFilhos(const QTreeWidgetItem& no) {
    QStringList t;
    for (int i = 0; i < no.childCount(); ++i) t << no.child(i)->text(0);
    return t;
}

QStringList TextosColuna(const QTreeWidget& lista, int coluna) {
    QStringList t;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) t << lista.topLevelItem(i)->text(coluna);
    return t;
}

// A null node gives null, so calls can be nested to walk down a path without a check at each
// level. Of several children with the same text, the first is returned.
QTreeWidgetItem* Filho(QTreeWidgetItem* no, const QString& texto) {
    for (int i = 0; no && i < no->childCount(); ++i)
        if (no->child(i)->text(0) == texto) return no->child(i);
    return nullptr;
}

std::string PastaDoTeste() {
    // Made at the first call and shared from then on, so two files that must exist together need
    // different names.
    static QTemporaryDir pasta;
    return QFile::encodeName(pasta.path()).toStdString();
}

ui::OpcoesPrincipal OpcoesSemDiscos(const std::string& disco) {
    const std::string raiz = PastaDoTeste() + "/semdiscos";
    QDir().mkpath(QFile::decodeName((raiz + "/sys").c_str()));
    QDir().mkpath(QFile::decodeName((raiz + "/dev").c_str()));
    ui::OpcoesPrincipal o;
    o.raizes.sysBlock = raiz + "/sys";
    o.raizes.dev = raiz + "/dev";
    o.raizes.perguntarServico = false;
    o.disco = disco;
    return o;
}

QAction* Acao(const QObject& janela, const char* nome) {
    return Objeto<QAction>(janela, nome);
}

namespace {
// Lets the constructor below set the rhythm within its initializer list, where the window needs
// its options complete.
ui::OpcoesPrincipal ComRitmo(ui::OpcoesPrincipal o, ui::Ritmo ritmo) {
    o.ritmo = ritmo;
    return o;
}
}  // namespace

// The tree and list pointers belong to the window `j`. The disk is mounted before the selection,
// as the partition nodes are looked up in the tree afterwards; a negative `particao` selects
// nothing.
JanelaMontada::JanelaMontada(const std::string& imagem, int particao, ui::Ritmo ritmo)
    : j(ComRitmo(OpcoesSemDiscos(imagem), ritmo)) {
    arvore = Objeto<QTreeWidget>(j, "treeParticao");
    lista = Objeto<QTreeWidget>(j, "lstArquivos");
    j.actMontarHDExecute();
    if (particao >= 0) SelecionarNo(Topo(particao));
}

QTreeWidgetItem* JanelaMontada::Topo(int i) const {
    return arvore->topLevelItem(i);
}

void JanelaMontada::SelecionarNo(QTreeWidgetItem* no) {
    arvore->setCurrentItem(no);
}

void JanelaMontada::SelecionarArquivos(std::initializer_list<int> indices) {
    lista->clearSelection();
    for (int i : indices) lista->topLevelItem(i)->setSelected(true);
}

QStringList JanelaMontada::Arquivos() const {
    return TextosColuna(*lista, 0);
}

// No real drag is started. All three events are sent even if an earlier one was refused, so each
// result stands for itself. The position is the middle of the widget, so an item lying there is
// the one dropped on.
Soltura Arrastar(QWidget* alvo, const QMimeData& dados) {
    const QPoint p = alvo->rect().center();
    const Qt::DropActions acoes = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent entrar(p, acoes, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &entrar);
    QDragMoveEvent mover(p, acoes, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &mover);
    QDropEvent soltar(QPointF(p), acoes, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &soltar);
    return {entrar.isAccepted(), mover.isAccepted(), soltar.isAccepted(), soltar.dropAction()};
}

// Several rounds, because work run in one may post more for the next. It doesn't wait for timers
// that are not yet due.
void Escoar() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

ContaExibicoes::ContaExibicoes(QWidget* w) {
    w->installEventFilter(this);
}

bool ContaExibicoes::eventFilter(QObject* o, QEvent* e) {
    // ShowToParent comes even while the window around the widget is hidden, whereas Show needs the
    // parents to be visible. The event is only counted and goes on to the widget.
    if (e->type() == QEvent::ShowToParent) ++vezes;
    return QObject::eventFilter(o, e);
}

// Files and folders are created in mixed order, not grouped by kind or sorted by name.
std::string ImagemComArquivos() {
    auto d = DiscoFormatado(k1GiB, {{"+DADOS", k128MiB, {k128MiB}}, {"+VAZIA", k128MiB, {}}});
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+DADOS");
        Exigir(p != nullptr, "+DADOS", *m.relator);
        TPasta& raiz = *p->Raiz();
        Exigir(AdicionarArquivo(raiz, ArquivoPc("leia-me.txt", 100)), "leia-me.txt", *m.relator);
        Exigir(raiz.CriarPasta("jogos"), "jogos", *m.relator);
        Exigir(AdicionarArquivo(raiz, ArquivoPc("ação.bin", 9000)), "ação.bin", *m.relator);
        Exigir(raiz.CriarPasta("vazia"), "vazia", *m.relator);
        std::unique_ptr<TPasta> guarda;
        TPasta& jogos = Pasta(*p, "/jogos", guarda, *m.relator);
        Exigir(AdicionarArquivo(jogos, ArquivoPc("a.bin", 8192)), "a.bin", *m.relator);
        Exigir(jogos.CriarPasta("salvos"), "salvos", *m.relator);
        // A second owner: putting this folder into `guarda` would destroy the one `jogos` refers
        // to.
        std::unique_ptr<TPasta> guardaSalvos;
        TPasta& salvos = Pasta(*p, "/jogos/salvos", guardaSalvos, *m.relator);
        Exigir(AdicionarArquivo(salvos, ArquivoPc("s1.dat", 1)), "s1.dat", *m.relator);
    }
    static int n = 0;
    return Salvar(*d, "arquivos" + std::to_string(++n) + ".img");
}

namespace {

// Makes the superblock of the partition at `inicio` span none of its sub-partitions, the first of
// which holds a zone in use: a count below the map's that is no grow left to finish, which leaves
// the partition readable and refuses every change.
void ContarMenosSubParticoes(DispositivoMemoria& d, uint64_t inicio) {
    // The positions here are in bytes: the map's starts and lengths are in sectors, hence the 512,
    // and zone numbers are multiplied by kBytesZona.
    ApaHeader h{};
    // A partition without a sub-partition can't be given this damage, so callers must make theirs
    // with at least one.
    if (!d.LerSetores(inicio, BytesDe(h)) || h.QtdSub() == 0) std::abort();
    std::array<std::byte, 512> bitmap{};
    const uint64_t posBitmap =
        uint64_t{h.subs[0].start} * 512 + uint64_t{Layout::kZonaBitmapSub} * kBytesZona;
    if (!d.LerSetores(posBitmap, bitmap)) std::abort();
    // Counting from 0, the zone with this number is the one just after that many zones. The buffer
    // holds 512 * 8 bits, so the number must be below 4096.
    const uint32_t zona = Layout::ZonasUsadasSub(uint64_t{h.subs[0].length} * 512);
    // Eight zones to a byte, lowest bit first: zone 10 is byte 1, bit 2, so the value 4 is set
    // there. The other bits stay as they were.
    bitmap[zona / 8] |= std::byte{static_cast<uint8_t>(1u << (zona % 8))};
    if (!d.GravarSetores(posBitmap, bitmap)) std::abort();
    // Two sectors, each with a copy of the superblock. Both are changed below, so that neither
    // copy still gives the old count.
    std::array<std::byte, 1024> bloco{};
    const uint64_t pos = inicio + uint64_t{Layout::kZonaSuperbloco} * kBytesZona;
    if (!d.LerSetores(pos, bloco)) std::abort();
    for (size_t copia = 0; copia < bloco.size(); copia += 512) {
        // `sb` is a copy of the record; the new count reaches the buffer only through the memcpy,
        // and the rest of the sector is kept.
        auto sb = RegistroDe<PfsSuperblock>(std::span(bloco).subspan(copia, 512));
        sb.subCount = 0;
        std::memcpy(bloco.data() + copia, &sb, sizeof sb);
    }
    if (!d.GravarSetores(pos, bloco)) std::abort();
}

}  // namespace

std::string ImagemComProblemas() {
    auto d = DiscoComMapa(k1GiB,
                          {{"+BOA", k128MiB, {}}, {"+CRUA", k128MiB, {}}, {"+LEITURA", k128MiB, {k128MiB}}});
    // Taken while the disk is mounted and used after the block, because the damage is written
    // straight to the device once the mount has ended.
    uint64_t inicioLeitura = 0;
    {
        Montagem m(*d);
        // The disk starts with only its partition map, so these two are formatted one by one and
        // +CRUA stays without a file system.
        Exigir(m.hdd->ProcurarParticao("+BOA")->Formatar(), "+BOA", *m.relator);
        Exigir(m.hdd->ProcurarParticao("+LEITURA")->Formatar(), "+LEITURA", *m.relator);
        TParticao* boa = m.Particao("+BOA");
        Exigir(boa && AdicionarArquivo(*boa->Raiz(), ArquivoPc("x.txt", 10)), "x.txt", *m.relator);
        inicioLeitura = m.hdd->ProcurarParticao("+LEITURA")->InicioPedaco(0);
    }
    // +LEITURA's file system forgets its sub-partition; the map still lists it.
    ContarMenosSubParticoes(*d, inicioLeitura);
    static int n = 0;
    return Salvar(*d, "problemas" + std::to_string(++n) + ".img");
}

std::string ImagemParaEditar() {
    auto d = DiscoFormatado(8 * k1GiB, {{"+DADOS", k128MiB, {k128MiB}}, {"+VAZIA", k128MiB, {}}});
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+DADOS");
        Exigir(p != nullptr, "+DADOS", *m.relator);
        TPasta& raiz = *p->Raiz();
        for (const auto& [nome, bytes] :
             {std::pair<const char*, size_t>{"leia-me.txt", 100}, {"grande.bin", 300000}, {"ação.bin", 9000}})
            Exigir(AdicionarArquivo(raiz, ArquivoPc(nome, bytes)), nome, *m.relator);
        Exigir(raiz.CriarPasta("jogos") && raiz.CriarPasta("vazia"), "pastas", *m.relator);
        std::unique_ptr<TPasta> guarda;
        // `guarda` is declared outside this statement so that the folder stays alive while the
        // file is added to it.
        Exigir(AdicionarArquivo(Pasta(*p, "/jogos", guarda, *m.relator), ArquivoPc("a.bin", 8192)), "a.bin",
               *m.relator);
    }
    static int n = 0;
    return Salvar(*d, "editar" + std::to_string(++n) + ".img");
}

std::string ImagemSomenteLeitura() {
    // The sub-partition is required: ContarMenosSubParticoes aborts on a partition that has none.
    auto d = DiscoFormatado(k1GiB, {{"+LEITURA", k128MiB, {k128MiB}}});
    uint64_t inicio = 0;
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+LEITURA");
        // The file has to go in before the damage, since the partition refuses changes after it.
        Exigir(p && AdicionarArquivo(*p->Raiz(), ArquivoPc("x.txt", 10)), "x.txt", *m.relator);
        inicio = p->InicioPedaco(0);
    }
    ContarMenosSubParticoes(*d, inicio);
    static int n = 0;
    return Salvar(*d, "leitura" + std::to_string(++n) + ".img");
}

// Gives an empty path both when there is no sample and when it can't be read, so a caller must
// check for that before opening a window on it.
std::string CopiaImagemConsole() {
    const std::string origem = ImagemConsole();
    if (origem.empty()) return {};
    auto d = DispositivoMemoria::DeArquivo(origem);
    if (!d) return {};
    static int n = 0;
    return Salvar(**d, "console" + std::to_string(++n) + ".img");
}

}  // namespace tessivar::teste

namespace tessivar::teste {

// Null when the file can't be read as a disk.
std::unique_ptr<DispositivoMemoria> Conteudo(const std::string& imagem) {
    auto d = DispositivoMemoria::DeArquivo(imagem);
    if (!d) return nullptr;
    return std::move(*d);
}

QStringList NomesParticoes(const std::string& imagem) {
    auto d = Conteudo(imagem);
    if (!d) return {};
    Montagem m(*d);
    QStringList nomes;
    // `aberto` is tested before `hdd` is used, so a disk that doesn't open gives an empty list.
    // The partitions are listed without being mounted.
    for (int i = 0; m.aberto && i < m.hdd->Quantidade(); ++i)
        nomes << QString::fromStdString(m.hdd->Particao(i).Nome());
    return nomes;
}

// A failure carries its cause, with the recorder's messages when the partition is absent or not
// mounted, so a failed comparison can show why.
Resultado<Arvore> ArvoreDe(const std::string& imagem, const std::string& particao) {
    auto d = Conteudo(imagem);
    if (!d) return Falha(Codigo::Externo).Motivo("imagem ilegível: " + imagem);
    Montagem m(*d);
    TParticao* p = m.Particao(particao);
    if (!p) return Falha(Codigo::Externo).Motivo("partição " + particao + " ausente ou não montada: " + m.relator->Todas());
    return LerArvore(*p);
}

QString Q(const std::string& s) {
    return QFile::decodeName(s.c_str());
}

QString TextoNo(const std::string& imagem, const std::string& particao) {
    auto d = Conteudo(imagem);
    Montagem m(*d);
    TParticao* p = m.Particao(particao);
    if (!p) return {};
    // The three-argument arg replaces all the places in one pass, so a "%2" inside a partition's
    // name is left as it is.
    return u"%1 (%2 / %3)"_qs.arg(Q(p->Nome()), Q(TextoTamanhoTotal(*p)), Q(TextoTamanhoLivre(*p)));
}

// A missing partition or a folder that doesn't open gives a list of one text with the reason, so
// it can't pass for an empty folder.
QStringList EntradasDe(const std::string& imagem, const std::string& particao, const std::string& caminho) {
    auto d = Conteudo(imagem);
    Montagem m(*d);
    TParticao* p = m.Particao(particao);
    if (!p) return {u"sem partição"_qs};
    auto pasta = AbrirPasta(*p, caminho);
    if (!pasta) return {Q(TextoDaFalha(pasta.falha()))};
    QStringList t;
    // Entries 0 and 1 are the folder's own "." and "..". The others give texts such as "ação.bin
    // 9000" and "jogos/".
    for (int i = 2; i < (*pasta)->Quantidade(); ++i) {
        const TEntrada& e = (*pasta)->Entrada(i);
        t << (e.Tipo == TipoEntrada::Pasta ? Q(e.Nome) + u"/"_qs : u"%1 %2"_qs.arg(Q(e.Nome)).arg(e.Tamanho));
    }
    return t;
}

// An unreadable image or a disk that doesn't open also gives a text, so a test that expects an
// empty result fails on them. Findings come one to a line, with the summary last.
QString ProblemasDe(const std::string& imagem) {
    auto d = Conteudo(imagem);
    if (!d) return u"imagem ilegível"_qs;
    Montagem m(*d);
    if (!m.aberto) return QString::fromStdString("o disco não abre: " + m.relator->Todas());
    const RelatorioVerificacao r = VerificarDisco(*m.hdd);
    if (r.Limpo()) return {};
    QString t;
    for (const Problema& p : r.problemas) t += QString::fromStdString(LinhaDoProblema(p)) + u"\n"_qs;
    return t + QString::fromStdString(ResumoDaVerificacao(r));
}

// Must use the same seed as ArquivoPc, the size itself; changing it in one place only would make
// the hashes differ.
No NoArquivoPc(size_t bytes) {
    return No{'f', static_cast<int64_t>(bytes),
              Sha256Hex(BytesAleatorios(bytes, static_cast<uint32_t>(bytes)))};
}

}  // namespace tessivar::teste
