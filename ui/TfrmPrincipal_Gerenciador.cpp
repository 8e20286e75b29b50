// The main window's "Abrir no gerenciador de arquivos": a partition lent to the desktop's file
// manager as a mounted folder, and given back.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

#include "pfs/particao/TParticao.h"
#include "ui/Dialogos.h"
#include "ui/MontagemExterna.h"
#include "ui/RelatorJanela.h"
#include "ui/Textos.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

void TfrmPrincipal::actAbrirNoGerenciadorExecute() {
    TParticao* p = ParticaoSelecionada();
    if (!p || !HDD_ || estado_ != Estado::Montado || copiando_ || externa_) return;
    if (!p->EhPfs() || p->Estado() == EstadoParticao::Indisponivel) return;
    const std::string disco = caminhoMontado_, particao = p->Nome();
    const QString ponto = PastaDeMontagem(particao);
    const QString cli = opcoes_.programaMontagem.empty()
                            ? ProgramaDeMontagem()
                            : QFile::decodeName(opcoes_.programaMontagem.c_str());
    if (ponto.isEmpty() || cli.isEmpty()) {
        relator_->Erro(
            (ponto.isEmpty()
                 ? tr("Não foi possível criar uma pasta para montar %1.").arg(NomeDoDisco(particao))
                 : tr("O programa tessivar-cli, que monta a partição, não foi encontrado."))
                .toStdString());
        return;
    }
    // The mount holds the disk's lock: the window lets the disk go first.
    actDesmontarHDExecute();
    QString erro;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    externa_ = MontagemExterna::Iniciar(cli, disco, particao, ponto, erro);
    QApplication::restoreOverrideCursor();
    if (!externa_) {
        QDir().rmdir(ponto);
        relator_->Erro(tr("Não foi possível montar %1 em %2:\n%3")
                           .arg(NomeDoDisco(particao), ponto, erro)
                           .toStdString());
        Montar(disco);
        return;
    }
    connect(externa_.get(), &MontagemExterna::Terminou, this, &TfrmPrincipal::AoTerminarEmprestimo);
    caminhoMontado_ = disco;
    AtualizarTitulo();
    AtualizarAcoes();
    AtualizarEstado();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ponto)))
        MostrarAviso(
            this,
            tr("Nenhum gerenciador de arquivos abriu %1; a partição continua montada ali até o disco ser "
               "fechado.")
                .arg(ponto));
}

void TfrmPrincipal::EncerrarEmprestimo() {
    if (!externa_) return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    externa_->Encerrar();
    externa_.reset();
    QApplication::restoreOverrideCursor();
    caminhoMontado_.clear();
    AtualizarTitulo();
    AtualizarAcoes();
    AtualizarEstado();
}

void TfrmPrincipal::AoTerminarEmprestimo(int status, const QString& erros) {
    if (!externa_) return;
    const std::string disco = externa_->Disco();
    // Called from the mount's own signal: it goes once the signal has been delivered.
    externa_.release()->deleteLater();
    caminhoMontado_.clear();
    if (status != 0)
        relator_->Erro(
            tr("A montagem para o gerenciador de arquivos terminou com erro:\n%1").arg(erros).toStdString());
    // Unmounted from outside: the window takes its disk again.
    if (!Montar(disco)) {
        AtualizarTitulo();
        AtualizarAcoes();
        AtualizarEstado();
    }
}

}  // namespace tessivar::ui
