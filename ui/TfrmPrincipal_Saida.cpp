// The main window's copies out: the selected entries of the list (folders with everything below
// them) into a PC folder, by "Copiar para...", a drop on the PC list or a paste.
#include <algorithm>
#include <climits>
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include "disk/Bytes.h"
#include "pc/SaidaPc.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "ui/AreaPc.h"
#include "ui/BarraProgresso.h"
#include "ui/ColetaFalhas.h"
#include "ui/Dialogos.h"
#include "ui/ListaArquivos.h"
#include "ui/RelatorJanela.h"
#include "ui/ResultadoCopia.h"
#include "ui/Textos.h"
#include "ui/TfrmConflito.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmProgresso.h"

namespace tessivar::ui {

namespace {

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

Existente TfrmPrincipal::PerguntarConflitoSaida(PerguntaConflitos& conflitos, const ConflitoSaida& c) {
    const QString pc = QDir::toNativeSeparators(QFile::decodeName(c.pc.caminho.c_str()));
    return conflitos.Perguntar(
        tr("Já existe %1 no PC.\nO que deseja fazer com %2 do disco?").arg(pc, NomeDoDisco(c.entrada.Nome)),
        LadoDoPc(c.pc, tr("no PC")), LadoDoDisco(c.entrada, tr("do disco")));
}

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
    const PlanoSaida plano = PlanejarSaida(origem, entradas);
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
            ExecutarSaida(plano, QFile::encodeName(destino).toStdString(), espaco == Espaco::OQueCouber,
                          resultado);
        }
        coleta.Resumir(tr("Nem tudo foi copiado para %1.").arg(onde));
    }
    // The PC list shows what was copied into the folder it shows.
    areaPc_->AtualizarArquivos();
    MostrarResultado(TextoResultado(Sentido::ParaOPc, resultado, onde));
}

// Through the core's copy out: each failure is reported and the next file is copied all the same;
// a cancel stops at once, keeping the files copied before it (the one being copied is never left
// half written). A PC name that is taken is asked about, as an add asks: the answer may hold for
// the rest of the copy. With `soOQueCabe`, a file larger than the room left is passed.
void TfrmPrincipal::ExecutarSaida(const PlanoSaida& plano, const std::string& destino, bool soOQueCabe,
                                  ResultadoCopia& resultado) {
    const auto tamanho = [](const TEntrada& e) { return e.Tipo == TipoEntrada::Arquivo ? e.Tamanho : 0; };
    ObservadorSaida observador;
    observador.copiar = [&](const TEntrada& e, const std::string& caminhoPc) {
        if (!soOQueCabe || static_cast<uint64_t>(tamanho(e)) <= LivrePara(caminhoPc)) return true;
        Contagem().NovoArquivo(e.Nome, static_cast<uint64_t>(tamanho(e)));
        Contagem().ConcluirArquivo();
        return false;
    };
    observador.inicio = [&](const TEntrada& e, uint64_t) {
        progresso_->DefinirMaximo(PassosGauge(tamanho(e)));
        Contagem().NovoArquivo(e.Nome, static_cast<uint64_t>(tamanho(e)));
    };
    observador.passo = [this] {
        Contagem().Avancar(kBytesZona);
        IncrementaProgresso();
    };
    observador.fim = [this] {
        if (!HDD_->Interrompido()) Contagem().ConcluirArquivo();
    };
    PerguntaConflitos conflitos(this);
    observador.conflito = [this, &conflitos](const ConflitoSaida& c) {
        return RespostaConflito{PerguntarConflitoSaida(conflitos, c), false};
    };
    const ResumoSaida r = tessivar::ExecutarSaida(plano, destino, Existente::Pular, observador);
    resultado.feitos = r.copiados;
    resultado.naoCouberam = r.deixados;
    resultado.pulados = r.pulados;
    resultado.falhas = r.falhas + (r.cancelado ? 0 : r.naoCopiados);
    resultado.cancelado = r.cancelado;
}

}  // namespace tessivar::ui
