// Rewriting a whole folder from a list of records, growing it when they need more zones.
#include <algorithm>
#include <cstring>

#include "pfs/diario/Diario.h"
#include "pfs/diario/Lote.h"
#include "pfs/particao/THDD.h"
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
    InodeEditavel pasta(*inode, std::move(*segmentos));
    while (pasta.ZonasDados() < ZonasPara(bytes.size())) TS_PROPAGAR(pasta.AcrescentarZona(p));
    // Only the blocks that change go to the disk; the folder's new zones, its records and its
    // inode make one atomic group (a rewrite that changes more than one round of the log holds
    // is refused by the batch).
    TS_PROPAGAR(GravarSobreRuns(p, pasta.Segmentos(), bytes, *atual));
    pasta.Inode().size = bytes.size();
    TS_PROPAGAR(pasta.Gravar(p));
    passo.FecharGrupo(Divisao::Atomica);
    return passo.Concluir();
}

std::vector<RegistroPasta> RegistrosDe(const TPasta& pasta) {
    std::vector<RegistroPasta> r;
    r.reserve(pasta.Entradas.size());
    for (const auto& e : pasta.Entradas) {
        // The kind as the record had it when read (a link keeps its own); for a new entry, its kind.
        const uint8_t kind = e->KindRegistro != 0 ? e->KindRegistro : KindDe(e->Tipo).value_or(kKindPasta);
        r.push_back({e->Inode, e->SubParticao, kind, e->Nome});
    }
    return r;
}

Status TPasta::GravarEntradas() {
    const ExclusaoDisco exclusao(Particao->Disco());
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
        return relatar(
            EmContexto(std::move(Contexto(Etapa::GravandoPasta).Caminho(Caminho).Particao(Particao->Nome())),
                       s.falha()));
    if (auto relida = Particao->Pastas().Obter(*Particao, Inode, SubParticao))
        VersaoLida = (*relida)->Versao();
    return Ok();
}

}  // namespace tessivar
