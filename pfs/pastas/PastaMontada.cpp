/*
 * Holds a folder's data in memory as whole sectors and edits its records there. Reading loads the
 * bytes and derives three things from them: the room in each sector, the index of names and the
 * count of used records. A change that touches names or lengths takes its sector out of the index,
 * edits the bytes, indexes the sector again, then writes that sector and last the inode. The order
 * matters because the index finds names by reading the data, so old entries must go while the old
 * bytes still stand.
 */
#include "pfs/pastas/PastaMontada.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "pfs/particao/TParticao.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

namespace {

// Versions are unique over the process, so that a folder read again after its memory was
// dropped never takes the number of an older copy.
uint64_t ProximaVersao() {
    // Numbers start at 1, so 0 marks an object that has not been read; the atomic step keeps two
    // threads from getting the same one.
    static std::atomic<uint64_t> contador{0};
    return ++contador;
}

// Gives a copy: a change to it reaches the folder only through EscreverCabecalho.
PfsDirEntry CabecalhoEm(std::span<const std::byte> dados, size_t pos) {
    return RegistroDe<PfsDirEntry>(dados.subspan(pos));
}

void EscreverCabecalho(std::span<std::byte> dados, size_t pos, const PfsDirEntry& e) {
    std::memcpy(dados.data() + pos, &e, sizeof e);
}

uint32_t Comprimento(const PfsDirEntry& e) {
    // A field of 0x1200 is kind 1 with length 0x200, 512 bytes.
    return e.lengthAndKind & 0xFFF;
}

void DefinirComprimento(PfsDirEntry& e, uint32_t comprimento) {
    // Keeps the kind bits. The length is not masked, so it must fit in 12 bits or it would spill
    // into the kind.
    e.lengthAndKind = static_cast<uint16_t>((e.lengthAndKind & 0xF000) | comprimento);
}

// What a record leaves for a new one: all of it when unused, else what its name does not need.
uint32_t Folga(const PfsDirEntry& e) {
    // A used record of 500 bytes whose name needs 20 leaves 480; the same record unused leaves all
    // 500.
    return RegistroUsado(e) ? Comprimento(e) - ComprimentoRegistro(e.nameLength) : Comprimento(e);
}

std::string NomeEm(std::span<const std::byte> dados, size_t pos, const PfsDirEntry& e) {
    return std::string(reinterpret_cast<const char*>(dados.data() + pos + sizeof e), e.nameLength);
}

// Writes a record's head and name; its length is the one given.
void EscreverRegistro(std::span<std::byte> dados, size_t pos, const RegistroPasta& r, uint32_t comprimento) {
    PfsDirEntry e{};
    e.inode = r.inode;
    e.sub = r.sub;
    e.nameLength = static_cast<uint8_t>(r.nome.size());
    e.lengthAndKind = static_cast<uint16_t>(comprimento | (uint32_t{r.kind} << 12));
    EscreverCabecalho(dados, pos, e);
    // No terminator is written and the bytes after the name keep what they held: nameLength alone
    // says where the name ends.
    std::memcpy(dados.data() + pos + sizeof e, r.nome.data(), r.nome.size());
}

}  // namespace

// Fails when the data cannot be read. Damaged records do not fail it: they are kept in problemas_,
// so the folder can still be listed while Alteravel refuses changes.
Resultado<std::unique_ptr<PastaMontada>> PastaMontada::Ler(TParticao& p, uint32_t zona, uint8_t sub) {
    auto dados = LerDadosPasta(p, zona, sub);
    if (!dados) return dados.falha();
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<PastaMontada> m(new PastaMontada);
    m->inode_ = InodeEditavel(dados->inode, std::move(dados->segmentos));
    m->dados_ = std::move(dados->bytes);
    m->versao_ = ProximaVersao();
    // Read as far as it goes, but never changed.
    if (Status s = ForaDasEstruturas(p, m->inode_.Inode(), m->inode_.Segmentos()); !s)
        m->impedimento_ = s.falha();
    TS_PROPAGAR(m->Indexar());
    return m;
}

// Builds the derived state from nothing. problemas_ is not emptied, as Ler calls this once on a
// new object.
Status PastaMontada::Indexar() {
    const size_t setores = dados_.size() / kBytesSetor;
    folga_.assign(setores, 0);
    nomes_.Limpar();
    quantidade_ = 0;
    for (size_t s = 0; s < setores; ++s) IndexarSetor(s);
    return Ok();
}

// Adds to nomes_ and quantidade_, so a sector already indexed must go through DesindexarSetor
// first or its records would count twice.
void PastaMontada::IndexarSetor(size_t s) {
    const auto setor = std::span(dados_).subspan(s * kBytesSetor, kBytesSetor);
    uint32_t folga = 0;
    auto problema = PercorrerSetor(setor, s, [&](size_t pos, const PfsDirEntry& e) {
        // The largest room of a single record, not the sum: records leaving 40 and 60 bytes give
        // 60, since a new record must fit inside one of them.
        folga = std::max(folga, Folga(e));
        if (!RegistroUsado(e)) return;
        // Positions are counted from the start of the folder's data, not of the sector.
        nomes_.Inserir(NomeNa(static_cast<uint32_t>(s * kBytesSetor + pos)),
                       static_cast<uint32_t>(s * kBytesSetor + pos));
        ++quantidade_;
    });
    if (problema) {
        problemas_.push_back(std::move(*problema));
        folga = 0;  // a damaged sector takes nothing more
    }
    folga_[s] = static_cast<uint16_t>(folga);
}

// Must run before the sector's bytes change, as NomeNa reads each name to remove from them. folga_
// stays stale until IndexarSetor sets it again.
void PastaMontada::DesindexarSetor(size_t s) {
    const auto setor = std::span(dados_).subspan(s * kBytesSetor, kBytesSetor);
    (void)PercorrerSetor(setor, s, [&](size_t pos, const PfsDirEntry& e) {
        if (!RegistroUsado(e)) return;
        const auto absoluta = static_cast<uint32_t>(s * kBytesSetor + pos);
        nomes_.Remover(NomeNa(absoluta), absoluta);
        --quantidade_;
    });
}

// The view points into dados_: it is good only until the record is edited or Crescer resizes the
// data.
std::string_view PastaMontada::NomeNa(uint32_t posicao) const {
    const PfsDirEntry e = CabecalhoEm(dados_, posicao);
    return {reinterpret_cast<const char*>(dados_.data() + posicao + sizeof e), e.nameLength};
}

std::vector<RegistroNaPasta> PastaMontada::Registros(size_t quantos) const {
    std::vector<RegistroNaPasta> r;
    // `quantos` may be SIZE_MAX, far more than reserve accepts, so the count of used records
    // bounds it.
    r.reserve(std::min(quantos, quantidade_));
    for (size_t s = 0; s * kBytesSetor < dados_.size() && r.size() < quantos; ++s) {
        const auto setor = std::span(dados_).subspan(s * kBytesSetor, kBytesSetor);
        (void)PercorrerSetor(setor, s, [&](size_t pos, const PfsDirEntry& e) {
            // The walk goes on to the sector's end, so records past the limit are passed over
            // here.
            if (!RegistroUsado(e) || r.size() >= quantos) return;
            r.push_back(
                {static_cast<uint32_t>(s * kBytesSetor + pos),
                 {e.inode, e.sub, static_cast<uint8_t>(e.lengthAndKind >> 12), NomeEm(setor, pos, e)}});
        });
    }
    return r;
}

std::optional<RegistroNaPasta> PastaMontada::Procurar(std::string_view nome) const {
    // Both names are in the index like any other used record, so they are refused before the
    // search.
    if (nome == "." || nome == "..") return std::nullopt;
    // The console serves the first record of a name, should a damaged folder hold two.
    uint32_t primeira = 0;
    if (!nomes_.Primeira(
            nome, [this](uint32_t posicao) { return NomeNa(posicao); }, primeira))
        return std::nullopt;
    return Em(primeira);
}

std::optional<RegistroNaPasta> PastaMontada::Em(uint32_t posicao) const {
    // Checked first, since a subspan past the end of the data is undefined.
    if (posicao >= dados_.size()) return std::nullopt;
    const size_t s = posicao / kBytesSetor;
    const auto setor = std::span(dados_).subspan(s * kBytesSetor, kBytesSetor);
    std::optional<RegistroNaPasta> achado;
    (void)PercorrerSetor(setor, s, [&](size_t pos, const PfsDirEntry& e) {
        // Walking from the sector's start, rather than decoding the bytes at `posicao`, means a
        // position inside a record matches nothing.
        if (s * kBytesSetor + pos != posicao || !RegistroUsado(e)) return;
        achado = RegistroNaPasta{
            posicao, {e.inode, e.sub, static_cast<uint8_t>(e.lengthAndKind >> 12), NomeEm(setor, pos, e)}};
    });
    return achado;
}

// One damaged sector blocks changes to the whole folder, and is reported before impedimento_.
Status PastaMontada::Alteravel() const {
    if (!problemas_.empty()) return Falha(Codigo::PastaComRegistrosInvalidos);
    if (impedimento_) return *impedimento_;
    return Ok();
}

// Takes the first sector with room and, in it, the first record with room. A name already in the
// folder is not refused here.
Resultado<uint32_t> PastaMontada::Inserir(TParticao& p, const RegistroPasta& r) {
    TS_PROPAGAR(Alteravel());
    const uint32_t precisa = ComprimentoRegistro(r.nome.size());
    // With folga_ {0, 24, 200} and 32 bytes needed, this gives sector 2; no match gives
    // folga_.size().
    auto s = static_cast<size_t>(
        std::find_if(folga_.begin(), folga_.end(), [&](uint16_t f) { return f >= precisa; }) -
        folga_.begin());
    if (s == folga_.size()) {
        TS_PROPAGAR(Crescer(p));
        s = folga_.size() - 1;
    }
    const auto setor = std::span(dados_).subspan(s * kBytesSetor, kBytesSetor);
    // Uses the same Folga that filled folga_, so a sector chosen above should have such a record.
    std::optional<size_t> alvo;
    (void)PercorrerSetor(setor, s, [&](size_t pos, const PfsDirEntry& e) {
        if (!alvo && Folga(e) >= precisa) alvo = pos;
    });
    if (!alvo) return Falha(Codigo::PastaSemLugar);  // folga_ says otherwise: a bug
    DesindexarSetor(s);
    PfsDirEntry e = CabecalhoEm(setor, *alvo);
    size_t pos = *alvo;
    uint32_t comprimento = Comprimento(e);
    // A used record of 500 bytes that needs 20 is cut to 20, and the new one starts 20 bytes later
    // with length 480. An unused record is taken over whole.
    if (RegistroUsado(e)) {
        // The record keeps what its name needs; the new one takes the rest.
        const uint32_t fica = ComprimentoRegistro(e.nameLength);
        DefinirComprimento(e, fica);
        EscreverCabecalho(setor, pos, e);
        pos += fica;
        comprimento -= fica;
    }
    // The new record gets all the length left, not just what it needs, so the records still cover
    // the sector without a gap.
    EscreverRegistro(setor, pos, r, comprimento);
    IndexarSetor(s);
    TS_PROPAGAR(GravarSetor(p, s));
    TS_PROPAGAR(Tocar(p, PfsTimeAgora()));
    return static_cast<uint32_t>(s * kBytesSetor + pos);
}

// Frees the record's room inside its sector; the folder's data never shrinks.
Status PastaMontada::Remover(TParticao& p, uint32_t posicao) {
    TS_PROPAGAR(Alteravel());
    if (posicao >= dados_.size()) return Falha(Codigo::RegistroInexistente).Posicao(posicao);
    const size_t s = posicao / kBytesSetor;
    const size_t local = posicao % kBytesSetor;
    const auto setor = std::span(dados_).subspan(s * kBytesSetor, kBytesSetor);
    // Records are visited in ascending order, so `anterior` ends as the one just before the
    // removed record.
    std::optional<size_t> anterior, achado;
    (void)PercorrerSetor(setor, s, [&](size_t pos, const PfsDirEntry& e) {
        if (pos == local && RegistroUsado(e)) achado = pos;
        if (pos < local) anterior = pos;
    });
    if (!achado) return Falha(Codigo::RegistroInexistente).Posicao(posicao);
    DesindexarSetor(s);
    PfsDirEntry e = CabecalhoEm(setor, local);
    if (!anterior) {
        // A record that begins its sector stays, unused, with its length (the console's way).
        e.inode = 0;
        e.nameLength = 0;
        EscreverCabecalho(setor, local, e);
    } else {
        // Any other goes into the record before it.
        PfsDirEntry a = CabecalhoEm(setor, *anterior);
        // A record of 24 bytes before a removed one of 40 becomes 64 long, and the walk then steps
        // over the old bytes.
        DefinirComprimento(a, Comprimento(a) + Comprimento(e));
        EscreverCabecalho(setor, *anterior, a);
    }
    IndexarSetor(s);
    TS_PROPAGAR(GravarSetor(p, s));
    return Tocar(p, PfsTimeAgora());
}

Resultado<uint32_t> PastaMontada::Renomear(TParticao& p, uint32_t posicao, const std::string& nome) {
    TS_PROPAGAR(Alteravel());
    auto atual = Em(posicao);
    if (!atual) return Falha(Codigo::RegistroInexistente).Posicao(posicao);
    const size_t s = posicao / kBytesSetor;
    const auto setor = std::span(dados_).subspan(s * kBytesSetor, kBytesSetor);
    const PfsDirEntry e = CabecalhoEm(setor, posicao % kBytesSetor);
    // Compared with the record's whole length, its own slack included: a record of 40 bytes takes
    // a name that needs 36 and keeps its position.
    if (ComprimentoRegistro(nome.size()) > Comprimento(e)) {
        // Too long for its place: the record moves where the folder has room.
        RegistroPasta novo = atual->reg;
        novo.nome = nome;
        // Removing first lets the insertion reuse the room just freed; `novo` already holds its
        // own copy of the record.
        TS_PROPAGAR(Remover(p, posicao));
        return Inserir(p, novo);
    }
    DesindexarSetor(s);
    RegistroPasta novo = atual->reg;
    novo.nome = nome;
    // The old length is kept, so the records after it do not move.
    EscreverRegistro(setor, posicao % kBytesSetor, novo, Comprimento(e));
    IndexarSetor(s);
    TS_PROPAGAR(GravarSetor(p, s));
    TS_PROPAGAR(Tocar(p, PfsTimeAgora()));
    return posicao;
}

// Leaves the index alone, since name, length and position stay the same.
Status PastaMontada::Trocar(TParticao& p, uint32_t posicao, uint32_t inode, uint8_t sub, uint8_t kind) {
    TS_PROPAGAR(Alteravel());
    auto atual = Em(posicao);
    if (!atual) return Falha(Codigo::RegistroInexistente).Posicao(posicao);
    const size_t s = posicao / kBytesSetor;
    const auto setor = std::span(dados_).subspan(s * kBytesSetor, kBytesSetor);
    PfsDirEntry e = CabecalhoEm(setor, posicao % kBytesSetor);
    e.inode = inode;
    e.sub = sub;
    // Kind 2 with length 24 gives 0x2018.
    e.lengthAndKind = static_cast<uint16_t>(Comprimento(e) | (uint32_t{kind} << 12));
    EscreverCabecalho(setor, posicao % kBytesSetor, e);
    TS_PROPAGAR(GravarSetor(p, s));
    return Tocar(p, PfsTimeAgora());
}

Status PastaMontada::Tocar(TParticao& p, const PfsTime& quando) {
    PfsInode& i = inode_.Inode();
    i.modifiedTime = i.createdTime = i.thirdTime = quando;
    // Raised before the write, so copies count as out of date even when the write fails.
    versao_ = ProximaVersao();
    // This is how a sector added by Crescer reaches the size kept in the inode.
    i.size = dados_.size();
    return inode_.Gravar(p);
}

// The inode's segments turn the offset in the folder into a place on the disk, so the sector's
// zone must already belong to the folder.
Status PastaMontada::GravarSetor(TParticao& p, size_t s) {
    uint8_t sub = 0;
    auto pos = inode_.Posicao(s * kBytesSetor, sub);
    if (!pos) return pos.falha();
    return p.GravarMeta(sub, *pos, std::span(dados_).subspan(s * kBytesSetor, kBytesSetor));
}

// Writes no sector itself: Inserir fills the new one, then writes it and the inode.
Status PastaMontada::Crescer(TParticao& p) {
    // A folder larger than the reader takes would be lost at its next read.
    if (dados_.size() + kBytesSetor > kMaxBytesPasta)
        return Falha(Codigo::PastaNoMaximo).Maximo(kMaxBytesPasta);
    // Done before dados_ and folga_ grow, so a failure here leaves both as they were.
    if (dados_.size() + kBytesSetor > inode_.ZonasDados() * kBytesZona)
        TS_PROPAGAR(inode_.AcrescentarZona(p));
    const size_t s = dados_.size() / kBytesSetor;
    dados_.resize(dados_.size() + kBytesSetor);
    // One record spans the whole sector, which gives the walk a valid chain and Inserir a place to
    // use.
    EscreverRegistro(dados_, s * kBytesSetor, RegistroPasta{}, kBytesSetor);
    folga_.push_back(static_cast<uint16_t>(kBytesSetor));
    return Ok();
}

}  // namespace tessivar
