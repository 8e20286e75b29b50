#include "pfs/operacoes/OperacoesArquivo.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "pfs/diario/Lote.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Nomes.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/InodeEditavel.h"

namespace tessivar {

namespace {

constexpr uint64_t kMaxTransferencia = 1u << 20;

Resultado<InodeEditavel> ArquivoEm(TParticao& p, uint32_t zona, uint8_t sub) {
    auto ed = InodeEditavel::Ler(p, zona, sub);
    if (!ed) return ed.falha();
    if (TipoDe(ed->Inode()) != TipoEntrada::Arquivo)
        return Falha{fmt::format("o inode na zona {} da sub-partição {} de {} não é de um arquivo", zona, sub,
                                 p.Nome())};
    return ed;
}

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

}  // namespace

Resultado<size_t> LerArquivoEm(TParticao& p, uint32_t zona, uint8_t sub, uint64_t deslocamento,
                               std::span<std::byte> destino) {
    auto ed = ArquivoEm(p, zona, sub);
    if (!ed) return ed.falha();
    const uint64_t tamanho = ed->Inode().size;
    if (deslocamento >= tamanho || destino.empty()) return size_t{0};
    const uint64_t n = std::min<uint64_t>(destino.size(), tamanho - deslocamento);
    std::vector<std::byte> buffer;
    const auto ler = [&](uint8_t s, uint64_t pos, uint64_t inicio, uint64_t bytes) -> Status {
        const uint64_t antes = pos % kBytesSetor;
        buffer.resize(ArredondarPara(antes + bytes, kBytesSetor));
        TS_PROPAGAR(p.LerPedaco(s, pos - antes, buffer));
        std::memcpy(destino.data() + (inicio - deslocamento), buffer.data() + antes, bytes);
        return Ok();
    };
    if (Status lido = ParaCadaTrecho(*ed, deslocamento, deslocamento + n, ler); !lido) return lido.falha();
    return static_cast<size_t>(n);
}

Status GravarArquivoEm(TParticao& p, uint32_t zona, uint8_t sub, uint64_t deslocamento,
                       std::span<const std::byte> origem) {
    TS_PROPAGAR(p.Alteravel());
    if (deslocamento > UINT64_MAX - origem.size())
        return Falha{"a gravação passaria do maior tamanho possível"};
    auto ed = ArquivoEm(p, zona, sub);
    if (!ed) return ed.falha();
    const uint64_t antigo = ed->Inode().size, fim = deslocamento + origem.size();
    const uint64_t novo = std::max(antigo, fim);
    if (origem.empty() && novo == antigo) return Ok();
    PassoLote passo(p);
    if (ZonasPara(novo) > ed->ZonasDados()) TS_PROPAGAR(ed->Crescer(p, ZonasPara(novo) - ed->ZonasDados()));
    // From the old end when the bytes begin past it: the gap reads as zeros.
    TS_PROPAGAR(Escrever(p, *ed, antigo, deslocamento, origem, std::min(deslocamento, antigo), fim));
    PfsInode& i = ed->Inode();
    i.size = novo;
    i.modifiedTime = i.thirdTime = PfsTimeAgora();
    TS_PROPAGAR(ed->Gravar(p));
    passo.FecharGrupo(Divisao::Atomica);
    return passo.Concluir();
}

Status TruncarArquivo(TParticao& p, uint32_t zona, uint8_t sub, uint64_t tamanho) {
    TS_PROPAGAR(p.Alteravel());
    auto ed = ArquivoEm(p, zona, sub);
    if (!ed) return ed.falha();
    if (tamanho >= ed->Inode().size) return GravarArquivoEm(p, zona, sub, tamanho, {});
    PassoLote passo(p);
    // The inode first; the zones are freed only once it no longer names them.
    const std::vector<PfsSegment> livres = ed->Encurtar(ZonasPara(tamanho));
    PfsInode& i = ed->Inode();
    i.size = tamanho;
    i.modifiedTime = i.thirdTime = PfsTimeAgora();
    TS_PROPAGAR(ed->Gravar(p));
    passo.FecharGrupo(Divisao::Atomica);
    TS_PROPAGAR(MarcarZonasParticao(p, livres, false));
    passo.FecharGrupo(Divisao::Divisivel);
    return passo.Concluir();
}

Status DefinirTempos(TParticao& p, uint32_t zona, uint8_t sub, const PfsTime& modificacao,
                     const PfsTime& criacao, const PfsTime& terceiro) {
    TS_PROPAGAR(p.Alteravel());
    auto ed = InodeEditavel::Ler(p, zona, sub);
    if (!ed) return ed.falha();
    PassoLote passo(p);
    PfsInode& i = ed->Inode();
    i.modifiedTime = modificacao;
    i.createdTime = criacao;
    i.thirdTime = terceiro;
    TS_PROPAGAR(ed->Gravar(p));
    // A folder held in memory reads its inode again.
    p.Pastas().Esquecer(zona, sub);
    return passo.Concluir();
}

namespace {

// Whether the folder `dentro` is `pasta` or lies below it, walking up through the ".." records.
Resultado<bool> EstaDentro(TParticao& p, PastaMontada* dentro, uint32_t zona, uint8_t sub) {
    std::set<std::pair<uint8_t, uint32_t>> vistas;
    while (dentro) {
        if (dentro->Zona() == zona && dentro->Sub() == sub) return true;
        if (!vistas.insert({dentro->Sub(), dentro->Zona()}).second) return false;  // the root, or a loop
        const auto regs = dentro->Registros();
        if (regs.size() < 2 || regs[1].reg.nome != "..") return Falha{"uma pasta no caminho não tem \"..\""};
        auto pai = p.Pastas().Obter(p, regs[1].reg.inode, regs[1].reg.sub);
        if (!pai) return pai.falha();
        dentro = *pai;
    }
    return false;
}

}  // namespace

Status MoverEntrada(TParticao& p, std::string_view origem, std::string_view destino) {
    TS_PROPAGAR(p.Alteravel());
    const auto [paiOrigem, nome] = DividirCaminho(origem);
    const auto [paiDestino, novoNome] = DividirCaminho(destino);
    if (nome.empty()) return Falha{"a raiz não pode ser movida"};
    TS_PROPAGAR(ValidarNomeEntrada(novoNome));
    auto de = PastaMontadaEm(p, paiOrigem);
    if (!de) return de.falha();
    auto para = PastaMontadaEm(p, paiDestino);
    if (!para) return para.falha();
    PastaMontada& mDe = *de->pasta;
    PastaMontada& mPara = *para->pasta;
    const auto reg = mDe.Procurar(nome);
    if (!reg) return Falha{fmt::format("{} não existe em {}", NormalizarCaminho(origem), p.Nome())};
    if (&mDe == &mPara && nome == novoNome) return Ok();
    if (mPara.Procurar(novoNome))
        return Falha{fmt::format("já existe uma entrada chamada {} em {}", novoNome, para->caminho),
                     Codigo::NomeExistente};
    auto inode = CarregarInode(p, reg->reg.inode, reg->reg.sub);
    if (!inode) return inode.falha();
    const bool pasta = TipoDe(*inode) == TipoEntrada::Pasta;
    if (pasta) {
        auto dentro = EstaDentro(p, &mPara, reg->reg.inode, reg->reg.sub);
        if (!dentro) return dentro.falha();
        if (*dentro)
            return Falha{fmt::format("{} não pode ir para dentro de si mesma", NormalizarCaminho(origem))};
    }
    PassoLote passo(p);
    if (&mDe == &mPara) {
        auto r = mDe.Renomear(p, reg->posicao, novoNome);
        if (!r) return r.falha();
    } else {
        RegistroPasta novo = reg->reg;
        novo.nome = novoNome;
        auto r = mPara.Inserir(p, novo);
        if (!r) return r.falha();
        TS_PROPAGAR(mDe.Remover(p, reg->posicao));
        if (pasta) {
            auto movida = p.Pastas().Obter(p, reg->reg.inode, reg->reg.sub);
            if (!movida) return movida.falha();
            const auto regs = (*movida)->Registros();
            if (regs.size() < 2 || regs[1].reg.nome != "..") return Falha{"a pasta movida não tem \"..\""};
            TS_PROPAGAR((*movida)->Trocar(p, regs[1].posicao, mPara.Zona(), mPara.Sub(), kKindPasta));
        }
    }
    passo.FecharGrupo(Divisao::Atomica);
    return passo.Concluir();
}

}  // namespace tessivar
