<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>ColetaFalhas</name>
    <message numerus="yes">
        <source>... e mais %n.</source>
        <translation>
            <numerusform>... e mais %n.</numerusform>
            <numerusform>... e mais %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Resultado</name>
    <message numerus="yes">
        <source>%1 de %n arquivo(s) copiado(s) para %2</source>
        <translation>
            <numerusform>%1 de %n arquivo copiado para %2</numerusform>
            <numerusform>%1 de %n arquivos copiados para %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 de %n arquivo(s) adicionado(s) a %2</source>
        <translation>
            <numerusform>%1 de %n arquivo adicionado a %2</numerusform>
            <numerusform>%1 de %n arquivos adicionados a %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n pulado(s)</source>
        <translation>
            <numerusform>, %n pulado</numerusform>
            <numerusform>, %n pulados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n não coube(ram)</source>
        <translation>
            <numerusform>, %n não coube</numerusform>
            <numerusform>, %n não couberam</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n com falha</source>
        <translation>
            <numerusform>, %n com falha</numerusform>
            <numerusform>, %n com falha</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessivar::ui::TfrmPrincipal</name>
    <message numerus="yes">
        <source>%n item(ns) selecionado(s) (%1)</source>
        <translation>
            <numerusform>%n item selecionado (%1)</numerusform>
            <numerusform>%n itens selecionados (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n partição(ões) não pôde(puderam) ser montada(s): %1.</source>
        <translation>
            <numerusform>%n partição não pôde ser montada: %1.</numerusform>
            <numerusform>%n partições não puderam ser montadas: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n partição(ões) só pode(m) ser lida(s): %1.</source>
        <translation>
            <numerusform>%n partição só pode ser lida: %1.</numerusform>
            <numerusform>%n partições só podem ser lidas: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(ns) selecionado(s)</source>
        <translation>
            <numerusform>%n item selecionado</numerusform>
            <numerusform>%n itens selecionados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Excluir a pasta &quot;%1&quot; e os %n itens que há nela?</source>
        <translation>
            <numerusform>Excluir a pasta &quot;%1&quot; e o %n item que há nela?</numerusform>
            <numerusform>Excluir a pasta &quot;%1&quot; e os %n itens que há nela?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Excluir %n itens de %1?</source>
        <translation>
            <numerusform>Excluir %n item de %1?</numerusform>
            <numerusform>Excluir %n itens de %1?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>As pastas vão com tudo o que há nelas: mais %n item(ns).</source>
        <translation>
            <numerusform>As pastas vão com tudo o que há nelas: mais %n item.</numerusform>
            <numerusform>As pastas vão com tudo o que há nelas: mais %n itens.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(ns) excluído(s)</source>
        <translation>
            <numerusform>%n item excluído</numerusform>
            <numerusform>%n itens excluídos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n não</source>
        <translation>
            <numerusform>, %n não</numerusform>
            <numerusform>, %n não</numerusform>
        </translation>
    </message>
</context>
</TS>
