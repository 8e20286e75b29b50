// Rewriting a whole folder from a list of records, growing it when they need more zones.
#include <algorithm>
#include <cstring>

#include "pfs/diario/Diario.h"
#include "pfs/diario/Lote.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Nomes.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/InodeEditavel.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

namespace {

// The folder's data as the disk holds it now, up to `bytes` bytes (less when its runs are shorter).
Resultado<std::vector<std::byte>> LerSobreRuns(TParticao& p, const SegmentosInode& segmentos, size_t bytes) {
    std::vector<std::byte> atual;
    for (const PfsSegment& run : segmentos.dados) {
        if (atual.size() >= bytes) break;
        const size_t n = std::min<size_t>(bytes - atual.size(), size_t{run.count} * kBytesZona);
        atual.resize(atual.size() + n);
        TS_PROPAGAR(p.LerPedaco(run.sub, uint64_t{run.zone} * kBytesZona, std::span(atual).last(n)));
    }
    return atual;
}

bool BlocoMuda(std::span<const std::byte> atual, std::span<const std::byte> bytes, size_t b) {
    const size_t n = std::min<size_t>(1024, bytes.size() - b);
    return b + n > atual.size() || std::memcmp(atual.data() + b, bytes.data() + b, n) != 0;
}

// How many 1 KiB blocks of the folder's data the new bytes change, those past its zones included.
size_t BlocosAlterados(std::span<const std::byte> atual, std::span<const std::byte> bytes) {
    size_t alterados = 0;
    for (size_t b = 0; b < bytes.size(); b += 1024) alterados += BlocoMuda(atual, bytes, b);
    return alterados;
}

// The bytes over the runs: the blocks whose content differs from `atual`.
Status GravarSobreRuns(TParticao& p, const SegmentosInode& segmentos, std::span<const std::byte> bytes,
                       std::span<const std::byte> atual) {
    size_t feito = 0;
    for (const PfsSegment& run : segmentos.dados) {
        if (feito >= bytes.size()) break;
        const size_t n = std::min<size_t>(bytes.size() - feito, size_t{run.count} * kBytesZona);
        for (size_t b = feito; b < feito + n; b += 1024)
            if (BlocoMuda(atual, bytes, b))
                TS_PROPAGAR(p.GravarMeta(run.sub, uint64_t{run.zone} * kBytesZona + (b - feito),
                                         bytes.subspan(b, std::min<size_t>(1024, feito + n - b))));
        feito += n;
    }
    return Ok();
}

// Zones for a folder's whole data: the first free run that holds them, else free runs gathered
// in list order, within what one inode names.
Resultado<std::vector<PfsSegment>> ZonasParaCopia(TParticao& p, uint64_t zonas) {
    auto livres = ListarLivresParticao(p);
    if (!livres) return livres.falha();
    for (const PfsSegment& run : *livres)
        if (run.count >= zonas)
            return std::vector{PfsSegment::De(run.zone, run.sub, static_cast<uint16_t>(zonas))};
    std::vector<PfsSegment> runs;
    for (const PfsSegment& run : *livres) {
        if (zonas == 0 || runs.size() == kSegmentosInode - 1) break;
        runs.push_back(
            PfsSegment::De(run.zone, run.sub, static_cast<uint16_t>(std::min<uint64_t>(run.count, zonas))));
        zonas -= runs.back().count;
    }
    if (zonas > 0) return Falha(Codigo::SemEspacoParaPasta);
    return runs;
}

// A rewrite too large for one round of the log: the records go to new zones first (nothing names
// them yet), then one round switches the inode to them and frees the old ones.
Status RegravarCopiando(TParticao& p, PfsInode inode, const SegmentosInode& antigos,
                        std::span<const std::byte> bytes) {
    auto runs = ZonasParaCopia(p, ZonasPara(bytes.size()));
    if (!runs) return runs.falha();
    size_t feito = 0;
    for (const PfsSegment& run : *runs) {
        const size_t n = std::min<size_t>(bytes.size() - feito, size_t{run.count} * kBytesZona);
        TS_PROPAGAR(p.GravarDados(run.sub, uint64_t{run.zone} * kBytesZona, bytes.subspan(feito, n)));
        feito += n;
    }
    for (int e = 1; e < kSegmentosInode; ++e) inode.segments[e] = {};
    std::copy(runs->begin(), runs->end(), inode.segments.begin() + 1);
    inode.segmentCount = static_cast<uint32_t>(1 + runs->size());
    inode.zoneCount = static_cast<uint32_t>(1 + ZonasPara(bytes.size()));
    inode.size = bytes.size();
    TS_PROPAGAR(SalvarInode(p, inode));
    TS_PROPAGAR(MarcarZonasParticao(p, *runs, true));
    return MarcarZonasParticao(p, antigos.dados, false);
}

// Blocks of a rewrite in place beyond which it goes to new zones instead: the round also holds
// the inode and the bitmap blocks.
constexpr size_t kMaxBlocosNoLugar = kEntradasDiario - 16;

}  // namespace

Status RegravarPasta(TParticao& p, uint32_t zona, uint8_t sub, const std::vector<RegistroPasta>& registros) {
    PassoLote passo(p);
    // The folder held in memory is read again after this.
    p.Pastas().Esquecer(zona, sub);
    p.Pastas().DescartarContagem();
    auto inode = CarregarInode(p, zona, sub);
    if (!inode) return inode.falha();
    auto segmentos = LerSegmentosParaMudar(p, *inode);
    if (!segmentos) return segmentos.falha();
    const std::vector<std::byte> bytes = SerializarPasta(registros, inode->size);
    auto atual = LerSobreRuns(p, *segmentos, bytes.size());
    if (!atual) return atual.falha();
    if (BlocosAlterados(*atual, bytes) > kMaxBlocosNoLugar && inode->descriptorCount <= 1) {
        TS_PROPAGAR(RegravarCopiando(p, *inode, *segmentos, bytes));
    } else {
        InodeEditavel pasta(*inode, std::move(*segmentos));
        while (pasta.ZonasDados() < ZonasPara(bytes.size())) TS_PROPAGAR(pasta.AcrescentarZona(p));
        // Only the blocks that change go to the disk; the folder's new zones, its records and
        // its inode make one atomic group.
        TS_PROPAGAR(GravarSobreRuns(p, pasta.Segmentos(), bytes, *atual));
        pasta.Inode().size = bytes.size();
        TS_PROPAGAR(pasta.Gravar(p));
    }
    passo.FecharGrupo(Divisao::Atomica);
    return passo.Concluir();
}

std::vector<RegistroPasta> RegistrosDe(const TPasta& pasta) {
    std::vector<RegistroPasta> r;
    r.reserve(pasta.Entradas.size());
    for (const auto& e : pasta.Entradas) {
        // The kind as the record had it when read (a link keeps its own); for a new entry, its kind.
        const uint8_t kind = e->KindRegistro != 0      ? e->KindRegistro
                             : e->Tipo == kTipoArquivo ? kKindArquivo
                                                       : kKindPasta;
        r.push_back({e->Inode, e->SubParticao, kind, e->Nome});
    }
    return r;
}

Status TPasta::GravarEntradas() {
    TS_PROPAGAR(Particao->PodeAlterar());
    const auto relatar = [&](Falha f) {
        if (f.caminho.empty()) f.caminho = Caminho;
        return Particao->Relatar(std::move(f));
    };
    if (Danificada)
        return relatar(Falha(Codigo::PastaNaoRegravada).Caminho(Caminho).Particao(Particao->Nome()));
    // The list is written only over the folder it was read from: a copy read before a later
    // change would put back what that change removed.
    auto montada = Particao->Pastas().Obter(*Particao, Inode, SubParticao);
    if (!montada || (*montada)->Versao() != VersaoLida)
        return relatar(Falha(Codigo::PastaMudou).Caminho(Caminho).Particao(Particao->Nome()));
    if (auto s = RegravarPasta(*Particao, Inode, SubParticao, RegistrosDe(*this)); !s)
        return relatar(EmContexto(
            std::move(Contexto(Etapa::GravandoPasta).Caminho(Caminho).Particao(Particao->Nome())), s.falha()));
    if (auto relida = Particao->Pastas().Obter(*Particao, Inode, SubParticao))
        VersaoLida = (*relida)->Versao();
    return Ok();
}

}  // namespace tessivar
