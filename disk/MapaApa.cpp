#include "disk/MapaApa.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "disk/TamanhosPedaco.h"
#include "disk/ValidacaoApa.h"

namespace tessivar {

namespace {

enum class Lado { Antes, Depois };

// Whether an "__empty" neighbour joins the free block [inicio, inicio + setores): it touches the
// block on that side, and together they make a power of two of at most 512 MiB that starts at a
// multiple of itself.
bool Junta(const ApaHeader& vizinho, uint64_t inicio, uint64_t setores, Lado lado) {
    if (!vizinho.EhVazio()) return false;
    const uint64_t juntos = setores + vizinho.length;
    const uint64_t novoInicio = lado == Lado::Antes ? vizinho.start : inicio;
    const bool encosta = lado == Lado::Antes ? uint64_t{vizinho.start} + vizinho.length == inicio
                                             : inicio + setores == vizinho.start;
    return encosta && juntos <= kSetores512MiB && std::has_single_bit(juntos) && novoInicio % juntos == 0;
}

// Pieces that share sectors: a map that must be repaired before anything is placed in it.
Status SemSobreposicao(std::vector<ApaHeader> cabecalhos) {
    std::sort(cabecalhos.begin(), cabecalhos.end(),
              [](const ApaHeader& a, const ApaHeader& b) { return a.start < b.start; });
    for (size_t i = 1; i < cabecalhos.size(); ++i) {
        const ApaHeader &a = cabecalhos[i - 1], &b = cabecalhos[i];
        if (uint64_t{a.start} + a.length > b.start)
            return Falha(Codigo::PedacosSobrepostos).Setor(a.start).Valor(b.start);
    }
    return Ok();
}

}  // namespace

MapaApa::MapaApa(std::vector<ApaHeader> cadeia, uint64_t setoresDisco, const PfsTime& agora)
    : cadeia_(std::move(cadeia)),
      setoresUteis_(static_cast<uint32_t>(std::min<uint64_t>(setoresDisco, kMaxSetoresMapa))),
      maiorPedaco_(tessivar::MaiorPedaco(setoresDisco)),
      agora_(agora) {}

Resultado<MapaApa> MapaApa::De(const Cadeia& cadeia, uint64_t setoresDisco, const PfsTime& agora) {
    if (cadeia.interrupcao) return EmContexto(Contexto(Etapa::LendoMapa), *cadeia.interrupcao);
    if (cadeia.cabecalhos.empty() || cadeia.cabecalhos[0].cabecalho.Nome() != "__mbr")
        return Falha(Codigo::SemMbr);
    std::vector<ApaHeader> cabecalhos;
    for (const CabecalhoLido& c : cadeia.cabecalhos) {
        const ApaHeader& h = c.cabecalho;
        const DefeitosCabecalhoApa d = ValidarCabecalhoApa(h, c.setor, setoresDisco);
        if (d.semAssinatura) return Falha(Codigo::CabecalhoSemAssinatura).Setor(c.setor);
        if (d.inicioErrado) return Falha(Codigo::CabecalhoInicioErrado).Setor(c.setor).Valor(h.start);
        // The console stops its walk there: what came after would not be seen.
        if (d.somaErrada) return Falha(Codigo::CabecalhoSomaErrada).Setor(c.setor);
        cabecalhos.push_back(h);
    }
    TS_PROPAGAR(SemSobreposicao(cabecalhos));
    return MapaApa(std::move(cabecalhos), setoresDisco, agora);
}

const ApaHeader* MapaApa::Procurar(uint32_t setor) const {
    for (const ApaHeader& h : cadeia_)
        if (h.start == setor) return &h;
    return nullptr;
}

std::optional<size_t> MapaApa::Indice(uint32_t setor) const {
    for (size_t i = 0; i < cadeia_.size(); ++i)
        if (cadeia_[i].start == setor) return i;
    return std::nullopt;
}

ApaHeader& MapaApa::Cabecalho(uint32_t setor) {
    const auto i = Indice(setor);
    assert(i && "setor fora da cadeia");
    return cadeia_[*i];
}

void MapaApa::Gravar(uint32_t setor) {
    ApaHeader& h = Cabecalho(setor);
    ApaChecksum(h);
    gravacoes_.push_back({setor, h});
}

ApaHeader MapaApa::Vazio(uint64_t inicio, uint64_t setores) const {
    ApaHeader h{};
    h.magic = kApaMagic;
    h.DefinirNome("__empty");
    h.start = static_cast<uint32_t>(inicio);
    h.length = static_cast<uint32_t>(setores);
    h.type = kApaTipoVazio;
    h.created = agora_;
    return h;
}

void MapaApa::Religar(size_t i) {
    const uint32_t inicio = cadeia_[i].start;
    ApaHeader& seguinte = i + 1 < cadeia_.size() ? cadeia_[i + 1] : cadeia_[0];
    if (seguinte.prev == inicio) return;
    seguinte.prev = inicio;
    Gravar(seguinte.start);
}

// The first "__empty" in chain order of the smallest power-of-two length that holds the piece.
std::optional<size_t> MapaApa::VazioParaReuso(uint32_t setores) const {
    std::optional<size_t> melhor;
    for (size_t i = 1; i < cadeia_.size(); ++i) {
        const ApaHeader& h = cadeia_[i];
        if (!h.EhVazio() || h.length < setores || !EhPedacoDoConsole(h.start, h.length) ||
            uint64_t{h.start} + h.length > setoresUteis_)
            continue;
        if (!melhor || h.length < cadeia_[*melhor].length) melhor = i;
    }
    return melhor;
}

// The "__empty" at i keeps its lower half; a new one of the upper half follows it in the chain.
// The new header is written before anything names it.
void MapaApa::Dividir(size_t i) {
    const uint32_t metade = cadeia_[i].length / 2;
    ApaHeader alta = Vazio(uint64_t{cadeia_[i].start} + metade, metade);
    alta.next = cadeia_[i].next;
    alta.prev = cadeia_[i].start;
    cadeia_.insert(cadeia_.begin() + static_cast<std::ptrdiff_t>(i) + 1, alta);
    Gravar(alta.start);
    cadeia_[i].length = metade;
    cadeia_[i].next = alta.start;
    Gravar(cadeia_[i].start);
    Religar(i + 1);
}

Resultado<uint32_t> MapaApa::Colocar(uint32_t setores, const ApaHeader& modelo) {
    assert(EhTamanhoDoConsole(setores));
    const auto reuso = VazioParaReuso(setores);
    if (!reuso) return Anexar(setores, modelo);
    while (cadeia_[*reuso].length > setores) Dividir(*reuso);
    ApaHeader& h = cadeia_[*reuso];
    ApaHeader novo = modelo;
    novo.magic = kApaMagic;
    novo.start = h.start;
    novo.length = setores;
    novo.next = h.next;
    novo.prev = cadeia_[*reuso - 1].start;
    h = novo;
    Gravar(h.start);
    return static_cast<uint32_t>(h.start);
}

Resultado<PedacoApa> MapaApa::ColocarMaior(uint64_t restantes, const ApaHeader& modelo) {
    assert(restantes >= kSetores128MiB);
    auto setores = static_cast<uint32_t>(std::min<uint64_t>(std::bit_floor(restantes), maiorPedaco_));
    for (;;) {
        auto inicio = Colocar(setores, modelo);
        if (inicio) return PedacoApa{*inicio, setores};
        if (setores == kSetores128MiB) return inicio.falha();
        setores /= 2;
    }
}

// Behind the end of the furthest piece, padded with "__empty" pieces up to a multiple of the
// piece's size: each the largest power of two that starts there, below the piece's size. On the
// console's grid the padding is made of 128 MiB × 2^k pieces; behind pieces of 8 to 64 MiB it goes
// down to 8 MiB, as the driver that makes them pads, so that no sector is left without a header.
Resultado<uint32_t> MapaApa::Anexar(uint32_t setores, const ApaHeader& modelo) {
    uint64_t fim = 0;
    for (const ApaHeader& h : cadeia_) fim = std::max(fim, uint64_t{h.start} + h.length);
    // Pieces of other tools may end off the 8 MiB grid: the rest up to it stays unused.
    fim = (fim + kSetores8MiB - 1) / kSetores8MiB * kSetores8MiB;
    std::vector<uint64_t> enchimento;
    uint64_t e = fim;
    while (e % setores != 0) {
        uint64_t t = setores / 2;
        while (e % t != 0) t /= 2;
        enchimento.push_back(t);
        e += t;
    }
    if (e + setores > setoresUteis_)
        return Falha(Codigo::SemEspacoNoDisco).Bytes(uint64_t{setores} * kBytesSetor).Setor(setoresUteis_);
    for (uint64_t t : enchimento) {
        AnexarCabecalho(Vazio(fim, t));
        fim += t;
    }
    ApaHeader h = modelo;
    h.magic = kApaMagic;
    h.start = static_cast<uint32_t>(e);
    h.length = setores;
    AnexarCabecalho(h);
    return static_cast<uint32_t>(e);
}

// The new last header first, then the link from the old last one, then sector 0's `prev`.
void MapaApa::AnexarCabecalho(ApaHeader h) {
    const size_t anterior = cadeia_.size() - 1;
    h.next = 0;
    h.prev = cadeia_[anterior].start;
    cadeia_.push_back(h);
    Gravar(h.start);
    cadeia_[anterior].next = h.start;
    cadeia_[0].prev = h.start;
    Gravar(cadeia_[anterior].start);
    if (anterior != 0) Gravar(0);
}

Status MapaApa::Excluir(uint32_t setor) {
    const auto i = Indice(setor);
    if (!i || *i == 0) return Falha(Codigo::PedacoNaoRemovivel).Setor(setor);
    if (*i + 1 < cadeia_.size()) {
        TornarVazio(*i);
        return Ok();
    }
    cadeia_.pop_back();  // its header is not rewritten: nothing names it any more
    CortarFim();
    return Ok();
}

// The header before a deleted last one ends the chain; an "__empty" left there goes too.
void MapaApa::CortarFim() {
    for (;;) {
        const size_t ultimo = cadeia_.size() - 1;
        cadeia_[ultimo].next = 0;
        cadeia_[0].prev = cadeia_[ultimo].start;
        Gravar(cadeia_[ultimo].start);
        if (ultimo == 0) return;
        Gravar(0);
        if (!cadeia_[ultimo].EhVazio()) return;
        cadeia_.pop_back();
    }
}

// The piece at i becomes "__empty", merged with "__empty" neighbours (backwards, then forwards,
// the whole pass twice). The lowest header of the block is written as a fresh "__empty"; the
// absorbed ones are not rewritten.
void MapaApa::TornarVazio(size_t i) {
    size_t lo = i, hi = i;
    uint64_t inicio = cadeia_[i].start, setores = cadeia_[i].length;
    for (int passada = 0; passada < 2; ++passada) {
        while (lo > 1 && Junta(cadeia_[lo - 1], inicio, setores, Lado::Antes)) {
            --lo;
            inicio = cadeia_[lo].start;
            setores += cadeia_[lo].length;
        }
        while (hi + 1 < cadeia_.size() && Junta(cadeia_[hi + 1], inicio, setores, Lado::Depois)) {
            ++hi;
            setores += cadeia_[hi].length;
        }
    }
    ApaHeader bloco = Vazio(inicio, setores);
    bloco.next = hi + 1 < cadeia_.size() ? static_cast<uint32_t>(cadeia_[hi + 1].start) : 0u;
    bloco.prev = cadeia_[lo - 1].start;
    cadeia_.erase(cadeia_.begin() + static_cast<std::ptrdiff_t>(lo) + 1,
                  cadeia_.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
    cadeia_[lo] = bloco;
    Gravar(bloco.start);
    Religar(lo);
}

}  // namespace tessivar
