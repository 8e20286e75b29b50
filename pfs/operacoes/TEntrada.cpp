/*
 * Fetches an entry's content in three steps under one ExclusaoDisco (inode, segments, data), each
 * using what the one before returned; a failure at any step goes through the partition's Relatar
 * with the entry and partition named.
 */
#include "pfs/particao/TEntrada.h"

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/zonas/Conteudo.h"

namespace tessivar {

namespace {

Contexto Onde(const TEntrada& e) {
    return std::move(Contexto(Etapa::Entrada).Nome(e.Nome).Particao(e.Particao->Nome()));
}

}  // namespace

Status TEntrada::LerConteudo(std::vector<std::byte>& destino) {
    const ExclusaoDisco exclusao(Particao->Disco());
    auto inode = CarregarInode(*Particao, Inode, SubParticao);
    if (!inode) return Particao->Relatar(EmContexto(Onde(*this), inode.falha()));
    auto segmentos = LerSegmentos(*Particao, *inode);
    if (!segmentos) return Particao->Relatar(EmContexto(Onde(*this), segmentos.falha()));
    // Nothing takes back what was appended, so a read that fails midway can leave part of the
    // content in the buffer.
    const auto acrescentar = [&](std::span<const std::byte> b) {
        destino.insert(destino.end(), b.begin(), b.end());
        return Ok();
    };
    if (auto s = LerDados(*Particao, *inode, *segmentos, acrescentar, {}); !s)
        return Particao->Relatar(EmContexto(Onde(*this), s.falha()));
    return Ok();
}

}  // namespace tessivar
