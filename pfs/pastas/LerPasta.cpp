// Reading a folder: its records and, for each, the kind, size and dates of its inode.
#include <optional>

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/ValidacaoPasta.h"
#include "pfs/zonas/Conteudo.h"
#include "pfs/zonas/LeituraInodes.h"
#include "pfs/zonas/PosseZonas.h"

namespace tessivar {

Resultado<DadosPasta> LerDadosPasta(TParticao& p, uint32_t zona, uint8_t sub) {
    auto inode = CarregarInode(p, zona, sub);
    if (!inode) return inode.falha();
    const Contexto onde = std::move(Contexto(Etapa::PastaNaZona).Zona(zona).Sub(sub).Particao(p.Nome()));
    if (TipoDe(*inode) != TipoEntrada::Pasta) return EmContexto(onde, Falha(Codigo::InodeNaoEhPasta));
    if (inode->size > kMaxBytesPasta)
        return EmContexto(onde, Falha(Codigo::PastaGrandeDemais).Bytes(inode->size));
    auto segmentos = LerSegmentos(p, *inode);
    if (!segmentos) return segmentos.falha();
    DadosPasta d{*inode, std::move(*segmentos), {}};
    auto bytes = LerBytesPasta(p, d.inode, d.segmentos);
    if (!bytes) return EmContexto(onde, bytes.falha());
    d.bytes = std::move(*bytes);
    return d;
}

Resultado<std::vector<std::byte>> LerBytesPasta(TParticao& p, const PfsInode& inode,
                                                const SegmentosInode& segmentos) {
    // Records end at sector ends: read the sector that holds the end of the size too.
    PfsInode setores = inode;
    setores.size = ArredondarPara(inode.size, kBytesSetor);
    if (ZonasPara(setores.size) > segmentos.zonasDados) setores.size = inode.size;
    std::vector<std::byte> bytes;
    bytes.reserve(setores.size);
    const auto acrescentar = [&](std::span<const std::byte> b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return Ok();
    };
    TS_PROPAGAR(LerDados(p, setores, segmentos, acrescentar, {}));
    bytes.resize(ArredondarPara(bytes.size(), kBytesSetor));
    return bytes;
}

namespace {

// What the record and the inode break, as the entry's warnings; the violation that keeps the
// entry's content from being read (its size and runs cannot be trusted), when there is one.
// An entry that can be trusted has its zones recorded as its own.
std::optional<Violacao> Avisar(TParticao& p, const RegistroPasta& reg, const PfsInode& inode, TEntrada& e,
                               const std::string& caminho) {
    Violacoes v;
    ValidarRegistroPasta(reg, &inode, v);
    Violacoes segmentos;
    const SegmentosValidados s = ValidarSegmentos(p, inode, segmentos);
    v.insert(v.end(), segmentos.begin(), segmentos.end());
    for (const Violacao& x : v) e.Avisos.push_back(x.achado);
    if (const Violacao* impede = PrimeiraQueImpede(segmentos)) return *impede;
    if (PosseZonas* posse = p.Posse()) posse->Inode(inode, s.segmentos, &caminho);
    return std::nullopt;
}

// Fills an entry from its inode; an inode that cannot be trusted leaves it unreadable.
void PreencherEntrada(TParticao& p, const TPasta& pasta, const RegistroPasta& reg, TEntrada& e,
                      const Resultado<PfsInode>& inode) {
    const auto ilegivel = [&](const Falha& f) {
        Falha r = EmContexto(
            std::move(Contexto(Etapa::EntradaDe).Caminho(pasta.CaminhoDe(e.Nome)).Particao(p.Nome())), f);
        r.caminho = pasta.CaminhoDe(e.Nome);
        p.Relatar(std::move(r));
        e.Tipo = TipoEntrada::Ilegivel;
    };
    if (!inode) {
        ilegivel(inode.falha());
        e.Avisos.push_back(inode.falha());
        return;
    }
    if (const auto impede = Avisar(p, reg, *inode, e, pasta.CaminhoDe(e.Nome))) {
        ilegivel(impede->achado);
        return;
    }
    switch (TipoDe(*inode)) {
        case TipoEntrada::Pasta:
            // A folder's dates are its inode's (the console sets them at every change inside it).
            e.Tipo = TipoEntrada::Pasta;
            e.Tamanho = static_cast<int64_t>(static_cast<uint64_t>(inode->size));
            e.Criacao = ParaDataHora(inode->createdTime).value_or(0);
            e.Modificacao = ParaDataHora(inode->modifiedTime).value_or(0);
            return;
        case TipoEntrada::Arquivo:
            break;
        case TipoEntrada::Link: {
            auto alvo = AlvoDoLink(*inode);
            if (!alvo) {
                p.Relatar(EmContexto(
                    std::move(Contexto(Etapa::LinkDe).Caminho(pasta.CaminhoDe(e.Nome)).Particao(p.Nome())),
                    alvo.falha()));
                e.Tipo = TipoEntrada::Ilegivel;
                return;
            }
            e.Tipo = TipoEntrada::Link;
            e.Alvo = std::move(*alvo);
            e.Criacao = ParaDataHora(inode->createdTime).value_or(0);
            e.Modificacao = ParaDataHora(inode->modifiedTime).value_or(0);
            return;
        }
        case TipoEntrada::Ilegivel:
            p.Relatar(EmContexto(
                std::move(Contexto(Etapa::EntradaDe).Caminho(pasta.CaminhoDe(e.Nome)).Particao(p.Nome())),
                Falha(Codigo::ModoDesconhecido).Modo(inode->mode)));
            e.Tipo = TipoEntrada::Ilegivel;
            return;
    }
    e.Tipo = TipoEntrada::Arquivo;
    e.Tamanho = static_cast<int64_t>(static_cast<uint64_t>(inode->size));
    // A creation date that is not valid leaves both dates at zero.
    const auto criacao = ParaDataHora(inode->createdTime);
    if (!criacao) return;
    e.Criacao = *criacao;
    e.Modificacao = ParaDataHora(inode->modifiedTime).value_or(0);
}

bool PrecisaDoInode(const RegistroPasta& r, ModoLeitura modo) {
    if (modo == ModoLeitura::SobDemanda) return false;
    return modo == ModoLeitura::Completa || !TipoDoKind(r.kind);
}

std::unique_ptr<TEntrada> EntradaDoRegistro(TParticao& p, const RegistroNaPasta& r) {
    auto e = std::make_unique<TEntrada>(p);
    e->Inode = r.reg.inode;
    e->SubParticao = r.reg.sub;
    e->Nome = r.reg.nome;
    e->KindRegistro = r.reg.kind;
    e->Posicao = r.posicao;
    return e;
}

// The inodes that the entries (records from 2 on) need, read in disk order.
LeitorInodes InodesDasEntradas(TParticao& p, const std::vector<RegistroNaPasta>& regs, ModoLeitura modo) {
    std::vector<LocalInode> locais;
    for (size_t i = 2; i < regs.size(); ++i)
        if (PrecisaDoInode(regs[i].reg, modo)) locais.push_back({regs[i].reg.inode, regs[i].reg.sub});
    return LeitorInodes(p, std::move(locais));
}

}  // namespace

std::unique_ptr<TEntrada> LerEntrada(TParticao& p, const TPasta& pasta, const RegistroPasta& reg,
                                     uint32_t posicao) {
    auto e = EntradaDoRegistro(p, {posicao, reg});
    PreencherEntrada(p, pasta, reg, *e, CarregarInode(p, reg.inode, reg.sub));
    return e;
}

Status TParticao::LerPasta(TPasta& pasta, ModoLeitura modo) {
    const ExclusaoDisco exclusao(Disco());
    pasta.Entradas.clear();
    pasta.Danificada = false;
    pasta.Lida = modo;
    const Contexto onde = std::move(Contexto(Etapa::PastaDe).Caminho(pasta.Caminho).Particao(Nome()));
    auto m = Pastas().Obter(*this, pasta.Inode, pasta.SubParticao);
    if (!m) {
        pasta.Danificada = true;
        return Relatar(EmContexto(onde, m.falha()));
    }
    // A folder with invalid records is still listed, as far as it reads; the failure says why it
    // will not be changed.
    Status danos = Ok();
    if (!(*m)->Problemas().empty()) {
        pasta.Danificada = true;
        Falha f(Codigo::RegistrosInvalidos);
        f.detalhes = (*m)->Problemas();
        f = EmContexto(onde, std::move(f));
        f.caminho = pasta.Caminho;
        danos = Relatar(std::move(f));
    }
    // On demand only the folder's own records: its entries come when they are named.
    const bool sobDemanda = modo == ModoLeitura::SobDemanda;
    const std::vector<RegistroNaPasta> regs = sobDemanda ? (*m)->Registros(2) : (*m)->Registros();
    if (regs.size() < 2 || regs[0].reg.nome != "." || regs[1].reg.nome != "..") {
        pasta.Danificada = true;
        Falha f = EmContexto(onde, Falha(Codigo::PontosForaDoInicio));
        f.caminho = pasta.Caminho;
        return Relatar(std::move(f));
    }
    pasta.Entradas.reserve(regs.size());
    LeitorInodes inodes = InodesDasEntradas(*this, regs, modo);
    size_t lidos = 0;
    for (size_t i = 0; i < regs.size(); ++i) {
        auto e = EntradaDoRegistro(*this, regs[i]);
        if (PosseZonas* posse = Posse(); posse && i >= 2 && LugarDeInode(*this, e->Inode, e->SubParticao))
            posse->Registro(e->Inode, e->SubParticao, pasta.CaminhoDe(e->Nome));
        if (i >= 2 && PrecisaDoInode(regs[i].reg, modo))
            PreencherEntrada(*this, pasta, regs[i].reg, *e, inodes.Inode(lidos++));
        else if (i >= 2)
            // Read on demand, a record that names no kind is shown as one that cannot be read.
            e->Tipo = TipoDoKind(regs[i].reg.kind).value_or(TipoEntrada::Ilegivel);
        pasta.AdicionarEntrada(std::move(e));
    }
    std::vector<RegistroPasta> registros;
    registros.reserve(regs.size());
    for (const RegistroNaPasta& r : regs) registros.push_back(r.reg);
    pasta.Avisos.clear();
    if (pasta.Pai) {
        Violacoes v;
        ValidarPontos(registros, {pasta.Inode, pasta.SubParticao, pasta.Pai->first, pasta.Pai->second}, v);
        for (const Violacao& x : v) pasta.Avisos.push_back(x.achado);
    }
    for (const auto& [nome, vezes] : NomesRepetidos(registros))
        for (size_t i = 2; i < pasta.Entradas.size(); ++i)
            if (pasta.Entradas[i]->Nome == nome)
                pasta.Entradas[i]->Avisos.push_back(
                    std::move(Falha(Codigo::NomeRepetido).Nome(nome).Quantidade(vezes)));
    pasta.VersaoLida = (*m)->Versao();
    return danos;
}

}  // namespace tessivar
