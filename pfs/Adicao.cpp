// Adding PC files and making folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"
#include "pfs/Alocacao.h"
#include "pfs/DadosPasta.h"
#include "pfs/Inodes.h"
#include "pfs/Lote.h"
#include "pfs/Nomes.h"
#include "pfs/TPasta.h"

namespace tessivar {

namespace {

constexpr uint64_t kZonasPorGravacao = 128;  // 1 MiB

// A PC file open for reading.
class Origem {
  public:
    ~Origem() {
        if (fd_ >= 0) ::close(fd_);
    }
    Status Abrir(const std::string& caminho) {
        caminho_ = caminho;
        fd_ = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            return Falha{fmt::format("não foi possível abrir {}: {}", caminho, std::strerror(errno))};
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return Falha{caminho + " não é um arquivo comum"};
        tamanho_ = static_cast<uint64_t>(st.st_size);
        return Ok();
    }
    uint64_t Tamanho() const { return tamanho_; }
    // Fills the buffer from the file's current position; fails when the file ends before it.
    Status Ler(std::span<std::byte> destino) {
        size_t feito = 0;
        while (feito < destino.size()) {
            const ssize_t n = ::read(fd_, destino.data() + feito, destino.size() - feito);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Falha{fmt::format("falha ao ler {}: {}", caminho_, std::strerror(errno))};
            if (n == 0) return Falha{caminho_ + " ficou menor durante a cópia"};
            feito += static_cast<size_t>(n);
        }
        return Ok();
    }

  private:
    std::string caminho_;
    int fd_ = -1;
    uint64_t tamanho_ = 0;
};

// The file's content over its data runs, whole zones at a time (the tail of the last zone zeroed),
// `progresso` once per sector written.
Status CopiarConteudo(TParticao& p, Origem& origem, const Alocacao& a, const Progresso& progresso) {
    std::vector<std::byte> buffer;
    uint64_t restante = origem.Tamanho();
    for (const PfsSegment& run : a.dados) {
        for (uint64_t feito = 0; feito < run.count;) {
            const uint64_t zonas = std::min<uint64_t>(kZonasPorGravacao, run.count - feito);
            buffer.assign(zonas * kBytesZona, std::byte{0});
            const uint64_t bytes = std::min<uint64_t>(buffer.size(), restante);
            TS_PROPAGAR(origem.Ler(std::span(buffer).first(bytes)));
            restante -= bytes;
            TS_PROPAGAR(p.GravarDados(run.sub, (uint64_t{run.zone} + feito) * kBytesZona, buffer));
            if (progresso)
                for (uint64_t s = 0; s < zonas * kSetoresZona; ++s) progresso();
            feito += zonas;
        }
    }
    return Ok();
}

// The inode's zone: the inode and an empty attribute area (one record covering the KiB).
Status GravarInodeNovo(TParticao& p, InodeMontado& m) {
    for (PfsDescritor& d : m.descritores)
        TS_PROPAGAR(p.GravarMeta(d.segments[0].sub, uint64_t{d.segments[0].zone} * kBytesZona, BytesDe(d)));
    PfsChecksum(m.inode);
    std::array<std::byte, 2048> zona{};
    std::memcpy(zona.data(), &m.inode, sizeof m.inode);
    zona[1024 + 3] = std::byte{0x04};  // 0x0400 at bytes 2-3 of the area
    return p.GravarMeta(m.inode.location.sub, uint64_t{m.inode.location.zone} * kBytesZona, zona);
}

void Preencher(PfsInode& i, uint16_t mode, uint16_t attributes, const PfsTime& agora) {
    i.mode = mode;
    i.attributes = attributes;
    i.owner = 0xFFFF;
    i.group = 0xFFFF;
    i.modifiedTime = i.createdTime = i.thirdTime = agora;
}

}  // namespace

// Checks shared by adding a file and making a folder; reports and returns false when refused.
static bool PodeAcrescentar(TPasta& pasta, const std::string& nome, const std::string& acao) {
    if (!pasta.Particao->PodeAlterar()) return false;
    if (pasta.Danificada) {
        pasta.Particao->Relatar(
            Falha{fmt::format("{}: a pasta {} está danificada e não será alterada", acao, pasta.Caminho)});
        return false;
    }
    if (auto s = ValidarNomeEntrada(nome); !s) {
        pasta.Particao->Relatar(EmContexto(acao, s.falha()));
        return false;
    }
    return true;
}

// Allocates, writes the new inode's zones through `gravar`, marks the zones and appends the entry
// to the folder; on a failure after the marking, the zones are freed again.
// `semEspaco`, when given, is shown after the allocator's own message when no zones are found.
template <class Gravar>
static bool Criar(TPasta& pasta, std::unique_ptr<TEntrada> entrada, uint64_t tamanho, const std::string& acao,
                  const char* semEspaco, Gravar gravar) {
    TParticao& p = *pasta.Particao;
    auto escolha = EscolherZonas(p, tamanho);
    if (auto* sem = std::get_if<SemEspaco>(&escolha)) {
        if (!sem->falha.texto.empty()) {
            p.Relatar(EmContexto(acao, sem->falha));
            return false;
        }
        if (sem->motivo == FaltaDeEspaco::NenhumaZonaLivre)
            p.HDD.Relato().Erro("Não foi possível alocar espaço para o arquivo!");
        if (semEspaco) p.HDD.Relato().Erro(semEspaco);
        return false;
    }
    const Alocacao& a = std::get<Alocacao>(escolha);
    const auto zonas = a.TodasAsZonas();
    entrada->Inode = a.inode.zone;
    entrada->SubParticao = a.inode.sub;
    pasta.AdicionarEntrada(std::move(entrada));
    // The new inode and the marks of its zones (nothing names them yet, so they may reach the
    // disk in any number of rounds), then the folder's record in one round.
    Status s;
    {
        Lote lote(p);
        s = gravar(a);
        if (s) s = MarcarZonasParticao(p, zonas, true);
        lote.FecharGrupo(Divisao::Divisivel);
        if (s) s = RegravarPasta(p, pasta.Inode, pasta.SubParticao, RegistrosDe(pasta));
        if (s) s = lote.Confirmar();
    }
    if (s) return true;
    pasta.Entradas.pop_back();
    p.Relatar(EmContexto(acao, s.falha()));
    // Rounds that did reach the disk may have marked the zones: they are freed again.
    if (p.Estado() == EstadoParticao::Montada) (void)MarcarZonasParticao(p, zonas, false);
    return false;
}

bool TPasta::AdicionarArquivo(const std::string& caminhoPc, const Progresso& progresso, Existente existente) {
    const size_t barra = caminhoPc.find_last_of('/');
    const std::string nome = barra == std::string::npos ? caminhoPc : caminhoPc.substr(barra + 1);
    const std::string acao =
        fmt::format("Não foi possível adicionar {} a {} de {}", nome, Caminho, Particao->Nome);
    if (!PodeAcrescentar(*this, nome, acao)) return false;
    TEntrada* anterior = Procurar(nome);
    if (anterior && existente == Existente::Recusar) {
        Particao->Relatar(Falha{fmt::format("{}: já existe uma entrada com esse nome", acao)});
        return false;
    }
    if (anterior && anterior->Tipo != kTipoArquivo && existente == Existente::Substituir) {
        Particao->Relatar(Falha{fmt::format("{}: a entrada existente não é um arquivo", acao)});
        return false;
    }
    Origem origem;
    if (auto s = origem.Abrir(caminhoPc); !s) {
        Particao->Relatar(EmContexto(acao, s.falha()));
        return false;
    }
    const PfsTime agora = PfsTimeAgora();
    auto entrada = std::make_unique<TEntrada>(*Particao);
    entrada->Nome = nome;
    entrada->Tipo = kTipoArquivo;
    entrada->Tamanho = static_cast<int64_t>(origem.Tamanho());
    entrada->Criacao = entrada->Modificacao = ParaDataHora(agora).value_or(0);

    const char* semEspaco =
        "Não foi possível alocar blocos para adição do novo arquivo.\nPor favor cheque o tamanho do arquivo!";
    const bool ok =
        Criar(*this, std::move(entrada), origem.Tamanho(), acao, semEspaco, [&](const Alocacao& a) -> Status {
            TS_PROPAGAR(CopiarConteudo(*Particao, origem, a, progresso));
            InodeMontado m = MontarInode(a, origem.Tamanho());
            Preencher(m.inode, 0x21FF, 0x80, agora);
            return GravarInodeNovo(*Particao, m);
        });
    if (!ok) return false;
    // The old file goes only once the new one is complete.
    return !(anterior && existente == Existente::Substituir) || ExcluirEntrada(*anterior);
}

bool TPasta::CriarPasta(const std::string& nome) {
    const std::string acao =
        fmt::format("Não foi possível criar a pasta {} em {} de {}", nome, Caminho, Particao->Nome);
    if (!PodeAcrescentar(*this, nome, acao)) return false;
    const PfsTime agora = PfsTimeAgora();
    auto entrada = std::make_unique<TEntrada>(*Particao);
    entrada->Nome = nome;
    entrada->Tipo = kTipoPasta;
    entrada->Tamanho = 512;
    entrada->Criacao = entrada->Modificacao = ParaDataHora(agora).value_or(0);
    return Criar(*this, std::move(entrada), 512, acao, nullptr, [&](const Alocacao& a) -> Status {
        const std::vector<RegistroPasta> registros{{a.inode.zone, a.inode.sub, kKindPasta, "."},
                                                   {Inode, SubParticao, kKindPasta, ".."}};
        const auto dados = SerializarPasta(registros, 512);
        TS_PROPAGAR(Particao->GravarMeta(a.dados[0].sub, uint64_t{a.dados[0].zone} * kBytesZona, dados));
        InodeMontado m = MontarInode(a, 512);
        Preencher(m.inode, 0x11FF, 0xA0, agora);
        return GravarInodeNovo(*Particao, m);
    });
}

}  // namespace tessivar
