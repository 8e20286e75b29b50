// The main window's copies out: the selected entries of the list (folders with everything below
// them) into a PC folder, by "Copiar para...", a drop on the PC list or a paste.
#include <algorithm>
#include <climits>
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include "pc/CopiaPc.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "ui/AreaPc.h"
#include "ui/BarraProgresso.h"
#include "ui/ColetaFalhas.h"
#include "ui/Dialogos.h"
#include "ui/ListaArquivos.h"
#include "ui/PlanoCopia.h"
#include "ui/RelatorJanela.h"
#include "ui/ResultadoCopia.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmProgresso.h"

namespace tessivar::ui {

namespace {

constexpr int64_t kBytesZona = 8192;
// What a PC file takes beyond its bytes, about: its last block and its folder entry.
constexpr uint64_t kSobraPorArquivo = 4096;

int PassosGauge(int64_t bytes) {
    return static_cast<int>(std::min<int64_t>(bytes / kBytesZona, INT_MAX));
}

// The room left on the PC's file system that holds the folder; all there is when it cannot be
// told.
uint64_t LivreNaPasta(const QString& pasta) {
    const QStorageInfo disco(pasta);
    return disco.isValid() ? static_cast<uint64_t>(std::max<qint64>(0, disco.bytesAvailable())) : UINT64_MAX;
}

uint64_t LivrePara(const std::string& arquivo) {
    return LivreNaPasta(QFile::decodeName(std::filesystem::path(arquivo).parent_path().c_str()));
}

}  // namespace

void TfrmPrincipal::actCopiarParaExecute() {
    CopiarSelecionados(QString());
}

// The folder dialog starts in the folder the PC area shows.
void TfrmPrincipal::CopiarSelecionados(const QString& destino) {
    const std::vector<TEntrada*> entradas = EntradasSelecionadas(*lstArquivos);
    TPasta* origem = PastaAtual();
    if (entradas.empty() || !origem || copiando_) return;
    const QString pasta = destino.isEmpty() ? EscolherPastaPc(this, areaPc_->PastaSelecionada()) : destino;
    if (pasta.isEmpty()) return;
    CopiarEntradas(*origem, entradas, pasta);
}

// Told first when it does not fit on the PC; its failures gathered into one message; the status
// bar says how it went.
void TfrmPrincipal::CopiarEntradas(TPasta& origem, const std::vector<TEntrada*>& entradas,
                                   const QString& destino) {
    const PlanoSaida plano =
        PlanejarSaida(origem, entradas, QFile::encodeName(destino).toStdString(), *relator_);
    if (plano.passos.empty()) return;
    const QString onde = QDir::toNativeSeparators(destino);
    const Espaco espaco =
        PerguntarEspaco(this, plano.bytes + plano.arquivos * kSobraPorArquivo, LivreNaPasta(destino), onde);
    if (espaco == Espaco::Cancelar) return;
    ResultadoCopia resultado;
    resultado.total = plano.arquivos;
    {
        ColetaFalhas coleta(*relator_, this, ColetaFalhas::Modo::Comando, [this] { CancelarCopia(); });
        coleta.Arquivos(plano.arquivos);
        if (espaco == Espaco::OQueCouber) coleta.CopiarOQueCouber();
        {
            CopiaEmAndamento copia(*this, tr("Copiando para o PC"), plano.arquivos, plano.bytes);
            ExecutarSaida(plano, espaco == Espaco::OQueCouber, resultado);
        }
        coleta.Resumir(tr("Nem tudo foi copiado para %1.").arg(onde));
    }
    // The PC list shows what was copied into the folder it shows.
    areaPc_->AtualizarArquivos();
    MostrarResultado(TextoResultado(Sentido::ParaOPc, resultado, onde));
}

// Each failure is reported and the next file is copied all the same; a cancel stops at once,
// keeping the files copied before it (the one being copied is never left half written). With
// `soOQueCabe`, a file larger than the room left is passed.
void TfrmPrincipal::ExecutarSaida(const PlanoSaida& plano, bool soOQueCabe, ResultadoCopia& resultado) {
    for (const PassoSaida& passo : plano.passos) {
        if (HDD_->Interrompido()) {
            resultado.cancelado = true;
            return;
        }
        if (!passo.entrada) {
            std::error_code erro;
            std::filesystem::create_directory(passo.destino, erro);
            if (erro)
                relator_->Erro(tr("Não foi possível criar a pasta %1: %2")
                                   .arg(QFile::decodeName(passo.destino.c_str()),
                                        QString::fromLocal8Bit(erro.message().c_str()))
                                   .toStdString());
            continue;
        }
        TEntrada& e = *passo.entrada;
        const int64_t bytes = e.Tipo == kTipoArquivo ? e.Tamanho : 0;
        progresso_->DefinirMaximo(PassosGauge(bytes));
        Contagem().NovoArquivo(e.Nome, static_cast<uint64_t>(bytes));
        if (soOQueCabe && static_cast<uint64_t>(bytes) > LivrePara(passo.destino)) {
            ++resultado.naoCouberam;
            Contagem().ConcluirArquivo();
            continue;
        }
        const Status s = CopiarParaPc(e, passo.destino, [this] {
            Contagem().Avancar(kBytesZona);
            IncrementaProgresso();
        });
        if (!s && s.falha().ClasseDaFalha() == Classe::Cancelado) {
            resultado.cancelado = true;
            return;
        }
        Contagem().ConcluirArquivo();
        if (s) {
            ++resultado.feitos;
        } else {
            ++resultado.falhas;
            e.Particao->Relatar(s.falha());
        }
    }
}

}  // namespace tessivar::ui
