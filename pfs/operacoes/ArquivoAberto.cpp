#include "pfs/operacoes/ArquivoAberto.h"

#include <algorithm>
#include <cstring>

#include "pfs/diario/Lote.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/PastaMontada.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/RegistrosPasta.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/Conteudo.h"

namespace tessivar {

namespace {

constexpr uint64_t kMaxTransferencia = 1u << 20;

// The stretches of the data from byte `inicio` to `fim` that lie together in one piece, each at
// most 1 MiB: `f(sub, posição no pedaço, deslocamento nos dados, bytes)`.
template <class F>
Status ParaCadaTrecho(const InodeEditavel& ed, uint64_t inicio, uint64_t fim, F f) {
    while (inicio < fim) {
        uint8_t sub = 0;
        auto pos = ed.Posicao(inicio, sub);
        if (!pos) return pos.falha();
        // As far as the run goes on in the same piece.
        uint64_t n = std::min(kMaxTransferencia, fim - inicio);
        for (uint64_t z = inicio / kBytesZona + 1; z * kBytesZona < inicio + n; ++z) {
            uint8_t s2 = 0;
            auto p2 = ed.Posicao(z * kBytesZona, s2);
            if (!p2 || s2 != sub || *p2 != *pos + (z * kBytesZona - inicio)) {
                n = z * kBytesZona - inicio;
                break;
            }
        }
        TS_PROPAGAR(f(sub, *pos, inicio, n));
        inicio += n;
    }
    return Ok();
}

// The bytes [de, ate) of the data as they will be: the old content below `antigo` (the old size),
// zeros from there, the new bytes over [deslocamento, deslocamento + origem.size()). Written in
// whole sectors; a sector only partly covered by the change is read first.
Status Escrever(TParticao& p, const InodeEditavel& ed, uint64_t antigo, uint64_t deslocamento,
                std::span<const std::byte> origem, uint64_t de, uint64_t ate) {
    std::vector<std::byte> buffer;
    return ParaCadaTrecho(ed, de, ate, [&](uint8_t sub, uint64_t pos, uint64_t inicio, uint64_t n) -> Status {
        // Whole sectors of new bytes go straight from the caller's buffer.
        if (pos % kBytesSetor == 0 && n % kBytesSetor == 0 && inicio >= deslocamento &&
            inicio + n <= deslocamento + origem.size())
            return p.GravarDados(sub, pos, origem.subspan(inicio - deslocamento, n));
        const uint64_t antes = pos % kBytesSetor;
        const uint64_t inicioSetor = pos - antes;
        buffer.assign(ArredondarPara(antes + n, kBytesSetor), std::byte{0});
        // What of the old content these sectors keep, when they hold any.
        const uint64_t primeiroByte = inicio - antes;
        if (primeiroByte < antigo) {
            const uint64_t manter = std::min<uint64_t>(buffer.size(), antigo - primeiroByte);
            TS_PROPAGAR(
                p.LerPedaco(sub, inicioSetor, std::span(buffer).first(ArredondarPara(manter, kBytesSetor))));
            std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(manter), buffer.end(), std::byte{0});
        }
        const uint64_t fimOrigem = deslocamento + origem.size();
        const uint64_t a = std::max(primeiroByte, deslocamento),
                       b = std::min(primeiroByte + buffer.size(), fimOrigem);
        if (a < b) std::memcpy(buffer.data() + (a - primeiroByte), origem.data() + (a - deslocamento), b - a);
        return p.GravarDados(sub, inicioSetor, buffer);
    });
}

// Splits the zones of `a` into those that lie in one of the runs of `b` and those that do not.
void Separar(std::span<const PfsSegment> a, std::span<const PfsSegment> b, std::vector<PfsSegment>& dentro,
             std::vector<PfsSegment>& fora) {
    for (const PfsSegment& run : a) {
        uint64_t z = run.zone;
        const uint64_t fim = uint64_t{run.zone} + run.count;
        while (z < fim) {
            // The run of `b` over zone z, or the start of the next one after it.
            uint64_t ate = fim;
            bool coberta = false;
            for (const PfsSegment& r : b) {
                if (r.sub != run.sub || r.count == 0) continue;
                const uint64_t de = r.zone, rf = uint64_t{r.zone} + r.count;
                if (de <= z && z < rf) {
                    coberta = true;
                    ate = std::min(ate, rf);
                    break;
                }
                if (de > z) ate = std::min(ate, de);
            }
            const auto pedaco =
                PfsSegment::De(static_cast<uint32_t>(z), run.sub, static_cast<uint16_t>(ate - z));
            (coberta ? dentro : fora).push_back(pedaco);
            z = ate;
        }
    }
}

}  // namespace

ArquivoAberto::ArquivoAberto(TParticao& p, InodeEditavel ed, bool novo)
    : p_(p), ed_(std::move(ed)), novo_(novo), pendente_(novo) {
    ed_.DefinirTomada(TomadaZonas::Reservar);
}

ArquivoAberto::~ArquivoAberto() {
    Descartar();
}

Resultado<std::unique_ptr<ArquivoAberto>> ArquivoAberto::Abrir(TParticao& p, uint32_t zona, uint8_t sub) {
    auto ed = InodeEditavel::Ler(p, zona, sub);
    if (!ed) return ed.falha();
    if (TipoDe(ed->Inode()) != TipoEntrada::Arquivo)
        return Falha(Codigo::InodeNaoEhArquivo).Zona(zona).Sub(sub).Particao(p.Nome());
    return std::unique_ptr<ArquivoAberto>(new ArquivoAberto(p, std::move(*ed), false));
}

Resultado<std::unique_ptr<ArquivoAberto>> ArquivoAberto::Criar(TParticao& p) {
    TS_PROPAGAR(p.Alteravel());
    auto a = EscolherZonas(p, 0);
    if (!a) return a.falha();
    TS_PROPAGAR(ReservarZonasParticao(p, std::span(&a->inode, 1), true));
    InodeMontado im = MontarInode(*a, 0);
    PreencherInodeNovo(im.inode, kModoArquivoNovo, kAtributosArquivoNovo, PfsTimeAgora());
    // Its zone is written when the file is first kept: until then nothing reads it from the disk.
    std::unique_ptr<ArquivoAberto> f(new ArquivoAberto(p, InodeEditavel(im.inode, SegmentosInode{}), true));
    f->ed_.Reservadas().push_back(a->inode);
    return f;
}

Status ArquivoAberto::Utilizavel() const {
    if (descartado_) return Falha(Codigo::ArquivoDescartado);
    return Ok();
}

Resultado<size_t> ArquivoAberto::Ler(uint64_t deslocamento, std::span<std::byte> destino) {
    TS_PROPAGAR(Utilizavel());
    const uint64_t tamanho = ed_.Inode().size;
    if (deslocamento >= tamanho || destino.empty()) return size_t{0};
    const uint64_t n = std::min<uint64_t>(destino.size(), tamanho - deslocamento);
    std::vector<std::byte> setor;
    const auto ler = [&](uint8_t s, uint64_t pos, uint64_t inicio, uint64_t bytes) -> Status {
        std::span<std::byte> alvo = destino.subspan(inicio - deslocamento, bytes);
        // Whole sectors straight into the caller's buffer; a partial one through a sector's buffer.
        uint64_t direto = pos % kBytesSetor == 0 ? bytes / kBytesSetor * kBytesSetor : 0;
        if (direto > 0) TS_PROPAGAR(p_.LerPedaco(s, pos, alvo.first(direto)));
        if (direto == bytes) return Ok();
        const uint64_t resto = pos + direto, antes = resto % kBytesSetor;
        setor.resize(ArredondarPara(antes + bytes - direto, kBytesSetor));
        TS_PROPAGAR(p_.LerPedaco(s, resto - antes, setor));
        std::memcpy(alvo.data() + direto, setor.data() + antes, bytes - direto);
        return Ok();
    };
    TS_PROPAGAR(ParaCadaTrecho(ed_, deslocamento, deslocamento + n, ler));
    return static_cast<size_t>(n);
}

Status ArquivoAberto::Crescer(uint64_t zonas) {
    // A growth that fails part of the way hands back what it reserved, and the inode stays as it was.
    InodeEditavel antes = ed_;
    Status s = ed_.Crescer(p_, zonas);
    if (s) return s;
    std::vector<PfsSegment> tomadas, mantidas;
    Separar(ed_.Reservadas(), antes.Reservadas(), mantidas, tomadas);
    (void)ReservarZonasParticao(p_, tomadas, false);
    ed_ = std::move(antes);
    return s;
}

Status ArquivoAberto::Gravar(uint64_t deslocamento, std::span<const std::byte> origem) {
    TS_PROPAGAR(Utilizavel());
    TS_PROPAGAR(p_.Alteravel());
    if (deslocamento > UINT64_MAX - origem.size()) return Falha(Codigo::GravacaoAlemDoMaximo);
    const uint64_t antigo = ed_.Inode().size, fim = deslocamento + origem.size();
    const uint64_t novo = std::max(antigo, fim);
    if (origem.empty() && novo == antigo) return Ok();
    if (ZonasPara(novo) > ed_.ZonasDados()) TS_PROPAGAR(Crescer(ZonasPara(novo) - ed_.ZonasDados()));
    // From the old end when the bytes begin past it: the gap reads as zeros.
    TS_PROPAGAR(Escrever(p_, ed_, antigo, deslocamento, origem, std::min(deslocamento, antigo), fim));
    PfsInode& i = ed_.Inode();
    i.size = novo;
    i.modifiedTime = i.thirdTime = PfsTimeAgora();
    pendente_ = true;
    return Ok();
}

Status ArquivoAberto::Truncar(uint64_t tamanho) {
    TS_PROPAGAR(Utilizavel());
    TS_PROPAGAR(p_.Alteravel());
    if (tamanho >= ed_.Inode().size) return Gravar(tamanho, {});
    const std::vector<PfsSegment> livres = ed_.Encurtar(ZonasPara(tamanho));
    // Zones reserved since the file was kept go back at once; the others are the kept inode's.
    std::vector<PfsSegment> reservadas, doDisco;
    Separar(livres, ed_.Reservadas(), reservadas, doDisco);
    if (!reservadas.empty()) {
        std::vector<PfsSegment> ficam, saem;
        Separar(ed_.Reservadas(), reservadas, saem, ficam);
        ed_.Reservadas() = JuntarVizinhos(ficam);
        TS_PROPAGAR(ReservarZonasParticao(p_, saem, false));
    }
    liberar_.insert(liberar_.end(), doDisco.begin(), doDisco.end());
    PfsInode& i = ed_.Inode();
    i.size = tamanho;
    i.modifiedTime = i.thirdTime = PfsTimeAgora();
    pendente_ = true;
    return Ok();
}

void ArquivoAberto::DefinirTempos(const PfsTime& modificacao, const PfsTime& criacao,
                                  const PfsTime& terceiro) {
    PfsInode& i = ed_.Inode();
    i.modifiedTime = modificacao;
    i.createdTime = criacao;
    i.thirdTime = terceiro;
    pendente_ = true;
}

Status ArquivoAberto::Guardar() {
    if (novo_) return Falha(Codigo::ArquivoNovoSemLugar);
    return Manter(nullptr, {});
}

Status ArquivoAberto::Guardar(PastaMontada& pasta, const std::string& nome) {
    if (!novo_) return Manter(nullptr, {});
    return Manter(&pasta, nome);
}

Status ArquivoAberto::Manter(PastaMontada* pasta, const std::string& nome) {
    TS_PROPAGAR(Utilizavel());
    if (!pendente_) return Ok();
    TS_PROPAGAR(p_.Alteravel());
    const std::vector<PfsSegment> tomadas = ed_.Reservadas();
    const auto manter = [&]() -> Status {
        // A new file's inode is named by nothing until its record is added: it goes straight to
        // the disk, which is flushed before that round.
        if (pasta) TS_PROPAGAR(ed_.GravarSemDiario(p_));
        PassoLote passo(p_);
        TS_PROPAGAR(MarcarZonasParticao(p_, tomadas, true));
        if (!pasta) TS_PROPAGAR(ed_.Gravar(p_));
        if (pasta) {
            auto posicao = pasta->Inserir(p_, RegistroPasta{Zona(), Sub(), kKindArquivo, nome});
            if (!posicao) return posicao.falha();
            p_.Pastas().Contar(Zona(), Sub(), +1);
        }
        passo.FecharGrupo(Divisao::Atomica);
        TS_PROPAGAR(MarcarZonasParticao(p_, liberar_, false));
        passo.FecharGrupo(Divisao::Divisivel);
        return passo.Concluir();
    };
    if (Status s = manter(); !s) {
        // The inode in memory has given up what it wrote (its descriptors): it is not kept later.
        Descartar();
        return s;
    }
    // Marked now: they need no reservation.
    (void)ReservarZonasParticao(p_, tomadas, false);
    ed_.Reservadas().clear();
    liberar_.clear();
    novo_ = false;
    pendente_ = false;
    return Ok();
}

void ArquivoAberto::Descartar() {
    if (descartado_) return;
    descartado_ = true;
    (void)ReservarZonasParticao(p_, ed_.Reservadas(), false);
    ed_.Reservadas().clear();
    liberar_.clear();
}

}  // namespace tessivar
