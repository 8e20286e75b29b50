/*
 * Gathers messages that would each have opened a box of their own and shows them together in one.
 * The object registers with the reporter when constructed and withdraws when destroyed. Receber's
 * answer decides who handles a message: false leaves it to the reporter, true means it was kept,
 * left out or asked about here. Resumir builds a single box from what was kept and empties the
 * list.
 */
#include "ui/ColetaFalhas.h"

#include <QPushButton>

#include "ui/RelatorJanela.h"

namespace tessivar::ui {

namespace {
// The summary lists this many messages in its text; "Detalhes" has them all.
constexpr int kNoTexto = 5;
}  // namespace

ColetaFalhas::ColetaFalhas(RelatorJanela& relator, QWidget* dono, Modo modo, std::function<void()> cancelar)
    : relator_(relator), dono_(dono), modo_(modo), cancelar_(std::move(cancelar)) {
    relator_.Coletar(this);
}

// Does not show what is still kept: without a call to Resumir before this point those messages are
// lost. The reporter must outlive this object.
ColetaFalhas::~ColetaFalhas() {
    relator_.Coletar(nullptr);
}

bool ColetaFalhas::Receber(const MensagemJanela& m) {
    if (m.icone == QMessageBox::Information) return false;
    // The count starts at 0, so a command's messages are not gathered until Arquivos has given
    // more than 1.
    if (modo_ == Modo::Comando && arquivos_ <= 1) return false;
    if (oQueCouber_ && m.classe == Classe::SemEspaco) return true;
    mensagens_.append(m);
    if (modo_ != Modo::Comando || m.icone != QMessageBox::Critical || oQueCouber_ || perguntou_) return true;
    perguntou_ = true;
    QMessageBox caixa(QMessageBox::Critical, m.titulo, m.texto, QMessageBox::NoButton, dono_);
    caixa.setObjectName(QStringLiteral("PrimeiraFalha"));
    caixa.setInformativeText(tr("Os outros erros desta cópia, se houver, serão mostrados juntos no fim."));
    QPushButton* continuar = caixa.addButton(tr("Continuar"), QMessageBox::AcceptRole);
    QPushButton* cancelar = caixa.addButton(tr("Cancelar"), QMessageBox::RejectRole);
    caixa.setDefaultButton(continuar);
    caixa.exec();
    // Closing the box with Escape counts as Cancelar too, the only button with the reject role.
    if (caixa.clickedButton() == cancelar && cancelar_) cancelar_();
    // The one shown is not shown again in the summary.
    mensagens_.removeLast();
    return true;
}

void ColetaFalhas::UltimaEsperada() {
    if (!mensagens_.isEmpty()) mensagens_.removeLast();
}

void ColetaFalhas::Resumir(const QString& texto) {
    if (mensagens_.isEmpty()) return;
    QStringList linhas, detalhes;
    for (const MensagemJanela& m : mensagens_) {
        if (linhas.size() < kNoTexto) linhas << m.texto;
        detalhes << m.texto;
    }
    // With 7 messages kept, the text lists 5 and this line counts the other 2.
    if (mensagens_.size() > kNoTexto)
        linhas << tr("... e mais %n.", nullptr, static_cast<int>(mensagens_.size() - kNoTexto));
    // An error, if any, gives the box its icon and caption; else the first warning.
    const MensagemJanela* primeira = &mensagens_.first();
    for (const MensagemJanela& m : mensagens_)
        if (m.icone == QMessageBox::Critical) {
            primeira = &m;
            break;
        }
    QMessageBox caixa(primeira->icone, primeira->titulo, texto, QMessageBox::Ok, dono_);
    caixa.setObjectName(QStringLiteral("ResumoFalhas"));
    caixa.setInformativeText(linhas.join(QStringLiteral("\n\n")));
    caixa.setDetailedText(detalhes.join(QLatin1Char('\n')));
    // The box has its own copies by now; `primeira` points into this list and must not be used
    // after it is emptied.
    mensagens_.clear();
    caixa.exec();
}

}  // namespace tessivar::ui
