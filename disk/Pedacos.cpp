// Where a new partition goes and how its size is split into pieces.
#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"

namespace tessivar {

namespace {

constexpr int64_t k128MiB = 134217728;
constexpr uint32_t kSetores128MiB = 262144;

bool TamanhoExato(int64_t r) {
    return r == k128MiB || r == 2 * k128MiB || r == 4 * k128MiB || r == 8 * k128MiB;
}

ApaHeader NovoCabecalho(uint32_t inicio, uint32_t setores, const PfsTime& criado) {
    ApaHeader h{};
    h.magic = kApaMagic;
    h.start = inicio;
    h.length = setores;
    h.type = kApaTipoPfs;
    h.created = criado;
    h.version = 0x0201;
    return h;
}

}  // namespace

int64_t THDD::LimitePedaco(uint32_t comprimento, uint32_t anterior) const {
    const int64_t valor = int64_t{comprimento} * 512 * (comprimento >= anterior ? 2 : 1);
    const int64_t teto = static_cast<int64_t>(Capacidade()) / 32 / k128MiB * k128MiB;
    return std::min(valor, teto);
}

bool THDD::UltimoCabecalho(ApaHeader& ultimo, int64_t& limite) {
    const Cadeia c = LerCadeia();
    if (c.cabecalhos.empty() || !c.interrupcao.empty()) return false;
    ultimo = c.cabecalhos.back().cabecalho;
    const uint32_t anterior =
        c.cabecalhos.size() >= 2
            ? static_cast<uint32_t>(c.cabecalhos[c.cabecalhos.size() - 2].cabecalho.length)
            : static_cast<uint32_t>(ultimo.length);
    limite = LimitePedaco(ultimo.length, anterior);
    return true;
}

int64_t THDD::EspacoLivre() {
    uint64_t usado = 0;
    for (const auto& c : LerCadeia().cabecalhos) usado += uint64_t{c.cabecalho.length} * 512;
    const int64_t livre = static_cast<int64_t>(Capacidade()) - static_cast<int64_t>(usado);
    return livre / k128MiB * k128MiB;
}

Resultado<PlanoParticao> THDD::PlanejarParticao(const std::string& nomeDigitado, int64_t tamanho) {
    const std::string nome = NomeParticao(nomeDigitado);
    if (nome.empty()) return Falha{"o nome da partição está vazio"};
    return Planejar(nome, tamanho);
}

Resultado<PlanoParticao> THDD::Planejar(const std::string& nome, int64_t tamanho) {
    PlanoParticao plano;
    plano.nome = nome;
    if (tamanho <= 0 || tamanho % k128MiB != 0)
        return Falha{fmt::format("o tamanho {} não é um múltiplo positivo de 128 MB", tamanho)};
    const Cadeia cadeia = LerCadeia();
    if (cadeia.cabecalhos.empty() || !cadeia.interrupcao.empty())
        return Falha{"o mapa de partições está danificado: " + cadeia.interrupcao};
    for (const auto& c : cadeia.cabecalhos) {
        if (!nome.empty() && c.cabecalho.Nome() == nome)
            return Falha{fmt::format("já existe uma partição chamada {}", plano.nome)};
        if (c.cabecalho.length % kSetores128MiB != 0)
            return Falha{fmt::format("o pedaço no setor {} não tem um tamanho múltiplo de 128 MB", c.setor)};
        // The new partition's place comes from these fields: they must say where they lie.
        if (c.cabecalho.start != c.setor)
            return Falha{fmt::format("o cabeçalho no setor {} diz começar no setor {}", c.setor,
                                     static_cast<uint32_t>(c.cabecalho.start))};
    }
    ApaHeader ultimo{};
    int64_t limite = 0;
    if (!UltimoCabecalho(ultimo, limite)) return Falha{"o último cabeçalho do mapa não pode ser lido"};
    if (limite <= 0) return Falha{"o disco é pequeno demais para novas partições (limite de pedaço 0)"};

    // The split: pieces no larger than the limit that the piece before allows.
    std::vector<uint32_t> pedacos;
    uint32_t anterior = ultimo.length;
    for (int64_t resta = tamanho; resta != 0;) {
        if (pedacos.size() == kMaxSubParticoes)
            return Falha{
                fmt::format("{} MB não cabem em {} pedaços neste disco", tamanho >> 20, kMaxSubParticoes)};
        const int64_t p = resta > limite ? limite : TamanhoExato(resta) ? resta : resta - k128MiB;
        if (p <= 0) return Falha{"a divisão em pedaços não dá certo com os tamanhos deste disco"};
        const auto setores = static_cast<uint32_t>(p / 512);
        pedacos.push_back(setores);
        resta -= p;
        limite = LimitePedaco(setores, anterior);
        anterior = setores;
    }

    const uint64_t inicio = uint64_t{ultimo.start} + ultimo.length;
    uint64_t fim = inicio;
    for (uint32_t s : pedacos) fim += s;
    if (fim * 512 > Capacidade() || fim > UINT32_MAX)
        return Falha{
            fmt::format("{} MB não cabem no fim do disco (a partição iria até o setor {}, e o disco tem {})",
                        tamanho >> 20, fim, Capacidade() / 512)};
    for (const auto& c : cadeia.cabecalhos) {
        const uint64_t a = c.cabecalho.start, b = a + c.cabecalho.length;
        if (a < fim && inicio < b)
            return Falha{fmt::format("a nova partição cobriria o pedaço que começa no setor {}", c.setor)};
    }

    const PfsTime criado = PfsTimeAgora();
    uint64_t setor = inicio;
    for (uint32_t s : pedacos) {
        plano.novos.push_back(NovoCabecalho(static_cast<uint32_t>(setor), s, criado));
        setor += s;
    }
    ApaHeader& h = plano.novos[0];
    h.DefinirNome(nome);
    h.prev = ultimo.start;
    h.subCount = static_cast<uint32_t>(pedacos.size() - 1);
    for (size_t j = 1; j < plano.novos.size(); ++j) {
        ApaHeader& sub = plano.novos[j];
        h.subs[j - 1] = {sub.start, sub.length};
        sub.flags = 1;
        sub.mainStart = h.start;
        sub.subIndex = static_cast<uint32_t>(j);
        sub.prev = plano.novos[j - 1].start;
        plano.novos[j - 1].next = sub.start;
    }
    for (ApaHeader& n : plano.novos) ApaChecksum(n);

    plano.ultimo = ultimo;
    plano.ultimo.next = h.start;
    // Sector 0's `prev` names the last header of the ring.
    const uint32_t novoUltimo = plano.novos.back().start;
    if (ultimo.start == 0) {
        plano.ultimo.prev = novoUltimo;
    } else {
        plano.setor0 = cadeia.cabecalhos[0].cabecalho;
        plano.setor0->prev = novoUltimo;
        ApaChecksum(*plano.setor0);
    }
    ApaChecksum(plano.ultimo);
    return plano;
}

int64_t THDD::MaiorParticaoPossivel(int64_t maximo) {
    for (int64_t t = maximo / k128MiB * k128MiB; t > 0; t -= k128MiB)
        if (Planejar("", t)) return t;
    return 0;
}

}  // namespace tessivar
