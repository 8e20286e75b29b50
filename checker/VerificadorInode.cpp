// Checking one inode: its record, its segments, its chain of extra descriptors and its counts.
#include "checker/VerificadorInode.h"

#include <fmt/format.h>

#include "checker/VerificadorColeta.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/ValidacaoInode.h"

namespace tessivar {

namespace {

void Coletar(const Violacoes& v, const std::string& onde, Coleta& c, const std::string& prefixo = {}) {
    for (const Violacao& x : v) c.Adicionar(x.regra, onde, prefixo + x.texto);
}

}  // namespace

std::optional<InodeVerificado> VerificarInode(TParticao& p, uint32_t zona, uint8_t sub,
                                              const std::string& onde, Coleta& c) {
    BlocoInode lido;
    if (ZonaDeRegistro(p, zona, sub))
        lido.leitura = p.LerPedaco(sub, uint64_t{zona} * kBytesZona, BytesDe(lido.inode));
    return VerificarInodeLido(p, zona, sub, onde, c, lido);
}

std::optional<InodeVerificado> VerificarInodeLido(TParticao& p, uint32_t zona, uint8_t sub,
                                                  const std::string& onde, Coleta& c,
                                                  const BlocoInode& lido) {
    if (!ZonaDeRegistro(p, zona, sub)) {
        c.Adicionar(Regra::InodeIlegivel, onde,
                    fmt::format("o inode (zona {} da sub-partição {}) fica fora da partição", zona, sub));
        return std::nullopt;
    }
    if (!lido.leitura) {
        c.Adicionar(Regra::InodeIlegivel, onde, "o inode não pode ser lido: " + lido.leitura.falha().texto);
        return std::nullopt;
    }
    InodeVerificado r{};
    r.inode = lido.inode;
    Violacoes registro;
    const bool confiavel = ValidarRegistroInode(r.inode, zona, sub, registro);
    Coletar(registro, onde, c, fmt::format("inode na zona {} da sub-partição {}: ", zona, sub));
    if (!confiavel) return std::nullopt;
    Violacoes segmentos;
    SegmentosValidados s = ValidarSegmentos(p, r.inode, segmentos);
    Coletar(segmentos, onde, c);
    r.dados = std::move(s.segmentos.dados);
    r.descritores = std::move(s.segmentos.descritores);
    r.zonasDados = s.segmentos.zonasDados;
    return r;
}

}  // namespace tessivar
