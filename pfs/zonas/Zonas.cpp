// Zone addressing across a partition's pieces, metadata transfers and inode access.
#include <algorithm>
#include <cstring>

#include "pfs/diario/Diario.h"
#include "pfs/diario/Lote.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Registros.h"
#include "pfs/registros/ValidacaoInode.h"

namespace tessivar {

// The zone number is widened before the multiplication, since a byte position past 4 GiB would not
// fit in 32 bits. Nothing is checked here; PosicaoZonas checks the range before it calls this.
uint64_t TParticao::EnderecoZona(uint32_t zona, uint8_t sub) const {
    return InicioPedaco(sub) + uint64_t{zona} * kBytesZona;
}

Resultado<uint64_t> TParticao::PosicaoZonas(uint32_t zona, uint8_t sub, uint64_t zonas) const {
    // Piece 0 is the main partition and subs count from 1, so with two subs 0, 1 and 2 pass and 3
    // fails.
    if (sub > QtdSub()) return Falha(Codigo::SubInexistente).Sub(sub).Particao(Nome()).Quantidade(QtdSub());
    // A run may end exactly at the piece's end: in a piece of 100 zones, zone 98 with 2 zones
    // passes and with 3 fails.
    if (uint64_t{zona} + zonas > ZonasPedaco(sub))
        return Falha(sub == 0 ? Codigo::ZonaForaDaParticao : Codigo::ZonaForaDaSub)
            .Zona(zona)
            .Sub(sub)
            .Particao(Nome());
    return EnderecoZona(zona, sub);
}

namespace {
Status VerificarMeta(const TParticao& p, uint8_t sub, uint64_t deslocamento, size_t bytes) {
    if (sub > p.QtdSub())
        return Falha(Codigo::SubInexistente).Sub(sub).Particao(p.Nome()).Quantidade(p.QtdSub());
    // The first test keeps the subtraction from wrapping below zero, and comparing with the bytes
    // left avoids a sum that could overflow.
    if (deslocamento > p.BytesPedaco(sub) || bytes > p.BytesPedaco(sub) - deslocamento)
        return Falha(Codigo::BlocoForaDoPedaco).Posicao(deslocamento).Sub(sub).Particao(p.Nome());
    return Ok();
}
}  // namespace

// Builds the current view in layers, each laid over the one before: disk, overlay, retained data,
// open batch. The order decides which bytes win where they overlap, and a read thus sees writes
// that have not reached the disk.
Status TParticao::LerPedaco(uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino) {
    TS_PROPAGAR(VerificarMeta(*this, sub, deslocamento, destino.size()));
    TS_PROPAGAR(hdd_.LerSetores(InicioPedaco(sub) + deslocamento, destino));
    if (Sobreposicao()) SobreporBlocos(Sobreposicao()->blocos, sub, deslocamento, destino);
    for (const DadosRetidos& r : retidos_) {
        if (r.sub != sub) continue;
        // Only the overlap is copied. With 4096 bytes retained at 4096 and a read of 4096 bytes at
        // 6144, `de` is 6144 and `ate` is 8192, so 2048 bytes go to the start of the destination
        // from offset 2048 of the retained bytes.
        const uint64_t de = std::max(r.deslocamento, deslocamento);
        const uint64_t ate = std::min(r.deslocamento + r.bytes.size(), deslocamento + destino.size());
        if (de < ate)
            std::memcpy(destino.data() + (de - deslocamento), r.bytes.data() + (de - r.deslocamento),
                        ate - de);
    }
    if (LoteAberto()) LoteAberto()->Sobrepor(sub, deslocamento, destino);
    return Ok();
}

Resultado<uint64_t> TParticao::CopiarPedacoParaArquivo(uint8_t sub, uint64_t deslocamento, uint64_t bytes,
                                                       int fdDestino) {
    TS_PROPAGAR(VerificarMeta(*this, sub, deslocamento, ArredondarPara(bytes, kBytesSetor)));
    // A direct copy from the device would miss what is held only in memory, so this reports 0
    // bytes copied, which is not a failure.
    if (Sobreposicao() || LoteAberto() || !retidos_.empty()) return uint64_t{0};
    return hdd_.CopiarParaArquivo(InicioPedaco(sub) + deslocamento, bytes, fdDestino);
}

Status TParticao::GravarMeta(uint8_t sub, uint64_t deslocamento, std::span<const std::byte> origem) {
    TS_PROPAGAR(VerificarMeta(*this, sub, deslocamento, origem.size()));
    if (hdd_.SomenteLeitura()) return hdd_.MotivoSomenteLeitura();
    if (LoteAberto()) return LoteAberto()->Guardar(sub, deslocamento, origem);
    // A write on its own is a batch of its own.
    Lote lote(*this);
    TS_PROPAGAR(lote.Guardar(sub, deslocamento, origem));
    return lote.Confirmar();
}

Status TParticao::GravarDados(uint8_t sub, uint64_t deslocamento, std::span<const std::byte> origem) {
    TS_PROPAGAR(VerificarMeta(*this, sub, deslocamento, origem.size()));
    TS_PROPAGAR(Alteravel());
    if (reterDados_) {
        // The bytes are copied because the span only borrows the caller's buffer.
        retidos_.push_back({sub, deslocamento, std::vector<std::byte>(origem.begin(), origem.end())});
        return Ok();
    }
    return hdd_.GravarSetores(InicioPedaco(sub) + deslocamento, origem);
}

void TParticao::ReterDados() {
    reterDados_ = true;
}

Status TParticao::GravarDadosRetidos() {
    // The flag must be cleared first, or GravarDados would append to `retidos_` while the loop
    // walks it. If a write fails, the list stays whole and LerPedaco still shows its bytes.
    reterDados_ = false;
    for (const DadosRetidos& r : retidos_) TS_PROPAGAR(GravarDados(r.sub, r.deslocamento, r.bytes));
    retidos_.clear();
    return Ok();
}

namespace {
Contexto OndeInode(const TParticao& p, uint32_t zona, uint8_t sub) {
    return std::move(Contexto(Etapa::InodeNaZona).Zona(zona).Sub(sub).Particao(p.Nome()));
}
}  // namespace

Status LugarDeInode(const TParticao& p, uint32_t zona, uint8_t sub) {
    if (auto pos = p.PosicaoZonas(zona, sub); !pos) return EmContexto(OndeInode(p, zona, sub), pos.falha());
    // Zone 0 lies inside the piece and passes the range check, so it needs a refusal of its own.
    if (zona == 0) return EmContexto(OndeInode(p, zona, sub), Falha(Codigo::ZonaZeroApa));
    return Ok();
}

Resultado<PfsInode> ConferirInode(const TParticao& p, uint32_t zona, uint8_t sub, const Status& leitura,
                                  const PfsInode& inode) {
    const Contexto onde = OndeInode(p, zona, sub);
    if (!leitura) return EmContexto(onde, leitura.falha());
    Violacoes v;
    if (!ValidarRegistroInode(inode, zona, sub, v)) return EmContexto(onde, v.front().achado);
    return inode;
}

Resultado<PfsInode> CarregarInode(TParticao& p, uint32_t zona, uint8_t sub) {
    TS_PROPAGAR(LugarDeInode(p, zona, sub));
    PfsInode inode{};
    const Status leitura = p.LerPedaco(sub, uint64_t{zona} * kBytesZona, BytesDe(inode));
    return ConferirInode(p, zona, sub, leitura, inode);
}

Status SalvarInode(TParticao& p, PfsInode& inode) {
    // The checksum has to follow the caller's last change to the inode and precede the write,
    // which goes to the place the inode itself names.
    PfsChecksum(inode);
    const uint32_t zona = inode.location.zone;
    const uint8_t sub = inode.location.sub;
    const Contexto onde = std::move(Contexto(Etapa::GravandoInode).Zona(zona).Sub(sub).Particao(p.Nome()));
    if (auto pos = p.PosicaoZonas(zona, sub); !pos) return EmContexto(onde, pos.falha());
    if (auto s = p.GravarMeta(sub, uint64_t{zona} * kBytesZona, BytesDe(inode)); !s)
        return EmContexto(onde, s.falha());
    return Ok();
}

}  // namespace tessivar
