// The main window's partition commands (create, format, rename, remove), each ending with a reload
// of the disk, the format of a whole disk, and the disk check of the tools menu.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <filesystem>
#include <optional>

#include "checker/Reparo.h"
#include "checker/Verificador.h"
#include "disk/ArquivoDesfazer.h"
#include "disk/Permissoes.h"
#include "pfs/particao/TParticao.h"
#include "texto/TextosVerificacao.h"
#include "ui/Ampulheta.h"
#include "ui/Dialogos.h"
#include "ui/Textos.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmVerificacao.h"
#include "ui/Tfrm_AumentarParticao.h"
#include "ui/Tfrm_CriarParticao.h"

namespace tessivar::ui {

// Ties each partition and disk action to its handler. It is meant to run once per window: a second
// call would connect every action again, and one click would then run its command twice.
void TfrmPrincipal::LigarComandosParticoes() {
    connect(acoes_.actCriaNovaParticao, &QAction::triggered, this,
            &TfrmPrincipal::actCriaNovaParticaoExecute);
    connect(acoes_.actFormatarParticao, &QAction::triggered, this,
            &TfrmPrincipal::actFormatarParticaoExecute);
    connect(acoes_.actRenomearParticao, &QAction::triggered, this,
            &TfrmPrincipal::actRenomearParticaoExecute);
    connect(acoes_.actRemoverParticao, &QAction::triggered, this, &TfrmPrincipal::actRemoverParticaoExecute);
    connect(acoes_.actAumentarParticao, &QAction::triggered, this,
            &TfrmPrincipal::actAumentarParticaoExecute);
    connect(acoes_.actFormatarHD, &QAction::triggered, this, &TfrmPrincipal::actFormatarHDExecute);
    connect(acoes_.actVerificarDisco, &QAction::triggered, this, &TfrmPrincipal::actVerificarDiscoExecute);
    connect(acoes_.actAbrirNoGerenciador, &QAction::triggered, this,
            &TfrmPrincipal::actAbrirNoGerenciadorExecute);
}

void TfrmPrincipal::actCriaNovaParticaoExecute() {
    // The command needs a mounted disk and no copy under way; otherwise it ends without a word.
    if (!HDD_ || estado_ != Estado::Montado || copiando_) return;
    auto* dialogo = new Tfrm_CriarParticao(*HDD_, this);
    bool confirmada = false;
    QString resultado;
    // The lambda writes to locals by reference, which holds because exec() below blocks until the
    // dialog has closed. A confirmation with `criada` false still sets `confirmada`, so a failed
    // creation is followed by a reload too, only with an empty result text.
    connect(dialogo, &Tfrm_CriarParticao::Confirmada, this, [&](bool criada, const QString& nome) {
        confirmada = true;
        if (criada) resultado = tr("Partição %1 criada").arg(nome);
    });
    dialogo->exec();  // it destroys itself as it closes
    // Closed without confirming: no reload and no result.
    if (!confirmada) return;
    Recarregar();
    MostrarResultado(resultado);
}

void TfrmPrincipal::actFormatarParticaoExecute() {
    TParticao* p = ParticaoSelecionada();
    if (!p || !PodeMudarParticaoSelecionada() || copiando_) return;
    if (!Confirmar(
            this, tr("Confirmação"),
            tr("Tem certeza que deseja formatar a partição %1 ?\nTodos os arquivos dela serão apagados.")
                .arg(NomeDoDisco(p->Nome()))))
        return;
    // Its failures are reported by the partition; the reload shows the disk as it is either way.
    const QString nome = NomeDoDisco(p->Nome());
    // The name was copied above because `p` is not used again once the reload has run; only the
    // copy and this flag reach the message.
    const bool formatada = static_cast<bool>(p->Formatar());
    Recarregar();
    MostrarResultado(formatada ? tr("Partição %1 formatada").arg(nome) : QString());
}

void TfrmPrincipal::actRenomearParticaoExecute() {
    TParticao* p = ParticaoSelecionada();
    if (!p || !PodeMudarParticaoSelecionada() || copiando_) return;
    // Compared with the name as the disk holds it, before any text is asked for.
    if (p->Nome() == "__boot") {
        MostrarAviso(this,
                     tr("Você não pode Renomear esta partição isso provocaria Erros na leitura do HD."));
        return;
    }
    const QString nome = Aparar(PedirTexto(
        this, tr("Renomear Partição"), tr("Informe um Novo Nome para a Partição:"), NomeDoDisco(p->Nome())));
    // The typed name is turned into its disk form before comparing, since Nome() is in that form.
    // An empty or unchanged name ends here, with nothing written and no reload.
    if (nome.isEmpty() || NomeParaDisco(nome) == p->Nome()) return;
    // Both names are taken around the rename: the old one before it, the new one read back from
    // the partition after it, so the message shows the name the partition really has. Both must
    // come before Recarregar.
    const QString antigo = NomeDoDisco(p->Nome());
    const bool renomeada = static_cast<bool>(p->Renomear(NomeParaDisco(nome)));
    const QString novo = NomeDoDisco(p->Nome());
    Recarregar();
    MostrarResultado(renomeada ? tr("Partição %1 renomeada para %2").arg(antigo, novo) : QString());
}

void TfrmPrincipal::actAumentarParticaoExecute() {
    TParticao* p = ParticaoSelecionada();
    if (!p || !PodeMudarParticaoSelecionada() || copiando_) return;
    // A partition whose size the console keeps is refused by the disk, with its reason.
    if (MotivoRecusa(*p, Mudanca::Redimensionar)) {
        (void)HDD_->AumentarParticao(*p, 0);
        // No dialog was opened, so there is nothing to reload.
        return;
    }
    auto* dialogo = new Tfrm_AumentarParticao(*HDD_, *p, this);
    bool confirmada = false;
    QString resultado;
    // Copied before the dialog runs, so the message does not depend on `p` later.
    const QString nome = NomeDoDisco(p->Nome());
    connect(dialogo, &Tfrm_AumentarParticao::Confirmada, this, [&](bool aumentada) {
        confirmada = true;
        if (aumentada) resultado = tr("Partição %1 aumentada").arg(nome);
    });
    dialogo->exec();  // it destroys itself as it closes
    if (!confirmada) return;
    Recarregar();
    MostrarResultado(resultado);
}

void TfrmPrincipal::actRemoverParticaoExecute() {
    TParticao* p = ParticaoSelecionada();
    if (!p || !PodeMudarParticaoSelecionada() || copiando_) return;
    // A partition the console keeps is refused by the disk, with its reason, before any question.
    if (MotivoRecusa(*p, Mudanca::Remover)) {
        (void)HDD_->RemoverParticao(*p);
        return;
    }
    if (!Confirmar(
            this, tr("Confirmação"),
            tr("Remover a partição %1? Todos os arquivos dela serão perdidos.").arg(NomeDoDisco(p->Nome()))))
        return;
    // The message needs the name after the partition has been removed, so it is copied first.
    const QString nome = NomeDoDisco(p->Nome());
    const bool removida = static_cast<bool>(HDD_->RemoverParticao(*p));
    Recarregar();
    MostrarResultado(removida ? tr("Partição %1 removida").arg(nome) : QString());
}

void TfrmPrincipal::actFormatarHDExecute() {
    // The reverse of the other commands' guard: a whole disk is formatted only while none is
    // mounted here.
    if (estado_ == Estado::Montado || copiando_) return;
    std::string caminho;
    if (!EscolherDisco(caminho)) return;
    // Two questions in a row: the second is asked only if the first is accepted, and a refusal of
    // either leaves before anything is written.
    if (!Confirmar(this, tr("Confirmação"),
                   tr("Formatar o disco %1? Tudo o que houver nele será perdido: ele ficará vazio, só com as "
                      "partições do console.")
                       .arg(QFile::decodeName(caminho.c_str()))) ||
        !ConfirmarDiscoDoSistema(caminho, tr("Formatá-lo mesmo assim?")))
        return;
    bool inicializado = false;
    {
        // The inner block ends the Ampulheta before the disk is mounted.
        Ampulheta ampulheta;
        inicializado = InicializarDisco(caminho);
    }
    // Mounted for writing at once; when the initialization fails, nothing is mounted.
    if (inicializado) Montar(caminho, Acesso::LeituraEscrita);
}

void TfrmPrincipal::actVerificarDiscoExecute() {
    if (!HDD_ || estado_ != Estado::Montado || copiando_) return;
    RelatorioVerificacao relatorio;
    {
        Ampulheta ampulheta;
        relatorio = VerificarDisco(*HDD_);
    }
    // Repair is offered only if the disk is open for writing and the report holds something
    // repairable.
    const bool reparavel = !HDD_->SomenteLeitura() && TemReparavel(relatorio);
    if (TfrmVerificacao(relatorio, reparavel, this).exec() == TfrmVerificacao::kReparar) Reparar(relatorio);
}

// The repair of what the check found, after a question that names what will change; the disk is
// read again afterwards.
void TfrmPrincipal::Reparar(const RelatorioVerificacao& relatorio) {
    // Caps the problems listed in the question. With 15 repairable ones, 12 are listed, `outras`
    // reaches 3 and a last line says "… e mais 3".
    constexpr int kLinhasNaPergunta = 12;
    QStringList mudam;
    int outras = 0;
    for (const Problema& p : relatorio.problemas) {
        // Notes and problems whose rule has no repair are left out of both the list and the count.
        if (p.Peso() == Gravidade::Nota || !Reparavel(p.regra)) continue;
        if (mudam.size() < kLinhasNaPergunta)
            mudam << TextoNucleo(LinhaDoProblema(p));
        else
            ++outras;
    }
    if (outras > 0) mudam << tr("… e mais %1").arg(outras);
    // Worked out once, so the undo file named in the question is the very one handed to the repair
    // in `opcoes`.
    const std::string desfazer = CaminhoDesfazerPadrao(HDD_->Caminho(), HDD_->EhImagem());
    const QString disco = QFile::decodeName(HDD_->Caminho().c_str());
    if (!Confirmar(
            this, tr("Reparar disco"),
            tr("O reparo vai mudar %1 onde estes problemas foram encontrados:\n\n%2\n\nAntes de "
               "gravar, tudo o que ele vai mudar é guardado em %3; com esse arquivo, \"tessivar-cli undo\" "
               "devolve o disco ao que é agora. Reparar?")
                .arg(disco, mudam.join(QLatin1Char('\n')), QFile::decodeName(desfazer.c_str()))))
        return;
    OpcoesReparo opcoes;
    opcoes.desfazer = desfazer;
    // Optional so that the result can be built inside the block and still be read after the
    // Ampulheta is gone.
    std::optional<Resultado<RelatorioReparo>> reparo;
    {
        Ampulheta ampulheta;
        // With an error_code, create_directories reports a failure there instead of throwing, and
        // the repair is called either way.
        std::error_code erro;
        std::filesystem::create_directories(std::filesystem::path(desfazer).parent_path(), erro);
        reparo.emplace(RepararDisco(*HDD_, opcoes));
    }
    // One dereference gives the Resultado, which tests false on failure; two give the repair
    // report, shown in the same window as a check's.
    if (!*reparo)
        (void)HDD_->Relatar(reparo->falha());
    else
        TfrmVerificacao(**reparo, disco, this).exec();
    // Reached after a failed repair as well as a finished one.
    Recarregar();
}

}  // namespace tessivar::ui
