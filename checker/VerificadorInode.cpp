// Checking one inode: its record, its segments, its chain of extra descriptors and its counts.
#include "checker/VerificadorInode.h"

#include "checker/VerificadorColeta.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/ValidacaoInode.h"

namespace tessivar {

namespace {

// The violations of an inode's own record, each saying which inode it is.
void ColetarDoRegistro(const Violacoes& v, const Lugar& onde, uint32_t zona, uint8_t sub, Coleta& c) {
    for (const Violacao& x : v)
        c.Adicionar(x.regra, onde,
                    EmContexto(std::move(Contexto(Etapa::InodeEm).Zona(zona).Sub(sub)), x.achado));
}

}  // namespace

std::optional<InodeVerificado> VerificarInode(TParticao& p, uint32_t zona, uint8_t sub, const Lugar& onde,
                                              Coleta& c) {
    // A zone that fails the place test is not read and lido stays as built; VerificarInodeLido
    // repeats that test first and reports the place before it looks at the read.
    BlocoInode lido;
    if (ZonaDeRegistro(p, zona, sub))
        lido.leitura = p.LerPedaco(sub, uint64_t{zona} * kBytesZona, BytesDe(lido.inode));
    return VerificarInodeLido(p, zona, sub, onde, c, lido);
}

std::optional<InodeVerificado> VerificarInodeLido(TParticao& p, uint32_t zona, uint8_t sub, const Lugar& onde,
                                                  Coleta& c, const BlocoInode& lido) {
    if (!ZonaDeRegistro(p, zona, sub)) {
        c.Adicionar(Regra::InodeIlegivel, onde, Falha(Codigo::InodeForaDaParticao).Zona(zona).Sub(sub));
        return std::nullopt;
    }
    if (!lido.leitura) {
        c.Adicionar(Regra::InodeIlegivel, onde, Falha(Codigo::InodeIlegivel).Causa(lido.leitura.falha()));
        return std::nullopt;
    }
    InodeVerificado r{};
    r.inode = lido.inode;
    Violacoes registro;
    // The violations are reported before this result is tested, so a rejected inode still leaves
    // its reasons in the report, while its segments are not looked at.
    const bool confiavel = ValidarRegistroInode(r.inode, zona, sub, registro);
    ColetarDoRegistro(registro, onde, zona, sub, c);
    if (!confiavel) return std::nullopt;
    Violacoes segmentos;
    // Violations found here do not empty the result: the runs ValidarSegmentos gives back are
    // still returned, for the caller to claim and read.
    SegmentosValidados s = ValidarSegmentos(p, r.inode, segmentos);
    c.Adicionar(segmentos, onde);
    r.dados = std::move(s.segmentos.dados);
    r.descritores = std::move(s.segmentos.descritores);
    // The walk's LerDados takes this total as the limit of what it reads, so it has to count the
    // same runs as r.dados.
    r.zonasDados = s.segmentos.zonasDados;
    return r;
}

}  // namespace tessivar
