// The main window's adds of PC files and folders to the current folder: chosen in a dialog,
// dropped on the list or pasted.
#include <algorithm>
#include <climits>
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "disk/Bytes.h"
#include "pc/AdicaoPc.h"
#include "pc/EnvioPc.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "ui/AreaPc.h"
#include "ui/BarraProgresso.h"
#include "ui/ColetaFalhas.h"
#include "ui/Dialogos.h"
#include "ui/PlanoCopia.h"
#include "ui/Preferencias.h"
#include "ui/RelatorJanela.h"
#include "ui/ResultadoCopia.h"
#include "ui/SincronizarArvore.h"
#include "ui/Textos.h"
#include "ui/TfrmConflito.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmProgresso.h"

namespace tessivar::ui {

namespace {

int PassosGauge(uint64_t passos) {
    return passos > uint64_t{INT_MAX} ? INT_MAX : static_cast<int>(passos);
}

std::string NomeDoArquivo(const QString& caminho) {
    return QFile::encodeName(QFileInfo(caminho).fileName()).toStdString();
}

std::vector<std::string> Caminhos(const QStringList& caminhos) {
    std::vector<std::string> c;
    for (const QString& a : caminhos) c.push_back(QFile::encodeName(a).toStdString());
    return c;
}

}  // namespace

bool TfrmPrincipal::RecusarDiscoAberto(const std::string& arquivo) {
    std::error_code erro;
    if (caminhoMontado_.empty() || !std::filesystem::equivalent(arquivo, caminhoMontado_, erro)) return false;
    relator_->Erro(
        tr("%1 é o disco aberto: um disco não pode ser adicionado a si mesmo. Nada foi adicionado.")
            .arg(QFile::decodeName(arquivo.c_str()))
            .toStdString());
    return true;
}

Espaco TfrmPrincipal::PerguntarEspacoNoDisco(TPasta& pasta, const PlanoEntrada& plano) {
    const int64_t livre = pasta.Particao->TamanhoLivre();
    return PerguntarEspaco(this, plano.bytesNoDisco, static_cast<uint64_t>(std::max<int64_t>(0, livre)),
                           NomeDoDisco(pasta.Particao->Nome()));
}

// The question of a name taken: the entry the folder holds and the PC file that would take its
// name.
Existente TfrmPrincipal::PerguntarConflito(PerguntaConflitos& conflitos, TPasta& pasta,
                                           const TEntrada& existente, const QString& origem) {
    const std::string caminho = pasta.CaminhoDe(existente.Nome);
    return conflitos.Perguntar(tr("Já existe %1 em %2.\nO que deseja fazer com o arquivo novo?")
                                   .arg(NomeDoDisco(caminho), NomeDoDisco(pasta.Particao->Nome())),
                               LadoDoDisco(existente, tr("no disco")),
                               LadoDoPc(QFileInfo(origem), tr("do PC")));
}

// A name taken below the folder of a drop: the entry is looked up by its path.
Existente TfrmPrincipal::PerguntarConflito(PerguntaConflitos& conflitos, TPasta& pasta,
                                           const std::string& caminho, const std::string& origem) {
    const std::filesystem::path p(caminho);
    auto acima = AbrirPasta(*pasta.Particao, p.parent_path().string());
    const TEntrada* existente = acima ? (*acima)->Procurar(p.filename().string()) : nullptr;
    if (!existente) return conflitos.ParaTodos().value_or(Existente::Pular);
    return PerguntarConflito(conflitos, **acima, *existente, QFile::decodeName(origem.c_str()));
}

// The dialogs start where the user last took files from (the PC area's folder the first time).
QString TfrmPrincipal::PastaDeOrigem() const {
    const QString ultima = PastaUltimaAdicao();
    return ultima.isEmpty() ? areaPc_->PastaSelecionada() : ultima;
}

void TfrmPrincipal::actNovoArquivoExecute() {
    if (!PastaAtual() || copiando_) return;
    const QStringList arquivos = EscolherArquivosPc(this, PastaDeOrigem());
    if (arquivos.isEmpty()) return;
    GuardarPastaUltimaAdicao(QFileInfo(arquivos.first()).absolutePath());
    const PlanoEntrada plano = PlanejarEntrada(Caminhos(arquivos), caminhoMontado_);
    if (!plano.discoAberto.empty()) {
        (void)RecusarDiscoAberto(plano.discoAberto);
        return;
    }
    TPasta& pasta = *PastaAtual();
    const QString particao = NomeDoDisco(pasta.Particao->Nome());
    const Espaco espaco = PerguntarEspacoNoDisco(pasta, plano);
    if (espaco == Espaco::Cancelar) return;
    AtualizarPasta(pasta);  // the names it holds, for the question of a name taken
    PerguntaConflitos conflitos(this);
    ResultadoCopia resultado;
    resultado.total = static_cast<uint64_t>(arquivos.size());
    {
        ColetaFalhas coleta(*relator_, this, ColetaFalhas::Modo::Comando, [this] { CancelarCopia(); });
        coleta.Arquivos(resultado.total);
        if (espaco == Espaco::OQueCouber) coleta.CopiarOQueCouber();
        {
            CopiaEmAndamento copia(*this, tr("Adicionando ao disco"), resultado.total, plano.bytes);
            SobGuarda([&] {
                for (const QString& arquivo : arquivos) {
                    if (HDD_->Interrompido()) {
                        resultado.cancelado = true;
                        break;
                    }
                    if (!AdicionarEscolhido(pasta, arquivo, conflitos, espaco == Espaco::OQueCouber,
                                            resultado))
                        break;
                }
            });
        }
        coleta.Resumir(tr("Nem tudo foi adicionado a %1.").arg(particao));
    }
    AtualizarVista();
    MostrarResultado(TextoResultado(Sentido::ParaODisco, resultado, particao));
}

void TfrmPrincipal::actAdicionarPastaExecute() {
    if (!PastaAtual() || copiando_) return;
    const QString pasta = EscolherPastaParaAdicionar(this, PastaDeOrigem());
    if (pasta.isEmpty()) return;
    GuardarPastaUltimaAdicao(QFileInfo(pasta).absolutePath());
    AdicionarSoltos({pasta});
}

// One chosen file; false when it could not even be opened, which ends the command. A failure of
// the add itself is reported by the folder, once, and the next file is tried.
bool TfrmPrincipal::AdicionarEscolhido(TPasta& pasta, const QString& caminho, PerguntaConflitos& conflitos,
                                       bool soOQueCabe, ResultadoCopia& resultado) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        relator_->Erro(tr("Não foi possível abrir o arquivo %1: %2")
                           .arg(QDir::toNativeSeparators(caminho), arquivo.errorString())
                           .toStdString());
        ++resultado.falhas;
        return false;
    }
    const qint64 bytes = arquivo.size();
    arquivo.close();
    const std::string nome = NomeDoArquivo(caminho);
    const TEntrada* existente = pasta.Procurar(nome);
    const Existente escolha =
        existente ? PerguntarConflito(conflitos, pasta, *existente, caminho) : Existente::ManterOsDois;
    Contagem().NovoArquivo(nome, static_cast<uint64_t>(bytes));
    progresso_->DefinirMaximo(PassosGauge(static_cast<uint64_t>(bytes) / kBytesSetor));
    if (escolha == Existente::Pular) {
        ++resultado.pulados;
    } else {
        const Status s = AdicionarArquivo(
            pasta, QFile::encodeName(caminho).toStdString(),
            [this] {
                Contagem().Avancar(kBytesSetor);
                IncrementaProgresso();
            },
            escolha);
        if (s)
            ++resultado.feitos;
        else if (s.falha().ClasseDaFalha() == Classe::Cancelado)
            resultado.cancelado = true;
        else if (s.falha().ClasseDaFalha() == Classe::SemEspaco && soOQueCabe)
            ++resultado.naoCouberam;
        else
            ++resultado.falhas;
    }
    Contagem().ConcluirArquivo();
    return true;
}

// Every regular file below the dropped paths is counted first, so that the progress covers the
// whole drop (and the room it needs is known); a drop that holds the disk open is refused as a
// whole.
void TfrmPrincipal::AdicionarSoltos(const QStringList& caminhos) {
    TPasta* pasta = PastaAtual();
    if (!pasta || caminhos.isEmpty() || copiando_) return;
    const std::vector<std::string> origens = Caminhos(caminhos);
    PlanoEntrada plano = PlanejarEntrada(origens, caminhoMontado_);
    if (!plano.discoAberto.empty()) {
        (void)RecusarDiscoAberto(plano.discoAberto);
        return;
    }
    const QString particao = NomeDoDisco(pasta->Particao->Nome());
    const Espaco espaco = PerguntarEspacoNoDisco(*pasta, plano);
    if (espaco == Espaco::Cancelar) return;
    PerguntaConflitos conflitos(this);
    ObservadorEnvio observador;
    observador.inicio = [this, &plano](const std::string& nome, uint64_t passos) {
        progresso_->DefinirMaximo(PassosGauge(passos));
        uint64_t bytes = passos * kBytesSetor;
        // The files start in the order they were counted; one skipped before it starts is passed.
        while (!plano.arquivos.empty()) {
            const ArquivoEntrada a = plano.arquivos.front();
            plano.arquivos.pop_front();
            if (a.nome == nome) {
                bytes = a.bytes;
                break;
            }
        }
        Contagem().NovoArquivo(nome, bytes);
    };
    observador.passo = [this] {
        Contagem().Avancar(kBytesSetor);
        IncrementaProgresso();
    };
    observador.fim = [this] { Contagem().ConcluirArquivo(); };
    observador.conflito = [this, &conflitos, pasta](const std::string& caminho, const std::string& origem) {
        return PerguntarConflito(conflitos, *pasta, caminho, origem);
    };
    const uint64_t total = plano.arquivos.size();
    ResumoEnvio resumo;
    {
        ColetaFalhas coleta(*relator_, this, ColetaFalhas::Modo::Comando, [this] { CancelarCopia(); });
        coleta.Arquivos(total);
        if (espaco == Espaco::OQueCouber) coleta.CopiarOQueCouber();
        {
            CopiaEmAndamento copia(*this, tr("Adicionando ao disco"), total, plano.bytes);
            // Each failure is reported where it happened, once; the other files and folders still
            // go in.
            SobGuarda([&] {
                resumo = tessivar::AdicionarDoPc(*pasta, origens, Existente::ManterOsDois, observador);
            });
        }
        // The note of how many did not fit is what the status bar says too.
        if (resumo.semEspaco && espaco == Espaco::OQueCouber && resumo.naoAdicionados > 0)
            coleta.UltimaEsperada();
        coleta.Resumir(tr("Nem tudo foi adicionado a %1.").arg(particao));
    }
    AtualizarVista();
    ResultadoCopia resultado;
    resultado.total = total;
    resultado.feitos = resumo.adicionados;
    resultado.pulados = resumo.pulados;
    resultado.cancelado = resumo.cancelado;
    resultado.falhas = resumo.falhas;
    // The file that did not fit is one of the failures; it and those after it did not fit.
    if (resumo.semEspaco && espaco == Espaco::OQueCouber && resultado.falhas > 0) {
        --resultado.falhas;
        resultado.naoCouberam = resumo.naoAdicionados + 1;
    }
    MostrarResultado(TextoResultado(Sentido::ParaODisco, resultado, particao));
}

}  // namespace tessivar::ui
